#include "games/battle_ship/Chip_GameTopLayer.h"

#include <string>

#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/BattleChip_GameMenu.h"
#include "games/battle_ship/Chip_RuleLayer.h"
#include "scene/GameSceneBase.h"

namespace ns_battle_ship {

namespace {
Chip_GameTopLayer* g_current = nullptr;
} // namespace

Chip_GameTopLayer::Chip_GameTopLayer() { g_current = this; }

Chip_GameTopLayer::~Chip_GameTopLayer()
{
    if (g_current == this)
        g_current = nullptr;
}

Chip_GameTopLayer* Chip_GameTopLayer::create()
{
    auto* layer = new Chip_GameTopLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Chip_GameTopLayer* Chip_GameTopLayer::sharedGameTopLayer() { return g_current ? g_current : create(); }

void Chip_GameTopLayer::initGameTopLayer(Chip_GameCallBack* callback) { m_pCallBack = callback; }

void Chip_GameTopLayer::onEnter()
{
    TKGameLayer::onEnter();
    m_pBtnMenu = nullptr;
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    const std::string picture = "battleship_game_btn_setting.png";
    m_pBtnMenu = eng::ui::Button::createWithExtraAbove(picture, picture, picture, "",
                                                       eng::ui::Widget::TextureResType::PLIST);
    m_pBtnMenu->setName("setBtn");
    m_pBtnMenu->setPosition(mid + eng::Vec2(297, 592));
    m_pBtnMenu->addClickEventListener([this](eng::Ref* sender) { OnBtnMenu(sender); });
    addChild(m_pBtnMenu);
}

void Chip_GameTopLayer::OnBtnMenu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (eng::Node* open = getChildByName(kGameMenu)) {
        open->removeFromParent();
        return;
    }
    BattleChip_GameMenu* menu = BattleChip_GameMenu::create();
    menu->initAGameMenu(m_pCallBack);
    menu->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(214, 459));
    menu->setName(kGameMenu);
    addChild(menu);
}

void Chip_GameTopLayer::ShowRule(bool show)
{
    if (eng::Node* rules = getChildByName(kRuleLayer))
        rules->removeFromParent();
    if (!show)
        return;
    Chip_RuleLayer* rules = Chip_RuleLayer::create();
    rules->setName(kRuleLayer);
    addChild(rules, kRuleZOrder);
}

} // namespace ns_battle_ship
