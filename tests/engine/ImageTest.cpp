/*
 * Checks how picture bytes become textures: header recognition, the hook that replaces a file's
 * bytes, and the cache's keys, reference counts, reloads and deferred loads. The tests build small
 * PNG or JPEG strings, usually write them under the host's writable path, and load them through
 * Image or TextureCache, with distinct sizes and pixel formats showing which bytes were used.
 * While an ImageHook exists it answers by full path in place of the disk, and its call log shows
 * when bytes were requested again. The default alpha format is static, so the fixture restores it
 * after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/2d/Image.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/TKInterface.h"
#include "engine/files/Files.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"

using namespace eng;
using test::jpegBytes;
using test::jpegSegment;
using test::pngBytes;
using test::pngChunk;
using test::pngIhdrData;

namespace {

// Image hook that serves bytes by full path (other paths get nothing) and records the calls.
class ImageHook : public TKInterface {
public:
    // Constructing the hook installs it, so a test must declare it before the loads it should
    // serve and keep it in scope until they are done.
    ImageHook() { m_pInterface = this; }
    ~ImageHook() override = default; // the base uninstalls it

    Data TKEncImageLoader_GetImageData(const char* fullPath) override
    {
        // Logged before the lookup, so a request for a path without bytes counts as a call too.
        calls.push_back(fullPath);
        // Stays empty for an unknown path, which the loader takes as a failed load and not as a
        // cue to read the disk.
        Data data;
        auto it = bytes.find(fullPath);
        if (it != bytes.end())
            data.copy(reinterpret_cast<const unsigned char*>(it->second.data()), static_cast<ssize_t>(it->second.size()));
        return data;
    }

    std::map<std::string, std::string> bytes;
    std::vector<std::string> calls;
};

// With the default null info only the verdict is asked for; otherwise the format and size are
// filled in as well.
bool readable(const std::string& bytes, Image::Info* info = nullptr)
{
    return Image::readInfo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), info);
}

// The length is given because the signature is eight raw bytes rather than text.
const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// Takes a finished chunk, so a case can choose odd header values while pngChunk still frames them.
// No IDAT is written.
std::string pngWithIhdr(const std::string& ihdrChunk)
{
    return kSignature + ihdrChunk + pngChunk("IEND", "");
}

class ImageTest : public ::testing::Test {
protected:
    // The default is static and would outlive the test that changes it, turning the RGBA8888
    // expectations of later tests into RGBA4444.
    void TearDown() override { Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888); }

    // Returns the full path, which the tests use both as the cache key and as the key into
    // ImageHook::bytes.
    std::string file(const std::string& name, const std::string& bytes)
    {
        std::string path = host.writableFile(name);
        test::writeBytes(path, bytes);
        return path;
    }

    // As a fixture member it is built anew for each test. The texture counts asserted below depend
    // on starting with an empty cache.
    test::Host host;
};

} // namespace

TEST_F(ImageTest, HeaderChecksDecideWhatIsAPicture)
{
    // An IHDR chunk is 25 bytes: length 4, type 4, data 13, CRC 4. After the 8-byte signature its
    // data starts at offset 16 and its CRC at 29.
    std::string badCrc = pngBytes(10, 10);
    badCrc[8 + 8 + 13] ^= 0x01; // first byte of the IHDR CRC
    std::string wrongSizeUnderCrc = pngBytes(10, 10);
    // Offset 19 is the low byte of the big-endian width, so 10 becomes 32: a plausible size that
    // only the CRC can expose.
    wrongSizeUnderCrc[8 + 8 + 3] = 0x20; // width changed after the CRC was computed
    // An empty IEND chunk is 12 bytes: length 4, type 4, no data, CRC 4. Cutting them leaves the
    // earlier chunks whole.
    std::string noIend = pngBytes(10, 10).substr(0, pngBytes(10, 10).size() - 12);
    std::string chunkPastEnd = kSignature + pngChunk("IHDR", pngIhdrData(10, 10)) + pngChunk("IDAT", "xyz");
    // Offset 36 is the low byte of the IDAT length, raised from 3 to 127, while only 19 bytes
    // follow the chunk's type once IEND is appended.
    chunkPastEnd[8 + 25 + 3] = 0x7F; // IDAT claims more bytes than there are
    chunkPastEnd += pngChunk("IEND", "");

    std::string jpegOverrun = jpegBytes(40, 30);
    // Offsets 0 to 3 hold the SOI and APP0 markers, 4 and 5 the big-endian segment length, so this
    // changes the low length byte.
    jpegOverrun[5] = 0x7F; // APP0 length runs past the end
    std::string jpegNoFrame = std::string("\xFF\xD8", 2) + jpegSegment(0xE0, "JFIF") + std::string("\xFF\xD9", 2);
    // The frame header is present and valid here but comes after a scan segment; substr(2) drops
    // the second SOI.
    std::string jpegScanFirst = std::string("\xFF\xD8", 2) + jpegSegment(0xDA, "scan") + jpegBytes(40, 30).substr(2);
    std::string jpegJunk = jpegBytes(40, 30);
    // 2 bytes of SOI and 18 of APP0 put the insertion exactly where the next marker has to start.
    jpegJunk.insert(2 + 18, "junk"); // bytes between segments
    // The payload holds precision 8 and height 30 (0x001E) and ends before the width. It needs an
    // explicit length because its second byte is zero.
    std::string jpegShortFrame = std::string("\xFF\xD8", 2) + jpegSegment(0xC0, std::string("\x08\x00\x1E", 3));

    // UNKNOWN marks a case that must be refused; its 0 x 0 says that a refused header reports no
    // size either, even when one could be read from it.
    struct Case {
        const char* name;
        std::string bytes;
        Image::Format format;
        int width, height;
    };
    const Case cases[] = {
        {"png", pngBytes(64, 32), Image::Format::PNG, 64, 32},
        {"png_large", pngBytes(4096, 3000, 2), Image::Format::PNG, 4096, 3000},
        {"jpeg", jpegBytes(40, 30), Image::Format::JPG, 40, 30},
        {"jpeg_grey", jpegBytes(7, 900, 1), Image::Format::JPG, 7, 900},
        {"png_bad_ihdr_crc", badCrc, Image::Format::UNKNOWN, 0, 0},
        {"png_size_changed_under_crc", wrongSizeUnderCrc, Image::Format::UNKNOWN, 0, 0},
        {"png_without_iend", noIend, Image::Format::UNKNOWN, 0, 0},
        {"png_chunk_past_end", chunkPastEnd, Image::Format::UNKNOWN, 0, 0},
        {"png_zero_width", pngWithIhdr(pngChunk("IHDR", pngIhdrData(0, 5))), Image::Format::UNKNOWN, 0, 0},
        {"png_bad_depth", pngWithIhdr(pngChunk("IHDR", pngIhdrData(5, 5, 3, 6))), Image::Format::UNKNOWN, 0, 0},
        {"png_ihdr_not_first", kSignature + pngChunk("tEXt", "a") + pngChunk("IHDR", pngIhdrData(5, 5)) +
                                   pngChunk("IEND", ""),
         Image::Format::UNKNOWN, 0, 0},
        {"png_signature_only", kSignature, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_segment_overrun", jpegOverrun, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_without_frame", jpegNoFrame, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_scan_before_frame", jpegScanFirst, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_junk_between_segments", jpegJunk, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_short_frame", jpegShortFrame, Image::Format::UNKNOWN, 0, 0},
        {"jpeg_soi_only", std::string("\xFF\xD8", 2), Image::Format::UNKNOWN, 0, 0},
        {"text", "just some text, not a picture", Image::Format::UNKNOWN, 0, 0},
        {"gif", "GIF89a\x01\x00\x01\x00", Image::Format::UNKNOWN, 0, 0},
        {"empty", "", Image::Format::UNKNOWN, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that the values of an earlier good picture cannot pass for
        // this case's result.
        Image::Info info;
        EXPECT_EQ(readable(c.bytes, &info), c.format != Image::Format::UNKNOWN);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        // Every shorter prefix of a good picture is refused without reading past it.
        if (c.format != Image::Format::UNKNOWN) {
            // Runs only for good pictures, so size() - 2 cannot wrap round as it would for the
            // empty case. The longest prefix tried is three bytes short of the whole.
            for (std::size_t n = 0; n < c.bytes.size() - 2; ++n) {
                // An exact-size copy puts the end of the allocation at the cut, so a memory
                // checker can catch a read beyond it. Pointing into the full string would hide
                // such a read.
                std::vector<unsigned char> prefix(c.bytes.begin(), c.bytes.begin() + static_cast<long>(n));
                ASSERT_FALSE(Image::readInfo(prefix.data(), prefix.size(), nullptr)) << n;
            }
        }
    }
}

TEST_F(ImageTest, FormatComesFromTheBytesNotTheName)
{
    std::string pngAsDat = file("scrambled.dat", pngBytes(20, 10));
    std::string jpegAsPng = file("photo.png", jpegBytes(33, 44));
    std::string textAsPng = file("notes.png", "hello");

    Image png;
    ASSERT_TRUE(png.initWithImageFile(pngAsDat));
    EXPECT_EQ(png.getFileType(), Image::Format::PNG);
    EXPECT_EQ(png.getWidth(), 20);
    EXPECT_EQ(png.getFilePath(), pngAsDat);
    // The default pngBytes picture carries alpha, hence 32 bits per pixel here and RGBA8888 in the
    // cache below.
    EXPECT_TRUE(png.hasAlpha());
    EXPECT_EQ(png.getBitPerPixel(), 32);

    Image jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile(jpegAsPng));
    EXPECT_EQ(jpeg.getFileType(), Image::Format::JPG);
    EXPECT_EQ(jpeg.getRenderFormat(), PixelFormat::RGB888);

    // Created before the failing loads so that their messages are captured.
    test::LogRecorder logs;
    Image text;
    EXPECT_FALSE(text.initWithImageFile(textAsPng));
    EXPECT_FALSE(text.initWithImageFile("never_written.png"));
    EXPECT_TRUE(logs.contains("not a PNG or JPEG"));

    TextureCache* cache = TextureCache::getInstance();
    Texture2D* fromDat = cache->addImage(pngAsDat);
    ASSERT_NE(fromDat, nullptr);
    EXPECT_EQ(fromDat->getContentSizeInPixels(), Size(20, 10));
    EXPECT_EQ(fromDat->getPixelFormat(), PixelFormat::RGBA8888);
    Texture2D* fromJpeg = cache->addImage(jpegAsPng);
    ASSERT_NE(fromJpeg, nullptr);
    EXPECT_EQ(fromJpeg->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(cache->addImage(textAsPng), nullptr);
    // Only the two pictures are counted: the refused text file leaves no entry behind.
    EXPECT_EQ(cache->getTextureCount(), 2u);
}

TEST_F(ImageTest, HookSuppliesTheBytes)
{
    // The disk holds 16 x 16 and the hook 300 x 200, so the size alone tells which bytes were
    // decoded.
    std::string onDisk = file("avatar.png", pngBytes(16, 16));
    // Not a picture on disk, so loading it can succeed only through the hook's JPEG.
    std::string hidden = file("hidden.dat", "scrambled bytes the hook understands");
    // A valid picture on disk that is deliberately left out of hook.bytes.
    std::string emptyForHook = file("blank.png", pngBytes(8, 8));
    ImageHook hook;
    hook.bytes[onDisk] = pngBytes(300, 200);
    hook.bytes[hidden] = jpegBytes(50, 60);

    Image image;
    ASSERT_TRUE(image.initWithImageFile(onDisk));
    EXPECT_EQ(image.getWidth(), 300);
    EXPECT_EQ(image.getHeight(), 200);
    // One load asks the hook exactly once. ASSERT guards the index on the next line.
    ASSERT_EQ(hook.calls.size(), 1u);
    EXPECT_EQ(hook.calls[0], onDisk);

    TextureCache* cache = TextureCache::getInstance();
    Texture2D* avatar = cache->addImage(onDisk);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getContentSizeInPixels(), Size(300, 200));
    Texture2D* fromHidden = cache->addImage(hidden);
    ASSERT_NE(fromHidden, nullptr);
    EXPECT_EQ(fromHidden->getContentSizeInPixels(), Size(50, 60));
    EXPECT_EQ(fromHidden->getPixelFormat(), PixelFormat::RGB888);

    // The hook has nothing for this file: it does not load, whatever is on disk.
    EXPECT_EQ(cache->addImage(emptyForHook), nullptr);
    EXPECT_FALSE(Image().initWithImageFile(emptyForHook));
    // Cached textures do not ask the hook again.
    std::size_t calls = hook.calls.size();
    EXPECT_EQ(cache->addImage(onDisk), avatar);
    EXPECT_EQ(hook.calls.size(), calls);
}

TEST_F(ImageTest, ReloadRereadsThroughTheHook)
{
    std::string a = file("a.png", pngBytes(10, 10));
    std::string b = file("b.png", pngBytes(20, 20));
    ImageHook hook;
    hook.bytes[a] = pngBytes(100, 50);
    hook.bytes[b] = pngBytes(7, 7);
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* ta = cache->addImage(a);
    Texture2D* tb = cache->addImage(b);
    Texture2D* generated = cache->addTexture("generated", Size(4, 4));
    ASSERT_TRUE(ta && tb);
    // Remembered so that the reload can be shown to refill the same texture name, which keeps what
    // already refers to the texture valid.
    unsigned int nameA = ta->getName();

    hook.bytes[a] = jpegBytes(64, 48);
    hook.bytes[b] = "broken now";
    // Drops the two calls of the first loads, so the count below covers the reload alone.
    hook.calls.clear();
    test::LogRecorder logs;
    cache->reloadAllTextures();
    // One request each for a and b, the failing one included; the generated texture has no file
    // and causes none.
    EXPECT_EQ(hook.calls.size(), 2u);
    EXPECT_EQ(ta->getContentSizeInPixels(), Size(64, 48));
    EXPECT_EQ(ta->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(ta->getName(), nameA);
    EXPECT_EQ(tb->getContentSizeInPixels(), Size(7, 7)); // kept as it was
    EXPECT_TRUE(logs.contains("cannot reload"));
    EXPECT_EQ(generated->getContentSizeInPixels(), Size(4, 4));
    EXPECT_EQ(cache->getTextureForKey(a), ta);

    hook.bytes[a] = pngBytes(3, 2);
    EXPECT_TRUE(cache->reloadTexture(a));
    EXPECT_EQ(ta->getContentSizeInPixels(), Size(3, 2));
    // Back from RGB888 to RGBA8888: a reload takes the format from the new bytes and does not keep
    // the texture's earlier one.
    EXPECT_EQ(ta->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_FALSE(cache->reloadTexture("generated"));
}

TEST_F(ImageTest, ReferenceCountsThroughTheCache)
{
    std::string hero = file("hero.png", pngBytes(64, 32));
    std::string spare = file("spare.png", pngBytes(8, 8));
    // Lets the bare name "hero.png" resolve to the same full path as hero, so both spellings must
    // reach one cache entry.
    Files::getInstance()->addSearchPath(host.writablePath(), true);
    TextureCache* cache = TextureCache::getInstance();

    Texture2D* texture = cache->addImage("hero.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->addImage(hero), texture);
    // The single reference is the cache's own. addImage hands out a plain pointer and adds none
    // for the caller, even on the second request.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    cache->addImage(spare);

    Sprite* a = Sprite::create("hero.png");
    Sprite* b = Sprite::create(hero);
    ASSERT_TRUE(a && b);
    host.add(a);
    host.add(b);
    EXPECT_EQ(a->getTexture(), texture);
    // One reference from the cache and one from each sprite.
    EXPECT_EQ(texture->getReferenceCount(), 3u);

    // Passing a frame lets go of the sprites' autorelease references. After that the parent holds
    // the last one, so removeFromParent below frees a sprite at once and the count falls from 3 to
    // 2 to 1.
    host.step(1);
    // Unused means that only the cache still holds the texture: spare has a count of 1 and goes,
    // hero has 3 and stays.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("hero.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(spare), nullptr);

    a->removeFromParent();
    EXPECT_EQ(texture->getReferenceCount(), 2u);
    b->removeFromParent();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    cache->removeUnusedTextures();
    // From here the old texture pointer must not be used, as its last reference went with the
    // cache entry.
    EXPECT_EQ(cache->getTextureCount(), 0u);

    // Loaded again: a new texture.
    Texture2D* again = cache->addImage("hero.png");
    ASSERT_NE(again, nullptr);
    // Raises the count to 2. Without it, removing the key would free the texture and the count
    // check after it would read a dead object.
    RefPtr<Texture2D> held(again);
    cache->removeTextureForKey("hero.png");
    EXPECT_EQ(again->getReferenceCount(), 1u);
    EXPECT_EQ(cache->getTextureForKey(hero), nullptr);
}

TEST_F(ImageTest, ImageUnderAKey)
{
    Image image;
    std::string bytes = jpegBytes(120, 80);
    ASSERT_TRUE(image.initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    // This is the length of the encoded input, not the 28800 bytes that 120 x 80 pixels take in
    // RGB888.
    EXPECT_EQ(image.getDataLen(), bytes.size());
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(&image, "downloaded/42");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(120, 80));
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(cache->getTextureForKey("downloaded/42"), texture);

    Image other;
    std::string png = pngBytes(1, 1);
    ASSERT_TRUE(other.initWithImageData(reinterpret_cast<const unsigned char*>(png.data()), png.size()));
    // A 1 x 1 PNG offered under a used key is ignored: the first texture comes back and nothing is
    // replaced.
    EXPECT_EQ(cache->addImage(&other, "downloaded/42"), texture); // the key keeps its texture

    Image failed;
    EXPECT_FALSE(failed.initWithImageData(reinterpret_cast<const unsigned char*>("nope"), 4));
    // An image whose init failed yields no texture, and the next line expects the same of a null
    // image.
    EXPECT_EQ(cache->addImage(&failed, "downloaded/43"), nullptr);
    EXPECT_EQ(cache->addImage(nullptr, "downloaded/44"), nullptr);
    // A null pointer is refused even though the stated length is 10.
    EXPECT_FALSE(failed.initWithImageData(nullptr, 10));
    cache->reloadAllTextures(); // not from a file: untouched
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(120, 80));
}

TEST_F(ImageTest, DefaultFormatAppliesToNewPngTextures)
{
    std::string before = file("before.png", pngBytes(4, 4));
    // The same bytes under a second name: asking for before.png again would return the cached
    // texture and show nothing about the new default.
    std::string after = file("after.png", pngBytes(4, 4));
    std::string photo = file("photo.jpg", jpegBytes(4, 4));
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage(before);
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    EXPECT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA4444);
    Texture2D* second = cache->addImage(after);
    Texture2D* third = cache->addImage(photo);
    EXPECT_EQ(first->getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(second->getPixelFormat(), PixelFormat::RGBA4444);
    // The default covers formats with alpha, so the JPEG loaded after the change stays RGB888.
    EXPECT_EQ(third->getPixelFormat(), PixelFormat::RGB888);
}

TEST_F(ImageTest, AsyncLoadCallsBackOnTheNextFrame)
{
    std::string a = file("a.png", pngBytes(12, 6));
    std::string b = file("b.jpg", jpegBytes(5, 5));
    ImageHook hook;
    hook.bytes[a] = pngBytes(12, 6);
    hook.bytes[b] = jpegBytes(5, 5);
    TextureCache* cache = TextureCache::getInstance();
    std::vector<std::string> order;
    std::vector<Texture2D*> textures;
    auto record = [&](const std::string& tag) {
        // tag is captured by value because record's parameter is gone when the callback runs in a
        // later frame. The two vectors are captured by reference and outlive the frames stepped
        // below.
        return [&, tag](Texture2D* texture) {
            order.push_back(tag);
            textures.push_back(texture);
        };
    };
    cache->addImageAsync(a, record("a"));
    cache->addImageAsync("missing.png", record("missing"));
    cache->addImageAsync(b, record("b"));
    cache->addImageAsync(a, record("a again"));
    // Queuing alone calls nothing back, reads no bytes and caches nothing.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(hook.calls.empty());
    EXPECT_EQ(cache->getTextureCount(), 0u);

    host.step(1);
    // Callbacks keep the order of the requests, with the failed one in its place. ASSERT protects
    // the indexing below.
    ASSERT_EQ(order, (std::vector<std::string>{"a", "missing", "b", "a again"}));
    ASSERT_NE(textures[0], nullptr);
    EXPECT_EQ(textures[0]->getContentSizeInPixels(), Size(12, 6));
    EXPECT_EQ(textures[1], nullptr);
    EXPECT_EQ(textures[2]->getPixelFormat(), PixelFormat::RGB888);
    EXPECT_EQ(textures[3], textures[0]);
    EXPECT_EQ(textures[0], cache->getTextureForKey(a));
    // Four requests but two reads: the missing file never gets as far as the hook, and the second
    // request for a finds the texture loaded earlier in the frame.
    EXPECT_EQ(hook.calls.size(), 2u);
    host.step(2);
    EXPECT_EQ(order.size(), 4u);
}

TEST_F(ImageTest, AsyncLoadCanBeUnboundOrOutlivedByTheCache)
{
    std::string a = file("a.png", pngBytes(2, 2));
    std::string b = file("b.png", pngBytes(3, 3));
    // One callback adds 1 and the other 10, so the total tells which ran: 10 means b alone, 11
    // would mean both.
    int calls = 0;
    TextureCache::getInstance()->addImageAsync(a, [&](Texture2D*) { ++calls; });
    TextureCache::getInstance()->addImageAsync(b, [&](Texture2D*) { calls += 10; });
    TextureCache::getInstance()->unbindImageAsync(a);
    EXPECT_EQ(TextureCache::getInstance()->getPendingAsyncCount(), 1u);
    host.step(1);
    EXPECT_EQ(calls, 10);

    TextureCache::getInstance()->addImageAsync(a, [&](Texture2D*) { ++calls; });
    // Destroys the cache with a load still queued. The frames after it must neither run the
    // callback nor touch the old instance.
    TextureCache::destroyInstance();
    host.step(2);
    EXPECT_EQ(calls, 10);
    // getInstance makes a new cache here, so b's texture from the old one is not counted.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}
