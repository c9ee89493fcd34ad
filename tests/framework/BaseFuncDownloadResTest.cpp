/*
 * Checks how BaseFunc chooses between a packaged resource and a downloaded copy of the same
 * relative name in the writable folder. Each test writes files on one or both sides, calls the
 * helper, and looks at the returned path, texture or animation. A conf copy must have a higher
 * version, while pictures, skeletons and sheets need their files present and readable. When a copy
 * is turned down, the result depends on the helper: the packaged name, false, or null. The last
 * test covers folder listing and file writing under the writable folder.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/files/Files.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseFunc.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"
#include "support/Recorders.h"
#include "support/SkeletonBuilder.h"

using eng::test::readText;
using eng::test::writeText;

namespace {

// A packaged folder on the search paths and the writable folder where the downloaders leave
// newer copies under the same relative names.
class DownloadedResourcesTest : public ::testing::Test {
protected:
    // The .keep file is written first so that the packaged folder exists before it joins the
    // search paths. Conf state is cleared here and in TearDown so that one test's files do not
    // answer for another's.
    void SetUp() override
    {
        BaseFunc::destroyInstance();
        ClearConfInfo(nullptr);
        writeText(packaged() + ".keep", "");
        eng::Files::getInstance()->addSearchPath(packaged(), true);
    }
    void TearDown() override
    {
        BaseFunc::destroyInstance();
        BaseFunc::setServices(BaseFuncServices());
        ClearConfInfo(nullptr);
    }

    std::string packaged() const { return host.writablePath() + "packaged/"; }
    // Joins the texts as they are, so a name with a leading slash still lands below the writable
    // folder.
    std::string writable(const std::string& name) const { return host.writablePath() + name; }
    // Writes a downloaded copy.
    void download(const std::string& name, const std::string& bytes)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(writeText(writable(name), bytes));
    }
    // A packaged skeleton "fx/<name>" with one animation.
    static eng::test::SkeletonBuilder skeleton(const std::string& animation, float duration)
    {
        eng::test::SkeletonBuilder builder;
        builder.animation(eng::test::SkeletonAnim(animation, duration));
        return builder;
    }
    // Writes the skeleton under packaged "fx/", where the lookup by "fx/<name>" finds it through
    // the search path. The .keep file comes first so the folder is there for the builder.
    void package(const std::string& name, const std::string& animation, float duration)
    {
        writeText(packaged() + "fx/.keep", "");
        skeleton(animation, duration).write(packaged() + "fx/", name);
    }
    static std::string conf(int version) { return "[Base Info]\nversion = " + std::to_string(version) + "\n"; }

    eng::test::Host host;
};

TEST_F(DownloadedResourcesTest, ConfPathPrefersOnlyANewerCopy)
{
    struct Case {
        const char* what;
        std::string downloaded; // "" for none
        bool usesCopy;
        bool logged;
    } cases[] = {
        {"no copy", "", false, false},
        {"same version", conf(3), false, false},
        {"older version", conf(2), false, false},
        {"newer version", conf(4), true, false},
        {"copy without the key", "[Base Info]\nname = x\n", false, false},
        {"newer copy with no files list beside it", conf(9), true, false},
        {"malformed copy", "version = 9\n[Base Info]\nversion = 9\n", false, true},
        {"empty copy", "", false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own file name, so nothing remembered from an earlier case can affect a
        // later one.
        const std::string name = "game_prop_" + std::to_string(++n) + ".conf";
        ASSERT_TRUE(writeText(packaged() + name, conf(3)));
        // "no copy" and "empty copy" both carry an empty text, so the label tells them apart: only
        // the second writes a file.
        const bool hasCopy = !c.downloaded.empty() || std::string(c.what) == "empty copy";
        if (hasCopy)
            download(name, c.downloaded);
        eng::test::LogRecorder log;
        const std::string path = BaseFunc::GetConfPath(name.c_str());
        // The packaged version is 3, so a copy needs at least 4 to win, and then its full writable
        // path comes back. Otherwise the relative name is returned unchanged. The malformed copy
        // loses although its section says 9, because a key stands before the first section.
        EXPECT_EQ(c.usesCopy ? writable(name) : name, path) << c.what;
        EXPECT_EQ(c.logged, log.count(name) > 0) << c.what;
    }
}

TEST_F(DownloadedResourcesTest, ACopyIsUsedWhateverListStandsBesideIt)
{
    const std::string png = eng::test::pngBytes(8, 4);
    download("lobby/unlisted.png", png);
    download("lobby/listed.png", png);
    // The list leaves out one picture and gives the other a digest of different bytes. Neither
    // affects the choice.
    ASSERT_TRUE(writeText(writable("lobby/files.dat"), "listed.png " + MakeMD5("other bytes") + "\n"));
    eng::Sprite* sprite = eng::Sprite::create("images/bg.png");
    ASSERT_NE(nullptr, sprite);
    for (const char* name : {"lobby/unlisted.png", "lobby/listed.png"}) {
        EXPECT_TRUE(BaseFunc::ChangeImageByDownloadRes(sprite, name)) << name;
        EXPECT_EQ(writable(name), sprite->getTexture()->getPath()) << name;
    }
}

TEST_F(DownloadedResourcesTest, PicturesTakeACopyThatReads)
{
    download("images/good.png", eng::test::pngBytes(8, 4));
    download("images/broken.png", "not a picture");

    eng::Sprite* sprite = eng::Sprite::create("images/bg.png");
    ASSERT_NE(nullptr, sprite);
    eng::Texture2D* packagedTexture = sprite->getTexture();
    eng::test::LogRecorder log;
    EXPECT_FALSE(BaseFunc::ChangeImageByDownloadRes(sprite, "images/broken.png"));
    EXPECT_FALSE(BaseFunc::ChangeImageByDownloadRes(sprite, "images/missing.png"));
    // A failed change leaves the sprite's texture as it was. The unreadable copy is also logged by
    // name.
    EXPECT_EQ(packagedTexture, sprite->getTexture());
    EXPECT_TRUE(log.contains("images/broken.png cannot be read"));

    EXPECT_TRUE(BaseFunc::ChangeImageByDownloadRes(sprite, "images/good.png"));
    EXPECT_EQ(writable("images/good.png"), sprite->getTexture()->getPath());
    eng::ui::ImageView* image = eng::ui::ImageView::create();
    EXPECT_TRUE(BaseFunc::ChangeImageByDownloadRes(image, "images/good.png"));
    // The view takes the size of the 8 by 4 picture, which shows that the new image was really
    // applied.
    EXPECT_EQ(eng::Size(8, 4), image->getContentSize());
    EXPECT_FALSE(BaseFunc::ChangeImageByDownloadRes(image, "images/broken.png"));
    // The cast picks the Sprite overload; a bare nullptr would fit the ImageView one equally well.
    EXPECT_FALSE(BaseFunc::ChangeImageByDownloadRes(static_cast<eng::Sprite*>(nullptr), "images/good.png"));
}

TEST_F(DownloadedResourcesTest, SkeletonFromTheDownloadOnlyWithAllThreeFiles)
{
    package("burst", "old", 0.5f);
    const eng::test::SkeletonBuilder fresh = skeleton("new", 0.5f);
    const std::string png = eng::test::SkeletonBuilder::tinyPng();

    auto make = [] {
        return BaseFunc::CreateDownloadAniWithBinaryFile("fx/burst.skel", "fx/burst.atlas", "fx/burst.png", 1, false);
    };
    // Turns a null node into the text "null", so that success and failure can be compared in the
    // same way.
    auto firstAnimation = [](eng::spine::SkeletonAnimation* node) {
        return node ? node->getAnimationNames().front() : std::string("null");
    };

    download("fx/burst.skel", fresh.json());
    download("fx/burst.atlas", fresh.atlas("burst.png"));
    // Two of the three downloaded files are not enough: the whole set is then taken from the
    // package, and skeleton, atlas and picture are never mixed between the two.
    EXPECT_EQ("old", firstAnimation(make())) << "the downloaded picture is missing";
    download("fx/burst.png", png);
    EXPECT_EQ("new", firstAnimation(make()));

    // A downloaded skeleton that cannot be read gives no animation, which the callers test.
    download("fx/burst.skel", "{ broken");
    eng::test::LogRecorder log;
    // Once all three copies exist the download is chosen, and a read failure does not fall back to
    // the packaged "old" animation.
    EXPECT_EQ("null", firstAnimation(make()));
    EXPECT_TRUE(log.contains("fx/burst.skel cannot be read"));

    EXPECT_EQ(nullptr, BaseFunc::CreateDownloadAniWithBinaryFile("fx/none.skel", "fx/none.atlas", "fx/none.png", 1,
                                                                 false));
}

TEST_F(DownloadedResourcesTest, SkeletonRemovesItselfAfterItsFirstRunWhenAsked)
{
    package("once", "play", 0.25f);
    eng::spine::SkeletonAnimation* node =
        BaseFunc::CreateDownloadAniWithBinaryFile("fx/once.skel", "fx/once.atlas", "fx/once.png", 1, true);
    ASSERT_NE(nullptr, node);
    // Holds a reference so the node outlives its removal from the scene and can still be asked for
    // its parent.
    eng::RefPtr<eng::spine::SkeletonAnimation> keep(node);
    host.add(node);
    // The animation is set to loop, yet the node must go after the first run. For 0.25 seconds
    // that means it is still attached after 15 steps and gone after the sixteenth.
    node->setAnimation(0, "play", true);
    host.step(15);
    EXPECT_NE(nullptr, node->getParent());
    host.step(1);
    EXPECT_EQ(nullptr, node->getParent());
}

TEST_F(DownloadedResourcesTest, SheetListFromTheDownloadWhenBothFilesAreThereAndItReads)
{
    const std::string sheet = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict/>"
                              "</dict></plist>";
    download("ui/sheet.png", eng::test::pngBytes(4, 4));
    // The picture alone is not enough, so the relative name comes back unchanged.
    EXPECT_EQ("ui/sheet.plist", BaseFunc::GetDownloadPlist("ui/sheet.plist", "ui/sheet.png"));
    download("ui/sheet.plist", sheet);
    EXPECT_EQ(writable("ui/sheet.plist"), BaseFunc::GetDownloadPlist("ui/sheet.plist", "ui/sheet.png"));
    download("ui/broken.plist", "<plist><dict>");
    download("ui/broken.png", eng::test::pngBytes(4, 4));
    eng::test::LogRecorder log;
    // Both files are there, but the list does not parse, so the helper returns the packaged name
    // and logs the copy.
    EXPECT_EQ("ui/broken.plist", BaseFunc::GetDownloadPlist("ui/broken.plist", "ui/broken.png"));
    EXPECT_TRUE(log.contains("ui/broken.plist cannot be read"));
}

TEST_F(DownloadedResourcesTest, FolderListingAndFileWriting)
{
    writeText(writable("empty/.keep"), "");
    // Writing a file and removing it leaves an empty folder behind. Listing that folder must add
    // nothing.
    std::remove(writable("empty/.keep").c_str());
    writeText(writable("one/sub/.keep"), "");
    std::vector<std::string> out{"kept"};
    BaseFunc::GetDirAllFiles("empty", out, false);
    EXPECT_EQ((std::vector<std::string>{"kept"}), out);
    BaseFunc::GetDirAllFiles("one", out, false);
    // Entries are appended after what the vector already holds. A subfolder is listed as an entry
    // itself, and its contents are not entered.
    EXPECT_EQ((std::vector<std::string>{"kept", writable("one") + "/sub"}), out);
    out.clear();
    // With true the path is used as given; with false it is taken below the writable folder. A
    // missing folder leaves the vector unchanged.
    BaseFunc::GetDirAllFiles(writable("one/sub").c_str(), out, true);
    EXPECT_EQ((std::vector<std::string>{writable("one/sub") + "/.keep"}), out);
    BaseFunc::GetDirAllFiles("missing", out, false);
    EXPECT_EQ(1u, out.size());

    // The zero byte in the middle shows that the given length decides how much is written, not the
    // end of a C string.
    const std::string bytes("a\0b", 3);
    BaseFunc::WriteBinaryFiles("deep/er/file.bin", bytes.data(), 3);
    EXPECT_EQ(bytes, readText(writable("deep/er/file.bin")));
    BaseFunc::WriteBinaryFiles("deep/er/file.bin", "xy", 2);
    // A second write replaces the file, so nothing of the three earlier bytes remains.
    EXPECT_EQ("xy", readText(writable("deep/er/file.bin")));

    // A path from the root is still the writable copy of that path.
    BaseFunc::WriteBinaryFiles("/rooted/file.bin", "r", 1);
    EXPECT_EQ("r", readText(writable("/rooted/file.bin")));

    eng::test::LogRecorder log;
    // Both paths lead one level above the writable folder; the second does so only after its ".."
    // parts are resolved. Each is refused with a log line, and no file appears there.
    for (const char* path : {"../outside.bin", "deep/../../outside.bin"})
        BaseFunc::WriteBinaryFiles(path, "x", 1);
    EXPECT_EQ(2, log.count("WriteBinaryFiles refused"));
    EXPECT_TRUE(readText(host.writablePath() + "../outside.bin").empty());
}

} // namespace
