/*
 * Wraps engine and log calls for the invitation windows. Picture and FontLabel fall back to a
 * substitute when the art is missing, while Finger may return null and has to be tested by its
 * caller.
 */
#include "lobby/social/InviteWidgets.h"

#include "backend/HttpMgr.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "framework/BaseFunc.h"
#include "scene/SkeletonAnimationExtends.h"

namespace InviteWidgets {

namespace {
constexpr int kCategory = 31;
constexpr int kGameId = 999;
constexpr long long kShortFrom = 10000;
} // namespace

eng::Sprite* Picture(const std::string& name)
{
    eng::Sprite* sprite = nullptr;
    // The cache is asked first, so a name that is an image path goes straight to the file.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        sprite = eng::Sprite::create(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Label* FontLabel(const std::string& fnt, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(fnt, text);
    return label ? label : eng::Label::createWithSystemFont(text, "arial", 24);
}

eng::Node* Finger()
{
    auto* finger = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_shouzhi.skel",
                                                                  "lobby/bingo/eff_spine_a_shouzhi.atlas");
    if (!finger)
        return nullptr;
    finger->setAnimation(0, "wait", true);
    finger->setName("FingerAni");
    return finger;
}

void RemoveChild(eng::Node* parent, const char* name)
{
    if (!parent)
        return;
    // Several children may share the name, so it is looked up again until none is left.
    while (eng::Node* child = parent->getChildByName(name))
        child->removeFromParent();
}

// 9999 passes 3 as the second argument, 10000 passes 0.
std::string Amount(long long amount) { return BaseFunc::GetMoneyString(amount, amount < kShortFrom ? 3 : 0); }

void Log(const char* event, int value1, int value2, const std::string& text)
{
    // Only the first of the five text fields is filled; the others are sent empty.
    HttpMgr::getInstance()->SendBehaviourLog(event, kCategory, kGameId, value1, value2, text.c_str(), "", "", "", "");
}

} // namespace InviteWidgets
