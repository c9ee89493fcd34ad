#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/base/Ref.h"
#include "engine/files/Files.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonDataCache.h"
#include "support/Host.h"
#include "support/SkeletonBuilder.h"

using namespace eng;
using namespace eng::spine;
using eng::test::SkeletonAnim;
using eng::test::SkeletonBone;
using eng::test::SkeletonBuilder;
using eng::test::SkeletonSlot;

namespace {

// root with an arm; body shows "body" (or "body_hit"); turn rotates root by 90 over 1 s.
SkeletonBuilder hero(float idleSeconds = 1.5f)
{
    return SkeletonBuilder()
        .bone(SkeletonBone("root"))
        .bone(SkeletonBone("arm").parent("root").length(12))
        .slot(SkeletonSlot("body", "root").attachment("body"))
        .skin("default", "body", {"body", "body_hit"})
        .animation(SkeletonAnim("turn", 1.0f).rotate("root", 0, 0).rotate("root", 1, 90))
        .animation(SkeletonAnim("idle", idleSeconds));
}

// Rewrites a file in place, as an editor would: same inode, and often the same size and time.
void rewrite(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

using NodeRef = RefPtr<SkeletonAnimation>;

class SkeletonDataCacheTest : public ::testing::Test {
protected:
    NodeRef load(const std::string& skeleton, const std::string& atlas, bool binary = true, float scale = 1)
    {
        return NodeRef(binary ? SkeletonAnimation::createWithBinaryFile(skeleton, atlas, scale)
                           : SkeletonAnimation::createWithJsonFile(skeleton, atlas, scale));
    }
    std::size_t inUse() const { return SkeletonDataCache::getInstance().countInUse(); }

    test::Host host;
    const std::string dir = host.writablePath();
};

TEST_F(SkeletonDataCacheTest, NodesFromOneFileShareTheDataButNotThePose)
{
    const SkeletonBuilder::Paths paths = hero().write(dir, "hero");
    const std::size_t before = inUse();
    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary" : "json");
        const std::string& file = binary ? paths.skel : paths.json;
        NodeRef a = load(file, paths.atlas, binary);
        NodeRef b = load(file, paths.atlas, binary);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->getSkeletonData(), b->getSkeletonData());
        EXPECT_EQ(a->getAtlas(), b->getAtlas());
        EXPECT_EQ(a->getSkeletonData()->getName(), "hero");
        EXPECT_EQ(inUse(), before + 1);

        // Pose, slots and tracks are each node's own.
        ASSERT_NE(a->getSkeleton(), b->getSkeleton());
        ASSERT_NE(a->setAnimation(0, "turn", false), nullptr);
        a->update(0.5f);
        EXPECT_FLOAT_EQ(a->findBone("root")->rotation, 45);
        EXPECT_FLOAT_EQ(a->findBone("arm")->getWorldRotationX(), 45);
        EXPECT_FLOAT_EQ(b->findBone("root")->rotation, 0);
        EXPECT_FLOAT_EQ(b->findBone("arm")->getWorldRotationX(), 0);
        EXPECT_EQ(b->getCurrent(0), nullptr);
        b->setAnimation(0, "idle", true);
        b->update(0.25f);
        EXPECT_FLOAT_EQ(a->getCurrent(0)->getTrackTime(), 0.5f);
        EXPECT_FLOAT_EQ(b->getCurrent(0)->getTrackTime(), 0.25f);
        EXPECT_TRUE(a->setAttachment("body", "body_hit"));
        a->findSlot("body")->color = Color4F(1, 0, 0, 0.5f);
        EXPECT_EQ(a->findSlot("body")->getAttachment()->getName(), "body_hit");
        EXPECT_EQ(b->findSlot("body")->getAttachment()->getName(), "body");
        EXPECT_EQ(b->findSlot("body")->getColor4B(), Color4B(255, 255, 255, 255));

        // Another scale is other data.
        NodeRef doubled = load(file, paths.atlas, binary, 2);
        ASSERT_TRUE(doubled);
        EXPECT_NE(doubled->getSkeletonData(), a->getSkeletonData());
        EXPECT_FLOAT_EQ(doubled->findBone("arm")->getLength(), 24);
        EXPECT_FLOAT_EQ(a->findBone("arm")->getLength(), 12);

        // The data goes with the last node that uses it, a node's own autorelease included.
        a = nullptr;
        b = nullptr;
        doubled = nullptr;
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(inUse(), before);
    }
}

struct ChangeCase {
    const char* name;
    // Changes the files (or not) after the first node was made from "hero.skel" found in dir.
    std::function<void(const std::string& dir, const std::string& newer)> change;
    bool sameData;
    float idleSeconds; // of the second node
    bool bodyHasRegion;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class SkeletonDataCacheChangeTest : public SkeletonDataCacheTest, public ::testing::WithParamInterface<ChangeCase> {};

// A second node made while the first still holds its data: the data is read again when a file it
// came from changed (whatever its size and time) and after the caches were purged.
TEST_P(SkeletonDataCacheChangeTest, ChangedFilesAreReadAnew)
{
    const ChangeCase& c = GetParam();
    const std::string newer = dir + "update/";
    ASSERT_TRUE(Files::getInstance()->createDirectory(newer));
    hero().write(dir, "hero");
    Files::getInstance()->addSearchPath(dir, true);
    NodeRef first = load("hero.skel", "hero.atlas");
    ASSERT_TRUE(first);

    c.change(dir, newer);
    NodeRef second = load("hero.skel", "hero.atlas");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getSkeletonData() == first->getSkeletonData(), c.sameData);
    EXPECT_FLOAT_EQ(second->findAnimation("idle"), c.idleSeconds);
    EXPECT_EQ(second->findSlot("body")->getAttachment()->hasRegion(), c.bodyHasRegion);
    // The first node keeps what it was made from.
    EXPECT_FLOAT_EQ(first->findAnimation("idle"), 1.5f);
    EXPECT_TRUE(first->findSlot("body")->getAttachment()->hasRegion());
}

const std::string kAtlasWithoutBody = "hero.png\nbody_hit\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataCacheChangeTest,
    ::testing::Values(
        ChangeCase{"unchanged", [](const std::string&, const std::string&) {}, true, 1.5f, true},
        ChangeCase{"skeleton_rewritten_at_the_same_size",
                   [](const std::string& dir, const std::string&) { rewrite(dir + "hero.skel", hero(2.5f).json()); },
                   false, 2.5f, true},
        ChangeCase{"atlas_rewritten_without_a_region",
                   [](const std::string& dir, const std::string&) { rewrite(dir + "hero.atlas", kAtlasWithoutBody); },
                   false, 1.5f, false},
        ChangeCase{"caches_purged", [](const std::string&, const std::string&) {
                       Director::getInstance()->purgeCachedData();
                   },
                   false, 1.5f, true},
        ChangeCase{"skeleton_rewritten_then_caches_purged",
                   [](const std::string& dir, const std::string&) {
                       rewrite(dir + "hero.skel", hero(2.5f).json());
                       Director::getInstance()->purgeCachedData();
                   },
                   false, 2.5f, true},
        // A downloaded update in a search path that comes first.
        ChangeCase{"newer_file_in_a_front_search_path",
                   [](const std::string&, const std::string& newer) {
                       hero(2.5f).write(newer, "hero");
                       Files::getInstance()->addSearchPath(newer, true);
                   },
                   false, 2.5f, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

} // namespace
