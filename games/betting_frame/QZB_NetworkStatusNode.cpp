#include "games/betting_frame/QZB_NetworkStatusNode.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "scene/GameViewBase.h"

namespace ns_bgame_qz_game {

namespace {

constexpr int kLogType = 201;
// The device's network status of a Wi-Fi network (0: none, others: mobile).
constexpr int kNetStatusWifi = 2;

// Lit bars of each level (the rest are grey): good 3, fair 2, poor 1, no network 0.
constexpr int kLitBars[4] = {3, 2, 1, 0};

int LevelOf(int delay)
{
    if (delay < 200)
        return QZB_NetworkStatusNode::kGood;
    return delay < 500 ? QZB_NetworkStatusNode::kFair : QZB_NetworkStatusNode::kPoor;
}

} // namespace

QZB_NetworkStatusNode::QZB_NetworkStatusNode()
    : m_stColour{eng::Color3B(38, 255, 125), eng::Color3B(255, 134, 0), eng::Color3B(255, 13, 53),
                 eng::Color3B(163, 163, 163)}
{
}

QZB_NetworkStatusNode* QZB_NetworkStatusNode::create()
{
    auto* node = new QZB_NetworkStatusNode();
    node->init();
    node->autorelease();
    return node;
}

eng::Node* QZB_NetworkStatusNode::AddBars(int firstFrame)
{
    eng::Node* bars = eng::Node::create();
    bars->setPosition(-30, 0);
    for (int bar = 1; bar <= 3; ++bar) {
        const std::string frame = "game_common_signal_0" + std::to_string(firstFrame + bar - 1) + ".png";
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame)) {
            sprite->setName("signal" + std::to_string(bar));
            bars->addChild(sprite);
        }
    }
    addChild(bars);
    return bars;
}

void QZB_NetworkStatusNode::onEnter()
{
    eng::Node::onEnter();
    if (m_pDelayLabel)
        return;
    if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("game_common_signal_bg.png"))
        addChild(background);
    m_pDelayLabel = eng::Label::createWithSystemFont("", "Arial", 18);
    m_pDelayLabel->setHorizontalAlignment(eng::TextHAlignment::RIGHT);
    m_pDelayLabel->setAnchorPoint(eng::Vec2(1, 0.5f));
    m_pDelayLabel->setPosition(44, 0);
    addChild(m_pDelayLabel);
    m_pMobileBars = AddBars(1);
    m_pWifiBars = AddBars(4);
}

void QZB_NetworkStatusNode::LogSamples()
{
    const int largest = *std::max_element(m_vcDelay.begin(), m_vcDelay.end());
    const long long sum = std::accumulate(m_vcDelay.begin(), m_vcDelay.end(), 0LL);
    const int average = static_cast<int>(sum / static_cast<long long>(m_vcDelay.size()));
    HttpMgr::getInstance()->SendBehaviourLog("match_network", kLogType, GameViewBase::m_GlobalInfo.m_iEnterGameID,
                                             largest, average, "", "", "", "", "");
    m_vcDelay.clear();
}

// The level's bars: with a network, its kind chooses the icon shown.
int QZB_NetworkStatusNode::ShowNetworkKind()
{
    const int network = QZOsApiBase::current()->GetNetStatusID();
    if (network == 0)
        return -1;
    m_iKind = network == kNetStatusWifi ? kWifi : kMobile;
    if (m_pWifiBars)
        m_pWifiBars->setVisible(m_iKind == kWifi);
    if (m_pMobileBars)
        m_pMobileBars->setVisible(m_iKind == kMobile);
    return m_iKind;
}

void QZB_NetworkStatusNode::PaintBars(eng::Node* bars, int level)
{
    if (!bars)
        return;
    for (int bar = 1; bar <= 3; ++bar) {
        eng::Node* sprite = bars->getChildByName("signal" + std::to_string(bar));
        if (sprite)
            sprite->setColor(m_stColour[bar <= kLitBars[level] ? level : kNoNetwork]);
    }
}

void QZB_NetworkStatusNode::UpdateDelayTime(int ms)
{
    const int delay = std::min(ms, kMaxDelay);
    m_vcDelay.push_back(delay);
    if (m_vcDelay.size() >= kSamplesPerLog)
        LogSamples();
    const int level = ShowNetworkKind() < 0 ? kNoNetwork : LevelOf(delay);
    PaintBars(m_iKind == kWifi ? m_pWifiBars : m_pMobileBars, level);
    if (m_pDelayLabel)
        m_pDelayLabel->setString(std::to_string(delay) + "MS");
}

} // namespace ns_bgame_qz_game
