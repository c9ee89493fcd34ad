/*
 * Builds the children of a signal icon and reports collected delays. The two builders attach what
 * they create to the given icon and return it for later updates, while the log works on the
 * caller's sample list and empties it.
 */
#include "games/table_frame/NetworkSignalParts.h"

#include <algorithm>
#include <string>

#include "backend/HttpMgr.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "scene/GameViewBase.h"

namespace netsignal {

namespace {
constexpr int kLogEventType = 201;
}

const eng::Color3B kColours[4] = {eng::Color3B(38, 255, 125), eng::Color3B(255, 134, 0), eng::Color3B(255, 13, 53),
                                  eng::Color3B(163, 163, 163)};

eng::Label* AddBackgroundAndLabel(eng::Node* icon)
{
    if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("game_common_signal_bg.png"))
        icon->addChild(background);
    eng::Label* label = eng::Label::createWithSystemFont("", "Arial", 18);
    label->setHorizontalAlignment(eng::TextHAlignment::RIGHT);
    // Anchored at its right edge, so longer texts grow to the left from x = 44.
    label->setAnchorPoint(eng::Vec2(1, 0.5f));
    label->setPosition(44, 0);
    icon->addChild(label);
    return label;
}

eng::Node* AddBars(eng::Node* icon, int firstFrame)
{
    eng::Node* bars = eng::Node::create();
    bars->setPosition(-30, 0);
    for (int bar = 1; bar <= 3; ++bar) {
        // The frame number moves with firstFrame while the node names do not: firstFrame 4 loads
        // 04, 05, 06 as "signal1" to "signal3".
        const std::string frame = "game_common_signal_0" + std::to_string(firstFrame + bar - 1) + ".png";
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
            sprite->setName("signal" + std::to_string(bar));
            bars->addChild(sprite);
        }
    }
    icon->addChild(bars);
    return bars;
}

void SendDelayLog(std::vector<int32_t>& samples, const char* text2)
{
    // Also keeps the average below from dividing by zero.
    if (samples.empty())
        return;
    int largest = 0;
    long long sum = 0;
    for (int32_t delay : samples) {
        largest = std::max(largest, static_cast<int>(delay));
        sum += delay;
    }
    // Rounded down for positive delays: 40, 61 and 125 sum to 226 and give 75, with 125 as the
    // largest.
    const int average = static_cast<int>(sum / static_cast<long long>(samples.size()));
    HttpMgr::getInstance()->SendBehaviourLog("match_network", kLogEventType, GameViewBase::m_GlobalInfo.m_iEnterGameID,
                                             largest, average, "", text2, "", "", "");
    samples.clear();
}

} // namespace netsignal
