/*
 * Small factories and list helpers that the table widgets share. The sprite, label and card
 * factories fall back to a plain substitute when a resource is missing, so callers can use the
 * result without a null check; oneShot and cachedSpine pass on whatever they get. Card bytes are
 * compared as signed char, because the sign of plain char depends on the platform.
 */
#include "games/vudu_common/VuduDrawHelpers.h"

#include <algorithm>
#include <memory>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/BaseGlobal.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_common {

namespace {
constexpr int kFirstVuduCard = 70;
constexpr const char* kCardSkeleton = "spine/eff_spine_a_pai.skel";
constexpr const char* kCardAtlas = "spine/eff_spine_a_pai.atlas";
}

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

eng::Sprite* frameSprite(const std::string& name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Label* bitmapLabel(const std::string& font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    return label ? label : eng::Label::createWithSystemFont(text, "Arial", 30);
}

std::string shortMoney(long long money) { return BaseGlobal::GetMonyString(money, 0, false); }

SkeletonAnimationExtends* oneShot(const std::string& name, float scale)
{
    return SkeletonAnimationExtends::createWithBinaryFile("spine/" + name + ".skel", "spine/" + name + ".atlas", scale,
                                                          true);
}

eng::spine::SkeletonAnimation* cachedSpine(const char* name) { return QZSpineCache::GetInstance()->getSpine(name); }

eng::Node* createCardSkeleton(const std::string& skin, bool autoRemove)
{
    eng::Node* card = SkeletonAnimationExtends::createWithBinaryFile(kCardSkeleton, kCardAtlas, 1, autoRemove);
    if (card) {
        if (!skin.empty())
            static_cast<SkeletonAnimationExtends*>(card)->setSkin(skin);
    } else {
        card = eng::Node::create();
    }
    card->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return card;
}

void queueCardAni(eng::Node* card, const std::string& animation, float delay)
{
    if (auto* ani = dynamic_cast<eng::spine::SkeletonAnimation*>(card))
        ani->addAnimation(0, animation, false, delay);
}

std::function<void()> runOnce(const std::function<void()>& fn)
{
    // The flag is shared because std::function objects get copied: once one copy has run, the
    // others do nothing.
    auto fired = std::make_shared<bool>(false);
    return [fn, fired] {
        if (*fired)
            return;
        *fired = true;
        fn();
    };
}

void runNextFrame(eng::Node* owner, const std::function<void()>& fn)
{
    // fn lives in an action of owner: if owner's actions are stopped first, as removeNode does, fn
    // never runs.
    owner->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(fn)));
}

std::vector<char> sortedCards(std::vector<char> cards, std::size_t limit)
{
    auto end = std::find_if(cards.begin(), cards.end(), [](char c) { return static_cast<signed char>(c) < 0; });
    cards.erase(end, cards.end());
    // The cut comes before the sort, so it keeps the first cards and not the largest. With limit
    // 2, the list 3, 70, 12, -1, 40 becomes 3, 70, 12, then 3, 70, and is returned as 70, 3.
    if (cards.size() > limit)
        cards.resize(limit);
    std::sort(cards.begin(), cards.end(),
              [](char a, char b) { return static_cast<signed char>(a) > static_cast<signed char>(b); });
    return cards;
}

std::string resultPicture(char card)
{
    // Bytes above 70 are capped, so 70 and 75 both give vudu_result_card70.png, while 35 keeps its
    // own vudu_result_card35.png.
    const int byte = std::min<int>(static_cast<signed char>(card), kFirstVuduCard);
    return "vudu_result_card" + std::to_string(byte) + ".png";
}

} // namespace ns_vudu_common
