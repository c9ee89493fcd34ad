#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Image.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/TKInterface.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

using namespace eng;

namespace {

// A hook that only cares about the frame steps, as a framework may install it.
class FrameHooks : public TKInterface {
public:
    FrameHooks() { m_pInterface = this; }
    void TKRemoveChildManage_RemoveAllChild() override { ++removals; }
    int removals = 0;
};

} // namespace

TEST(TKInterfaceTest, HookWithoutItsOwnImageReaderStillLoadsFiles)
{
    test::Host host;
    std::string png = host.writableFile("frame.png");
    std::string jpeg = host.writableFile("photo.dat");
    ASSERT_TRUE(test::writeBytes(png, test::pngBytes(40, 30)));
    ASSERT_TRUE(test::writeBytes(jpeg, test::jpegBytes(12, 9)));
    FrameHooks hooks;
    ASSERT_EQ(TKInterface::m_pInterface, &hooks);

    Image image;
    ASSERT_TRUE(image.initWithImageFile(png));
    EXPECT_EQ(image.getWidth(), 40);
    Texture2D* texture = TextureCache::getInstance()->addImage(jpeg);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(12, 9));
    EXPECT_TRUE(hooks.TKEncImageLoader_GetImageData(nullptr).isNull());
    EXPECT_TRUE(hooks.TKEncImageLoader_GetImageData(host.writableFile("none.png").c_str()).isNull());
    host.step(1);
    EXPECT_EQ(hooks.removals, 1);
}
