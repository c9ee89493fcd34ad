/*
 * Builds the game screen and keeps it in step with the shared room model, which holds the slots,
 * and with the own player's record, which holds the coins. Entry loads sheets and layout, lets the
 * frame start, then fills the head area and calls StartUpGame; exit stops the coin timer, drops
 * the child pointers and destroys the model. Leaving and the shop button are refused while a slot
 * has a live bet. A win is counted up by timer ticks until its target is reached, unless newer
 * server coins cancel the count.
 */
#include "games/crash/CrashGameView.h"

#include <cmath>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/betting_frame/QZB_NetworkStatusNode.h"
#include "games/crash/CrashGameBGAni.h"
#include "games/crash/CrashGameBetWin.h"
#include "games/crash/CrashGameEffect.h"
#include "games/crash/CrashGameHistory.h"
#include "games/crash/CrashGameLogic.h"
#include "games/crash/CrashGameMenu.h"
#include "games/crash/CrashGameRankWin.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashGameRuleWin.h"
#include "games/crash/CrashUi.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "scene/SceneServices.h"
#include "scene/VexaUserIcon.h"

namespace ns_crash_game {

namespace {

const char* const kSheets[] = {
    "images/crash_game_bet.plist",     "images/crash_game_history.plist", "images/crash_game_main.plist",
    "images/crash_game_rule.plist",    "images/crash_game_setting.plist", "images/game_common.plist",
    "images/lobby_main.plist",
};

// Detaches a node if there is one. The caller's pointer keeps its old value, so it has to be
// cleared afterwards.
void Remove(eng::Node* node)
{
    if (node)
        node->removeFromParent();
}

} // namespace

void CrashGameView::RegisterGameView()
{
    BGameViewFactory::Register(kGameId, [](int, const ns_bgame_qz_game::B_GlobalInfo& info) -> BaseView* {
        auto* view = new CrashGameView();
        view->InitBaseInfo(info);
        return view;
    });
}

CrashGameView::CrashGameView()
{
    eng::log("CrashGameView +++++++++++++++++++++++++++++++++++++++++++++");
    init();
}

CrashGameView::~CrashGameView() { eng::log("CrashGameView ------------------------------------------------"); }

CrashGameRoomInfo* CrashGameView::Crash() { return CrashGameRoomInfo::shareCGRoomInfo(); }

CrashGameBetWin* CrashGameView::GetBetWin(int slot) const
{
    // The sign test comes before the cast, or -1 would turn into a huge unsigned index. The list
    // is empty until AddGameElement has run, so callers have to expect null.
    return slot >= 0 && static_cast<std::size_t>(slot) < m_vcBetWin.size() ? m_vcBetWin[slot] : nullptr;
}

void CrashGameView::onEnter()
{
    AudioMgr::getInstance()->playMusic(kMusic, true);
    // The screen's pictures in full 32-bit colour; the default is put back for what follows.
    const eng::PixelFormat format = eng::Texture2D::getDefaultAlphaPixelFormat();
    eng::Texture2D::setDefaultAlphaPixelFormat(eng::PixelFormat::RGBA8888);
    for (const char* sheet : kSheets)
        AddPlist(sheet);
    loadCsb("csb/CrashGameMain.csb");
    eng::Texture2D::setDefaultAlphaPixelFormat(format);
    // ShowText looks its messages up by this game's ID, so the texts are read before the frame
    // starts and dropped again in onExit.
    QZGameText::getInstance()->ReadGameText(kGameId, BaseFunc::getInstance()->getSysLangType());
    QZB_GameView::onEnter();
    const struct {
        eng::Node* node;
        int z;
    } orders[] = {{m_pImgLeftMiddle, 5}, {m_pImgRightMiddle, 5}, {m_pImgLeftTop, 25}, {m_pImgRightTop, 25},
                  {m_pImgCenterBottom, 20}, {m_pImgCenter, 15}, {m_pImgCenterTop, 26}};
    for (const auto& order : orders)
        if (order.node)
            order.node->setLocalZOrder(order.z);
    const float width = eng::Director::getInstance()->getWinSize().width;
    // Narrow windows shrink the bottom bar: at 1280 wide the scale is 1 - 400 / 4000 = 0.9, and at
    // 1680 it is exactly 1.
    if (m_pImgCenterBottom && width <= 1680)
        m_pImgCenterBottom->setScale(1 - (1680 - width) / 4000);
    BuildHead();
    StartUpGame();
    // The network status goes under the top-right anchor.
    if (eng::Node* node = m_pTopLayer && m_pImgRightTop ? m_pTopLayer->GetNetNode() : nullptr) {
        // removeFromParent drops the parent's reference; this one keeps the node alive until
        // addChild takes a new one.
        eng::RefPtr<eng::Node> keep(node);
        node->removeFromParent();
        node->setPosition(eng::Vec2(0, -215));
        m_pImgRightTop->addChild(node);
    }
}

void CrashGameView::BuildHead()
{
    eng::Node* head = FindIn(m_pImgLeftTop, "imgHeadBG");
    UserInfoModel* user = UserInfoModel::getInstance();
    if (head && !m_pAvatar) {
        // The length is capped at the array's size, so a URL that fills the array without a
        // terminator is not read past its end.
        const std::string url(user->m_szHeadUrl, strnlen(user->m_szHeadUrl, sizeof user->m_szHeadUrl));
        m_pAvatar = VexaUserIcon::create();
        m_pAvatar->setName("userIcon");
        m_pAvatar->setPosition(eng::Vec2(46, 46));
        m_pAvatar->initUserIcon(user->m_iUserID, url.c_str(), user->m_iHeadIndex, eng::Size(kAvatarSide, kAvatarSide),
                                user->m_iVipLevel, user->m_iEquippedFrame);
        head->addChild(m_pAvatar);
    }
    if (auto* name = FindAs<eng::ui::Text>(m_pImgLeftTop, "txtHeadName")) {
        name->setString(user->m_szNickName);
        BaseFunc::CutTTFWidth(name, 100);
    }
    m_pCoinsLabel = FindAs<eng::ui::Text>(m_pRootNode, "txtGoldNum");
    UpdateSelfInfo();
    eng::Node* parent = head ? head : m_pImgLeftTop;
    if (!parent)
        return;
    eng::ui::Button* shop = eng::ui::Button::create("images/lobby_main/lobby_add.png");
    shop->setName("btnShop");
    shop->setPosition(eng::Vec2(265, 35));
    shop->addClickEventListener([this](eng::Ref* sender) { OnClickShop(sender); });
    parent->addChild(shop);
}

void CrashGameView::onExit()
{
    // The timer goes first, since a tick writes to the own player's coins, and the room model is
    // destroyed further down.
    KillTimer(kCoinTimer);
    QZB_GameView::onExit();
    // Gone with the children; the next entry builds them again.
    m_pCrashLogic = nullptr;
    m_pMenu = nullptr;
    m_pCoinsLabel = nullptr;
    m_pAvatar = nullptr;
    CrashGameRoomInfo::Destroy_RoomInfo();
    QZGameText::getInstance()->ClearTextByGameID(kGameId);
}

ns_bgame_qz_game::QZB_GameLogic* CrashGameView::createGameLogicAndRoomInfo()
{
    // The logic is autoreleased, so the frame has to retain the returned pointer to keep it;
    // m_pCrashLogic is a plain pointer that holds no reference and is cleared in onExit.
    m_pCrashLogic = new CrashGameLogic(this);
    m_pCrashLogic->init();
    m_pCrashLogic->autorelease();
    CrashGameRoomInfo::shareCGRoomInfo();
    return m_pCrashLogic;
}

// ---------------------------------------------------------------- elements

void CrashGameView::AddGameElement()
{
    // An anchor missing from the layout is replaced by the view itself, so its elements still get
    // a parent.
    eng::Node* centerTop = m_pImgCenterTop ? static_cast<eng::Node*>(m_pImgCenterTop) : this;
    eng::Node* center = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : this;
    eng::Node* centerBottom = m_pImgCenterBottom ? static_cast<eng::Node*>(m_pImgCenterBottom) : this;
    eng::Node* leftMiddle = m_pImgLeftMiddle ? static_cast<eng::Node*>(m_pImgLeftMiddle) : this;
    eng::Node* rightTop = m_pImgRightTop ? static_cast<eng::Node*>(m_pImgRightTop) : this;
    if (!m_pHistory) {
        m_pHistory = CrashGameHistory::create();
        centerTop->addChild(m_pHistory);
    }
    if (!m_pEffect) {
        m_pEffect = CrashGameEffect::create(this);
        center->addChild(m_pEffect);
    }
    const eng::Vec2 places[] = {{-380, 65}, {300, 65}};
    // This loop has no null guard like the others: m_vcBetWin has to be empty here, as
    // InitGameElement leaves it, so that a panel's place in the list equals its slot number.
    for (int slot = 0; slot < 2; ++slot) {
        CrashGameBetWin* panel = CrashGameBetWin::create(this, slot);
        panel->setName(slot == 0 ? "betWin0" : "betWin1");
        panel->setPosition(places[slot]);
        centerBottom->addChild(panel);
        m_vcBetWin.push_back(panel);
    }
    if (!m_pBGAni) {
        m_pBGAni = CrashGameBGAni::create();
        m_pBGAni->setPosition(m_ptCenter);
        addChild(m_pBGAni, -1);
    }
    if (!m_pRankWin) {
        m_pRankWin = CrashGameRankWin::create();
        m_pRankWin->setPosition(eng::Vec2(260, 25));
        leftMiddle->addChild(m_pRankWin);
    }
    if (!m_pMenu) {
        m_pMenu = CrashGameMenu::create(kGameId, this);
        m_pMenu->setPosition(eng::Vec2(-71, -57));
        rightTop->addChild(m_pMenu, 2);
        m_pMenu->SetBGBtnOffest(eng::Vec2(71, 57));
    }
}

// Only forgets the children and detaches nothing; ResetAllGameInfo removes them first, while the
// pointers still lead to them.
void CrashGameView::InitGameElement()
{
    m_pHistory = nullptr;
    m_pEffect = nullptr;
    m_pBGAni = nullptr;
    m_pRankWin = nullptr;
    m_vcBetWin.clear();
}

void CrashGameView::ResetAllGameInfo()
{
    Crash()->Reset();
    Remove(m_pHistory);
    Remove(m_pEffect);
    for (CrashGameBetWin* panel : m_vcBetWin)
        Remove(panel);
    Remove(m_pBGAni);
    Remove(m_pRankWin);
    Remove(m_pMenu);
    InitGameElement();
    // InitGameElement leaves the menu pointer alone, so it is cleared here; otherwise
    // AddGameElement would skip building a new menu.
    m_pMenu = nullptr;
}

void CrashGameView::OneGameResetGameInfo()
{
    QZB_GameView::OneGameResetGameInfo();
    Crash()->OneGameReset();
}

// ---------------------------------------------------------------- frame hooks

void CrashGameView::RefreshMoney(int)
{
    Own()->m_llMoney = UserInfoModel::getInstance()->m_lCoins;
    UpdateSelfInfo();
}

void CrashGameView::UpdateSelfInfo()
{
    if (m_pCoinsLabel)
        m_pCoinsLabel->setString(BaseFunc::GetMoneyString(Own()->m_llMoney, 0, false, ','));
}

void CrashGameView::ShowMyDelayTime(int)
{
    if (m_pTopLayer)
        m_pTopLayer->SetHideNetNode(false);
}

void CrashGameView::PlayBKMusic()
{
    if (AudioMgr::getInstance()->getMusicStatus())
        AudioMgr::getInstance()->playMusic(kMusic, true);
    else
        AudioMgr::getInstance()->stopMusic(false);
}

void CrashGameView::CallBackChangeMusicState()
{
    AudioMgr* audio = AudioMgr::getInstance();
    if (!audio->getMusicStatus())
        audio->stopMusic(false);
    else if (!audio->isMusicPlaying())
        audio->playMusic(kMusic, true);
}

void CrashGameView::CallbackShowSet()
{
    DevaDariviz_SettingLayer* setting = DevaDariviz_SettingLayer::create();
    setting->SetCallBack(this);
    addChild(setting, 100);
}

void CrashGameView::CallBackShowRule() { addChild(CrashGameRuleWin::create(), kRuleZOrder); }

void CrashGameView::CallBackShowChargeLayer()
{
    QZB_GameView::CallBackShowChargeLayer();
    // With both flags down, the next StartBetForSlot sends no bet for the slot by itself.
    for (CrashBetSlot& slot : Crash()->m_vcSlots) {
        slot.bAutoBet = false;
        slot.bQueued = false;
    }
}

void CrashGameView::ShowText(int n) { BaseLogic::getInstance()->ShowToast(QZGameText::getInstance()->GetTextString(kGameId, n)); }

// A placed bet counts as live until it is cashed out. CallBackQuitGame and OnClickShop refuse to
// go on while this is true.
bool CrashGameView::LiveBet() const
{
    for (const CrashBetSlot& slot : Crash()->m_vcSlots)
        if (slot.bPlaced && !slot.bCashed)
            return true;
    return false;
}

void CrashGameView::CallBackQuitGame()
{
    if (LiveBet()) {
        ShowText(kTextLiveBet);
        return;
    }
    Crash()->SaveBetInfoToLocal();
    QuitGame(nullptr);
}

void CrashGameView::OnClickShop(eng::Ref* sender)
{
    if (sender)
        AudioMgr::getInstance()->playButton();
    if (LiveBet()) {
        ShowText(kTextLiveBet);
        return;
    }
    CallBackShowChargeLayer();
}

// Runs when the coins do not cover a bet or the money promised to waiting bets. Idle and cashed
// slots lose their automatic and queued bets and get a free panel; a slot still in play keeps its
// state. The frame's own handling follows only if neither slot has placed a bet, and a cashed slot
// still counts as placed.
void CrashGameView::SelfBankrupt()
{
    CrashGameRoomInfo* room = Crash();
    room->m_llWaitingMoney = 0;
    ShowText(kTextBankrupt);
    bool anyPlaced = false;
    for (int i = 0; i < CrashGameRoomInfo::kSlotCount; ++i) {
        CrashBetSlot& slot = room->m_vcSlots[i];
        anyPlaced = anyPlaced || slot.bPlaced;
        if (!slot.bPlaced || slot.bCashed) {
            if (CrashGameBetWin* panel = GetBetWin(i))
                panel->SetBtnState(CrashGameBetWin::kFree);
            slot.bAutoBet = false;
            slot.bQueued = false;
        }
    }
    if (!anyPlaced)
        QZB_GameView::SelfBankrupt();
}

void CrashGameView::CallBackGameAni(int kind, int slot)
{
    // Kind 2 ends a win's coin flight and gives the slot's panel its resting state. Kind 1 ends a
    // crash and releases the message hold that HandleGameState took.
    if (kind == 2) {
        if (CrashGameBetWin* panel = GetBetWin(slot))
            panel->SetBtnState(Crash()->m_vcSlots[slot].bAutoBet ? CrashGameBetWin::kAutoBet : CrashGameBetWin::kFree);
    } else if (kind == 1) {
        if (m_pBGAni)
            m_pBGAni->StopBGAni();
        HoldMessages(-1);
    }
}

// ---------------------------------------------------------------- coin count-up

void CrashGameView::OnTimer(int id)
{
    if (id != kCoinTimer) {
        QZB_GameView::OnTimer(id);
        return;
    }
    // A win of 50 on 1000 coins has step 50 / 20 = 2 and target 1050: 24 ticks reach 1048, and the
    // 25th hits the target and finishes. The overflow test ends the count at the target too, so
    // the coins cannot wrap.
    int64_t& coins = Own()->m_llMoney;
    int64_t next = 0;
    if (__builtin_add_overflow(coins, m_llCoinStep, &next) || next >= m_llTargetCoins)
        FinishCoinCount();
    else
        coins = next;
    UpdateSelfInfo();
}

void CrashGameView::FinishCoinCount()
{
    // A target of zero means that no count is running, so the coins stay as they are.
    if (m_llTargetCoins >= 1)
        Own()->m_llMoney = m_llTargetCoins;
    m_llTargetCoins = 0;
    KillTimer(kCoinTimer);
}

// Clears the target before the frame handles the message, so a later tick cannot put the old
// target over the new coins. Messages under 40 bytes leave the count running but still go to the
// frame.
void CrashGameView::HandleRefreshUserInfo(char* msg, int len)
{
    // The server's coins win over a running count-up.
    if (len >= 40) {
        m_llTargetCoins = 0;
        KillTimer(kCoinTimer);
    }
    QZB_GameView::HandleRefreshUserInfo(msg, len);
}

} // namespace ns_crash_game
