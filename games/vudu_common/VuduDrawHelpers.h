#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class SkeletonAnimationExtends;

namespace eng {
class Label;
class Node;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
} // namespace eng

// Drawing helpers of the Vudu table widgets.
namespace ns_vudu_common {

eng::Size winSize();

// A sprite of that frame, or an empty sprite when the frame is missing.
eng::Sprite* frameSprite(const std::string& name);

// A label in that bitmap font, or a system-font label when the font is missing.
eng::Label* bitmapLabel(const std::string& font, const std::string& text);

// Coins in the short form of the table ("1.2K").
std::string shortMoney(long long money);

// A skeleton of "spine/<name>" that removes itself when its animation completes.
SkeletonAnimationExtends* oneShot(const std::string& name, float scale = 1);

eng::spine::SkeletonAnimation* cachedSpine(const char* name);

// Stops and removes the node and clears the pointer.
template <typename T> void removeNode(T*& node)
{
    if (node) {
        node->stopAllActions();
        node->removeFromParent();
    }
    node = nullptr;
}

// A card skeleton ("spine/eff_spine_a_pai") anchored at its middle with the skin (empty: the
// card's back); without the skeleton files a plain node stands in, which never completes an
// animation.
eng::Node* createCardSkeleton(const std::string& skin, bool autoRemove);

// Queues a card skeleton's animation on track 0 after delay; nothing for a stand-in.
void queueCardAni(eng::Node* card, const std::string& animation, float delay);

// fn wrapped so that it runs at most once (a report is never sent twice).
std::function<void()> runOnce(const std::function<void()>& fn);

// Runs fn on the next frame on owner: an animation with nothing to play still ends, after the
// caller has raised its lock.
void runNextFrame(eng::Node* owner, const std::function<void()>& fn);

// The list up to its first negative byte, at most limit cards, largest first.
std::vector<char> sortedCards(std::vector<char> cards, std::size_t limit);

// The small result picture of a card byte; every VUDU card shares one picture.
std::string resultPicture(char card);

} // namespace ns_vudu_common
