/*
 * Builds the menu's nodes on entry and turns their taps into calls on the owner. A tap on the menu
 * button toggles Show, which sets the panel and the catcher behind it visible or hidden together,
 * so the panel's visibility is the open or closed state. The entries close the menu and, when an
 * owner is set, pass the request to it. onExit clears the node pointers, and a null m_pBtnMenu is
 * what makes the next onEnter build everything again.
 */
#include "games/betting_frame/QZBGameMenu.h"

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_bgame_qz_game {

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr const char* kExitPicture = "game_common_back.png";
constexpr const char* kAutoExitPicture = "game_common_back_auto.png";
constexpr float kEntryX = 38;
} // namespace

QZBGameMenu::QZBGameMenu(int gameId) : TKGameLayer(nullptr), m_iGameID(gameId) {}

QZBGameMenu* QZBGameMenu::create(int gameId)
{
    // Autoreleased, so the caller has to add the menu to a parent, or retain it, for it to outlive
    // the current frame.
    auto* menu = new QZBGameMenu(gameId);
    menu->init();
    menu->autorelease();
    return menu;
}

// The panel must exist already, so BuildClippedPanel comes before the first entry. The y given is
// in the panel's own coordinates, counted from its bottom: 228 is the top entry and 55 the lowest.
eng::ui::Button* QZBGameMenu::AddPanelEntry(const char* picture, const char* name, float y, const Click& click)
{
    eng::ui::Button* entry = eng::ui::Button::create(picture, "", "", Res::PLIST);
    entry->setName(name);
    entry->setPosition(eng::Vec2(kEntryX, y));
    entry->addClickEventListener(click);
    m_pPanel->addChild(entry);
    return entry;
}

void QZBGameMenu::BuildCatcher(eng::Vec2 anchor)
{
    m_pBtnBG = eng::ui::Button::create();
    m_pBtnBG->setName("btnBG");
    // Comes before the size is set: the button has no picture, and it must keep the window size
    // given instead of adapting to its content.
    m_pBtnBG->ignoreContentAdaptWithSize(false);
    m_pBtnBG->setContentSize(eng::Director::getInstance()->getWinSize());
    m_pBtnBG->setAnchorPoint(anchor);
    m_pBtnBG->setVisible(false);
    m_pBtnBG->addClickEventListener([this](eng::Ref* sender) { OnClickBtnBG(sender); });
    addChild(m_pBtnBG);
    PlaceCatcher();
}

void QZBGameMenu::PlaceCatcher()
{
    // Called both when the offset is set and when a catcher is built, so SetBGBtnOffest works
    // before or after the menu is entered.
    if (m_bCatcherPlaced && m_pBtnBG)
        m_pBtnBG->setPosition(m_ptCatcherOffset);
}

void QZBGameMenu::BuildClippedPanel(eng::Node* panel)
{
    // A null panel is replaced by an empty sprite, so the code below has a node to work on. The
    // clip takes the panel's size once, here, so the panel needs its final size beforehand.
    m_pPanel = panel ? panel : eng::Sprite::create();
    m_pPanel->setName("imgMenuPanel");
    m_pPanel->setAnchorPoint(eng::Vec2(0, 0));
    m_pPanel->setVisible(false);
    eng::ui::Layout* clip = eng::ui::Layout::create();
    clip->setName("clipMenu");
    clip->setClippingEnabled(true);
    clip->setContentSize(m_pPanel->getContentSize());
    clip->setAnchorPoint(eng::Vec2(0.5f, 1));
    clip->addChild(m_pPanel);
    addChild(clip);
}

void QZBGameMenu::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist(kSheet);
    if (m_pBtnMenu)
        return;
    BuildCatcher(eng::Vec2(0.5f, 0.5f));
    m_pBtnMenu = eng::ui::Button::createWithExtraAbove("game_common_btn_menu.png", "", "", "game_common_menu.png",
                                                      Res::PLIST);
    m_pBtnMenu->setName("btnMenu");
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnClickBtnMenu(sender); });
    // Order 1 keeps the button above the catcher and the panel, so it can still be tapped to close
    // an open menu.
    addChild(m_pBtnMenu, 1);
    BuildClippedPanel(eng::Sprite::createWithSpriteFrameName("game_common_menu_bg.png"));
    AddPanelEntry("game_common_set.png", "btnSetting", 228, [this](eng::Ref* sender) { OnClickBtnSetting(sender); });
    AddPanelEntry("game_common_rule.png", "btnRule", 145, [this](eng::Ref* sender) { OnClickBtnRule(sender); });
    m_pBtnExit = AddPanelEntry(kExitPicture, "btnExit", 55, [this](eng::Ref* sender) { OnClickBtnExit(sender); });
}

void QZBGameMenu::onExit()
{
    TKGameLayer::onExit(); // removes the catcher, the button and the panel
    m_pPanel = nullptr;
    m_pBtnExit = nullptr;
    m_pBtnBG = nullptr;
    m_pBtnMenu = nullptr;
}

void QZBGameMenu::SetBGBtnOffest(eng::Vec2 offset)
{
    m_bCatcherPlaced = true;
    m_ptCatcherOffset = offset;
    PlaceCatcher();
}

void QZBGameMenu::Show(bool show)
{
    if (m_pPanel)
        m_pPanel->setVisible(show);
    if (!m_pBtnBG)
        return;
    m_pBtnBG->setVisible(show);
    if (m_bCatcherPlaced)
        return;
    // Over the whole window wherever the menu stands.
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Converted at each call because the menu may have moved since the last one. In a 1280 x 720
    // window, an unscaled menu with its origin at (100, 600) puts the catcher at (540, -240),
    // which is the window's centre (640, 360).
    m_pBtnBG->setPosition(convertToNodeSpace(eng::Vec2(window.width / 2, window.height / 2)));
}

void QZBGameMenu::OnClickBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pPanel)
        return;
    Show(!m_pPanel->isVisible());
    // Ends a slide still running from an earlier tap, so that two moves never pull at the panel
    // together.
    m_pPanel->stopAllActions();
    if (m_pPanel->isVisible()) {
        // Starts one panel height up, wholly outside the clip, and slides down to 0. A panel 300
        // high goes from y = 300 to y = 0. Closing has no slide: Show has hidden the panel
        // already.
        m_pPanel->setPosition(0, m_pPanel->getContentSize().height);
        m_pPanel->runAction(eng::MoveTo::create(kSlideTime, eng::Vec2(0, 0)));
    }
}

void QZBGameMenu::OnClickBtnBG(eng::Ref*)
{
    if (m_pPanel)
        Show(!m_pPanel->isVisible());
}

void QZBGameMenu::OnClickBtnSetting(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pOwner)
        m_pOwner->CallbackShowSet();
    Show(false);
}

void QZBGameMenu::OnClickBtnRule(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pOwner)
        m_pOwner->CallBackShowRule();
    Show(false);
}

void QZBGameMenu::OnClickBtnExit(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The menu is closed before the owner is told to quit, so no member is touched after that call
    // returns.
    Show(false);
    if (m_pOwner)
        m_pOwner->CallBackQuitGame();
}

void QZBGameMenu::UpdateAutoExit()
{
    // Without an exit button, before entry or after exit, there is nothing to change. A button
    // built by onEnter starts with the plain picture, and only the value 1 selects the other one.
    if (m_pBtnExit)
        m_pBtnExit->loadTextureNormal(
            QZB_RoomInfo::sharedRoomInfo()->m_iLeaveAfterRound == 1 ? kAutoExitPicture : kExitPicture, Res::PLIST);
}

void QZBGameMenu::ShowBGameMenu(bool show)
{
    eng::log("Click Bg");
    Show(show);
}

} // namespace ns_bgame_qz_game
