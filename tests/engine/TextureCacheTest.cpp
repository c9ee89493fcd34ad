/*
 * Covers what the synchronous texture cache stores, returns and lets go of. Image files are
 * written to a temporary directory, loaded through the cache, and checked for size, pixel format,
 * key and reference count. Cache, Director, Files and the default alpha format are global, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/TextureCache.h"
#include "engine/files/Files.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/TempDir.h"

using namespace eng;
using eng::test::jpegBytes;
using eng::test::pngBytes;
using eng::test::writeBytes;

namespace {

// The directory is a member and is therefore destroyed after TearDown, once the cache and the file
// layer are gone.
class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        TextureCache::destroyInstance();
        // This default is static and does not go away with the cache, so a test that changes it
        // would otherwise affect the next one.
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
        Director::destroyInstance();
        Files::destroyInstance();
        // Draining last also frees autoreleased objects left over from the steps above.
        AutoreleasePool::getInstance().clear();
    }

    test::TempDir dir;
};

} // namespace

TEST_F(TextureCacheTest, SizesComeFromPngAndJpegHeaders)
{
    writeBytes(dir.file("a.png"), pngBytes(64, 32));
    writeBytes(dir.file("b.jpg"), jpegBytes(40, 30));
    // The extension says nothing about the format here, so loading it shows that the content
    // decides.
    writeBytes(dir.file("jpeg.dat"), jpegBytes(300, 2));
    writeBytes(dir.file("notes.txt"), "no picture here");
    // Twenty bytes of a PNG end right after the width field, so the height cannot be read.
    writeBytes(dir.file("short.png"), pngBytes(64, 32).substr(0, 20));
    std::string badSegment = jpegBytes(40, 30);
    badSegment[5] = '\x7F'; // APP0 length runs past the end
    writeBytes(dir.file("bad.jpg"), badSegment);

    struct Case {
        const char* file;
        int width, height;
        PixelFormat format;
    };
    const Case cases[] = {
        {"a.png", 64, 32, PixelFormat::RGBA8888}, {"b.jpg", 40, 30, PixelFormat::RGB888},
        {"jpeg.dat", 300, 2, PixelFormat::RGB888},
    };
    TextureCache* cache = TextureCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Texture2D* texture = cache->addImage(dir.file(c.file));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        EXPECT_EQ(texture->getPixelFormat(), c.format);
        EXPECT_EQ(texture->getPath(), dir.file(c.file));
    }
    // Files that are not pictures give no texture.
    for (const char* file : {"notes.txt", "short.png", "bad.jpg"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(cache->addImage(dir.file(file)), nullptr);
    }
    // The three failed files left no entries behind.
    EXPECT_EQ(cache->getTextureCount(), 3u);
}

TEST_F(TextureCacheTest, SameFileSameTextureAndMissingFilesLoggedOnce)
{
    writeBytes(dir.file("a.png"), pngBytes(8, 8));
    Files::getInstance()->addSearchPath(dir.path(), true);
    TextureCache* cache = TextureCache::getInstance();

    Texture2D* byName = cache->addImage("a.png");
    ASSERT_NE(byName, nullptr);
    // The bare name and the full path resolve to the same file and must share one texture and one
    // entry.
    EXPECT_EQ(cache->addImage(dir.file("a.png")), byName);
    EXPECT_EQ(cache->getTextureForKey("a.png"), byName);
    EXPECT_EQ(cache->getTextureForKey(dir.file("a.png")), byName);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    // The single reference belongs to the cache; repeated adds and lookups do not retain for the
    // caller.
    EXPECT_EQ(byName->getReferenceCount(), 1u);

    // Recording starts after the good load, so the count covers just the failing requests.
    test::LogRecorder logs;
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->addImage(""), nullptr);
    // Two requests for the same missing file give one message, which keeps a load repeated every
    // frame from flooding the log.
    EXPECT_EQ(logs.count("TextureCache: cannot load image \"missing.png\""), 1);
    EXPECT_EQ(cache->getTextureForKey("missing.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, RemovalAndUnusedTextures)
{
    for (const char* name : {"a.png", "b.png", "c.png"}) writeBytes(dir.file(name), pngBytes(4, 4));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage(dir.file("a.png"));
    cache->addImage(dir.file("b.png"));
    cache->addImage(dir.file("c.png"));
    Texture2D* plain = cache->addTexture("generated", Size(16, 2));
    // An existing key wins: the first texture comes back and the size of 99 is ignored.
    EXPECT_EQ(cache->addTexture("generated", Size(99, 99)), plain);
    EXPECT_EQ(plain->getPixelsWide(), 16);
    EXPECT_EQ(cache->getTextureCount(), 4u);

    a->retain(); // someone still uses a
    // Unused means that nobody but the cache holds a reference. The retain raised "a" to 2, so it
    // stays, while the other three are dropped, the generated one included.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey(dir.file("a.png")), a);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    ASSERT_NE(cache->addImage(dir.file("b.png")), nullptr);
    cache->removeTextureForKey(dir.file("b.png"));
    EXPECT_EQ(cache->getTextureForKey(dir.file("b.png")), nullptr);
    // Removal gives up the cache's reference even if others remain. The count goes from 2 to 1,
    // and the test's own release ends it.
    cache->removeTexture(a);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    a->release();
}

TEST_F(TextureCacheTest, PixelFormatContentScaleAndParameters)
{
    writeBytes(dir.file("a.png"), pngBytes(64, 32));
    writeBytes(dir.file("b.png"), pngBytes(64, 32));
    TextureCache* cache = TextureCache::getInstance();
    // The default is read at load time, so "a" keeps RGBA4444 after the default is set back and
    // before "b" loads.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    Texture2D* a = cache->addImage(dir.file("a.png"));
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    Texture2D* b = cache->addImage(dir.file("b.png"));
    EXPECT_EQ(a->getPixelFormat(), PixelFormat::RGBA4444);
    EXPECT_EQ(b->getPixelFormat(), PixelFormat::RGBA8888);

    EXPECT_EQ(a->getContentSize(), Size(64, 32));
    // The content size is worked out on each read, so a texture that is already loaded follows the
    // new factor: 64 / 2 by 32 / 2. The pixel size does not change.
    Director::getInstance()->setContentScaleFactor(2);
    EXPECT_EQ(a->getContentSize(), Size(32, 16));
    EXPECT_EQ(a->getContentSizeInPixels(), Size(64, 32));

    Texture2D::TexParams params;
    params.wrapS = params.wrapT = Texture2D::GL_REPEAT;
    a->setTexParameters(params);
    // Switching to nearest filtering counts as a second parameter change and must leave the repeat
    // wrap mode as it was.
    a->setAliasTexParameters();
    EXPECT_EQ(a->getTexParametersSetCount(), 2);
    EXPECT_EQ(a->getTexParameters().wrapS, Texture2D::GL_REPEAT);
    EXPECT_EQ(a->getTexParameters().minFilter, Texture2D::GL_NEAREST);
    EXPECT_NE(a->getName(), b->getName());
}
