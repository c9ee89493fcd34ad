/*
 * Builds the table screen from its parts and answers the frame's requests about money, music,
 * recharging and leaving. createGameLogicAndRoomInfo pairs the view with its logic and the shared
 * room model, onEnter prepares sheets, texts and labels before StartUpGame, and AddGameElement
 * creates whatever parts are missing, also after ResetAllGameInfo. Bets, coins and the round's
 * state are read from the room model, where state 0 is between rounds, 1 betting, 2 the cards and
 * 3 the payout. onExit destroys that model, so no pointer to it may be kept beyond then.
 */
#include "games/bacca_vudu/BaccaVuduGameView.h"

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameText.h"
#include "games/bacca_vudu/BaccaVuduBanker.h"
#include "games/bacca_vudu/BaccaVuduChipNode.h"
#include "games/bacca_vudu/BaccaVuduEffectLayer.h"
#include "games/bacca_vudu/BaccaVuduGameLogic.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduSelfChip.h"
#include "games/bacca_vudu/BaccaVuduTableBetLayer.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBGameMenu.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/betting_frame/QZB_TaskStripLayer.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBull.h"
#include "scene/VexaUserIcon.h"

namespace ns_bacca_vudu {

namespace {

constexpr const char* kMusic = "audio/baccavudu_game_bgm.mp3";

void SetText(eng::ui::Text* text, const std::string& value)
{
    if (text)
        text->setString(value);
}

// Takes the pointer by reference in order to null it: removal can free the node, and
// AddGameElement rebuilds a part only where its pointer is null.
template <typename T>
void RemovePart(T*& part)
{
    if (part)
        part->removeFromParent();
    part = nullptr;
}

} // namespace

void BaccaVuduGameView::RegisterGameView()
{
    // The creator must run init before InitBaseInfo. Unlike create(), it hands the view over
    // without autorelease.
    BGameViewFactory::Register(kGameId, [](int, const ns_bgame_qz_game::B_GlobalInfo& info) -> BaseView* {
        BaccaVuduGameView* view = new BaccaVuduGameView();
        view->init();
        view->InitBaseInfo(info);
        return view;
    });
}

BaccaVuduGameView::BaccaVuduGameView() { loadCsb("csb/BaccaVuduGameView.csb"); }

BaccaVuduGameView::~BaccaVuduGameView() = default;

BaccaVuduGameView* BaccaVuduGameView::create()
{
    auto* view = new BaccaVuduGameView();
    view->init();
    view->autorelease();
    return view;
}

BaccaVuduRoomInfo* BaccaVuduGameView::GameRoom() { return BaccaVuduRoomInfo::shareBWRoomInfo(); }

int BaccaVuduGameView::Now() const { return m_pLogic ? m_pLogic->GetCurServerTime() : 0; }

// ---------------------------------------------------------------- entering and leaving

void BaccaVuduGameView::onEnter()
{
    AudioMgr::getInstance()->playMusic(kMusic, true);
    // Sheets and texts are loaded before the base onEnter and StartUpGame run.
    AddPlist("images/bacca_vudu_chip.plist");
    AddPlist("images/bacca_vudu_task.plist");
    AddPlist("images/lobby_main.plist");
    QZGameText::getInstance()->ReadGameText(kGameId, BaseFunc::getInstance()->getSysLangType());
    QZB_GameView::onEnter();
    if (m_pTopLayer)
        m_pTopLayer->SetNetNodePosition(eng::Vec2(-70, -20));
    if (m_pBigPrizeBull && m_pImgRightTop) {
        // Keeps a reference across the move: without it, removeFromParent could drop the last one
        // and free the node before addChild.
        eng::RefPtr<VexaBigPrizeBull> keep(m_pBigPrizeBull);
        m_pBigPrizeBull->removeFromParent();
        m_pBigPrizeBull->setPosition(eng::Vec2(0, -230));
        m_pImgRightTop->addChild(m_pBigPrizeBull, 1);
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    eng::Node* avatar = ui::Find(m_pImgCenterBottom, "nodeIcon");
    // The name marks an icon made by an earlier onEnter, so entering again does not stack a second
    // one.
    if (avatar && !avatar->getChildByName("userIcon")) {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->setName("userIcon");
        icon->SetDefaultFrame("bacca_head_frame.png", 1);
        icon->initUserIcon(user->m_iUserID, user->m_szHeadUrl, user->m_iHeadIndex, eng::Size(98, 98),
                           user->m_iVipLevel, user->m_iEquippedFrame);
        avatar->addChild(icon, -1);
    }
    if (auto* name = ui::FindAs<eng::ui::Text>(m_pImgCenterBottom, "labelName")) {
        name->setString(user->m_szNickName);
        BaseFunc::CutTTFWidth(name, 200);
    }
    m_pCoinsLabel = ui::FindAs<eng::ui::Text>(m_pImgCenterBottom, "labelMoney");
    // The lobby's amount serves as the first figure; later updates through UpdateSelfInfo show the
    // room model's amount instead.
    SetText(m_pCoinsLabel, BaseFunc::GetMoneyString(user->m_lCoins, 0, false, ','));
    for (eng::Node* anchor : {static_cast<eng::Node*>(m_pImgCenterBottom), static_cast<eng::Node*>(m_pImgLeftTop)})
        if (auto* shop = ui::FindAs<eng::ui::Button>(anchor, "btnShop"))
            shop->addClickEventListener([this](eng::Ref* sender) { OnClickShop(sender); });
    m_pLeaveMarker = ui::Find(avatar, "sprAutoBack");
    if (m_pLeaveMarker)
        m_pLeaveMarker->setVisible(false);
    m_pOtherIcon = ui::Find(m_pImgLeftTop, "sprOtherPlayer");
    m_pOnlineLabel = ui::FindAs<eng::ui::Text>(ui::Find(m_pImgLeftTop, "sprOtnerPlayer"), "txtNum");
    BaccaVuduRoomInfo* room = GameRoom();
    room->m_ptOtherPos = ui::WorldOf(ui::Find(m_pImgLeftTop, "sprOtnerPlayer"));
    // Stored in world space, since the effects that use it have other parents; CallBackGameAni
    // floats the winnings from here.
    room->m_ptSelfPos = ui::WorldOf(avatar);
    // Comes last, when the labels, the leave marker and the stored positions are all set.
    StartUpGame();
}

void BaccaVuduGameView::onExit()
{
    // The base class leaves first, while the room model and the chip pool still exist.
    QZB_GameView::onExit();
    BaccaVuduRoomInfo::Destroy_RoomInfo();
    BaccaVuduChipPool::DestroyInstace();
    QZGameText::getInstance()->ClearTextByGameID(kGameId);
}

ns_bgame_qz_game::QZB_GameLogic* BaccaVuduGameView::createGameLogicAndRoomInfo()
{
    // The member is a plain pointer: after autorelease the logic lives on only through a reference
    // taken by whoever receives it.
    m_pGameLogic = new BaccaVuduGameLogic(this);
    m_pGameLogic->init();
    m_pGameLogic->autorelease();
    BaccaVuduRoomInfo::shareBWRoomInfo();
    return m_pGameLogic;
}

// Only forgets the pointers and takes no node off the screen, so it fits a view whose parts are
// not built yet. Removing built parts is the work of ResetAllGameInfo.
void BaccaVuduGameView::InitGameElement()
{
    m_pSelfChip = nullptr;
    m_pBanker = nullptr;
    m_pTable = nullptr;
    m_pEffects = nullptr;
    m_pMenu = nullptr;
    m_pHistory = nullptr;
    m_pTaskLayer = nullptr;
    m_pCoinsLabel = nullptr;
    m_pOtherIcon = nullptr;
}

// Creates only the parts whose pointer is null, so it can be called again after a reset without
// doubling the ones that were kept. Each part gets its owner, where it takes one, before it joins
// the tree.
void BaccaVuduGameView::AddGameElement()
{
    eng::Node* root = m_pRootNode ? m_pRootNode : this;
    // A layout without one of these panels still works: the part then hangs on the root.
    eng::Node* bottom = m_pImgCenterBottom ? static_cast<eng::Node*>(m_pImgCenterBottom) : root;
    eng::Node* leftTop = m_pImgLeftTop ? static_cast<eng::Node*>(m_pImgLeftTop) : root;
    eng::Node* rightTop = m_pImgRightTop ? static_cast<eng::Node*>(m_pImgRightTop) : root;
    if (!m_pSelfChip) {
        m_pSelfChip = BaccaVuduSelfChip::create();
        m_pSelfChip->SetOwner(this);
        m_pSelfChip->setPosition(eng::Vec2(0, 106));
        bottom->addChild(m_pSelfChip);
    }
    if (!m_pBanker) {
        m_pBanker = BaccaVuduBanker::create();
        m_pBanker->SetOwner(this);
        const eng::Vec2 centre = m_pImgCenter ? m_pImgCenter->getPosition() : eng::Vec2(640, 360);
        m_pBanker->setPosition(centre + eng::Vec2(0, 260));
        root->addChild(m_pBanker, 10);
    }
    if (!m_pTable) {
        m_pTable = BaccaVuduTableBetLayer::create();
        m_pTable->SetOwner(this);
        root->addChild(m_pTable);
    }
    if (!m_pEffects) {
        m_pEffects = BaccaVuduEffectLayer::create();
        m_pEffects->SetOwner(this);
        // Order 20 draws the effects above the banker, which sits at 10 under the same root.
        root->addChild(m_pEffects, 20);
    }
    if (!m_pMenu) {
        m_pMenu = ns_bgame_qz_game::QZBGameMenu::create(kGameId);
        m_pMenu->SetOwner(this);
        m_pMenu->setPosition(eng::Vec2(-71, -76));
        rightTop->addChild(m_pMenu, 2);
    }
    if (!m_pHistory) {
        m_pHistory = BaccaVuduHistory::create();
        m_pHistory->setPosition(eng::Vec2(76, -82));
        leftTop->addChild(m_pHistory);
    }
    if (!m_pTaskLayer) {
        m_pTaskLayer = NewTaskLayer();
        if (m_pTaskLayer) {
            // The strip is a child of the view and not of the corner panel, hence the world
            // position plus an offset. It stays hidden until a task callback shows it.
            m_pTaskLayer->setPosition(ui::WorldOf(rightTop) + eng::Vec2(-171, -76));
            m_pTaskLayer->setVisible(false);
            addChild(m_pTaskLayer, kTaskZOrder);
        }
    }
    leftTop->setLocalZOrder(8);
    rightTop->setLocalZOrder(15);
}

// Clears the bets and removes the table, effects, menu, history and task strip for a later
// AddGameElement to rebuild. The chip selector and the banker stay in place and keep their
// pointers.
void BaccaVuduGameView::ResetAllGameInfo()
{
    m_iTaskRewardHolds = 0; // the accepted authentication let every hold go
    GameRoom()->OneGameReset();
    GameRoom()->ClearLastOneBetMoney();
    RemovePart(m_pTable);
    RemovePart(m_pEffects);
    RemovePart(m_pMenu);
    RemovePart(m_pHistory);
    RemovePart(m_pTaskLayer);
    if (eng::Node* setting = getChildByName("SettingLayer"))
        setting->removeFromParent();
    if (m_pLeaveMarker)
        m_pLeaveMarker->setVisible(false);
}

// Runs at the start of every betting phase, called by HandleStartBetNotice before the state
// becomes 1.
void BaccaVuduGameView::OneGameResetGameInfo()
{
    if (m_pTable)
        m_pTable->OneGameReset();
    GameRoom()->OneGameReset();
    if (m_pEffects)
        m_pEffects->ClearWinAni();
    // Must follow the room's reset, because the chip budget is worked out from the room's start
    // money and bet total.
    ReCountChipIndex(true);
}

// ---------------------------------------------------------------- frame operations

void BaccaVuduGameView::CallBackShowChargeLayer()
{
    QZB_GameView::CallBackShowChargeLayer();
    // Once the recharge layer is open, auto bet is switched off and the selector redrawn to match.
    if (m_iRechargeOpen >= 1) {
        GameRoom()->m_cAutoBet = 0;
        if (m_pSelfChip)
            m_pSelfChip->UpdateAutoSelect();
    }
}

void BaccaVuduGameView::AddPlayerToRoom(char* record, int len, bool own)
{
    QZB_GameView::AddPlayerToRoom(record, len, own);
    if (!own)
        return;
    // Only the player's own record sets the default chip and the coins label; records of others
    // stop at the base class.
    if (m_pSelfChip)
        m_pSelfChip->InitDefaultIndex();
    UpdateSelfInfo();
}

void BaccaVuduGameView::SetGameEndAuto(int flag)
{
    if (m_pMenu)
        m_pMenu->UpdateAutoExit();
    if (m_pLeaveMarker)
        m_pLeaveMarker->setVisible(flag == 1);
}

void BaccaVuduGameView::GetGameInfoOK(void*)
{
    // Bad chip values are only logged here; the selector is refreshed either way.
    if (!GameRoom()->ChipsValid())
        eng::log("BaccaVuduGameView: chip values not positive and ascending; chips are not drawn by value");
    if (m_pSelfChip)
        m_pSelfChip->UpdateChipInfo();
}

void BaccaVuduGameView::RefreshMoney(int) { UpdateSelfInfo(); }

void BaccaVuduGameView::PlayBKMusic()
{
    AudioMgr* audio = AudioMgr::getInstance();
    if (audio->getMusicStatus())
        audio->playMusic(kMusic, true);
    else
        audio->stopMusic(false);
}

// True while the player has coins on the table and the round has not reached the payout state.
bool BaccaVuduGameView::IfQuitToLogin() { return GameRoom()->m_llSelfTotal > 0 && GameRoom()->GetState() != 3; }

bool BaccaVuduGameView::CheckCanRecharge()
{
    const int state = GameRoom()->GetState();
    // Recharging is refused only with a bet placed during betting or the cards. A player without a
    // bet may recharge in any state.
    if (GameRoom()->m_llSelfTotal < 1 || (state != 1 && state != 2))
        return true;
    ui::Toast("Please wait for this round to end.");
    return false;
}

void BaccaVuduGameView::OnRecvRechargeSuccess(eng::EventCustom* event)
{
    QZB_GameView::OnRecvRechargeSuccess(event);
    BaccaVuduRoomInfo* room = GameRoom();
    int64_t start = 0;
    // Start money is what the player would hold without this round's bets: 14000 in hand with 1000
    // staked gives 15000. If the sum overflows, the money in hand is used alone.
    room->m_llRoundStartMoney = AddCoins(room->m_stSelf.m_llMoney, room->m_llSelfTotal, start) ? start
                                                                                               : room->m_stSelf.m_llMoney;
    ReCountChipIndex(true);
}

void BaccaVuduGameView::CallbackShowSet()
{
    DevaDariviz_SettingLayer* setting = DevaDariviz_SettingLayer::create();
    setting->SetCallBack(this);
    setting->setName(DevaDariviz_SettingLayer::kName);
    addChild(setting);
}

void BaccaVuduGameView::CallBackChangeMusicState()
{
    AudioMgr* audio = AudioMgr::getInstance();
    // Unlike PlayBKMusic, this leaves music that is already playing alone, so it does not start
    // over.
    if (audio->getMusicStatus() && !audio->isMusicPlaying())
        audio->playMusic(kMusic, true);
    else if (!audio->getMusicStatus())
        audio->stopMusic(false);
}

void BaccaVuduGameView::OnClickShop(eng::Ref* sender)
{
    // A null sender means the call came from code and not from a button, so there is no click
    // sound.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    CallBackShowChargeLayer();
}

void BaccaVuduGameView::UpdateSelfInfo()
{
    SetText(m_pCoinsLabel, BaseFunc::GetMoneyString(GameRoom()->m_stSelf.m_llMoney, 0, false, ','));
}

void BaccaVuduGameView::UpdateOnlineNum()
{
    SetText(m_pOnlineLabel, BaseFunc::GetMoneyString(GameRoom()->m_iOnlineNum, 3, false, ','));
}

// Works out the highest chip the player may still use. Without force it only steps in when the
// selected chip has become too high; with force it refreshes the selector and selects the
// preferred chip again.
void BaccaVuduGameView::ReCountChipIndex(bool force)
{
    BaccaVuduRoomInfo* room = GameRoom();
    // A round may take a third of the start money: with 9000 at the start and 1000 already bet,
    // 3000 - 1000 leaves 2000. The subtraction saturates instead of wrapping.
    const int64_t budget = SaturatingSub<int64_t>(room->m_llRoundStartMoney / 3, room->m_llSelfTotal);

    const int best = room->AffordableChipIndex(budget);
    if ((room->m_iSelectIndex > best || force) && m_pSelfChip)
        m_pSelfChip->UpdateChipsStatusWithMaxIndex(best);
    if (!force)
        return;
    // The preference is only ever lowered here, so a chip that became too dear is not selected
    // again by itself when money returns.
    if (room->m_iPreferredChip > best)
        room->m_iPreferredChip = best;
    if (m_pSelfChip)
        m_pSelfChip->SetSelectChips(room->m_iPreferredChip);
}

// ---------------------------------------------------------------- leaving

void BaccaVuduGameView::CallBackQuitGame()
{
    BaccaVuduRoomInfo* room = GameRoom();
    // With no bet, or between rounds, nothing is at stake and the player leaves at once.
    if (room->m_llSelfTotal == 0 || room->GetState() == 0) {
        QuitGame(nullptr);
        return;
    }
    // During a round the button works as a switch: the first press books leaving after the round,
    // the next one cancels it. EndOfRound carries it out.
    if (room->m_iLeaveAfterRound) {
        CallBackGameEndAuto(0);
    } else {
        CallBackGameEndAuto(1);
        ui::Toast(ui::Text(15));
    }
}

} // namespace ns_bacca_vudu
