/*
 * Builds a settings button that drops a panel of three entries, with a window-sized button behind
 * it that closes the panel on a tap outside. Toggle and Hide change panel and background button
 * together, and the entries pass their click on to the owner given to create. The pointers to the
 * panel, the buttons and the owner are inherited from the base menu.
 */
#include "games/crash/CrashGameMenu.h"

#include "engine/2d/Director.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZBIGameCallBack.h"

namespace ns_crash_game {

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr float kPanelHeight = 311.5f;
} // namespace

CrashGameMenu* CrashGameMenu::create(int gameId, ns_bgame_qz_game::QZBIGameCallBack* owner)
{
    auto* menu = new CrashGameMenu(gameId);
    menu->init();
    menu->SetOwner(owner);
    menu->autorelease();
    return menu;
}

// Adds to m_pPanel without a test, so the panel has to exist first. The member pointer is captured
// by value and called on this menu when the entry is clicked.
eng::ui::Button* CrashGameMenu::AddCrashEntry(const char* picture, const char* name, float y,
                                              void (CrashGameMenu::*click)(eng::Ref*))
{
    eng::ui::Button* entry = eng::ui::Button::create(picture, "", "", Res::PLIST);
    entry->setName(name);
    entry->setPosition(eng::Vec2(35, y));
    entry->addClickEventListener([this, click](eng::Ref* sender) { (this->*click)(sender); });
    m_pPanel->addChild(entry);
    return entry;
}

void CrashGameMenu::onEnter()
{
    TKGameLayer::onEnter();
    // The menu button marks the children as built, so a repeated entry does not add a second set.
    if (m_pBtnMenu)
        return;
    AddPlist("images/crash_game_setting.plist");
    m_pBtnBG = eng::ui::Button::create();
    m_pBtnBG->setName("btnBG");
    m_pBtnBG->ignoreContentAdaptWithSize(false);
    m_pBtnBG->setContentSize(eng::Director::getInstance()->getWinSize());
    m_pBtnBG->setAnchorPoint(eng::Vec2(1, 1));
    // Hidden at first like a closed menu; while visible it takes the taps outside the panel.
    m_pBtnBG->setVisible(false);
    m_pBtnBG->addClickEventListener([this](eng::Ref* sender) { OnClickBtnBG(sender); });
    addChild(m_pBtnBG);
    PlaceCatcher();
    m_pBtnMenu = eng::ui::Button::create("Crash_setup.png", "", "", Res::PLIST);
    m_pBtnMenu->setName("btnMenu");
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnClickBtnMenu(sender); });
    addChild(m_pBtnMenu, 1);
    const eng::Rect insets(0, 20, 67, 10);
    eng::Scale9Sprite* panel = eng::Scale9Sprite::createWithSpriteFrameName("Crash_setup_bg.png", insets);
    // Without the frame an empty sprite takes its place with the same insets, so the entries still
    // have a panel to sit on.
    if (!panel) {
        panel = eng::Scale9Sprite::create();
        panel->setCapInsets(insets);
    }
    panel->setContentSize(eng::Size(70, kPanelHeight));
    BuildClippedPanel(panel);
    AddCrashEntry("Crash_setup_option.png", "btnSetting", 228, &CrashGameMenu::OnClickBtnSetting);
    // The lines lie halfway between neighbouring entries: (228 + 145) / 2 = 186.5 and (145 + 55) /
    // 2 = 100. Moving an entry means moving its line too.
    for (float y : {186.5f, 100.0f}) {
        if (eng::Sprite* line = eng::Sprite::createWithSpriteFrameName("Crash_setup_line.png")) {
            line->setPosition(eng::Vec2(35, y));
            m_pPanel->addChild(line);
        }
    }
    AddCrashEntry("Crash_setup_rules.png", "btnRule", 145, &CrashGameMenu::OnClickBtnRule);
    m_pBtnExit = AddCrashEntry("Crash_setup_exit.png", "btnExit", 55, &CrashGameMenu::OnClickBtnExit);
}

void CrashGameMenu::Toggle()
{
    if (!m_pPanel)
        return;
    // Each node flips its own state, so this relies on the two being equal beforehand; Hide keeps
    // that by clearing both.
    m_pPanel->setVisible(!m_pPanel->isVisible());
    m_pBtnBG->setVisible(!m_pBtnBG->isVisible());
}

void CrashGameMenu::Hide()
{
    if (m_pPanel)
        m_pPanel->setVisible(false);
    if (m_pBtnBG)
        m_pBtnBG->setVisible(false);
}

void CrashGameMenu::OnClickBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    Toggle();
    if (!m_pPanel)
        return;
    // A slide still running from an earlier click would go on moving and fading the panel against
    // the values set below.
    m_pPanel->stopAllActions();
    if (m_pPanel->isVisible()) {
        // Opening starts one panel height up and fully transparent, then slides to 0 while fading
        // in. Closing has no animation.
        m_pPanel->setPosition(eng::Vec2(0, m_pPanel->getContentSize().height));
        m_pPanel->setOpacity(0);
        m_pPanel->runAction(eng::Spawn::create(eng::FadeIn::create(kSlideTime),
                                               eng::MoveTo::create(kSlideTime, eng::Vec2(0, 0))));
    }
}

void CrashGameMenu::OnClickBtnBG(eng::Ref*) { Toggle(); }
void CrashGameMenu::CloseMenuLayer() { Toggle(); }

void CrashGameMenu::OnClickBtnSetting(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    if (m_pOwner)
        m_pOwner->CallbackShowSet();
    Hide();
}

void CrashGameMenu::OnClickBtnRule(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    if (m_pOwner)
        m_pOwner->CallBackShowRule();
    Hide();
}

void CrashGameMenu::OnClickBtnExit(eng::Ref*)
{
    AudioMgr::getInstance()->playButton();
    // Hidden before the owner is told to quit, so no member of the menu is used once that callback
    // has returned.
    Hide();
    if (m_pOwner)
        m_pOwner->CallBackQuitGame();
}

void CrashGameMenu::SetBGBtnOffest(eng::Vec2 offset) { QZBGameMenu::SetBGBtnOffest(offset); }

} // namespace ns_crash_game
