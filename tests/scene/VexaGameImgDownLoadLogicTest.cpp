/*
 * Runs the picture cache against a local HTTP server and checks four things: the number a request
 * returns, the answers a listener gets, the files left on disk and the order in which addresses
 * reach the server. A test asks through the fixture, then pumps the host until the cache has
 * nothing running or waiting, because downloads finish only while the host is pumped. Where a test
 * needs requests to pile up, it holds one reply at a gate, asks for more, and then opens the gate.
 * The singletons are shared by the whole process, so they are rebuilt around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/TKKeys.h"
#include "net/SingleFileQueueServices.h"
#include "net/VexaGameImgDownLoadLogic.h"
#include "scene/VexaDownloadFile.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "tests/scene/SceneDownloadSupport.h"

using eng::test::HttpReply;
using namespace scenetest;

namespace {

// The number returned by a request tells what happened to it: 1 means the cached picture answered
// it, 2 means it waits behind another download, and 0 covers both a download that starts now and a
// request that failed at once. The answers in the listener tell those last two apart.
class VexaGameImgDownLoadLogicTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    VexaGameImgDownLoadLogic* cache = nullptr;
    PictureListener first, second;

    void SetUp() override
    {
        // Instances left by an earlier test would carry over their queue and listeners, so all
        // three go before the net services are installed and the cache is fetched again.
        TKKeys::destroyInstance();
        VexaDownloadFile::destroyInstance();
        VexaGameImgDownLoadLogic::destroyInstance();
        VexaDownloadFile::InstallNetServices();
        cache = VexaGameImgDownLoadLogic::shareGameImgDownLoadLogic();
        writeText(folder() + ".keep", "");
    }
    void TearDown() override
    {
        // The cache goes first, while the downloader and the queue services beneath it still
        // exist.
        VexaGameImgDownLoadLogic::destroyInstance();
        VexaDownloadFile::destroyInstance();
        SingleFileQueueServices::Reset();
        TKKeys::destroyInstance();
    }

    std::string folder() const { return host.writablePath() + "head/"; }
    std::string picture(const std::string& key) const { return folder() + key + "_img.dat"; }
    // Builds the text a listener records for one answer: result, key and picture path with single
    // blanks between, so answer(1, "7") is "1 7 " followed by the path of 7_img.dat in the head
    // folder.
    std::string answer(int result, const std::string& key) const
    {
        return std::to_string(result) + " " + key + " " + picture(key);
    }
    // An empty path is passed on as an empty address. Sending it through server.url() would give a
    // full address and so ask for a download.
    int ask(const std::string& key, const std::string& path, PictureListener* listener, int priority = 0)
    {
        return cache->GetGameImgDownLoadInfo(key, path.empty() ? "" : server.url(path), listener, folder(), priority);
    }
    bool idle() const { return !cache->GetCurDownload() && cache->GetDownloadList().empty(); }
    // The reply is held until the test releases the gate of that name, which keeps a download
    // running for as long as the test needs.
    HttpReply gated(const std::string& body, const std::string& gate)
    {
        HttpReply reply = HttpReply::text(200, body);
        reply.gate = gate;
        return reply;
    }
};

TEST_F(VexaGameImgDownLoadLogicTest, MissDownloadsThePictureAndStoresTheEncodedAddress)
{
    const std::string png = eng::test::pngBytes(4, 4);
    server.on("/u/7.png", HttpReply::text(200, png));
    EXPECT_EQ(0, ask("7", "/u/7.png", &first));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));

    const std::vector<std::string> expected = {answer(1, "7")};
    EXPECT_EQ(expected, first.answers);
    EXPECT_EQ(png, readText(picture("7")));
    // The address is kept beside the picture under the same key. A later request is compared with
    // it, so decoding has to give back exactly the address that was asked for.
    const std::string stored = readText(folder() + "7_url.dat");
    EXPECT_NE(std::string::npos, stored.find_first_of("0123456789abcdef"));
    EXPECT_EQ(std::string::npos, stored.find("127.0.0.1")) << "the address is kept encoded";
    EXPECT_EQ(server.url("/u/7.png"), VexaGameImgDownLoadLogic::DecodeUrl(stored));
    EXPECT_EQ(std::string::npos, stored.find('\n'));
}

TEST_F(VexaGameImgDownLoadLogicTest, CachedPictureWithTheSameAddressAnswersTwiceWithoutDownload)
{
    server.on("/u/7.png", HttpReply::text(200, "pic"));
    // With a null listener this only fills the cache, so the answers counted below all come from
    // the later requests.
    ask("7", "/u/7.png", nullptr);
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::size_t requests = server.requestCount();

    EXPECT_EQ(1, ask("7", "/u/7.png", &first));
    EXPECT_EQ(1, ask("7", "", &second)) << "a short address uses the cached picture";
    // Both answers have arrived inside the call itself: nothing has been pumped since the two
    // requests.
    const std::vector<std::string> twice = {answer(1, "7"), answer(1, "7")};
    EXPECT_EQ(twice, first.answers);
    EXPECT_EQ(twice, second.answers);
    // A few frames give an unwanted download time to reach the server before the requests are
    // counted again.
    host.step(5);
    EXPECT_EQ(requests, server.requestCount());
}

TEST_F(VexaGameImgDownLoadLogicTest, ChangedAddressShowsTheOldPictureAtOnceThenRefreshes)
{
    server.on("/u/old.png", HttpReply::text(200, "old"));
    server.on("/u/new.png", HttpReply::text(200, "new"));
    ask("7", "/u/old.png", nullptr);
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));

    // The first answer comes during the ask() call, when the file must still hold the old picture.
    // The size test relies on the listener recording an answer before it runs this hook; the
    // second answer, after the refresh, skips the check.
    first.onAnswer = [&] {
        if (first.answers.size() == 1) {
            EXPECT_EQ("old", readText(picture("7")));
        }
    };
    // The return is 0 although an answer was already given, because a download for the new address
    // has started.
    EXPECT_EQ(0, ask("7", "/u/new.png", &first));
    EXPECT_EQ(1u, first.answers.size());
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {answer(1, "7"), answer(1, "7")};
    EXPECT_EQ(expected, first.answers);
    EXPECT_EQ("new", readText(picture("7")));
    EXPECT_EQ(server.url("/u/new.png"), VexaGameImgDownLoadLogic::DecodeUrl(readText(folder() + "7_url.dat")));
}

TEST_F(VexaGameImgDownLoadLogicTest, RequestsForOneKeyAndAddressShareOneDownload)
{
    // The held download occupies the queue, so both requests for key 7 have to wait and can be
    // joined.
    server.on("/u/busy.png", gated("busy", "busy"));
    server.on("/u/7.png", HttpReply::text(200, "seven"));
    EXPECT_EQ(0, ask("busy", "/u/busy.png", nullptr));
    EXPECT_EQ(2, ask("7", "/u/7.png", &first));
    EXPECT_EQ(2, ask("7", "/u/7.png", &second));
    // Three requests leave two entries, since the second request for key 7 joins the first.
    EXPECT_EQ(2u, cache->GetDownloadList().size());

    // Listeners of a shared download are told in the order in which they asked.
    std::vector<std::string> order;
    first.onAnswer = [&] { order.push_back("first"); };
    second.onAnswer = [&] { order.push_back("second"); };
    server.release("busy");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> expected = {"first", "second"};
    EXPECT_EQ(expected, order);
    const std::vector<std::string> paths = {"/u/busy.png", "/u/7.png"};
    EXPECT_EQ(paths, targets(server));
}

// Joining needs the same key and the same address. Here both downloads write the same picture
// file, so the one that finishes last decides the picture and the stored address, and these two
// must belong together.
TEST_F(VexaGameImgDownLoadLogicTest, SameKeyWithAnotherAddressIsASecondDownload)
{
    server.on("/u/a.png", gated("a", "a"));
    server.on("/u/b.png", HttpReply::text(200, "b"));
    ask("7", "/u/a.png", &first);
    EXPECT_EQ(2, ask("7", "/u/b.png", &second));
    server.release("a");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> paths = {"/u/a.png", "/u/b.png"};
    EXPECT_EQ(paths, targets(server));
    EXPECT_EQ("b", readText(picture("7")));
    EXPECT_EQ(server.url("/u/b.png"), VexaGameImgDownLoadLogic::DecodeUrl(readText(folder() + "7_url.dat")));
}

TEST_F(VexaGameImgDownLoadLogicTest, HighestPriorityGoesNextAndTiesGoToTheEarliest)
{
    struct Case {
        std::vector<int> priorities;
        std::vector<std::string> order;
    };
    // In the first row k1 and k2 tie at 100 and k1 was asked for first, then k0 follows with 50.
    // In the last row k1 leads with 3, while -5 and -1 rank alike instead of by size, so k0 goes
    // before k2.
    const std::vector<Case> cases = {
        {{50, 100, 100}, {"k1", "k2", "k0"}},
        {{0, 0, 0}, {"k0", "k1", "k2"}},
        {{-5, 3, -1}, {"k1", "k0", "k2"}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // The case number is part of the gate and of the keys, so no case finds a picture cached
        // by the one before.
        const std::string gate = "busy" + std::to_string(c);
        server.on("/" + gate, gated("b", gate));
        ask(gate, "/" + gate, nullptr);
        for (int i = 0; i < 3; ++i) {
            const std::string key = "c" + std::to_string(c) + "k" + std::to_string(i);
            server.on("/" + key, HttpReply::text(200, key));
            ask(key, "/" + key, nullptr, cases[c].priorities[static_cast<std::size_t>(i)]);
        }
        // The blocking request must have reached the server before the count is taken. Otherwise
        // it could be counted later and appear as the first entry of the order.
        ASSERT_TRUE(server.waitUntilWaiting(gate, 1, 5)) << c;
        const std::size_t before = server.requestCount();
        server.release(gate);
        ASSERT_TRUE(host.pumpUntil([&] { return idle(); })) << c;
        std::vector<std::string> order;
        const std::vector<std::string> all = targets(server);
        // A target such as "/c0k1" loses its first three characters and leaves "k1". This works
        // while the case number has a single digit.
        for (std::size_t i = before; i < all.size(); ++i)
            order.push_back(all[i].substr(3));
        EXPECT_EQ(cases[c].order, order) << c;
    }
}

TEST_F(VexaGameImgDownLoadLogicTest, FailedDownloadAnswersOneOnlyWhenAnOlderPictureExists)
{
    // There is a picture but no address file, so the stored address cannot match: the old picture
    // is answered at once and a download is still tried. When that fails, the second answer is
    // again 1, because the old picture remains usable.
    writeText(picture("old"), "older picture");
    EXPECT_EQ(0, ask("old", "/u/missing.png", &first));
    EXPECT_EQ(2, ask("none", "/u/missing2.png", &second));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> withOld = {answer(1, "old"), answer(1, "old")};
    EXPECT_EQ(withOld, first.answers);
    const std::vector<std::string> without = {answer(0, "none")};
    EXPECT_EQ(without, second.answers);
    EXPECT_EQ("older picture", readText(picture("old")));
    // A failure must not record the address, or the next request would take the older picture for
    // the one at that address.
    EXPECT_FALSE(fileExists(folder() + "old_url.dat"));
}

TEST_F(VexaGameImgDownLoadLogicTest, ShortAddressWithoutPictureAnswersZeroAtOnce)
{
    // The cache is called directly because ask() would turn "abc" into a full server address. The
    // text is too short to count as an address, so no download starts.
    EXPECT_EQ(0, cache->GetGameImgDownLoadInfo("7", "abc", &first, folder(), 0));
    const std::vector<std::string> expected = {answer(0, "7")};
    EXPECT_EQ(expected, first.answers);
    EXPECT_TRUE(idle());
    EXPECT_EQ(0u, server.requestCount());
}

TEST_F(VexaGameImgDownLoadLogicTest, ListenerThatLeavesIsToldNothingAndItsWaitingRecordIsDropped)
{
    server.on("/u/busy.png", gated("busy", "busy"));
    server.on("/u/8.png", HttpReply::text(200, "eight"));
    server.on("/u/9.png", HttpReply::text(200, "nine"));
    ask("busy", "/u/busy.png", &first);
    ask("busy", "/u/busy.png", &first);
    ask("8", "/u/8.png", &first);
    ask("9", "/u/9.png", &second);
    // The running download for "busy" continues without its listener, and its request still shows
    // in the paths below. Key 8 has nobody left waiting for it, while key 9 still has the second
    // listener.
    cache->RemoveInterface(&first);
    EXPECT_EQ(2u, cache->GetDownloadList().size()) << "the waiting record of key 8 is dropped";

    server.release("busy");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_TRUE(first.answers.empty()) << "not even from the download in progress";
    const std::vector<std::string> expected = {answer(1, "9")};
    EXPECT_EQ(expected, second.answers);
    const std::vector<std::string> paths = {"/u/busy.png", "/u/9.png"};
    EXPECT_EQ(paths, targets(server));
}

TEST_F(VexaGameImgDownLoadLogicTest, ListenerRemovedDuringAnotherOnesAnswerIsNotTold)
{
    server.on("/u/7.png", gated("seven", "seven"));
    ask("7", "/u/7.png", &first);
    ask("7", "/u/7.png", &second);
    // The removal happens while the answers of this very download are being given out, so the
    // cache has to notice it before it reaches the second listener.
    first.onAnswer = [&] { cache->RemoveInterface(&second); };
    server.release("seven");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(1u, first.answers.size());
    EXPECT_TRUE(second.answers.empty());
}

TEST_F(VexaGameImgDownLoadLogicTest, WithoutAQueueADownloadFailsAtOnce)
{
    // Takes away the queue that SetUp installed. The failure is then answered inside ask(), and
    // nothing may stay behind in the list.
    SingleFileQueueServices::Reset();
    EXPECT_EQ(0, ask("7", "/u/7.png", &first));
    const std::vector<std::string> expected = {answer(0, "7")};
    EXPECT_EQ(expected, first.answers);
    EXPECT_TRUE(idle());
}

TEST_F(VexaGameImgDownLoadLogicTest, DefaultFolderIsTheWritablePath)
{
    server.on("/u/d.png", HttpReply::text(200, "d"));
    cache->GetGameImgDownLoadInfo("d", server.url("/u/d.png"), &first, "", 0);
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    // An empty folder argument falls back to the default one. The file name is appended directly,
    // so that path has to end with a separator.
    EXPECT_EQ("d", readText(std::string(cache->GetDefaultDir()) + "d_img.dat"));
}

} // namespace
