/*
 * Fills a bar towards a target step on a timer and marks the reached point with a looping ball.
 * onEnter loads the layout and caches its nodes; SetBetMag then writes the labels from the shared
 * room info and does nothing before that. SetBetProgressIndex sets the target and starts the
 * timer, OnTimer moves the shown value towards it, and on arrival SetBallEffect moves the ball.
 * Shown and target values are counted in steps, which SetFillWidth turns into a width.
 */
#include "games/lucky_football/LuckyFootballBetBar.h"

#include <cstdio>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::FindIn;

constexpr const char* kProgressSound = "sound/game_luckyshot_progress.mp3";
constexpr std::size_t kMagTextMax = 9;

std::string Numbered(const char* name, int i) { return name + std::to_string(i); }

} // namespace

LuckyFootballBetBar::LuckyFootballBetBar() : TKGameLayer(nullptr) {}

LuckyFootballBetBar* LuckyFootballBetBar::create()
{
    auto* bar = new LuckyFootballBetBar();
    bar->init();
    bar->autorelease();
    return bar;
}

void LuckyFootballBetBar::onEnter()
{
    TKGameLayer::onEnter();
    // The root doubles as the sign that the bar is built; onExit clears it so that a later entry
    // builds again.
    if (m_pBarRoot)
        return;
    m_pBarRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pBarRoot)
        m_pBarRoot = eng::Node::create();
    addChild(m_pBarRoot);
    m_pBarBG = FindIn(m_pBarRoot, "imgBarBG");
    m_pBarProgress = ns_bgame_qz_game::FindAs<eng::ui::ImageView>(m_pBarBG, "imgBarProgress");
    if (m_pBarBG)
        m_BarSize = m_pBarBG->getContentSize();
    if (m_pBarProgress) {
        m_ProgressSize = m_pBarProgress->getContentSize();
        m_pBarProgress->setVisible(false);
        m_pBarProgress->setScale9Enabled(true);
        // Lets the size set by SetFillWidth hold instead of the texture's own.
        m_pBarProgress->ignoreContentAdaptWithSize(false);
    }
    m_vcPoint.clear();
    for (int i = 1; i <= kPoints; ++i) {
        eng::Node* point = FindIn(m_pBarRoot, Numbered("imgPoint", i));
        if (eng::Node* label = FindIn(point, Numbered("fntBet", i)))
            label->setVisible(false);
        // A point missing from the layout is stored as null too, so index i - 1 still belongs to
        // point i.
        m_vcPoint.push_back(point);
    }
}

void LuckyFootballBetBar::onExit()
{
    TKGameLayer::onExit(); // removes the bar and stops its fill: the next entry builds an empty one
    m_pBarRoot = m_pBarBG = nullptr;
    m_pBarProgress = nullptr;
    m_vcPoint.clear();
    m_fShowIndex = m_fTargetIndex = 0;
}

eng::Node* LuckyFootballBetBar::GetPoint(int number) const
{
    return number >= 1 && number <= static_cast<int>(m_vcPoint.size()) ? m_vcPoint[number - 1] : nullptr;
}

std::string LuckyFootballBetBar::MagText(int mode, int tenths)
{
    char text[kMagTextMax + 1] = {};
    // Text beyond the buffer is cut, and the terminator is kept. 15 tenths give "x1.5"; 120 tenths
    // in hard mode give "x12".
    std::snprintf(text, sizeof text, mode == kDoorHard ? "x%.f" : "x%.1f", static_cast<float>(tenths) / 10.0f);
    return text;
}

void LuckyFootballBetBar::SetBetMag()
{
    LuckyFootballRoomInfo* room = LuckyFootballRoomInfo::shareLFRoomInfo();
    if (!IsValidMode(room->m_iDoorMode) || !m_pBarRoot)
        return;
    const std::vector<int32_t>& mags = room->m_vcBetMag[room->m_iDoorMode];
    for (std::size_t i = 1; i <= mags.size(); ++i) {
        eng::Node* point = FindIn(m_pBarRoot, Numbered("imgPoint", static_cast<int>(i)));
        if (!point)
            break;
        eng::Node* label = FindIn(point, Numbered("fntBet", static_cast<int>(i)));
        if (!label)
            continue;
        label->setVisible(true);
        ns_bgame_qz_game::SetNodeText(label, MagText(room->m_iDoorMode, mags[i - 1]));
    }
}

void LuckyFootballBetBar::SetFillWidth(float shown)
{
    // Three of five steps on a bar 500 wide give 300; the height stays as the layout had it.
    if (m_pBarProgress)
        m_pBarProgress->setContentSize(eng::Size(m_BarSize.width * shown / kPoints, m_ProgressSize.height));
}

void LuckyFootballBetBar::SetBetProgressIndex(int step)
{
    step = step < 0 ? 0 : (step > kMaxStep ? kMaxStep : step);
    KillTimer(kFillTimer);
    // Starts from the previous target even if its fill was still running, so an interrupted fill
    // is skipped to its end.
    m_fShowIndex = m_fTargetIndex;
    m_fTargetIndex = static_cast<float>(step);
    if (step == 0) {
        SetBallEffect(0);
        SetFillWidth(0);
        if (m_pBarProgress)
            m_pBarProgress->setVisible(false);
        return;
    }
    if (m_pBarProgress)
        m_pBarProgress->setVisible(true);
    // From an empty bar the fill starts half a step in, so step 1 takes about 5 ticks instead of
    // 10.
    if (m_fShowIndex == 0)
        m_fShowIndex = 0.5f;
    SetTimer(kFillTimer, kTick, 0);
    AudioMgr::getInstance()->playEffect(kProgressSound);
}

void LuckyFootballBetBar::OnTimer(int id)
{
    if (id != kFillTimer)
        return;
    m_fShowIndex += 0.1f;
    if (m_fTargetIndex > m_fShowIndex) {
        SetFillWidth(m_fShowIndex);
        return;
    }
    // Taking over the target drops the rounding error of the added tenths, which the exact
    // comparison with kPoints below relies on. A target below the shown value lands here on the
    // first tick, so the bar shrinks at once.
    m_fShowIndex = m_fTargetIndex;
    KillTimer(kFillTimer);
    SetFillWidth(m_fTargetIndex);
    SetBallEffect(static_cast<int>(m_fTargetIndex));
    if (m_fShowIndex == static_cast<float>(kPoints) && m_pBarBG) {
        const eng::Size size = m_pBarBG->getContentSize();
        ns_bgame_qz_game::PlaySpineOnce(m_pBarBG, kSkeleton, "bar", eng::Vec2(size.width / 2, size.height / 2));
    }
}

void LuckyFootballBetBar::SetBallEffect(int point)
{
    // Point 0 matches no node, so it takes the ball off the whole bar.
    for (int i = 1; i <= static_cast<int>(m_vcPoint.size()); ++i) {
        eng::Node* node = m_vcPoint[i - 1];
        if (!node)
            continue;
        if (i != point) {
            if (node->getChildByName(kBallName))
                node->removeChildByName(kBallName);
            continue;
        }
        // A ball already on the point stays, so its loop doesn't start over.
        if (node->getChildByName(kBallName))
            continue;
        if (eng::spine::SkeletonAnimation* ball = ns_bgame_qz_game::SpineSkeleton(kSkeleton)) {
            ball->setName(kBallName);
            ball->setPosition(eng::Vec2(8, 8));
            ball->setAnimation(0, "zuqiu", true);
            node->addChild(ball);
        }
    }
}

} // namespace ns_lucky_football
