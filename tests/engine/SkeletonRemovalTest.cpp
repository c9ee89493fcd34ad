#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spine/Animation.h"
#include "engine/spine/SkeletonAnimation.h"
#include "support/Host.h"
#include "support/SkeletonBuilder.h"

using namespace eng;
using eng::spine::EventType;
using eng::spine::SkeletonAnimation;
using eng::spine::TrackEntry;
using eng::test::SkeletonAnim;
using eng::test::SkeletonBuilder;

namespace {

const char* const kTypeNames[] = {"start", "interrupt", "end", "complete", "dispose", "event"};

// Notes every callback and whether the node was still alive when it came.
class WatchedSkeleton : public SkeletonAnimation {
public:
    ~WatchedSkeleton() override { *destroyed = true; }

    void onAnimationStateEvent(TrackEntry* entry, EventType type, eng::spine::Event* event) override
    {
        std::string line = std::string(kTypeNames[type]) + " " + entry->getAnimationName();
        if (event)
            line += " " + event->getName();
        if (*destroyed)
            line += " (after destruction)";
        log->push_back(line);
        SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    }

    bool* destroyed = nullptr;
    std::vector<std::string>* log = nullptr;
};

class SkeletonRemovalTest : public ::testing::Test {
protected:
    // intro: 0.5 s one-shot with "a" at 0.25, then idle: 1 s loop with "tick" at 0.5.
    WatchedSkeleton* addWatched()
    {
        SkeletonBuilder::Paths paths = SkeletonBuilder()
                                           .animation(SkeletonAnim("intro", 0.5f).event("a", 0.25f))
                                           .animation(SkeletonAnim("idle", 1.0f).event("tick", 0.5f))
                                           .write(host.writablePath(), "watched");
        auto* node = new WatchedSkeleton();
        node->destroyed = &destroyed;
        node->log = &log;
        if (!node->initWithJsonFile(paths.json, paths.atlas)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        host.add(node);
        host.step(1, 0); // the autorelease pool lets go: only the parent holds it
        return node;
    }

    test::Host host;
    bool destroyed = false;
    std::vector<std::string> log;
};

} // namespace

// The listener drops the last reference in the middle of a long step: the node lives until
// every callback queued by that step is delivered, and goes right after.
TEST_F(SkeletonRemovalTest, NodeOutlivesTheStepWhoseListenerRemovedIt)
{
    WatchedSkeleton* node = addWatched();
    ASSERT_NE(node, nullptr);
    node->setEventListener([node](TrackEntry*, eng::spine::Event* event) {
        if (event->getName() == "a")
            node->removeFromParent();
    });
    node->setAnimation(0, "intro", false);
    node->addAnimation(0, "idle", true, 0);
    log.clear();
    host.step(1, 1.2f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"event intro a", "complete intro", "interrupt intro", "end intro",
                                             "dispose intro", "start idle", "event idle tick"}));
}

// Removal from a start listener while setAnimation is delivering its callbacks.
TEST_F(SkeletonRemovalTest, NodeOutlivesSetAnimationWhoseListenerRemovedIt)
{
    WatchedSkeleton* node = addWatched();
    ASSERT_NE(node, nullptr);
    node->setAnimation(0, "intro", false);
    node->setStartListener([node](TrackEntry* entry) {
        if (entry->getAnimationName() == "idle")
            node->removeFromParent();
    });
    log.clear();
    node->setAnimation(0, "idle", true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, (std::vector<std::string>{"interrupt intro", "end intro", "dispose intro", "start idle"}));
}
