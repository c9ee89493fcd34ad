#include "games/battle_ship/Chip_GameTopLayer.h"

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

void Chip_GameTopLayer::ShowRule(bool)
{
    if (eng::Node* rules = getChildByName(kRuleLayer))
        rules->removeFromParent();
}

} // namespace ns_battle_ship
