/*
 * Drives the shop window with its coin tab, weekly card tab, banner and header of balance and VIP
 * progress. onEnter fills these from the configuration and user models, then selects a tab and
 * plays the opening timeline. A tap on a buy button copies the item into m_stRechargeItem and
 * starts the purchase steps of the base, whose results arrive in CallbackRechargeSuccess and
 * FinishRecharge. A credited purchase updates the user model first, and the header and other
 * listeners are then refreshed from it.
 */
#include "lobby/shop/LobbyShopLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "backend/WebViewMgr.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/Frame.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/IGameBaseCallBack.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shop/LobbyShopGetRewardLayer.h"
#include "lobby/shop/LobbyVipUpgradeLayer.h"
#include "scene/GameSceneBase.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaProgressBar.h"

namespace {
const char* const kRefreshEvent = "onLayerToLogicFixUserInfo";
const char* const kRechargeEvent = "EVENT_SHOP_RECHARGE_SUCCESS";
const char* const kVipLayerName = "LobbyVipLayer";
constexpr int kNoGiftText = 609;
constexpr int kRequestTimeOutSeconds = 5;
constexpr int kTopVipStep = 4;
constexpr float kMaxWidth = 1680.0f;

void behaviourLog(const char* name, int category, int value1, int value2)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, category, 999, value1, value2, "", "", "", "", "", true);
}

bool portrait() { return GameSceneBase::m_iGameOrientation != 0; }

// A null parent, a missing child and a child of another type all give null, so lookups can be
// nested without checks in between.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// The VIP record of a level; null when the configuration has none.
const VipLevelConf* vipRecord(int level)
{
    for (const VipLevelConf& record : GameConfModel::getInstance()->m_vcVipLevels)
        if (record.iLevel == level)
            return &record;
    return nullptr;
}

// The record of the highest level.
const VipLevelConf* topVipRecord()
{
    const VipLevelConf* top = nullptr;
    for (const VipLevelConf& record : GameConfModel::getInstance()->m_vcVipLevels)
        if (!top || record.iLevel > top->iLevel)
            top = &record;
    return top;
}
} // namespace

LobbyShopLayer::LobbyShopLayer()
{
    init();
    loadCsb(kLayout);
    FormatLog("initBaseInfo");
}

LobbyShopLayer::~LobbyShopLayer() = default;

void LobbyShopLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Both ends are excluded: with a start of 100 and an end of 200 the offer runs from 101 to 199.
// The time is the server's, so the device clock does not decide.
bool LobbyShopLayer::DoubleOfferRunning()
{
    const GameConfModel* conf = GameConfModel::getInstance();
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    return conf->m_iDoubleRechargeActive == 1 && conf->m_iDoubleRechargeStart < now &&
           now < conf->m_iDoubleRechargeEnd;
}

void LobbyShopLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    setName("LobbyShopLayer");
    if (!m_pRootNode)
        return;
    if (eng::Node* bg = m_pRootNode->getChildByName("imgBg")) {
        if (portrait())
            bg->setPosition(eng::Vec2(360, 640));
        if (auto* ani = SkeletonAnimationExtends::createWithBinaryFile(kShopSkeleton, kShopAtlas, 1)) {
            ani->setPosition(eng::Vec2(840, 360));
            ani->setAnimation(0, "bg", true);
            bg->addChild(ani);
        }
    }
    BindButtons();
    // May reset m_iCurTab to 0, so it has to run before the tab is selected further down.
    BuildTabs();
    initPersonInfo();
    FormatLog("readBaseItemInfo");
    showShopItem();
    // The same condition under which BuildTabs leaves the weekly tab visible, so page and tab
    // appear together.
    const bool weekCard = GameConfModel::getInstance()->GetGameConfFlag(kWeekCardFlag) != 0;
    if (weekCard && !m_bFromGame)
        initWeekCard();
    BuildBanner();
    StartDoubleOffer();
    PlayAppear();
    // Comes after the tabs, weekly cards and banner are built, since it sets the visibility of
    // each. The null sender keeps it silent.
    OnClickTab(nullptr, m_iCurTab);
    // Lets the balance and VIP bar follow changes to the user model made while the shop is open.
    onAddLocalEventListener(kRefreshEvent, [this](eng::EventCustom* event) { onRecvRereshUserInfo(event); });
    ScaleCenter();
}

void LobbyShopLayer::onRecvRereshUserInfo(eng::EventCustom*) { initPersonInfo(); }

void LobbyShopLayer::onExit()
{
    // Checks for the manager first, so that leaving the scene during shutdown does not ask for one
    // that is gone.
    if (HttpMgr::hasInstance())
        HttpMgr::getInstance()->SetRequestTimeOut(kRequestTimeOutSeconds);
    FormatLog("onExit");
    BaseRechargeLayer::onExit();
    // The banner is a child held by a plain pointer; OnClickTab tests it for null before use.
    m_pBanner = nullptr;
}

void LobbyShopLayer::BindButtons()
{
    if (auto* back = childOf<eng::ui::Button>(childOf<eng::Node>(m_pImgLeftTop, "imgLeftTopBg"), "btnBack"))
        back->addClickEventListener([this](eng::Ref* sender) { onBtnBackClick(sender); });
    if (auto* service = childOf<eng::ui::Button>(m_pImgRightTop, "btnCS"))
        service->addClickEventListener([this](eng::Ref* sender) { onBtnServiceClick(sender); });
}

void LobbyShopLayer::BuildTabs()
{
    // OnClickTab compares positions in this vector with tab numbers, so it is emptied on each
    // entry and filled in tab order.
    m_vcTabBtn.clear();
    eng::Node* tabs = childOf<eng::Node>(m_pImgLeftTop, "nodeTab");
    for (int tab = 0; tab < 2; ++tab) {
        auto* button = childOf<eng::ui::Button>(tabs, tab == 0 ? "btn0" : "btn1");
        if (!button)
            continue;
        button->addClickEventListener([this, tab](eng::Ref* sender) { OnClickTab(sender, tab); });
        m_vcTabBtn.push_back(button);
        if (auto* cursor = SkeletonAnimationExtends::createWithBinaryFile(kCursorSkeleton, kCursorAtlas, 1)) {
            cursor->setName("pAniTab");
            cursor->setPosition(eng::Vec2(46, 46));
            if (eng::Node* select = button->getChildByName("nodeSelect"))
                select->addChild(cursor);
        }
    }
    eng::Node* weekTab = childOf<eng::Node>(tabs, "btn1");
    // Without weekly cards, or inside a game, the second tab is hidden. The current tab is forced
    // to 0 so that a choice made before entering cannot open the hidden page.
    if (GameConfModel::getInstance()->GetGameConfFlag(kWeekCardFlag) == 0 || m_bFromGame) {
        if (weekTab)
            weekTab->setVisible(false);
        m_iCurTab = 0;
    } else if (weekTab) {
        // The red point starts in the state the user model reports for the shop.
        QZ_CommonRedPoint* dot =
            QZ_CommonRedPoint::create(kWeekCardRedPoint, UserInfoModel::getInstance()->IfShowShopRedPoint());
        if (dot) {
            dot->setPosition(eng::Vec2(185, 75));
            weekTab->addChild(dot);
        }
    }
}

void LobbyShopLayer::BuildBanner()
{
    m_pImgBanner = childOf<eng::ui::ImageView>(m_pImgCenter, "imgBanner");
    if (!m_pImgBanner)
        return;
    m_pBanner = LobbyShopBanner::create();
    // Has to be set before addChild: adding the banner to a running parent triggers its onEnter,
    // which builds the picture list from this flag.
    m_pBanner->m_bInGame = m_bFromGame;
    m_pBanner->setPosition(eng::Vec2(22, 74));
    m_pBanner->m_clickCallback = [this](BannerInfo info) { CallbackClickBanner(info); };
    m_pImgBanner->addChild(m_pBanner);
    m_pBanner->setTouchEnabled(true);
}

void LobbyShopLayer::StartDoubleOffer()
{
    // Outside the offer no timer is started and the label keeps its text.
    if (!DoubleOfferRunning())
        return;
    // Running: the end lies after the server time, so the difference is positive (in 64 bits).
    const long long left = static_cast<long long>(GameConfModel::getInstance()->m_iDoubleRechargeEnd) -
                           BaseFunc::getInstance()->GetCurrentServerTime();
    // The field has 32 bits, so a very long remainder is capped before the cast. An end of 1000 at
    // server time 400 leaves 600 seconds.
    m_iDoubleCountdown = static_cast<int32_t>(std::min(left, static_cast<long long>(INT32_MAX)));
    if (m_pTxtDouble)
        m_pTxtDouble->setString("double:" + BaseFunc::secondsToTimeString(m_iDoubleCountdown));
    SetTimer(kDoubleTimer, 1.0f, -1);
}

void LobbyShopLayer::PlayAppear()
{
    if (!m_pRootNode)
        return;
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout);
    if (!timeline)
        return;
    // The timeline advances only while it runs as an action of the root node. The frame callback
    // is set before play, so that events on the first frames are not missed.
    m_pRootNode->runAction(timeline);
    timeline->setFrameEventCallFunc([this](eng::Frame* frame) {
        if (frame)
            OnAppearFrame(frame->getEvent());
    });
    timeline->play("appear", false);
}

// Receives the events named in the layout's timeline, so the layout decides when the sound and the
// prices come. Other event names are ignored.
void LobbyShopLayer::OnAppearFrame(const std::string& event)
{
    if (event == "PlaySound") {
        AudioMgr::getInstance()->playEffect("sounds/lobby_store_open.mp3");
        return;
    }
    if (event != "ShowPrice")
        return;
    // All items start their price animations at the same event. An item lacking one of the two
    // skeletons simply skips it.
    for (eng::Node* item : m_vcItemNode) {
        if (auto* money = dynamic_cast<SkeletonAnimationExtends*>(item->getChildByName("pAniMoney"))) {
            money->setVisible(true);
            money->setAnimation(0, "shuzi", false);
        }
        if (auto* line = dynamic_cast<SkeletonAnimationExtends*>(item->getChildByName("pAniLine")))
            line->setAnimation(0, "shuzi2", false);
    }
}

void LobbyShopLayer::ScaleCenter()
{
    if (!m_pImgCenter)
        return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // In portrait the height is the long side, so it takes the place of the width. The cap at 1680
    // keeps the scale below from exceeding 1.
    const float width = std::min(portrait() ? win.height : win.width, kMaxWidth);
    // Shrinks linearly with the long side: 1680 gives 1.0, 1480 gives 0.925 and 1280 gives 0.85.
    m_pImgCenter->setScale(1.0f - 0.15f * (kMaxWidth - width) / 400.0f);
}

// ---------------------------------------------------------------- header

void LobbyShopLayer::initPersonInfo()
{
    FormatLog("initPersonInfo");
    UserInfoModel* user = UserInfoModel::getInstance();
    if (auto* coins = childOf<eng::ui::Text>(childOf<eng::Node>(m_pImgRightTop, "imgGoldBg"), "txtCoin"))
        coins->setString(BaseFunc::GetMoneyString(user->m_lCoins, 0, false, ','));
    if (GameConfModel::getInstance()->m_vcVipLevels.empty() || !m_pImgRightTop)
        return;
    // The order matters: this creates the bar that RefreshVipBar uses without a null test.
    BuildVipHeader(m_pImgRightTop);
    RefreshVipBar();
}

void LobbyShopLayer::BuildVipHeader(eng::Node* rightTop)
{
    // The bar, the icon and the button are each created only once; the null tests keep repeated
    // refreshes from stacking copies.
    if (!m_pVipBar) {
        m_pVipBar = VexaProgressBar::create();
        m_pVipBar->SetProgressBG("images/lobby_main/room_gold_bg.png", eng::Rect(33, 0, 1, 36), eng::Size(212, 36));
        m_pVipBar->SetProgressRes("images/lobby_shop/shop_vip_jdt.png", eng::Rect(24, 0, 1, 28));
        m_pVipBar->SetBaseWidth(208, 48);
        m_pVipBar->CreateLabelSys(20, eng::Color4B(255, 255, 255, 255));
        if (eng::Label* label = m_pVipBar->GetLabel())
            label->enableOutline(eng::Color4B(151, 17, 48, 255), 2);
        m_pVipBar->SetLabelPosition(eng::Vec2(106, 0));
        m_pVipBar->setPosition(eng::Vec2(-660, -49));
        m_pVipBar->setName("vipBar");
        rightTop->addChild(m_pVipBar);
    }
    if (!m_pVipIcon) {
        m_pVipIcon = eng::Sprite::createWithSpriteFrameName("common_icon_vip.png");
        // An empty sprite stands in when the frame is missing, so the pointer is never null in the
        // lines below.
        if (!m_pVipIcon)
            m_pVipIcon = eng::Sprite::create();
        m_pVipIcon->setPosition(eng::Vec2(-660, -49));
        m_pVipIcon->setScale(0.52f);
        m_pVipIcon->setName("vipIcon");
        rightTop->addChild(m_pVipIcon);
    }
    if (!m_pVipBtn) {
        // The bar and icon get no listener here; this separate button receives the tap. Nine-slice
        // mode lets its picture stretch to the given size.
        m_pVipBtn = eng::ui::Button::create("images/null.png");
        m_pVipBtn->setScale9Enabled(true);
        m_pVipBtn->setContentSize(eng::Size(255, 50));
        m_pVipBtn->setPosition(eng::Vec2(-570, -49));
        m_pVipBtn->setName("btnVip");
        m_pVipBtn->addClickEventListener([this](eng::Ref* sender) { OnClickVip(sender); });
        rightTop->addChild(m_pVipBtn);
    }
}

void LobbyShopLayer::RefreshVipBar()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // The bar shows progress to the next level. The level is capped at 4 before adding 1, so level
    // 2 looks for record 3, while 4 and above look for record 5.
    const int nextLevel = std::min(user->m_iVipLevel, kTopVipStep) + 1;
    const VipLevelConf* next = vipRecord(nextLevel);
    const long long total = user->m_iVipExp;
    // No record for the next level: the gap is logged with the level and the number of records,
    // and the bar is shown full.
    if (!next) {
        const int records = static_cast<int>(GameConfModel::getInstance()->m_vcVipLevels.size());
        HttpMgr::getInstance()->SendBehaviourLog("VIP_ERROR", 1000, 999, nextLevel, records, "", "", "", "", "",
                                                 false);
        // The top state: a full bar over the total and the highest threshold.
        const VipLevelConf* top = topVipRecord();
        m_pVipBar->SetProgress(100);
        m_pVipBar->SetLabelString(std::to_string(total) + "/" + std::to_string(top ? top->iNeedExp : 0));
        return;
    }
    const long long threshold = next->iNeedExp;
    // The product is formed in 64 bits, and a threshold of 0 gives 0 instead of a division by
    // zero. 150 of 400 gives 37; 500 of 400 gives 125, which the next line cuts to 100.
    const long long percent = threshold > 0 ? total * 100 / threshold : 0;
    m_pVipBar->SetProgress(static_cast<int>(std::max(0LL, std::min(percent, 100LL))));
    m_pVipBar->SetLabelString(std::to_string(total) + "/" + std::to_string(threshold));
}

// ---------------------------------------------------------------- taps

void LobbyShopLayer::OnClickTab(eng::Ref* sender, int tab)
{
    // A null sender means that the code chose the tab, as on entry or from the banner, so no click
    // sound or tap log is due.
    if (sender) {
        AudioMgr::getInstance()->playButton(0);
        if (tab == 1)
            behaviourLog("week_pass", 5, 0, 0);
    }
    for (std::size_t i = 0; i < m_vcTabBtn.size(); ++i) {
        const bool chosen = static_cast<int>(i) == tab;
        if (eng::Node* normal = m_vcTabBtn[i]->getChildByName("nodeNormal"))
            normal->setVisible(!chosen);
        eng::Node* select = m_vcTabBtn[i]->getChildByName("nodeSelect");
        if (!select)
            continue;
        select->setVisible(chosen);
        auto* cursor = dynamic_cast<SkeletonAnimationExtends*>(select->getChildByName("pAniTab"));
        // The cursor animation restarts only on the chosen tab; the other one is hidden with its
        // select node.
        if (chosen && cursor)
            cursor->setAnimation(0, "appear", false);
    }
    m_iCurTab = tab;
    const bool coins = tab == 0;
    if (m_pImgShopItem)
        m_pImgShopItem->setVisible(coins);
    if (m_pImgBanner)
        m_pImgBanner->setVisible(coins);
    if (m_pBanner) {
        m_pBanner->setVisible(coins);
        // The banner's hit test looks only at the area, not at visibility, so touches are switched
        // off while it is hidden. Otherwise it would take taps meant for the weekly cards.
        m_pBanner->setTouchEnabled(coins);
    }
    if (m_pNodeWeekCard)
        m_pNodeWeekCard->setVisible(!coins);
}

void LobbyShopLayer::onItemClick(eng::Ref*, int index)
{
    AudioMgr::getInstance()->playButton(0);
    const std::vector<ShopItemConf>& items = GameConfModel::getInstance()->m_vcCoinShopItems;
    // An index without a matching item in the current list is dropped after the click sound.
    if (index < 0 || index >= static_cast<int>(items.size()))
        return;
    // One attempt at a time: later steps still read m_stRechargeItem, and replacing it midway
    // would mix up two purchases.
    if (GetStage() != Stage::Idle) {
        FormatLog("onItemClick: an attempt is under way, dropped");
        return;
    }
    m_stRechargeItem = ItemInfoOf(items[static_cast<std::size_t>(index)]);
    behaviourLog("store_buy", 5, m_stRechargeItem.item_id, 0);
    // Remembered so that FinishRecharge can refresh just this item.
    m_iCurItemIndex = index;
    // The reward animations are numbered from 1, so item 0 uses number 1.
    m_iRewardAniIndex = index + 1;
    StartRecharge();
}

void LobbyShopLayer::OnClickBuyWeekCard(eng::Ref* sender, int card)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    if (GetStage() != Stage::Idle) {
        FormatLog("OnClickBuyWeekCard: an attempt is under way, dropped");
        return;
    }
    const ShopItemConf item = GameConfModel::getInstance()->GetShopItem(card == 0 ? kWeekCardA : kWeekCardB);
    // An item ID of 0 is treated as no such item, and no purchase is started.
    if (item.iItemID == 0) {
        FormatLog("OnClickBuyWeekCard: the card is not in the shop list, dropped");
        return;
    }
    m_stRechargeItem = ItemInfoOf(item);
    StartRecharge();
}

void LobbyShopLayer::OnClickCollectWeekCard(eng::Ref* sender, int card)
{
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    // Input is blocked before the request goes out, so that a second tap does not send it again
    // right away. The reply is directed to this layer.
    BaseFunc::getInstance()->BlockUI(kCollectBlockSeconds);
    HttpMgr::getInstance()->SendCollectWeekCard(card == 0 ? kWeekCardA : kWeekCardB, this);
}

void LobbyShopLayer::CallbackClickBanner(BannerInfo info)
{
    if (info.iBannerType == LobbyShopBanner::kTypeGift) {
        // When no gift window could be shown, a toast answers the tap so that it does not seem
        // ignored.
        if (!LobbyLogic::getInstance()->ShowAllGift(0, this))
            BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kNoGiftText));
        return;
    }
    // Inside a game the weekly page does not exist, so the tap is ignored there. The log value 2
    // tells this way in from a tap on the tab, which logs 0.
    if (info.iBannerType == LobbyShopBanner::kTypeWeekCard && !m_bFromGame) {
        behaviourLog("week_pass", 5, 2, 0);
        OnClickTab(nullptr, 1);
    }
}

void LobbyShopLayer::OnClickVip(eng::Ref*)
{
    // The VIP window opens only from the lobby in landscape.
    if (portrait() || m_bFromGame)
        return;
    AudioMgr::getInstance()->playButton(0);
    eng::Node* parent = getParent();
    // The window comes from a function registered with the lobby services; with none registered
    // the tap has no effect.
    const auto& create = LobbyServices::Get().createLobbyVipLayer;
    if (!parent || !create)
        return;
    // An earlier window of the same name is removed first, so repeated taps do not pile them up.
    // The new one gets the shop's z-order and, being added later, is drawn above it.
    if (eng::Node* old = parent->getChildByName(kVipLayerName))
        old->removeFromParent();
    if (eng::Node* window = create()) {
        window->setName(kVipLayerName);
        parent->addChild(window, getLocalZOrder());
    }
}

void LobbyShopLayer::onBtnBackClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnBackClick");
    LobbyLogic* logic = LobbyLogic::getInstance();
    if (logic->getContinueGameJudgeStatus())
        logic->judgeReliefMoneyStatus(1);
    behaviourLog("store_pop", 5, 0, 0);
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackCloseShop(0, 0, 0, 0);
    // Comes last, so that no member is touched after the layer has closed.
    CloseLayer(false);
}

void LobbyShopLayer::onBtnServiceClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    HttpMgr::getInstance()->SendBehaviourLog("service_click", 12, 999, 1, 0, "", "", "", "", "", true);
    const std::string service = GameConfModel::getInstance()->m_strServiceUrl;
    // The link comes from the configuration and is opened only if this check accepts it; a refused
    // one leaves just a log line.
    if (!WebViewMgr::IsSafeExternalUrl(service)) {
        FormatLog("customer-service link refused");
        return;
    }
    QZOsApiBase::current()->OpenUrl(service.c_str());
}

// ---------------------------------------------------------------- purchase

bool LobbyShopLayer::CallbackRechargeSuccess(RefreshInfullRes* res, bool)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    for (const RefreshInfullEntry& entry : res->entries) {
        // The entry holds the new total, not the gain: with 5000 coins before and 8000 in the
        // reply, the window shows 3000. Text without a number reads as 0.
        const long long total = std::strtoll(entry.num, nullptr, 10);
        if (entry.iPropType != 1 || total <= user->m_lCoins)
            continue;
        behaviourLog("buy_success", 5, m_stRechargeItem.item_id, 51);
        // Must be computed before the balance is overwritten in the next statement.
        const long long gained = SaturatingSub<long long>(total, user->m_lCoins);

        user->m_lCoins = total;
        auto* reward = new LobbyShopGetRewardLayer();
        // Set before addChild, because the window reads these values when it enters the scene.
        reward->SerRewardInfo(m_iRewardAniIndex, gained);
        // The close callback captures this layer as a plain pointer; naming it as owner makes the
        // window skip the callback once the shop has left the screen.
        reward->SetCallbackOwner(this);
        reward->m_closeCallback = [this] { LobbyVipUpgradeLayer::ShowIfLevelChanged(this); };
        addChild(reward);
        // addChild has taken its own reference, so the one from new is given back and the window
        // goes away with its parent.
        reward->release();
        user->m_iInfullFlag = static_cast<uint32_t>(res->iLoginFlag);
        // Sent after the new balance is stored, so that listeners reading the user model see the
        // credited coins.
        BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kRechargeEvent);
        user->m_uDoubleRechargeFlag = res->iDoubleRechargeFlag;
        return true;
    }
    return false;
}

void LobbyShopLayer::FinishRecharge(int code)
{
    BaseRechargeLayer::FinishRecharge(code);
    // Only a code of 0 redraws the header; the refresh of the tab below happens for failures too.
    if (code == 0)
        initPersonInfo();
    // The weekly tab asks the server again which products are bought, while the coin tab redraws
    // only the tapped item.
    if (m_iCurTab == 1) {
        HttpMgr::getInstance()->SendGetBuyProductInfo(this);
    } else {
        if (m_iCurItemIndex >= 0)
            RefreshShopItem(m_iCurItemIndex);
        // -1 means no item is pending, so a later finish does not refresh an old one.
        m_iCurItemIndex = -1;
    }
}
