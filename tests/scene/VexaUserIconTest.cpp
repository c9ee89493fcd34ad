/*
 * Checks which head picture and frame a user icon shows, and which files it leaves, while
 * downloads are held, released, refused or overtaken by a change of data. Adding the icon to the
 * scene makes its first draw: a head with an address shows a placeholder until the picture cache
 * answers, and one without takes a built-in picture. Each draw has a number, by which a picture
 * arriving for an earlier draw is turned away. An expiry file beside the cached picture decides
 * whether that picture may be shown without a new download. The clock is fixed, so the dates can
 * be compared exactly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/BaseFunc.h"
#include "framework/TKKeys.h"
#include "net/SingleFileQueueServices.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/VexaDownloadFile.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "support/SheetFrames.h"
#include "tests/scene/SceneDownloadSupport.h"

using eng::test::HttpReply;
using namespace scenetest;

namespace {

constexpr double kNow = 1700000000;
// Seven days in seconds: 7 * 24 * 3600 = 604800.
constexpr int kWeek = 604800;

class UserIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The wall clock is set before anything reads the time, and expiry dates are then exact
        // sums of kNow.
        host.setWall(kNow);
        TKKeys::destroyInstance();
        VexaDownloadFile::destroyInstance();
        VexaGameImgDownLoadLogic::destroyInstance();
        VexaDownloadFile::InstallNetServices();
        QZSpineCache::destroyInstance();
        SceneServices::Reset();
        BaseFunc::destroyInstance();
        // A static that would otherwise keep its value from the test before.
        VexaUserIcon::m_iCheckLocalDir = 0;
        // The picture is 149 pixels on a side and the icon 78, hence the scale 78 / 149 expected
        // below.
        png = eng::test::pngBytes(149, 149);
    }
    void TearDown() override
    {
        host.scene()->removeAllChildren(); // icons leave before the picture cache goes
        VexaGameImgDownLoadLogic::destroyInstance();
        VexaDownloadFile::destroyInstance();
        SingleFileQueueServices::Reset();
        TKKeys::destroyInstance();
        QZSpineCache::destroyInstance();
        SceneServices::Reset();
        BaseFunc::destroyInstance();
    }

    // Prepares an icon without adding it to the scene, so a test can change it before it is first
    // drawn or keep it off the screen altogether.
    VexaUserIcon* icon(int userId, const std::string& head, int index = 3, int vip = 0, int frame = 0)
    {
        VexaUserIcon* icon = VexaUserIcon::create();
        icon->initUserIcon(userId, head.c_str(), index, eng::Size(78, 78), vip, frame);
        return icon;
    }
    // After this the icon has been drawn once, so the next draw has number 2.
    VexaUserIcon* shown(int userId, const std::string& head, int index = 3, int vip = 0, int frame = 0)
    {
        VexaUserIcon* widget = icon(userId, head, index, vip, frame);
        host.add(widget);
        return widget;
    }
    std::string picture(int userId) const
    {
        return VexaGameImgDownLoadLogic::PicturePath(VexaUserIcon::HeadDir(), VexaUserIcon::CacheKey(userId));
    }
    // Leaves the two files a finished download would leave, the picture and its encoded address,
    // but no expiry date. Tests write the date themselves when they need one.
    void cache(int userId, const std::string& url)
    {
        writeText(picture(userId), png);
        writeText(VexaGameImgDownLoadLogic::UrlPath(VexaUserIcon::HeadDir(), VexaUserIcon::CacheKey(userId)),
                  VexaGameImgDownLoadLogic::EncodeUrl(url));
    }
    // Returns -1 for a missing or empty file, which cannot be confused with the dates used here.
    // Other text must start with a number, since std::stoi throws otherwise.
    int expiry(int userId) const
    {
        const std::string text = readText(VexaUserIcon::ExpiryPath(userId));
        return text.empty() ? -1 : std::stoi(text);
    }
    // The instance is fetched on each call, so the fixture holds no pointer that goes stale when
    // the singleton is destroyed.
    bool idle() const
    {
        VexaGameImgDownLoadLogic* logic = VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic();
        return !logic->GetCurDownload() && logic->GetDownloadList().empty();
    }
    HttpReply gated(const std::string& gate) const
    {
        HttpReply reply = HttpReply::text(200, png);
        reply.gate = gate;
        return reply;
    }
    static std::string head(int index) { return "images/lobby_common/head_" + std::to_string(index) + ".jpg"; }

    eng::test::Host host;
    eng::test::HttpTestServer server;
    std::string png;
};

TEST_F(UserIconTest, FilesAreKeyedByTheUserId)
{
    EXPECT_EQ("7_3d", VexaUserIcon::CacheKey(7));
    EXPECT_EQ(host.writablePath() + "head_file/", VexaUserIcon::HeadDir());
    const std::string expiryPath = VexaUserIcon::ExpiryPath(7);
    EXPECT_EQ(0u, expiryPath.find(VexaUserIcon::HeadDir()));
    // The readable name must not appear in the path, yet two users still need different files.
    EXPECT_EQ(std::string::npos, expiryPath.find("get_time")) << "the expiry file name is encoded";
    EXPECT_NE(expiryPath, VexaUserIcon::ExpiryPath(8));
}

TEST_F(UserIconTest, DownloadedHeadShowsAfterThePlaceholderAndExpiresInSevenDays)
{
    server.on("/h/7.png", gated("seven"));
    VexaUserIcon* widget = shown(7, server.url("/h/7.png"));
    EXPECT_EQ(VexaUserIcon::kPlaceholderHead, widget->GetShownHead());
    ASSERT_TRUE(server.waitUntilWaiting("seven", 1, 5));
    // The clock moves while the reply is held, which shows that the seven days count from the
    // arrival of the picture and not from the request: the date is 1700000000 + 30 + 604800 =
    // 1700604830.
    host.setWall(kNow + 30);
    server.release("seven");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));

    EXPECT_EQ(picture(7), widget->GetShownHead());
    EXPECT_EQ(png, readText(picture(7)));
    EXPECT_EQ(static_cast<int>(kNow) + 30 + kWeek, expiry(7));
    auto* headSprite = widget->getChildByName<eng::Sprite*>("UserIcon");
    ASSERT_NE(nullptr, headSprite);
    EXPECT_FLOAT_EQ(78.0f / 149, headSprite->getScaleX());
    EXPECT_FLOAT_EQ(78.0f / 149, headSprite->getScaleY());
}

TEST_F(UserIconTest, CachedHeadShowsAtOnceWhileItsDateHolds)
{
    // A picture and a matching address are on disk in all three cases, so the date alone decides.
    // Without a valid one the icon shows the placeholder and fetches the picture again.
    struct Case {
        const char* what;
        int expiryOffset; // from now; 0: no expiry file
        bool downloads;
    } cases[] = {
        {"shown within seven days", 3600, false},
        {"no expiry file", 0, true},
        {"expired", -1, true},
    };
    // Each case has its own user and so its own files; a date written by one case cannot help the
    // next.
    int userId = 20;
    for (const Case& c : cases) {
        ++userId;
        const std::string path = "/h/" + std::to_string(userId) + ".png";
        server.on(path, HttpReply::text(200, png));
        cache(userId, server.url(path));
        if (c.expiryOffset != 0)
            writeText(VexaUserIcon::ExpiryPath(userId), std::to_string(static_cast<int>(kNow) + c.expiryOffset));
        const std::size_t before = server.requestCount();
        VexaUserIcon* widget = shown(userId, server.url(path));
        if (!c.downloads) {
            EXPECT_EQ(picture(userId), widget->GetShownHead()) << c.what;
        } else {
            EXPECT_EQ(VexaUserIcon::kPlaceholderHead, widget->GetShownHead()) << c.what;
            ASSERT_TRUE(host.pumpUntil([&] { return idle(); })) << c.what;
            EXPECT_EQ(picture(userId), widget->GetShownHead()) << c.what;
        }
        EXPECT_EQ(c.downloads ? before + 1 : before, server.requestCount()) << c.what;
        // The date is also renewed when no download was needed: the first case starts with 3600
        // seconds left and ends with a full week.
        EXPECT_EQ(static_cast<int>(kNow) + kWeek, expiry(userId)) << c.what;
    }
}

TEST_F(UserIconTest, ChangingTheAddressIgnoresTheAnswerOfTheOlderOne)
{
    server.on("/h/old.png", gated("old"));
    server.on("/h/new.png", gated("new"));
    VexaUserIcon* widget = shown(7, server.url("/h/old.png"));
    ASSERT_TRUE(server.waitUntilWaiting("old", 1, 5));

    // The change draws at once under number 2. The answer for number 1 is still to come and no
    // longer matches.
    widget->ChangeIcon(3, server.url("/h/new.png").c_str(), 8, 0, 0);
    EXPECT_EQ(2, widget->GetDrawCount());
    EXPECT_EQ(2, widget->GetPendingDrawID());
    server.release("old");
    // Downloads run one after another, so the new request waiting at the server proves that the
    // old one has ended. Checking the placeholder before that would prove nothing.
    ASSERT_TRUE(host.pumpUntil([&] { return server.waitingAt("new") == 1; }));
    EXPECT_EQ(VexaUserIcon::kPlaceholderHead, widget->GetShownHead()) << "the old player's picture is not shown";
    server.release("new");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(picture(8), widget->GetShownHead());
    // The old download succeeded, but the date is written only when the icon takes the picture.
    EXPECT_EQ(-1, expiry(7)) << "no date for a picture that was not shown";
}

TEST_F(UserIconTest, AFailureOfTheOlderAddressDrawsTheBuiltInHead)
{
    HttpReply refused = HttpReply::text(404, "gone");
    refused.gate = "old";
    server.on("/h/old.png", refused);
    server.on("/h/new.png", gated("new"));
    VexaUserIcon* widget = shown(7, server.url("/h/old.png"));
    ASSERT_TRUE(server.waitUntilWaiting("old", 1, 5));
    widget->ChangeIcon(3, server.url("/h/new.png").c_str(), 8, 0, 0);
    EXPECT_EQ(VexaUserIcon::kPlaceholderHead, widget->GetShownHead());
    server.release("old");
    ASSERT_TRUE(host.pumpUntil([&] { return server.waitingAt("new") == 1; }));
    // A failure is not held back by the draw number as a picture is: it replaces the placeholder
    // with head 3, taken from the data now set, and the newer download goes on.
    ASSERT_TRUE(host.pumpUntil([&] { return widget->GetShownHead() == head(3); }))
        << "the late failure draws the built-in head of the new data";
    server.release("new");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(picture(8), widget->GetShownHead());
}

TEST_F(UserIconTest, ChangeToABuiltInHeadWhileTheDownloadRuns)
{
    server.on("/h/7.png", gated("seven"));
    VexaUserIcon* widget = shown(7, server.url("/h/7.png"));
    ASSERT_TRUE(server.waitUntilWaiting("seven", 1, 5));
    // With an empty address there is nothing to wait for. The pending number becomes -1, which no
    // draw carries, and the built-in head appears at once.
    widget->ChangeIcon(4, "", -1, 0, 0);
    EXPECT_EQ(-1, widget->GetPendingDrawID());
    EXPECT_EQ(head(4), widget->GetShownHead());
    server.release("seven");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(head(4), widget->GetShownHead());
    // A late answer handed in by hand is refused by the draw number too.
    std::string path = picture(7);
    // The callback takes a writable char pointer, hence the address of the first character. The
    // answer itself is a success for an existing picture, so only the pending number can refuse
    // it.
    widget->CallBackCommonImgDown(1, VexaUserIcon::CacheKey(7), &path[0]);
    EXPECT_EQ(head(4), widget->GetShownHead());
}

TEST_F(UserIconTest, SecondDrawOfTheSameAddressAnswersOnce)
{
    server.on("/h/7.png", gated("seven"));
    VexaUserIcon* widget = shown(7, server.url("/h/7.png"));
    // Drawing again with unchanged data asks for the same key and address while the first request
    // is still open. The two are joined, so the server sees one request and the picture reaches
    // the newer draw.
    widget->StartDraw();
    EXPECT_EQ(2, widget->GetDrawCount());
    server.release("seven");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(picture(7), widget->GetShownHead());
    EXPECT_EQ(1u, server.requestCount());
}

TEST_F(UserIconTest, DestroyedIconsAreNeverCalledBack)
{
    // Both replies use the same gate, so one release lets either of them through.
    server.on("/h/7.png", gated("seven"));
    server.on("/h/9.png", gated("seven"));
    VexaUserIcon* onScreen = shown(7, server.url("/h/7.png"));
    // Drawn by hand without ever entering the screen, then dropped.
    VexaUserIcon* offScreen = icon(9, server.url("/h/9.png"));
    // No parent holds this icon, so the test keeps it alive with a reference of its own until the
    // release() below.
    offScreen->retain();
    offScreen->ChangeIcon(3, server.url("/h/9.png").c_str(), 9, 0, 0);
    ASSERT_TRUE(server.waitUntilWaiting("seven", 1, 5));
    onScreen->removeFromParent();
    host.step(1);
    // This icon never left a screen because it was never on one. Its listener therefore has to be
    // removed when it is destroyed, or the cache would call into freed memory once the gate opens.
    offScreen->release();

    server.release("seven");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_TRUE(VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic()->GetDownloadList().empty());
}

TEST_F(UserIconTest, BuiltInHeadsByIndexAndForTheLoggedInPlayer)
{
    // User 42 is the logged-in player and the model gives head index 6. That is why the last case
    // shows head 6 although 2 is passed, while index 77 has no picture and ends at the fallback.
    SceneServices::Get().getUserId = [] { return 42; };
    SceneServices::Get().getUserImageIndex = [] { return 6; };
    struct Case {
        const char* what;
        int userId;
        const char* head;
        int index;
        std::string shown;
    } cases[] = {
        {"another player", 7, "", 3, head(3)},
        {"short address", 7, "http", 2, head(2)},
        {"no http", 7, "ftp://a/b.png", 5, head(5)},
        {"missing picture", 7, "", 77, VexaUserIcon::kFallbackHead},
        {"own Facebook head not found", 42, "", -1, VexaUserIcon::kFallbackHead},
        {"own head by the model's index", 42, "", 2, head(6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, shown(c.userId, c.head, c.index)->GetShownHead()) << c.what;
    // None of these addresses counts as one to download, the "http" that is too short and the ftp
    // one included.
    EXPECT_EQ(0u, server.requestCount());

    // A special head is a local picture shown as it is.
    VexaUserIcon* special = icon(7, "");
    special->DrawSpecialHead(head(8).c_str());
    host.add(special);
    EXPECT_EQ(head(8), special->GetShownHead());
}

TEST_F(UserIconTest, FramesByVipLevelAndDecoration)
{
    // Only decoration 12 has a picture. It wins over VIP level 2, whereas decoration 13 gives no
    // frame at all and does not fall back to the VIP animation. Decoration 301 at level 0 plays
    // "vip0", and level 6 without a decoration has no frame.
    eng::test::addSheetFrames({"avatar_frame_12.png", "default_frame.png"}, eng::Size(149, 149));
    struct Case {
        int vip;
        int frame;
        const char* animation; // "" for a decoration sprite, null for no frame
    } cases[] = {{3, 0, "vip3"}, {0, 301, "vip0"}, {2, 12, ""}, {0, 0, nullptr}, {6, 0, nullptr}, {2, 13, nullptr}};
    for (const Case& c : cases) {
        VexaUserIcon* widget = shown(7, "", 3, c.vip, c.frame);
        eng::Node* frame = widget->getChildByName("SpriteFrame");
        if (!c.animation) {
            EXPECT_EQ(nullptr, frame) << c.vip << " " << c.frame;
            continue;
        }
        ASSERT_NE(nullptr, frame) << c.vip << " " << c.frame;
        EXPECT_FLOAT_EQ(78.0f / 149, frame->getScaleX());
        EXPECT_EQ(5, frame->getLocalZOrder());
        // Both kinds of frame use the same child name, so the cast tells an animation from a plain
        // sprite. The animation plays once and does not loop.
        auto* skeleton = dynamic_cast<eng::spine::SkeletonAnimation*>(frame);
        if (*c.animation) {
            ASSERT_NE(nullptr, skeleton);
            EXPECT_EQ(c.animation, skeleton->getCurrent(0)->getAnimationName());
            EXPECT_FALSE(skeleton->getCurrent(0)->getLoop());
        } else {
            EXPECT_EQ(nullptr, skeleton);
        }
    }

    VexaUserIcon* widget = VexaUserIcon::create();
    // The default frame is set before the icon data and appears only while there is no other
    // frame: level 4 hides it, and going back to level 0 shows it again and removes the VIP frame.
    widget->SetDefaultFrame("default_frame.png", 1);
    widget->initUserIcon(7, "", 3, eng::Size(78, 78), 0, 0);
    host.add(widget);
    ASSERT_NE(nullptr, widget->GetDefaultFrame());
    EXPECT_TRUE(widget->GetDefaultFrame()->isVisible());
    widget->ChangeIcon(3, "", -1, 4, 0);
    EXPECT_FALSE(widget->GetDefaultFrame()->isVisible());
    widget->ChangeIcon(3, "", -1, 0, 0);
    EXPECT_TRUE(widget->GetDefaultFrame()->isVisible());
    EXPECT_EQ(nullptr, widget->getChildByName("SpriteFrame"));
}

TEST_F(UserIconTest, RemoveLocalIconKeepsTheDate)
{
    cache(7, "http://example.invalid/7.png");
    writeText(VexaUserIcon::ExpiryPath(7), "123");
    // The picture and its address file go together, since an address without its picture would
    // describe nothing. The date 123 stays readable afterwards.
    VexaUserIcon::RemoveLocalIcon(7);
    EXPECT_FALSE(fileExists(picture(7)));
    EXPECT_FALSE(fileExists(VexaGameImgDownLoadLogic::UrlPath(VexaUserIcon::HeadDir(), "7_3d")));
    EXPECT_EQ(123, expiry(7));
}

} // namespace
