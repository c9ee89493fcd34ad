#include <cstdlib>
#include <cstring>
#include <string>

#include "TKLayerFixture.h"
#include "engine/2d/TextureCache.h"
#include "engine/TKInterface.h"
#include "engine/files/Files.h"
#include "support/ImageFixtures.h"

namespace {

struct Keys {
    std::string tag;
    long long marker = 0;
    unsigned char mix = 0;
};

// The packaged keys, read the way the loader reads them.
Keys packagedKeys()
{
    Keys keys;
    TKKeys* source = TKKeys::getInstance();
    EXPECT_TRUE(source->getText("scrambled_image", "tag", keys.tag));
    EXPECT_TRUE(source->getInt("scrambled_image", "marker", keys.marker));
    EXPECT_TRUE(source->getByte("scrambled_image", "xor", keys.mix));
    return keys;
}

std::string header(const Keys& keys)
{
    std::string h = keys.tag.substr(0, 4);
    uint32_t marker = static_cast<uint32_t>(keys.marker);
    for (int shift = 0; shift < 32; shift += 8)
        h.push_back(static_cast<char>((marker >> shift) & 0xFF));
    h += "\x11\x22\x33\x44"; // not read
    return h;
}

std::string scramble(const Keys& keys, std::string content)
{
    for (std::size_t k = 0; k < content.size(); k += 1024)
        content[k] = static_cast<char>(content[k] ^ keys.mix);
    return header(keys) + content;
}

// Distinct bytes so that a wrongly unmixed byte shows.
std::string pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// A valid PNG of exactly `size` bytes (an ancillary chunk pads it).
std::string pngOfSize(std::size_t size, uint32_t width, uint32_t height)
{
    std::string png = eng::test::pngBytes(width, height);
    const std::size_t iend = 12;
    std::size_t padding = size - png.size() - 12;
    std::string chunk = eng::test::pngChunk("tEXt", std::string(padding, 'p'));
    png.insert(png.size() - iend, chunk);
    return png;
}

std::string asString(const eng::Data& data)
{
    return data.isNull() ? std::string() : std::string(reinterpret_cast<const char*>(data.getBytes()),
                                                       static_cast<std::size_t>(data.getSize()));
}

class TKEncImageLoaderTest : public fwtest::LayerFixture {
protected:
    void SetUp() override
    {
        fwtest::LayerFixture::SetUp();
        eng::Files::getInstance()->addSearchPath(host.writablePath(), true);
        keys = packagedKeys();
    }
    std::string write(const std::string& name, const std::string& bytes)
    {
        EXPECT_TRUE(eng::test::writeBytes(host.writableFile(name), bytes));
        return host.writableFile(name);
    }
    Keys keys;
};

TEST_F(TKEncImageLoaderTest, PackagedKeysHaveTheirSizes)
{
    EXPECT_EQ(keys.tag.size(), 4u);
    EXPECT_GE(keys.marker, INT32_MIN);
    EXPECT_LE(keys.marker, INT32_MAX);
}

TEST_F(TKEncImageLoaderTest, ScrambledContentOfEverySizeIsUnmixedAtBlockStartsOnly)
{
    for (std::size_t size : {std::size_t(1), std::size_t(1024), std::size_t(1025), std::size_t(2048),
                             std::size_t(2500)}) {
        const std::string content = pattern(size);
        const std::string name = "scrambled_" + std::to_string(size) + ".dat";
        const std::string path = write(name, scramble(keys, content));
        EXPECT_EQ(asString(TKEncImageLoader::GetImageDataFromFile(path.c_str())), content) << size;
        EXPECT_EQ(asString(TKEncImageLoader::GetImageData(path.c_str())), content) << size;
        EXPECT_EQ(asString(TKEncImageLoader::GetImageData(name.c_str())), content) << "by search path " << size;
        EXPECT_TRUE(TKEncImageLoader::IsEncImage(path.c_str())) << size;
        EXPECT_TRUE(TKEncImageLoader::IsEncImage(name.c_str())) << size;

        std::string file = scramble(keys, content);
        ssize_t length = static_cast<ssize_t>(file.size());
        auto* bytes = static_cast<unsigned char*>(std::malloc(file.size()));
        std::memcpy(bytes, file.data(), file.size());
        bytes = TKEncImageLoader::CheckAndroidFile(bytes, length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length)), content) << size;
        std::free(bytes);
    }
}

TEST_F(TKEncImageLoaderTest, HeaderWithoutContentIsAPlainFile)
{
    const std::string file = header(keys); // exactly 12 bytes, header and nothing else
    const std::string path = write("empty.dat", file);
    EXPECT_EQ(asString(TKEncImageLoader::GetImageDataFromFile(path.c_str())), file);
    EXPECT_EQ(asString(TKEncImageLoader::GetImageData("empty.dat")), file);
    EXPECT_FALSE(TKEncImageLoader::IsEncImage(path.c_str()));
}

TEST_F(TKEncImageLoaderTest, HeaderThatLiesLeavesTheFileAsItIs)
{
    std::string wrongMarker = scramble(keys, pattern(40));
    wrongMarker[4] = static_cast<char>(wrongMarker[4] ^ 0x01);
    std::string wrongTag = scramble(keys, pattern(40));
    wrongTag[0] = static_cast<char>(wrongTag[0] ^ 0x20);
    for (const std::string& file : {wrongMarker, wrongTag}) {
        const std::string path = write("liar.dat", file);
        EXPECT_EQ(asString(TKEncImageLoader::GetImageDataFromFile(path.c_str())), file);
        EXPECT_EQ(asString(TKEncImageLoader::GetImageData("liar.dat")), file);
        EXPECT_FALSE(TKEncImageLoader::IsEncImage(path.c_str()));
    }
}

TEST_F(TKEncImageLoaderTest, UnreadableFilesGiveEmptyDataAndANoticeWhenAsked)
{
    const std::string shortFile = write("short.png", "\x89PNG");
    eng::test::MessageBoxRecorder boxes;
    EXPECT_TRUE(TKEncImageLoader::GetImageDataFromFile(shortFile.c_str()).isNull());
    EXPECT_TRUE(TKEncImageLoader::GetImageData("/nowhere/none.png").isNull());
    EXPECT_TRUE(TKEncImageLoader::GetImageData("none.png").isNull());
    EXPECT_TRUE(TKEncImageLoader::GetImageData("").isNull());
    EXPECT_TRUE(TKEncImageLoader::GetImageData(nullptr).isNull());
    EXPECT_TRUE(boxes.boxes().empty());

    eng::Files::getInstance()->setPopupNotify(true);
    EXPECT_TRUE(TKEncImageLoader::GetImageDataFromFile("/nowhere/none.png").isNull());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].first, "Get data from file(/nowhere/none.png) failed!");
    EXPECT_EQ(boxes.boxes()[0].second, "Notification");
    eng::Files::getInstance()->setPopupNotify(false);
}

TEST_F(TKEncImageLoaderTest, TextureCacheLoadsScrambledImagesThroughTheHook)
{
    {
        TKGameScene scene;
    }
    ASSERT_NE(TKInterface::m_pInterface, nullptr);
    struct Case {
        std::size_t size;
        uint32_t width, height;
    };
    for (const Case& c : {Case{1024, 30, 20}, Case{2048, 64, 48}}) {
        const std::string png = pngOfSize(c.size, c.width, c.height);
        ASSERT_EQ(png.size(), c.size);
        const std::string name = "picture_" + std::to_string(c.size) + ".png";
        write(name, scramble(keys, png));
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(name);
        ASSERT_NE(texture, nullptr) << c.size;
        EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(c.width)) << c.size;
        EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(c.height)) << c.size;
    }
    // A plain file goes through unchanged.
    write("plain.png", eng::test::pngBytes(5, 6));
    eng::Texture2D* plain = eng::TextureCache::getInstance()->addImage("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getPixelsWide(), 5);
}

TEST_F(TKEncImageLoaderTest, WithoutTheHookTheEngineSeesTheScrambledBytes)
{
    ASSERT_EQ(TKInterface::m_pInterface, nullptr);
    write("raw.png", scramble(keys, pngOfSize(1024, 30, 20)));
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("raw.png");
    EXPECT_TRUE(texture == nullptr || texture->getPixelsWide() != 30);
}

TEST_F(TKEncImageLoaderTest, MissingKeysAreReportedAndEveryFileIsPlain)
{
    // A keys file without the image section, found before the packaged one.
    write("keys.conf", "[text_cipher]\nkey = x\n");
    eng::Files::getInstance()->purgeCachedEntries();
    TKKeys::destroyInstance();
    TKEncImageLoader::ReloadKeys();
    eng::test::LogRecorder logs;
    const std::string file = scramble(keys, pattern(100));
    const std::string path = write("scrambled.dat", file);
    EXPECT_EQ(asString(TKEncImageLoader::GetImageDataFromFile(path.c_str())), file);
    EXPECT_TRUE(logs.contains("[framework][TKEncImageLoader] scrambled-image keys missing from keys.conf"));
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find(keys.tag), std::string::npos) << "a key value was logged: " << line;
    }
    // Reported once, not for every image.
    logs.clear();
    TKEncImageLoader::GetImageDataFromFile(path.c_str());
    EXPECT_FALSE(logs.contains("scrambled-image keys missing"));
}

} // namespace
