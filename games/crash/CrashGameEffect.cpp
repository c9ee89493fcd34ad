/*
 * Draws a crash round: the countdown, the rocket's climb and cruise, the multiplier counting up,
 * the figures that leave and the explosion. onEnter builds the holder nodes that the other methods
 * fill, and onExit forgets them, so calls outside that span mostly return early. Three timers
 * drive it through OnTimer. The target and shown multipliers live in the shared room info, in
 * hundredths, and RatioTick moves the shown one toward the target. A crash time set by
 * SetCrashTime stays pending until that count catches up; SocketBoomAni then explodes, tells the
 * callback and clears it.
 */
#include "games/crash/CrashGameEffect.h"

#include <cmath>
#include <limits>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

namespace {


constexpr const char* kRunFont = "images/font/Crash_add_num.fnt";
constexpr const char* kStopFont = "images/font/Crash_stop_num.fnt";
constexpr const char* kCountFont = "images/font/Crash_add_num2.fnt";
// These names also serve as flags: a child of the rocket node with the name means that phase has
// already been built, and a repeated call leaves it alone.
constexpr const char* kRocketName = "FlyRocketAni";
constexpr const char* kKeepName = "KeepRocketAni";

// Threshold and window are in hundredths: {200, 20} matches shown values from 200 to 220, that is
// 2.00x to 2.20x.
struct MilestoneRow {
    int threshold;
    int window;
    const char* animation;
};
// The windows do not overlap, so at most one row fits a shown value. A new row has to keep that,
// or the earlier one wins.
const MilestoneRow kMilestones[] = {
    {200, 20, "01_NOTBAD"},      {300, 20, "02_NICE"},       {400, 20, "03_GREAT"},
    {500, 20, "04_AWESOME"},     {1000, 10, "05_PERFECT"},   {2000, 20, "06_TERRIFIC"},
    {5000, 20, "07_REMARKABLE"}, {10000, 100, "08_MARVELOUS"}, {50000, 1200, "09_STUNNING"},
    {100000, 2000, "10_TREMENDOUS"},
};

CrashGameRoomInfo* Room() { return CrashGameRoomInfo::shareCGRoomInfo(); }
void Effect(const char* file) { AudioMgr::getInstance()->playEffect(file); }

eng::spine::SkeletonAnimation* Skeleton(const char* name) { return ns_bgame_qz_game::SpineSkeleton(name); }

void PlayOnce(eng::Node* parent, const char* skeleton, const char* animation, eng::Vec2 at)
{
    ns_bgame_qz_game::PlaySpineOnce(parent, skeleton, animation, at);
}

} // namespace

CrashGameEffect::CrashGameEffect(ns_bgame_qz_game::QZBIGameCallBack* callback)
    : TKGameLayer(nullptr), m_pCallBack(callback)
{
}

// The layer is returned autoreleased, so the caller has to add it to a parent or retain it. The
// callback is kept as a plain pointer and has to outlive its use here.
CrashGameEffect* CrashGameEffect::create(ns_bgame_qz_game::QZBIGameCallBack* callback)
{
    auto* layer = new CrashGameEffect(callback);
    layer->init();
    layer->autorelease();
    return layer;
}

void CrashGameEffect::onEnter()
{
    TKGameLayer::onEnter();
    // The nodes are built once per entry; onExit resets this pointer so that the next entry builds
    // them again.
    if (m_pRocketNode)
        return;
    const float width = eng::Director::getInstance()->getWinSize().width;
    m_pRocketNode = eng::Node::create();
    m_pRocketNode->setName("rocketNode");
    addChild(m_pRocketNode);
    m_pLaunchNode = eng::Node::create();
    m_pLaunchNode->setName("launchNode");
    m_pLaunchNode->setPosition(eng::Vec2(-88, -162));
    addChild(m_pLaunchNode);
    m_pCountdownNode = eng::Node::create();
    m_pCountdownNode->setName("countdownNode");
    m_pCountdownNode->setPosition(eng::Vec2(150, 0));
    addChild(m_pCountdownNode);
    m_pTextNode = eng::Node::create();
    // Windows wider than 1280 place the multiplier 150 units further left.
    m_pTextNode->setName("textNode");
    m_pTextNode->setPosition(eng::Vec2(width <= 1280 ? 50 : -100, 36));
    addChild(m_pTextNode);
    m_pStartPicture = eng::Sprite::createWithSpriteFrameName("Crash_start.png");
    // A missing frame gives an empty sprite, so the setup below and SetSocketImage need no special
    // case.
    if (!m_pStartPicture)
        m_pStartPicture = eng::Sprite::create();
    m_pStartPicture->setName("sprStart");
    m_pStartPicture->setPosition(eng::Vec2(-88, -162));
    m_pStartPicture->setScale(0.8f);
    m_pStartPicture->setVisible(false);
    addChild(m_pStartPicture);
}

void CrashGameEffect::onExit()
{
    TKGameLayer::onExit(); // removes the children and stops the timers
    // The children may be freed once removed, so each pointer is cleared; the null checks in the
    // other methods then turn late calls into no-ops.
    m_pRocketNode = m_pLaunchNode = m_pCountdownNode = m_pTextNode = nullptr;
    m_pCountdownLabel = m_pRatioLabel = nullptr;
    m_pStartPicture = nullptr;
    m_iCountdown = 0;
    m_fStep = 0;
    m_bTextRunning = false;
    m_iFlightTicks = 0;
}

// ---------------------------------------------------------------- countdown

void CrashGameEffect::SetStartTimeAni(int seconds)
{
    if (!m_pCountdownNode)
        return;
    eng::spine::SkeletonAnimation* clock = Skeleton("eff_spine_a_Crash_Time");
    // Without the skeleton a plain node carries the label, so the figures still count down.
    eng::Node* holder = clock ? static_cast<eng::Node*>(clock) : eng::Node::create();
    holder->setPosition(eng::Vec2(13, 20));
    if (clock)
        clock->setAnimation(0, "time", true);
    m_pCountdownNode->addChild(holder);
    // Milliseconds. The upper bound keeps the product within int (999999 gives 999999000); zero,
    // negative or larger input becomes 0, which shows 00.00 and is cleaned up on the first tick.
    m_iCountdown = seconds > 0 && seconds < 1000000 ? seconds * 1000 : 0;
    m_pCountdownLabel = FontLabel(kCountFont, "");
    m_pCountdownLabel->setName("lblCountdown");
    m_pCountdownLabel->setBMFontSize(14);
    holder->addChild(m_pCountdownLabel);
    ShowCountdown();
    SetTimer(kCountdownTimer, 1.0f / 60, 0);
}

void CrashGameEffect::ShowCountdown()
{
    if (!m_pCountdownLabel)
        return;
    char text[32];
    // Seconds and hundredths, cut rather than rounded: 3028 shows as 03.02.
    std::snprintf(text, sizeof text, "%02d.%02d", m_iCountdown / 1000, m_iCountdown % 1000 / 10);
    m_pCountdownLabel->setString(text);
}

void CrashGameEffect::CountdownTick()
{
    const int old = m_iCountdown;
    // One tick at 60 a second counts as 17 ms; the last 17 or less go straight to 0, so the value
    // never turns negative.
    m_iCountdown = old <= 17 ? 0 : old - 17;
    // The sounds hang on exact values. From 5 seconds, 5000 - 116 * 17 = 3028, 175 steps give 2025
    // and 234 give 1022. A change to the step has to change these numbers with it.
    if (old == 3028 || old == 2025)
        Effect("sounds/game_crash_countdown.mp3");
    else if (old == 1022)
        Effect("sounds/game_crash_lastcount.mp3");
    ShowCountdown();
    if (m_iCountdown == 0)
        CleanTimeAni();
}

void CrashGameEffect::CleanTimeAni()
{
    KillTimer(kCountdownTimer);
    if (m_pCountdownLabel)
        m_pCountdownLabel->setString("00.00");
    if (m_pCountdownNode)
        m_pCountdownNode->removeAllChildren();
    // The label went with the holder's children, so the pointer must not outlive them;
    // ShowCountdown tests it.
    m_pCountdownLabel = nullptr;
}

void CrashGameEffect::SetSocketImage(bool show)
{
    if (m_pStartPicture)
        m_pStartPicture->setVisible(show);
}

// ---------------------------------------------------------------- rocket

void CrashGameEffect::SocketStartFlyAni(float seconds)
{
    Effect("sounds/game_crash_fly.mp3");
    if (!m_pRocketNode || m_pRocketNode->getChildByName(kRocketName))
        return;
    // The argument is flight time already past, so a late joiner starts in the right place: 2.5
    // seconds gives 75 ticks here, and the animation is advanced by the same time below.
    m_iFlightTicks = static_cast<int>(seconds * 30);
    SetTimer(kFlightTimer, 1.0f / 30, 0);
    if (eng::spine::SkeletonAnimation* rocket = Skeleton("eff_spine_a_Crash_Rocket")) {
        rocket->setName(kRocketName);
        // Listening before the advance: a climb that ends within it still turns to cruising.
        rocket->setCompleteListener([this](eng::spine::TrackEntry* entry) {
            if (entry && entry->getAnimation() && entry->getAnimation()->getName() == "rocket")
                SocketKeepFlyAni();
        });
        m_pRocketNode->addChild(rocket);
        rocket->setAnimation(0, "rocket", false);
        rocket->update(seconds);
    }
}

void CrashGameEffect::SocketKeepFlyAni()
{
    Effect("sounds/game_crash_fly.mp3");
    // Puts the tick count at the end of the climb even if fewer ticks were counted, so
    // FigurePosition uses the fixed cruising point from now on.
    m_iFlightTicks = kCruiseTicks;
    if (!m_pRocketNode || m_pRocketNode->getChildByName(kKeepName))
        return;
    if (eng::spine::SkeletonAnimation* rocket = Skeleton("eff_spine_a_Crash_Rocket")) {
        rocket->setName(kKeepName);
        rocket->setAnimation(0, "rocket2", true);
        m_pRocketNode->addChild(rocket);
    }
    // The climb's skeleton is hidden, not removed: this can run inside its own complete listener,
    // and its name still stops SocketStartFlyAni from building another.
    if (eng::Node* fly = m_pRocketNode->getChildByName(kRocketName))
        fly->setVisible(false);
}

void CrashGameEffect::CleanAllRocketEffect()
{
    if (m_pRocketNode)
        m_pRocketNode->removeAllChildren();
}

// ---------------------------------------------------------------- multiplier text

void CrashGameEffect::ShowRatio(double hundredths)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", hundredths / 100.0);
    if (m_pRatioLabel)
        m_pRatioLabel->setString(text);
}

// Takes the multiplier in hundredths and creates the label on first use. With running false it
// only shows the figure in the stop font, leaving the shared shown value, the step and the timer
// untouched.
void CrashGameEffect::SetRatioTextAni(float ratio, bool running)
{
    if (!m_pTextNode)
        return;
    if (!m_pRatioLabel) {
        m_pRatioLabel = FontLabel(kRunFont, "");
        m_pRatioLabel->setName("lblRatio");
        m_pRatioLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
        m_pRatioLabel->setPosition(eng::Vec2(-170, 0));
        m_pTextNode->addChild(m_pRatioLabel);
    }
    m_bTextRunning = true;
    m_pRatioLabel->setVisible(true);
    CrashGameRoomInfo* room = Room();
    if (!running) {
        m_pRatioLabel->setBitmapFontFile(kStopFont);
        ShowRatio(ratio);
        return;
    }
    m_pRatioLabel->setBitmapFontFile(kRunFont);
    m_pRatioLabel->setColor(eng::Color3B::WHITE);
    // A value of 100 or less means a round at its start: the count begins at 1.00x and every
    // milestone can play again.
    if (ratio <= 100) {
        room->m_fShownRatio = 100;
        m_iLastMilestone = 0;
        ShowRatio(100);
    } else {
        room->m_fShownRatio = ratio;
        ShowRatio(ratio);
    }
    // A sixth of the gap per tick at 15 ticks a second closes it in about 0.4 seconds: from 100 to
    // 160 the step is 10. A target already passed gives step 0.
    const float step = (room->m_iTargetRatio - room->m_fShownRatio) / 6;
    m_fStep = step > 0 ? step : 0;
    SetTimer(kRatioTimer, 1.0f / 15, 0);
}

void CrashGameEffect::UpdateRatioText(int shown)
{
    CrashGameRoomInfo* room = Room();
    // A running text only gets a new step for the current gap. The step may be negative here;
    // RatioTick adds positive steps only and pulls an excess back to the target.
    if (m_bTextRunning)
        m_fStep = (room->m_iTargetRatio - room->m_fShownRatio) / 6;
    else if (shown >= 100)
        SetRatioTextAni(static_cast<float>(shown), true);
}

void CrashGameEffect::SetCrashTime(int crashTime)
{
    m_iCrashTime = crashTime;
    // A running count-up keeps its beat; a stopped one starts so that the crash explodes.
    for (const TimerElement& timer : GetTimers())
        if (timer.id == kRatioTimer && !timer.done)
            return;
    SetTimer(kRatioTimer, 1.0f / 15, 0);
}

void CrashGameEffect::CleanRatioText()
{
    // A pending crash always explodes, so the hold it raised is released.
    if (m_iCrashTime > 0)
        SocketBoomAni(m_iCrashTime);
    m_bTextRunning = false;
    if (m_pRatioLabel) {
        m_pRatioLabel->setVisible(false);
        KillTimer(kRatioTimer);
    }
}

// Returns the banner for the shown value, or an empty string. The last threshold is stored through
// the reference, so 205 plays the first banner and 210 does not repeat it. A jump from 190 to 230
// lands past the window and plays none.
std::string CrashGameEffect::Milestone(int shown, int& lastMilestone)
{
    for (const MilestoneRow& row : kMilestones) {
        const int d = shown - row.threshold;
        if (d >= 0 && d <= row.window && lastMilestone < row.threshold) {
            lastMilestone = row.threshold;
            return row.animation;
        }
    }
    return std::string();
}

void CrashGameEffect::RatioTick()
{
    CrashGameRoomInfo* room = Room();
    if (m_fStep == 0) {
        // A pending crash always explodes, so the hold it raised is released.
        if (m_iCrashTime < 1)
            return;
    }
    const float target = static_cast<float>(room->m_iTargetRatio);
    // The count finishes before a pending crash explodes: with 230 shown, target 240 and step 10,
    // this tick reaches 240 and the next one explodes. With a step of 0 the crash jumps to the
    // target at once.
    if (room->m_fShownRatio < target && m_fStep > 0) {
        room->m_fShownRatio += m_fStep;
    } else if (m_iCrashTime >= 1) {
        room->m_fShownRatio = target;
        if (m_pRatioLabel)
            m_pRatioLabel->setBitmapFontFile(kStopFont);
        SocketBoomAni(m_iCrashTime);
        KillTimer(kRatioTimer);
    }
    if (room->m_fShownRatio > target) {
        room->m_fShownRatio = target;
        ShowRatio(target);
    } else {
        // Rounding down keeps the text from running ahead of the count: 213.7 shows as 2.13x.
        ShowRatio(std::floor(room->m_fShownRatio));
    }
    // While the crash waits for the count to end, no banner plays.
    if (m_iCrashTime > 0)
        return;
    const std::string banner = Milestone(WholeRatio(room->m_fShownRatio), m_iLastMilestone);
    if (!banner.empty())
        PlayOnce(m_pTextNode, "eff_spine_a_Crash_Stage", banner.c_str(), eng::Vec2(0, 80));
}

// ---------------------------------------------------------------- figures and explosion

eng::Vec2 CrashGameEffect::FigurePosition(int ticks)
{
    if (ticks >= kCruiseTicks)
        return eng::Vec2(612, 331);
    const float t = static_cast<float>(ticks);
    const float y = t > 300 ? (t - 300) / 180 * 230 + 100 : t / 300 * 90;
    float x = t / 390 * 620;
    if (t > 300 && x > 620)
        x = 620;
    return eng::Vec2(x, y);
}

// Scales the cruising point by the share of the climb completed: half of kClimbTime gives (306,
// 165.5). Negative times count as 0, and longer ones stay at the cruising point.
eng::Vec2 CrashGameEffect::BoomPosition(int crashTime)
{
    if (crashTime >= kClimbTime)
        return eng::Vec2(612, 331);
    const float part = static_cast<float>(std::max(crashTime, 0)) / kClimbTime;
    return eng::Vec2(612 * part, 331 * part);
}

void CrashGameEffect::PlayerRunAni(int count)
{
    if (!m_pLaunchNode)
        return;
    // Read once, so all figures of one call start together; the random drift of 100 to 149 units
    // left and down then spreads them.
    const eng::Vec2 at = FigurePosition(m_iFlightTicks);
    for (int i = 0; i < count; ++i) {
        const std::string name = "Crash_player" + std::to_string(eng::random(0, 2)) + ".png";
        eng::Sprite* figure = eng::Sprite::createWithSpriteFrameName(name);
        if (!figure)
            figure = eng::Sprite::create();
        figure->setName("figure");
        figure->setPosition(at);
        const float seconds = 200.0f / 30;
        const eng::Vec2 by(-(eng::random(0, 49)) - 100.0f, -(eng::random(0, 49)) - 100.0f);
        figure->runAction(eng::Spawn::create(eng::FadeOut::create(seconds), eng::MoveBy::create(seconds, by),
                                             eng::RotateBy::create(seconds, 1000)));
        m_pLaunchNode->addChild(figure);
        Effect("sounds/game_crash_escape.mp3");
    }
}

// Ends the flight for both callers, RatioTick and CleanRatioText. Clearing the crash time at the
// end keeps CleanRatioText from exploding the same crash again.
void CrashGameEffect::SocketBoomAni(int crashTime)
{
    eng::log("CrashGameEffect::SocketBoomAni");
    // Has to come before the boom sound, which it would otherwise cut off along with the flight
    // sound.
    AudioMgr::getInstance()->stopAllEffects();
    Effect("sounds/game_crash_boom.mp3");
    PlayOnce(m_pLaunchNode, "eff_spine_a_Crash_Boom", "boom", BoomPosition(crashTime));
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(1, 0);
    CleanAllRocketEffect();
    KillTimer(kRatioTimer);
    m_iCrashTime = 0;
    m_iLastMilestone = 0;
}

// The flight timer only counts, 30 ticks a second; PlayerRunAni turns that count into a position
// when figures leave.
void CrashGameEffect::OnTimer(int id)
{
    if (id == kCountdownTimer)
        CountdownTick();
    else if (id == kRatioTimer)
        RatioTick();
    else if (id == kFlightTimer)
        ++m_iFlightTicks;
}

// Rounds down and limits the result to the int range, since converting a float outside it is
// undefined. The negated comparison also catches NaN, which becomes the maximum.
int CrashGameEffect::WholeRatio(float ratio)
{
    const float whole = std::floor(ratio);
    if (!(whole < static_cast<float>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    if (whole <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

} // namespace ns_crash_game
