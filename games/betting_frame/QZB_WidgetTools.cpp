/*
 * Helpers that find a node by name and make sprites from cached frames.
 */
#include "games/betting_frame/QZB_WidgetTools.h"

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace ns_bgame_qz_game {

eng::Node* FindNear(eng::Node* parent, const std::string& name)
{
    if (!parent)
        return nullptr;
    // Direct children win over deeper nodes. After that each child's whole subtree is searched in
    // turn, so a deep match under the first child beats a shallower one under the second.
    if (eng::Node* direct = parent->getChildByName(name))
        return direct;
    for (eng::Node* child : parent->getChildren())
        if (eng::Node* found = FindNear(child, name))
            return found;
    return nullptr;
}

eng::Sprite* FrameSpriteOrEmpty(const std::string& frame, const char* tag)
{
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
            return sprite;
    // The tag names the caller in the log; the empty sprite returned stands in for the picture.
    eng::log("%s: sprite frame [%s] missing", tag, frame.c_str());
    return eng::Sprite::create();
}

} // namespace ns_bgame_qz_game
