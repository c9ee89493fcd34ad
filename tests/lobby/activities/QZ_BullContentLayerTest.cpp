/*
 * Checks how the content side of the bulletin window loads and shows a picture, and where it puts
 * the action button. fetchList provides the bulletins, openByHand opens the window, and choosing a
 * title hands that bulletin to the content layer, which takes a stored file or asks the
 * downloader. The test server holds a picture back until release() names it, so the waiting state
 * can be looked at before the result. The downloader is shared and outlives a selection and even
 * the window, so several tests let an answer arrive late.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/Host.h"
#include "tests/lobby/activities/BulletinFixture.h"
#include "tests/net/DownloadTestSupport.h"

namespace {

using lobbytest::BulletinFixture;
using lobbytest::BulletinShape;

class QZ_BullContentLayerTest : public BulletinFixture {
protected:
    // Sets what a picture bulletin needs and leaves the remaining fields at their defaults, so it
    // has no title unless a test adds one.
    BulletinShape picture(int id, int kind, const std::string& address)
    {
        BulletinShape shape;
        shape.id = id;
        shape.kind = kind;
        shape.picture = address;
        return shape;
    }
    static QZ_BullContentLayer* content(QZ_BullListLayer* list) { return list->GetContent(); }
    static eng::ui::ScrollView* scroll(QZ_BullListLayer* list)
    {
        return dynamic_cast<eng::ui::ScrollView*>(eng::test::findOne(list, "svText"));
    }
    // The size of the one picture in the long-picture scroll view, or (0, 0).
    static eng::Size shownLongPicture(QZ_BullListLayer* list)
    {
        eng::ui::ScrollView* view = scroll(list);
        // Two pictures count as wrong just like none: a picture left over from an earlier
        // selection then fails the size check instead of hiding behind the new one.
        if (!view || view->getInnerContainer()->getChildren().size() != 1)
            return eng::Size();
        return view->getInnerContainer()->getChildren().front()->getContentSize();
    }
    // The two kinds use different nodes, so tests that run over both kinds ask here for the right
    // one. An empty size means that nothing is shown.
    static eng::Size shown(QZ_BullListLayer* list, int kind)
    {
        return kind == QZ_BullContentLayer::kLongPicture ? shownLongPicture(list) : shownPicture(list);
    }
    // An idle downloader is not yet a shown picture, so one more frame is run for what follows on
    // the game's side.
    void waitForDownloads()
    {
        ASSERT_TRUE(host.pumpUntil([this] { return downloadsIdle(); }));
        host.step();
    }
};

TEST_F(QZ_BullContentLayerTest, ASinglePictureIsDownloadedOnceBehindTheBlockingLayer)
{
    // The last argument is the name under which the reply is held back and later released.
    servePicture("a.png", 4, 6, "a");
    fetchList({picture(31, QZ_BullContentLayer::kSinglePicture, pictureUrl("a.png"))});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    // The screen stays blocked from the request until the answer is handled, so the player cannot
    // tap through while the picture loads.
    EXPECT_TRUE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(QZ_BullContentLayer::kWaiting, content(list)->GetState());
    EXPECT_TRUE(eng::test::findOne(list, "nodeBulletImg")->isVisible());
    EXPECT_FALSE(eng::test::findOne(list, "imgTextCenter")->isVisible());
    // Waits until the request has arrived at the server, so that the release meets a reply that is
    // really being held.
    ASSERT_TRUE(pictures.waitUntilWaiting("a", 1, 5));
    pictures.release("a");
    waitForDownloads();
    EXPECT_EQ(eng::Size(4, 6), shownPicture(list));
    EXPECT_EQ(QZ_BullContentLayer::kShown, content(list)->GetState());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    // The file is stored byte for byte as served; the second opening depends on it.
    EXPECT_EQ(eng::test::pngBytes(4, 6), dltest::readFile(picturePath("a.png")));
    list->OnBtnClose(nullptr);

    list = openByHand();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(eng::Size(4, 6), shownPicture(list)) << "a stored picture is shown at once";
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    // Still the one request from the first opening, so the second one was served from the stored
    // file.
    EXPECT_EQ(1u, pictures.requestCount());
}

TEST_F(QZ_BullContentLayerTest, ALongPictureFillsTheScrollViewFromTheBottom)
{
    // The file is in place before the window opens, which is why nothing is requested and the
    // screen is not blocked.
    dltest::writeFile(picturePath("long.png"), eng::test::pngBytes(8, 1000));
    BulletinShape shape = picture(32, QZ_BullContentLayer::kLongPicture, pictureUrl("long.png"));
    shape.title = "Weekend";
    fetchList({shape});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(eng::Size(8, 1000), shownLongPicture(list));
    eng::ui::ScrollView* view = scroll(list);
    // The scroll area takes the picture's height of 1000 but keeps the width of the view, so it
    // scrolls up and down only.
    EXPECT_EQ(eng::Size(view->getContentSize().width, 1000), view->getInnerContainerSize());
    eng::Node* shownNode = view->getInnerContainer()->getChildren().front();
    // Anchored at its bottom centre and placed at half the width and height 0, the picture covers
    // the scroll area from the bottom edge up.
    EXPECT_EQ(eng::Vec2(0.5f, 0), shownNode->getAnchorPoint());
    EXPECT_EQ(eng::Vec2(view->getContentSize().width / 2, 0), shownNode->getPosition());
    EXPECT_EQ("Weekend", dynamic_cast<eng::ui::Text*>(eng::test::findOne(list, "textTitle"))->getString());
    EXPECT_TRUE(eng::test::findOne(list, "imgTextCenter")->isVisible());
    EXPECT_FALSE(eng::test::findOne(list, "nodeBulletImg")->isVisible());
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_EQ(0u, pictures.requestCount());
}

TEST_F(QZ_BullContentLayerTest, NamesTheDownloaderRefusesAreNeverRequestedNorShown)
{
    const std::string outside = host.writablePath() + "evil.png";
    // The last part of the address would become a file name. Here it is a parent folder, a path
    // with backslashes, nothing at all, and a name with a drive letter.
    const std::string addresses[] = {pictureUrl(".."), pictureUrl("..\\..\\evil.png"), pictureUrl(""),
                                     pictureUrl("C:evil.png")};
    for (int kind : {QZ_BullContentLayer::kLongPicture, QZ_BullContentLayer::kSinglePicture}) {
        for (const std::string& address : addresses) {
            SCOPED_TRACE(address);
            // Any request would get a good picture. An empty view therefore shows that the name
            // was refused, not that a download failed.
            pictures.setDefaultReply(eng::test::HttpReply::text(200, eng::test::pngBytes(2, 2)));
            fetchList({picture(33, kind, address)});
            QZ_BullListLayer* list = openByHand();
            ASSERT_NE(nullptr, list);
            // The failure is there as soon as the window is open, without a waiting state or a
            // blocked screen.
            EXPECT_EQ(QZ_BullContentLayer::kFailed, content(list)->GetState());
            EXPECT_EQ(eng::Size(), shown(list, kind));
            EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
            EXPECT_TRUE(downloadsIdle());
            list->OnBtnClose(nullptr);
        }
    }
    // Checked after both kinds and four addresses, eight openings in all, so a single request in
    // any round would show.
    EXPECT_EQ(0u, pictures.requestCount());
    EXPECT_FALSE(dltest::exists(outside));
}

TEST_F(QZ_BullContentLayerTest, OnlyThePictureSelectedLastIsShown)
{
    for (int kind : {QZ_BullContentLayer::kLongPicture, QZ_BullContentLayer::kSinglePicture}) {
        SCOPED_TRACE(kind);
        // The kind is part of the name. Otherwise the second round would find the files stored by
        // the first and download nothing.
        const std::string first = "first" + std::to_string(kind) + ".png";
        const std::string second = "second" + std::to_string(kind) + ".png";
        servePicture(first, 4, 6, first);
        servePicture(second, 8, 10, second);
        fetchList({picture(34, kind, pictureUrl(first)), picture(35, kind, pictureUrl(second))});
        QZ_BullListLayer* list = openByHand();
        ASSERT_NE(nullptr, list);
        ASSERT_TRUE(pictures.waitUntilWaiting(first, 1, 5));
        list->GetTitleList()->setCurSelectedIndex(1);
        // Choosing another title does not cancel the first download: both are pending, and both
        // will answer.
        EXPECT_EQ(2u, QZImgDownLoader::sharedInstance()->GetPending().size());

        pictures.release(first);
        // Lets the first download finish alone, then runs a frame so that its answer has reached
        // the content layer before the checks.
        ASSERT_TRUE(host.pumpUntil([this] { return QZImgDownLoader::sharedInstance()->GetPending().size() == 1; }));
        host.step();
        EXPECT_EQ(eng::Size(), shown(list, kind)) << "the earlier selection's answer is left alone";
        // The layer still waits for the second picture. Taking the first answer would show 4 by 6
        // under the wrong title and let the screen go too early.
        EXPECT_EQ(QZ_BullContentLayer::kWaiting, content(list)->GetState());

        pictures.release(second);
        waitForDownloads();
        EXPECT_EQ(eng::Size(8, 10), shown(list, kind));
        EXPECT_EQ(QZ_BullContentLayer::kShown, content(list)->GetState());
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
        list->OnBtnClose(nullptr);
    }
}

TEST_F(QZ_BullContentLayerTest, FailedDownloadsAndOtherKindsShowNothing)
{
    // A good status with a body that is no picture: it has to fail at the content, and nothing may
    // be stored for a later opening.
    pictures.on("/b/broken.png", eng::test::HttpReply::text(200, "<html>not a picture</html>"));
    BulletinShape broken = picture(36, QZ_BullContentLayer::kSinglePicture, pictureUrl("broken.png"));
    // No reply is set up for this name, so the server answers 404.
    BulletinShape missing = picture(37, QZ_BullContentLayer::kLongPicture, pictureUrl("missing.png"));
    BulletinShape other = picture(38, 3, pictureUrl("never.png"));
    fetchList({broken, missing, other});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    waitForDownloads();
    EXPECT_EQ(QZ_BullContentLayer::kFailed, content(list)->GetState());
    EXPECT_EQ(eng::Size(), shownPicture(list));
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    EXPECT_FALSE(dltest::exists(picturePath("broken.png")));

    list->GetTitleList()->setCurSelectedIndex(1);
    waitForDownloads();
    EXPECT_EQ(QZ_BullContentLayer::kFailed, content(list)->GetState()) << "a 404";
    EXPECT_EQ(eng::Size(), shownLongPicture(list));

    // An answer of success for a file that is not there shows nothing.
    list->GetTitleList()->setCurSelectedIndex(0);
    // Choosing the first title again starts its download anew. It has to end before the answer is
    // made up by hand, or the two would mix.
    waitForDownloads();
    // The callback takes a writable character pointer, so it gets the buffer of a local string
    // that lives through the call.
    std::string path = picturePath("broken.png");
    content(list)->CallBackCommonImgDown(1, "broken.png", &path[0]);
    EXPECT_EQ(QZ_BullContentLayer::kFailed, content(list)->GetState());
    EXPECT_EQ(eng::Size(), shownPicture(list));

    // The broken and missing pictures have already made requests, so the check for the third
    // bulletin compares with the count so far instead of 0.
    const std::size_t requests = pictures.requestCount();
    list->GetTitleList()->setCurSelectedIndex(2);
    host.step();
    EXPECT_FALSE(eng::test::findOne(list, "nodeBulletImg")->isVisible());
    EXPECT_FALSE(eng::test::findOne(list, "imgTextCenter")->isVisible());
    EXPECT_EQ(requests, pictures.requestCount());
}

// A kind without a picture of its own takes an answer for its address into the hidden scroll view.
TEST_F(QZ_BullContentLayerTest, AnAnswerForAnotherKindGoesToTheHiddenScrollView)
{
    servePicture("shared.png", 6, 12, "shared.png");
    // Both bulletins have the same address. The download begins for the first, and its answer also
    // fits the second, which is selected by the time it comes.
    fetchList({picture(40, QZ_BullContentLayer::kLongPicture, pictureUrl("shared.png")),
               picture(41, 3, pictureUrl("shared.png"))});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(pictures.waitUntilWaiting("shared.png", 1, 5));
    list->GetTitleList()->setCurSelectedIndex(1);
    host.step();
    pictures.release("shared.png");
    waitForDownloads();
    EXPECT_FALSE(eng::test::findOne(list, "imgTextCenter")->isVisible());
    EXPECT_EQ(eng::Size(6, 12), shownLongPicture(list));
    EXPECT_EQ(QZ_BullContentLayer::kShown, content(list)->GetState());
    list->OnBtnClose(nullptr);
}

TEST_F(QZ_BullContentLayerTest, AWindowThatLeavesWhileAPictureLoadsLetsTheScreenGo)
{
    servePicture("late.png", 4, 6, "late");
    fetchList({picture(39, QZ_BullContentLayer::kSinglePicture, pictureUrl("late.png"))});
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(BaseFunc::getInstance()->IsBlocking());
    list->OnBtnClose(nullptr);
    // Closing unblocks the screen at once, while the reply is still held back. If this were left
    // to the answer, the lobby would stay blocked for as long as the download takes.
    EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    pictures.release("late");
    waitForDownloads();
    // The download goes on without the window: the file is stored for the next opening, and the
    // late answer has no window to reach.
    EXPECT_TRUE(dltest::exists(picturePath("late.png")));
    EXPECT_EQ(nullptr, window());
}

TEST_F(QZ_BullContentLayerTest, TheClickAreaPlacesAnInvisibleActionButton)
{
    struct Case {
        std::string area;
        bool shown;
        eng::Rect rect;
    };
    // The text is x, y, width and height. Anything after a bar is dropped, so the third case gives
    // 15, 25, 120, 60. Fewer than four numbers, or a width or height that is zero or negative,
    // leave the button hidden.
    const std::vector<Case> cases = {
        {"10,20,300,80", true, eng::Rect(10, 20, 300, 80)},
        {"0,0,0,0", false, eng::Rect()},
        {"15,25,120,60|ignored,1,2", true, eng::Rect(15, 25, 120, 60)},
        {"", false, eng::Rect()},
        {"1,2,3", false, eng::Rect()},
        {"5,5,-10,40", false, eng::Rect()},
        {"7,8,50,0", false, eng::Rect()},
    };
    std::vector<BulletinShape> shapes;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        BulletinShape shape;
        shape.id = 80 + static_cast<int>(i);
        shape.kind = 0;
        shape.action = 13;
        shape.clickArea = cases[i].area;
        shapes.push_back(shape);
    }
    fetchList(shapes);
    QZ_BullListLayer* list = openByHand();
    ASSERT_NE(nullptr, list);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].area);
        // The rows keep the order of the fetched list, so the case index is also the row index.
        list->GetTitleList()->setCurSelectedIndex(static_cast<long>(i));
        eng::ui::Button* button = content(list)->GetGotoButton();
        ASSERT_NE(nullptr, button);
        EXPECT_EQ(cases[i].shown, button->isVisible());
        if (!cases[i].shown)
            continue;
        // With the anchor at the lower left corner, x and y are the button's position without any
        // shift by half its size.
        EXPECT_EQ(eng::Vec2(0, 0), button->getAnchorPoint());
        EXPECT_EQ(cases[i].rect.origin, button->getPosition());
        EXPECT_EQ(cases[i].rect.size, button->getContentSize());
        // Opacity 0 on a visible button: the player sees the bulletin beneath, but the button
        // still takes taps. Hiding it would lose the taps as well.
        EXPECT_EQ(0, button->getOpacity());
        EXPECT_EQ(eng::test::findOne(list, "nodeBtnGoto"), button->getParent());
    }

    // Tapped inside its rectangle, the button runs the bulletin's action (the shop).
    list->GetTitleList()->setCurSelectedIndex(0);
    const eng::Rect area = eng::test::worldRect(content(list)->GetGotoButton());
    // A point 5 short of the right and upper edges of the 300 by 80 area. A button with the right
    // corner but a smaller size would miss this tap.
    host.tap(area.origin + eng::Vec2(295, 75));
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(std::vector<std::string>{"LobbyShopLayer:0"}, opened());
}

} // namespace
