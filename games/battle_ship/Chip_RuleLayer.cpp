/*
 * Builds the rules screen from a layout when the layer enters the scene and removes it again on a
 * tap. create() only makes an autoreleased layer; onEnter() loads the sprite sheets and the texts,
 * fills the layout and wires the taps. The full-screen cover and the close image both end in
 * Close(), which takes the layer out of its parent.
 */
#include "games/battle_ship/Chip_RuleLayer.h"

#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/AudioMgr.h"
#include "framework/QZGameText.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"

namespace ns_battle_ship {

namespace {
constexpr int kGameId = 103;
// Index of the first of five consecutive texts: Text_1 shows text 19 and Text_5 shows text 23.
constexpr int kFirstText = 19;
} // namespace

Chip_RuleLayer* Chip_RuleLayer::create()
{
    auto* layer = new Chip_RuleLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

void Chip_RuleLayer::onEnter()
{
    TKGameLayer::onEnter();
    for (const char* sheet : {"battle_game_ui.plist", "battle_game_rule.plist", "battlechip_word.plist"})
        AddPlist(sheet);
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    eng::Node* root = eng::LayoutLoader::createNode(kLayout);
    if (!root)
        return;
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    root->setPosition(mid);
    addChild(root);
    // The layout's parts are looked up by name and checked by type, so a layout without one of
    // them only loses that part.
    if (auto* cover = dynamic_cast<eng::ui::Widget*>(root->getChildByName("Panel_1"))) {
        // The scene's middle doubled gives the whole screen: a middle of (640, 360) makes the
        // cover 1280 by 720.
        cover->setContentSize(eng::Size(2 * mid.x, 2 * mid.y));
        cover->setTouchEnabled(true);
        cover->addClickEventListener([this](eng::Ref*) { Close(); });
    }
    if (eng::Node* spot = root->getChildByName("Node_5"))
        if (eng::spine::SkeletonAnimation* effect = QZSpineCache::GetInstance()->getSpine("battleship_eff_game")) {
            effect->setName("guize");
            effect->setPosition(spot->getPosition());
            root->addChild(effect);
            effect->setAnimation(0, "guize", true);
        }
    if (auto* close = dynamic_cast<eng::ui::Widget*>(root->getChildByName("img_close"))) {
        close->setTouchEnabled(true);
        close->addClickEventListener([this](eng::Ref*) { Close(); });
    }
    for (int i = 0; i < 5; ++i)
        if (auto* text = dynamic_cast<eng::ui::Text*>(root->getChildByName("Text_" + std::to_string(i + 1))))
            text->setString(QZGameText::getInstance()->GetTextString(kGameId, kFirstText + i));
}

void Chip_RuleLayer::Close()
{
    AudioMgr::getInstance()->playButton(0);
    // This may drop the last reference to the layer, so no member may be used after it.
    removeFromParent();
}

} // namespace ns_battle_ship
