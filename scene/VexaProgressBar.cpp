/*
 * Builds a bar from a background, a stretchable fill and an optional text label. SetProgressRes
 * only stores the fill's picture; onEnter creates the fill from it the first time the node enters.
 * From then on SetProgress turns a percentage into the fill's width, using the full and minimum
 * widths from SetBaseWidth.
 */
#include "scene/VexaProgressBar.h"

#include <algorithm>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"

namespace {
constexpr int kFillZOrder = 1;
constexpr int kLabelZOrder = 2;
const eng::Vec2 kMiddleLeft(0, 0.5f);
} // namespace

VexaProgressBar* VexaProgressBar::create()
{
    auto* bar = new VexaProgressBar();
    bar->init();
    bar->autorelease();
    return bar;
}

void VexaProgressBar::SetProgressBG(const std::string& frame, const eng::Rect& capInsets, const eng::Size& size)
{
    eng::Scale9Sprite* background = eng::Scale9Sprite::createWithSpriteFrameName(frame, capInsets);
    if (!background)
        return;
    background->setAnchorPoint(kMiddleLeft);
    background->setPreferredSize(size);
    addChild(background, 0);
}

// Has to be called before the node first enters, since an existing fill is not rebuilt.
void VexaProgressBar::SetProgressRes(const std::string& frame, const eng::Rect& capInsets)
{
    m_strProgressRes = frame;
    m_rectCapInsets = capInsets;
}

void VexaProgressBar::onEnter()
{
    eng::Node::onEnter();
    if (m_pProgress)
        return; // the fill is made once
    m_pProgress = eng::Scale9Sprite::createWithSpriteFrameName(m_strProgressRes, m_rectCapInsets);
    if (!m_pProgress)
        return;
    m_pProgress->setAnchorPoint(kMiddleLeft);
    addChild(m_pProgress, kFillZOrder);
    raiseMinWidth();
    // The fill starts at minimum width whatever percentage was stored before, so SetProgress has
    // to follow to show a value.
    m_pProgress->setPreferredSize(eng::Size(m_fMinWidth, m_pProgress->getContentSize().height));
}

// Keeps the minimum at or above the fill picture's own width: a minimum of 10 with a picture 24
// wide becomes 24. Both onEnter and SetBaseWidth call it, so their order doesn't matter.
void VexaProgressBar::raiseMinWidth()
{
    if (m_pProgress)
        m_fMinWidth = std::max(m_fMinWidth, m_pProgress->getOriginalSize().width);
}

void VexaProgressBar::SetProgressResPos(const eng::Vec2& point)
{
    if (m_pProgress)
        m_pProgress->setPosition(point);
}

void VexaProgressBar::SetBaseWidth(float fullWidth, float minWidth)
{
    m_fBaseWidth = fullWidth;
    m_fMinWidth = minWidth;
    raiseMinWidth();
}

// With a full width of 200 and a minimum of 24, 50 percent gives 100, 5 percent gives 10 and is
// raised to 24, and 150 is capped to 200. Zero or less hides the fill.
void VexaProgressBar::SetProgress(int percent)
{
    m_iProgress = std::min(percent, 100);
    if (!m_pProgress)
        return;
    m_pProgress->setVisible(percent > 0);
    float width = m_fBaseWidth * static_cast<float>(m_iProgress) / 100.0f;
    if (m_fMinWidth >= width)
        width = m_fMinWidth;
    m_pProgress->setPreferredSize(eng::Size(width, m_pProgress->getContentSize().height));
}

// Takes the old label off the bar before its pointer is overwritten. A null label leaves the bar
// without text, and the label setters then do nothing.
void VexaProgressBar::replaceLabel(eng::Label* label)
{
    if (m_pLabel)
        m_pLabel->removeFromParent();
    m_pLabel = label;
    if (!m_pLabel)
        return;
    addChild(m_pLabel, kLabelZOrder);
    // Centred on the full width rather than the current fill, so the text stays put as progress
    // changes.
    if (m_pProgress)
        m_pLabel->setPosition(m_fBaseWidth / 2, m_pProgress->getContentSize().height / 2);
}

void VexaProgressBar::CreateLabelFnt(const std::string& fntFile, float)
{
    replaceLabel(eng::Label::createWithBitmapFont(fntFile, "", eng::TextHAlignment::LEFT));
}

void VexaProgressBar::CreateLabelSys(float fontSize, const eng::Color4B& color)
{
    eng::Label* label = eng::Label::createWithSystemFont("", "arial", fontSize);
    if (label)
        label->setTextColor(color);
    replaceLabel(label);
}

void VexaProgressBar::SetLabelFntKerning(float kerning)
{
    if (m_pLabel)
        m_pLabel->setAdditionalKerning(kerning);
}

void VexaProgressBar::SetLabelPosition(const eng::Vec2& point)
{
    if (m_pLabel)
        m_pLabel->setPosition(point);
}

void VexaProgressBar::SetLabelString(const std::string& text)
{
    if (m_pLabel)
        m_pLabel->setString(text);
}
