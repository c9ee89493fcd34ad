/*
 * Builds a title row from a layout file and keeps its nodes in step with the selection and red dot
 * flags held in the row. The constructor only stores data and a default size; the first onEnter
 * runs DrawView, which finds the nodes, fills both sets of title labels and then forces the flags
 * onto them. After that, SetSelected and SetShowRedPoint touch the nodes only when a flag changes
 * or the caller forces it.
 */
#include "lobby/activities/QZ_SingleBullItem.h"

#include <vector>

#include "backend/HttpReplyReader.h"
#include "backend/LobbyBulletinItem.h"
#include "engine/2d/Label.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutLoader.h"
#include "scene/QZ_CommonRedPoint.h"

namespace {
constexpr const char* kLineBreak = "!@";
constexpr float kFontSize = 32;
constexpr float kLineHeight = 50;
constexpr float kLeft = 25;
const eng::Color3B kOffColour(146, 129, 251);

// Splits at each mark, so "A!@B" gives "A" and "B". There is at least one entry, as a title
// without the mark comes back whole, and a mark at the very end adds an empty last line.
std::vector<std::string> titleLines(const std::string& title)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = title.find(kLineBreak, start);
        lines.push_back(title.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return lines;
        start = at + 2;
    }
}

void show(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}
} // namespace

QZ_SingleBullItem::QZ_SingleBullItem(LobbyBulletinItem* bulletin, bool showLine, bool showRedPoint)
    : m_pBulletin(bulletin), m_iBulletinID(bulletin ? bulletin->iBulletinID : 0), m_bShowLine(showLine),
      m_bShowRedPoint(showRedPoint)
{
    init();
    setContentSize(eng::Size(kWidth, kHeight));
}

void QZ_SingleBullItem::onEnter()
{
    eng::Node::onEnter();
    if (!m_bDrawn)
        DrawView();
}

void QZ_SingleBullItem::onExit() { eng::Node::onExit(); }

void QZ_SingleBullItem::DrawView()
{
    // Set before the layout is looked for, so a failed load is not tried again on the next onEnter
    // and the row keeps the constructor's size.
    m_bDrawn = true;
    if (!eng::Files::getInstance()->isFileExist(kLayout))
        return;
    eng::Node* root = eng::LayoutLoader::createNode(kLayout);
    if (!root)
        return;
    root->setName("rootNode");
    addChild(root);
    m_pImgTitle = root->getChildByName("imgTitle");
    if (!m_pImgTitle)
        return;
    setContentSize(m_pImgTitle->getContentSize());
    m_pImgOn = m_pImgTitle->getChildByName("imgOn");
    m_pNodeOff = m_pImgTitle->getChildByName("nodeOff");
    m_pNodeOn = m_pImgTitle->getChildByName("nodeOn");
    m_pRedPointNode = m_pImgTitle->getChildByName("nodeRedPoint");
    setTextStr();
    // Forced because m_bSelected already starts as false: an unforced call would return before
    // hiding the on nodes.
    SetSelected(false, true);
    SetShowRedPoint(m_bShowRedPoint, true);
    show(m_pImgTitle->getChildByName("imgLine"), m_bShowLine);
}

void QZ_SingleBullItem::setTextStr()
{
    FillLines(m_pNodeOff, false);
    FillLines(m_pNodeOn, true);
}

void QZ_SingleBullItem::FillLines(eng::Node* holder, bool on)
{
    // A holder that already has children is left alone, so a second setTextStr neither doubles the
    // labels nor changes their text.
    if (!holder || !m_pBulletin || !holder->getChildren().empty())
        return;
    const std::vector<std::string> lines = titleLines(m_pBulletin->szTitle);
    // A single line sits at 0. Otherwise the last line lands at -14 and the rest stack upwards:
    // two lines at 21 and -14, three at 56, 21 and -14.
    const float top = lines.size() < 2 ? 0 : kLineStep * static_cast<float>(lines.size() - 1) - 14;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        eng::Label* label = eng::Label::createWithBitmapFont(kFont, lines[i]);
        if (!label)
            continue;
        label->setBMFontSize(kFontSize);
        label->setLineHeight(kLineHeight);
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
        label->setPosition(kLeft, top - kLineStep * static_cast<float>(i));
        label->setColor(on ? eng::Color3B(255, 255, 255) : kOffColour);
        holder->addChild(label);
    }
}

void QZ_SingleBullItem::SetSelected(bool selected, bool force)
{
    if (!force && selected == m_bSelected)
        return;
    m_bSelected = selected;
    show(m_pImgOn, selected);
    show(m_pNodeOn, selected);
    show(m_pNodeOff, !selected);
}

void QZ_SingleBullItem::SetShowRedPoint(bool show, bool force)
{
    if (!force && show == m_bShowRedPoint)
        return;
    m_bShowRedPoint = show;
    if (!m_pRedPointNode)
        return;
    if (!m_pRedPoint) {
        // Made once and then reused; bulletin 7 gets dot id 1007.
        m_pRedPoint = QZ_CommonRedPoint::create(SaturatingAdd(m_iBulletinID, kRedPointBase), show);

        m_pRedPointNode->addChild(m_pRedPoint);
    }
    m_pRedPoint->setRedPointActive(show);
}
