/*
 * Shows the solitaire's tips page by page in one panel. onEnter builds the widgets once, and
 * AddContentByType then refills the same label and shows or hides the tick box row for the current
 * page. The continue button advances the page until the last one, where it closes the window
 * through the game. The two tick box buttons write the choice to local storage at once, without
 * waiting for the window to close.
 */
#include "games/solitaire/Klong_PopLayer.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/QZGameText.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_Res.h"
#include "scene/GameSceneBase.h"

namespace ns_klong {

namespace {
const eng::Color3B kTextColour(91, 107, 160);
constexpr float kTextWidth = 580;
constexpr const char* kTickBox = "ZZ_wf_gx_01.png";
constexpr const char* kTickedBox = "ZZ_wf_gx_02.png";
} // namespace

Klong_PopLayer* Klong_PopLayer::create()
{
    auto* layer = new Klong_PopLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_PopLayer::InitInfo()
{
    // Clearing the content label matters most: AddContentByType creates one only when the pointer
    // is null, so a window entered again gets a fresh label and starts at page 0.
    m_pPanel = nullptr;
    m_iPage = 0;
    m_pBtnNoMoreTips = m_pBtnNoMoreTips2 = nullptr;
    m_pContentLabel = m_pNoMoreTipsLabel = nullptr;
}

void Klong_PopLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    AddPlist("klong_setting.plist");
    // Loads the texts in the current language before the GetTextString calls below ask for them.
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    AddDimming();
    const eng::Vec2 mid = Mid();
    m_pPanel = KlSlice("ZZ_tc_bg_1.png", 676, 696);
    m_pPanel->setPosition(mid);
    addChild(m_pPanel, 10);
    const eng::Vec2 panel = m_pPanel->getPosition();
    eng::Sprite* title = KlSprite("ZZ_wf_title.png");
    title->setAnchorPoint(eng::Vec2(0, 0.5f));
    title->setPosition(eng::Vec2(panel.x - 292, panel.y + 152));
    addChild(title, 100);
    m_pBtnClose = KlButton("ZZ_btn_close.png", "ZZ_btn_close.png", [this] { onBtnBack(); });
    m_pBtnClose->setPosition(eng::Vec2(panel.x + 290, panel.y + 152));
    addChild(m_pBtnClose, 100);
    m_pBtnNext = KlButton("ZZ_btn_y.png", "ZZ_btn_y_next.png", [this] { onBtnContinue(); });
    m_pBtnNext->setPosition(eng::Vec2(mid.x, panel.y - m_pPanel->getContentSize().height / 2 + 72));
    addChild(m_pBtnNext, 100);
    const eng::Vec2 box(panel.x + 10, panel.y - 160);
    // Ticked and unticked are two separate buttons on the same spot; the handlers swap their
    // visibility so that one of them shows at a time.
    m_pBtnNoMoreTips = KlButton(kTickBox, "", [this] { onBtnNoMoreTips(); });
    m_pBtnNoMoreTips2 = KlButton(kTickedBox, "", [this] { onBtnNoMoreTips2(); });
    // The disabled state reuses the same frame, so a disabled box keeps its look.
    m_pBtnNoMoreTips->loadTextureDisabled(kTickBox, eng::ui::Button::TextureResType::PLIST);
    m_pBtnNoMoreTips2->loadTextureDisabled(kTickedBox, eng::ui::Button::TextureResType::PLIST);
    for (eng::ui::Button* button : {m_pBtnNoMoreTips, m_pBtnNoMoreTips2}) {
        button->setPosition(box);
        addChild(button, 200);
    }
    m_pNoMoreTipsLabel = eng::Label::createWithSystemFont(QZGameText::getInstance()->GetTextString(kGameId, 8), "Arial", 26);
    m_pNoMoreTipsLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pNoMoreTipsLabel->setPosition(eng::Vec2(box.x + 40, box.y));
    m_pNoMoreTipsLabel->setColor(kTextColour);
    addChild(m_pNoMoreTipsLabel, 500);
    // Needs the panel, both tick boxes and their label, which it uses without null checks.
    AddContentByType();
    InstallSwallowingTouches();
}

void Klong_PopLayer::onExit()
{
    InitInfo();
    Klong_WindowLayer::onExit();
}

void Klong_PopLayer::AddContentByType()
{
    if (!m_pContentLabel) {
        m_pContentLabel = eng::Label::createWithSystemFont("", "Arial", 26);
        m_pContentLabel->setAnchorPoint(eng::Vec2(0, 1));
        const eng::Vec2 panel = m_pPanel->getPosition();
        m_pContentLabel->setPosition(eng::Vec2(panel.x - 280, panel.y + 80));
        m_pContentLabel->setMaxLineWidth(kTextWidth);
        m_pContentLabel->setColor(kTextColour);
        m_pContentLabel->setLineSpacing(20);
        addChild(m_pContentLabel, 500);
    }
    // Past the last page the tick row is hidden and the label keeps its text.
    if (m_iPage > kLastPage) {
        m_pBtnNoMoreTips->setVisible(false);
        m_pBtnNoMoreTips2->setVisible(false);
        m_pNoMoreTipsLabel->setVisible(false);
        return;
    }
    const int text = PageTextLine(m_iPage);
    const std::string wrapped =
        Klong_DataManage::GetSplitStr(QZGameText::getInstance()->GetTextString(kGameId, text), kTextWidth, m_pContentLabel);
    m_pContentLabel->setString(wrapped);
    const bool last = m_iPage == kLastPage;
    m_pBtnNoMoreTips->setVisible(last);
    // The ticked box is hidden on every refill, so the last page opens unticked; the stored choice
    // is not read here.
    m_pBtnNoMoreTips2->setVisible(false);
    m_pNoMoreTipsLabel->setVisible(last);
}

void Klong_PopLayer::Close()
{
    // The window doesn't remove itself: the game that owns it does. With no callback, or one that
    // is not a Klong_MainGame, nothing happens.
    if (auto* game = dynamic_cast<Klong_MainGame*>(m_pCallBack))
        game->RemovePopLayer();
}

void Klong_PopLayer::onBtnBack() { Close(); }

void Klong_PopLayer::onBtnContinue()
{
    ClickSound();
    // Pages 0 to 4 step forward; on page 5 the same button closes the window.
    if (m_iPage < kLastPage) {
        ++m_iPage;
        AddContentByType();
        return;
    }
    Close();
}

void Klong_PopLayer::onBtnNoMoreTips()
{
    // Ticking stores 1 under the game that TipsGame names, and unticking stores 0 under the same
    // key.
    Klong_DataManage::GS_LocalValue(TipsGame(), Klong_DataManage::ms_KEY_KLONG_NEW_GUIDE, 1, 0);
    m_pBtnNoMoreTips->setVisible(false);
    m_pBtnNoMoreTips2->setVisible(true);
    m_pNoMoreTipsLabel->setVisible(true);
    ClickSound();
}

void Klong_PopLayer::onBtnNoMoreTips2()
{
    Klong_DataManage::GS_LocalValue(TipsGame(), Klong_DataManage::ms_KEY_KLONG_NEW_GUIDE, 0, 0);
    m_pBtnNoMoreTips->setVisible(true);
    m_pBtnNoMoreTips2->setVisible(false);
    m_pNoMoreTipsLabel->setVisible(true);
    ClickSound();
}

} // namespace ns_klong
