/*
 * Feeds each measured delay through UpdateDelayTime, which stores the sample, picks a level from
 * the delay and the network state, and recolours the bars of the icon in use. The child nodes
 * exist only from the first onEnter on, so the code that touches them checks for null and a delay
 * that comes earlier is still recorded. The last known kind of network is kept in m_iKind and
 * decides which icon is coloured.
 */
#include "games/table_frame/QZA_NetworkStatusNode.h"

#include <algorithm>
#include <string>

#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "games/table_frame/NetworkSignalParts.h"
#include "scene/GameViewBase.h"

namespace {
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

} // namespace

// The samples of one log are kept in place: a notice adds one without allocating.
QZA_NetworkStatusNode::QZA_NetworkStatusNode() { m_vcDelay.reserve(kSamplesPerLog); }

QZA_NetworkStatusNode* QZA_NetworkStatusNode::create()
{
    auto* node = new QZA_NetworkStatusNode();
    node->init();
    node->autorelease();
    return node;
}

void QZA_NetworkStatusNode::onEnter()
{
    eng::Node::onEnter();
    // The children are built once; entering again finds the label and keeps the same nodes.
    if (m_pDelayLabel)
        return;
    m_pDelayLabel = netsignal::AddBackgroundAndLabel(this);
    m_pWifiNode = netsignal::AddBars(this, 1);
    m_pMobileNode = netsignal::AddBars(this, 4);
}

void QZA_NetworkStatusNode::onExit() { eng::Node::onExit(); }

int QZA_NetworkStatusNode::LevelOfDelay(int ms)
{
    // Both limits belong to the worse level: 199 is good, 200 and 499 are fair, 500 is poor.
    if (ms < kGoodBelow)
        return LEVEL_GOOD;
    return ms < kFairBelow ? LEVEL_FAIR : LEVEL_POOR;
}

void QZA_NetworkStatusNode::SendDelayLog()
{
    // Only game 100 passes the player's game count; the others pass an empty text. The local
    // string must live until the call below returns, as its c_str() is handed over.
    const std::string played = GameViewBase::m_GlobalInfo.m_iEnterGameID == kVuduClassicId
                                   ? std::to_string(UserInfoModel::getInstance()->m_iAllGameNum)
                                   : std::string();
    netsignal::SendDelayLog(m_vcDelay, played.c_str());
}

void QZA_NetworkStatusNode::ColourBars(eng::Node* icons, int level)
{
    if (!icons)
        return;
    // Bars count from 1 in the sprite names but from 0 in the table. A delay of 350 has level 1,
    // so signal1 and signal2 turn orange and signal3 grey. A missing sprite is skipped.
    for (int bar = 1; bar <= 3; ++bar)
        if (eng::Node* sprite = icons->getChildByName("signal" + std::to_string(bar)))
            sprite->setColor(netsignal::kColours[kBarColours[level][bar - 1]]);
}

void QZA_NetworkStatusNode::UpdateDelayTime(int ms)
{
    const int delay = std::min(ms, kMaxDelay);
    m_vcDelay.push_back(delay);
    if (m_vcDelay.size() >= kSamplesPerLog)
        SendDelayLog();

    const int network = QZOsApiBase::current()->GetNetStatusID();
    int level = LEVEL_NONE;
    // Without a network the level stays LEVEL_NONE, so the bars turn grey while the icon last
    // shown remains.
    if (network != 0) {
        level = LevelOfDelay(delay);
        // Any non-zero id other than KIND_MOBILE counts as Wi-Fi.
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

const eng::Color3B& QZA_NetworkStatusNode::GetColour(int colour) { return netsignal::kColours[colour]; }
