// Prop, VIP and bubble pictures of BaseFunc.
#include <algorithm>
#include <cstdio>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "framework/BaseFunc.h"

namespace {
const char kPlaceholder[] = "images/lobby_main/icon_unknown.png";

VexaPropConf propConf(int propId)
{
    const BaseFuncServices& slots = BaseFunc::getServices();
    return slots.getPropConf ? slots.getPropConf(propId) : VexaPropConf();
}

VexaPropInfo userPropInfo(int propId)
{
    const BaseFuncServices& slots = BaseFunc::getServices();
    return slots.getUserPropInfo ? slots.getUserPropInfo(propId) : VexaPropInfo();
}

int userVipLevel()
{
    const BaseFuncServices& slots = BaseFunc::getServices();
    return slots.getUserVipLevel ? slots.getUserVipLevel() : 0;
}

bool hasFrame(const char* name) { return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr; }

// A sprite of a frame added to the parent; null (nothing added) when the frame is missing.
eng::Sprite* addFrameSprite(eng::Node* parent, const char* name, const eng::Vec2& position)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

std::string vipName(const char* format, int level)
{
    char name[64];
    std::snprintf(name, sizeof(name), format, std::min(level, 5));
    return name;
}

eng::Node* propItem(int propId, bool insideCard);

eng::Node* propCard(int propId)
{
    eng::Node* node = eng::Node::create();
    addFrameSprite(node, "common_prop_card.png", eng::Vec2(0, 0));
    const VexaPropInfo info = userPropInfo(propId);
    const int granted = info.stConf.prop_id_ori;
    eng::Node* item = propItem(granted, true);
    item->setScale(propConf(granted).prop_type == VEXA_PROP_CHAT_BUBBLE ? 0.75f : 0.65f);
    item->setRotation(8);
    item->setPositionY(10);
    node->addChild(item);
    if (eng::Sprite* tag = addFrameSprite(node, "common_card_time_bg.png", eng::Vec2(-53, 63))) {
        eng::Label* time = eng::Label::createWithSystemFont(BaseFunc::SecondsToTimeString3(info.iDuration), "arial", 18);
        time->setRotation(4);
        time->setPosition(39, 17);
        tag->addChild(time);
    }
    return node;
}

void addBubble(eng::Node* node, int propId, const VexaPropConf& conf)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Chat_bubble_%d.png", propId);
    if (!hasFrame(name))
        return;
    const eng::Rect insets = propId == 502 ? eng::Rect(27, 36, 1, 1) : eng::Rect(27, 27, 1, 1);
    eng::Scale9Sprite* bubble = eng::Scale9Sprite::createWithSpriteFrameName(name, insets);
    if (!bubble)
        return;
    bubble->setPreferredSize(eng::Size(180, 80));
    BaseFunc::AddChatBubbleCorner(bubble, propId, userVipLevel(), false);
    node->addChild(bubble);
    eng::Label* sample = eng::Label::createWithTTF("hello~", "images/arialbd.ttf", 36);
    if (sample) {
        sample->setTextColor(conf.text_color);
        node->addChild(sample);
    }
}

// A card granting a card would show itself again without end: inside a card a card prop
// shows the placeholder.
eng::Node* propItem(int propId, bool insideCard)
{
    const VexaPropConf conf = propConf(propId);
    if (conf.prop_type == VEXA_PROP_CARD && !insideCard)
        return propCard(propId);
    eng::Node* node = eng::Node::create();
    if (conf.prop_type == VEXA_PROP_CHAT_BUBBLE) {
        addBubble(node, propId, conf);
    } else if (conf.prop_type == VEXA_PROP_AVATAR_FRAME) {
        char name[32];
        std::snprintf(name, sizeof(name), "avatar_frame_%d.png", propId);
        if (hasFrame(name))
            addFrameSprite(node, name, eng::Vec2(0, 0));
    }
    if (node->getChildrenCount() == 0)
        if (eng::Sprite* placeholder = eng::Sprite::create(kPlaceholder))
            node->addChild(placeholder);
    return node;
}

struct CornerPlace {
    eng::Vec2 anchor;
    eng::Vec2 position;
};

CornerPlace cornerPlace(int corner, bool mirrored, float w, float h, const eng::Vec2& offset)
{
    const float x = offset.x, y = offset.y;
    switch (corner) {
    case 0:
        return mirrored ? CornerPlace{{1, 1}, {w - x, h + y}} : CornerPlace{{0, 1}, {x, h + y}};
    case 1:
        return mirrored ? CornerPlace{{0, 1}, {-x, h + y}} : CornerPlace{{1, 1}, {w + x, h + y}};
    case 2:
        return mirrored ? CornerPlace{{0, 0}, {-x, y}} : CornerPlace{{1, 0}, {w + x, y}};
    default:
        return mirrored ? CornerPlace{{1, 0}, {w - x, y}} : CornerPlace{{0, 0}, {x, y}};
    }
}
} // namespace

std::string BaseFunc::GetVipIconName(int level) { return vipName("common_vip_icon_%d.png", level); }

std::string BaseFunc::GetSmallVipIconName(int level) { return vipName("common_vip_icon_s_%d.png", level); }

eng::Node* BaseFunc::CreateVipExpNode(int exp, int kind)
{
    const char* tipName = kind == 0 ? "common_vip_exp_tip.png" : kind == 1 ? "common_vip_exp_tip2.png"
                                                                            : "common_vip_exp_tip3.png";
    eng::Sprite* tip = eng::Sprite::createWithSpriteFrameName(tipName);
    if (!tip)
        tip = eng::Sprite::create();
    tip->setCascadeOpacityEnabled(true);
    const bool small = kind == 0 || kind == 1;
    if (eng::Sprite* icon = addFrameSprite(tip, "common_icon_vip.png", small ? eng::Vec2(127, 42) : eng::Vec2(127, 22)))
        icon->setScale(0.45f);
    eng::Label* label = eng::Label::createWithBitmapFont("images/lobby_font/Vexa_vip_num00.fnt",
                                                         "+" + std::to_string(exp));
    if (label) {
        label->setAnchorPoint(eng::Vec2(1, 0.5f));
        if (small) {
            label->setPosition(102, 47);
            label->setAdditionalKerning(-2);
        } else {
            label->setPosition(104.5f, 26);
            label->setScale(0.765f);
        }
        tip->addChild(label);
    }
    return tip;
}

eng::Node* BaseFunc::GetPropItemByID(int propId) { return propItem(propId, false); }

eng::Node* BaseFunc::GetPropCardByID(int propId) { return propCard(propId); }

void BaseFunc::AddChatBubbleCorner(eng::Scale9Sprite* bubble, int propId, int vipLevel, bool mirror)
{
    if (!bubble)
        return;
    const VexaPropConf conf = propConf(propId);
    if (vipLevel == 0 && conf.prop_type != VEXA_PROP_CHAT_BUBBLE)
        return;
    const bool vipStyle = propId == 501 || (propId == 0 && vipLevel > 0);
    const bool mirrored = mirror && propId != 501 && conf.if_flippedX != 0 && !(propId == 0 && vipLevel >= 1);
    const eng::Size size = bubble->getPreferredSize();
    for (int i = 0; i < 4; ++i) {
        char name[64];
        if (vipStyle)
            std::snprintf(name, sizeof(name), "Chat_bubble_Vip0%d_%d.png", vipLevel, i);
        else
            std::snprintf(name, sizeof(name), "Chat_bubble_%d_%d.png", propId, i);
        if (!hasFrame(name))
            continue;
        eng::Sprite* corner = eng::Sprite::createWithSpriteFrameName(name);
        if (!corner)
            continue;
        bubble->addChild(corner);
        corner->setFlippedX(mirrored);
        eng::Vec2 offset = conf.corner_offset[i];
        if (vipStyle && i == 0)
            offset = vipLevel > 4 ? eng::Vec2(-10, 11) : eng::Vec2(-8, 9);
        else if (vipStyle && i == 2)
            offset = eng::Vec2(10, 0);
        const CornerPlace place = cornerPlace(i, mirrored, size.width, size.height, offset);
        corner->setAnchorPoint(place.anchor);
        corner->setPosition(place.position);
    }
}
