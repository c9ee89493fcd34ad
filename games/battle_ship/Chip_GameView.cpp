/*
 * Runs the battle-ship table: onEnter builds the fixed scenery, AddGameElement and the seat events
 * put up the boards, the top layer, the match layer and one panel per seat, and the reset methods
 * take them down again. Seats are counted from this client's side, 0 and 1, and the state read
 * throughout sits in the shared Chip_TableInfo. Boards are costly to build, so the view holds at
 * most one spare set, which SpareMap keeps, PutUpMap puts back and HandBoardsTo passes to the next
 * view. Player actions leave through SendRequest. A null element pointer means that part is not
 * up.
 */
#include "games/battle_ship/Chip_GameView.h"

#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "framework/QZGameText.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZChatData.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_GameWordTips.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_Messages.h"
#include "games/battle_ship/Chip_PlayerDetailsInfo.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/battle_ship/Chip_TipsNode.h"
#include "scene/GameSceneBase.h"
#include "scene/GlobalPos.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBull.h"

namespace ns_battle_ship {

namespace {
// Both pictures come from the sprite frame cache, so their sheets must be loaded before this is
// called. A missing word frame leaves a plain button without the child named "word".
eng::ui::Button* placementButton(const char* background, const char* word)
{
    auto* button = eng::ui::Button::create(background, "", "", eng::ui::Widget::TextureResType::PLIST);
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(word)) {
        eng::Sprite* above = eng::Sprite::createWithSpriteFrameName(word);
        above->setName("word");
        const eng::Size size = button->getContentSize();
        above->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        button->addChild(above, 1);
    }
    return button;
}
} // namespace

void Chip_GameView::RegisterGameView()
{
    // The factory's int argument is ignored and the view gets no loading object; init runs before
    // the view is handed out.
    GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
        auto* view = new Chip_GameView(scene, nullptr);
        view->init();
        return view;
    });
}

Chip_GameView::Chip_GameView(GameSceneBase* scene, TKLoadingBase* loading) : QZA_GameView(scene, loading)
{
    // The table is one shared object, so constructing a view resets what an earlier view left in
    // it.
    Chip_TableInfo* table = Chip_TableInfo::sharedChessTableInfo();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iGameID = kGameId;
    m_cNowGameVer = 1;
}

Chip_GameView::~Chip_GameView()
{
    // Gives back the reference taken in SpareMap, or the one received from another view through
    // HandBoardsTo.
    if (m_pSpareMap)
        m_pSpareMap->release();
}

Chip_TableInfo* Chip_GameView::GetTable() const { return Chip_TableInfo::sharedChessTableInfo(); }

void Chip_GameView::onEnter()
{
    // The sheets go in first because the placement buttons below take their pictures from the
    // frame cache.
    for (const char* sheet : kSheets)
        AddPlist(sheet);
    m_ptMid = GameSceneBase::m_ptSceneMid;
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
        if (GameSceneBase::m_iGameOrientation != 1)
            scene->ChangeDeviceOrientation(true);
        scene->SetDefaultDesignSize(false);
        ns_spgame_qz_game::GlobalPos::AdjustGlobalPT();
    }
    // Read a second time, after the orientation and design-size calls, so that everything placed
    // below uses the middle as it stands then.
    m_ptMid = GameSceneBase::m_ptSceneMid;
    QZA_GameView::onEnter();
    // The common quick texts: a received quick-text number names one of them.
    QZChatData::GetInstance()->LoadLocalQuickText(BaseFunc::getInstance()->getSysLangType(), 0);
    // If the picture cannot be loaded an empty sprite stands in, so the lines after it still have
    // a node to place.
    eng::Sprite* background = eng::Sprite::create("battleship_game_bg.jpg");
    if (!background)
        background = eng::Sprite::create();
    background->setPosition(m_ptMid);
    addChild(background, -100);
    // Built once and hidden; ShowPurseTip and onTouchBtn only switch its visibility. Every user
    // checks the pointer, since it may be null.
    m_pPurseTip = Chip_TipsNode::CreateTipsNode(QZGameText::getInstance()->GetTextString(kGameId, 13), 20,
                                                eng::Color3B(165, 50, 47), 1, 0, 85, 6, 110);
    if (m_pPurseTip) {
        m_pPurseTip->setPosition(m_ptMid + eng::Vec2(290, -511));
        m_pPurseTip->setVisible(false);
        addChild(m_pPurseTip, 100);
    }
    // The two buttons stand 120 to either side of the middle and 583 below it: with the middle at
    // (360, 640), random is at (240, 57) and ready at (480, 57). Both start hidden.
    m_pBtnRandom = placementButton("battleship_game_btn_bg_01.png", "battleship_game_btn_random.png");
    m_pBtnRandom->setName("btn_random");
    m_pBtnRandom->setPosition(m_ptMid + eng::Vec2(-120, -583));
    m_pBtnRandom->addClickEventListener([this](eng::Ref* sender) { OnClickRandom(sender); });
    m_pBtnReady = placementButton("battleship_game_btn_bg_02.png", "battleship_game_btn_ready.png");
    m_pBtnReady->setName("btn_ready");
    m_pBtnReady->setPosition(m_ptMid + eng::Vec2(120, -583));
    m_pBtnReady->addClickEventListener([this](eng::Ref* sender) { OnClickReady(sender); });
    for (eng::ui::Button* button : {m_pBtnRandom, m_pBtnReady}) {
        button->setVisible(false);
        addChild(button, 10);
    }
    HideTopBarItems();
    if (m_pBigPrizeBull) {
        // Twice the middle's x is the right edge of the scene. Order 13 puts it just beneath
        // Chip_GameTopLayer, which is added at 14.
        m_pBigPrizeBull->setPosition(eng::Vec2(2 * m_ptMid.x, m_ptMid.y + 447));
        m_pBigPrizeBull->setLocalZOrder(13);
    }
}

// The frame's bar keeps its chat button and network status hidden and shows no menu here.
void Chip_GameView::HideTopBarItems()
{
    // m_pTopLayer is the bar of the common frame, not the m_pGameTopLayer that this view adds
    // itself.
    if (!m_pTopLayer)
        return;
    m_pTopLayer->m_bHideChat = true;
    m_pTopLayer->ShowChatBtn(false);
    m_pTopLayer->ShowMenuBtn(false);
    m_pTopLayer->m_bHideNet = true;
    m_pTopLayer->ShowNetNode(false);
}

void Chip_GameView::onExit()
{
    // The boards are kept spare through the leaving: the next view of the table may take them
    // (HandBoardsTo). They leave with the other children, told once that they leave.
    SpareMap();
    // With m_pGameMap already cleared by SpareMap, the boards are still a child here, so the base
    // exit reaches them in the ordinary way.
    QZA_GameView::onExit();
    // The flag sits on the shared table, which outlives this view; while it is set, AddGameElement
    // puts up no match layer.
    GetTable()->SetAgainBack(false);
}

void Chip_GameView::InitGameElement()
{
    // Only forgets the pointers; no node is removed. m_pSpareMap is left out because it holds a
    // counted reference that would be lost.
    m_pGameMap = nullptr;
    m_pPlayerInfo[0] = m_pPlayerInfo[1] = nullptr;
    m_pGameTopLayer = nullptr;
    m_pMatchLayer = nullptr;
}

void Chip_GameView::AddGameElement()
{
    // Each part is added only when its pointer is null, so a repeated call adds nothing twice.
    if (!m_pGameMap)
        m_pGameMap = PutUpMap(kMapZOrder);
    if (!m_pGameTopLayer) {
        m_pGameTopLayer = Chip_GameTopLayer::create();
        m_pGameTopLayer->initGameTopLayer(this);
        addChild(m_pGameTopLayer, Chip_GameTopLayer::kZOrder);
    }
    // The match layer is left out when the player has come back to a table, as marked by
    // MySelfAgainBack.
    if (!m_pMatchLayer && !GetTable()->GetAgainBack()) {
        m_pMatchLayer = Chip_MatchLayer::create();
        m_pMatchLayer->initGameResult(this);
        addChild(m_pMatchLayer, Chip_MatchLayer::kZOrder);
    }
}

void Chip_GameView::EnsurePanel(int seat, int mode)
{
    // The mode counts only when the panel is created; a panel already up keeps the mode it was
    // built with. The seat is used as an index unchecked, so callers must pass 0 or 1.
    if (m_pPlayerInfo[seat])
        return;
    m_pPlayerInfo[seat] = Chip_PlayerInfo::create();
    m_pPlayerInfo[seat]->initPlayerInfo(seat, mode, this, this);
    addChild(m_pPlayerInfo[seat], kPanelZOrder);
}

void Chip_GameView::AddPlayerToTable(int seat)
{
    if (seat != 0 && seat != 1)
        return;
    QZA_GameView::AddPlayerToTable(seat);
    if (m_pMatchLayer)
        m_pMatchLayer->AddPlayer(seat);
    QZA_PlayerNode* player = GetTable()->GetClientPlayer(seat);
    // A seat with a panel only gets the new player data; the mode, the watch mark and the seat
    // icons are settled when the panel is first made.
    if (m_pPlayerInfo[seat]) {
        m_pPlayerInfo[seat]->SetPlayerInfo(player);
        return;
    }
    // Seat 1 is not necessarily the user's: somebody watching sees another player there, so the
    // user ID is compared as well. Only the user's own panel gets mode 1 here.
    const bool own = seat == 1 && player && player->iUserID == m_GlobalInfo.m_iUserID;
    EnsurePanel(seat, own ? 1 : 0);
    m_pPlayerInfo[seat]->SetPlayerInfo(player);
    const int state = GetTable()->m_iTableState;
    // Someone who joins in these states without being ready is marked as watching.
    if ((state == 2 || state == 3) && player && player->cReady == 0)
        m_pPlayerInfo[seat]->ShowWatch(true);
    ResetShowSeatIcon();
}

void Chip_GameView::ResetShowSeatIcon()
{
    const bool watching = GetTable()->m_iTableState == QZA_TableInfo::TABLE_WATCHING;
    if (watching)
        eng::log("ResetShowSeatIcon->>>>>>>show");
    if (!m_pGameTopLayer)
        return;
    // While watching, the panel pointer decides: with a panel at seat 1 only, seat 0 gets the
    // waiting icon and seat 1 loses it. In other states icons are only taken away, and only from
    // seats that have a panel.
    if (watching) {
        for (int seat = 0; seat < Chip_TableInfo::kSeats; ++seat)
            m_pGameTopLayer->ShowWaitIntoIcon(seat, !m_pPlayerInfo[seat]);
        return;
    }
    for (int seat = 0; seat < Chip_TableInfo::kSeats; ++seat)
        if (m_pPlayerInfo[seat])
            m_pGameTopLayer->ShowWaitIntoIcon(seat, false);
}

void Chip_GameView::SubPlayerToTable(int seat)
{
    if (seat != 0 && seat != 1)
        return;
    QZA_GameView::SubPlayerToTable(seat);
    if (seat == 0 && m_pMatchLayer)
        m_pMatchLayer->RemovePlayer();
    if (m_pPlayerInfo[seat]) {
        m_pPlayerInfo[seat]->removeFromParent();
        // Cleared before ResetShowSeatIcon, which takes a non-null pointer for an occupied seat
        // and would hide the waiting icon again.
        m_pPlayerInfo[seat] = nullptr;
        ClosePlayerDetails();
        if (m_pGameTopLayer && GetTable()->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
            m_pGameTopLayer->ShowWaitIntoIcon(seat, true);
        ResetShowSeatIcon();
    }
    // Runs even when the seat had no panel, since the number of players may have dropped all the
    // same.
    StopStartBelowMinimum();
}

// Makes AddGameElement skip the match layer until onExit, OneGameResetGameInfo or the move to the
// background clears the flag.
void Chip_GameView::MySelfAgainBack() { GetTable()->SetAgainBack(true); }

void Chip_GameView::OtherPlayerAgainBack(int seat)
{
    QZA_GameView::OtherPlayerAgainBack(seat);
    if (Chip_PlayerInfo* panel = GetPlayerInfo(seat))
        panel->ShowTuoGuan(0);
}

void Chip_GameView::OtherPlayerDisconnect(int seat)
{
    QZA_GameView::OtherPlayerDisconnect(seat);
    // The panel takes three values in this view: 0 clears the mark, 1 stands for auto-play and 2
    // for a lost connection.
    if (Chip_PlayerInfo* panel = GetPlayerInfo(seat))
        panel->ShowTuoGuan(2);
}

void Chip_GameView::PlayerSitDownOK(char result)
{
    QZA_GameView::PlayerSitDownOK(result);
    // Covers a player who sits down when no match layer was put up. The again-back flag is not
    // asked here, unlike in AddGameElement.
    if (m_pMatchLayer)
        return;
    m_pMatchLayer = Chip_MatchLayer::create();
    m_pMatchLayer->initGameResult(this);
    addChild(m_pMatchLayer, Chip_MatchLayer::kZOrder);
}

void Chip_GameView::PlayerTuoGuan(int seat, char state)
{
    if (seat != 1 || GetTable()->m_iTableState <= 2 || !m_pGameTopLayer)
        return;
    // The banner needs exactly state 1, while the panel is marked for any positive state: state 2
    // hides the banner but still marks the panel.
    m_pGameTopLayer->ShowMyselfTuoGuan(state == 1);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->ShowTuoGuan(state > 0 ? 1 : 0);
    // Auto-play closes the open windows so that they do not stay over a game which now goes on by
    // itself.
    if (state == 1) {
        m_pGameTopLayer->ShowRule(false);
        CloseShowLayer();
        ClosePlayerDetails();
    }
}

// Toggles the rules window on the top layer, closing the other pop-ups first.
void Chip_GameView::CallBackShowRule()
{
    // Must be read before CloseShowLayer, which closes the rules window itself; asked afterwards,
    // the window would always seem closed and the toggle could only open it.
    const bool closed = !m_pGameTopLayer || !m_pGameTopLayer->getChildByName(Chip_GameTopLayer::kRuleLayer);
    CloseShowLayer();
    ClosePlayerDetails();
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowRule(closed);
}

void Chip_GameView::ClosePlayerDetails()
{
    if (g_pPlayerDetailsInfo)
        g_pPlayerDetailsInfo->ClosePlayerDetailsInfo(false);
}

bool Chip_GameView::CallBackSendFaceAni(int prop, int seat)
{
    ClosePlayerDetails();
    return QZA_GameView::CallBackSendFaceAni(prop, seat);
}

void Chip_GameView::CloseShowLayer()
{
    QZA_GameView::CloseShowLayer();
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowRule(false);
    ClosePlayerDetails();
    RemoveTopTips(true);
}

void Chip_GameView::RemoveTopTips(bool all)
{
    if (!m_pGameTopLayer)
        return;
    // Tips share one name and the lookup finds one at a time, so it is repeated until none is
    // left. With three tips up, `all` removes three; otherwise one goes and two stay.
    while (eng::Node* tip = m_pGameTopLayer->getChildByName(kTipsNode)) {
        tip->removeFromParent();
        if (!all)
            return;
    }
}

void Chip_GameView::RemoveMap()
{
    // The spare survives this because SpareMap retained it. Boards that are not the spare lose
    // their parent's reference here. Nothing happens when the boards are being kept up.
    if (Chip_GameMap* map = SpareMap())
        map->removeFromParent();
}

// The boards, unless a caller keeps them up, stop being the view's and are kept spare when
// none are yet; the caller takes them off.
Chip_GameMap* Chip_GameView::SpareMap()
{
    if (!m_pGameMap || m_bKeepBoardsUp)
        return nullptr;
    // Only the first set is retained. When a spare exists already, the returned boards are held by
    // their parent alone.
    if (!m_pSpareMap) {
        m_pSpareMap = m_pGameMap;
        m_pSpareMap->retain();
    }
    Chip_GameMap* map = m_pGameMap;
    m_pGameMap = nullptr;
    return map;
}

// The boards go down for the next match: parked (hidden and still, back as built) where they
// stand when none are kept spare yet, taken off otherwise. Taken off and put up again, their
// thousands of nodes would leave the scene and enter it again.
void Chip_GameView::ParkMap()
{
    if (!m_pGameMap || m_bKeepBoardsUp)
        return;
    // One spare is enough, so with one in hand the boards on show are simply taken off.
    if (m_pSpareMap) {
        RemoveMap();
        return;
    }
    // No spare exists at this point, so SpareMap retains these boards. They remain a child of the
    // view, which is what SpareParkedHere later looks for.
    Chip_GameMap* map = SpareMap();
    map->Park(true);
}

bool Chip_GameView::SpareParkedHere() const
{
    // All three must hold: a spare that was taken off, handed over or never parked has to be reset
    // and added like a new one.
    return m_pSpareMap && m_pSpareMap->IsParked() && m_pSpareMap->getParent() == this;
}

Chip_GameMap* Chip_GameView::TakeMap()
{
    Chip_GameMap* map = m_pSpareMap;
    if (map) {
        // Asked before the pointer is cleared and the boards are unparked, as either would turn
        // the answer to false.
        const bool inPlace = SpareParkedHere();
        m_pSpareMap = nullptr;
        // Balances the retain in SpareMap, but only when the pool is drained, so boards without a
        // parent live long enough for PutUpMap to add them.
        map->autorelease();
        map->Park(false);
        if (!inPlace) // parked here, they are back as built already and nothing reached them since
            map->ResetBoards();
    } else {
        map = Chip_GameMap::create();
        // Only new boards need a target; a spare got its own when it was created or in
        // HandBoardsTo.
        map->SetTarget(this);
    }
    map->setPosition(m_ptMid);
    return map;
}

Chip_GameMap* Chip_GameView::PutUpMap(int zOrder)
{
    // Noted before TakeMap, which unparks the boards and clears the spare pointer. Parked boards
    // are still a child, and a node that has a parent must not be added again, so they are only
    // reordered.
    const bool parked = SpareParkedHere();
    Chip_GameMap* map = TakeMap();
    if (parked)
        reorderChild(map, zOrder);
    else
        addChild(map, zOrder);
    return map;
}

void Chip_GameView::HandBoardsTo(Chip_GameView* next)
{
    // The keep-up flag would make SpareMap refuse, so it is lifted before RemoveMap turns the
    // boards into the spare.
    m_bKeepBoardsUp = false;
    RemoveMap();
    // When nothing can be handed over, a spare stays with this view and its destructor releases
    // it. A next view that has a spare already keeps its own.
    if (!m_pSpareMap || !next || next == this || next->m_pSpareMap)
        return;
    // Parked boards leave this view (off the scene already) as they are, to go up on the next.
    m_pSpareMap->Park(false);
    if (m_pSpareMap->getParent() == this)
        m_pSpareMap->removeFromParent();
    // The single reference moves with the pointer, without a retain or release. Clearing it here
    // keeps this view's destructor from releasing boards that now belong to the next view.
    next->m_pSpareMap = m_pSpareMap;
    m_pSpareMap = nullptr;
    // Without this the boards would go on calling back into the view being left.
    next->m_pSpareMap->SetTarget(next);
}

void Chip_GameView::RemoveMatchLayer()
{
    if (!m_pMatchLayer)
        return;
    m_pMatchLayer->removeFromParent();
    m_pMatchLayer = nullptr;
}

void Chip_GameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    Chip_GameWordTips::sharedGameWordTips()->CloseGameWordTips(false);
    // Taken by reference so that the array slot itself becomes null and EnsurePanel can build a
    // new panel later.
    for (Chip_PlayerInfo*& panel : m_pPlayerInfo) {
        if (panel)
            panel->removeFromParent();
        panel = nullptr;
    }
    if (m_pGameTopLayer)
        m_pGameTopLayer->removeFromParent();
    m_pGameTopLayer = nullptr;
    RemoveMap();
    RemoveMatchLayer();
    ClosePlayerDetails();
    // A reset while the result shows leaves the game, unless it is the leaving itself.
    if (Chip_ResultLayer* result = Chip_ResultLayer::shareGameResult(); result && result->isRunning()) {
        result->CloseGameResult();
        if (!m_bLeaving)
            CallBackQuitGame();
    }
    GetTable()->RemoveTablePlayer();
    // A result still waiting to be shown must not come up after the table has been cleared.
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::ShowResultGuochang));
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::OnTimeDelayShowResult));
    eng::log("-------Chip_GameView::ResetAllGameInfo()-----------");
}

void Chip_GameView::OneGameResetGameInfo()
{
    QZA_GameView::OneGameResetGameInfo();
    // Between matches the panels stay up and are only reset, whereas ResetAllGameInfo removes
    // them.
    for (Chip_PlayerInfo* panel : m_pPlayerInfo) {
        if (panel) {
            panel->ResetPlayerInfo();
            panel->ShowMoveReady(-1);
        }
    }
    // Leaves m_pGameMap null, so the next AddGameElement brings the parked boards back through
    // PutUpMap.
    ParkMap();
    RemoveTopTips(false);
    if (m_pGameTopLayer)
        m_pGameTopLayer->OneGameReset();
    GetTable()->SetAgainBack(false);
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::ShowResultGuochang));
    CloseResult();
}

void Chip_GameView::OneStartResetGameInfo()
{
    // The board up is put back as built where it stands, as a new one would go up: taken off
    // and added again, its thousands of nodes would leave the scene and enter it again.
    if (m_pGameMap) {
        m_pGameMap->ResetBoards();
        m_pGameMap->setPosition(m_ptMid);
        reorderChild(m_pGameMap, 0);
        // -1 names neither seat, so no side is current yet.
        m_pGameMap->ShowNowPlayerMap(-1);
    }
    Chip_TableInfo* table = GetTable();
    for (int seat = 0; seat < Chip_TableInfo::kSeats; ++seat) {
        // Mode 1 applies only to a panel missing until now. The call also guarantees the pointer
        // used on the next line.
        EnsurePanel(seat, 1);
        m_pPlayerInfo[seat]->SetPlayerInfo(table->GetClientPlayer(seat));
    }
}

void Chip_GameView::OnTimer(int id)
{
    // The boards receive every timer, the setting timer included, before the view looks at the
    // number.
    if (m_pGameMap)
        m_pGameMap->OnTimer(id);
    if (id != kTimerSetting)
        return;
    // The last tick ends the countdown: from 3 the ticks give 2, 1 and 0, and the third stops the
    // timer. A value already at 0 or below is brought to 0 as well.
    if (m_iSettingTime <= 1) {
        m_iSettingTime = 0;
        KillTimer(kTimerSetting);
        return;
    }
    --m_iSettingTime;
}

void Chip_GameView::CallBackGameEnterBackGround()
{
    QZA_GameView::CallBackGameEnterBackGround();
    SubLock();
    GetTable()->SetAgainBack(false);
}

void Chip_GameView::CallBackQuitGame()
{
    // Set before the base call: if quitting leads to ResetAllGameInfo while the result shows, that
    // method would otherwise call this one again.
    m_bLeaving = true;
    QZA_GameView::CallBackQuitGame();
}

void Chip_GameView::CallBackGameEndAuto(int action) { QZA_GameView::CallBackGameEndAuto(action); }

void Chip_GameView::CallBackGetAward(int kind, long long amount)
{
    QZA_GameView::CallBackGetAward(kind, amount);
    // Award kind 1 also moves the player to another table; for other kinds the base handling is
    // all.
    if (kind == 1)
        CallBackChangeTable(1);
}

void Chip_GameView::CallBackSendMyFace(int face)
{
    std::array<char, kChatSize> sticker = BuildStickerFace(face);
    SendRequest(sticker.data(), kChat, int(sticker.size()));
    // The sender sees the face at seat 1 at once, without waiting for a reply.
    ShowPlayerMyFace(face, 1);
}

void Chip_GameView::ShowPlayerMyFace(int face, int seat)
{
    Chip_PlayerInfo* panel = GetPlayerInfo(seat);
    if (panel && panel->getParent())
        panel->ShowMyFaceAni(face, true, 3.5f);
}

int Chip_GameView::ReceivedFaceCount() const { return Chip_PlayerInfo::kFaceIds; }

void Chip_GameView::ShowPlayerChatText(const char* text, int seat)
{
    Chip_PlayerInfo* panel = GetPlayerInfo(seat);
    // A null text is passed as an empty one, which only removes the seat's last bubble.
    if (panel && panel->getParent())
        Chip_GameTopLayer::sharedGameTopLayer()->ShowChatText(seat, text ? text : "", panel->GetMode(), 3.0f, true);
}

// Needs no null check: with no current top layer the shared one is a bare layer off the scene, and
// the time is simply not seen.
void Chip_GameView::ShowMyDelayTime(int ms) { Chip_GameTopLayer::sharedGameTopLayer()->SetNetTime(ms); }

void Chip_GameView::RefreshMoney(int seat)
{
    QZA_PlayerNode* player = GetTable()->GetClientPlayer(seat);
    if (player && GetPlayerInfo(seat))
        GetPlayerInfo(seat)->UpdateMoney(player->lCoins, 0);
}

void Chip_GameView::SetGameEndAuto(int action)
{
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->ShowGameEndAuto(action);
    // The text number runs against the action: 1 gives text 6, 2 gives 5 and 3 gives 4. Other
    // values reach the panel but show no words.
    if (action >= 1 && action <= 3)
        Chip_GameWordTips::sharedGameWordTips()->ShowGameWordTips(QZGameBaseText::GetText(7 - action), WORD_TIPS_TYPE0,
                                                                  this, 2.0f, eng::Vec2(), 120, nullptr, false);
}

void Chip_GameView::PlayFaceAni(int prop, int fromSeat, int toSeat)
{
    if (fromSeat < 0 || toSeat < 0 || fromSeat > 1 || toSeat > 1)
        return;
    // When the user is the sender, the panel first takes over the coins now on the table record.
    if (fromSeat == 1 && m_pPlayerInfo[1])
        if (QZA_PlayerNode* own = GetTable()->GetClientPlayer(1))
            m_pPlayerInfo[1]->UpdateMoney(own->lCoins, 0);
    const bool watching = GetTable()->m_iTableState != QZA_TableInfo::TABLE_WATCHING;
    auto place = [watching](int seat) {
        // The end points are moved sideways from the panel, left for seat 1 and right for seat 0,
        // and 14 down: seat 0 at (100, 200) gives (172, 186).
        return Chip_PlayerInfo::GetPosition(seat, watching) + eng::Vec2(seat == 1 ? -72.0f : 72.0f, -14);
    };
    ShowFaceAni(prop, place(fromSeat), place(toSeat), 100);
}

void Chip_GameView::PlayBKMusic() { AudioMgr::getInstance()->playMusic("battleship_bgm.mp3", true); }

void Chip_GameView::CallBackAutoSendCard()
{
    // Ignored before play has begun or while no boards are up.
    if (GetTable()->m_iTableState >= QZA_TableInfo::TABLE_PLAYING && m_pGameMap)
        m_pGameMap->AutoSendCard();
}

void Chip_GameView::CallBackGameStart()
{
    eng::log("CallBackGameStart()-------------------------");
    SendReadyReq();
}

// The seat is a client seat, and the server counts its own way, so it is translated before the
// request goes out.
void Chip_GameView::CallBackSitDown(int table, int seat) { SendSitReq(table, GetTable()->GetServerTablePos(seat), 0); }

void Chip_GameView::CallBackShowPlayerDetails(int seat)
{
    QZA_PlayerNode* player = GetTable()->GetClientPlayer(seat);
    if (!player)
        return;
    AudioMgr::getInstance()->playButton(0);
    Chip_PlayerDetailsInfo::sharePlayerDetailsInfo()->ShowPlayerDetailsInfo(player, m_pGameTopLayer, this, seat,
                                                                            eng::Vec2(0, 0), true, 15);
}

void Chip_GameView::CallBackSetTuoGuan(int on) { QZA_GameView::CallBackSetTuoGuan(static_cast<char>(on)); }

void Chip_GameView::CallBackLeaveGame() { CallBackQuitGame(); }

void Chip_GameView::CallBackHideHead()
{
    // Both panels are hidden or neither: with only one seat filled it stays visible.
    if (m_pPlayerInfo[0] && m_pPlayerInfo[1]) {
        m_pPlayerInfo[0]->setVisible(false);
        m_pPlayerInfo[1]->setVisible(false);
    }
}

void Chip_GameView::CallBackGameResult()
{
    // Only a watching table is reset here; in any other state the call changes nothing.
    if (GetTable()->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        OneGameResetGameInfo();
}

void Chip_GameView::SendRequest(char* message, uint16_t id, int length) { SendToMain(message, id, length); }

void Chip_GameView::SendBoomChip(int cell, int weapon)
{
    std::array<char, kAttackReqSize> request{};
    // A refused attack returns before the turn is given up, so m_iTurnPos and m_iSelectProp keep
    // their values and nothing is sent.
    if (!BuildAttackRequest(cell, weapon, request))
        return;
    // No further attack until the next turn notice, which offers this weapon again.
    Chip_TableInfo* table = GetTable();
    table->m_iTurnPos = -1;
    table->m_iSelectProp = weapon;
    eng::log("发送轰炸对面:iPropID:%d, iMapPos:%d", weapon, cell);
    SendRequest(request.data(), SHIP_MSG_ATTACK_REQ, int(request.size()));
}

void Chip_GameView::SendMoveChip(int id, int cell, int rotation)
{
    std::array<char, kLayoutReqSize> request{};
    // A move that cannot be built sends nothing. A single move uses the same message and size as
    // the full layout from SendAllChip.
    if (!BuildMoveChipRequest(id, cell, rotation, request))
        return;
    eng::log("发送移动船:iChipID:%d, iMapPos:%d, iRotate:%d", id, cell, rotation);
    SendRequest(request.data(), SHIP_MSG_LAYOUT_REQ, int(request.size()));
}

void Chip_GameView::SendAllChip()
{
    // Sends the user's whole layout as the shared table holds it, so m_vcSelfChip must be up to
    // date before the call.
    std::array<char, kLayoutReqSize> request = BuildAllChipRequest(GetTable()->m_vcSelfChip);
    SendRequest(request.data(), SHIP_MSG_LAYOUT_REQ, int(request.size()));
}

// The flight belongs to the top layer; without one the weapon arrives at once.
float Chip_GameView::ShowFlyProp(const eng::Vec2& from, const eng::Vec2& to, int weapon, float delay)
{
    return m_pGameTopLayer ? m_pGameTopLayer->ShowFlyProp(from, to, weapon, delay) : 0;
}

eng::Vec2 Chip_GameView::GetSeatPosition(int seat) { return Chip_PlayerInfo::GetPosition(seat); }

void Chip_GameView::ActionHead(int seat)
{
    if (Chip_PlayerInfo* panel = GetPlayerInfo(seat))
        panel->ActionHead();
}

void Chip_GameView::onTouchBtn(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    auto* node = dynamic_cast<eng::Node*>(sender);
    // The click sounds for any sender, but only the node with this name switches the purse tip.
    if (!node || node->getName() != "qiandai" || !m_pPurseTip)
        return;
    if (m_pPurseTip->isVisible()) {
        m_pPurseTip->setVisible(false);
        // Drops the pending hide, which would otherwise cut short a tip opened again soon after.
        unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::HideTip));
        return;
    }
    ShowPurseTip();
}

void Chip_GameView::ShowPurseTip()
{
    if (!m_pPurseTip)
        return;
    m_pPurseTip->setVisible(true);
    // Restarts the five seconds: shown at second 0 and again at second 3, the tip goes at second 8
    // rather than 5.
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::HideTip));
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Chip_GameView::HideTip), 5.0f);
}

void Chip_GameView::HideTip(float)
{
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::HideTip));
    if (m_pPurseTip)
        m_pPurseTip->setVisible(false);
}

// Kind 0: a weapon's refusal above its button (the radar's text is the wider one); kind 1: a
// refused turn on the prompt picture.
eng::Node* Chip_GameView::CreateBoardTip(int line, int kind, int weapon)
{
    // `line` is the number of a game text. The weapon matters for kind 0 alone, and every other
    // kind gets the prompt form.
    const std::string text = QZGameText::getInstance()->GetTextString(kGameId, line);
    if (kind == 0) {
        const bool radar = weapon == E_PROP_LEIDA9;
        return Chip_TipsNode::CreateTipsNode(text, 20, eng::Color3B(165, 50, 47), 1, 0, radar ? 115 : 60, 0,
                                             radar ? 200 : 90);
    }
    return Chip_TipsNode::CreateTipsNode2(text, 32, eng::Color3B(243, 248, 255), 0, 0, 0, 0, 500);
}

} // namespace ns_battle_ship
