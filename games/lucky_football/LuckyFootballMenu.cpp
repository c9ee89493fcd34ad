/*
 * Runs the game's drop-down menu: a button that opens and closes a clipped panel with entries for
 * settings, rules and exit. The nodes are built on the first entry, and the panel's visibility
 * serves as the open state that the other methods read and flip. Opening by the button also slides
 * the panel into place.
 */
#include "games/lucky_football/LuckyFootballMenu.h"

#include "engine/2d/Director.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {
using Res = eng::ui::Widget::TextureResType;
} // namespace

LuckyFootballMenu* LuckyFootballMenu::create(int gameId, ns_bgame_qz_game::QZBIGameCallBack* owner)
{
    auto* menu = new LuckyFootballMenu(gameId);
    menu->init();
    menu->SetOwner(owner);
    menu->autorelease();
    return menu;
}

void LuckyFootballMenu::onEnter()
{
    // Loaded first, because the button and the panel's picture are made from sprite frames by
    // name.
    AddPlist(kSheet);
    TKGameLayer::onEnter();
    if (m_pBtnMenu)
        return;
    BuildCatcher(eng::Vec2(1, 1));
    m_pBtnMenu = eng::ui::Button::create("luckyFootball_setup.png", "", "", Res::PLIST);
    m_pBtnMenu->setName("btnMenu");
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnClickBtnMenu(sender); });
    addChild(m_pBtnMenu, 1);
    // The panel holds its nine-sliced picture, stretched to the panel's size.
    eng::Sprite* panel = eng::Sprite::create();
    // The sprite has no texture to give it a size, so it is set here; the picture copies it.
    panel->setContentSize(eng::Size(kPanelWidth, kPanelHeight));
    if (eng::Scale9Sprite* picture =
            eng::Scale9Sprite::createWithSpriteFrameName("luckyFootball_setup_bg.png", eng::Rect(20, 88, 34, 2))) {
        picture->setName("imgMenuPanelBG");
        picture->setContentSize(panel->getContentSize());
        // Anchored at its corner, the picture covers the panel from the origin up.
        picture->setAnchorPoint(eng::Vec2(0, 0));
        panel->addChild(picture, -1);
    }
    BuildClippedPanel(panel);
    m_pPanel->setPosition(eng::Vec2(0, kPanelHeight));
    AddPanelEntry("game_common_set.png", "btnSetting", 228, [this](eng::Ref* sender) { OnClickBtnSetting(sender); });
    AddPanelEntry("game_common_rule.png", "btnRule", 145, [this](eng::Ref* sender) { OnClickBtnRule(sender); });
    m_pBtnExit = AddPanelEntry("game_common_back.png", "btnExit", 55, [this](eng::Ref* sender) { OnClickBtnExit(sender); });
}

void LuckyFootballMenu::onExit() { QZBGameMenu::onExit(); }

// False as well before the panel has been built.
bool LuckyFootballMenu::IsOpen() const { return m_pPanel && m_pPanel->isVisible(); }

void LuckyFootballMenu::Toggle()
{
    if (m_pPanel)
        Show(!m_pPanel->isVisible());
}

void LuckyFootballMenu::OnClickBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // During automatic betting the click still sounds but does not move the menu.
    if (LuckyFootballRoomInfo::shareLFRoomInfo()->m_bAutoBet || !m_pPanel)
        return;
    Toggle();
    // Ends a slide still under way, so quick clicks cannot leave two moves on the panel.
    m_pPanel->stopAllActions();
    // Toggle has already run, so this tests the new state: an opening panel slides from its own
    // height to its resting place, a closing one gets no slide here.
    if (m_pPanel->isVisible()) {
        m_pPanel->setPosition(eng::Vec2(0, m_pPanel->getContentSize().height));
        m_pPanel->runAction(eng::MoveTo::create(kSlideTime, eng::Vec2(0, kPanelRestY)));
    }
    // Sent on closing as well as on opening.
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("EVENT_LF_CLOSE_AUTO_LAYER");
}

void LuckyFootballMenu::OnClickBtnBG(eng::Ref*) { Toggle(); }

void LuckyFootballMenu::CloseMenuLayer() { Toggle(); }

} // namespace ns_lucky_football
