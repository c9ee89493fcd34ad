#pragma once

#include <cstdint>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/TableUi.h"
#include "scene/VexaUserIcon.h"

// Small lookups shared by the Vudu windows built from layouts.
namespace ns_vudu_common::ui {

using tableui::child;
using tableui::findNode;
using tableui::showFrame;

// A black layer of the window's size that takes every touch.
inline eng::ui::Layout* createDimLayer(const std::string& name, uint8_t opacity)
{
    auto* layer = eng::ui::Layout::create();
    layer->setName(name);
    layer->setContentSize(eng::Director::getInstance()->getWinSize());
    layer->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    layer->setBackGroundColor(eng::Color3B(0, 0, 0));
    layer->setOpacity(opacity);
    layer->setTouchEnabled(true);
    layer->setSwallowTouches(true);
    return layer;
}

// A player's avatar named "UserIcon" at the centre of parent, replacing an earlier one; its
// default frame, when the avatar shows it, cascades colour and opacity at frameScale.
inline VexaUserIcon* addUserIcon(eng::Node* parent, const QZA_PlayerNode* player, float side, const std::string& frame,
                                 float frameScale, int zOrder = 0)
{
    if (!parent)
        return nullptr;
    if (eng::Node* old = parent->getChildByName("UserIcon"))
        old->removeFromParent();
    if (!player)
        return nullptr;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->setName("UserIcon");
    icon->initUserIcon(player->iUserID, player->szHeadUrl, player->iHeadType, eng::Size(side, side), player->cVipLevel,
                       player->iAvatarFrame);
    icon->SetDefaultFrame(frame, 1);
    if (eng::Sprite* shown = icon->GetDefaultFrame()) {
        shown->setCascadeColorEnabled(true);
        shown->setCascadeOpacityEnabled(true);
        shown->setScale(frameScale);
    }
    const eng::Size size = parent->getContentSize();
    icon->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    parent->addChild(icon, zOrder);
    return icon;
}

} // namespace ns_vudu_common::ui
