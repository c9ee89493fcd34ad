/*
 * Builds a menu button and a panel that slides out from under it, and passes clicks on the panel's
 * entries to the game view. The nodes are created on entering and forgotten on leaving, so methods
 * that touch them first check that they exist. The panel's visibility is the open or closed state;
 * there is no separate flag. Opening slides the panel into a clipping window, closing hides it at
 * once.
 */
#include "games/table_frame/QZAGameMenu.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace {
using Res = eng::ui::Widget::TextureResType;

// Frame names for one look of the menu; onEnter picks a whole set by game id.
struct MenuPictures {
    const char* button;
    const char* buttonAbove;
    const char* panel;
    const char* setting;
    const char* rule;
    const char* exit;
};
const MenuPictures kLudoPictures = {"ludo_zjm_btn.png",   "ludo_zjm_btn02.png", "ludo_setup_bg.png",
                                    "ludo_zjm_btn07.png", "ludo_zjm_btn06.png", "ludo_zjm_btn05.png"};
const MenuPictures kPictures = {"game_common_btn_menu.png", "game_common_menu.png", "game_common_menu_bg.png",
                                "game_common_set.png",      "game_common_rule.png", "game_common_back.png"};
const char kAutoExitPicture[] = "game_common_back_auto.png";
constexpr float kEntryX = 38;
constexpr float kSettingY = 228;
constexpr float kRuleY = 145;
constexpr float kExitY = 55;
// The drop-down hangs this far below the menu button's centre.
constexpr float kDropTop = -40;
} // namespace

QZAGameMenu::QZAGameMenu(int gameId) : TKGameLayer(nullptr), m_iGameID(gameId) {}

QZAGameMenu* QZAGameMenu::create(int gameId)
{
    auto* menu = new QZAGameMenu(gameId);
    menu->init();
    menu->autorelease();
    return menu;
}

bool QZAGameMenu::IsLudo() const { return m_iGameID == 107 || m_iGameID == 108; }

// The entry becomes a child of the panel, so m_pDropDown must exist already, and the entry moves
// and hides with it.
eng::ui::Button* QZAGameMenu::AddEntry(const char* picture, float y, void (QZAGameMenu::*click)(eng::Ref*))
{
    eng::ui::Button* entry = eng::ui::Button::create(picture, "", "", Res::PLIST);
    entry->setPosition(eng::Vec2(kEntryX, y));
    entry->addClickEventListener([this, click](eng::Ref* sender) { (this->*click)(sender); });
    m_pDropDown->addChild(entry);
    return entry;
}

void QZAGameMenu::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist(kSheet);
    // Building happens once per entry into the scene; onExit resets the pointer, which lets the
    // next onEnter build again.
    if (m_pBtnMenu)
        return;
    const MenuPictures& pictures = IsLudo() ? kLudoPictures : kPictures;
    m_pBtnMenu = eng::ui::Button::createWithExtraAbove(pictures.button, "", "", pictures.buttonAbove, Res::PLIST);
    m_pBtnMenu->setName("btnMenu");
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnClickBtnMenu(sender); });
    addChild(m_pBtnMenu, 1);

    m_pDropDown = eng::Sprite::createWithSpriteFrameName(pictures.panel);
    // Without the panel picture an empty sprite stands in, so the entries still have a parent.
    if (!m_pDropDown)
        m_pDropDown = eng::Sprite::create();
    m_pDropDown->setName("imgDropDown");
    const eng::Size panel = m_pDropDown->getContentSize();
    m_pDropDown->setAnchorPoint(eng::Vec2(0, 0));
    // One panel height up lies wholly above the clipping window, which has the panel's size, so
    // nothing of it shows there; at y = 0 it fills the window.
    m_pDropDown->setPosition(0, panel.height);
    m_pDropDown->setVisible(false);
    m_pClip = eng::ui::Layout::create();
    m_pClip->setName("clipMenu");
    m_pClip->setClippingEnabled(true);
    m_pClip->setContentSize(panel);
    // Anchored at the middle of its top edge, the window reaches down from kDropTop: a panel 300
    // high covers y from -340 to -40.
    m_pClip->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_pClip->setPosition(eng::Vec2(0, kDropTop));
    m_pClip->addChild(m_pDropDown);
    addChild(m_pClip);

    AddEntry(pictures.setting, kSettingY, &QZAGameMenu::OnClickBtnSetting)->setName("btnSetting");
    AddEntry(pictures.rule, kRuleY, &QZAGameMenu::OnClickBtnRule)->setName("btnRule");
    m_pBtnExit = AddEntry(pictures.exit, kExitY, &QZAGameMenu::OnClickBtnExit);
    m_pBtnExit->setName("btnExit");
}

void QZAGameMenu::onExit()
{
    TKGameLayer::onExit(); // removes the children
    m_pBtnMenu = nullptr;
    m_pClip = nullptr;
    m_pDropDown = nullptr;
    m_pBtnExit = nullptr;
}

void QZAGameMenu::SlideDown()
{
    // Each opening starts from the hidden position, even if an earlier slide was cut short.
    // Callers stop running actions first, so two moves never compete.
    m_pDropDown->setPosition(0, m_pDropDown->getContentSize().height);
    m_pDropDown->runAction(eng::MoveTo::create(kSlideTime, eng::Vec2(0, 0)));
}

void QZAGameMenu::OnClickBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pDropDown)
        return;
    // Flips the state first; the slide then runs only if the panel has become visible.
    m_pDropDown->setVisible(!m_pDropDown->isVisible());
    m_pDropDown->stopAllActions();
    if (m_pDropDown->isVisible())
        SlideDown();
}

void QZAGameMenu::ShowMenu(bool show)
{
    if (!m_pDropDown)
        return;
    m_pDropDown->setVisible(show);
    m_pDropDown->stopAllActions();
    if (show)
        SlideDown();
}

void QZAGameMenu::OnClickBtnSetting(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackShowSetLayer();
    ShowMenu(false);
}

void QZAGameMenu::OnClickBtnRule(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackShowRule();
    ShowMenu(false);
}

void QZAGameMenu::OnClickBtnExit(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The menu is closed before the callback, so no member is touched once the game view has been
    // told to quit.
    ShowMenu(false);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void QZAGameMenu::UpdateAutoExit()
{
    // Does nothing before onEnter has built the button. A rebuilt button starts with its set's
    // exit picture, so this has to be called again after re-entering.
    if (!m_pBtnExit)
        return;
    const QZA_TableInfo* table = QZA_TableInfo::sharedTableInfo();
    // No table info counts as not quitting.
    const bool quitAfter = table && table->m_iEndAction == QZA_TableInfo::END_QUIT;
    m_pBtnExit->loadTextureNormal(quitAfter ? kAutoExitPicture : kPictures.exit, Res::PLIST);
}
