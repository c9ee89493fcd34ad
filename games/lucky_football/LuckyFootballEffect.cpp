/*
 * Builds short-lived skeletons, sprites and particle emitters on one layer and lets engine actions
 * and animation listeners carry them to their end. Points given in window coordinates are
 * converted to the layer's own space before a node is placed. The owner hears of an ending through
 * Report, and the game view keeps its result hold until the coin flight has reported, so a way out
 * without that report would leave further shots refused.
 */
#include "games/lucky_football/LuckyFootballEffect.h"

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Layout.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_RoomInfo.h"
#include "games/lucky_football/LuckyFootballDoorTables.h"
#include "games/lucky_football/LuckyFootballUi.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_lucky_football {

namespace {

constexpr const char* kTrophyFile = "spine/eff_spine_a_penalty_propose";
constexpr const char* kTrailFile = "spine/lizi_task.plist";
constexpr const char* kCoinFile = "lobby/eff_spine_a_coin";
constexpr const char* kBurstFile = "spine/eff_spine_a_penalty_coin";
constexpr const char* kRibbonFile = "spine/eff_spine_penalty_ribbon";
constexpr const char* kTaskBurstFile = "spine/eff_spine_a_task_bd";
constexpr float kFrame30 = 0.033333333333f;

// An emitter of the trail particles with the caller's settings, or null when the file is missing.
eng::ParticleSystem* Trail(float startSize, float rate, int limit, float life)
{
    eng::ParticleSystem* trail = eng::ParticleSystem::create(kTrailFile);
    if (!trail)
        return nullptr;
    trail->setStartSize(startSize);
    trail->setEmissionRate(rate);
    trail->setTotalParticles(limit);
    trail->setLife(life);
    trail->setLifeVar(0.2f);
    trail->setBlendAdditive(true);
    // The node removes itself once stopSystem has been called and the last particle has died, so
    // callers stop the emission and need not remove the emitter.
    trail->setAutoRemoveOnFinish(true);
    return trail;
}

} // namespace

LuckyFootballEffect::LuckyFootballEffect() : TKGameLayer(nullptr) {}

LuckyFootballEffect::~LuckyFootballEffect() = default;

LuckyFootballEffect* LuckyFootballEffect::create()
{
    auto* layer = new LuckyFootballEffect();
    layer->init();
    layer->autorelease();
    return layer;
}

void LuckyFootballEffect::onEnter() { TKGameLayer::onEnter(); }

void LuckyFootballEffect::onExit() { TKGameLayer::onExit(); }

void LuckyFootballEffect::Report(int type)
{
    if (m_pOwner)
        m_pOwner->CallBackGameAni(type, 0);
}

eng::Vec2 LuckyFootballEffect::Centre()
{
    // The view places this layer at half the window height, so the window's centre differs from
    // the layer's own and has to be converted.
    const eng::Size win = ui::WinSize();
    return convertToNodeSpace(eng::Vec2(win.width / 2, win.height / 2));
}

float LuckyFootballEffect::CoinWait(int coin)
{
    // Counts in thirtieths of a second with gaps that widen along the row: coins 0 to 6 leave 2
    // apart, 7 and 8 follow 3 apart, 9 and 10 follow 4 apart. Coin 6 gives 12, coin 7 gives 15,
    // coin 8 gives 18, coin 9 gives 22 and coin 10 gives 26, which is about 0.87 s.
    int h = 2 * coin;
    if (coin == 7 || coin == 8)
        h = 3 * coin - 6;
    else if (coin >= 9)
        h = 4 * coin - 14;
    return static_cast<float>(h * 0.033333333333);
}

float LuckyFootballEffect::CoinFlightTime(int coin)
{
    // Later coins also fly longer, so the row spreads out on its way: coin 10 waits about 0.87 s,
    // flies about 1.03 s and lands about 1.9 s after the start.
    if (coin <= 6)
        return 44.0f / 60;
    if (coin <= 8)
        return 50.0f / 60;
    return coin == 9 ? 54.0f / 60 : 62.0f / 60;
}

const char* LuckyFootballEffect::RibbonAnimation(int step)
{
    static const char* const kNames[] = {"caidai1", "caidai2", "caidai3"};
    return kNames[LuckyFootballDoorTables::ShotVariant(step) - 1];
}

void LuckyFootballEffect::PlayPutUpTrophyAni()
{
    eng::log("Play Put Up Trophy Ani");
    SkeletonAnimationExtends* trophy = ui::Skeleton(kTrophyFile, true);
    ui::Sound("sound/game_luckyshot_win.mp3");
    // A missing skeleton reports at once, before this method returns, so the owner must be ready
    // for the callback by the time it calls.
    if (!trophy) {
        Report(kReportTrophy);
        return;
    }
    trophy->setName("putUpTrophy");
    trophy->setPosition(Centre());
    addChild(trophy);
    trophy->setCompleteListener([this](eng::spine::TrackEntry* entry) {
        if (ui::Completed(entry, "appear"))
            Report(kReportTrophy);
    });
    trophy->setAnimation(0, "appear", false);
    trophy->update(0);
}

void LuckyFootballEffect::PlayCollectCoinAni(eng::Vec2 from, eng::Vec2 to)
{
    eng::log("Play Collect Coin Ani");
    from = convertToNodeSpace(from);
    to = convertToNodeSpace(to);
    // The end point comes first in the config, then the two control points: the curve leaves
    // upwards to the left of the start and comes in from below right of the target.
    const eng::BezierConfig path{to, from + eng::Vec2(-100, 260), to + eng::Vec2(100, -260)};
    if (eng::ParticleSystem* trail = Trail(100, 4, 60, 1.0f)) {
        trail->setEndSize(0);
        trail->setPosition(from);
        addChild(trail);
        // The trail keeps to the first coin's flight time of 44/60 s and the same easing. It has
        // no opening scale step, so it runs 1/30 s ahead of that coin.
        trail->runAction(eng::Sequence::create(eng::EaseIn::create(eng::BezierTo::create(44.0f / 60, path), 3),
                                               eng::CallFunc::create([trail] { trail->stopSystem(); })));
    }
    for (int i = 0; i < kCoinCount; ++i) {
        SkeletonAnimationExtends* coin = ui::Skeleton(kCoinFile, false);
        if (!coin)
            continue;
        coin->setName("flyCoin");
        coin->setPosition(from);
        addChild(coin);
        coin->setAnimation(0, "animation", true);
        coin->update(0);
        const float flight = CoinFlightTime(i);
        // The first spawn lasts as long as its longer part, so coin 0 still takes 1/30 s before it
        // flies although its wait is 0. The coin's animation loops, so RemoveSelf is what ends its
        // life.
        coin->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::DelayTime::create(CoinWait(i)), eng::ScaleTo::create(1.0f / 30, 1.0f)),
            eng::Spawn::create(eng::EaseIn::create(eng::BezierTo::create(flight, path), 3),
                               eng::ScaleTo::create(flight, 0.8f)),
            eng::RemoveSelf::create()));
    }
    if (SkeletonAnimationExtends* start = ui::Skeleton(kBurstFile, true)) {
        start->setName("collectCoinStart");
        start->setPosition(from);
        addChild(start);
        start->setAnimation(0, "bd", false);
        start->update(0);
    }
    SkeletonAnimationExtends* end = ui::Skeleton(kBurstFile, true);
    ui::Sound("sounds/lobby_coin_fly.mp3");
    if (!end) {
        Report(kReportCoins);
        return;
    }
    end->setName("collectCoinEnd");
    end->setPosition(to);
    end->setCompleteListener([this](eng::spine::TrackEntry* entry) {
        if (ui::Completed(entry, "bd2"))
            Report(kReportCoins);
    });
    addChild(end);
    // Queued 38/60 s in, shortly before the first coin lands at about 0.77 s. The report hangs on
    // this burst's completion and not on the coins themselves.
    end->addAnimation(0, "bd2", false, 38.0f / 60);
    end->update(0);
}

void LuckyFootballEffect::PlayRibonAni(int step)
{
    const char* name = RibbonAnimation(step);
    eng::log("Start PlayRibonAni");
    eng::log("Play Ribon Ani %s", name);
    SkeletonAnimationExtends* ribbon = ui::Skeleton(kRibbonFile, true);
    if (!ribbon)
        return;
    ribbon->setName("ribbon");
    const eng::Size win = ui::WinSize();
    ribbon->setPosition(LuckyFootballDoorTables::ShotVariant(step) == 1 ? convertToNodeSpace(eng::Vec2(win.width / 2, 0))
                                                                         : Centre());
    addChild(ribbon);
    ribbon->setCompleteListener([](eng::spine::TrackEntry*) {});
    ribbon->setAnimation(0, name, false);
    ribbon->update(0);
}

void LuckyFootballEffect::PlayGetTaskReward(eng::Vec2 target)
{
    const eng::Size win = ui::WinSize();
    eng::ui::Layout* dim = eng::ui::Layout::create();
    dim->setName("taskRewardDim");
    dim->setContentSize(win);
    dim->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor(eng::Color3B(0, 0, 0));
    dim->setBackGroundColorOpacity(180);
    dim->setAnchorPoint(eng::Vec2(0, 0));
    dim->setPosition(convertToNodeSpace(eng::Vec2(0, 0)));
    addChild(dim);
    target = convertToNodeSpace(target);
    const eng::Vec2 centre = Centre();
    ns_bgame_qz_game::QZB_RoomInfo* room = ns_bgame_qz_game::QZB_RoomInfo::sharedRoomInfo();
    const bool coins = room && room->m_stTask.iValueA == 2;
    const char* picture = coins ? "common_icon_coin02.png" : "common_icon_exchange2.png";
    if (SkeletonAnimationExtends* burst = ui::Skeleton(kTaskBurstFile, true)) {
        burst->setPosition(centre);
        addChild(burst);
        burst->setAnimation(0, "bd", false);
        burst->update(0);
    }
    if (SkeletonAnimationExtends* burst = ui::Skeleton(kTaskBurstFile, true)) {
        burst->setPosition(target);
        addChild(burst);
        burst->addAnimation(0, "bd2", false, 0.5f);
    }
    // The first control point equals the start, so the curve is bent by the second one alone,
    // below and to the right of the target.
    const eng::BezierConfig path{target, centre, target + eng::Vec2(200, -300)};
    for (int i = 0; i < kTaskIconCount; ++i) {
        eng::Sprite* icon = ui::FrameSprite(picture);
        icon->setName("taskRewardIcon");
        icon->setPosition(centre);
        icon->setVisible(false);
        addChild(icon, 1);
        eng::FiniteTimeAction* fly = eng::EaseIn::create(
            eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.2f), eng::BezierTo::create(0.5f, path)), 1.5f);
        // The icons leave 3 thirtieths apart: icon 1 at about 0.1 s, icon 5 at about 0.5 s. With a
        // flight of 0.5 s the last one lands at about 1 s, when the dim layer starts to fade.
        if (i == 0)
            icon->runAction(eng::Sequence::create(eng::Show::create(), fly, eng::RemoveSelf::create()));
        else
            icon->runAction(eng::Sequence::create(eng::DelayTime::create(3 * i * kFrame30), eng::Show::create(), fly,
                                                  eng::RemoveSelf::create()));
    }
    if (eng::ParticleSystem* trail = Trail(100, 1, 50, 0.6f)) {
        trail->setPosition(centre);
        addChild(trail);
        trail->runAction(eng::Sequence::create(eng::EaseIn::create(eng::BezierTo::create(0.5f, path), 1.5f),
                                               eng::CallFunc::create([trail] { trail->stopSystem(); })));
    }
    // The dim layer's own sequence is the clock for the report: 1 s of waiting plus 10/60 s of
    // fading gives about 1.17 s, whether or not the bursts or the trail could be loaded.
    dim->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(10.0f / 60),
                                         eng::CallFunc::create([this] { Report(kReportTaskReward); }),
                                         eng::RemoveSelf::create()));
}

} // namespace ns_lucky_football
