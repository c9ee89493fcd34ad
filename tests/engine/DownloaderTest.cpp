/*
 * Runs the downloader against a local HTTP server and checks files, callbacks, errors and
 * cancellation. Transfers proceed off the main thread while their results wait for a frame step,
 * so tests pump host frames until a condition holds or a time limit passes. The fixture's
 * callbacks assert that they run on the main thread and append to records the tests read
 * afterwards. Gates on the server stop a reply at a known point, which lets a test look at a
 * half-finished transfer without depending on timing.
 */
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/base/Threads.h"
#include "engine/network/Downloader.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "support/ReservedPort.h"

using eng::DownloadTask;
using eng::Downloader;
using eng::test::HttpReply;
using eng::test::HttpTestServer;
using eng::test::readText;
using eng::test::writeText;

namespace {

struct ErrorRecord {
    std::string identifier;
    int code = 0;
    // The cause behind code: the HTTP status when the server answered with a failure, otherwise
    // the curl result.
    int internal = 0;
    std::string text;
};

// One progress report: received is the growth since the task's previous report, total the bytes so
// far, expected the full size. The frame number lets a test detect two reports for one task in the
// same frame.
struct ProgressRecord {
    std::string identifier;
    uint64_t frame = 0;
    int64_t received = 0;
    int64_t total = 0;
    int64_t expected = 0;
};

bool exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// Builds repeatable letters for a body. The i / 13 term shifts the sequence every 13 bytes, which
// helps a lost or moved block show up in a comparison: index 0 gives 'a', index 1 gives 'h', and
// index 13 gives (91 + 1) % 26 = 14, 'o'.
std::string pattern(std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return text;
}

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<eng::test::Host>();
        makeDownloader(4);
    }

    void TearDown() override
    {
        // The downloader goes first, so it shuts down while the host it works with still exists.
        downloader.reset();
        host.reset();
    }

    // Also replaces an existing downloader: the new one is built first, then the assignment
    // destroys the old one. The callbacks belong to the instance and so are connected again each
    // time.
    void makeDownloader(int parallel, int timeout = 10)
    {
        downloader = std::make_unique<Downloader>(parallel, timeout, ".part");
        downloader->onTaskError = [this](const DownloadTask& task, int code, int internal, const std::string& text) {
            EXPECT_TRUE(eng::isMainThread());
            errors.push_back({task.identifier, code, internal, text});
        };
        downloader->onTaskProgress = [this](const DownloadTask& task, int64_t received, int64_t total,
                                            int64_t expected) {
            EXPECT_TRUE(eng::isMainThread());
            progress.push_back({task.identifier, eng::Director::getInstance()->getTotalFrames(), received, total,
                                expected});
        };
        downloader->onFileTaskSuccess = [this](const DownloadTask& task) {
            EXPECT_TRUE(eng::isMainThread());
            successes.push_back(task.identifier);
            // Stored as a copy, so tests can inspect the task after the callback has returned.
            successTasks.push_back(task);
        };
    }

    // Steps host frames until done() holds or the time runs out. Callers assert on the result, so
    // a stalled transfer fails the test instead of hanging it.
    bool pump(const std::function<bool()>& done, int ms = 10000)
    {
        return host->pumpUntil(done, std::chrono::milliseconds(ms));
    }

    // Counts both outcomes, so a wait also ends when a task fails that was meant to succeed.
    std::size_t finished() const { return errors.size() + successes.size(); }
    std::string file(const std::string& name) const { return host->writableFile(name); }

    std::unique_ptr<eng::test::Host> host;
    std::unique_ptr<Downloader> downloader;
    std::vector<ErrorRecord> errors;
    std::vector<ProgressRecord> progress;
    std::vector<std::string> successes;
    std::vector<DownloadTask> successTasks;
};

TEST_F(DownloaderTest, SuccessCreatesFoldersAndRenamesOverTheTarget)
{
    HttpTestServer server;
    const std::string body = pattern(300 * 1024);
    server.on("/pack/a.bin", HttpReply::text(200, body));
    HttpReply chunked = HttpReply::text(200, "chunked content");
    chunked.framing = HttpReply::Framing::Chunked;
    // Splits the 15-byte body into pieces of 4, 4, 4 and 3; a chunked reply announces no total
    // length.
    chunked.chunkSize = 4;
    server.on("/pack/b.txt", chunked);
    server.on("/old/c.txt", HttpReply::redirect(301, "/pack/b.txt"));

    const std::string a = file("res/deep/a.bin");
    const std::string b = file("b.txt");
    const std::string c = file("c.txt");
    // The old text is longer than the new body, so writing over it in place without truncating
    // would leave a visible tail.
    writeText(b, "previous content that is longer");
    auto task = downloader->createDownloadFileTask(server.url("/pack/a.bin?v=3"), a, "a", "extra words");
    EXPECT_EQ(task->identifier, "a");
    EXPECT_EQ(task->requestURL, server.url("/pack/a.bin?v=3"));
    EXPECT_EQ(task->storagePath, a);
    EXPECT_EQ(task->extraText, "extra words");
    downloader->createDownloadFileTask(server.url("/pack/b.txt"), b, "b");
    downloader->createDownloadFileTask(server.url("/old/c.txt"), c, "c");
    ASSERT_TRUE(pump([&] { return finished() == 3; }));

    EXPECT_TRUE(errors.empty());
    // The transfers run side by side and may finish in any order, so they are compared as sets.
    EXPECT_EQ(std::set<std::string>(successes.begin(), successes.end()), (std::set<std::string>{"a", "b", "c"}));
    EXPECT_EQ(readText(a), body);
    EXPECT_EQ(readText(b), "chunked content");
    EXPECT_EQ(readText(c), "chunked content");
    for (const auto& path : {a, b, c})
        EXPECT_FALSE(exists(path + ".part")) << path;
    for (const auto& done : successTasks) {
        if (done.identifier == "a") {
            EXPECT_EQ(done.extraText, "extra words");
        }
    }
    std::set<std::string> targets;
    for (const auto& request : server.requests())
        targets.insert(request.target);
    // The redirecting address appears next to its destination, which shows the redirect was
    // followed, and the query string reaches the server unchanged. The set folds the two requests
    // for /pack/b.txt into one.
    EXPECT_EQ(targets, (std::set<std::string>{"/pack/a.bin?v=3", "/pack/b.txt", "/old/c.txt"}));
    EXPECT_EQ(downloader->getTaskCount(), 0u);
}

TEST_F(DownloaderTest, FailuresLeaveNeitherPartialNorTemporaryFiles)
{
    HttpTestServer server;
    server.on("/missing", HttpReply::text(404, "not here"));
    server.on("/error", HttpReply::text(503, "busy"));
    HttpReply cut = HttpReply::text(200, pattern(200000));
    // The reply stops after 50000 of its 200000 bytes, which curl reports as CURLE_PARTIAL_FILE.
    cut.cutAfter = 50000;
    server.on("/cut", cut);
    const eng::test::ReservedPort closed;
    const int closedPort = closed.port();
    struct Case {
        std::string id;
        std::string url;
        // The expected cause: an HTTP status for the two answered requests, a curl code for the
        // two broken ones.
        int internal;
    };
    const std::vector<Case> cases = {
        {"404", server.url("/missing"), 404},
        {"503", server.url("/error"), 503},
        {"cut", server.url("/cut"), CURLE_PARTIAL_FILE},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", CURLE_COULDNT_CONNECT},
    };
    // Each case runs twice, once towards a path that does not exist and once over a stored file,
    // which makes eight results to wait for.
    for (const auto& c : cases) {
        writeText(file(c.id + ".keep"), "stored data");
        downloader->createDownloadFileTask(c.url, file(c.id), c.id);
        downloader->createDownloadFileTask(c.url, file(c.id + ".keep"), c.id + ".keep");
    }
    ASSERT_TRUE(pump([&] { return finished() == cases.size() * 2; }));
    EXPECT_TRUE(successes.empty());
    std::map<std::string, ErrorRecord> byId;
    for (const auto& error : errors)
        byId[error.identifier] = error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(byId[c.id].code, DownloadTask::ERROR_IMPL_INTERNAL);
        EXPECT_EQ(byId[c.id].internal, c.internal);
        EXPECT_NE(byId[c.id].text, "");
        EXPECT_FALSE(exists(file(c.id)));
        EXPECT_FALSE(exists(file(c.id + ".part")));
        EXPECT_EQ(readText(file(c.id + ".keep")), "stored data"); // an earlier file survives a failure
        EXPECT_FALSE(exists(file(c.id + ".keep.part")));
    }
}

TEST_F(DownloaderTest, BadParametersAndFileProblemsAreReportedOnTheMainThread)
{
    HttpTestServer server;
    HttpReply held = HttpReply::text(200, "x");
    // Keeps the reply back until release("held"), so "first" is still under way while the other
    // tasks are judged.
    held.gate = "held";
    server.on("/held", held);
    writeText(file("blocker"), "a file, not a folder");

    downloader->createDownloadFileTask("", file("e1"), "empty url");
    downloader->createDownloadFileTask("ftp://127.0.0.1/file", file("e2"), "ftp");
    downloader->createDownloadFileTask(server.url("/held"), "", "no path");
    // A trailing slash names a folder, not a file to write.
    downloader->createDownloadFileTask(server.url("/held"), file("folder/"), "folder path");
    // blocker is a plain file, so no folder of that name can be made. The parameters are well
    // formed, hence a file error and not a parameter error.
    downloader->createDownloadFileTask(server.url("/held"), file("blocker/inside.bin"), "blocked");
    downloader->createDownloadFileTask(server.url("/held"), file("same"), "first");
    // Targets the same path as the unfinished "first": the newcomer is refused and the earlier
    // task carries on.
    downloader->createDownloadFileTask(server.url("/held"), file("same"), "second");
    EXPECT_TRUE(errors.empty()); // nothing before a frame step
    // Seven tasks but six errors, since "first" is only waiting on its gate.
    ASSERT_TRUE(pump([&] { return errors.size() == 6; }));
    std::map<std::string, int> codes;
    for (const auto& error : errors)
        codes[error.identifier] = error.code;
    EXPECT_EQ(codes["empty url"], DownloadTask::ERROR_INVALID_PARAMS);
    EXPECT_EQ(codes["ftp"], DownloadTask::ERROR_INVALID_PARAMS);
    EXPECT_EQ(codes["no path"], DownloadTask::ERROR_INVALID_PARAMS);
    EXPECT_EQ(codes["folder path"], DownloadTask::ERROR_INVALID_PARAMS);
    EXPECT_EQ(codes["second"], DownloadTask::ERROR_INVALID_PARAMS);
    EXPECT_EQ(codes["blocked"], DownloadTask::ERROR_FILE_OP_FAILED);
    EXPECT_EQ(codes.count("first"), 0u);

    server.release("held");
    ASSERT_TRUE(pump([&] { return successes.size() == 1; }));
    EXPECT_EQ(successes[0], "first");
    EXPECT_EQ(readText(file("same")), "x");
}

TEST_F(DownloaderTest, ProgressIsReportedAtMostOncePerFramePerTask)
{
    HttpTestServer server;
    const std::size_t size = 2 * 1024 * 1024;
    for (const char* name : {"/one", "/two"}) {
        HttpReply reply = HttpReply::text(200, pattern(size));
        // Each reply sends 1000 bytes and then waits, so both tasks must report a total of exactly
        // 1000 before the rest can arrive.
        reply.pauseAfter = 1000;
        reply.pauseGate = "rest";
        server.on(name, reply);
    }
    downloader->createDownloadFileTask(server.url("/one"), file("one"), "one");
    downloader->createDownloadFileTask(server.url("/two"), file("two"), "two");
    ASSERT_TRUE(server.waitUntilWaiting("rest", 2, 10));
    auto seen = [&](const std::string& id, int64_t total) {
        for (const auto& record : progress)
            if (record.identifier == id && record.total == total)
                return true;
        return false;
    };
    ASSERT_TRUE(pump([&] { return seen("one", 1000) && seen("two", 1000); }));
    EXPECT_FALSE(exists(file("one"))); // still only the temporary file
    EXPECT_TRUE(exists(file("one.part")));
    server.release("rest");
    ASSERT_TRUE(pump([&] { return successes.size() == 2; }));

    std::set<std::pair<std::string, uint64_t>> reports;
    std::map<std::string, int64_t> sum, last;
    for (const auto& record : progress) {
        // insert() yields false when the pair of task and frame is already present, so a second
        // report in one frame fails here.
        EXPECT_TRUE(reports.insert({record.identifier, record.frame}).second)
            << record.identifier << " twice in frame " << record.frame;
        EXPECT_EQ(record.expected, static_cast<int64_t>(size));
        EXPECT_GT(record.received, 0);
        // The map gives 0 for a task not seen before, so the first report passes.
        EXPECT_GE(record.total, last[record.identifier]);
        sum[record.identifier] += record.received;
        last[record.identifier] = record.total;
        // The increments must add up to the running total at every report, so no bytes are skipped
        // or counted twice.
        EXPECT_EQ(sum[record.identifier], record.total);
    }
    // Each task reports once at 1000 bytes and at least once more after the release: 2 x 2 = 4.
    EXPECT_GE(reports.size(), 4u);
    EXPECT_EQ(readText(file("two")), pattern(size));
}

TEST_F(DownloaderTest, DestructionCancelsTasksWithoutLaterCallbacks)
{
    HttpTestServer server;
    HttpReply held = HttpReply::text(200, pattern(100000));
    held.pauseAfter = 5000;
    held.pauseGate = "hold";
    server.on("/held", held);
    server.on("/quick", HttpReply::text(200, "quick"));

    // With a single slot, "held" occupies it and "queued" cannot start, so destruction meets one
    // running and one waiting task.
    makeDownloader(1);
    downloader->createDownloadFileTask(server.url("/held"), file("held"), "held");
    downloader->createDownloadFileTask(server.url("/quick"), file("queued"), "queued");
    ASSERT_TRUE(server.waitUntilWaiting("hold", 1, 10));
    const auto started = std::chrono::steady_clock::now();
    downloader.reset();
    // The gate is never released, so the transfer cannot end by completing; a quick return shows
    // that it was aborted.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 5.0);
    // Gives any callback still queued the chance to run, so the empty records below mean
    // something.
    for (int i = 0; i < 10; ++i)
        eng::Director::getInstance()->mainLoop(0);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(exists(file("held")));
    EXPECT_FALSE(exists(file("held.part")));
    EXPECT_FALSE(exists(file("queued")));

    // A finished transfer whose callback is still queued is dropped too.
    makeDownloader(1);
    downloader->createDownloadFileTask(server.url("/quick"), file("done"), "done");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without stepping frames: the file appears from the transfer's side while the success
    // callback stays queued for the main loop. Pumping here would deliver it and defeat the check.
    while (!exists(file("done")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_TRUE(exists(file("done")));
    downloader.reset();
    for (int i = 0; i < 3; ++i)
        eng::Director::getInstance()->mainLoop(0);
    EXPECT_TRUE(successes.empty());
}

TEST_F(DownloaderTest, DestroyingInsideACallbackWaitsUntilItReturns)
{
    HttpTestServer server;
    server.on("/first", HttpReply::text(200, "first"));
    HttpReply slow = HttpReply::text(200, "second");
    slow.gate = "second";
    server.on("/second", slow);

    int callbacksAfterReset = 0;
    std::string seenInCallback;
    // marker is stored inside the callback object itself, so reading it after reset() shows that
    // the callable outlives the downloader that held it.
    downloader->onFileTaskSuccess = [&, marker = std::string("still here")](const DownloadTask& task) {
        downloader.reset(); // the owner goes away in its own callback
        seenInCallback = marker + " " + task.identifier; // captures of this callback stay valid
        ++callbacksAfterReset;
    };
    downloader->createDownloadFileTask(server.url("/first"), file("first"), "first");
    downloader->createDownloadFileTask(server.url("/second"), file("second"), "second");
    ASSERT_TRUE(pump([&] { return callbacksAfterReset == 1; }));
    EXPECT_EQ(seenInCallback, "still here first");
    EXPECT_FALSE(downloader);
    // The second reply is let go only after the downloader is gone; a late callback would raise
    // the counter to 2.
    server.release("second");
    for (int i = 0; i < 10; ++i)
        eng::Director::getInstance()->mainLoop(0);
    EXPECT_EQ(callbacksAfterReset, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DownloaderTest, TasksMayBeCreatedFromAnyThread)
{
    HttpTestServer server;
    server.on("/x", HttpReply::text(200, "from a worker"));
    // Only the creation happens on the worker; the fixture's callback still asserts that success
    // arrives on the main thread.
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            downloader->createDownloadFileTask(server.url("/x"), file("t" + std::to_string(i)), std::to_string(i));
    });
    worker.join();
    ASSERT_TRUE(pump([&] { return successes.size() == 3; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readText(file("t" + std::to_string(i))), "from a worker");
}

TEST_F(DownloaderTest, HttpsDownloadsVerifyThePeer)
{
    const auto& certs = eng::test::testCertificates();
    HttpTestServer server(HttpTestServer::TlsIdentity{certs.localhostCert, certs.localhostKey});
    server.on("/secure.bin", HttpReply::text(200, "tls body"));

    // The test server's certificate is not trusted by default, so the transfer fails and leaves no
    // file behind.
    downloader->createDownloadFileTask(server.url("/secure.bin"), file("untrusted"), "untrusted");
    ASSERT_TRUE(pump([&] { return errors.size() == 1; }));
    EXPECT_EQ(errors[0].code, DownloadTask::ERROR_IMPL_INTERNAL);
    EXPECT_FALSE(exists(file("untrusted")));
    EXPECT_FALSE(exists(file("untrusted.part")));

    // The CA file is the only thing that changes: the same server and address now succeed, so the
    // earlier failure came from the peer check.
    downloader->setSslCaFile(certs.caFile);
    downloader->createDownloadFileTask(server.url("/secure.bin"), file("trusted"), "trusted");
    ASSERT_TRUE(pump([&] { return successes.size() == 1; }));
    EXPECT_EQ(readText(file("trusted")), "tls body");
}

} // namespace
