/*
 * Runs a queueing file downloader end to end against a scripted server. update() queues a version
 * list whose files are compared by MD5 and fetched where they differ, single() queues one address;
 * a worker does the transfers and the reports reach the layers as the host pumps frames. Layers
 * keep reports as texts, such as "done a.txt 1/3" or "error a.txt 6", and tests compare them with
 * the requests received and the files stored. The codes seen are 6 failed answer, 7 broken body, 9
 * redirect, 11 stopped, 103 storing, 104 bad list or name, 105 unpacking.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "net/TKFileDowndloader.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/Recorders.h"
#include "support/TestProxy.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;
using eng::test::HttpReply;

namespace {

using Point = TKFileDowndloader::TransferPoint;

// Holds the worker at one point of one file's transfer (the first time it gets there) until the
// test lets it go, so a stop is asked exactly there. The real-time limits only end a failing wait.
class TransferGate {
public:
    // Can be used again for another case, since it resets both flags. They are set before the
    // probe is installed, so the worker cannot meet a half-armed gate. The probe keeps a pointer
    // to this gate, which therefore has to outlive the transfers.
    void arm(TKFileDowndloader* downloader, Point point, const std::string& file)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_point = point;
            m_file = file;
            m_arrived = false;
            m_open = false;
        }
        downloader->SetTransferProbe([this](Point at, const std::string& name) { pass(at, name); });
    }
    // Gives false when the worker has not reached the point within 20 seconds.
    bool waitArrived()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kLimit, [this] { return m_arrived; });
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    static constexpr std::chrono::seconds kLimit{20};

    void pass(Point at, const std::string& name)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Other points and files go straight through: armed for "u.bin", the gate lets "ver.txt"
        // pass. Once m_arrived is set, a second visit to the same point passes as well.
        if (at != m_point || name != m_file || m_arrived)
            return;
        m_arrived = true;
        m_changed.notify_all();
        // Waiting gives up the mutex, so the test thread can see m_arrived and call open(). The
        // result is ignored: after the limit the worker simply goes on.
        m_changed.wait_for(lock, kLimit, [this] { return m_open; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Point m_point = Point::Starting;
    std::string m_file;
    bool m_arrived = false;
    bool m_open = false;
};

class TKFileDowndloaderTest : public DownloaderTest<TKFileDowndloader> {
protected:
    void SetUp() override
    {
        DownloaderTest::SetUp();
        // By default no ".bak" is continued; tests about continuation raise this to 3600 seconds.
        downloader->SetBakFileUsefullMaxTime(0);
    }
    void TearDown() override
    {
        gate.open(); // a worker still held by a failed test goes on
        DownloaderTest::TearDown();
    }

    // Requests the server received for this path.
    std::size_t requestsFor(const std::string& path) const
    {
        const std::vector<std::string> paths = requestedPaths();
        return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
    }

    // An empty request queue is not enough, because finished requests can leave reports that are
    // still waiting for their frames.
    bool waitIdle()
    {
        return host.pumpUntil([&] {
            return downloader->GetQueuedRequestCount() == 0 && downloader->GetQueuedReportCount() == 0;
        });
    }

    // A request whose stop is asked at a known point of the file's transfer, and its reports.
    struct StopCase {
        const char* what;
        // Kept as a function so that stopAt() can arm the gate before the request exists.
        std::function<void()> queue;
        std::string file;
        std::vector<std::string> reports;
    };

    // Queues the case's request with one of the other layer behind it ("/p/c.bin"), holds the
    // worker at the point of the file's transfer and asks the stop there.
    void stopAt(Point point, const StopCase& item)
    {
        layer->reports.clear();
        other->reports.clear();
        // Armed before queueing; the other way round the worker could run past the point before
        // the probe is in place.
        gate.arm(downloader, point, item.file);
        item.queue();
        single("/p/c.bin", other);
        ASSERT_TRUE(gate.waitArrived());
        // The worker is blocked in the probe here, so the stop is certain to fall at that point.
        // Opening the gate first would make it a race.
        downloader->StopFileDownload();
        gate.open();
    }

    // Each request was reported stopped once, nothing behind the stop was fetched, nothing stored.
    void expectStoppedOnce(const StopCase& item)
    {
        ASSERT_TRUE(waitIdle());
        // Three more frames give a second, unwanted report the chance to show up.
        host.step(3);
        EXPECT_EQ(layer->texts(), item.reports);
        // A request that was dropped before it started is named by its full address; one whose
        // transfer had begun is named by its file.
        EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));
        EXPECT_EQ(requestsFor("/p/c.bin"), 0u);
        EXPECT_FALSE(exists(local() + item.file));
    }

    TransferGate gate;
};

TEST_F(TKFileDowndloaderTest, AllCurrentReportsInOrderOnePerFrame)
{
    writeFile(local() + "a.txt", "alpha");
    writeFile(local() + "sub/b.txt", "beta");
    // The last line has no line break and its MD5 is in upper case, and both must be accepted.
    // Reading either as a mismatch would cause a second request.
    server.on("/pack/ver.txt", HttpReply::text(200, line("a.txt", "alpha") + "sub/b.txt " + upper(md5("beta"))));
    update("/pack/ver.txt", layer);

    ASSERT_TRUE(waitFor(layer, "all " + server.url("/pack/ver.txt")));
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"done ver.txt 1/1", "verfile", "all " + server.url("/pack/ver.txt")}));
    // Each report needs a later frame than the one before it, so two reports delivered in one
    // frame fail here.
    for (std::size_t i = 1; i < layer->reports.size(); ++i)
        EXPECT_GT(layer->reports[i].frame, layer->reports[i - 1].frame);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(readFile(local() + "a.txt"), "alpha");
}

TEST_F(TKFileDowndloaderTest, MalformedListLinesRejectTheList)
{
    // An MD5 is 32 hex digits, so 31 and 33 are the nearest wrong lengths. The others lack the
    // sum, climb out of the folder or give an absolute path.
    const std::vector<std::string> bad = {
        "b.txt " + std::string(31, 'a'),
        "b.txt " + std::string(33, 'a'),
        "b.txt",
        "../b.txt " + md5("b"),
        "/tmp/b.txt " + md5("b"),
    };
    server.on("/pack/b.txt", HttpReply::text(200, "b"));
    for (const std::string& text : bad) {
        SCOPED_TRACE(text);
        layer->reports.clear();
        // A good line comes first, yet a.txt must not be asked for: the list is judged as a whole
        // before any listed file is fetched.
        server.on("/pack/ver.txt", HttpReply::text(200, line("a.txt", "a") + text + "\n"));
        update("/pack/ver.txt", layer);
        ASSERT_TRUE(waitFor(layer, "error ver.txt 104"));
        // The list itself arrived and was stored, so its "done" and "verfile" reports still come
        // before the error.
        EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", "error ver.txt 104"}));
    }
    for (const auto& request : server.requests())
        EXPECT_EQ(request.path, "/pack/ver.txt");
}

TEST_F(TKFileDowndloaderTest, UpdateFetchesWhatIsMissingAndUnpacksZips)
{
    // One file is current and one is stale. With a.txt and pack.zip missing, three of the four
    // listed files are fetched, which is why the counts run to 3.
    writeFile(local() + "c.txt", "current");
    writeFile(local() + "sub/b.txt", "stale");
    // The entries cover a folder, a file inside it and an empty file, which has to be created
    // although it has no bytes to write.
    const std::string zip = zipBytes(host.writablePath() + "scratch.zip",
                                     {{"z/", ""}, {"z/in.txt", "inside"}, {"empty.dat", ""}});
    server.on("/pack/ver.txt", HttpReply::text(200, line("a.txt", "fresh") + line("sub/b.txt", "remote b") +
                                                        line("c.txt", "current") + line("pack.zip", zip)));
    server.on("/pack/a.txt", HttpReply::text(200, "fresh"));
    server.on("/pack/sub/b.txt", HttpReply::text(200, "remote b"));
    server.on("/pack/pack.zip", HttpReply::text(200, zip));
    update("/pack/ver.txt", layer, true, local() + "unz");

    const std::string all = "all " + server.url("/pack/ver.txt");
    ASSERT_TRUE(waitFor(layer, all));
    EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done a.txt 1/3",
                                                        "done sub/b.txt 2/3", "done pack.zip 3/3", "unzip pack.zip",
                                                        "unzipok pack.zip", all}));
    EXPECT_EQ(readFile(local() + "a.txt"), "fresh");
    EXPECT_EQ(readFile(local() + "sub/b.txt"), "remote b");
    EXPECT_EQ(readFile(local() + "unz/z/in.txt"), "inside");
    EXPECT_TRUE(exists(local() + "unz/empty.dat"));
    EXPECT_EQ(readFile(local() + "pack.zip"), zip); // kept after unpacking
    EXPECT_FALSE(exists(local() + "a.txt.bak"));
    for (const auto& request : server.requests())
        EXPECT_NE(request.path, "/pack/c.txt");
}

TEST_F(TKFileDowndloaderTest, FailedUnpackingDeletesTheZipAndEndsTheUpdate)
{
    // The first entry is harmless and the second climbs two folders up, so a check of the first
    // name alone would not notice it.
    const std::string climbing = zipBytes(host.writablePath() + "s1.zip", {{"ok.txt", "ok"}, {"../../evil.txt", "x"}});
    std::string corrupt = zipBytes(host.writablePath() + "s2.zip", {{"bad.txt", "CORRUPT-ME-PLEASE", true}});
    // Flipping this bit turns 'C' (0x43) into 'c' (0x63) in the stored data while the zip's own
    // checksum keeps its old value, so the damage shows when the entry is unpacked.
    corrupt[corrupt.find("CORRUPT-ME")] ^= 0x20;
    server.on("/p/climb.zip", HttpReply::text(200, climbing));
    server.on("/p/corrupt.zip", HttpReply::text(200, corrupt));
    server.on("/p/after.txt", HttpReply::text(200, "after"));

    single("/p/climb.zip", layer, false, true);
    ASSERT_TRUE(waitFor(layer, "error climb.zip 105"));
    EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done climb.zip 1/1", "unzip climb.zip", "error climb.zip 105"}));
    EXPECT_FALSE(exists(local() + "climb.zip"));
    EXPECT_FALSE(exists(host.writablePath() + "evil.txt"));
    EXPECT_FALSE(exists(local() + "../evil.txt"));

    // The list carries the MD5 of the already damaged zip, so the file agrees with its list and
    // the failure can come from unpacking alone.
    server.on("/p/ver.txt", HttpReply::text(200, line("corrupt.zip", corrupt) + line("after.txt", "after")));
    update("/p/ver.txt", other, true);
    ASSERT_TRUE(waitFor(other, "error corrupt.zip 105"));
    // Extra frames leave time for a late "all" report or a fetch of after.txt, neither of which
    // may happen.
    host.step(5);
    EXPECT_FALSE(exists(local() + "corrupt.zip"));
    EXPECT_FALSE(exists(local() + "bad.txt"));
    EXPECT_FALSE(exists(local() + "after.txt"));
    EXPECT_FALSE(other->has("all " + server.url("/p/ver.txt")));
    // The next file is asked for only once the one before it is stored.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/p/climb.zip", "/p/ver.txt", "/p/corrupt.zip"}));
}

TEST_F(TKFileDowndloaderTest, BakFileIsContinuedWithARangeRequest)
{
    // Repeating digits make a misplaced join visible: continuing at a wrong offset would break the
    // 0 to 9 pattern unless the error were a multiple of ten.
    std::string content;
    for (int i = 0; i < 10000; ++i)
        content += static_cast<char>('0' + i % 10);
    downloader->SetBakFileUsefullMaxTime(3600);
    // The kept part is 600 seconds old, well inside the limit of 3600, and comes with the
    // validator that the server will name again.
    writeBak(local() + "big.bin.bak", content.substr(0, 4000), "\"v1\"", 600);
    server.on("/p/big.bin", HttpReply::withValidator(content, "ETag", "\"v1\""));
    single("/p/big.bin", layer);

    ASSERT_TRUE(waitFor(layer, "done big.bin 1/1"));
    ASSERT_EQ(server.requestCount(), 1u);
    // Bytes 0 to 3999 are on disk, so the first one missing is 4000.
    EXPECT_EQ(server.requests()[0].header("Range"), "bytes=4000-");
    EXPECT_EQ(server.requests()[0].header("If-Range"), "\"v1\"");
    EXPECT_EQ(readFile(local() + "big.bin"), content);
    EXPECT_FALSE(exists(local() + "big.bin.bak"));
    EXPECT_FALSE(exists(local() + "big.bin.bak.validator"));
}

// A ".bak" is continued only while the server names the version its bytes came from.
TEST_F(TKFileDowndloaderTest, ListedFilesAreContinuedFromABakOfTheSameVersionOnly)
{
    std::string content;
    for (int i = 0; i < 9000; ++i)
        content += static_cast<char>('a' + i % 26);
    struct Case {
        const char* what;
        std::string bak;
        std::string validator;
    };
    // Both parts are 3000 bytes long, so the Range header is the same and the validator alone
    // decides. For "v0" the server sends the whole file; adding that to the kept part would leave
    // 3000 'o' at the front.
    const std::vector<Case> cases = {
        {"true prefix", content.substr(0, 3000), "\"v1\""},
        {"another version", std::string(3000, 'o'), "\"v0\""},
    };
    downloader->SetBakFileUsefullMaxTime(3600);
    server.on("/p/ver.txt", HttpReply::text(200, line("big.bin", content)));
    server.on("/p/big.bin", HttpReply::withValidator(content, "ETag", "\"v1\""));
    const std::string all = "all " + server.url("/p/ver.txt");
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        layer->reports.clear();
        std::remove((local() + "big.bin").c_str());
        writeBak(local() + "big.bin.bak", item.bak, item.validator, 60);
        // The server's record runs on over the cases. Counted from here, the first new request is
        // the list and the second is big.bin.
        const std::size_t before = server.requestCount();
        update("/p/ver.txt", layer);

        ASSERT_TRUE(waitFor(layer, all));
        EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done big.bin 1/1", all}));
        const auto requests = server.requests();
        ASSERT_EQ(requests.size() - before, 2u);
        EXPECT_EQ(requests[before + 1].header("Range"), "bytes=3000-");
        EXPECT_EQ(requests[before + 1].header("If-Range"), item.validator);
        EXPECT_EQ(readFile(local() + "big.bin"), content);
        EXPECT_FALSE(exists(local() + "big.bin.bak"));
    }
}

// Listed files are fetched and stored one after another, each as it came whatever MD5 its list
// gives; the next update compares again.
TEST_F(TKFileDowndloaderTest, ListedFilesAreStoredAsTheyCameOneAfterAnother)
{
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "alpha") + line("b.txt", "beta") +
                                                    line("c.txt", "gamma")));
    // The list has the MD5 of "alpha" but the server sends "garbled". It is stored and reported as
    // done, and the update goes on to the next file.
    server.on("/p/a.txt", HttpReply::text(200, "garbled"));
    server.on("/p/b.txt", HttpReply::text(200, "beta"));
    server.on("/p/c.txt", HttpReply::text(200, "gamma"));
    update("/p/ver.txt", layer);

    const std::string all = "all " + server.url("/p/ver.txt");
    ASSERT_TRUE(waitFor(layer, all));
    EXPECT_EQ(layer->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done a.txt 1/3",
                                                        "done b.txt 2/3", "done c.txt 3/3", all}));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/p/ver.txt", "/p/a.txt", "/p/b.txt", "/p/c.txt"}));
    EXPECT_EQ(readFile(local() + "a.txt"), "garbled");
    EXPECT_EQ(readFile(local() + "b.txt"), "beta");
    EXPECT_EQ(readFile(local() + "c.txt"), "gamma");
    for (const char* name : {"a.txt.bak", "b.txt.bak", "c.txt.bak"})
        EXPECT_FALSE(exists(local() + name)) << name;

    // The next update fetches only the file that differs; a failed transfer is reported after it.
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "alpha") + line("b.txt", "beta") +
                                                    line("gone.txt", "gone")));
    // On disk a.txt still holds "garbled" and b.txt is current, so the second update has two files
    // to fetch, a.txt and gone.txt, and counts to 2.
    server.on("/p/a.txt", HttpReply::text(200, "alpha"));
    update("/p/ver.txt", other);
    ASSERT_TRUE(waitFor(other, "error gone.txt 6"));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done a.txt 1/2",
                                                        "error gone.txt 6"}));
    EXPECT_EQ(readFile(local() + "a.txt"), "alpha");
    const std::vector<std::string> paths = requestedPaths();
    // Skips the four requests of the first update: the list and its three files.
    EXPECT_EQ(std::vector<std::string>(paths.begin() + 4, paths.end()),
              (std::vector<std::string>{"/p/ver.txt", "/p/a.txt", "/p/gone.txt"}));
}

TEST_F(TKFileDowndloaderTest, RefusedContinuationRestartsFromTheFirstByte)
{
    const std::string content(6000, 'r');
    downloader->SetBakFileUsefullMaxTime(3600);
    // "partial-bytes" is 13 bytes long, which gives the "bytes=13-" expected below.
    writeBak(local() + "r.bin.bak", "partial-bytes", "\"v1\"", 60);
    // The 416 refuses the range, and the second answer serves the plain request that follows it.
    server.onSequence("/p/r.bin", {HttpReply::text(416, "no"), HttpReply::text(200, content)});
    single("/p/r.bin", layer);

    ASSERT_TRUE(waitFor(layer, "done r.bin 1/1"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Range"), "bytes=13-");
    EXPECT_FALSE(requests[1].hasHeader("Range"));
    EXPECT_EQ(readFile(local() + "r.bin"), content);
    // The refused range is settled inside the transfer; the layer hears of the final success and
    // of no error.
    EXPECT_EQ(layer->errors(), 0u);
}

TEST_F(TKFileDowndloaderTest, WholeAnswerToARangeRequestReplacesTheBakBytes)
{
    const std::string content(5000, 'w');
    downloader->SetBakFileUsefullMaxTime(3600);
    writeBak(local() + "w.bin.bak", "old-partial", "\"v1\"", 60);
    HttpReply whole = HttpReply::text(200, content);
    // This server ignores Range and answers 200 with all 5000 bytes. They have to replace the 11
    // kept bytes; appended, the file would be 5011 bytes long.
    whole.ranges = false;
    server.on("/p/w.bin", whole);
    single("/p/w.bin", layer);

    ASSERT_TRUE(waitFor(layer, "done w.bin 1/1"));
    EXPECT_TRUE(server.requests()[0].hasHeader("Range"));
    EXPECT_EQ(readFile(local() + "w.bin"), content);
}

TEST_F(TKFileDowndloaderTest, BakFileIsContinuedOnlyWhileTheServerHasTheSameFile)
{
    std::string first, changed;
    // Both versions have the same length and differ in every byte, so a file joined from the two
    // cannot pass by its size.
    for (int i = 0; i < 8000; ++i) {
        first += static_cast<char>('a' + i % 26);
        changed += static_cast<char>('A' + i % 26);
    }
    struct Case {
        const char* what;
        const char* header;
        std::string before; // validator of the broken first answer
        std::string after;  // validator of the second one
        bool fileChanged;
        bool serverHonoursIfRange;
        std::string ifRange; // sent with the range request ("" no range request at all)
    };
    // A weak ETag does not promise equal bytes and cannot be used in If-Range, so that case
    // behaves like having no validator and starts from byte 0. In the last case the server sends a
    // partial answer with another ETag, which the downloader must notice by itself.
    const std::vector<Case> cases = {
        {"same ETag", "ETag", "\"a1\"", "\"a1\"", false, true, "\"a1\""},
        {"changed ETag", "ETag", "\"a1\"", "\"b2\"", true, true, "\"a1\""},
        {"same Last-Modified", "Last-Modified", "Mon, 07 Dec 2026 10:00:00 GMT", "Mon, 07 Dec 2026 10:00:00 GMT",
         false, true, "Mon, 07 Dec 2026 10:00:00 GMT"},
        {"changed Last-Modified", "Last-Modified", "Mon, 07 Dec 2026 10:00:00 GMT", "Tue, 08 Dec 2026 10:00:00 GMT",
         true, true, "Mon, 07 Dec 2026 10:00:00 GMT"},
        {"weak ETag only", "ETag", "W/\"a1\"", "W/\"b2\"", true, true, ""},
        {"no validator", "ETag", "", "", true, true, ""},
        {"server ignoring If-Range", "ETag", "\"a1\"", "\"b2\"", true, false, "\"a1\""},
    };
    downloader->SetBakFileUsefullMaxTime(3600);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        layer->reports.clear();
        std::remove((local() + "f.bin").c_str());
        HttpReply broken = HttpReply::withValidator(first, item.header, item.before);
        // Breaking the first answer leaves a real ".bak" of 3000 bytes, written together with its
        // validator by the downloader and not by the test.
        broken.cutAfter = 3000;
        server.on("/p/f.bin", broken);
        single("/p/f.bin", layer);
        ASSERT_TRUE(waitFor(layer, "error f.bin 7"));
        ASSERT_EQ(readFile(local() + "f.bin.bak"), first.substr(0, 3000));
        setAge(local() + "f.bin.bak", 60);

        const std::string& now = item.fileChanged ? changed : first;
        HttpReply whole = HttpReply::withValidator(now, item.header, item.after);
        whole.ifRange = item.serverHonoursIfRange;
        server.on("/p/f.bin", whole);
        const std::size_t before = server.requestCount();
        single("/p/f.bin", layer);
        ASSERT_TRUE(waitFor(layer, "done f.bin 1/1"));

        EXPECT_EQ(readFile(local() + "f.bin"), now);
        EXPECT_FALSE(exists(local() + "f.bin.bak"));
        EXPECT_FALSE(exists(local() + "f.bin.bak.validator"));
        const auto requests = server.requests();
        ASSERT_GT(requests.size(), before);
        // An empty ifRange means that no range may be requested at all, since nothing could prove
        // the kept bytes belong to the present file.
        EXPECT_EQ(requests[before].hasHeader("Range"), !item.ifRange.empty());
        EXPECT_EQ(requests[before].header("If-Range"), item.ifRange);
        // A second request is expected where the server sent a part of a changed file: the
        // answer's "b2" does not match the kept "a1", so the part is given up and the file fetched
        // whole.
        const bool fetchedAgain = !item.serverHonoursIfRange && item.fileChanged;
        ASSERT_EQ(requests.size() - before, fetchedAgain ? 2u : 1u);
        if (fetchedAgain) {
            EXPECT_FALSE(requests[before + 1].hasHeader("Range"));
        }
    }
}

TEST_F(TKFileDowndloaderTest, PartialAnswerFromAnotherByteIsFetchedAgain)
{
    const std::string content(8000, 'p');
    downloader->SetBakFileUsefullMaxTime(3600);
    writeBak(local() + "p.bin.bak", content.substr(0, 3000), "\"a1\"", 60);
    // The answer claims to be partial but starts at byte 0, not at the 3000 asked for. Appending
    // it would give 11000 bytes, so the length exposes a wrong join even though all the bytes are
    // equal.
    HttpReply fromZero = HttpReply::text(206, content);
    fromZero.headers.emplace_back("ETag", "\"a1\"");
    fromZero.headers.emplace_back("Content-Range", "bytes 0-7999/8000");
    server.onSequence("/p/p.bin", {fromZero, HttpReply::withValidator(content, "ETag", "\"a1\"")});
    single("/p/p.bin", layer);

    ASSERT_TRUE(waitFor(layer, "done p.bin 1/1"));
    EXPECT_EQ(readFile(local() + "p.bin"), content);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Range"), "bytes=3000-");
    // The retry drops the range; asking for it again could bring the same unusable answer.
    EXPECT_FALSE(requests[1].hasHeader("Range"));
}

TEST_F(TKFileDowndloaderTest, ValidatorTextsThatCannotBeSentAreNotKept)
{
    struct Case {
        const char* what;
        std::string kept;
    };
    // The line break would let the kept text add a header of its own to the request. The long one
    // has 302 characters with its quotes. Without a usable validator the ".bak" cannot be
    // continued.
    const std::vector<Case> cases = {
        {"line break", "\"a\"\r\nX-Injected: 1"},
        {"too long", "\"" + std::string(300, 'z') + "\""},
        {"empty", ""},
    };
    downloader->SetBakFileUsefullMaxTime(3600);
    server.on("/p/k.bin", HttpReply::withValidator("whole file", "ETag", "\"a\""));
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        layer->reports.clear();
        // These bytes are a true prefix of the served file, so a continuation would also end with
        // the right content. The missing Range header is what shows that none took place.
        writeFile(local() + "k.bin.bak", "whole");
        setAge(local() + "k.bin.bak", 60);
        writeFile(local() + "k.bin.bak.validator", item.kept);
        const std::size_t before = server.requestCount();
        single("/p/k.bin", layer);
        ASSERT_TRUE(waitFor(layer, "done k.bin 1/1"));
        EXPECT_FALSE(server.requests()[before].hasHeader("Range"));
        EXPECT_FALSE(server.requests()[before].hasHeader("X-Injected"));
        EXPECT_EQ(readFile(local() + "k.bin"), "whole file");
    }
}

TEST_F(TKFileDowndloaderTest, StoringAFileNeverRemovesTheOldOneFirst)
{
    writeFile(local() + "x.bin", "old content");
    const std::string bak = local() + "x.bin.bak";
    // The ".bak" vanishes while the answer is on its way, so storing it fails.
    server.setResponder([bak](const eng::test::HttpRecordedRequest& request, HttpReply&) {
        if (request.path == "/p/x.bin")
            std::remove(bak.c_str());
        return false;
    });
    server.on("/p/x.bin", HttpReply::text(200, "new content"));
    single("/p/x.bin", layer);

    ASSERT_TRUE(waitFor(layer, "error x.bin 103"));
    // The transfer completes and the step that puts the ".bak" in place fails. Deleting the old
    // file before that step would have left nothing here.
    EXPECT_EQ(readFile(local() + "x.bin"), "old content");
}

TEST_F(TKFileDowndloaderTest, OldOrUnwantedBakFilesAreDeleted)
{
    // Each pair is the maximum age and the file's age in seconds: with 0 even a ten-second-old
    // file is unwanted, and 7200 is past the limit of 3600.
    const std::vector<std::pair<int, double>> cases = {{0, 10}, {3600, 7200}};
    server.on("/p/o.bin", HttpReply::text(200, "whole file"));
    for (const auto& item : cases) {
        layer->reports.clear();
        downloader->SetBakFileUsefullMaxTime(item.first);
        writeFile(local() + "o.bin.bak", "stale");
        setAge(local() + "o.bin.bak", item.second);
        const std::size_t before = server.requestCount();
        single("/p/o.bin", layer);
        ASSERT_TRUE(waitFor(layer, "done o.bin 1/1"));
        EXPECT_FALSE(server.requests()[before].hasHeader("Range"));
        EXPECT_EQ(readFile(local() + "o.bin"), "whole file");
    }
}

TEST_F(TKFileDowndloaderTest, RedirectIsFollowedOnce)
{
    server.on("/p/old.png", HttpReply::redirect(302, server.url("/p/new.png")));
    server.on("/p/new.png", HttpReply::text(200, "moved"));
    // From r1.png it takes two redirects to reach the picture, one more than is followed.
    server.on("/p/r1.png", HttpReply::redirect(302, server.url("/p/r2.png")));
    server.on("/p/r2.png", HttpReply::redirect(301, server.url("/p/new.png")));

    single("/p/old.png", layer, true);
    ASSERT_TRUE(waitFor(layer, "done old.png 1/1"));
    // The content comes from new.png, but the file keeps the name of the address that was asked
    // for.
    EXPECT_EQ(readFile(local() + "old.png"), "moved");

    single("/p/old.png", other, false);
    ASSERT_TRUE(waitFor(other, "error old.png 9"));

    layer->reports.clear();
    const std::size_t before = server.requestCount();
    single("/p/r1.png", layer, true);
    ASSERT_TRUE(waitFor(layer, "error r1.png 9"));
    // The two requests are r1.png and r2.png; the second redirect is refused without asking for
    // new.png.
    EXPECT_EQ(server.requestCount() - before, 2u);
}

TEST_F(TKFileDowndloaderTest, StopReportsEveryDroppedRequestToItsLayer)
{
    HttpReply held = HttpReply::text(200, "slow");
    held.gate = "hold";
    server.on("/p/slow.bin", held);
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    single("/p/slow.bin", layer);
    update("/p/ver.txt", layer);
    single("/p/c.bin", other);
    // Once the request waits at the server, the worker is surely inside its transfer and the other
    // two are still queued.
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));

    downloader->StopFileDownload();
    // The reports arrive while the answer is still held, so a stop does not depend on the server
    // answering.
    ASSERT_TRUE(host.pumpUntil([&] { return layer->errors() == 2 && other->errors() == 1; }));
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"error slow.bin 11", "error " + server.url("/p/ver.txt") + " 11"}));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));
    server.release("hold");
    host.step(3);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(downloader->GetQueuedRequestCount(), 0u);
    EXPECT_FALSE(exists(local() + "slow.bin"));
}

// A stop asked while the body is on its way ends that transfer, also when the rest arrives at
// once after it: the file is not stored and nothing queued before the stop is fetched.
TEST_F(TKFileDowndloaderTest, StopWhileTheBodyIsHeldEndsTheTransferAndTheQueue)
{
    struct Case {
        const char* name;
        std::size_t heldAfter;
    };
    const std::size_t size = 20000;
    // The pauses come after 10000 and after 19999 of 20000 bytes. With one byte outstanding, the
    // release right after the stop nearly completes the body, which is the tightest case.
    const std::vector<Case> cases = {{"mid.bin", size / 2}, {"last.bin", size - 1}};
    const std::string ver = server.url("/p/ver.txt");
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        layer->reports.clear();
        other->reports.clear();
        HttpReply held = HttpReply::text(200, std::string(size, 'h'));
        held.pauseAfter = item.heldAfter;
        held.pauseGate = item.name;
        server.on(std::string("/p/") + item.name, held);
        const std::size_t before = server.requestCount();
        single(std::string("/p/") + item.name, layer);
        update("/p/ver.txt", layer);
        single("/p/c.bin", other);
        ASSERT_TRUE(server.waitUntilWaiting(item.name, 1, 5.0));

        downloader->StopFileDownload();
        server.release(item.name);
        ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedRequestCount() == 0; }));
        // Checked after the request count has dropped to zero, because a request that is still
        // running can add reports.
        ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedReportCount() == 0; }));
        EXPECT_EQ(layer->texts(), (std::vector<std::string>{"error " + std::string(item.name) + " 11",
                                                            "error " + ver + " 11"}));
        EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));
        EXPECT_EQ(server.requestCount() - before, 1u);
        EXPECT_FALSE(exists(local() + item.name));
    }
}

// In an update the stop ends the listed file on its way; the one stored meanwhile stays.
TEST_F(TKFileDowndloaderTest, StopDuringAnUpdateEndsItAtTheFileOnItsWay)
{
    const std::string big(20000, 'b');
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "alpha") + line("b.bin", big)));
    server.on("/p/a.txt", HttpReply::text(200, "alpha"));
    HttpReply held = HttpReply::text(200, big);
    // A single byte of the listed file is held back, so the update is stopped as late as its body
    // allows.
    held.pauseAfter = big.size() - 1;
    held.pauseGate = "b";
    server.on("/p/b.bin", held);
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    update("/p/ver.txt", layer);
    single("/p/c.bin", other);
    ASSERT_TRUE(server.waitUntilWaiting("b", 1, 5.0));

    downloader->StopFileDownload();
    server.release("b");
    ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedRequestCount() == 0; }));
    ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedReportCount() == 0; }));
    // The stop shows as one error for the file on its way. The update gets no further error under
    // the address of its list, and the finished a.txt keeps its report.
    EXPECT_EQ(layer->texts(),
              (std::vector<std::string>{"done ver.txt 1/1", "verfile", "done a.txt 1/2", "error b.bin 11"}));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"/p/ver.txt", "/p/a.txt", "/p/b.bin"}));
    EXPECT_EQ(readFile(local() + "a.txt"), "alpha");
    EXPECT_FALSE(exists(local() + "b.bin"));
}

// A stop asked before the worker took the request still ends it and the queue behind it.
TEST_F(TKFileDowndloaderTest, StopRightAfterQueueingDropsEveryRequest)
{
    // Holding the answer keeps a quick worker from finishing a.bin before the stop is asked.
    HttpReply held = HttpReply::text(200, "a");
    held.gate = "hold";
    server.on("/p/a.bin", held);
    server.on("/p/b.bin", HttpReply::text(200, "b"));
    single("/p/a.bin", layer);
    single("/p/b.bin", other);
    downloader->StopFileDownload();
    server.release("hold");

    ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedRequestCount() == 0; }));
    ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedReportCount() == 0; }));
    // Taken or not yet, the first request ends stopped.
    ASSERT_EQ(layer->reports.size(), 1u);
    // The name tells how far the request got: the file's name if the worker had taken it, the full
    // address if it was dropped from the queue.
    const std::string& text = layer->reports[0].text;
    EXPECT_TRUE(text == "error a.bin 11" || text == "error " + server.url("/p/a.bin") + " 11") << text;
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/b.bin") + " 11"}));
    // Holds for no request as well as for one: a.bin may or may not have reached the server, b.bin
    // must not have.
    for (const std::string& path : requestedPaths())
        EXPECT_EQ(path, "/p/a.bin");
    EXPECT_FALSE(exists(local() + "a.bin"));
}

// A stop covers what was asked before it: a request queued after it runs, and a stop with
// nothing to stop leaves the next request alone.
TEST_F(TKFileDowndloaderTest, RequestsQueuedAfterAStopRun)
{
    HttpReply held = HttpReply::text(200, "slow");
    held.gate = "hold";
    server.on("/p/slow.bin", held);
    server.on("/p/d.bin", HttpReply::text(200, "d"));
    server.on("/p/e.bin", HttpReply::text(200, "e"));
    single("/p/slow.bin", layer);
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));
    downloader->StopFileDownload();
    // Queued while the stopped transfer may still be winding down. A stop kept as a plain flag
    // until the worker is idle would wrongly drop this request too.
    single("/p/d.bin", other);
    server.release("hold");
    ASSERT_TRUE(waitFor(other, "done d.bin 1/1")) << testing::PrintToString(other->texts());
    EXPECT_EQ(layer->texts(), (std::vector<std::string>{"error slow.bin 11"}));
    EXPECT_EQ(readFile(local() + "d.bin"), "d");

    ASSERT_TRUE(host.pumpUntil([&] { return downloader->GetQueuedRequestCount() == 0; }));
    // Nothing is queued now, so this stop must not be remembered and spent on e.bin.
    downloader->StopFileDownload();
    single("/p/e.bin", other);
    ASSERT_TRUE(waitFor(other, "done e.bin 1/1"));
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"done d.bin 1/1", "done e.bin 1/1"}));
}

// The worker is held where a transfer is about to begin, the stop is asked there and the server
// would hold its answer for good: the transfer ends without reaching the server, once, and the
// request queued behind it is dropped.
TEST_F(TKFileDowndloaderTest, StopAskedAsATransferBeginsEndsItAtOnce)
{
    server.on("/p/ver.txt", HttpReply::text(200, line("u.bin", "listed")));
    HttpReply held = HttpReply::text(200, "listed");
    // This gate is not released in the test, so a transfer that does reach the server cannot end
    // with a normal answer.
    held.gate = "never";
    server.on("/p/s.bin", held);
    server.on("/p/u.bin", held);
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    const std::vector<StopCase> cases = {
        {"single file", [&] { single("/p/s.bin", layer); }, "s.bin", {"error s.bin 11"}},
        {"listed file", [&] { update("/p/ver.txt", layer); }, "u.bin",
         {"done ver.txt 1/1", "verfile", "error u.bin 11"}},
    };
    for (const StopCase& item : cases) {
        SCOPED_TRACE(item.what);
        // An ASSERT inside a helper returns from the helper alone; this wrapper makes its failure
        // end the test.
        ASSERT_NO_FATAL_FAILURE(stopAt(Point::Starting, item));
        // Either the stop ends the transfer, or its request reaches the server and waits there.
        ASSERT_TRUE(host.pumpUntil([&] { return layer->errors() > 0 || requestsFor("/p/" + item.file) > 0; }));
        // Checked ahead of the common expectations, so a transfer that slipped through is named
        // here and does not show up as a timeout in waitIdle().
        ASSERT_EQ(requestsFor("/p/" + item.file), 0u) << "the stopped transfer still went to the server";
        expectStoppedOnce(item);
    }
}

// The worker is held once the last bytes of the body have been written, and the stop is asked
// there: the transfer is complete, yet the file is not stored, and the stop is reported once.
TEST_F(TKFileDowndloaderTest, StopAskedAfterTheLastByteStoresNothing)
{
    const std::string body(20000, 'z');
    // In the listed case a.txt passes the gate, which is armed for "u.bin", and is stored before
    // the stop. That is why its "done" report is expected.
    server.on("/p/ver.txt", HttpReply::text(200, line("a.txt", "alpha") + line("u.bin", body)));
    server.on("/p/a.txt", HttpReply::text(200, "alpha"));
    server.on("/p/s.bin", HttpReply::text(200, body));
    server.on("/p/u.bin", HttpReply::text(200, body));
    server.on("/p/c.bin", HttpReply::text(200, "c"));
    const std::vector<StopCase> cases = {
        {"single file", [&] { single("/p/s.bin", layer); }, "s.bin", {"error s.bin 11"}},
        {"listed file", [&] { update("/p/ver.txt", layer); }, "u.bin",
         {"done ver.txt 1/1", "verfile", "done a.txt 1/2", "error u.bin 11"}},
    };
    for (const StopCase& item : cases) {
        SCOPED_TRACE(item.what);
        ASSERT_NO_FATAL_FAILURE(stopAt(Point::LastBytes, item));
        expectStoppedOnce(item);
        // The request did go out, unlike in the Starting case, and it was not repeated after the
        // stop.
        EXPECT_EQ(requestsFor("/p/" + item.file), 1u);
    }
}

// A stop ends the transfer while the server, or the proxy in front of it, holds the connection
// without a byte of answer; it is reported once.
TEST_F(TKFileDowndloaderTest, StopEndsATransferThatGetsNoAnswer)
{
    eng::test::TestProxy proxy;
    ASSERT_TRUE(proxy.start());
    // The proxy's reply sits behind the gate "tunnel", which this test does not open, so the
    // client waits for the answer to its connect.
    proxy.setHttpReply({{"HTTP/1.1 200 Connection established\r\n\r\n", "tunnel"}});
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> prepare;
        std::function<bool()> held; // true once the transfer waits for its answer
    };
    // The order counts: the server stays stalled after the first case, and the proxy set in the
    // second stays in use from then on.
    const std::vector<Case> cases = {
        {"server never reads", "n.bin", [&] { server.setStallConnections(true); },
         [&] { return server.waitForConnections(1, 5); }},
        {"proxy holds the tunnel", "t.bin",
         [&] { downloader->SetProxyUrl("http://127.0.0.1:" + std::to_string(proxy.port())); },
         [&] { return proxy.waitUntilAtGate("tunnel", 5); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        layer->reports.clear();
        server.on("/p/" + item.file, HttpReply::text(200, "never"));
        item.prepare();
        single("/p/" + item.file, layer);
        // Waits until the connection is being held. A stop asked earlier could catch the transfer
        // before it had connected and would test something else.
        ASSERT_TRUE(item.held());
        downloader->StopFileDownload();

        ASSERT_TRUE(waitIdle());
        host.step(3);
        EXPECT_EQ(layer->texts(), (std::vector<std::string>{"error " + item.file + " 11"}));
        EXPECT_FALSE(exists(local() + item.file));
    }
    EXPECT_EQ(server.requestCount(), 0u); // connections stay stalled until the server stops
}

TEST_F(TKFileDowndloaderTest, DestroyedLayerReceivesNothingAndOthersHearOfTheirDrop)
{
    HttpReply held = HttpReply::text(200, "slow");
    held.gate = "hold";
    server.on("/p/slow.bin", held);
    single("/p/slow.bin", layer);
    single("/p/c.bin", other);
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 5.0));

    layer->SetWaitDownloadRes(true);
    layer->release(); // the destructor detaches it from the downloader
    // The release destroyed the layer, so the pointer is cleared to keep later code from using it.
    layer = nullptr;
    ASSERT_TRUE(host.pumpUntil([&] { return other->errors() == 1; }));
    // Destroying a waiting layer ends the queue as a stop does: the other layer's request is
    // dropped as well, and its owner is told with code 11.
    EXPECT_EQ(other->texts(), (std::vector<std::string>{"error " + server.url("/p/c.bin") + " 11"}));
    host.step(3);
    // No report addressed to the destroyed layer may stay behind, as delivering it would use a
    // dead pointer.
    EXPECT_EQ(downloader->GetQueuedReportCount(), 0u);
}

TEST_F(TKFileDowndloaderTest, HexModeFilesCountAsCurrentWhenDecodedMd5Matches)
{
    const std::string content = "key = value";
    std::string hex = "HEXMODE|";
    static const char digits[] = "0123456789abcdef";
    for (unsigned char ch : content) {
        // High half first, then low: 'k' is 0x6b and becomes "6b".
        hex += digits[ch >> 4];
        hex += digits[ch & 15];
    }
    writeFile(local() + "conf/h.conf", hex);
    writeFile(local() + "empty.txt", "");
    server.on("/p/ver.txt", HttpReply::text(200, line("conf/h.conf", content) + line("empty.txt", "filled")));
    server.on("/p/conf/h.conf", HttpReply::text(200, content));
    server.on("/p/empty.txt", HttpReply::text(200, "filled"));

    // With the check off, both files count as current, the empty one too although its listed MD5
    // is that of "filled". The list is therefore the one request made.
    downloader->SetCheckMd5WithDecryptHex(false);
    update("/p/ver.txt", layer);
    ASSERT_TRUE(waitFor(layer, "all " + server.url("/p/ver.txt")));
    EXPECT_EQ(server.requestCount(), 1u);

    // With the check on, the same two files are fetched again, and the plain content replaces the
    // hex text on disk.
    downloader->SetCheckMd5WithDecryptHex(true);
    update("/p/ver.txt", other);
    ASSERT_TRUE(waitFor(other, "all " + server.url("/p/ver.txt")));
    EXPECT_TRUE(other->has("done conf/h.conf 1/2"));
    EXPECT_TRUE(other->has("done empty.txt 2/2"));
    EXPECT_EQ(readFile(local() + "conf/h.conf"), content);
}

TEST_F(TKFileDowndloaderTest, SingleFileNamesComeFromTheAddress)
{
    eng::test::LogRecorder log;
    server.on("/x/y.png", HttpReply::text(200, "png"));
    // The query is cut off before the name is taken, so the file is stored as "y.png".
    single("/x/y.png?v=2", layer);
    ASSERT_TRUE(waitFor(layer, "done y.png 1/1"));
    EXPECT_EQ(readFile(local() + "y.png"), "png");
    EXPECT_TRUE(log.contains("TKFileDowndloader::ParseDownloadReqInfo Extra? info y.png"));

    // An address ending in a slash gives no file name. The request fails with 104 under its full
    // address, and the server is not contacted.
    single("/x/", other);
    ASSERT_TRUE(waitFor(other, "error " + server.url("/x/") + " 104"));
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(TKFileDowndloaderTest, TransferFailuresReportTheClientCode)
{
    // The server has no answer set for this path, and nothing of its error page may end up as a
    // file.
    single("/p/missing.png", layer);
    ASSERT_TRUE(waitFor(layer, "error missing.png 6"));
    EXPECT_FALSE(exists(local() + "missing.png"));

    HttpReply cut = HttpReply::text(200, std::string(8000, 'c'));
    // The body breaks off after 100 of its 8000 bytes, so the length announced by the server is
    // not reached.
    cut.cutAfter = 100;
    server.on("/p/cut.bin", cut);
    single("/p/cut.bin", other);
    ASSERT_TRUE(waitFor(other, "error cut.bin 7"));
    EXPECT_FALSE(exists(local() + "cut.bin"));
    EXPECT_TRUE(exists(local() + "cut.bin.bak")); // kept for a later continuation
}

TEST_F(TKFileDowndloaderTest, ExtraTextIsAppendedToUpdateAddressesOnly)
{
    downloader->SetResourceUpdateExtraUrlPathMode(true);
    // Just the addresses with "123" at the end are served for the update, so it can succeed only
    // if both the list and the listed file are asked for that way. Reports keep the plain address.
    server.on("/p/ver.txt123", HttpReply::text(200, line("a.txt", "a")));
    server.on("/p/a.txt123", HttpReply::text(200, "a"));
    server.on("/p/s.txt", HttpReply::text(200, "s"));
    update("/p/ver.txt", layer);
    ASSERT_TRUE(waitFor(layer, "all " + server.url("/p/ver.txt")));
    EXPECT_EQ(readFile(local() + "a.txt"), "a");
    // A single file is asked for without the added text, even while the mode is on.
    single("/p/s.txt", other);
    ASSERT_TRUE(waitFor(other, "done s.txt 1/1"));
}

} // namespace

namespace {

// Uses no fixture, so the host is made here and no layer is attached to the downloader.
TEST(TKFileDowndloaderPrivateTest, PrivateInstanceWithoutLayersFreesItself)
{
    eng::test::Host host;
    TKFileDowndloader* own = TKFileDowndloader::CreateNotSharedDownloader();
    EXPECT_TRUE(TKFileDowndloader::IsNotSharedDownloaderAlive(own));
    // The call takes mutable char pointers, so the texts are held in vectors that live until the
    // test ends.
    std::vector<char> address = chars("http://127.0.0.1:1/x.txt");
    std::vector<char> folder = chars(host.writablePath());
    own->SingleFileDownload(address.data(), folder.data(), nullptr, false, false, nullptr, nullptr);
    // The object may already be freed at this point, so it is not called; the static check is
    // asked about its address.
    ASSERT_TRUE(host.pumpUntil([&] { return !TKFileDowndloader::IsNotSharedDownloaderAlive(own); }));
}

} // namespace

// With maximum age 0 a ".bak" is never continued: a new one is created in one open (its missing
// folders made), keeps no validator, and a broken transfer leaves the good local file as it
// was. A later continuing update finds no validator beside that ".bak" and fetches from byte 0.
TEST_F(TKFileDowndloaderTest, InterruptedUpdateNeverReplacesTheGoodFile)
{
    const std::string content(9000, 'n');
    writeFile(local() + "deep/g.bin", "good old file");
    writeFile(local() + "deep/g.bin.bak.validator", "\"stray\""); // left by a kill
    // The folder "new/a" does not exist yet and has to be made for m.bin. That file completes
    // before the broken one, so it is already current in the second update.
    server.on("/p/ver.txt", HttpReply::text(200, line("new/a/m.bin", "made") + line("deep/g.bin", content)));
    server.on("/p/new/a/m.bin", HttpReply::text(200, "made"));
    HttpReply broken = HttpReply::withValidator(content, "ETag", "\"v2\"");
    broken.cutAfter = 4000;
    server.on("/p/deep/g.bin", broken);
    update("/p/ver.txt", layer);
    ASSERT_TRUE(waitFor(layer, "error deep/g.bin 7"));
    EXPECT_EQ(readFile(local() + "new/a/m.bin"), "made");
    EXPECT_EQ(readFile(local() + "deep/g.bin"), "good old file");
    EXPECT_EQ(readFile(local() + "deep/g.bin.bak"), content.substr(0, 4000));
    // The stray validator must go as well. Left beside the new ".bak", it would vouch for bytes it
    // does not belong to once continuing is allowed.
    EXPECT_FALSE(exists(local() + "deep/g.bin.bak.validator"));

    layer->reports.clear();
    downloader->SetBakFileUsefullMaxTime(3600);
    // Old enough to count as a kept part and well under the limit, so the missing validator is the
    // one reason left for not continuing.
    setAge(local() + "deep/g.bin.bak", 60);
    server.on("/p/deep/g.bin", HttpReply::withValidator(content, "ETag", "\"v2\""));
    const std::size_t before = server.requestCount();
    update("/p/ver.txt", layer);
    ASSERT_TRUE(waitFor(layer, "all " + server.url("/p/ver.txt")));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size() - before, 2u) << "the version file and the broken one";
    EXPECT_EQ(requests[before + 1].path, "/p/deep/g.bin");
    // The 4000 kept bytes are in fact a true prefix, but nothing on disk says so, and the whole
    // file is fetched.
    EXPECT_FALSE(requests[before + 1].hasHeader("Range"));
    EXPECT_EQ(readFile(local() + "deep/g.bin"), content);
    EXPECT_FALSE(exists(local() + "deep/g.bin.bak"));
    EXPECT_FALSE(exists(local() + "deep/g.bin.bak.validator"));
}

// Whatever is in the way of a new ".bak" goes first: nothing is written through a link.
TEST_F(TKFileDowndloaderTest, NewBakFilesAreMadeInPlaceOfWhatIsThere)
{
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& bak)> prepare;
    };
    const std::string outside = host.writablePath() + "outside.txt";
    // Opening the first link for writing would overwrite the file outside, and opening the
    // dangling one would create its target. The old bytes are longer than the new content, so
    // writing over them without truncating would leave a tail.
    const std::vector<Case> cases = {
        {"link to a file outside", "l.bin",
         [&](const std::string& bak) {
             writeFile(outside, "not yours");
             ASSERT_EQ(::symlink(outside.c_str(), bak.c_str()), 0);
         }},
        {"dangling link", "d.bin",
         [&](const std::string& bak) { ASSERT_EQ(::symlink((outside + ".gone").c_str(), bak.c_str()), 0); }},
        {"old bytes", "o.bin", [](const std::string& bak) { writeFile(bak, "old bytes of something else"); }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        layer->reports.clear();
        const std::string path = local() + item.name;
        writeFile(path, "before");
        item.prepare(path + ".bak");
        server.on("/p/" + item.name, HttpReply::text(200, "fresh bytes"));
        single("/p/" + item.name, layer);
        ASSERT_TRUE(waitFor(layer, "done " + item.name + " 1/1"));
        EXPECT_EQ(readFile(path), "fresh bytes");
        struct stat info;
        // lstat() looks at the link itself. With stat() a link to a regular file would pass the
        // check below.
        EXPECT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "a file of its own, not a link";
        EXPECT_FALSE(exists(path + ".bak"));
    }
    // Both targets are checked after all the cases: the existing one is unchanged, and the missing
    // one was not created.
    EXPECT_EQ(readFile(outside), "not yours");
    EXPECT_FALSE(exists(outside + ".gone"));
}
