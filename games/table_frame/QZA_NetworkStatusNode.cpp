#include "games/table_frame/QZA_NetworkStatusNode.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "backend/HttpMgr.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "scene/GameViewBase.h"

namespace {
constexpr int kLogEventType = 201;
constexpr int kVuduClassicId = 100;
constexpr int kGoodBelow = 200;
constexpr int kFairBelow = 500;

// Bar colours of each level, bar 1 to bar 3.
constexpr int kBarColours[4][3] = {
    {QZA_NetworkStatusNode::COLOUR_GREEN, QZA_NetworkStatusNode::COLOUR_GREEN, QZA_NetworkStatusNode::COLOUR_GREEN},
    {QZA_NetworkStatusNode::COLOUR_ORANGE, QZA_NetworkStatusNode::COLOUR_ORANGE, QZA_NetworkStatusNode::COLOUR_GREY},
    {QZA_NetworkStatusNode::COLOUR_RED, QZA_NetworkStatusNode::COLOUR_GREY, QZA_NetworkStatusNode::COLOUR_GREY},
    {QZA_NetworkStatusNode::COLOUR_GREY, QZA_NetworkStatusNode::COLOUR_GREY, QZA_NetworkStatusNode::COLOUR_GREY},
};

std::string frameName(const char* format, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}
} // namespace

QZA_NetworkStatusNode::QZA_NetworkStatusNode()
    : m_color{eng::Color3B(38, 255, 125), eng::Color3B(255, 134, 0), eng::Color3B(255, 13, 53),
              eng::Color3B(163, 163, 163)}
{
}

QZA_NetworkStatusNode* QZA_NetworkStatusNode::create()
{
    auto* node = new QZA_NetworkStatusNode();
    node->init();
    node->autorelease();
    return node;
}

eng::Node* QZA_NetworkStatusNode::MakeIconSet(int firstFrame)
{
    eng::Node* icons = eng::Node::create();
    icons->setPosition(-30, 0);
    for (int bar = 1; bar <= 3; ++bar) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName("game_common_signal_0%d.png", firstFrame + bar - 1));
        if (!sprite)
            continue;
        sprite->setName(frameName("signal%d", bar));
        icons->addChild(sprite);
    }
    addChild(icons);
    return icons;
}

void QZA_NetworkStatusNode::onEnter()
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
    m_pWifiNode = MakeIconSet(1);
    m_pMobileNode = MakeIconSet(4);
}

void QZA_NetworkStatusNode::onExit() { eng::Node::onExit(); }

int QZA_NetworkStatusNode::LevelOfDelay(int ms)
{
    if (ms < kGoodBelow)
        return LEVEL_GOOD;
    return ms < kFairBelow ? LEVEL_FAIR : LEVEL_POOR;
}

void QZA_NetworkStatusNode::SendDelayLog()
{
    int largest = 0;
    long long sum = 0;
    for (int32_t delay : m_vcDelay) {
        largest = std::max(largest, delay);
        sum += delay;
    }
    const int average = static_cast<int>(sum / static_cast<long long>(m_vcDelay.size()));
    const int gameId = GameViewBase::m_GlobalInfo.m_iEnterGameID;
    const std::string played =
        gameId == kVuduClassicId ? std::to_string(UserInfoModel::getInstance()->m_iAllGameNum) : std::string();
    HttpMgr::getInstance()->SendBehaviourLog("match_network", kLogEventType, gameId, largest, average, "",
                                             played.c_str(), "", "", "");
    m_vcDelay.clear();
}

void QZA_NetworkStatusNode::ColourBars(eng::Node* icons, int level)
{
    if (!icons)
        return;
    for (int bar = 1; bar <= 3; ++bar)
        if (eng::Node* sprite = icons->getChildByName(frameName("signal%d", bar)))
            sprite->setColor(m_color[kBarColours[level][bar - 1]]);
}

void QZA_NetworkStatusNode::UpdateDelayTime(int ms)
{
    const int delay = std::min(ms, kMaxDelay);
    m_vcDelay.push_back(delay);
    if (m_vcDelay.size() >= kSamplesPerLog)
        SendDelayLog();

    const int network = QZOsApiBase::current()->GetNetStatusID();
    int level = LEVEL_NONE;
    if (network != 0) {
        level = LevelOfDelay(delay);
        m_iKind = network == KIND_MOBILE ? KIND_MOBILE : KIND_WIFI;
        if (m_pMobileNode)
            m_pMobileNode->setVisible(m_iKind == KIND_MOBILE);
        if (m_pWifiNode)
            m_pWifiNode->setVisible(m_iKind == KIND_WIFI);
    }
    ColourBars(m_iKind == KIND_MOBILE ? m_pMobileNode : m_pWifiNode, level);
    if (m_pDelayLabel)
        m_pDelayLabel->setString(std::to_string(delay) + "MS");
}
