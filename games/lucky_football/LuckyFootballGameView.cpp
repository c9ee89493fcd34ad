/*
 * Runs the game's screen: the stake panel, the shot and collect requests and the display of their
 * results. A table notice fills the shared room info and puts the screen in step with it. A shot
 * goes from the door's event through OnShootDoorEvent, ShootAt and CallBackBetReq to the server;
 * its answer enters HandleBetRes, which takes a hold, starts the flight and leaves the rest to
 * callbacks from the door and the effect layer. ShotOver or CoinsArrived then gives the hold back.
 * m_bShotPending, m_bResultHeld and m_bCollectReq keep requests from overlapping, and m_eShown
 * tells which callback may act.
 */
#include "games/lucky_football/LuckyFootballGameView.h"

#include <algorithm>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/events/Touch.h"
#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "framework/TKByteReader.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/lucky_football/LuckyFootballAuto.h"
#include "games/lucky_football/LuckyFootballDoor.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "games/lucky_football/LuckyFootballEffect.h"
#include "games/lucky_football/LuckyFootballGameLogic.h"
#include "games/lucky_football/LuckyFootballHelp.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "games/lucky_football/LuckyFootballUi.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "scene/SceneServices.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaBigPrizeBull.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::BGameLobbyServices;

int StoredInt(const char* name)
{
    // Answers 0 when the service has no getter, and passes 0 as the default. Callers read 0 as
    // mode 0 or as no stored stake.
    const auto& get = BGameLobbyServices::Get().getUserInt;
    return get ? get(name, 0) : 0;
}

void StoreInt(const char* name, int value)
{
    if (BGameLobbyServices::Get().setUserInt)
        BGameLobbyServices::Get().setUserInt(name, value);
}

int ClampStep(int step)
{
    return step < 0 ? 0 : (step > kMaxStep ? kMaxStep : step);
}

int64_t AddCoins(int64_t coins, int64_t amount)
{
    // Stops at the ends of the 64-bit range, because signed overflow is undefined in C++:
    // INT64_MAX plus 5 stays INT64_MAX.
    int64_t sum = 0;
    if (__builtin_add_overflow(coins, amount, &sum))
        return amount > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

using eng::ui::Widget;

const char* const kSheets[] = {"images/lucky_football_main.plist", "images/lucky_football_auto.plist",
                               "images/bacca_vudu_task.plist"};

std::string Money(int64_t amount) { return BaseFunc::GetMoneyString(amount, 1, false, ','); }

void SetText(eng::ui::TextBMFont* label, const std::string& text)
{
    if (label)
        label->setString(text);
}

void Show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

void LuckyFootballGameView::RegisterGameView()
{
    BGameViewFactory::Register(kGameId, [](int, const ns_bgame_qz_game::B_GlobalInfo& info) -> BaseView* {
        auto* view = new LuckyFootballGameView();
        view->init();
        view->InitBaseInfo(info);
        return view;
    });
}

LuckyFootballGameView::LuckyFootballGameView()
{
    loadCsb(kLayout);
    eng::log("LuckyFootballGameView +++++++++++++++++++++++++++++++++++++++++++++");
}

LuckyFootballGameView::~LuckyFootballGameView()
{
    eng::log("LuckyFootballGameView ------------------------------------------------");
}

LuckyFootballRoomInfo* LuckyFootballGameView::Model()
{
    return LuckyFootballRoomInfo::shareLFRoomInfo();
}

ns_bgame_qz_game::QZB_GameLogic* LuckyFootballGameView::createGameLogicAndRoomInfo()
{
    Model();
    m_pGameLogic = new LuckyFootballGameLogic(this);
    m_pGameLogic->init();
    m_pGameLogic->autorelease();
    return m_pGameLogic;
}

// ---------------------------------------------------------------- entering and leaving

void LuckyFootballGameView::onEnter()
{
    for (const char* sheet : kSheets)
        AddPlist(sheet);
    AudioMgr::getInstance()->playMusic(kMusic, true);
    QZGameText::getInstance()->ReadGameText(kGameId, BaseFunc::getInstance()->getSysLangType());
    QZB_GameView::onEnter();
    if (m_pTopLayer)
        m_pTopLayer->SetHideNetNode(true);
    // Binds the labels and buttons before StartUpGame. SetText and Show pass over a null widget,
    // so a value shown earlier would be lost without notice.
    InitGameMainWin();
    StartUpGame();
    if (m_pBigPrizeBull && m_pImgRightTop) {
        // removeFromParent drops the parent's reference, which may be the last one; keep holds the
        // node alive until addChild takes a new one.
        eng::RefPtr<VexaBigPrizeBull> keep(m_pBigPrizeBull);
        m_pBigPrizeBull->removeFromParent();
        m_pBigPrizeBull->setPosition(eng::Vec2(0, -215));
        m_pImgRightTop->addChild(m_pBigPrizeBull, 1);
    }
    AddEventListeners();
}

void LuckyFootballGameView::onExit()
{
    QZB_GameView::onExit();
    m_pGameLogic = nullptr;
    LuckyFootballRoomInfo::Destroy_RoomInfo();
    QZGameText::getInstance()->ClearTextByGameID(kGameId);
    onRemoveLocalLogicEventListener();
}

void LuckyFootballGameView::InitGameElement()
{
    // Just forgets the pointers. ResetAllGameInfo therefore takes the nodes off their parent
    // first; otherwise AddGameElement would find null and add a second door and effect layer
    // beside the old ones.
    m_pDoor = nullptr;
    m_pEffect = nullptr;
}

void LuckyFootballGameView::AddGameElement()
{
    const eng::Size win = ui::WinSize();
    eng::Node* root = m_pRootNode ? m_pRootNode : this;
    eng::Node* center = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : root;
    if (!m_pDoor) {
        m_pDoor = LuckyFootballDoor::create();
        m_pDoor->setName("LuckyFootballDoor");
        m_pDoor->SetOwner(this);
        // Half a window left and down from the centre node, so that the door's origin falls on the
        // window's lower left corner when that node sits in the middle.
        m_pDoor->setPosition(eng::Vec2(-win.width / 2, -win.height / 2));
        center->addChild(m_pDoor);
    }
    if (!m_pEffect) {
        m_pEffect = LuckyFootballEffect::create();
        m_pEffect->setName("LuckyFootballEffect");
        m_pEffect->SetOwner(this);
        m_pEffect->setPosition(eng::Vec2(0, win.height / 2));
        root->addChild(m_pEffect, kEffectZOrder);
    }
    // ResetAllGameInfo does not remove the background, so the look-up by name keeps a rebuild from
    // adding a second one.
    if (m_pImgCenter && !m_pImgCenter->getChildByName("footballBg"))
        if (SkeletonAnimationExtends* background = ui::Skeleton("spine/eff_spine_penalty_bg", false)) {
            background->setName("footballBg");
            background->setAnimation(0, "bg", true);
            m_pImgCenter->addChild(background, -1);
        }
    const struct {
        eng::Node* node;
        int z;
    } orders[] = {{m_pImgLeftTop, 8}, {m_pImgCenter, 10}, {m_pImgCenterBottom, 11}, {m_pImgRightTop, 20}};
    for (const auto& order : orders)
        if (order.node)
            order.node->setLocalZOrder(order.z);
    // Shrinks the panel on windows narrower than 1680 and leaves it at full size on wider ones:
    // 1260 gives 0.75, 1920 gives 1.
    if (m_pImgCenterBottom)
        m_pImgCenterBottom->setScale(std::min(win.width / 1680, 1.0f));
    AddBetWidgets(root);
}

void LuckyFootballGameView::ResetAllGameInfo()
{
    for (eng::Node* part : {static_cast<eng::Node*>(m_pDoor), static_cast<eng::Node*>(m_pEffect)})
        if (part)
            part->removeFromParent();
    InitGameElement();
    RemoveBetWidgets();
    if (eng::Node* setting = getChildByName("SettingLayer"))
        setting->removeFromParent();
}

void LuckyFootballGameView::InitGameMainWin()
{
    eng::Node* bottom = m_pImgCenterBottom;
    m_pTotalBetNum = ui::FindAs<eng::ui::TextBMFont>(bottom, "fntTotalBatNum");
    m_pWinNum = ui::FindAs<eng::ui::TextBMFont>(bottom, "fntWinNum");
    m_pCollectNum = ui::FindAs<eng::ui::TextBMFont>(bottom, "fntCollectTxt");
    m_pReduceBetBtn = ui::FindAs<eng::ui::Button>(bottom, "btnReduceBat");
    m_pAddBetBtn = ui::FindAs<eng::ui::Button>(bottom, "btnAddBat");
    m_pMaxBetBtn = ui::FindAs<eng::ui::Button>(bottom, "btnMaxBat");
    m_pAutoBetBtn = ui::FindAs<eng::ui::Button>(bottom, "btnAutoBet");
    m_pCollectBtn = ui::FindAs<eng::ui::Button>(bottom, "btnCollect");
    m_pMaxBetPoint = ui::Find(bottom, "sprMaxBetPoint");
    m_pStartTip = ui::Find(m_pRootNode, "imgStartTip");
    SetText(m_pTotalBetNum, "0");
    SetText(m_pWinNum, "0");
    SetText(m_pCollectNum, "0");
    Show(m_pCollectNum, false);
    Show(m_pMaxBetPoint, false);
    InitAutoButtons();
    const eng::Size win = ui::WinSize();
    // The point the coins fly to, in window coordinates: 250 from the left at a width of 1680,
    // 187.5 at 1260, and 48 below the top edge.
    m_vGoldPos = eng::Vec2(win.width * 250 / 1680, win.height - 48);
    if (m_pCollectBtn) {
        // Converted to world coordinates because PlayCollectCoinAni expects window points, while
        // getPosition is relative to the button's parent.
        m_vCollectPos = m_pCollectBtn->getParent()->convertToWorldSpace(m_pCollectBtn->getPosition());
        m_pCollectBtn->addClickEventListener([this](eng::Ref*) { OnClickCollect(); });
    }
    SetCollectBtnState(false);
    const struct {
        eng::ui::Button* button;
        int direction;
    } stakes[] = {{m_pReduceBetBtn, 1}, {m_pAddBetBtn, 2}, {m_pMaxBetBtn, 3}};
    for (const auto& stake : stakes)
        if (stake.button)
            stake.button->addClickEventListener([this, direction = stake.direction](eng::Ref*) { OnClickStake(direction); });
    if (bottom && !m_pStopBtnBG) {
        // Swallows the touches meant for the buttons beneath while the auto bet runs.
        m_pStopBtnBG = eng::ui::ImageView::create();
        m_pStopBtnBG->setName(kStopBgName);
        m_pStopBtnBG->setScale9Enabled(true);
        // Without this the widget would follow its texture's size and not keep the one set next.
        m_pStopBtnBG->ignoreContentAdaptWithSize(false);
        m_pStopBtnBG->setContentSize(win);
        m_pStopBtnBG->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pStopBtnBG->setPosition(eng::Vec2(0, 0));
        // Doubled because the cover is centred on the panel's origin, not on the window's middle,
        // and shrinks along with the panel's scale.
        m_pStopBtnBG->setScale(2);
        m_pStopBtnBG->setTouchEnabled(true);
        m_pStopBtnBG->setVisible(false);
        bottom->addChild(m_pStopBtnBG);
    }
    if (m_pStartTip) {
        m_pStartTip->setLocalZOrder(100);
        if (auto* tipButton = ui::FindAs<eng::ui::Button>(m_pStartTip, "imgStartTipBtn")) {
            tipButton->setScale9Enabled(true);
            tipButton->setContentSize(win);
            tipButton->addClickEventListener([this](eng::Ref*) {
                AudioMgr::getInstance()->playButton(0);
                Show(m_pStartTip, false);
                // Hiding the tip also switches on the view's touches, which onTouchBegan needs for
                // its click effect.
                setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
                setTouchEnabled(true);
            });
        }
    }
}

void LuckyFootballGameView::AddEventListeners()
{
    onAddLocalEventListener("EVENT_LF_SHOP_MONEY", [this](eng::EventCustom*) {
        // Set before the call, which reads and clears it: a shop opened from the gold display must
        // leave a running series and its result alone.
        m_bShopFromGold = true;
        CallBackShowChargeLayer();
    });
    onAddLocalEventListener("EVENT_LF_REFRESH_DOOR", [this](eng::EventCustom*) { OnRefreshDoorEvent(); });
    onAddLocalEventListener(LuckyFootballDoor::kShootEvent, [this](eng::EventCustom*) { OnShootDoorEvent(); });
    onAddLocalEventListener("EVENT_LF_CLOSE_AUTO_LAYER", [this](eng::EventCustom*) { Show(GetAutoLayer(), false); });
    onAddLocalEventListener("EVENT_LF_START_AUTO_BET", [this](eng::EventCustom*) { StartAutoBet(); });
    onAddLocalEventListener("EVENT_LF_CLOSE_RULE_LAYER", [this](eng::EventCustom*) { Show(GetHelpLayer(), false); });
}

bool LuckyFootballGameView::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (!touch)
        return false;
    if (SkeletonAnimationExtends* click = ui::Skeleton("spine/eff_spine_a_penalty_click", true)) {
        click->setName("clickAni");
        click->setPosition(convertToNodeSpace(touch->getLocation()));
        addChild(click, 1000);
        click->setAnimation(0, "click", false);
    }
    // Refusing the touch leaves it to the listeners behind, and no move or end events follow.
    return false;
}

void LuckyFootballGameView::PlayBKMusic()
{
    if (m_stGlobalInfo.m_bMusicOn)
        AudioMgr::getInstance()->playMusic(kMusic, true);
    else
        AudioMgr::getInstance()->stopMusic(false);
}

void LuckyFootballGameView::CallBackChangeMusicState()
{
    if (!m_stGlobalInfo.m_bMusicOn)
        AudioMgr::getInstance()->stopMusic(false);
    else if (!AudioMgr::getInstance()->isMusicPlaying())
        AudioMgr::getInstance()->playMusic(kMusic, true);
}

void LuckyFootballGameView::CallbackShowSet()
{
    auto* setting = DevaDariviz_SettingLayer::create();
    setting->SetCallBack(this);
    setting->setName("SettingLayer");
    addChild(setting);
}

// ---------------------------------------------------------------- stake panel

void LuckyFootballGameView::ShowStake(int64_t stake)
{
    m_llShownStake = stake;
    SetText(m_pTotalBetNum, Money(stake));
}

void LuckyFootballGameView::ShowMaxPoint() { Show(m_pMaxBetPoint, Model()->IsRealMax()); }

void LuckyFootballGameView::StoreStakeIndex() { StoreInt(kStakeKey, Model()->m_iBetIndex); }

void LuckyFootballGameView::OnClickStake(int direction)
{
    AudioMgr::getInstance()->playButton(0);
    LuckyFootballRoomInfo* room = Model();
    // Directions 1 and 2 step the index down and up, 3 jumps to the maximum. The room info must
    // change first, since the label, the marker and the stored index are read from it.
    if (direction == 3)
        room->SetBetMoneyMax();
    else
        room->SetBetIndex(direction);
    ShowStake(room->m_iBetMoney);
    ShowMaxPoint();
    StoreStakeIndex();
}

void LuckyFootballGameView::SetButtonAble(eng::ui::Widget* button, eng::Node* image, bool enable)
{
    if (button) {
        button->setEnabled(enable);
        button->setBright(enable);
    }
    // The picture on the button is a node of its own, so it is greyed separately; white leaves its
    // colours as they are.
    if (image)
        image->setColor(enable ? eng::Color3B(255, 255, 255) : eng::Color3B(128, 128, 128));
}

void LuckyFootballGameView::SetAllBetBtnAble(bool enable)
{
    // While the auto bet runs, enabling is ignored and disabling still works, so result handlers
    // can call this without checking for the auto bet.
    if (Model()->m_bAutoBet && enable)
        return;
    SetButtonAble(m_pReduceBetBtn, ui::Find(m_pReduceBetBtn, "imgReduce"), enable);
    SetButtonAble(m_pAddBetBtn, ui::Find(m_pAddBetBtn, "imgAdd"), enable);
    SetButtonAble(m_pMaxBetBtn, ui::Find(m_pMaxBetBtn, "imgMaxBet"), enable);
    SetButtonAble(m_pAutoBetBtn, ui::Find(m_pAutoBetBtn, "imgAutoTxt"), enable);
    SetSelectAble(enable);
}

void LuckyFootballGameView::CheckBetBtnState()
{
    LuckyFootballRoomInfo* room = Model();
    // Enables the whole panel first and then takes away what has no use at the ends: reduce at
    // index 0, add and max at the highest index.
    SetAllBetBtnAble(true);
    if (room->m_iBetIndex == 0)
        SetButtonAble(m_pReduceBetBtn, ui::Find(m_pReduceBetBtn, "imgReduce"), false);
    if (room->IsMaxBetIndex()) {
        SetButtonAble(m_pAddBetBtn, ui::Find(m_pAddBetBtn, "imgAdd"), false);
        SetButtonAble(m_pMaxBetBtn, ui::Find(m_pMaxBetBtn, "imgMaxBet"), false);
    }
    ShowMaxPoint();
}

void LuckyFootballGameView::UpdateWinMoneyTxt(bool withEffect)
{
    const int64_t win = Model()->m_iWinMoney;
    SetText(m_pWinNum, Money(win));
    SetText(m_pCollectNum, Money(win));
    SetCollectBtnState(win > 0);
    if (!withEffect || !m_pCollectBtn)
        return;
    if (SkeletonAnimationExtends* shine = ui::Skeleton("spine/eff_spine_a_penalty_collect", true)) {
        shine->setName("skeletonAni");
        const eng::Size size = m_pCollectBtn->getContentSize();
        shine->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        m_pCollectBtn->addChild(shine);
        shine->setAnimation(0, "bd", false);
    }
}

void LuckyFootballGameView::ResetFootballData()
{
    Show(m_pAutoBetBtn, true);
    Show(ui::Find(m_pImgCenterBottom, "btnStopAuto"), false);
    Show(m_pStopBtnBG, false);
    ShowMaxPoint();
    UpdateWinMoneyTxt(false);
    SetShootDoorBtn(Model()->m_iDoorMode);
    RefreshMoney(0);
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(true, true, true);
}

void LuckyFootballGameView::SetShootDoorBtn(int)
{
    const int mode = Model()->m_iDoorMode;
    if (m_pDoor && IsValidMode(mode))
        m_pDoor->SetDoorImg(mode);
}

int LuckyFootballGameView::GetRandShootIndex() const { return GetRandShootIndex(Model()->m_iDoorMode); }

void LuckyFootballGameView::PlayRibonAni2()
{
    eng::log("Start PlayRibonAni");
    if (!m_pImgCenter)
        return;
    if (SkeletonAnimationExtends* ribbon = ui::Skeleton("spine/eff_spine_penalty_ribbon", true)) {
        ribbon->setName("ribbon");
        m_pImgCenter->addChild(ribbon, -1);
        ribbon->setAnimation(0, "caidai1", false);
    }
}

void LuckyFootballGameView::OnShootDoorEvent()
{
    // Locks the stake before the shot goes out. The chosen spot must already be in m_iShootIndex,
    // because nothing is read from the event itself.
    SetAllBetBtnAble(false);
    if (ShootAt(Model()->m_iShootIndex) || m_bBankrupt)
        return;
    // Refused without a bankrupt: the ball comes back.
    if (!m_bShotPending && !m_bResultHeld && m_pDoor)
        m_pDoor->SetFootballBtnShow(true, false, false);
    // Past step 0 the stake of the running series is fixed, so a refusal there leaves the buttons
    // locked.
    if (Model()->m_iProgressIndex == 0 && !m_bShotPending && !m_bResultHeld)
        SetAllBetBtnAble(true);
}

void LuckyFootballGameView::HandleTableInfoNotice(char* msg, int len)
{
    eng::log("Start Handle Table Notice");
    if (!msg || len < kTableNoticeSize) {
        eng::log("HandleTableInfoNotice: notice of %d bytes dropped", len);
        return;
    }
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    LuckyFootballRoomInfo* room = Model();
    // Layout of the notice: stake at byte 24, mode at 32, step at 36, and from 40 on the tables of
    // kModeCount modes with kModeTableSize bytes for each.
    const int64_t stake = reader.i64(24);
    const int step = ClampStep(reader.i32(36));
    room->m_iBetMoney = stake;
    room->m_iDoorMode = CheckedMode(reader.i32(32), "HandleTableInfoNotice");
    room->m_iProgressIndex = step;
    room->SetTableBetInfo(msg + 40, kModeCount * kModeTableSize);
    room->HandleTableBetInfo();
    room->HandleTableBetLimitInfo();
    room->m_iWinMoney = room->ResultMoneyByMag(stake);
    // Must come before SetAllBetBtnAble below, which ignores enabling while the auto bet is on.
    room->m_bAutoBet = false;
    m_bCollectReq = false;
    // A notice comes after an authentication, which lets every hold go.
    m_bShotPending = false;
    // Cleared directly and not through ReleaseResultHold, which would lower the message hold once
    // more after it has already been let go.
    m_bResultHeld = false;
    m_bSeriesEnd = false;
    m_eShown = kShownNone;
    // With no series running, the player's stored mode comes back and the stored stake may be
    // used; with a step of 1 or more the mode from the notice stands.
    const bool restore = step <= 0;
    if (restore)
        room->m_iDoorMode = CheckedMode(StoredInt(kModeKey), kModeKey);
    SetAllBetBtnAble(restore);
    SetTotalBetNum(restore);
    if (step > 0) {
        // The running series goes on at its own stake, not at the recommended one.
        room->m_iBetMoney = stake;
        room->SetBetIndexByMoney(stake);
        ShowStake(stake);
        Show(m_pStartTip, false);
    }
    SetCollectBtnState(step > 0);
    ResetFootballData();
    RefreshBetBar(step);
}

void LuckyFootballGameView::SetTotalBetNum(bool restore)
{
    if (!IsValidMode(Model()->m_iDoorMode))
        return;
    SetTotalRecommend(restore);
}

void LuckyFootballGameView::SetTotalRecommend(bool restore)
{
    LuckyFootballRoomInfo* room = Model();
    const std::map<int64_t, int64_t>& recommend = room->TotalRecommend();
    const int stored = StoredInt(kStakeKey);
    int64_t candidate = 0;
    bool fitted = false;
    if (restore) {
        // A stored index of 0 looks the same as nothing stored, so the stored stake counts from 1
        // on, and just when the notice brought no stake.
        if (stored >= 1 && room->m_iBetMoney == 0) {
            room->SetBetMoneyByIndex(stored);
            candidate = room->m_iBetMoney;
        }
        fitted = room->CheckTotalMoney(candidate);
    }
    if (!fitted) {
        // The map's keys are coin thresholds in ascending order, so the last match wins. If 0 maps
        // to 10, 1000 to 50 and 5000 to 200, a player with 3000 coins gets 50.
        for (const auto& entry : recommend)
            if (entry.first <= room->Coins())
                candidate = entry.second;
        if (candidate == 0 && !recommend.empty())
            candidate = recommend.begin()->second;
    }
    if (!restore || room->m_iBetMoney < 1)
        room->m_iBetMoney = candidate;
    else
        candidate = room->m_iBetMoney;
    ShowStake(candidate);
    room->SetBetIndexByMoney(candidate);
}

bool LuckyFootballGameView::CheckReqMoney(int64_t stake) const
{
    LuckyFootballRoomInfo* room = Model();
    // The stake is paid at step 0, so from step 1 on a player with 0 coins may still shoot.
    return room->Coins() >= stake || room->m_iProgressIndex != 0;
}

bool LuckyFootballGameView::ShootAt(int spot)
{
    LuckyFootballRoomInfo* room = Model();
    const DoorModeLayout* layout = LuckyFootballDoorTables::Layout(room->m_iDoorMode);
    if (!layout || !LuckyFootballDoorTables::IsSpotInGrid(layout->columns, spot)) {
        eng::log("ShootAt: spot %d outside the grid of mode %d", spot, room->m_iDoorMode);
        return false;
    }
    if (m_bShotPending || m_bResultHeld || m_bCollectReq)
        return false;
    // HandleBetRes aims the ball's flight at this spot when the answer comes, so it is written
    // after the checks for an open shot or result.
    room->m_iShootIndex = spot;
    const bool wasBankrupt = m_bBankrupt;
    const int64_t coins = room->Coins();
    CallBackBetReq(room->m_iDoorMode, room->m_iBetMoney);
    if (m_bShotPending || m_bBankrupt)
        SetAllBetBtnAble(false); // a shot refused without a stake leaves them usable
    // A shot also counts as taken when the coins have moved although nothing is pending, as when
    // the answer was handled inside the send. A player already bankrupt before the call gets
    // false.
    return !wasBankrupt && (m_bShotPending || coins != room->Coins());
}

void LuckyFootballGameView::CallBackBetReq(int mode, long long stake)
{
    if (m_bBankrupt)
        return;
    LuckyFootballRoomInfo* room = Model();
    if (stake <= 0) {
        // An empty stake list leaves no stake to play.
        eng::log("CallBackBetReq: no stake, shot refused");
        Toast(kTextNoCoins);
        return;
    }
    if (!CheckReqMoney(stake)) {
        StopAutoBet();
        Toast(kTextNoCoins);
        UpdateLobbyUserInfo(Own(), 0);
        // Raised before SelfBankrupt, so a shot tried from inside that call is refused.
        // CallBackShowChargeLayer and CallbackGetReliefMoney can lower it again.
        m_bBankrupt = true;
        SelfBankrupt();
        return;
    }
    if (room->m_iProgressIndex == 0) {
        // The stake is taken once per series: with 1000 coins and a stake of 200 the first shot
        // leaves 800, and the shots from step 1 on take nothing more.
        room->m_stSelf.m_llMoney -= stake;
        RefreshMoney(0);
    }
    // Fields sit at fixed offsets: user at 12, mode at 16, stake at 24, step at 32. The rest stays
    // zero; bytes 20 to 23 bring the 8-byte stake to a multiple of 8.
    char req[40] = {};
    const int32_t userId = UserInfoModel::getInstance()->m_iUserID;
    const int32_t step = room->m_iProgressIndex;
    const int64_t amount = stake;
    std::memcpy(req + 12, &userId, 4);
    std::memcpy(req + 16, &mode, 4);
    std::memcpy(req + 24, &amount, 8);
    std::memcpy(req + 32, &step, 4);
    // Set before the send, because HandleBetRes drops a shot result for which no shot is pending,
    // even one that arrives inside the send.
    m_bShotPending = true;
    SendToMain(req, LuckyFootballGameLogic::kShotReq, sizeof req);
}

void LuckyFootballGameView::HandleBetRes(char* msg, int len)
{
    eng::log("Start Handle Bet Res");
    if (!msg || len < kBetResSize) {
        eng::log("HandleBetRes: result of %d bytes dropped", len);
        return;
    }
    if (m_bResultHeld) {
        eng::log("HandleBetRes: a result while one is shown, dropped");
        return;
    }
    TKByteReader reader(msg, static_cast<std::size_t>(len));
    LuckyFootballRoomInfo* room = Model();
    // Offsets in the result: goal at 12, collected at 16, new step at 24, finished at 28, winnings
    // at 32.
    const bool goal = reader.i32(12) != 0;
    const bool collected = reader.i32(16) == 1;
    const bool finished = reader.i32(28) == 1;
    const int64_t winnings = reader.i64(32);
    if (!collected && !m_bShotPending) {
        eng::log("HandleBetRes: a shot result with no shot sent, dropped");
        return;
    }
    if (collected && !m_bCollectReq) {
        eng::log("HandleBetRes: a collect result with no collect sent, dropped");
        return;
    }
    // Taken once the result has passed the checks above, so a dropped one leaves no hold behind.
    // From here on the display must end in ShotOver or CoinsArrived, which give it back.
    TakeResultHold();
    m_eShown = collected ? kShownCollect : kShownShot;
    m_bShotPending = false;
    room->m_iWinMoney = winnings;
    if (finished)
        m_bSeriesEnd = true;
    if (collected || finished) {
        // The coins are credited now, but RefreshMoney is left to CoinsArrived, so the display
        // changes when the flight ends.
        room->m_stSelf.m_llMoney = AddCoins(room->m_stSelf.m_llMoney, winnings > 0 ? winnings : 0);
    }
    if (!collected) {
        room->m_bShootGoal = goal;
        room->m_iProgressIndex = ClampStep(reader.i32(24));
    }
    // A goal in mid-series writes no history. A collect or a finished series writes a win with its
    // winnings, and a miss without the finished flag writes a loss with 0.
    if (collected || finished)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, true, winnings);
    else if (!goal)
        UserInfoModel::getInstance()->AddGameHistory(kGameId, false, 0);
    if (collected) {
        if (m_pDoor)
            m_pDoor->SetFootballBtnShow(false, false, false);
        // Without an effect layer the arrival is called directly, as the hold would otherwise stay
        // and block further shots.
        if (m_pEffect)
            m_pEffect->PlayCollectCoinAni(m_vCollectPos, m_vGoldPos);
        else
            CallBackGameAni(kAniCoinsArrived, 0);
        return;
    }
    if (!m_pDoor) {
        CallBackGameAni(kAniShotOver, room->m_iShootIndex);
        return;
    }
    m_pDoor->ClearManFaceAni();
    m_pDoor->PlayFootballAllAni(room->m_iShootIndex, room->m_bShootGoal);
}

void LuckyFootballGameView::HandleResultNotice(char*, int)
{
    eng::log("Start Handle Result Notice");
}

void LuckyFootballGameView::CallBackGameAni(int type, int)
{
    switch (type) {
    case kAniShotOver:
        ShotOver();
        break;
    case kAniTrophy:
        if (m_eShown != kShownSeriesEnd)
            break;
        // The result is cleared when the trophy ends, but m_eShown stays at kShownSeriesEnd, which
        // CoinsArrived checks before it releases the hold.
        ClearResultUi();
        if (m_pEffect)
            m_pEffect->PlayCollectCoinAni(m_vCollectPos, m_vGoldPos);
        else
            CoinsArrived();
        break;
    case kAniBallEnd:
        BallEnded();
        break;
    case kAniCoinsArrived:
        CoinsArrived();
        break;
    case kAniTaskReward:
        TaskRewardFlown();
        break;
    default:
        break;
    }
}

void LuckyFootballGameView::ShotOver()
{
    LuckyFootballRoomInfo* room = Model();
    if (!m_bResultHeld || m_eShown != kShownShot)
        return; // no shot is being shown
    // Read before ClearResultUi, which calls ClearBetInfo, as the face animation below still needs
    // it.
    const int step = room->m_iProgressIndex;
    ShowBarStep(room->m_bShootGoal ? step : 0);
    if (room->m_bShootGoal && step >= kMaxStep) {
        // The series won to its end keeps its hold until the coins have arrived.
        m_eShown = kShownSeriesEnd;
        UpdateWinMoneyTxt(true); // paid already: m_bSeriesEnd keeps a tap from collecting
        if (m_pEffect)
            m_pEffect->PlayPutUpTrophyAni();
        else
            CallBackGameAni(kAniTrophy, 0);
        return;
    }
    // ShootAt refuses a spot while a result is held, so the release has to come before
    // ContinueAutoBet.
    ReleaseResultHold();
    if (room->m_bShootGoal) {
        UpdateWinMoneyTxt(true);
        if (room->m_bAutoBet) {
            ContinueAutoBet(false);
        } else if (!m_bCollectReq && m_pDoor) {
            m_pDoor->SetFootballBtnShow(true, true, false);
            m_pDoor->PlayManFaceAni(step, true, false);
        }
        return;
    }
    if (room->m_bAutoBet) {
        ClearResultUi();
        if (m_pDoor)
            m_pDoor->SetFootballBtnShow(true, false, false);
        ContinueAutoBet(true);
        return;
    }
    if (m_bCollectReq)
        return;
    ClearResultUi();
    if (m_pDoor) {
        m_pDoor->SetFootballBtnShow(true, true, false);
        m_pDoor->PlayManFaceAni(step, false, false);
    }
}

void LuckyFootballGameView::BallEnded()
{
    LuckyFootballRoomInfo* room = Model();
    if (!m_bResultHeld || m_eShown != kShownShot || !room->m_bShootGoal)
        return;
    // This acts while the shot is still shown, before ShotOver changes m_eShown. Steps from 3 up
    // use the effect layer's ribbons of variants 2 and 3; lower steps use the one behind the
    // centre image.
    if (room->m_iProgressIndex >= 3) {
        if (m_pEffect)
            m_pEffect->PlayRibonAni(room->m_iProgressIndex);
    } else {
        PlayRibonAni2();
    }
}

void LuckyFootballGameView::CoinsArrived()
{
    if (!m_bResultHeld || (m_eShown != kShownCollect && m_eShown != kShownSeriesEnd))
        return;
    ReleaseResultHold();
    m_bSeriesEnd = false;
    // After a collect the result is still on the screen; after a won series the trophy callback
    // has already cleared it.
    if (m_bCollectReq)
        ClearResultUi();
    m_bCollectReq = false;
    Model()->ClearBetInfo();
    RefreshMoney(0);
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(true, !Model()->m_bAutoBet, false);
    ShowWaitingTaskReward();
    ContinueAutoBet(true);
}

void LuckyFootballGameView::OnClickCollect()
{
    LuckyFootballRoomInfo* room = Model();
    // A finished series was credited in HandleBetRes, so m_bSeriesEnd refuses a collect although
    // the winnings are still shown.
    if (m_bCollectReq || m_bSeriesEnd || room->m_iWinMoney <= 0 || m_bResultHeld || m_bShotPending)
        return;
    char req[12] = {};
    SendToMain(req, LuckyFootballGameLogic::kCollectReq, sizeof req);
    room->m_iWinMoney = 0;
    m_bCollectReq = true;
}

void LuckyFootballGameView::ClearResultUi()
{
    LuckyFootballRoomInfo* room = Model();
    SetText(m_pWinNum, "0");
    SetText(m_pCollectNum, "0");
    room->ClearBetInfo();
    ShowBarStep(0);
    SetCollectBtnState(false);
    SetAllBetBtnAble(true);
    // The auto bet plays on at its own stake, so the stake is updated and shown again just in
    // manual play.
    if (!room->m_bAutoBet) {
        room->UpdatePlayerTotalBet();
        ShowStake(room->m_iBetMoney);
        ShowMaxPoint();
    }
    m_bCollectReq = false;
}

void LuckyFootballGameView::SetCollectBtnState(bool enable)
{
    LuckyFootballRoomInfo* room = Model();
    // Three looks follow: when enabled in manual play with winnings of 500, the button works and
    // shows the amount; in the auto bet it is off, with a picture of its own, but still shows 500;
    // with 0 it is off and the amount is hidden.
    const bool autoWin = room->m_bAutoBet && room->m_iWinMoney > 0;
    m_bCollectEnabled = !autoWin && enable && room->m_iWinMoney != 0;
    if (!m_pCollectBtn)
        return;
    m_pCollectBtn->loadTextures("Soccer_collect_01.png", "Soccer_collect_01.png",
                                autoWin ? "Soccer_collect_03.png" : "Soccer_collect_02.png", Widget::TextureResType::PLIST);
    m_pCollectBtn->setEnabled(m_bCollectEnabled);
    m_pCollectBtn->setBright(m_bCollectEnabled);
    Show(m_pCollectNum, autoWin || m_bCollectEnabled);
}

void LuckyFootballGameView::TakeResultHold()
{
    // The flag pairs the calls: a second take or a second release does nothing, so the message
    // hold goes up by one and down by one.
    if (m_bResultHeld)
        return;
    m_bResultHeld = true;
    HoldMessages(1);
}

void LuckyFootballGameView::ReleaseResultHold()
{
    if (!m_bResultHeld)
        return;
    // Lowered before the messages are let go, because HandleBetRes drops a result that arrives
    // while the flag is up.
    m_bResultHeld = false;
    m_eShown = kShownNone;
    HoldMessages(-1);
}

void LuckyFootballGameView::Toast(int line) const
{
    BaseLogic::getInstance()->ShowToast(QZGameText::getInstance()->GetTextString(kGameId, line));
}

void LuckyFootballGameView::StopAutoBet()
{
    LuckyFootballRoomInfo* room = Model();
    room->m_bAutoBet = false;
    room->m_bAutoMax = false;
    ShowAutoBetStopped();
}

void LuckyFootballGameView::StoreChoices()
{
    StoreInt(kStakeKey, Model()->m_iBetIndex);
    StoreInt(kModeKey, Model()->m_iDoorMode);
}

void LuckyFootballGameView::CallBackQuitGame()
{
    if (Model()->m_bAutoBet) {
        Toast(kTextLeaveInAuto);
        return;
    }
    // Stored before the base quits, since onExit destroys the room info these values are read
    // from.
    StoreChoices();
    QZB_GameView::CallBackQuitGame();
}

bool LuckyFootballGameView::CheckCanRecharge()
{
    if (Model()->m_bAutoBet) {
        Toast(kTextRechargeInAuto);
        return false;
    }
    return true;
}

void LuckyFootballGameView::CallBackShowChargeLayer()
{
    QZB_GameView::CallBackShowChargeLayer();
    // The flag is good for one opening. Other openings also end a bankruptcy and clear the result,
    // which lets CallBackBetReq accept shots again.
    if (m_bShopFromGold) {
        m_bShopFromGold = false;
        return;
    }
    m_bBankrupt = false;
    ClearResultUi();
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(true, true, false);
}

void LuckyFootballGameView::CallbackGetReliefMoney(long long amount)
{
    QZB_GameView::CallbackGetReliefMoney(amount);
    // Lets shots through again, since CallBackBetReq returns at once while the flag is up.
    m_bBankrupt = false;
    ClearResultUi();
    if (m_pDoor)
        m_pDoor->SetFootballBtnShow(true, true, false);
}

} // namespace ns_lucky_football
