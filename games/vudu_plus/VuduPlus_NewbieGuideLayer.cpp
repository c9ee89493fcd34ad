/*
 * Draws the Vudu plus guide overlay by switching between a speech bubble and a dimmed centre panel
 * with texts and a button. On first entry it finds the bubble lines in the layout and builds the
 * mask, panel and button in code, hidden at first. ShowCenterLayer then picks the bubble or the
 * centre, while the text setters fill in the wording and positions. A click on the centre button
 * hides the centre again and, at the last guide step, marks the guide as finished.
 */
#include "games/vudu_plus/VuduPlus_NewbieGuideLayer.h"

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {

constexpr std::size_t kBubbleLines = 3;
constexpr float kCenterFontSize = 28;
constexpr uint8_t kMaskOpacity = 180;
// The guide step at which a click on the centre button ends the guide instead of bringing the
// bubble back.
constexpr int kFinalStep = 14;
const eng::Color4B kNormalColour(48, 46, 140, 255);
const eng::Color4B kBoldColour(59, 94, 207, 255);
const eng::Size kButtonSize(340, 90);

// Tolerates null, so the show methods can be called before onEnter has built the nodes.
void SetVisible(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// Also makes the text visible, which brings back a line that an earlier step had hidden.
void SetText(eng::ui::Text* text, const std::string& value, float x, float y)
{
    if (!text)
        return;
    text->setString(value);
    text->setPosition(eng::Vec2(x, y));
    text->setVisible(true);
}

} // namespace

VuduPlus_NewbieGuideLayer::VuduPlus_NewbieGuideLayer()
    : VuduGuideBubbleLayer(kLayout)
{
    setName(kName);
}

VuduPlus_NewbieGuideLayer* VuduPlus_NewbieGuideLayer::create()
{
    auto* layer = new VuduPlus_NewbieGuideLayer();
    layer->autorelease();
    return layer;
}

// FindBubble has to run before GetDesc, and the font name must be settled before the centre panel
// is built, because its texts are created with that font. The mask comes before the button, which
// is added to it as a child.
void VuduPlus_NewbieGuideLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    FindBubble(kBubbleLines);
    for (std::size_t n = 0; n < kBubbleLines; ++n) {
        if (eng::ui::Text* desc = GetDesc(n)) {
            desc->setFontSize(22);
            if (m_strNormalFont.empty())
                m_strNormalFont = desc->getFontName();
        }
    }
    // The fallback keeps the centre texts usable when no bubble line supplies a font name.
    if (m_strNormalFont.empty())
        m_strNormalFont = "Arial";
    // Built once: the layer may enter again after a pause.
    if (!m_pMask) {
        BuildMask();
        BuildCenterPanel();
        BuildCenterButton();
    }
}

void VuduPlus_NewbieGuideLayer::onExit() { BaseView::onExit(); }

void VuduPlus_NewbieGuideLayer::BuildMask()
{
    m_pMask = ns_vudu_common::ui::createDimLayer("guideLayerMask", kMaskOpacity);
    m_pMask->setVisible(false);
    // The negative z-order puts the mask behind the layer's other children, so the bubble is drawn
    // over it.
    addChild(m_pMask, -1);
}

void VuduPlus_NewbieGuideLayer::BuildCenterPanel()
{
    m_pCenterPanel = eng::ui::ImageView::create("zhiyin_dik_03.png", eng::ui::Widget::TextureResType::PLIST);
    m_pCenterPanel->setName("centerPanel");
    m_pCenterPanel->setPosition(eng::Vec2(-522, -60));
    m_pCenterPanel->setVisible(false);
    // The panel hangs on the right-middle image where the layout has one, otherwise on the layer
    // itself; its position is relative to whichever is chosen.
    eng::Node* parent = m_pImgRightMiddle ? static_cast<eng::Node*>(m_pImgRightMiddle) : this;
    parent->addChild(m_pCenterPanel);
    auto* corner = eng::ui::ImageView::create("zhiyin_dik_05.png", eng::ui::Widget::TextureResType::PLIST);
    corner->setPosition(eng::Vec2(790, 460));
    m_pCenterPanel->addChild(corner);
    m_pCenterText1 = eng::ui::Text::create("", m_strNormalFont, kCenterFontSize);
    m_pCenterText2 = eng::ui::Text::create("", m_strNormalFont, kCenterFontSize);
    m_pCenterText3 = eng::ui::Text::create("", kBoldFont, kCenterFontSize);
    StyleText(m_pCenterText1, false, 380, 120);
    StyleText(m_pCenterText2, false, 380, 80);
    StyleText(m_pCenterText3, true, 400, 120);
    m_pCenterText3->setVisible(false);
    for (eng::ui::Text* text : {m_pCenterText1, m_pCenterText2, m_pCenterText3}) {
        text->setTextHorizontalAlignment(eng::TextHAlignment::CENTER);
        m_pCenterPanel->addChild(text);
    }
}

// The button is a child of the mask, so it shows only while both are visible and vanishes when
// ShowCenterLayer hides the mask. Its own flag is switched by the text setters.
void VuduPlus_NewbieGuideLayer::BuildCenterButton()
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pCenterBtn = eng::ui::Button::create("common_btn_yellow.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    m_pCenterBtn->setName("btnCenter");
    // Nine-slice mode is turned on before the size is set, so that the picture stretches to 340 by
    // 90.
    m_pCenterBtn->setScale9Enabled(true);
    m_pCenterBtn->setContentSize(kButtonSize);
    m_pCenterBtn->setPosition(eng::Vec2(window.width / 2, window.height / 2 - 80));
    m_pCenterBtn->setVisible(false);
    m_pCenterBtn->addClickEventListener([this](eng::Ref* sender) { OnClickCenterBtn(sender); });
    m_pMask->addChild(m_pCenterBtn);
    m_pCenterBtnLabel = eng::Label::createWithBitmapFont(kButtonFont, "");
    if (m_pCenterBtnLabel) {
        m_pCenterBtnLabel->setPosition(eng::Vec2(170, 50));
        m_pCenterBtn->addChild(m_pCenterBtnLabel);
    }
}

// Sets the position along with the font, size and colour, so a caller that has already placed the
// text must pass the same coordinates again. Used on bubble lines, it also raises them from 22 to
// 28 points.
void VuduPlus_NewbieGuideLayer::StyleText(eng::ui::Text* text, bool bold, float x, float y) const
{
    if (!text)
        return;
    text->setFontName(bold ? kBoldFont : m_strNormalFont);
    text->setFontSize(kCenterFontSize);
    text->setTextColor(bold ? kBoldColour : kNormalColour);
    text->setPosition(eng::Vec2(x, y));
}

// Counts from 1, unlike GetDesc, which starts at 0; a number outside 1..3 gives null.
eng::ui::Text* VuduPlus_NewbieGuideLayer::GetCenterText(int n) const
{
    switch (n) {
    case 1:
        return m_pCenterText1;
    case 2:
        return m_pCenterText2;
    case 3:
        return m_pCenterText3;
    default:
        return nullptr;
    }
}

// The bubble and the centre exclude each other. A mode that is neither kShowCenter nor
// kShowBubble, such as kHideAll, hides both.
void VuduPlus_NewbieGuideLayer::ShowCenterLayer(int mode)
{
    SetVisible(m_pImgRole, mode == kShowBubble);
    SetVisible(m_pMask, mode == kShowCenter);
    SetVisible(m_pCenterPanel, mode == kShowCenter);
}

void VuduPlus_NewbieGuideLayer::showStepOneAni(const std::string& a, const std::string& b, const std::string& c)
{
    SlideInBubble();
    SetText(GetDesc(0), a, 187, 50);
    SetText(GetDesc(1), b, 187, 24);
    SetText(GetDesc(2), c, 187, 0);
}

// Spaces two lines further apart and hides the third, which may still hold text from a three-line
// step.
void VuduPlus_NewbieGuideLayer::showStepOneAni2(const std::string& a, const std::string& b)
{
    SlideInBubble();
    SetText(GetDesc(0), a, 187, 40);
    SetText(GetDesc(1), b, 187, 5);
    SetVisible(GetDesc(2), false);
}

// The first two texts share the row at y 40, with the bold word to the right at x 230; the third
// text goes below them at y 5.
void VuduPlus_NewbieGuideLayer::showStepOneAni3(const std::string& a, const std::string& b, const std::string& c)
{
    SlideInBubble();
    SetText(GetDesc(0), a, 110, 40);
    SetText(GetDesc(1), b, 230, 40);
    SetText(GetDesc(2), c, 187, 5);
    StyleText(GetDesc(0), false, 110, 40);
    StyleText(GetDesc(1), true, 230, 40);
    StyleText(GetDesc(2), false, 187, 5);
}

// Shows the button for a step that is confirmed by a click, whereas SetCenterText2 hides it.
void VuduPlus_NewbieGuideLayer::SetCenterText(const std::string& a, const std::string& b)
{
    SetText(m_pCenterText1, a, 380, 120);
    if (m_pCenterText2)
        m_pCenterText2->setString(b);
    SetVisible(m_pCenterText3, false);
    SetVisible(m_pCenterBtn, true);
}

// Here the third text sits beside the first, at x 450 and x 290 on the row at y 110, and the
// second goes below at y 70. Note that the calls therefore run a, c, b.
void VuduPlus_NewbieGuideLayer::SetCenterText2(const std::string& a, const std::string& b, const std::string& c)
{
    SetText(m_pCenterText1, a, 290, 110);
    SetText(m_pCenterText3, c, 450, 110);
    SetText(m_pCenterText2, b, 380, 70);
    SetVisible(m_pCenterBtn, false);
}

// Stacks three lines with the first one bold, and leaves the button's visibility as it was.
void VuduPlus_NewbieGuideLayer::SetCenterText3(const std::string& a, const std::string& b, const std::string& c)
{
    SetText(m_pCenterText1, a, 370, 130);
    SetText(m_pCenterText2, b, 380, 90);
    SetText(m_pCenterText3, c, 380, 50);
    StyleText(m_pCenterText1, true, 370, 130);
    StyleText(m_pCenterText2, false, 380, 90);
    StyleText(m_pCenterText3, false, 380, 50);
}

void VuduPlus_NewbieGuideLayer::SetCenterBtnTxt(const std::string& text)
{
    if (!m_pCenterBtn)
        return;
    if (m_pCenterBtnLabel)
        m_pCenterBtnLabel->setString(text);
    // The lookup by name keeps a repeated call from adding a second hand. If the animation failed
    // to load, the next call tries again.
    if (!m_pCenterBtn->getChildByName(kPointingHandName)) {
        SkeletonAnimationExtends* hand = SkeletonAnimationExtends::createWithBinaryFile(
            "lobby/bingo/eff_spine_a_shouzhi.skel", "lobby/bingo/eff_spine_a_shouzhi.atlas", 1, false);
        if (hand) {
            hand->setName(kPointingHandName);
            hand->setAnimation(0, "wait", true);
            // Measured from the right edge of the button: 340 - 40 puts the hand at x 300.
            hand->setPosition(eng::Vec2(kButtonSize.width - 40, 40));
            m_pCenterBtn->addChild(hand);
        }
    }
    m_pCenterBtn->setVisible(true);
}

// Before step 14 the bubble returns once the centre is hidden. At step 14 it stays hidden too and
// IsFinished starts to answer true.
void VuduPlus_NewbieGuideLayer::OnClickCenterBtn(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    const bool last = VuduPlus_TableInfo::sharedVuduPTableInfo()->m_iGuideStep == kFinalStep;
    if (last)
        m_bFinished = true;
    SetVisible(m_pImgRole, !last);
    SetVisible(m_pMask, false);
    SetVisible(m_pCenterPanel, false);
}

} // namespace ns_vudu_plus
