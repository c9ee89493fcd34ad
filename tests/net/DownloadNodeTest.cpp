/*
 * Runs a DownloadNode against a local HTTP server and checks three things: the addresses it asks
 * for, the files it leaves on disk and the reports its layers receive. The fixture adds the node
 * to a scene, because reports are handed out by its per-frame update while the test pumps frames.
 * Tests register the server's replies, queue requests with update or single, then wait for a
 * report text that comes late in the sequence. Requests run one after another, so a second request
 * queued for another layer often serves as proof that the first one has ended.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "net/DownloadNode.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/Recorders.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;
using eng::test::HttpReply;

namespace {

// Also keeps the byte figures of every progress report.
class ProgressLayer : public RecordingLayer {
public:
    struct Progress {
        std::string name;
        int received, expected, done, total;
    };
    std::vector<Progress> figures;
    // This replaces the base class's counter, so `progress` stays 0 on this layer. The figures go
    // into a list of their own and not into `reports`, because their number depends on timing and
    // would upset the tests that compare texts() as a whole.
    void CallBackDownloadProcessSize(char* name, int received, int expected, int done, int total) override
    {
        figures.push_back({name, received, expected, done, total});
    }
};

class DownloadNodeTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    ProgressLayer* layer = nullptr;
    ProgressLayer* other = nullptr;
    eng::RefPtr<DownloadNode> node; // the scene may let go of it first

    void SetUp() override
    {
        // The progress clock is reset through a static call, not through a node, so time left by
        // an earlier test would otherwise decide whether this test's first progress callback is
        // reported.
        DownloadNode::ResetProgressClock();
        layer = new ProgressLayer();
        other = new ProgressLayer();
        node = DownloadNode::Create();
        host.add(node.get());
    }

    void TearDown() override
    {
        // A test that takes the node out of the scene may stop at a failed assertion before it
        // puts it back, so the parent is checked first.
        if (node->getParent())
            node->removeFromParent();
        // The node is let go before the layers, since requests still queued in it name those
        // layers.
        node.reset();
        layer->release();
        other->release();
    }

    // Ends with a slash, because the tests append relative names such as "img/a.png" directly.
    std::string local() const { return host.writablePath() + "res/"; }

    // Queues a files-list request. The node's interface takes writable char pointers, so the texts
    // are copied into buffers that live only until this call returns.
    void update(const std::string& path, TKGameLayer* target, bool filter = false,
                const std::map<std::string, int>& groups = {}, bool unzip = false)
    {
        std::vector<char> address = chars(server.url(path));
        std::vector<char> folder = chars(local());
        node->ResourceUpdate(address.data(), folder.data(), target, unzip, nullptr, false, filter, groups);
    }

    // Queues a single-file request. An empty `name` is passed as null, which leaves the node to
    // take the name from the address. An empty `folderText` means local(), so a request with a
    // truly empty folder has to call the node directly.
    void single(const std::string& address, TKGameLayer* target, bool unzip = false, const std::string& name = "",
                const std::string& folderText = "")
    {
        std::vector<char> text = chars(address);
        std::vector<char> folder = chars(folderText.empty() ? local() : folderText);
        std::vector<char> localName = chars(name);
        node->SingleFileDownload(text.data(), folder.data(), target, false, unzip, nullptr,
                                 name.empty() ? nullptr : localName.data());
    }

    // Looks through everything the layer has recorded since it was made, so a text that already
    // came once in the test satisfies it again. Wait for a count of reports when the same text is
    // expected twice.
    bool waitFor(RecordingLayer* target, const std::string& text)
    {
        return host.pumpUntil([&] { return target->has(text); });
    }

    // Both counts are needed: a request can leave the queue while its last report still waits for
    // a frame to hand it out.
    bool idle() const { return node->GetRequestCount() == 0 && node->GetReportCount() == 0; }

    std::vector<std::string> requestedPaths() const
    {
        std::vector<std::string> out;
        // `target` keeps the query, which the tests of the extra text and the version suffix
        // compare.
        for (const auto& request : server.requests())
            out.push_back(request.target);
        return out;
    }
};

// ---------------------------------------------------------------- resource updates

TEST_F(DownloadNodeTest, AllCurrentListReportsFileListReadParsedAndAllDoneOnePerFrame)
{
    writeFile(local() + "a.txt", "alpha");
    // The MD5 is given in upper case, so the file counts as current only if the comparison ignores
    // case.
    server.on("/pack/files.dat", HttpReply::text(200, "a.txt " + upper(md5("alpha")) + "\n"));
    update("/pack/files.dat", layer);

    ASSERT_TRUE(waitFor(layer, "all " + server.url("/pack/files.dat")));
    const std::vector<std::string> expected = {"done files.dat 1/1", "verfile", "parsed 0 1",
                                               "all " + server.url("/pack/files.dat")};
    EXPECT_EQ(expected, layer->texts());
    // Each report must come exactly one frame after the one before it; two in one frame or a
    // skipped frame both fail.
    for (std::size_t i = 1; i < layer->reports.size(); ++i)
        EXPECT_EQ(layer->reports[i - 1].frame + 1, layer->reports[i].frame) << i;
    // The one request is the list itself, as a.txt already matches.
    EXPECT_EQ(1u, server.requestCount());
    EXPECT_TRUE(host.runUntil([&] { return idle(); }, 5));
    // With no request or report left the node takes itself off the scheduler, and the next request
    // has to schedule it again.
    EXPECT_FALSE(eng::Director::getInstance()->getScheduler()->isUpdateScheduled(node.get()));
}

TEST_F(DownloadNodeTest, FetchesMissingAndChangedFilesByGroupWithTheMarkerLast)
{
    writeFile(local() + "img/current.png", "same");
    writeFile(local() + "snd/b.mp3", "old bytes");
    auto body = [](const std::string& name) { return "body of " + name; };
    // Seven lines lead to "parsed 4 6". The four to fetch are game_install.bat, img/a.png,
    // snd/b.mp3 and c.txt. img/current.png equals its local copy, the folder fx is not in the
    // group map, and the list's own name is not fetched either.
    std::string list = line("game_install.bat", body("game_install.bat")) + line("img/a.png", body("img/a.png")) +
                       line("img/current.png", "same") + line("snd/b.mp3", body("snd/b.mp3")) +
                       line("c.txt", body("c.txt")) + line("fx/d.png", "D") + line("files.dat", "x");
    server.on("/pack/files.dat", HttpReply::text(200, list));
    // fx/d.png and files.dat inside the list get no body of their own here, so a wrong fetch shows
    // up in the requested paths.
    for (const char* name : {"game_install.bat", "img/a.png", "snd/b.mp3", "c.txt"})
        server.on(std::string("/pack/") + name, HttpReply::text(200, body(name)));
    update("/pack/files.dat", layer, true, {{"img", 1}, {"snd", 0}});

    ASSERT_TRUE(waitFor(layer, "all " + server.url("/pack/files.dat")));
    // The order follows the group numbers, not the list: snd has 0 and goes before img with 1, and
    // c.txt, which has no folder, comes between them. game_install.bat is listed first but fetched
    // last, so its presence on disk means the other files came before it.
    const std::vector<std::string> paths = {"/pack/files.dat", "/pack/snd/b.mp3", "/pack/c.txt", "/pack/img/a.png",
                                            "/pack/game_install.bat"};
    EXPECT_EQ(paths, requestedPaths());
    EXPECT_TRUE(layer->has("parsed 4 6"));
    EXPECT_TRUE(layer->has("done snd/b.mp3 1/4"));
    EXPECT_TRUE(layer->has("done game_install.bat 4/4"));
    EXPECT_EQ("body of snd/b.mp3", readFile(local() + "snd/b.mp3"));
    EXPECT_EQ("body of img/a.png", readFile(local() + "img/a.png"));
    EXPECT_FALSE(exists(local() + "fx/d.png"));
    EXPECT_EQ(0u, layer->errors());
}

TEST_F(DownloadNodeTest, WithoutAutoDownloadEachFileWaitsForTheOwner)
{
    // With this flag off the node stops after parsing, and each StartRealDownload call lets
    // exactly one file go.
    node->m_bAutoRealDownload = false;
    server.on("/pack/files.dat", HttpReply::text(200, line("a.txt", "A") + line("b.txt", "B")));
    server.on("/pack/a.txt", HttpReply::text(200, "A"));
    server.on("/pack/b.txt", HttpReply::text(200, "B"));
    update("/pack/files.dat", layer);

    ASSERT_TRUE(waitFor(layer, "parsed 2 2"));
    // Ten more frames give a wrongly started transfer time to reach the server before the count is
    // checked.
    host.step(10);
    EXPECT_EQ(1u, server.requestCount());
    EXPECT_FALSE(node->IsTransferInFlight());

    ASSERT_TRUE(node->StartRealDownload());
    EXPECT_FALSE(node->StartRealDownload()) << "a second call while a file is in flight does nothing";
    ASSERT_TRUE(waitFor(layer, "done a.txt 1/2"));
    host.step(10);
    // Two requests are the list and a.txt; b.txt still waits for the next call.
    EXPECT_EQ(2u, server.requestCount());

    ASSERT_TRUE(node->StartRealDownload());
    ASSERT_TRUE(waitFor(layer, "done b.txt 2/2"));
    // Both files are fetched by now, so there is nothing to start even though the closing "all"
    // report has not been waited for yet.
    EXPECT_FALSE(node->StartRealDownload());
    ASSERT_TRUE(waitFor(layer, "all " + server.url("/pack/files.dat")));
    EXPECT_TRUE(host.runUntil([&] { return idle(); }, 5)) << "the finished request ends on its own";
}

TEST_F(DownloadNodeTest, StartRealDownloadOutsideAResourceUpdateDoesNothing)
{
    EXPECT_FALSE(node->StartRealDownload());
    server.on("/f/one.bin", HttpReply::text(200, "1"));
    single(server.url("/f/one.bin"), layer);
    // One frame lets the node take up the request, so the next call is made during a single-file
    // request and not on an empty queue.
    host.step();
    EXPECT_FALSE(node->StartRealDownload());
    ASSERT_TRUE(waitFor(layer, "done one.bin 1/1"));
    EXPECT_EQ(0u, layer->errors());
}

TEST_F(DownloadNodeTest, EngineFailureInTheMiddleEndsTheRequestAndTheNextOneStarts)
{
    // b.txt is listed but has no reply on the server, so its fetch fails. That ends the whole
    // request with code 1, and c.txt is never asked for.
    server.on("/pack/files.dat", HttpReply::text(200, line("a.txt", "A") + line("b.txt", "B") + line("c.txt", "C")));
    server.on("/pack/a.txt", HttpReply::text(200, "A"));
    server.on("/f/next.bin", HttpReply::text(200, "next"));
    update("/pack/files.dat", layer);
    single(server.url("/f/next.bin"), other);

    // The request for `other` is queued behind the failing one, so its end proves that the node
    // moved on after the error.
    ASSERT_TRUE(waitFor(other, "done next.bin 1/1"));
    EXPECT_TRUE(layer->has("done a.txt 1/3"));
    EXPECT_EQ(1u, layer->errors());
    EXPECT_TRUE(layer->has("error b.txt 1"));
    EXPECT_FALSE(layer->has("all " + server.url("/pack/files.dat")));
    const std::vector<std::string> paths = {"/pack/files.dat", "/pack/a.txt", "/pack/b.txt", "/f/next.bin"};
    EXPECT_EQ(paths, requestedPaths());
    EXPECT_FALSE(exists(local() + "b.txt"));
}

// A fetched file is stored as it came, whatever MD5 its list gives; the next update compares again.
TEST_F(DownloadNodeTest, FetchedFilesAreStoredWithoutCheckingTheirListedMd5)
{
    node->m_bExtraUrlPath = true;
    node->m_strExtraUrlPath = "?x=1";
    // For b.txt the list gives the MD5 of "listed" while the server sends "served", so the stored
    // file can never match its line.
    server.on("/pack/files.dat", HttpReply::text(200, line("a.txt", "right") + line("b.txt", "listed")));
    server.on("/pack/a.txt", HttpReply::text(200, "right"));
    server.on("/pack/b.txt", HttpReply::text(200, "served"));
    server.on("/f/next.bin", HttpReply::text(200, "next"));
    update("/pack/files.dat", layer);
    single(server.url("/f/next.bin"), other);

    ASSERT_TRUE(waitFor(other, "done next.bin 1/1"));
    const std::vector<std::string> reports = {"done files.dat 1/1", "verfile",        "parsed 2 2",
                                              "done a.txt 1/2",     "done b.txt 2/2", "all " + server.url("/pack/files.dat")};
    EXPECT_EQ(reports, layer->texts());
    // The extra text goes on the list and the listed files, but not on the address of the single
    // file.
    const std::vector<std::string> paths = {"/pack/files.dat?x=1", "/pack/a.txt?x=1", "/pack/b.txt?x=1",
                                            "/f/next.bin"};
    EXPECT_EQ(paths, requestedPaths());
    EXPECT_EQ("right", readFile(local() + "a.txt"));
    EXPECT_EQ("served", readFile(local() + "b.txt"));

    // The next update fetches only the file that still differs.
    update("/pack/files.dat", layer);
    // The "all" text is already there from the first update, so the wait is for a count. The first
    // update left 6 reports and this one adds 5: list done, verfile, parsed, b.txt done and all.
    // Index 8 is therefore the second "parsed" report and index 9 the file.
    ASSERT_TRUE(host.pumpUntil([&] { return layer->texts().size() == 11u; }));
    EXPECT_EQ("parsed 1 2", layer->texts()[8]);
    EXPECT_EQ("done b.txt 1/1", layer->texts()[9]);
    EXPECT_EQ("/pack/b.txt?x=1", requestedPaths().back());
}

TEST_F(DownloadNodeTest, MalformedListsEndTheRequestWithCode104)
{
    // A valid line stands before each bad one, to show that one bad line refuses the whole list
    // and not just itself. The bad ones are an MD5 of 31 or 33 digits, a missing MD5, and paths
    // that climb out of the folder or start at the root. The last list is empty.
    const std::string good = line("a.txt", "A");
    const std::vector<std::string> lists = {
        good + "b.txt " + std::string(31, 'a') + "\n",
        good + "b.txt " + std::string(33, 'a') + "\n",
        good + "b.txt\n",
        good + "../up.txt " + md5("x") + "\n",
        good + "/etc/up.txt " + md5("x") + "\n",
        good + "img/../../up.txt " + md5("x") + "\n",
        "",
    };
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // Each pass needs a new layer, because the error text is the same for every list and an
        // old report would end the wait at once.
        ProgressLayer* target = new ProgressLayer();
        const std::string path = "/list" + std::to_string(i) + "/files.dat";
        server.on(path, HttpReply::text(200, lists[i]));
        update(path, target);
        ASSERT_TRUE(waitFor(target, "error files.dat 104")) << i;
        EXPECT_TRUE(target->has("done files.dat 1/1")) << i;
        EXPECT_FALSE(target->has("parsed 1 1")) << i;
        // The layer is released only after the node has no request or report left that could still
        // name it.
        EXPECT_TRUE(host.runUntil([&] { return idle(); }, 5)) << i;
        target->release();
    }
    EXPECT_EQ(lists.size(), server.requestCount()) << "no listed file is fetched";
}

// ---------------------------------------------------------------- single files and addresses

TEST_F(DownloadNodeTest, SingleFileTakesItsNameBeforeTheQueryAndFollowsARedirect)
{
    server.on("/old/b.bin", HttpReply::redirect(302, server.url("/new/b.bin")));
    server.on("/new/b.bin", HttpReply::text(200, "moved bytes"));
    // The reply is registered without the query, and the file must be stored as b.bin without
    // "?t=1".
    single(server.url("/old/b.bin?t=1"), layer);

    ASSERT_TRUE(waitFor(layer, "done b.bin 1/1"));
    EXPECT_EQ("moved bytes", readFile(local() + "b.bin"));
    const std::vector<std::string> paths = {"/old/b.bin?t=1", "/new/b.bin"};
    EXPECT_EQ(paths, requestedPaths());
}

TEST_F(DownloadNodeTest, ExtraTextGoesOnListAndListedFilesAndTheVersionSuffixOnEveryAddress)
{
    node->m_bExtraUrlPath = true;
    node->m_strExtraUrlPath = "?x=1";
    // The suffix joins with "&" when the address already has a query and with "?" when it has
    // none, so the list ends in "?x=1&v=12" and the single file in "?v=12".
    node->m_bUseFileVer = true;
    node->m_strFileVer = "12";
    server.on("/pack/files.dat", HttpReply::text(200, line("a.txt", "A")));
    server.on("/pack/a.txt", HttpReply::text(200, "A"));
    server.on("/f/one.bin", HttpReply::text(200, "1"));
    update("/pack/files.dat", layer);
    single(server.url("/f/one.bin"), layer);

    ASSERT_TRUE(waitFor(layer, "done one.bin 1/1"));
    const std::vector<std::string> paths = {"/pack/files.dat?x=1&v=12", "/pack/a.txt?x=1&v=12", "/f/one.bin?v=12"};
    EXPECT_EQ(paths, requestedPaths());
}

TEST_F(DownloadNodeTest, RefusedRequestsReportCode104WithoutATransfer)
{
    server.on("/f/ok.bin", HttpReply::text(200, "ok"));
    // Three refusals follow: an address with no separator, one whose last part is "..", and an
    // empty local folder. The error names the whole address, since no usable file name was
    // settled.
    single("no-separator", layer);
    single(server.url("/f/.."), layer);
    std::vector<char> address = chars(server.url("/f/ok.bin"));
    std::vector<char> emptyFolder = chars("");
    // Called directly because single() would replace an empty folder with local().
    node->SingleFileDownload(address.data(), emptyFolder.data(), layer, false, false, nullptr, nullptr);
    // A good request for the other layer comes last; once it is done the three before it have been
    // dealt with, and it accounts for the only request the server sees.
    single(server.url("/f/ok.bin"), other);

    ASSERT_TRUE(waitFor(other, "done ok.bin 1/1"));
    const std::vector<std::string> expected = {"error no-separator 104", "error " + server.url("/f/..") + " 104",
                                               "error " + server.url("/f/ok.bin") + " 104"};
    EXPECT_EQ(expected, layer->texts());
    EXPECT_EQ(1u, server.requestCount());
}

TEST_F(DownloadNodeTest, ZipIsUnpackedAndKeptAndABrokenOneIsDeletedWith105)
{
    const std::string good = zipBytes(host.writablePath() + "scratch.zip",
                                      {{"pack/one.txt", "first"}, {"pack/sub/two.txt", "second"}, {"empty.txt", ""}});
    // The entry is stored without compression so that its bytes can be found in the archive.
    std::string broken = zipBytes(host.writablePath() + "scratch2.zip", {{"x.txt", std::string(200, 'x'), true}});
    // Flipping one bit turns an 'x' into 'X', so the data no longer agrees with the entry's CRC
    // while the archive's structure stays whole. The name x.txt has no run of four, so the search
    // lands in the data.
    broken[broken.find("xxxx")] ^= 0x20;
    server.on("/z/good.zip", HttpReply::text(200, good));
    server.on("/z/bad.zip", HttpReply::text(200, broken));
    single(server.url("/z/good.zip"), layer, true);
    single(server.url("/z/bad.zip"), layer, true);

    ASSERT_TRUE(waitFor(layer, "error bad.zip 105"));
    // The broken archive is still reported as done, because the transfer itself succeeded; error
    // 105 comes only from unpacking.
    const std::vector<std::string> expected = {"done good.zip 1/1", "unzip good.zip", "unzipok good.zip",
                                               "done bad.zip 1/1", "unzip bad.zip", "error bad.zip 105"};
    EXPECT_EQ(expected, layer->texts());
    EXPECT_EQ("second", readFile(local() + "pack/sub/two.txt"));
    EXPECT_TRUE(exists(local() + "empty.txt"));
    EXPECT_TRUE(exists(local() + "good.zip"));
    EXPECT_FALSE(exists(local() + "bad.zip"));
}

TEST_F(DownloadNodeTest, ProgressIsReportedAtMostEvery50Milliseconds)
{
    HttpReply reply = HttpReply::text(200, std::string(4000, 'p'));
    // The server holds the reply after 1000 of its 4000 bytes until the gate opens, which gives
    // the test a known point in mid-transfer.
    reply.pauseAfter = 1000;
    reply.pauseGate = "half";
    reply.chunkSize = 1000;
    server.on("/f/big.bin", reply);
    single(server.url("/f/big.bin"), layer);

    ASSERT_TRUE(host.pumpUntil([&] {
        const DownloadReqInfo* req = node->GetCurrentRequest();
        return req && req->currentFile && req->currentFile->received >= 1000;
    }));
    EXPECT_TRUE(layer->figures.empty()) << "the first callback only starts the clock";
    // A tenth of a second is more than the 50 millisecond limit, so the next bytes to arrive must
    // cause a report.
    host.stepSeconds(0.1);
    server.release("half");
    ASSERT_TRUE(waitFor(layer, "done big.bin 1/1"));
    ASSERT_FALSE(layer->figures.empty());
    const ProgressLayer::Progress& first = layer->figures.front();
    EXPECT_EQ("big.bin", first.name);
    // The callback for the first 1000 bytes was not reported, so the first figure is larger than
    // that. The file counts as done only after its last byte, hence 0 of 1.
    EXPECT_GT(first.received, 1000);
    EXPECT_EQ(4000, first.expected);
    EXPECT_EQ(0, first.done);
    EXPECT_EQ(1, first.total);
}

// ---------------------------------------------------------------- layers that leave, stops

TEST_F(DownloadNodeTest, RequestOfALayerThatLeftBeforeItsTurnIsDroppedWithoutTransfer)
{
    HttpReply slow = HttpReply::text(200, "slow");
    // The gate keeps the first transfer open, so the two requests behind it are certain to be
    // still waiting when the layer leaves.
    slow.gate = "slow";
    server.on("/f/slow.bin", slow);
    server.on("/f/b.bin", HttpReply::text(200, "b"));
    server.on("/f/c.bin", HttpReply::text(200, "c"));
    single(server.url("/f/slow.bin"), layer);
    single(server.url("/f/b.bin"), other);
    single(server.url("/f/c.bin"), layer);
    ASSERT_TRUE(host.pumpUntil([&] { return server.waitingAt("slow") == 1; }));

    node->AsyncTKGameLayerDestory(other);
    server.release("slow");
    // c.bin was queued behind b.bin, so its end shows that the dropped request's turn has passed.
    ASSERT_TRUE(waitFor(layer, "done c.bin 1/1"));
    EXPECT_TRUE(other->reports.empty());
    const std::vector<std::string> paths = {"/f/slow.bin", "/f/c.bin"};
    EXPECT_EQ(paths, requestedPaths());
}

// Leaving the scene only stops the per-frame update: the transfer in flight ends, its report
// and the requests behind it wait until a new request schedules the update again.
TEST_F(DownloadNodeTest, LeavingTheSceneOnlyStopsTheUpdate)
{
    HttpReply slow = HttpReply::text(200, "slow");
    slow.gate = "slow";
    server.on("/f/slow.bin", slow);
    server.on("/f/first.bin", HttpReply::text(200, "first"));
    server.on("/f/b.bin", HttpReply::text(200, "b"));
    server.on("/f/c.bin", HttpReply::text(200, "c"));
    server.on("/f/d.bin", HttpReply::text(200, "d"));
    single(server.url("/f/first.bin"), layer);
    single(server.url("/f/slow.bin"), layer);
    single(server.url("/f/b.bin"), other);
    single(server.url("/f/c.bin"), layer);
    // Waits until one request is finished and the next is held at the server, so three are left:
    // slow.bin in flight, b.bin and c.bin behind it.
    ASSERT_TRUE(host.pumpUntil([&] { return server.waitingAt("slow") == 1 && layer->has("done first.bin 1/1"); }));

    eng::test::LogRecorder log;
    node->removeFromParent();
    EXPECT_EQ(1, log.count("DownloadNode::onExit()"));
    const std::vector<std::string> first = {"done first.bin 1/1"};
    EXPECT_EQ(first, layer->texts());
    EXPECT_TRUE(other->reports.empty());
    EXPECT_EQ(3u, node->GetRequestCount());

    server.release("slow");
    // The transfer ends without the update. Its request leaves the queue, which brings the count
    // from 3 to 2, and its report stays waiting.
    ASSERT_TRUE(host.pumpUntil([&] { return node->GetReportCount() == 1u; }));
    host.step(5);
    EXPECT_EQ(first, layer->texts()) << "no report while the update is stopped";
    EXPECT_EQ(2u, node->GetRequestCount());

    host.add(node.get());
    single(server.url("/f/d.bin"), other);
    ASSERT_TRUE(waitFor(other, "done d.bin 1/1"));
    // Nothing was lost or reordered by the stop: slow.bin's waiting report comes first, then the
    // queued requests, and the new d.bin last.
    const std::vector<std::string> forLayer = {"done first.bin 1/1", "done slow.bin 1/1", "done c.bin 1/1"};
    EXPECT_EQ(forLayer, layer->texts());
    const std::vector<std::string> forOther = {"done b.bin 1/1", "done d.bin 1/1"};
    EXPECT_EQ(forOther, other->texts());
}

} // namespace
