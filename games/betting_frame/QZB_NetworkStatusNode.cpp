/*
 * Turns each measured delay into a label text, a bar colour and a sample for the log. The child
 * nodes are made on the first entry into a scene; a delay that comes earlier is still recorded,
 * while painting and text are skipped. UpdateDelayTime drives the rest: it caps the value, asks
 * for the network kind, which also picks the visible icon, and then paints that icon's bars.
 */
#include "games/betting_frame/QZB_NetworkStatusNode.h"

#include <algorithm>
#include <string>

#include "backend/QZOsApiBase.h"
#include "engine/2d/Label.h"
#include "games/table_frame/NetworkSignalParts.h"

namespace ns_bgame_qz_game {

namespace {

// The device's network status of a Wi-Fi network (0: none, others: mobile).
constexpr int kNetStatusWifi = 2;

// Lit bars of each level (the rest are grey): good 3, fair 2, poor 1, no network 0.
constexpr int kLitBars[4] = {3, 2, 1, 0};

int LevelOf(int delay)
{
    // Each limit belongs to the worse level: 199 is good, 200 and 499 are fair, 500 is poor.
    if (delay < 200)
        return QZB_NetworkStatusNode::kGood;
    return delay < 500 ? QZB_NetworkStatusNode::kFair : QZB_NetworkStatusNode::kPoor;
}

} // namespace

QZB_NetworkStatusNode::QZB_NetworkStatusNode() = default;

QZB_NetworkStatusNode* QZB_NetworkStatusNode::create()
{
    auto* node = new QZB_NetworkStatusNode();
    node->init();
    node->autorelease();
    return node;
}

void QZB_NetworkStatusNode::onEnter()
{
    eng::Node::onEnter();
    // A node can enter more than once; the label marks that the children exist, so they are not
    // added twice.
    if (m_pDelayLabel)
        return;
    m_pDelayLabel = netsignal::AddBackgroundAndLabel(this);
    m_pMobileBars = netsignal::AddBars(this, 1);
    m_pWifiBars = netsignal::AddBars(this, 4);
}

void QZB_NetworkStatusNode::LogSamples() { netsignal::SendDelayLog(m_vcDelay, ""); }

// The level's bars: with a network, its kind chooses the icon shown.
int QZB_NetworkStatusNode::ShowNetworkKind()
{
    const int network = QZOsApiBase::current()->GetNetStatusID();
    // m_iKind and the visible icon stay as they were, so the caller greys the bars of the last
    // kind shown.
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
    // Level 1 lights two bars: bars 1 and 2 get kColours[1], bar 3 gets kColours[3]. The level is
    // an array index and must lie in 0 to 3.
    for (int bar = 1; bar <= 3; ++bar) {
        eng::Node* sprite = bars->getChildByName("signal" + std::to_string(bar));
        if (sprite)
            sprite->setColor(netsignal::kColours[bar <= kLitBars[level] ? level : kNoNetwork]);
    }
}

void QZB_NetworkStatusNode::UpdateDelayTime(int ms)
{
    const int delay = std::min(ms, kMaxDelay);
    m_vcDelay.push_back(delay);
    if (m_vcDelay.size() >= kSamplesPerLog)
        LogSamples();
    // Has to come before PaintBars: it may change m_iKind, which picks the bars painted.
    const int level = ShowNetworkKind() < 0 ? kNoNetwork : LevelOf(delay);
    PaintBars(m_iKind == kWifi ? m_pWifiBars : m_pMobileBars, level);
    if (m_pDelayLabel)
        m_pDelayLabel->setString(std::to_string(delay) + "MS");
}

} // namespace ns_bgame_qz_game
