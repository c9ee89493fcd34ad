/*
 * Builds the drop-down menu when it enters the scene and turns its clicks into calls on the
 * callback that initAGameMenu stored. onEnter creates the lobby button in two looks at the same
 * place and shows one of them, chosen by the end action in the shared table info; both looks
 * report to the same handler. A click handler plays the button sound, tells the callback and then
 * lets CloseSoon take the menu off the screen. The callback is tested at the click, so a menu
 * without one still closes.
 */
#include "games/battle_ship/BattleChip_GameMenu.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace ns_battle_ship {

namespace {
using Res = eng::ui::Widget::TextureResType;

// Fade in, then a small bounce.
eng::Action* popIn(float delay)
{
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::FadeIn::create(0.02f),
                                 eng::ScaleTo::create(0.05f, 1.05f), eng::ScaleTo::create(0.05f, 0.98f),
                                 eng::ScaleTo::create(0.05f, 1.0f));
}
} // namespace

BattleChip_GameMenu* BattleChip_GameMenu::create()
{
    auto* menu = new BattleChip_GameMenu();
    if (menu->init()) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

void BattleChip_GameMenu::onEnter()
{
    TKGameLayer::onEnter();
    m_pBackground = eng::Scale9Sprite::createWithSpriteFrameName("battleship_game_setting_bg.png");
    if (!m_pBackground)
        m_pBackground = eng::Scale9Sprite::create();
    m_pBackground->setCascadeOpacityEnabled(true);
    addChild(m_pBackground);
    // The inner cast drops the fraction, so the buttons and the line stand on a whole coordinate:
    // a background 301 wide gives 150, not 150.5.
    const float x = static_cast<float>(static_cast<int>(m_pBackground->getContentSize().width / 2));

    m_pBtnLobby = eng::ui::Button::createWithExtraAbove("battleship_game_setting_lobi_01.png",
                                                        "battleship_game_setting_lobi_01.png", "", "", Res::PLIST);
    m_pBtnLobby->setName("btn_lobby");
    m_pBtnLobbyMarked =
        eng::ui::Button::createWithExtraAbove("battleship_game_setting_selected.png", "battleship_game_setting_selected.png",
                                              "", "battleship_game_setting_lobi_02.png", Res::PLIST);
    m_pBtnLobbyMarked->setName("btn_lobby_marked");
    m_pBtnLobbyMarked->setPressedActionEnabled(false);
    m_pBtnLobbyMarked->setVisible(false);
    for (eng::ui::Button* button : {m_pBtnLobby, m_pBtnLobbyMarked}) {
        button->setPosition(eng::Vec2(x, 119));
        button->addClickEventListener([this](eng::Ref* sender) { OnClickLobby(sender); });
        m_pBackground->addChild(button);
    }
    if (eng::Sprite* line = eng::Sprite::createWithSpriteFrameName("battleship_game_setting_line.png")) {
        line->setPosition(eng::Vec2(x, 83));
        line->setOpacity(180);
        m_pBackground->addChild(line);
    }
    m_pBtnRule = eng::ui::Button::create("battleship_game_setting_rules_01.png", "battleship_game_setting_rules_01.png", "",
                                         Res::PLIST);
    m_pBtnRule->setName("btn_rule");
    m_pBtnRule->setPosition(eng::Vec2(x, 45));
    m_pBtnRule->addClickEventListener([this](eng::Ref* sender) { OnClickRule(sender); });
    m_pBackground->addChild(m_pBtnRule);

    m_pBackground->setOpacity(0);
    m_pBackground->runAction(eng::FadeIn::create(0.25f));
    QZA_TableInfo* table = QZA_TableInfo::sharedTableInfo();
    eng::ui::Button* shown = m_pBtnLobby;
    if (table && table->m_iEndAction == QZA_TableInfo::END_QUIT) {
        shown = m_pBtnLobbyMarked;
        m_pBtnLobby->setVisible(false);
        m_pBtnLobbyMarked->setVisible(true);
        // popIn scales to absolute sizes, so this look grows from 0.9 through 1.05 and 0.98 and
        // ends at 1.0 like the plain one.
        m_pBtnLobbyMarked->setScale(0.9f);
    }
    shown->setOpacity(0);
    shown->runAction(popIn(0));
    m_pBtnRule->setOpacity(0);
    // popIn(0) lasts 0.02 + 3 * 0.05 = 0.17 s, so with a delay of 0.11 s the rule button starts
    // while the lobby button is still bouncing.
    m_pBtnRule->runAction(popIn(0.11f));
}

// Leaving the game may take the menu off the screen already.
void BattleChip_GameMenu::CloseSoon()
{
    if (!getParent())
        return;
    // The removal runs as an action 0.01 s later, so this call does not detach the menu while its
    // own button is still handling the click.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.01f), eng::RemoveSelf::create()));
}

void BattleChip_GameMenu::OnClickLobby(eng::Ref*)
{
    eng::RefPtr<BattleChip_GameMenu> keep(this); // leaving now removes the view with the menu
    AudioMgr::getInstance()->playButton(0);
    QZA_TableInfo* table = QZA_TableInfo::sharedTableInfo();
    // During a match the click toggles the wish to leave: 1 is sent when END_QUIT is not set yet,
    // 0 when it is. The menu does not write the table itself. In other table states, or without a
    // table, the click quits at once.
    if (m_pCallBack && table && table->m_iTableState == QZA_TableInfo::TABLE_PLAYING)
        m_pCallBack->CallBackGameEndAuto(table->m_iEndAction != QZA_TableInfo::END_QUIT ? 1 : 0);
    else if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
    CloseSoon();
}

void BattleChip_GameMenu::OnClickRule(eng::Ref*)
{
    // The callback may drop the last other reference to the menu; this one keeps it alive until
    // CloseSoon has looked at its parent.
    eng::RefPtr<BattleChip_GameMenu> keep(this);
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackShowRule();
    CloseSoon();
}

} // namespace ns_battle_ship
