/*
 * Holds what an own-hand layer needs for laying out the row, sending a card and counting points.
 * onEnter creates the node that AddPointLabel adds its labels to, and ResetTotal creates the label
 * that CountScore writes to, so both must run before those are used. Sent cards and finished
 * animations leave through the callback given to initSelfHandCard; while it is null they are
 * dropped.
 */
#include "games/vudu_common/VuduHandLayer.h"

#include <algorithm>

#include "engine/2d/Label.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_common/VuduCardWidget.h"
#include "games/vudu_common/VuduDrawHelpers.h"

namespace ns_vudu_common {

namespace {
constexpr int kMinSpacing = 60;
constexpr int kPointLabelZ = 100;
constexpr char kNoShape = static_cast<char>(255);

eng::Vec2 winCentre()
{
    const eng::Size win = winSize();
    return eng::Vec2(win.width / 2, win.height / 2);
}
} // namespace

VuduHandLayer::VuduHandLayer(const char* handNodeName, int countPointId)
    : TKGameLayer(nullptr), m_szHandNodeName(handNodeName), m_iCountPointId(countPointId)
{
}

VuduHandLayer::~VuduHandLayer() = default;

void VuduHandLayer::onEnter()
{
    TKGameLayer::onEnter();
    // Entering again keeps the existing node, with the cards in it, instead of stacking a second
    // one.
    if (m_pHandNode)
        return;
    m_pHandNode = eng::Node::create();
    m_pHandNode->setName(m_szHandNodeName);
    m_pHandNode->setPosition(winCentre() + eng::Vec2(0, kHandY));
    addChild(m_pHandNode);
}

void VuduHandLayer::onExit() { TKGameLayer::onExit(); }

void VuduHandLayer::ReportAni(int id, int state)
{
    if (m_pCallBack)
        m_pCallBack->CallBackGameAni(id, state);
}

int VuduHandLayer::CardSpacing(int count)
{
    if (count < 6)
        return 100;
    // From six cards on, each further card narrows the gap by 3: six give 97, eighteen give 61,
    // and from nineteen on the floor of 60 holds.
    return std::max(kMinSpacing, 100 - (3 * count - 15));
}

// Five cards start at 100 - 250 = -150 and the last lies at 250, so the row's middle is half a gap
// to the right of the hand node's origin.
int VuduHandLayer::FirstCardX(int count)
{
    const int spacing = CardSpacing(count);
    return static_cast<int>(spacing - count * spacing / 2.0);
}

eng::Label* VuduHandLayer::PointLabel(const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(kFont, text);
    if (!label)
        label = eng::Label::createWithSystemFont(text, "Arial", 40);
    label->setAdditionalKerning(-10);
    return label;
}

void VuduHandLayer::ResetTotal()
{
    if (!m_pTotalLabel) {
        m_pTotalLabel = PointLabel("");
        m_pTotalLabel->setName("txtTotalPoint");
        m_pTotalLabel->setPosition(winCentre() + eng::Vec2(0, -40));
        m_pTotalLabel->setScale(0.8f);
        addChild(m_pTotalLabel);
    }
    m_pTotalLabel->setString("");
    m_iTotalPoint = 0;
}

eng::Label* VuduHandLayer::AddPointLabel(const std::string& text, eng::Vec2 position)
{
    eng::Label* label = PointLabel(text);
    label->setName("txtPoint");
    label->setPosition(position + eng::Vec2(0, 90));
    label->setVisible(false);
    label->setScale(0.5f);
    m_pHandNode->addChild(label, kPointLabelZ);
    return label;
}

bool VuduHandLayer::SendIfPlayable(const VuduCardWidget* card)
{
    if (!card || !card->m_bCanSend)
        return false;
    if (m_pCallBack)
        m_pCallBack->CallBackSendCard(static_cast<char>(card->m_cCard), kNoShape, 0);
    // True says only that the card was playable; it is returned even when no callback took the
    // card.
    return true;
}

void VuduHandLayer::CountScore(int score, bool last)
{
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_score.mp3");
    // Scores are subtracted, so after ResetTotal cards worth 20 and 5 show -20, then -25.
    m_iTotalPoint -= score;
    m_pTotalLabel->setString(BaseFunc::GetMoneyString(m_iTotalPoint, 3, true, ','));
    if (last)
        ReportAni(m_iCountPointId, 0);
}

} // namespace ns_vudu_common
