/*
 * Runs the seven-day sign-in window on the sign-in state kept in UserInfoModel. onEnter builds the
 * panel, starts the countdown and shortly afterwards lets InitInfo create the boxes, filling two
 * vectors indexed by day minus one. A collect press sends the request and, for days 1 to 6, also
 * flies a light trail to the pot; reply and trail can end in either order. Both call ShowReward,
 * which acts only when the trail is over and the reward has arrived. When the countdown runs out,
 * ChangeToAnotherDay moves the model and the boxes to the next day or to a new week.
 */
#include "lobby/activities/LobbyDailySignLayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/MotionStreak.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/ActionEase.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/MoveActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/LobbyServices.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr const char* kSheet = "images/lobby_shop.plist";
constexpr const char* kPanelSkel = "lobby/7dayssign/eff_spine_a_signin_panel.skel";
constexpr const char* kPanelAtlas = "lobby/7dayssign/eff_spine_a_signin_panel.atlas";
constexpr const char* kBoxSkel = "lobby/7dayssign/eff_spine_a_Signin_box.skel";
constexpr const char* kBoxAtlas = "lobby/7dayssign/eff_spine_a_signin_box.atlas";
constexpr const char* kDaySkel = "lobby/7dayssign/eff_spine_a_signin_inventory.skel";
constexpr const char* kDayAtlas = "lobby/7dayssign/eff_spine_a_signin_inventory.atlas";
constexpr const char* kStampSkel = "lobby/7dayssign/eff_spine_a_signin_label.skel";
constexpr const char* kStampAtlas = "lobby/7dayssign/eff_spine_a_signin_label.atlas";
constexpr const char* kStampName = "AniGet";
constexpr const char* kTrail = "images/lobby_sign_light.png";
constexpr const char* kUnknownIcon = "images/lobby_main/icon_unknown.png";
constexpr const char* kComingBg = "images/lobby_bg/daily_coming_bg.png";
constexpr const char* kComingText = "images/lobby_main/daily_coming_txt_bg.png";
constexpr const char* kPotFont = "images/lobby_font/Vexa_daily_num6.fnt";
constexpr int kDays = 7;
// Days 1 to 6 have a box node of their own; the seventh is the large box m_pBoxAni, which has
// index 6 in onBtnGetClick.
constexpr int kSmallBoxes = 6;
// The reply's head is three 32-bit values: result at 0, day at 4 and pair count at 8. Pairs of
// kind and amount follow, eight bytes each.
constexpr int kReplyHead = 12;
constexpr int kPairSize = 8;
constexpr int kOneDay = 86400;
constexpr int kWindowTop = 10;
constexpr float kFrame = 1.0f / 30.0f;

// Start, control points and duration of the trail of days 1 to 6.
struct TrailPath {
    eng::Vec2 start, first, second;
    float seconds;
};
// Indexed from 0 for day 1, like kDayFonts and kAmountOffsets. All trails end at kTrailEnd.
const TrailPath kTrails[kSmallBoxes] = {
    {{-356, 12}, {-280, 200}, {-120, 200}, 0.5f},
    {{-412, -160}, {-300, 250}, {-100, 250}, 2.0f / 3.0f},
    {{-214, -160}, {-180, 220}, {-100, 220}, 2.0f / 3.0f},
    {{180, -160}, {150, 150}, {20, 250}, 2.0f / 3.0f},
    {{417, -160}, {250, 250}, {120, 250}, 2.0f / 3.0f},
    {{353, 10}, {300, 200}, {120, 250}, 0.5f},
};
const eng::Vec2 kTrailEnd(-33, 100);
const char* const kDayFonts[kSmallBoxes] = {
    "images/lobby_font/Vexa_daily_num1.fnt", "images/lobby_font/Vexa_daily_num1.fnt",
    "images/lobby_font/Vexa_daily_num2.fnt", "images/lobby_font/Vexa_daily_num3.fnt",
    "images/lobby_font/Vexa_daily_num4.fnt", "images/lobby_font/Vexa_daily_num4.fnt",
};
const eng::Vec2 kAmountOffsets[kSmallBoxes] = {{52, -62}, {56, -82}, {56, -82}, {56, -82}, {56, -82}, {52, -62}};

UserInfoModel* user() { return UserInfoModel::getInstance(); }

std::string printed(const char* pattern, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Builds the skeleton's animation names: day 3 with "idle" gives "D3_idle".
std::string dayAnimation(int day, const char* kind) { return "D" + std::to_string(day) + "_" + kind; }

// Plays `first` once and queues `loop` behind it on the same track; without `loop` nothing
// follows. A null skeleton is ignored, so callers pass boxes that failed to load without a test.
void play(SkeletonAnimationExtends* skeleton, const std::string& first, const char* loop)
{
    if (!skeleton)
        return;
    skeleton->setAnimation(0, first, false);
    if (loop)
        skeleton->addAnimation(0, loop, true);
    // No time passes in this update; it only lets the skeleton take up the new animation at once.
    skeleton->update(0);
}

void playLoop(SkeletonAnimationExtends* skeleton, const char* name)
{
    if (skeleton) {
        skeleton->setAnimation(0, name, true);
        skeleton->update(0);
    }
}

eng::Sprite* pictureOf(const std::string& name)
{
    // A name may stand for a frame of a loaded sheet or for a separate file; the sheet is asked
    // first.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

void enable(eng::ui::Button* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

void sendBehaviour(const char* name, int value1, long long value2)
{
    // The log takes an int, so an amount of 3,000,000,000 is sent as 2,147,483,647 instead of
    // wrapping to a negative number.
    const int clamped = static_cast<int>(std::min<long long>(std::max<long long>(value2, INT_MIN), INT_MAX));
    HttpMgr::getInstance()->SendBehaviourLog(name, 21, 999, value1, clamped, "", "", "", "", "", true);
}

std::string potText(long long coins) { return BaseFunc::GetMoneyString(coins, 0, false, ','); }

int serverNow() { return BaseFunc::getInstance()->GetCurrentServerTime(); }
} // namespace

LobbyDailySignLayer::LobbyDailySignLayer() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
    m_bAnimated = false;
}

void LobbyDailySignLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// ---------------------------------------------------------------- the user's sign-in state

bool LobbyDailySignLayer::Collected(int day)
{
    // Days count from 1 and the state array from 0. A day outside 1 to 7 counts as not collected,
    // so callers may pass the model's day unchecked.
    return day >= 1 && day <= kDays && user()->m_iSignInState[day - 1] == 1;
}

bool LobbyDailySignLayer::IsCoins(int day)
{
    const std::vector<QZPropInfo>& rewards = user()->m_vcSignInReward;
    // False as well while the reward list is shorter than the day asked for; AmountOf gives 0 in
    // that case.
    return day >= 1 && day <= static_cast<int>(rewards.size()) && rewards[day - 1].m_iPropId == 1;
}

long long LobbyDailySignLayer::AmountOf(int day)
{
    const std::vector<QZPropInfo>& rewards = user()->m_vcSignInReward;
    return day >= 1 && day <= static_cast<int>(rewards.size()) ? rewards[day - 1].m_lPropNum : 0;
}

eng::Node* LobbyDailySignLayer::DayNode(int index) const
{
    return m_pImgCenter ? m_pImgCenter->getChildByName(printed("nodeAward%d", index)) : nullptr;
}

// ---------------------------------------------------------------- entering

void LobbyDailySignLayer::onEnter()
{
    AddPlist(kSheet);
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    sendBehaviour("signin_pop", 1, 0);
    // Without the centre panel neither InitInfo nor the countdown is started, which is why the
    // later methods use m_pImgCenter without a test.
    if (!m_pImgCenter)
        return;
    AddPanel();
    m_pCloseButton = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnClose"));
    if (m_pCloseButton) {
        m_pCloseButton->setLocalZOrder(kWindowTop);
        m_pCloseButton->SetScaleBtnNode(true);
        m_pCloseButton->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    }
    if (eng::Node* time = m_pImgCenter->getChildByName("sprTime")) {
        m_pTimeText = dynamic_cast<eng::ui::TextBMFont*>(time->getChildByName("txtTime"));
        if (m_pTimeText && m_pTimeText->getRenderer())
            m_pTimeText->getRenderer()->setAdditionalKerning(-8);
        // The time panel starts lower down and slides up to y -360 after a pause of a sixth of a
        // second.
        time->setPositionY(-467);
        time->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f / 6.0f),
                                              eng::MoveTo::create(11.0f / 30.0f, eng::Vec2(0, -360))));
    }
    // The vectors of boxes and buttons stay empty until this fires, so code that the countdown can
    // reach checks their size before indexing.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([this] { InitInfo(); })));
    // Below zero when the next sign-in time has already passed; the text then shows zero and the
    // first tick changes the day.
    m_iLeftSeconds = SaturatingSub(user()->m_iNextSignInTime, serverNow());

    ShowLeftTime();
    SetTimer(kCountdownTimer, 1, -1);
    AudioMgr::PlayPopLayerSound(1);
}

void LobbyDailySignLayer::AddPanel()
{
    if (auto* panel = SkeletonAnimationExtends::createWithBinaryFile(kPanelSkel, kPanelAtlas, 1)) {
        panel->setName("signPanel");
        m_pImgCenter->addChild(panel, -1);
        play(panel, "appear", "idle");
    }
    m_pBoxAni = SkeletonAnimationExtends::createWithBinaryFile(kBoxSkel, kBoxAtlas, 1);
    if (!m_pBoxAni)
        return;
    m_pBoxAni->setName("signBox");
    m_pBoxAni->setCascadeOpacityEnabled(true);
    m_pImgCenter->addChild(m_pBoxAni, -1);
    // The large box loops "show" only while day 7 can be collected, and "idle" otherwise.
    const bool show = user()->m_iSignInDay == kDays && !Collected(kDays);
    play(m_pBoxAni, "appear", show ? "show" : "idle");
}

void LobbyDailySignLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
    if (LobbyLogic::hasInstance())
        LobbyLogic::getInstance()->m_iLastSignShowTime = serverNow();
    sendBehaviour("signin_pop", 0, 0);
}

void LobbyDailySignLayer::ShowLeftTime()
{
    if (m_pTimeText)
        m_pTimeText->setString(BaseFunc::secondsToTimeString(std::max(m_iLeftSeconds, 0)));
}

// ---------------------------------------------------------------- the seven boxes

void LobbyDailySignLayer::InitInfo()
{
    m_llPotCoins = 0;
    m_vcDayAnis.clear();
    m_vcGetButtons.clear();
    for (int i = 0; i < kSmallBoxes; ++i)
        AddDayBox(i);
    // The seventh day's coins are in the pot from the start, while days 1 to 6 add theirs once
    // collected. With 5000 on day 7 and days 1 and 2 collected for 100 and 200, the pot shows
    // 5300.
    if (IsCoins(kDays))
        m_llPotCoins = SaturatingAdd(m_llPotCoins, AmountOf(kDays));
    ShowPot();
    auto* last = dynamic_cast<eng::ui::Button*>(m_pImgCenter->getChildByName("btnGet7"));
    if (last)
        last->addClickEventListener([this](eng::Ref* sender) { onBtnGetClick(sender, kSmallBoxes); });
    // Pushed even when null, so that index 6 stays the seventh day's.
    m_vcGetButtons.push_back(last);
    const bool lastDay = user()->m_iSignInDay == kDays;
    enable(last, lastDay && !Collected(kDays));
    if (lastDay && Collected(kDays))
        AddStamp(m_pBoxAni, -52);
}

void LobbyDailySignLayer::AddDayBox(int index)
{
    eng::Node* node = DayNode(index);
    SkeletonAnimationExtends* box = SkeletonAnimationExtends::createWithBinaryFile(kDaySkel, kDayAtlas, 1);
    if (node) {
        node->setLocalZOrder(5);
        if (box) {
            box->setName("dayBox");
            node->addChild(box, 1);
        }
        // Places the sixth day's node at order 0, below the other five at 5.
        if (index == kSmallBoxes - 1)
            node->setLocalZOrder(0);
    }
    AddRewardPicture(box, index);
    if (Collected(index + 1) && IsCoins(index + 1))
        m_llPotCoins = SaturatingAdd(m_llPotCoins, AmountOf(index + 1));

    AddAmountLabel(box, index);
    auto* button = node ? dynamic_cast<eng::ui::Button*>(node->getChildByName("btnGet")) : nullptr;
    if (button)
        button->addClickEventListener([this, index](eng::Ref* sender) { onBtnGetClick(sender, index); });
    // Button and box are both stored even when null: a skipped entry would shift every later day
    // by one.
    m_vcGetButtons.push_back(button);
    SetDayState(box, button, index);
    if (box)
        box->update(0);
    m_vcDayAnis.push_back(box);
}

void LobbyDailySignLayer::AddRewardPicture(SkeletonAnimationExtends* box, int index)
{
    if (!box)
        return;
    const int day = index + 1;
    int pile = 0;
    eng::Sprite* picture = IsCoins(day) ? pictureOf(BaseFunc::GetGoldIconName(AmountOf(day), pile))
                                        : pictureOf(kUnknownIcon);
    if (!picture)
        return;
    picture->setName("dayReward");
    picture->setAnchorPoint(eng::Vec2(0.5f, 0));
    picture->setPosition(IsCoins(day) && (day == 4 || day == 5) ? -8.0f : 0.0f, -45);
    // Pictures of larger piles are scaled down, and more so in the boxes of days 1 and 6.
    if (IsCoins(day) && pile >= 3)
        picture->setScale(day == 1 || day == 6 ? 0.7f : 0.9f);
    // Hung into the skeleton's slot, "jinbi3" for day 3, so the picture follows the box's
    // animation.
    box->addSlotExAttachment("jinbi" + std::to_string(day), picture, true, false, true, false, false, false, false);
}

void LobbyDailySignLayer::AddAmountLabel(SkeletonAnimationExtends* box, int index)
{
    if (!box)
        return;
    const int day = index + 1;
    eng::Label* amount = eng::Label::createWithBitmapFont(kDayFonts[index],
                                                          BaseFunc::GetMoneyString(AmountOf(day), 2, false, ','));
    if (!amount)
        return;
    amount->setName("dayAmount");
    // Anchored at the right edge, so longer amounts grow to the left.
    amount->setAnchorPoint(eng::Vec2(1, 0.5f));
    amount->setScale(day == 1 || day == 6 ? 0.8f : 1.0f);
    amount->setPosition(kAmountOffsets[index]);
    amount->setAdditionalKerning(day == 3 || day == 4 ? -9 : -13);
    box->addSlotExAttachment("shuzi" + std::to_string(day), amount, true, false, true, false, false, false, false);
}

// Gives a box one of three looks. With today at 3, day 1 collected and day 2 missed: day 1 plays
// "appear2" and gets a stamp, day 2 plays "appear3", day 3 plays "appear" and then "idle" with its
// button enabled, and day 4 plays "appear3" like the missed one.
void LobbyDailySignLayer::SetDayState(SkeletonAnimationExtends* box, eng::ui::Button* button, int index)
{
    const int day = index + 1;
    const int today = user()->m_iSignInDay;
    const bool open = day == today && !Collected(day);
    enable(button, open);
    if (open) {
        play(box, dayAnimation(day, "appear"), dayAnimation(day, "idle").c_str());
    } else if (day <= today && Collected(day)) {
        play(box, dayAnimation(day, "appear2"), nullptr);
        AddStamp(DayNode(index), day == 1 || day == 6 ? -37 : -52);
    } else {
        play(box, dayAnimation(day, "appear3"), nullptr);
    }
}

void LobbyDailySignLayer::AddStamp(eng::Node* parent, float y)
{
    // The name check allows repeated calls for one box without a second stamp; StartNewWeek finds
    // the stamps to remove by the same name.
    if (!parent || parent->getChildByName(kStampName))
        return;
    auto* stamp = SkeletonAnimationExtends::createWithBinaryFile(kStampSkel, kStampAtlas, 1);
    if (!stamp)
        return;
    stamp->setName(kStampName);
    stamp->setPositionY(y);
    parent->addChild(stamp, 9);
    play(stamp, "appear", nullptr);
}

void LobbyDailySignLayer::ShowPot()
{
    // The label is created once; later calls change only its text.
    if (m_pPotLabel) {
        m_pPotLabel->setString(potText(m_llPotCoins));
        return;
    }
    m_pPotLabel = eng::Label::createWithBitmapFont(kPotFont, potText(m_llPotCoins));
    if (!m_pPotLabel)
        return;
    m_pPotLabel->setName("potAmount");
    m_pPotLabel->setAdditionalKerning(-12);
    m_pPotLabel->setRotation(7);
    if (m_pBoxAni)
        m_pBoxAni->addSlotExAttachment("D7_shuzi", m_pPotLabel, true, false, true, false, false, false, false);
    else
        m_pImgCenter->addChild(m_pPotLabel);
}

// ---------------------------------------------------------------- collecting

void LobbyDailySignLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    CloseLayer(true);
}

void LobbyDailySignLayer::onBtnGetClick(eng::Ref*, int dayIndex)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnGetClick");
    // The index check comes before the vectors are used, and a pending request stops a second
    // press from sending the sign-in twice.
    if (dayIndex < 0 || dayIndex >= static_cast<int>(m_vcGetButtons.size()) || IsRequestPending())
        return;
    // The record is all zeros and names no day; the day that gets credited comes from the reply.
    std::vector<char> record(148, 0);
    // A negative result leaves before the timer starts and the button is disabled, so the user can
    // press again.
    if (HttpMgr::getInstance()->SendAsyncRequest(kSignInMsg, record.data(), 148, this, true) < 0)
        return;
    StartRequestTimer(5);
    enable(m_vcGetButtons[dayIndex], false);
    // The large box has no trail. m_bFlying stays false, and the reply alone brings up the reward.
    if (dayIndex >= kSmallBoxes) {
        play(m_pBoxAni, "Click", "idle");
        AddStamp(m_pBoxAni, -52);
        return;
    }
    play(m_vcDayAnis[dayIndex], dayAnimation(dayIndex + 1, "Click"), nullptr);
    ShowFlyAni(dayIndex);
}

void LobbyDailySignLayer::ShowFlyAni(int dayIndex)
{
    // The window cannot be closed by its button during the flight; ShowReward enables it again.
    enable(m_pCloseButton, false);
    m_bFlying = true;
    const TrailPath& path = kTrails[dayIndex];
    eng::MotionStreak* streak = eng::MotionStreak::create(0.5f, 1, 56, eng::Color3B::WHITE, kTrail);
    streak->setName("signTrail");
    streak->setBlendFunc(eng::BlendFunc::ADDITIVE);
    streak->setPosition(path.start);
    m_pImgCenter->addChild(streak, kWindowTop);
    eng::BezierConfig curve;
    curve.endPosition = kTrailEnd;
    curve.controlPoint_1 = path.first;
    curve.controlPoint_2 = path.second;
    // Day 1 flies for 0.5 s and rests for 5/6 s, so ShowReward is called here after about 1.33 s.
    // A reply that came earlier has been waiting for this call; if none has come, this call
    // returns and the reply's own call shows the reward.
    streak->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::BezierTo::create(path.seconds, curve), 1),
        eng::CallFunc::create([this, dayIndex] { OnTrailLanded(dayIndex); }), eng::DelayTime::create(5.0f / 6.0f),
        eng::CallFunc::create([this] {
            // Has to be cleared before the call below, which returns at once while the trail
            // counts as flying.
            m_bFlying = false;
            ShowReward();
        }),
        eng::RemoveSelf::create(true)));
}

void LobbyDailySignLayer::OnTrailLanded(int dayIndex)
{
    play(m_pBoxAni, "hit", "idle");
    const int day = dayIndex + 1;
    if (IsCoins(day)) {
        // Adds what the box displayed, since the reply may not be there yet; the balance itself is
        // credited from the reply in CreditReply.
        m_llPotCoins = SaturatingAdd<long long>(m_llPotCoins, AmountOf(day));
        ShowPot();
    }
    AddStamp(DayNode(dayIndex), day == 1 || day == 6 ? -37 : -52);
    // The trail has ended before the answer, so input is blocked until CallBackAsyncHttpRes lifts
    // the block.
    if (!m_bRewardArrived)
        BaseFunc::getInstance()->BlockUI(10);
}

// ---------------------------------------------------------------- the reply

void LobbyDailySignLayer::CallBackAsyncHttpRes(char* data, int length, char* url, int messageId, int errorCode)
{
    BasePopView::CallBackAsyncHttpRes(data, length, url, messageId, errorCode);
    BaseFunc::getInstance()->unBlockUI();
    if (messageId != kSignInMsg)
        return;
    if (errorCode != 0) {
        BaseLogic::getInstance()->ShowToast(printed("Network error code[%d]", errorCode));
        CloseLayer(true);
        return;
    }
    // m_bRewardArrived is never reset, so one window credits at most one reply; a second one only
    // closes it.
    if (m_bRewardArrived || !ReadReply(data, length)) {
        CloseLayer(true);
        return;
    }
    // Credited at once, even while the trail still flies, so the balance does not depend on the
    // animation reaching its end.
    CreditReply();
    ShowReward();
}

bool LobbyDailySignLayer::ReadReply(const char* data, int length)
{
    HttpReplyReader reply(data, length);
    // The result is tested before the full head is required: a refusal of four bytes is dropped
    // without the log entry that a short success gets.
    if (!reply.has(0, 4) || reply.i32(0) != 0)
        return false;
    if (!reply.has(0, kReplyHead)) {
        FormatLog("sign-in reply of " + std::to_string(length) + " bytes is too short, dropped");
        return false;
    }
    const int day = reply.i32(4);
    // CreditReply and ShowReward index the seven-day state with day - 1 and rely on this range.
    if (day < 1 || day > kDays) {
        FormatLog("sign-in reply of day " + std::to_string(day) + " dropped");
        return false;
    }
    // Bounded by kMaxPairs as well, because the pairs are copied into the fixed arrays of
    // m_stSignInRes.
    const int count = std::min(reply.fitCount(reply.i32(8), kReplyHead, kPairSize), SignInReward::kMaxPairs);
    // Checked before m_stSignInRes is touched, so a rejected reply leaves no partial reward
    // behind.
    for (int i = 0; i < count; ++i) {
        if (reply.i32(kReplyHead + i * kPairSize + 4) < 0) {
            FormatLog("sign-in reply with an amount below zero dropped");
            return false;
        }
    }
    m_stSignInRes = SignInReward();
    m_stSignInRes.iDay = day;
    m_stSignInRes.iCount = count;
    for (int i = 0; i < count; ++i) {
        m_stSignInRes.iKinds[i] = reply.i32(kReplyHead + i * kPairSize);
        m_stSignInRes.iAmounts[i] = reply.i32(kReplyHead + i * kPairSize + 4);
    }
    m_bRewardArrived = true;
    return true;
}

void LobbyDailySignLayer::CreditReply()
{
    UserInfoModel* model = user();
    model->m_iSignInState[m_stSignInRes.iDay - 1] = 1;
    long long coins = 0;
    for (int i = 0; i < m_stSignInRes.iCount; ++i) {
        // Only kind 1 changes the coin balance and the logged sum; ShowReward displays the other
        // kinds.
        if (m_stSignInRes.iKinds[i] != 1)
            continue;
        model->m_lCoins = SaturatingAdd<int64_t>(model->m_lCoins, m_stSignInRes.iAmounts[i]);
        coins += m_stSignInRes.iAmounts[i];
    }
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    sendBehaviour("sighin_collect", m_stSignInRes.iDay, coins);
    HttpMgr::PostRedPoint(kRedPointSign, false);
}

void LobbyDailySignLayer::ShowReward()
{
    // Called from the reply and from the trail's end; whichever comes first returns here and the
    // later one goes on.
    if (m_bFlying || !m_bRewardArrived)
        return;
    enable(m_pCloseButton, true);
    m_bNotifyLobbyOnClose = false;
    long long coins = 0;
    long long other = 0;
    bool hasCoins = false;
    // Coins and other kinds are summed apart, and coins win: 500 coins plus 2 of another kind show
    // as 500 with option 3. Without any coin pair the other sum is shown with option -1.
    for (int i = 0; i < m_stSignInRes.iCount; ++i) {
        const bool isCoins = m_stSignInRes.iKinds[i] == 1;
        (isCoins ? coins : other) += m_stSignInRes.iAmounts[i];
        hasCoins = hasCoins || isCoins;
    }
    // Taken once and captured below, so a day change while the pop-up is open does not alter what
    // happens on closing.
    const bool lastDay = user()->m_iSignInDay == kDays;
    LobbyServices::RewardPopUp reward;
    reward.kind = 0;
    reward.coins = hasCoins ? coins : other;
    reward.option = hasCoins ? 3 : -1;
    reward.zOrder = kRewardZOrder;
    if (lastDay || hasCoins) {
        // The pop-up's callback can run after CloseLayer below, so it holds a reference that keeps
        // this window alive.
        eng::RefPtr<LobbyDailySignLayer> self(this);
        reward.closed = [self, coins, hasCoins, lastDay] { self->OnRewardClosed(coins, hasCoins, lastDay); };
    }
    eng::Node* lobby = LobbyLogic::hasInstance() ? LobbyLogic::getInstance()->m_pLobbyLayer : nullptr;
    LobbyServices::ShowReward(lobby, reward);
    // On the seventh day the window stays open, because the come-back tip is shown in it after the
    // pop-up closes.
    if (!lastDay && hasCoins)
        CloseLayer(true);
    user()->m_iSignInState[m_stSignInRes.iDay - 1] = 1;
}

void LobbyDailySignLayer::OnRewardClosed(long long coins, bool hasCoins, bool lastDay)
{
    if (lastDay) {
        // The tip is added to this window, so it is skipped when the window has left the scene in
        // the meantime.
        if (isRunning())
            ShowTommorTip(coins);
        return;
    }
    if (hasCoins && LobbyLogic::hasInstance())
        LobbyLogic::getInstance()->showExplodeCoinEffect(coins, true, 0, eng::Vec2(), eng::Vec2());
}

// ---------------------------------------------------------------- come back tomorrow

void LobbyDailySignLayer::ShowTommorTip(long long coins)
{
    eng::ui::Layout* overlay = BaseFunc::createColorSprite(eng::Color4B(0, 0, 0, 255));
    overlay->setName("tomorrowTip");
    // The overlay takes the touches, so nothing beneath it can be pressed while the tip is up.
    overlay->setTouchEnabled(true);
    overlay->setSwallowTouches(true);
    overlay->setOpacity(0);
    addChild(overlay, 30);
    // The overlay removes itself after 1/6 + 1.5 s, about 1.67 s, together with the pictures added
    // to it.
    overlay->runAction(eng::Sequence::create(eng::FadeTo::create(1.0f / 6.0f, 150), eng::DelayTime::create(1.5f),
                                             eng::RemoveSelf::create(true)));
    const eng::Vec2 centre(overlay->getContentSize().width / 2, overlay->getContentSize().height / 2);
    if (eng::Sprite* back = eng::Sprite::create(kComingBg)) {
        back->setPosition(centre);
        back->setScaleY(0);
        back->runAction(eng::ScaleTo::create(0.1f, 1, 1));
        overlay->addChild(back);
    }
    // A second copy of the background opens two frames later, then fades while stretching to 1.26
    // of its height.
    if (eng::Sprite* glow = eng::Sprite::create(kComingBg)) {
        glow->setPosition(centre);
        glow->setScaleY(0);
        glow->runAction(eng::Sequence::create(
            eng::DelayTime::create(2 * kFrame), eng::ScaleTo::create(kFrame, 1, 1),
            eng::Spawn::create(eng::FadeOut::create(10 * kFrame), eng::ScaleTo::create(10 * kFrame, 1, 1.26f))));
        overlay->addChild(glow);
    }
    if (eng::Sprite* text = pictureOf(kComingText)) {
        text->setPosition(centre + eng::Vec2(0, 45));
        text->setScale(1.1f);
        text->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(4 * kFrame, 0.98f),
                                              eng::ScaleTo::create(4 * kFrame, 1.0f)));
        overlay->addChild(text);
    }
    // The glow's end: its appearing (3 frames), its fade (10) and the pause (20).
    eng::RefPtr<LobbyDailySignLayer> self(this);
    // 33 frames are 1.1 s, within the overlay's life of about 1.67 s. A longer delay than that
    // life would lose this step, since the overlay's removal ends its actions.
    overlay->runAction(eng::Sequence::create(eng::DelayTime::create(33 * kFrame), eng::CallFunc::create([self, coins] {
        // A window closed in the meantime gets no effect and no second close. Without coins the
        // tip simply ends and the window stays open.
        if (coins <= 0 || !self->isRunning())
            return;
        if (LobbyLogic::hasInstance())
            LobbyLogic::getInstance()->showExplodeCoinEffect(coins, true, 0, eng::Vec2(), eng::Vec2());
        self->CloseLayer(true);
    })));
}

// ---------------------------------------------------------------- the countdown

void LobbyDailySignLayer::OnTimer(int id)
{
    BasePopView::OnTimer(id);
    // The reply did not come within the time set in onBtnGetClick, so the window closes without a
    // reward.
    if (id == kRequestTimerId) {
        CloseLayer(true);
        return;
    }
    if (id != kCountdownTimer)
        return;
    const int before = m_iLeftSeconds;
    m_iLeftSeconds = SaturatingSub(before, 1);

    // The last second changes the day instead of showing zero: 2 becomes 1, and the next tick
    // finds 1 and restarts at 86400. A value already at or below zero changes the day on the first
    // tick.
    if (before <= 1) {
        m_iLeftSeconds = kOneDay;
        ChangeToAnotherDay();
    }
    ShowLeftTime();
}

// Closes the running day and opens the next one in the model, the boxes and the buttons. It can
// run before InitInfo has filled the vectors, hence the size checks.
void LobbyDailySignLayer::ChangeToAnotherDay()
{
    UserInfoModel* model = user();
    model->m_iNextSignInTime = serverNow() + kOneDay;
    const int today = model->m_iSignInDay;
    // A day that was not collected is lost: its box changes to the closed look and its button is
    // disabled.
    if (!Collected(today)) {
        if (today >= 1 && today <= kSmallBoxes && static_cast<int>(m_vcDayAnis.size()) >= today)
            play(m_vcDayAnis[today - 1], dayAnimation(today, "appear3"), nullptr);
        if (today >= 1 && today <= static_cast<int>(m_vcGetButtons.size()))
            enable(m_vcGetButtons[today - 1], false);
    }
    if (today >= kDays) {
        StartNewWeek();
    } else {
        // Index `today` is the box of the following day: after day 3, entry 3 belongs to day 4 and
        // gets "D4_idle". Day 6 is left out because day 7 has no small box; the large one starts
        // "show" below.
        if (today >= 1 && today <= 5 && static_cast<int>(m_vcDayAnis.size()) > today && m_vcDayAnis[today])
            m_vcDayAnis[today]->addAnimation(0, dayAnimation(today + 1, "idle"), true);
        // A day of zero or less in the model counts as 0, so the next day is 1.
        model->m_iSignInDay = std::max(today, 0) + 1;
    }
    if (model->m_iSignInDay == kDays)
        playLoop(m_pBoxAni, "show");
    // Read again, because the branches above have moved the day, back to 1 after a full week.
    const int day = model->m_iSignInDay;
    if (day >= 1 && day <= static_cast<int>(m_vcGetButtons.size()))
        enable(m_vcGetButtons[day - 1], true);
    HttpMgr::PostRedPoint(kRedPointSign, true);
}

void LobbyDailySignLayer::StartNewWeek()
{
    UserInfoModel* model = user();
    model->m_iSignInDay = 1;
    // Clears all seven marks, so Collected is false for every day and day 1 can be collected
    // again.
    std::fill(std::begin(model->m_iSignInState), std::end(model->m_iSignInState), 0);
    for (int i = 0; i < kSmallBoxes; ++i) {
        if (eng::Node* node = DayNode(i))
            if (eng::Node* stamp = node->getChildByName(kStampName))
                stamp->removeFromParent();
        // Day 1 is open at once and goes on into its idle loop; the other boxes play "appear2" and
        // stop there.
        if (i < static_cast<int>(m_vcDayAnis.size()))
            play(m_vcDayAnis[i], dayAnimation(i + 1, i == 0 ? "appear" : "appear2"), i == 0 ? "D1_idle" : nullptr);
    }
    if (m_pBoxAni)
        if (eng::Node* stamp = m_pBoxAni->getChildByName(kStampName))
            stamp->removeFromParent();
    // The same start as in InitInfo with nothing collected: only the seventh day's coins are in
    // the pot.
    m_llPotCoins = IsCoins(kDays) ? AmountOf(kDays) : 0;
    if (m_pPotLabel)
        m_pPotLabel->setString(potText(AmountOf(kDays)));
}
