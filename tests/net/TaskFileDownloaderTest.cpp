#include <gtest/gtest.h>

#include "net/TaskFileDownloader.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;
using eng::test::HttpReply;

namespace {

using TaskFileDownloaderTest = DownloaderTest<TaskFileDownloader>;

TEST_F(TaskFileDownloaderTest, AllCurrentReportsInOrderOnePerFrame)
{
    writeFile(local() + "a.txt", "alpha");
    server.on("/pack/ver.txt", HttpReply::text(200, line("a.txt", "alpha")));
    update("/pack/ver.txt", layer);
    const std::string all = "all " + server.url("/pack/ver.txt");
    ASSERT_TRUE(waitFor(layer, all));
    EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", all}));
    for (std::size_t i = 1; i < layer->reports.size(); ++i)
        EXPECT_GT(layer->reports[i].frame, layer->reports[i - 1].frame);
}

TEST_F(TaskFileDownloaderTest, UpdateFetchesListedFilesAndGoesOnAfterAFailedUnzip)
{
    writeFile(local() + "b.txt", "old");
    std::string corrupt = zipBytes(host.writablePath() + "s.zip", {{"bad.txt", "CORRUPT-ME-PLEASE", true}});
    corrupt[corrupt.find("CORRUPT-ME")] ^= 0x20;
    const std::string good = zipBytes(host.writablePath() + "g.zip", {{"d/", ""}, {"d/in.txt", "in"}});
    server.on("/p/ver.txt", HttpReply::text(200, line("bad.zip", corrupt) + line("b.txt", "new") +
                                                     line("good.zip", good)));
    server.on("/p/bad.zip", HttpReply::text(200, corrupt));
    server.on("/p/b.txt", HttpReply::text(200, "new"));
    server.on("/p/good.zip", HttpReply::text(200, good));
    update("/p/ver.txt", layer, true);

    const std::string all = "all " + server.url("/p/ver.txt");
    ASSERT_TRUE(waitFor(layer, all));
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done bad.zip 1/3", "unzip bad.zip",
                                        "error bad.zip 105", "done b.txt 2/3", "done good.zip 3/3", "unzip good.zip",
                                        "unzipok good.zip", all}));
    EXPECT_FALSE(exists(local() + "bad.zip"));
    EXPECT_EQ(readFile(local() + "b.txt"), "new");
    EXPECT_EQ(readFile(local() + "d/in.txt"), "in");
}

TEST_F(TaskFileDownloaderTest, FailuresEndTheRequest)
{
    server.on("/p/ver.txt", HttpReply::text(200, line("gone.txt", "g") + line("next.txt", "n")));
    update("/p/ver.txt", layer);
    ASSERT_TRUE(waitFor(layer, "error gone.txt 1"));
    EXPECT_FALSE(exists(local() + "gone.txt"));

    server.on("/p/bad.txt", HttpReply::text(200, "x.png " + std::string(33, 'a')));
    update("/p/bad.txt", other);
    ASSERT_TRUE(waitFor(other, "error bad.txt 104"));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"done bad.txt 1/1", "verfile", "error bad.txt 104"}));
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/p/next.txt");
}

// A fetched file is stored as it came, whatever MD5 its list gives.
TEST_F(TaskFileDownloaderTest, FetchedFilesAreStoredWithoutCheckingTheirListedMd5)
{
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "right") + line("b.txt", "listed")));
    server.on("/p/a.txt", HttpReply::text(200, "right"));
    server.on("/p/b.txt", HttpReply::text(200, "served"));
    update("/p/ver.txt", layer);

    const std::string all = "all " + server.url("/p/ver.txt");
    ASSERT_TRUE(waitFor(layer, all));
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done a.txt 1/2", "done b.txt 2/2", all}));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/p/ver.txt", "/p/a.txt", "/p/b.txt"}));
    EXPECT_EQ(readFile(local() + "a.txt"), "right");
    EXPECT_EQ(readFile(local() + "b.txt"), "served");
    EXPECT_EQ(downloader->GetQueuedRequestCount(), 0u);
}

TEST_F(TaskFileDownloaderTest, StopReportsEveryDroppedRequestAndIgnoresTheLateTransfer)
{
    HttpReply held = HttpReply::text(200, "slow");
    held.gate = "hold";
    server.on("/p/slow.bin", held);
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    single("/p/slow.bin", layer);
    update("/p/ver.txt", layer);
    single("/p/c.bin", other);
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));

    downloader->StopFileDownload();
    EXPECT_EQ(downloader->GetQueuedRequestCount(), 0u);
    ASSERT_TRUE(host.pumpUntil([&] { return layer->errors() == 2 && other->errors() == 1; }));
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"error slow.bin 11", "error " + server.url("/p/ver.txt") + " 11"}));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));

    // A new request runs; the stopped transfer that completes meanwhile is not counted for it.
    server.on("/p/n.txt", HttpReply::text(200, "n"));
    single("/p/n.txt", other);
    server.release("hold");
    ASSERT_TRUE(waitFor(other, "done n.txt 1/1"));
    host.step(5);
    EXPECT_EQ(layer->reports.size(), 2u);
    EXPECT_EQ(other->reports.size(), 2u);
}

// The layer of the running request goes away: the request ends with its transfer, and every
// request queued behind it, another layer's too, is dropped unfetched and reported stopped.
TEST_F(TaskFileDownloaderTest, ALayerGoneMidRequestDropsTheQueueBehindIt)
{
    HttpReply held = HttpReply::text(200, "slow");
    held.gate = "hold";
    server.on("/p/slow.bin", held);
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "alpha")));
    layer->SetWaitDownloadRes(true); // as a layer that downloads marks itself
    single("/p/slow.bin", layer);
    single("/p/c.bin", other);
    update("/p/ver.txt", other);
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));

    layer->release();
    layer = nullptr;
    server.release("hold");
    ASSERT_TRUE(host.pumpUntil([&] { return other->reports.size() >= 2; }));
    host.step(5);
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11",
                                                        "error " + server.url("/p/ver.txt") + " 11"}));
    EXPECT_EQ(downloader->GetQueuedRequestCount(), 0u);
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{"/p/slow.bin"});
    EXPECT_FALSE(exists(local() + "c.bin"));
}

TEST_F(TaskFileDownloaderTest, SecondRequestStartsAfterTheFirstEnded)
{
    HttpReply held = HttpReply::text(200, "first");
    held.gate = "hold";
    server.on("/p/first.txt", held);
    server.on("/p/second.txt", HttpReply::text(200, "second"));
    single("/p/first.txt", layer);
    single("/p/second.txt", other);
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));
    host.step(5);
    EXPECT_EQ(server.requestCount(), 1u);
    server.release("hold");
    ASSERT_TRUE(waitFor(other, "done second.txt 1/1"));
    EXPECT_TRUE(layer->has("done first.txt 1/1"));
}

} // namespace
