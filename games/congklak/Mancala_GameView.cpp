/*
 * Runs the screen of one two-seat board game: it builds the board layers, passes table events on
 * to them and turns button and popup callbacks into sit, leave and ready requests. Entering loads
 * sheets and positions first, then runs the base entry, then adds the background before the nodes
 * that hang on it, and the board layers last. Layers are kept as plain pointers beside the child
 * list, and a null pointer is what makes AddGameElement build a layer again. Flags such as the
 * shown result and the return to a running match live in the shared table info, not in the view.
 */
#include "games/congklak/Mancala_GameView.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "framework/BaseLogic.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_CatchLayer.h"
#include "games/congklak/Mancala_GameResult.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_RuleLayer.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "games/congklak/Mancala_NewPlayerGuide.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_RowCards.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/congklak/Mancala_TableLayer.h"
#include "games/congklak/Mancala_TipsNode.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZChatData.h"
#include "games/table_frame/TableMessageReader.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_mancala {

namespace {

constexpr const char* kMusic = "ostrevan_bk.mp3";
constexpr int kGameVersion = 1;
// An index into g_szBaseText; CallBackQuitGame checks the list's length before it uses it.
constexpr int kQuitWhilePlayingText = 50;
constexpr const char* kQuitAfterResetKey = "QuitAfterReset";
constexpr const char* kHideTipKey = "HideTip";
constexpr int kBagTipText = 15;
constexpr int kQuickTextSet = 22;
// Indexed by client seat, 0 the opponent and 1 the own player. AddTurnMarkers finds left-over
// markers by these names.
constexpr const char* kTurnMarkerNames[2] = {"TurnMarkerOther", "TurnMarkerOwn"};
// Own row (client seat 1) on the left, the opponent's on the right.
constexpr float kFlyX[2] = {530, -530};
// Offsets from the window centre: a count label climbs 25 units, from 120 below the middle to 95
// below it.
constexpr float kFlyStartY = -120;
constexpr float kFlyEndY = -95;

} // namespace

// Registers a maker for this game id. The view comes from a plain new without a loading screen,
// and init runs before the scene gets the pointer; the maker's int is ignored.
void Mancala_GameView::RegisterGameView()
{
    GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
        auto* view = new Mancala_GameView(scene, nullptr);
        view->init();
        return view;
    });
}

Mancala_GameView::Mancala_GameView(GameSceneBase* scene, TKLoadingBase* loading) : QZA_GameView(scene, loading)
{
    // The table info is shared and outlives a view, so a new view clears it. The reset comes
    // before the seat count and game id so that it cannot undo them.
    Mancala_TableInfo* table = Mancala_TableInfo::sharedMancalaTableInfo();
    table->Reset();
    table->SetTablePlayerMax(Mancala_TableInfo::kSeats);
    table->m_iGameID = kGameId;
    m_cNowGameVer = kGameVersion;
}

Mancala_GameView::~Mancala_GameView() = default;

Mancala_TableInfo* Mancala_GameView::Mancala() { return Mancala_TableInfo::sharedMancalaTableInfo(); }

// Folds the server position into a row number: 0 stays 0 and anything else becomes 1.
int Mancala_GameView::OwnServerRow() { return Mancala()->m_iMyServerPos != 0 ? 1 : 0; }

// A row other than 1 gives the opponent's layer. The result is null before AddGameElement has run
// and after ResetAllGameInfo, so callers must check it.
MancalaSpriteCardManage* Mancala_GameView::RowLayer(int row) const
{
    if (row == 1)
        return m_pSelfCard;
    return m_pOtherCard;
}

void Mancala_GameView::onEnter()
{
    // The sheets come first because sprites and layers made further down may take their frames
    // from them.
    for (const char* sheet : {"CKK_baseui.plist", "CKK_result.plist", "PV_kavret_word.plist",
                              "PV_game_baseui_res.plist", "CKK_word.plist"})
        AddPlist(sheet);
    LoadPositions();
    PlayBKMusic();
    // A received quick-text number names a line of this list.
    QZChatData::GetInstance()->LoadLocalQuickText(GameSceneBase::m_GlobalGameInfo.iLanguage, kQuickTextSet);
    // The results are dropped on purpose: the call fills the cache now, so the first effect in
    // play need not wait for loading.
    for (const char* spine : {"Ckk_eff_spine_kelvo_txtx", "Ckk_eff_spine_bsq_cz", kTurnMarkerSpine})
        QZSpineCache::GetInstance()->getSkeletonData(spine);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // AddFlyCountLabels and AddBag place their nodes from this point, so it must be set before
    // they run.
    GameSceneBase::m_ptSceneMid = eng::Vec2(window.width / 2, window.height / 2);
    m_strMusicName = kMusic;
    QZA_GameView::onEnter();
    // The background goes first: the turn markers and the bag's tip bubble are its children, and
    // both are left out when it is missing.
    AddBackground();
    AddBag();
    AddFlyCountLabels();
    AddTurnMarkers();
    AddGameElement();
}

void Mancala_GameView::AddBackground()
{
    if (m_pBackground)
        return;
    m_pBackground = eng::Sprite::create(kBackground);
    // Without the picture an empty sprite of the same role stands in, sized so that children still
    // find their places. The tip bubble, for example, then lands at height 720 - 60 = 660.
    if (!m_pBackground) {
        m_pBackground = eng::Sprite::create();
        m_pBackground->setContentSize(eng::Size(1280, 720));
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pBackground->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    addChild(m_pBackground, -100);
}

void Mancala_GameView::AddFlyCountLabels()
{
    for (int seat = 0; seat < 2; ++seat) {
        if (m_pFlyCount[seat])
            continue;
        eng::Label* label = eng::Label::createWithBitmapFont("fnt/CKK_game_jf_num.fnt", "0");
        if (!label)
            label = eng::Label::createWithSystemFont("0", "Arial", 30);
        // The label stays in the tree but transparent until RfreshFlyCardNum fades it in. Its z
        // order of 12 puts it above the card rows at 10 and the catch layer at 11.
        label->setOpacity(0);
        label->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(kFlyX[seat], kFlyStartY));
        addChild(label, 12);
        m_pFlyCount[seat] = label;
    }
}

// On the background: the own marker at (403, 85), the opponent's at (1186, 646).
void Mancala_GameView::AddTurnMarkers()
{
    if (!m_pBackground)
        return;
    const eng::Vec2 places[2] = {eng::Vec2(1186, 646), eng::Vec2(403, 85)};
    for (int seat = 0; seat < 2; ++seat) {
        if (m_pTurnSk[seat])
            continue;
        // InitGameElement clears the pointer but leaves the node on the background. Without this
        // removal a second marker would lie on top of the old one.
        if (eng::Node* old = m_pBackground->getChildByName(kTurnMarkerNames[seat]))
            old->removeFromParent();
        const std::string atlas = std::string(kTurnMarkerSpine) + ".atlas";
        const std::string json = std::string(kTurnMarkerSpine) + ".json";
        eng::spine::SkeletonAnimation* marker = QZSpineCache::GetInstance()->getSpine(atlas.c_str(), json.c_str());
        // The pointer stays null when the spine fails to load, so the next call tries again.
        if (!marker)
            continue;
        marker->setName(kTurnMarkerNames[seat]);
        marker->setPosition(places[seat]);
        marker->setVisible(false);
        m_pBackground->addChild(marker);
        m_pTurnSk[seat] = marker;
    }
}

eng::Label* Mancala_GameView::GetFlyCountLabel(int clientSeat) const
{
    return clientSeat == 0 || clientSeat == 1 ? m_pFlyCount[clientSeat] : nullptr;
}

eng::spine::SkeletonAnimation* Mancala_GameView::GetTurnMarker(int clientSeat) const
{
    return clientSeat == 0 || clientSeat == 1 ? m_pTurnSk[clientSeat] : nullptr;
}

// Lights one marker and stops the other. With clientSeat 1, shown is 1, the own marker loops
// "1_huang" and marker 1 - 1 = 0 plays "stop"; any other seat value counts as the opponent.
void Mancala_GameView::ShowPlayTurnSk(int clientSeat)
{
    AddTurnMarkers();
    const int shown = clientSeat == 1 ? 1 : 0;
    if (eng::spine::SkeletonAnimation* marker = m_pTurnSk[shown]) {
        marker->setVisible(true);
        marker->setAnimation(0, shown == 1 ? "1_huang" : "1_lan", true);
    }
    if (eng::spine::SkeletonAnimation* other = m_pTurnSk[1 - shown])
        other->setAnimation(0, "stop", false);
}

// The markers stay visible nodes: they play "stop" once instead of being hidden, and
// ShowPlayTurnSk starts them again.
void Mancala_GameView::HidePlayTurnSk()
{
    for (eng::spine::SkeletonAnimation* marker : m_pTurnSk)
        if (marker)
            marker->setAnimation(0, "stop", false);
}

// Shows the gain as a rising "+count" beside the row and refreshes the row's own number while the
// label is up. Any row but 1 uses the opponent's label.
void Mancala_GameView::RfreshFlyCardNum(char row, char count)
{
    const int seat = row == 1 ? 1 : 0;
    eng::Label* label = m_pFlyCount[seat];
    // The row's number must be refreshed even if there is no label to animate, so it happens at
    // once here.
    if (!label) {
        CallBackRfreshCardNum(row, 7);
        return;
    }
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // A new count can arrive while the last one still flies. The old sequence is dropped, along
    // with its refresh if that has not run yet; the new sequence brings its own for the same row.
    label->stopAllActions();
    label->setString("+" + std::to_string(static_cast<int>(count)));
    label->setOpacity(0);
    label->setPosition(mid + eng::Vec2(kFlyX[seat], kFlyStartY));
    // The row is refreshed at 0.1 s, as soon as the label is fully visible. With 0.8 s of
    // climbing, 0.5 s of rest and 0.1 s of fading the whole run takes 1.5 s.
    label->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.1f), eng::CallFunc::create([this, row] { CallBackRfreshCardNum(row, 7); }),
        eng::MoveTo::create(0.8f, mid + eng::Vec2(kFlyX[seat], kFlyEndY)), eng::DelayTime::create(0.5f),
        eng::FadeOut::create(0.1f), nullptr));
}

void Mancala_GameView::AddBag()
{
    if (m_pBagButton)
        return;
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    m_pBagButton = eng::ui::Button::create();
    m_pBagButton->setName(kBagName);
    // The button has no picture, so its size must not follow its content. The fixed 122 by 122 is
    // its touch area, and half of it gives the (61, 61) centre used for the bag's spines.
    m_pBagButton->ignoreContentAdaptWithSize(false);
    m_pBagButton->setContentSize(eng::Size(122, 122));
    m_pBagButton->setPosition(mid + eng::Vec2(-565, 305));
    m_pBagButton->setZoomScale(0);
    m_pBagButton->addClickEventListener([this](eng::Ref* sender) { onTouchBtn(sender); });
    addChild(m_pBagButton, 11);
    m_pPrizeLabel = eng::Label::createWithBitmapFont("fnt/CKK_game_icon_jbd_num.fnt", "");
    if (!m_pPrizeLabel)
        m_pPrizeLabel = eng::Label::createWithSystemFont("", "Arial", 24);
    m_pPrizeLabel->setName("txtPrize");
    m_pPrizeLabel->setPosition(mid + eng::Vec2(-535, 267));
    m_pPrizeLabel->setRotation(-10);
    addChild(m_pPrizeLabel, 11);
    // The game's texts must be read before the next statement asks for one of them.
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    m_pTipsNode = Mancala_TipsNode::CreateTipsNode(QZGameText::getInstance()->GetTextString(kGameId, kBagTipText), 22,
                                                   eng::Color3B(84, 100, 4), 1, 0, 40, 0, 700);
    // On the table background, near its top.
    if (m_pTipsNode && m_pBackground) {
        m_pTipsNode->setPosition(eng::Vec2(350, m_pBackground->getContentSize().height - 60));
        m_pTipsNode->setVisible(false);
        m_pBackground->addChild(m_pTipsNode, 100);
    } else {
        // A bubble that was not hung on the background is not kept. ShowBagTip and HideTip check
        // for null and then do nothing.
        m_pTipsNode = nullptr;
    }
}

// Buttons are told apart by node name, so renaming one breaks its action here. The click sound
// plays for any node, even one with an unknown name.
void Mancala_GameView::onTouchBtn(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (node->getName() == kStandUpName) {
        CallBackStandUp();
        if (Mancala_SearchPlayer* screen = Mancala_SearchPlayer::current())
            screen->removeFromParent();
        return;
    }
    if (node->getName() != kBagName)
        return;
    if (m_pTipsNode && m_pTipsNode->isVisible()) {
        HideTip();
        // The pending hide goes with the bubble. If it stayed, a bubble opened at 0 s, closed at 1
        // s and reopened at 2 s could vanish at 3 s instead of 5 s.
        unschedule(kHideTipKey);
        return;
    }
    ShowBagTip();
}

void Mancala_GameView::ShowBagTip()
{
    if (!m_pTipsNode)
        return;
    m_pTipsNode->setVisible(true);
    scheduleOnce([this](float dt) { HideTip(dt); }, 3.0f, kHideTipKey);
}

void Mancala_GameView::HideTip(float)
{
    if (m_pTipsNode)
        m_pTipsNode->setVisible(false);
}

void Mancala_GameView::AddBagLoop()
{
    // The loop is found by name on the bag, so several matches in a row do not stack several
    // loops.
    if (!m_pBagButton || m_pBagButton->getChildByName(kBagLoopName))
        return;
    const eng::Vec2 centre(61, 61);
    if (eng::spine::SkeletonAnimation* loop =
            QZSpineCache::GetInstance()->getSpine("Ckk_eff_spine_gjtq_jbd.atlas", "Ckk_eff_spine_gjtq_jbd.json")) {
        loop->setName(kBagLoopName);
        loop->setPosition(centre);
        loop->setAnimation(0, "animation_loop", true);
        m_pBagButton->addChild(loop);
    }
}

void Mancala_GameView::GetGameInfoOK(char*, int)
{
    // The prize shown is twice the stake: a stake of 500 is shown as 1000, in the form
    // GetMonyString gives it.
    if (m_pPrizeLabel)
        m_pPrizeLabel->setString(BaseGlobal::GetMonyString(2 * Mancala()->Stake(), 0, false));
}

void Mancala_GameView::onExit()
{
    QZA_GameView::onExit();
    // The flag sits in the shared table info. Left set, it would keep a later AddGameElement from
    // showing the search screen.
    Mancala()->SetAgainBack(false);
}

void Mancala_GameView::PlayBKMusic() { AudioMgr::getInstance()->playMusic(kMusic, true); }

// The music runs from the entry on; a login only rebuilds the table.
void Mancala_GameView::CallBackAuthenResOK(int)
{
    RebuildTableOnLogin();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
}

void Mancala_GameView::LoadPositions() { MancalaPT::GetPositionInfo(kPositionFile); }

// Forgets the pointers without removing any node, so it fits where the nodes are already gone or
// about to go. The background, bag and count labels are not touched.
void Mancala_GameView::InitGameElement()
{
    m_pSelfCard = nullptr;
    m_pOtherCard = nullptr;
    m_pCatchLayer = nullptr;
    m_pTableLayer = nullptr;
    m_pPlayerInfo[0] = nullptr;
    m_pPlayerInfo[1] = nullptr;
    m_pGameTopLayer = nullptr;
    m_pGameInfoLayer = nullptr;
    m_pRuleLayer = nullptr;
    m_pTurnSk[0] = nullptr;
    m_pTurnSk[1] = nullptr;
}

// Every board layer stands at the window centre, so seed places are offsets from it.
void Mancala_GameView::AddGameElement()
{
    // Each layer is built just when its pointer is null, so this may be called again after a
    // partial reset. After ResetAllGameInfo it rebuilds the rows, table, catch layer and top bar,
    // while the info and rule layers are still there.
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 centre(window.width / 2, window.height / 2);
    if (!m_pOtherCard) {
        m_pOtherCard = Mancala_OtherCard::create();
        m_pOtherCard->setPosition(centre);
        addChild(m_pOtherCard, 10);
    }
    if (!m_pSelfCard) {
        m_pSelfCard = Mancala_SelfCard::create();
        m_pSelfCard->initSelfHandCard(this, this);
        m_pSelfCard->setPosition(centre);
        addChild(m_pSelfCard, 10);
    }
    // The z orders stack the board: table 9, card rows 10, catch layer 11, top bar 12.
    if (!m_pTableLayer) {
        m_pTableLayer = Mancala_TableLayer::create();
        m_pTableLayer->InitTable(this);
        m_pTableLayer->setPosition(centre);
        addChild(m_pTableLayer, 9);
    }
    if (!m_pCatchLayer) {
        m_pCatchLayer = Mancala_CatchLayer::create();
        m_pCatchLayer->initLayer(this);
        m_pCatchLayer->setPosition(centre);
        addChild(m_pCatchLayer, 11);
    }
    if (!m_pGameInfoLayer) {
        m_pGameInfoLayer = Mancala_GameInfoLayer::create();
        m_pGameInfoLayer->initGameInfoLayer(this);
        addChild(m_pGameInfoLayer);
        m_pGameInfoLayer->ShowSeatIcon(0, true);
        m_pGameInfoLayer->ShowSeatIcon(1, true);
    }
    if (!m_pRuleLayer) {
        m_pRuleLayer = Mancala_RuleLayer::create();
        addChild(m_pRuleLayer, Mancala_RuleLayer::kZOrder);
    }
    if (!m_pGameTopLayer) {
        m_pGameTopLayer = Mancala_GameTopLayer::create();
        m_pGameTopLayer->initGameTopLayer(this);
        addChild(m_pGameTopLayer, Mancala_GameTopLayer::kStartZOrder);
    }
    // A player who returns to a running match must not get the search screen over the board.
    if (!Mancala()->GetAgainBack())
        AddSearchPlayer();
}

void Mancala_GameView::AddSearchPlayer()
{
    // The check covers a screen on any parent, so there is one search screen at a time.
    if (Mancala_SearchPlayer::current())
        return;
    Mancala_SearchPlayer* screen = Mancala_SearchPlayer::create();
    screen->initGameResult(this);
    addChild(screen, Mancala_SearchPlayer::kZOrder);
}

void Mancala_GameView::RemoveSearchPlayer()
{
    // A screen that belongs to another view is left alone.
    if (Mancala_SearchPlayer* screen = Mancala_SearchPlayer::current(); screen && screen->getParent() == this)
        screen->removeFromParent();
}

void Mancala_GameView::BackInRunningMatch()
{
    // The flag comes first, so that an AddGameElement that follows does not put back the search
    // screen removed here.
    MySelfAgainBack();
    RemoveSearchPlayer();
    ShowPlayerInfos(true);
}

void Mancala_GameView::PlayerSitDownOK(char result)
{
    QZA_GameView::PlayerSitDownOK(result);
    AddSearchPlayer();
}

// Takes the pointer by reference so that the field itself becomes null. Removal can free the
// layer, and a stale pointer would also stop AddGameElement from building a new one. A null layer
// is fine.
template <class T>
void Mancala_GameView::RemoveLayer(T*& layer)
{
    if (layer)
        layer->removeFromParent();
    layer = nullptr;
}

void Mancala_GameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    RemoveLayer(m_pCatchLayer);
    RemoveLayer(m_pSelfCard);
    RemoveLayer(m_pOtherCard);
    RemoveLayer(m_pTableLayer);
    RemoveLayer(m_pGameTopLayer);
    RemovePlayerInfos();
    RemoveSearchPlayer();
    // The shared result window can exist without being on a running scene, and then there is
    // nothing to close and no reason to leave.
    if (Mancala_GameResult* window = Mancala_GameResult::shareGameResult(); window && window->isRunning()) {
        window->CloseGameResult();
        // Leaving frees the view: never from inside a reset that its caller goes on with.
        scheduleOnce([this](float) { CallBackQuitGame(); }, 0, kQuitAfterResetKey);
    }
}

// Clears the board for another game but keeps the layers. They are checked one by one because this
// can also run after ResetAllGameInfo has removed them.
void Mancala_GameView::OneGameResetGameInfo()
{
    QZA_GameView::OneGameResetGameInfo();
    if (m_pCatchLayer)
        m_pCatchLayer->Reset();
    if (m_pSelfCard)
        m_pSelfCard->Reset();
    if (m_pOtherCard)
        m_pOtherCard->Reset();
    if (m_pTableLayer)
        m_pTableLayer->Reset();
    if (m_pGameTopLayer)
        m_pGameTopLayer->OneGameReset();
    for (Mancala_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->ResetPlayerInfo();
    Mancala()->SetAgainBack(false);
}

// Prepares the board for the start of a game. Unlike OneGameResetGameInfo it does not call the
// base, leaves the top bar and the return flag alone, and fills the player panels instead of
// resetting them.
void Mancala_GameView::OneStartResetGameInfo()
{
    if (m_pSelfCard)
        m_pSelfCard->Reset();
    if (m_pOtherCard)
        m_pOtherCard->Reset();
    if (m_pCatchLayer)
        m_pCatchLayer->Reset();
    if (m_pTableLayer)
        m_pTableLayer->Reset();
    FillPlayerInfos();
    LoadPositions();
}

void Mancala_GameView::SetPitButtons(bool enabled)
{
    if (m_pTableLayer)
        m_pTableLayer->setMancalaBtnEnabled(enabled);
}

void Mancala_GameView::CallBackGameEnterBackGround()
{
    QZA_GameView::CallBackGameEnterBackGround();
    Mancala_TableInfo* table = Mancala();
    // The lock stays while the result or the turn banner is up. For the result, CallBackContinue,
    // CallBackStandUp and CallBackChangeTable with kind 1 release it.
    if (!table->m_bResultShowing && !table->m_bTurnBanner)
        UnLockMainMsg();
    table->SetAgainBack(false);
}

// Refuses with a toast during a game. This also holds for callers that come through here, such as
// CallBackLeaveGame and the quit scheduled by ResetAllGameInfo.
void Mancala_GameView::CallBackQuitGame()
{
    if (Mancala()->m_iTableState == QZA_TableInfo::TABLE_PLAYING) {
        const auto& texts = GameSceneBase::g_szBaseText;
        // Text 50 needs a list of at least 51 entries; with a shorter one the toast is empty.
        BaseLogic::getInstance()->ShowToast(texts.size() > kQuitWhilePlayingText ? texts[kQuitWhilePlayingText] : "");
        return;
    }
    QZA_GameView::CallBackQuitGame();
}

void Mancala_GameView::CallBackContinue()
{
    Mancala_TableInfo* table = Mancala();
    table->m_bResultShowing = false;
    UnLockMainMsg();
    OneGameResetGameInfo();
    // A pending end action holds back one sit request. The first call then just clears the flag in
    // the else branch, and the next call may sit down again.
    if (IFContinueGame() && !table->m_bEndActionPending) {
        table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
        SendSitReq(0, -1, 0);
    } else {
        table->m_bEndActionPending = false;
    }
}

// Kind 0 asks the server for another table and leaves the lock and the board as they are. Kind 1
// unlocks the messages and clears the board as well. Any other kind just clears the result flag.
void Mancala_GameView::CallBackChangeTable(int kind)
{
    Mancala_TableInfo* table = Mancala();
    table->m_bResultShowing = false;
    if (kind == 0) {
        SendLeaveTableReq(kLeaveChangeTable);
        return;
    }
    if (kind != 1)
        return;
    UnLockMainMsg();
    if (table->m_iEndAction == QZA_TableInfo::END_QUIT) {
        CallBackLeaveGame();
    } else {
        // IFContinueGame and the reset run while the end action reads END_CHANGE_TABLE; it goes
        // back to END_NOTHING afterwards so that it does not carry over into the next game.
        table->m_iEndAction = QZA_TableInfo::END_CHANGE_TABLE;
        if (IFContinueGame())
            SendLeaveTableReq(kLeaveChangeTable);
        OneGameResetGameInfo();
        table->m_iEndAction = QZA_TableInfo::END_NOTHING;
    }
    OneGameResetGameInfo();
}

// Makes no request itself: it unlocks the messages, puts the state back to seated and clears the
// board. A watcher has no seat to give up, so nothing happens for one.
void Mancala_GameView::CallBackStandUp()
{
    Mancala_TableInfo* table = Mancala();
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return;
    table->m_bResultShowing = false;
    UnLockMainMsg();
    table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    OneGameResetGameInfo();
}

void Mancala_GameView::CallBackSitDown(int kind, int clientSeat)
{
    QZA_GameView::CallBackSitDown(kind, clientSeat);
    // Taking a seat also closes the result and clears the board, whatever kind was passed to the
    // base.
    CallBackChangeTable(1);
}

void Mancala_GameView::CallBackGetAward(int kind, long long amount)
{
    QZA_GameView::CallBackGetAward(kind, amount);
    if (kind == 1)
        CallBackChangeTable(1);
}

void Mancala_GameView::CallBackShowSetLayer()
{
    DevaDariviz_SettingLayer* setting = DevaDariviz_SettingLayer::create();
    if (!setting)
        return;
    setting->SetCallBack(this);
    setting->setName(DevaDariviz_SettingLayer::kName);
    addChild(setting, Mancala_RuleLayer::kZOrder);
}

void Mancala_GameView::CallBackShowRule()
{
    if (m_pRuleLayer)
        m_pRuleLayer->ShowRuleLayer(true);
}

void Mancala_GameView::ShowMyDelayTime(int ms)
{
    if (m_pGameTopLayer)
        m_pGameTopLayer->SetNetTime(ms);
}

void Mancala_GameView::MySelfAgainBack() { Mancala()->SetAgainBack(true); }

void Mancala_GameView::CallBackHideHead()
{
    // A negative first mover means that none is set yet, and the panels then stay as they are.
    if (Mancala()->m_iFirstMover >= 0)
        ShowPlayerInfos(false);
}

void Mancala_GameView::CallBackMatchSuccessful()
{
    ShowPlayerInfos(true);
    // The steady loop and the one-time burst are separate nodes, so the loop goes on when the
    // burst removes itself.
    AddBagLoop();
    if (m_pBagButton) {
        // The burst plays once and goes.
        if (SkeletonAnimationExtends* burst = SkeletonAnimationExtends::createWithData(
                QZSpineCache::GetInstance()->getSkeletonData("Ckk_eff_spine_gjtq_jbd.atlas",
                                                             "Ckk_eff_spine_gjtq_jbd.json"))) {
            burst->SetAutoRemove(true);
            burst->setPosition(eng::Vec2(61, 61));
            burst->setAnimation(0, "baodian", false);
            m_pBagButton->addChild(burst);
        }
    }
    ShowBagTip();
    // The panels, the burst and the tip get 0.15 s on screen before the messages are let through
    // again.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15f), eng::CallFunc::create([] { UnLockMainMsg(); }),
                                    nullptr));
}

void Mancala_GameView::CallBackGameStart() { SendReadyReq(); }

void Mancala_GameView::CallBackLeaveGame() { CallBackQuitGame(); }

// The guide goes at the next frame: it ends from its own touch or timer.
void Mancala_GameView::CallBackNewPlayerGuideEnd()
{
    // The guide is looked up when the action runs, not captured here, because it may already be
    // gone by then.
    runAction(eng::CallFunc::create([] {
        if (Mancala_NewPlayerGuide* guide = Mancala_NewPlayerGuide::GetPlayerGuideInstance())
            guide->removeFromParent();
    }));
    SetPitButtons(true);
}

void Mancala_GameView::HandleGameInfoRes(char* msg, int length)
{
    QZA_GameView::HandleGameInfoRes(msg, length);
    // A login answer ends the guide at once and stores false under its setting key.
    if (Mancala_NewPlayerGuide* guide = Mancala_NewPlayerGuide::GetPlayerGuideInstance()) {
        guide->removeFromParent();
        eng::Settings::getInstance()->setBoolForKey(Mancala_NewPlayerGuide::kSettingKey, false);
    }
    // A game running at the table at the login is the own player's, which the server goes on with.
    TKByteReader reader = tablemsg::Reader(msg, length);
    // The length is checked before byte 12 is read, so a short message is not taken for a running
    // game. The value 1 there leads to BackInRunningMatch, which replaces the search screen with
    // the player panels.
    if (reader.has(0, kTableInfoSize) && reader.u8(12) == 1)
        BackInRunningMatch();
}

} // namespace ns_mancala
