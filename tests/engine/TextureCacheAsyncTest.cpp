/*
 * Pins down the frame in which an asynchronous texture load calls back. Host steps the engine
 * frame by frame, and the callbacks note the Director's frame counter so that request and arrival
 * can be compared. A request made inside a frame is answered one frame later, while one made
 * between frames is answered in the very next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

using namespace eng;

namespace {

class TextureCacheAsyncTest : public ::testing::Test {
protected:
    // Writes real bytes to disk and returns the full path, which the loads then use as their key.
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = host.writableFile(name);
        test::writeBytes(path, bytes);
        return path;
    }

    uint64_t frame() const { return Director::getInstance()->getTotalFrames(); }

    test::Host host;
};

} // namespace

// Loads asked for by a frame's callbacks (timers, earlier loads) run in the next frame's queue,
// never in the queue of the frame that asked.
TEST_F(TextureCacheAsyncTest, LoadsAskedForDuringAFrameArriveInTheNextFrame)
{
    std::string a = file("a.png", test::pngBytes(8, 4));
    std::string b = file("b.jpg", test::jpegBytes(6, 6));
    TextureCache* cache = TextureCache::getInstance();
    struct Arrival {
        std::string name;
        uint64_t frame;
        Texture2D* texture;
    };
    // The callbacks capture this list by reference, so it must outlive the steps that run them.
    std::vector<Arrival> arrivals;
    uint64_t askedInFrame = 0;

    host.scene()->scheduleOnce(
        [&](float) {
            askedInFrame = frame();
            cache->addImageAsync(a, [&](Texture2D* texture) {
                arrivals.push_back({"a", frame(), texture});
                // Asking from inside a load callback checks that the queue being worked through
                // does not pick up the new entry.
                cache->addImageAsync(b, [&](Texture2D* second) { arrivals.push_back({"b", frame(), second}); });
            });
        },
        0, "ask");
    host.step(1);
    ASSERT_NE(askedInFrame, 0u);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(cache->getTextureCount(), 0u);

    host.step(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].frame, askedInFrame + 1);
    ASSERT_NE(arrivals[0].texture, nullptr);
    EXPECT_EQ(arrivals[0].texture->getContentSizeInPixels(), Size(8, 4));

    host.step(1);
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[1].frame, askedInFrame + 2);
    ASSERT_NE(arrivals[1].texture, nullptr);
    EXPECT_EQ(arrivals[1].texture->getPixelFormat(), PixelFormat::RGB888);
    // Two spare frames show that neither callback fires again.
    host.step(2);
    EXPECT_EQ(arrivals.size(), 2u);
}

TEST_F(TextureCacheAsyncTest, LoadAskedForBetweenFramesArrivesInTheFirstFrame)
{
    std::string a = file("a.png", test::pngBytes(2, 2));
    host.step(3);
    uint64_t before = frame();
    uint64_t arrivedIn = 0;
    TextureCache::getInstance()->addImageAsync(a, [&](Texture2D*) { arrivedIn = frame(); });
    host.step(1);
    // No frame was running when the load was asked for, so it need not wait an extra one.
    EXPECT_EQ(arrivedIn, before + 1);
}
