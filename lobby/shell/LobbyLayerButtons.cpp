// The lobby screen's bottom bar, top function list, red dots, side panels and their taps.

#include <algorithm>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyExplodeCoinLayer.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyMoreFun.h"
#include "scene/GameSceneBase.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaBigPrizeBull.h"

namespace {
// Both flag values are cast to RECHARGE_ITEM_FLAG by bought(), and together they decide whether
// btnOffer shows and which window its tap opens.
constexpr int kOneCoinGiftFlag = 8;
constexpr int kFirstRechargeFlag = 17;
// These ids are looked up with QZGameBaseText::GetText; the line behind this one carries a "%d"
// that withNumber fills in.
constexpr int kTextDaysLeft = 595;
constexpr int kTextNoService = 597;
constexpr int kTextTasksTomorrow = 600;
// Widest window the layout follows. Anything wider is treated as 1680, so positions stop spreading
// beyond that.
constexpr float kMaxWidth = 1680;
constexpr float kPanelSlide = 1.0f / 6;
// Child names double as lookup keys: building the screen again finds the earlier node by name and
// replaces or reuses it. Two different children of one button must not share a name.
constexpr const char* kTurnTableAni = "turnTableAni";
constexpr const char* kButtonAni = "btnAni";
constexpr const char* kRedPoint = "redPoint";
constexpr const char* kTurnTableTime = "turnTableTime";

using eng::Vec2;

// Table of window factories and hooks that may be empty. The code below tests a slot before
// calling it, so a missing window makes the tap do nothing rather than crash.
LobbyServices& slots() { return LobbyServices::Get(); }
// Callbacks that can run after the screen has gone ask LobbyLogic::hasInstance() before using
// this.
LobbyLogic* logic() { return LobbyLogic::getInstance(); }
UserInfoModel* user() { return UserInfoModel::getInstance(); }
// Bits read here: 1 small rank, 3 exchange, 5 send, 7 turntable, 9 sign, 10 KOL.
bool confFlag(int bit) { return GameConfModel::getInstance()->GetGameConfFlag(bit) != 0; }
bool bought(int flag) { return user()->HasBuyProduct(static_cast<RECHARGE_ITEM_FLAG>(flag)); }
// The login reply's total recharge.
int totalRecharge() { return user()->m_iVipExp; }
int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
float windowWidth() { return eng::Director::getInstance()->getWinSize().width; }
void playButton(int sound) { AudioMgr::getInstance()->playButton(sound); }

// Gives null for a missing parent, a missing child or a child that is not a widget, so callers
// need a single check.
eng::ui::Widget* widgetOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<eng::ui::Widget*>(parent->getChildByName(name)) : nullptr;
}

// A text line with a number in place of its first "%d" (the line is data, not a format).
std::string withNumber(std::string line, int number)
{
    // Only the first "%d" is replaced, and its two characters go whatever the number's length: "%d
    // days" with 12 becomes "12 days". A line without "%d" comes back unchanged.
    const std::size_t at = line.find("%d");
    if (at != std::string::npos)
        line.replace(at, 2, std::to_string(number));
    return line;
}

// A looping skeleton behind a button, from "<stem>.skel" with "<stem>.atlas", in place of the
// button's earlier one of the same name; null when the files are missing.
eng::Node* addLoopSkeleton(eng::Node* button, const std::string& stem, const char* animation,
                           const Vec2& at = Vec2(40, 42), const char* name = kButtonAni)
{
    // The earlier skeleton goes first, even if the new files then fail to load. This also lets one
    // name hold alternating animations, as the turntable does.
    button->removeChildByName(name);
    auto* skeleton = SkeletonAnimationExtends::createWithBinaryFile(stem + ".skel", stem + ".atlas");
    if (!skeleton)
        return nullptr;
    skeleton->setPosition(at);
    skeleton->setAnimation(0, animation, true);
    skeleton->update(0);
    skeleton->setName(name);
    // The negative order draws the skeleton beneath the button's own content and its other
    // children, such as time labels and red dots.
    button->addChild(skeleton, -1);
    return skeleton;
}

// The button's red dot; one per button however often the screen is built.
void addRedPoint(eng::Node* button, int id, bool shown, const Vec2& at)
{
    // An existing dot is left as it is, so on a rebuild the new `shown` value is not applied to
    // it.
    if (!button || button->getChildByName(kRedPoint))
        return;
    QZ_CommonRedPoint* dot = QZ_CommonRedPoint::create(id, shown);
    dot->setName(kRedPoint);
    dot->setPosition(at);
    button->addChild(dot);
}

// Adds a window of a slot to the lobby screen; null when nothing was built.
eng::Node* openOn(eng::Node* parent, eng::Node* window, int zOrder)
{
    // The window is handed back even when there is no parent to hold it.
    if (parent && window)
        parent->addChild(window, zOrder);
    return window;
}

// Takes the parent as an argument instead of being a member, so that the callback in onClickOffer
// can pass whichever lobby screen is current when it runs.
void openFirstRecharge(eng::Node* parent)
{
    LobbyLogic::BehaviourLog("gift_pop", 5, 2, 9021);
    if (slots().createLobbyFirstRechargeLayer)
        openOn(parent, slots().createLobbyFirstRechargeLayer(0, nullptr), LobbyLayer::kWindowZOrder);
}
} // namespace

// ---------------------------------------------------------------- bottom bar

void LobbyLayer::initBottomBtns()
{
    // Without the layout there is nothing to wire up, so the method returns quietly; it can be
    // called again once the bar exists.
    eng::Node* bar = m_pImgRightBottom ? m_pImgRightBottom->getChildByName("imgPbg") : nullptr;
    if (!bar)
        return;
    // Pixels taken off each gap on narrow windows. At 1680 or wider e is 0 and the step is 140; at
    // 1280 it is 400 * 15 / 400 = 15 and the step is 125.
    const float e = (kMaxWidth - std::min(windowWidth(), kMaxWidth)) * 15 / 400;
    const float step = 140 - e;
    struct Entry {
        const char* name;
        void (LobbyLayer::*tap)(eng::Ref*);
        int redPoint;
        bool shown;
    };
    // The order of rows is the order on screen, from right to left. A redPoint of 0 means the
    // button gets no dot.
    const Entry entries[] = {
        {"btnMail", &LobbyLayer::onClickMail, 1103, user()->IfShowMailRedPoint()},
        {"btnShop", &LobbyLayer::onClickShop, 1107, user()->IfShowShopRedPoint()},
        {"btnNotice", &LobbyLayer::onClickNotice, 1101, slots().ifHaveNewBullClue && slots().ifHaveNewBullClue()},
        {"btnVip", &LobbyLayer::OnClickVip, 0, false},
        {"btnDecorate", &LobbyLayer::OnClickBtnDecorate, 1106, user()->IfHaveNewPropCard()},
        {"btnTask", &LobbyLayer::OnClickBtnTask, 1110, user()->HasCompletedDailyTask(-1)},
    };
    int index = 0;
    for (const Entry& entry : entries) {
        // The index moves on even when a button is absent from the layout, so the others keep
        // their places and a gap stays.
        const int i = index++;
        auto* button = dynamic_cast<eng::ui::Button*>(bar->getChildByName(entry.name));
        if (!button)
            continue;
        button->SetScaleBtnNode(true);
        // With a step of 140 the buttons stand at 1288, 1148, 1008 and so on; with 125 at 1288,
        // 1163, 1038.
        button->setPositionX(1288 - i * step);
        // The member pointer is copied because the listener outlives `entries`, which is a local
        // array; capturing `entry` by reference would leave it dangling.
        const auto tap = entry.tap;
        button->addClickEventListener([this, tap](eng::Ref* sender) { (this->*tap)(sender); });
        // The divider follows the narrowed gap: 113 at full width, 98 when e is 15. The rightmost
        // button is skipped.
        if (i > 0)
            if (eng::Node* line = button->getChildByName("sprLine"))
                line->setPositionX(113 - e);
        if (entry.redPoint)
            addRedPoint(button, entry.redPoint, entry.shown, Vec2(60, 70));
    }
    // The lock is only a picture, and its name keeps a second build from adding another. The tap
    // itself is held back separately in OnClickBtnTask, by GetDailyTaskUnlockDays.
    if (user()->GetRegDays() < GameConfModel::getInstance()->m_iUnlockDays)
        if (eng::Node* task = bar->getChildByName("btnTask"); task && !task->getChildByName("sprLock"))
            if (eng::Sprite* lock = eng::Sprite::createWithSpriteFrameName("images/lobby_main/lobby_icon_lock.png")) {
                lock->setName("sprLock");
                lock->setPosition(62, 37);
                task->addChild(lock);
            }
    // Quick start keeps its place from the layout, which is why it is not a row of the table
    // above.
    if (auto* quick = dynamic_cast<eng::ui::Button*>(bar->getChildByName("btnQuickStart"))) {
        quick->SetScaleBtnNode(true);
        quick->addClickEventListener([this](eng::Ref* sender) { onClickQuickStartGame(sender); });
    }
}

// ---------------------------------------------------------------- top function list

void LobbyLayer::initBaseFuncInfo()
{
    // Order matters in this method: buttons are wired first, then the visibility of exchange and
    // bingo is set, and the layout pass comes last because it reads that visibility.
    eng::Node* list = m_pImgRightTop ? m_pImgRightTop->getChildByName("imgFunListLayer") : nullptr;
    if (!list)
        return;
    list->setLocalZOrder(1);
    list->setCascadeOpacityEnabled(true);
    if (!m_pMoreFun) {
        m_pMoreFun = new LobbyMoreFun();
        m_pMoreFun->setPosition(-3, 65);
        list->addChild(m_pMoreFun);
        // The list holds its own reference after addChild, so dropping the one from `new` leaves
        // the list as owner.
        m_pMoreFun->release();
    }
    struct Entry {
        const char* name;
        void (LobbyLayer::*tap)(eng::Ref*);
        const char* skeleton;
        const char* animation;
    };
    // Rows with a null skeleton get no animation here. The turntable's is chosen by its state in
    // SetTurnTableBtnShow, and btnKOL's is added below at its own position.
    const Entry entries[] = {
        {"btnCS", &LobbyLayer::onClickCS, "lobby/eff_spine_a_xtb", "service"},
        {"btnOffer", &LobbyLayer::onClickOffer, nullptr, nullptr},
        {"btnCountGift", &LobbyLayer::onClickTimeSaleGift, "lobby/icon/eff_spine_a_flashsale", "animation"},
        {"btnSign", &LobbyLayer::onClickSign, nullptr, nullptr},
        {"btnExchange", &LobbyLayer::onClickExchange, "lobby/icon/eff_spine_a_exchange", "exchange"},
        {"btnBingo", &LobbyLayer::onClickBingo, "lobby/bingo/eff_spine_a_bingo", "bingo"},
        {"btnInvite", &LobbyLayer::OnClickInvite, "lobby/icon/eff_spine_a_invite", "animation"},
        {"btnSend", &LobbyLayer::onClickSend, "lobby/icon/eff_spine_a_send", "send"},
        {"btnTurnTable", &LobbyLayer::onClickTurnTable, nullptr, nullptr},
        {"btnKOL", &LobbyLayer::OnClickKOL, nullptr, nullptr},
    };
    for (const Entry& entry : entries) {
        auto* button = dynamic_cast<eng::ui::Button*>(list->getChildByName(entry.name));
        if (!button)
            continue;
        button->SetScaleBtnNode(true);
        // Copied for the same reason as in initBottomBtns: the table is gone by the time of a tap.
        const auto tap = entry.tap;
        button->addClickEventListener([this, tap](eng::Ref* sender) { (this->*tap)(sender); });
        if (entry.skeleton)
            addLoopSkeleton(button, entry.skeleton, entry.animation);
    }
    // The survey button keeps its size when pressed.
    if (auto* survey = dynamic_cast<eng::ui::Button*>(list->getChildByName("btnSurvey")))
        survey->addClickEventListener([this](eng::Ref* sender) { onClickSurvey(sender); });
    if (eng::Node* sale = list->getChildByName("btnCountGift")) {
        // The layout may supply either kind of label, so both are tried; refreshTopBtnsPosition
        // writes the countdown with the same pair of casts.
        eng::Node* time = sale->getChildByName("labelTime");
        if (auto* text = dynamic_cast<eng::ui::TextBMFont*>(time))
            text->getRenderer()->setAdditionalKerning(-2);
        else if (auto* label = dynamic_cast<eng::Label*>(time))
            label->setAdditionalKerning(-2);
    }
    for (const char* titled : {"btnBingo", "btnInvite"})
        if (auto* button = dynamic_cast<eng::ui::Button*>(list->getChildByName(titled)))
            button->setTitleText("");
    if (eng::Node* kol = list->getChildByName("btnKOL"))
        addLoopSkeleton(kol, "lobby/icon/eff_spine_a_invite2", "animation", Vec2(37, 28));

    m_pBtnExchange = widgetOf(list, "btnExchange");
    // refreshTopBtnsPosition never decides whether this button shows, it only gives a visible one
    // its place. The choice therefore has to be made here, before that call.
    if (m_pBtnExchange)
        m_pBtnExchange->setVisible(confFlag(3));
    // As with exchange, the layout pass keeps what is set here. Later changes come from the bingo
    // event and the bingo timer.
    if (eng::Node* bingo = list->getChildByName("btnBingo"))
        bingo->setVisible(user()->m_iBingoSwitch == 1);
    m_pBtnInvite = widgetOf(list, "btnInvite");

    addRedPoint(list->getChildByName("btnSign"), 1102, user()->HasSignInAward(), Vec2(63, 59));
    addRedPoint(list->getChildByName("btnSurvey"), -1, true, Vec2(66, 70));
    addRedPoint(list->getChildByName("btnBingo"), 1104, user()->IfShowBingoRedPoint(), Vec2(74, 68));
    // addRedPoint accepts null, so a button absent from the layout needs no check on these lines.
    addRedPoint(m_pBtnInvite, 1105, user()->IfShowInviteActRedPoint(), Vec2(68, 63));
    addRedPoint(list->getChildByName("btnTurnTable"), 1108, user()->HaveTurnTableAward(), Vec2(63, 59));
    addRedPoint(list->getChildByName("btnKOL"), 1109, !QZOsApiBase::current()->GetSpreaderCode().empty(),
                Vec2(63, 59));
    // Has to stay last, since it also starts the sale, bingo and turntable timers for the buttons
    // that end up visible.
    refreshTopBtnsPosition();
}

// Lays the function list out from right to left, closing the gaps of hidden buttons, and restarts
// the timers tied to them. It can be called at any time and as often as needed; events, timers and
// taps all use it after a change.
void LobbyLayer::refreshTopBtnsPosition()
{
    eng::Node* list = m_pImgRightTop ? m_pImgRightTop->getChildByName("imgFunListLayer") : nullptr;
    if (!list)
        return;
    // Cursor for the next visible button. With service, offer and sale shown they stand at -146,
    // -246 and -346, and the one after at -456 because the sale button is 110 wide.
    float x = -146;
    // Shows or hides a button; a shown one stands at the cursor, which moves `width` left.
    const auto place = [&x, list](const char* name, bool visible, float width = 100) -> eng::Node* {
        // A button absent from the layout takes no room: the cursor stays where it was.
        eng::Node* button = list->getChildByName(name);
        if (!button)
            return nullptr;
        button->setVisible(visible);
        if (visible) {
            button->setPositionX(x);
            x -= width;
        }
        return button;
    };
    place("btnCS", true);
    // Shown while the one-coin gift is unbought, or later while the first recharge is unbought and
    // something has been paid. With the gift bought and a total of 0 it is hidden; with a total of
    // 6 and no first recharge it is shown.
    const bool offer = !bought(kOneCoinGiftFlag) || (!bought(kFirstRechargeFlag) && totalRecharge() > 0);
    place("btnOffer", offer);
    // Puts the cursor on the second slot. It already stands there when btnCS was placed; without
    // that button it would still be at -146.
    if (!offer)
        x = -246;

    const bool sale = user()->HasTimeSaleGift();
    // Stopped before the decision, so the timer runs only while the sale button is visible and
    // repeated calls do not leave an old countdown going.
    KillTimer(kSaleGiftTimer);
    // place() runs in the initializer whatever the outcome, so the button is also hidden here when
    // there is no sale.
    if (eng::Node* button = place("btnCountGift", sale, 110); button && sale) {
        // The remaining time is read afresh from the model on each pass, which corrects the count
        // that onEventTimer lowers by one per tick.
        m_iSaleGiftLeftTime = user()->GetSaleGiftLeftTime();
        eng::Node* time = button->getChildByName("labelTime");
        const std::string text = BaseFunc::secondsToTimeString(m_iSaleGiftLeftTime);
        if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(time))
            bitmap->setString(text);
        else if (auto* label = dynamic_cast<eng::Label*>(time))
            label->setString(text);
        SetTimer(kSaleGiftTimer, 1, -1);
    }
    place("btnSign", confFlag(9));
    place("btnSurvey", false);
    // Passing the button's own visibility back leaves it unchanged and only assigns a slot if it
    // is showing.
    if (eng::Node* exchange = list->getChildByName("btnExchange"))
        place("btnExchange", exchange->isVisible());

    KillTimer(kBingoTimer);
    // A hidden bingo button gets neither a slot nor a timer. Whoever wants it shown must make it
    // visible before calling this method.
    if (eng::Node* bingo = list->getChildByName("btnBingo"); bingo && bingo->isVisible()) {
        place("btnBingo", true);
        SetTimer(kBingoTimer, 1, -1);
    }
    const int* inviteTimes = user()->m_iInviteValues;
    place("btnInvite", serverNow() < inviteTimes[3] && user()->m_iInviteSwitch == 1);
    place("btnSend", confFlag(5));
    // Must run before the test below, because it is what decides whether the wheel is visible.
    SetTurnTableBtnShow();
    if (eng::Node* wheel = list->getChildByName("btnTurnTable"); wheel && wheel->isVisible())
        place("btnTurnTable", true);
    // Last in the row, so its coming and going moves no other button. A player who already has a
    // referrer does not see it.
    place("btnKOL", user()->m_iReferrerID == 0 && confFlag(10));
}

// Switches the wheel between two looks: a countdown while the turn is used up, the caption
// otherwise. It sets visibility but not position, which is left to refreshTopBtnsPosition.
void LobbyLayer::SetTurnTableBtnShow()
{
    eng::Node* list = m_pImgRightTop ? m_pImgRightTop->getChildByName("imgFunListLayer") : nullptr;
    eng::Node* wheel = list ? list->getChildByName("btnTurnTable") : nullptr;
    if (!wheel)
        return;
    eng::Node* text = wheel->getChildByName("btnTurnTableText");
    // Waiting for the next free turn: the countdown instead of the caption.
    if (user()->m_bSigninTurntableUsed) {
        // Both looks use the same child name, so adding one skeleton removes the other.
        addLoopSkeleton(wheel, "lobby/icon/eff_spine_a_zp2", "animation", Vec2(40, 42), kTurnTableAni);
        if (text)
            text->setVisible(false);
        // The label is made on first need and found by name afterwards, so repeated refreshes
        // reuse it.
        auto* time = dynamic_cast<eng::Label*>(wheel->getChildByName(kTurnTableTime));
        if (!time) {
            time = eng::Label::createWithBitmapFont("images/lobby_font/lobby_icon_num.fnt", "");
            // Fallback when the bitmap font cannot be loaded, so the label exists in either case.
            if (!time)
                time = eng::Label::createWithSystemFont("", "arial", 20);
            time->setName(kTurnTableTime);
            time->setPosition(40, 12);
            time->setAdditionalKerning(-3);
            time->setScale(0.9f);
            wheel->addChild(time);
        }
        // Kept for onEventTimer, which rewrites the countdown on each tick; onExit clears it
        // together with the other child pointers.
        m_pTurnTableTime = time;
        const int left = user()->m_iTurntableEndTime - serverNow();
        // The wait is already over, so the wheel is hidden without starting a timer. It comes back
        // through a refresh once the model holds new turntable data.
        if (left < 1) {
            wheel->setVisible(false);
            return;
        }
        time->setVisible(true);
        time->setString(BaseFunc::secondsToTimeString(left));
        // Killed first so that repeated refreshes restart the one timer.
        KillTimer(kTurnTableTimer);
        SetTimer(kTurnTableTimer, 1, -1);
    } else {
        if (text)
            text->setVisible(true);
        if (eng::Node* time = wheel->getChildByName(kTurnTableTime))
            time->setVisible(false);
        addLoopSkeleton(wheel, "lobby/icon/eff_spine_a_zp", "animation", Vec2(40, 42), kTurnTableAni);
    }
    // Reached in both looks: the feature flag must be on and the reward list filled. An empty list
    // means there is nothing to draw on the wheel yet.
    wheel->setVisible(confFlag(7) && !user()->m_vcSigninRewardType.empty());
}

// ---------------------------------------------------------------- side panels

void LobbyLayer::initBigPrizeBull()
{
    // Built once per stay on the screen. onExit sets the pointer to null, which is what allows the
    // next entry to build it again.
    if (m_pBigPrizeBull || !m_pImgRightTop)
        return;
    m_pBigPrizeBull = VexaBigPrizeBull::create();
    m_pBigPrizeBull->setPositionY(-215);
    m_pImgRightTop->addChild(m_pBigPrizeBull);
}

// Builds the rank panel or refreshes the one that is there. A plain call wants rank data and the
// feature flag; a call from a rank event skips both tests, and only such a call refreshes an
// existing panel.
void LobbyLayer::ShowSmallRank(bool fromRankEvent)
{
    if (m_pSmallRank) {
        if (fromRankEvent && slots().refreshLobbySmallRank)
            slots().refreshLobbySmallRank(m_pSmallRank);
        return;
    }
    if (!fromRankEvent && (DataModel::getInstance()->m_vcVipRank.empty() || !confFlag(1)))
        return;
    if (!m_pImgLeftMiddle || !slots().createLobbySmallRank)
        return;
    m_pSmallRank = slots().createLobbySmallRank(1);
    if (!m_pSmallRank)
        return;
    // Starts at -92 and slides to 92 within a sixth of a second.
    m_pSmallRank->setPosition(-92, 0);
    m_pImgLeftMiddle->addChild(m_pSmallRank);
    m_pSmallRank->runAction(eng::EaseOut::create(eng::MoveTo::create(kPanelSlide, Vec2(92, 0)), 1.3f));
}

// Builds the chat strip once. It is parked out of view at first, so `delay` only postpones the
// slide, not the creation.
void LobbyLayer::ShowSmallChat(float delay)
{
    if (m_pSmallChat || !m_pImgRightBottom || !slots().createLobby_SmallChatLayer)
        return;
    m_pSmallChat = slots().createLobby_SmallChatLayer();
    if (!m_pSmallChat)
        return;
    // Off the window's left edge, then in by 315.
    const float width = std::min(windowWidth(), kMaxWidth);
    // x counts from the right-bottom panel. At a width of 1280 it starts at -1535 and ends at
    // -1220; at 1680 it goes from -1935 to -1620. In both cases it ends at 60 minus the width.
    // Windows narrower than 1400 place it higher, at 130.
    m_pSmallChat->setPosition(-255 - width, windowWidth() < 1400 ? 130 : 40);
    m_pImgRightBottom->addChild(m_pSmallChat);
    m_pSmallChat->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(kPanelSlide, Vec2(315, 0))));
}

void LobbyLayer::showExplodeCoinEffect(long long amount, bool chain, int kind, const Vec2& from, const Vec2& to)
{
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene)
        return;
    AudioMgr::getInstance()->playEffect("sounds/lobby_coin_fly.mp3");
    // Blocks the screen while the coins fly. The finish callback below lifts the mask, and kind 3
    // lifts it at once.
    ShowMaskLayout(true);
    auto* burst = new LobbyExplodeCoinLayer();
    burst->m_lAmount = amount;
    burst->m_bContinueChain = chain;
    burst->m_iKind = kind;
    if (kind == 3)
        ShowMaskLayout(false);
    const float width = windowWidth();
    const bool wide = width >= kMaxWidth;
    // The narrow formulas meet the wide constants at 1680: 840 - 845 is -5, and 809 - 840 is -31.
    // At 1280 they give -205 and 169.
    if (kind == 2)
        burst->m_ptMoveOffset = wide ? Vec2(-5, -4) : Vec2(width / 2 - 845, -4);
    else
        burst->m_ptMoveOffset = wide ? Vec2(-31, 0) : Vec2(809 - width / 2, 0);
    burst->SetStartPoint(from);
    burst->SetEndPoint(to);
    burst->SetGetMoneyTextPoint(GameSceneBase::m_ptSceneMid);
    // A chained burst gets no callback here, so except for kind 3 this call leaves the mask up.
    if (!chain)
        // The burst lives on the scene: the screen may have left before it ends.
        burst->m_finishCallback = [] {
            if (LobbyLogic::hasInstance() && logic()->m_pLobbyLayer)
                logic()->m_pLobbyLayer->ShowMaskLayout(false);
        };
    scene->addChild(burst, kWindowZOrder);
    // The scene now holds the burst, so the reference from `new` is given up.
    burst->release();
}

void LobbyLayer::ForceShowMenu()
{
    if (m_pMoreFun)
        m_pMoreFun->ForceShowMenu();
}

// ---------------------------------------------------------------- taps

void LobbyLayer::onClickPersonInfo(eng::Ref*)
{
    if (slots().createLobbyHomeLayer)
        openOn(this, slots().createLobbyHomeLayer(0), kWindowZOrder);
}

void LobbyLayer::onClickShop(eng::Ref*)
{
    playButton(1);
    // The offer comes first and the shop opens only when the callback reports that no offer was
    // shown. The callback looks the screen up again instead of capturing `this`.
    logic()->showGiftRechargeLayer(
        4,
        [](bool shown) {
            // The screen may have left while the offer was open.
            if (!shown && LobbyLogic::hasInstance() && logic()->m_pLobbyLayer)
                logic()->showLobbyShopLayer(logic()->m_pLobbyLayer);
        },
        true, nullptr);
    LobbyLogic::BehaviourLog("store_pop", 5, 1, 0);
}

void LobbyLayer::onClickMail(eng::Ref*)
{
    playButton(1);
    logic()->showMailLayer();
}

void LobbyLayer::onClickNotice(eng::Ref*)
{
    playButton(1);
    LobbyLogic::BehaviourLog("news_pop", 3, 2, 0);
    logic()->showLobbyBullLayer();
}

// A null sender means the window is opened by code, not by a tap. The handlers that test it then
// skip the click sound, and some also log a different value or tell the window.
void LobbyLayer::OnClickVip(eng::Ref* sender)
{
    if (sender)
        playButton(0);
    if (slots().createLobbyVipLayer)
        openOn(this, slots().createLobbyVipLayer(), kWindowZOrder);
}

void LobbyLayer::OnClickBtnDecorate(eng::Ref* sender)
{
    if (sender) {
        playButton(0);
        LobbyLogic::BehaviourLog("decorate_pop", 35, 0, 0);
    }
    // The same window as in onClickPersonInfo, opened with 1 instead of 0.
    if (slots().createLobbyHomeLayer)
        openOn(this, slots().createLobbyHomeLayer(1), kWindowZOrder);
}

void LobbyLayer::OnClickBtnTask(eng::Ref* sender)
{
    if (sender)
        playButton(0);
    // Negative values mean still locked: -1 shows the "tomorrow" line, and -3 shows the days line
    // with 3 filled in. Zero or more opens the window.
    const int days = user()->GetDailyTaskUnlockDays();
    if (days < 0) {
        if (days < -1)
            BaseLogic::getInstance()->ShowToast(withNumber(QZGameBaseText::GetText(kTextDaysLeft), -days));
        else
            BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kTextTasksTomorrow));
        return;
    }
    LobbyLogic::BehaviourLog("task_pop", 37, sender ? 0 : 1, 0);
    if (slots().createLobbyDailyTaskLayer)
        openOn(this, slots().createLobbyDailyTaskLayer(), kWindowZOrder);
}

void LobbyLayer::onClickCS(eng::Ref*)
{
    // The click is logged even when no service address is configured and only a toast appears.
    playButton(1);
    LobbyLogic::BehaviourLog("service_click", 12, 2, 0);
    const std::string& service = GameConfModel::getInstance()->m_strServiceUrl;
    if (service.empty())
        BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kTextNoService));
    else
        LobbyLogic::OpenOutsideUrl(service);
}

void LobbyLayer::onClickOffer(eng::Ref*)
{
    playButton(1);
    // Follows the rule that shows the button: once the one-coin gift is bought, the tap goes
    // straight to the first recharge window.
    if (bought(kOneCoinGiftFlag)) {
        openFirstRecharge(this);
        return;
    }
    LobbyLogic::BehaviourLog("gift_pop", 5, 2, 9020);
    if (!slots().createLobby100GiftLayer)
        return;
    // Runs when the gift window closes. The first recharge offer follows only if nothing was
    // bought just now, that offer is still open and the player has paid before. It captures
    // nothing, since the screen may have been replaced meanwhile.
    const auto closed = [](bool boughtNow) {
        if (boughtNow || bought(kFirstRechargeFlag) || totalRecharge() < 1)
            return;
        if (LobbyLogic::hasInstance() && logic()->m_pLobbyLayer)
            openFirstRecharge(logic()->m_pLobbyLayer);
    };
    openOn(this, slots().createLobby100GiftLayer(0, closed), kWindowZOrder);
}

void LobbyLayer::onClickTimeSaleGift(eng::Ref*)
{
    playButton(1);
    logic()->ShowTimeSaleGift(0, nullptr, 5);
}

void LobbyLayer::onClickSign(eng::Ref*)
{
    playButton(1);
    logic()->showSignLayer(false);
}

void LobbyLayer::onClickBingo(eng::Ref*)
{
    playButton(1);
    LobbyLogic::BehaviourLog("bingo_pop", 26, 1, 0);
    logic()->showBingoLayer(false);
}

void LobbyLayer::OnClickInvite(eng::Ref* sender)
{
    if (sender)
        playButton(1);
    LobbyLogic::BehaviourLog("invite_pop", 31, sender ? 1 : 2, 0);
    if (slots().createLobbyInviteActLayer)
        openOn(this, slots().createLobbyInviteActLayer(sender == nullptr), 0);
}

void LobbyLayer::onClickSend(eng::Ref*)
{
    playButton(1);
    LobbyLogic::BehaviourLog("send_pop", 27, 1, 0);
    logic()->showSendLayer();
    // The window opens on each tap, but the info is requested once; the flag falls again when
    // kSendInfoTimer sees the day change.
    if (m_bGoldGiftInfoSent)
        return;
    BaseFunc::getInstance()->BlockUI(10);
    HttpMgr::getInstance()->GetGoldGiftInfo();
    m_bGoldGiftInfoSent = true;
    SetTimer(kSendInfoTimer, 1, -1);
}

void LobbyLayer::onClickTurnTable(eng::Ref*)
{
    playButton(1);
    LobbyLogic::BehaviourLog("wheel_pop", 36, 1, 0);
    logic()->ShowTurnTableLayer();
}

void LobbyLayer::OnClickKOL(eng::Ref* sender)
{
    if (sender)
        playButton(1);
    if (slots().createLobbyKOLInviteLayer)
        openOn(this, slots().createLobbyKOLInviteLayer(sender == nullptr), 0);
    // Recorded for automatic and tapped openings alike, even if the slot is empty and no window
    // appears.
    logic()->SetUserLocalDefaultInfoInt("SHOW_KOL_INVITE", 1);
}

void LobbyLayer::onClickMore(eng::Ref*)
{
    playButton(1);
    logic()->showLobbyMoreFunlayer();
}

void LobbyLayer::onClickCD(eng::Ref*)
{
    playButton(1);
    logic()->showLobbyCDKeyLayer();
}
