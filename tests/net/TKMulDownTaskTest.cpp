/*
 * Runs a batch download against a local HTTP server and checks how files are started, how progress
 * is summed and how a batch ends. The fixture ties the task's callbacks to counters; a test queues
 * files, starts the task and pumps host frames until the counters or the task's getters reach the
 * wanted state. Gates hold chosen replies back, so the state between two completions can be
 * checked. Files must be queued before Start, because later changes are ignored. The last test
 * uses neither host nor server and checks a static text formatter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/TKMulDownTask.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "tests/net/DownloadTestSupport.h"

using namespace dltest;
using eng::test::HttpReply;

namespace {

class TKMulDownTaskTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    // Holds one reference, given back in TearDown. A test that releases the task itself must set
    // this to null, or it would be released twice.
    TKMulDownTask* task = nullptr;
    int successes = 0;
    // One error callback adds two entries, the code and then the internal code, so a size of 2
    // means one failure.
    std::vector<int> errors;
    // -1 means that no progress was reported yet, which a reported sum of 0 could not show.
    int64_t lastProgress = -1;
    int64_t lastWeight = -1;

    void SetUp() override
    {
        task = new TKMulDownTask();
        task->m_funcSuccess = [this](const eng::DownloadTask&) { ++successes; };
        task->m_funcError = [this](const eng::DownloadTask&, int code, int internal, const std::string&) {
            errors.push_back(code);
            errors.push_back(internal);
        };
        task->m_funcProgress = [this](const eng::DownloadTask&, int64_t now, int64_t progress, int64_t weight) {
            EXPECT_EQ(0, now);
            lastProgress = progress;
            lastWeight = weight;
        };
    }

    void TearDown() override
    {
        if (task)
            task->release();
    }

    std::string local(const std::string& name) const { return host.writablePath() + "mul/" + name; }

    // File i waits at a gate with its own name, so releasing "f3" finishes that file alone and a
    // test decides the order of completion.
    void addGated(int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::string name = "f" + std::to_string(i);
            HttpReply reply = HttpReply::text(200, "body " + name);
            reply.gate = name;
            server.on("/m/" + name, reply);
            task->AddDownInfo(server.url("/m/" + name), local(name), "");
        }
    }
};

TEST_F(TKMulDownTaskTest, StartsTwentyAndTopsUpByTenOnceFewerThanTenAreInFlight)
{
    addGated(25);
    task->Start();
    EXPECT_EQ(25, task->GetTotal());
    EXPECT_EQ(20, task->GetCreated());

    server.release("f0");
    ASSERT_TRUE(host.pumpUntil([&] { return task->GetDone() == 1; }));
    // One done leaves 19 in flight, far from the limit.
    EXPECT_EQ(20, task->GetCreated());
    for (int i = 1; i < 10; ++i)
        server.release("f" + std::to_string(i));
    ASSERT_TRUE(host.pumpUntil([&] { return task->GetDone() == 10; }));
    // Ten done leaves exactly ten in flight, which is not yet fewer than ten.
    EXPECT_EQ(20, task->GetCreated());
    server.release("f10");
    ASSERT_TRUE(host.pumpUntil([&] { return task->GetDone() == 11; }));
    // The eleventh leaves nine, so a top-up comes. It would take ten files, but 25 - 20 = 5
    // remain, and all of them start.
    EXPECT_EQ(25, task->GetCreated());

    for (int i = 11; i < 25; ++i)
        server.release("f" + std::to_string(i));
    ASSERT_TRUE(host.pumpUntil([&] { return successes == 1; }));
    EXPECT_EQ(25, task->GetDone());
    EXPECT_EQ("body f24", readFile(local("f24")));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(task->GetDownConfs()[24].weight, task->GetDownConfs()[24].progress);
}

TEST_F(TKMulDownTaskTest, IdentifiersComeFromOneCounterSharedByAllTasks)
{
    addGated(2);
    TKMulDownTask* second = new TKMulDownTask();
    second->AddDownInfo(server.url("/m/f0"), local("other"), "");
    task->Start();
    second->Start();
    // Compared relative to the first number, since tasks of earlier tests in the same process may
    // have moved the counter.
    const int a = std::stoi(task->GetDownConfs()[0].identifier);
    EXPECT_EQ(a + 1, std::stoi(task->GetDownConfs()[1].identifier));
    EXPECT_EQ(a + 2, std::stoi(second->GetDownConfs()[0].identifier));
    // Three files took a, a + 1 and a + 2, one of them in the other task, so the counter is now at
    // a + 3.
    EXPECT_EQ(a + 3, task->GetTaskID());
    // The fixture does not know this task, so it is released here, with its file still held at the
    // gate.
    second->release();
}

TEST_F(TKMulDownTaskTest, ProgressIsTheSumOverEveryFileEachWeighingTheSame)
{
    HttpReply half = HttpReply::text(200, std::string(1000, 'h'));
    half.pauseAfter = 500;
    half.pauseGate = "rest";
    server.on("/m/half", half);
    HttpReply waiting = HttpReply::text(200, "later");
    waiting.gate = "later";
    server.on("/m/later", waiting);
    task->AddDownInfo(server.url("/m/half"), local("half"), "");
    task->AddDownInfo(server.url("/m/later"), local("later"), "");
    task->Start();

    // A file counts 1,000,000 whatever its length: 500 of 1000 bytes gives 500,000, and the
    // waiting file adds 0. The total weight is 2,000,000 though the second body has just five
    // bytes.
    ASSERT_TRUE(host.pumpUntil([&] { return lastProgress == 500000; }));
    EXPECT_EQ(2000000, lastWeight);
    EXPECT_EQ(1000, task->GetDownConfs()[0].expected);
    server.release("rest");
    server.release("later");
    ASSERT_TRUE(host.pumpUntil([&] { return successes == 1; }));
}

// Every progress figure of a file's task is taken as it comes, also one after the file arrived.
TEST_F(TKMulDownTaskTest, ProgressOfAnArrivedFileIsStillTaken)
{
    server.on("/m/a", HttpReply::text(200, "alpha"));
    server.on("/m/b", HttpReply::text(200, "beta"));
    task->AddDownInfo(server.url("/m/a"), local("a"), "");
    task->AddDownInfo(server.url("/m/b"), local("b"), "");
    task->Start();
    ASSERT_TRUE(host.pumpUntil([&] { return successes == 1; }));
    EXPECT_EQ(2000000, lastProgress);

    // The identifier is all that links this hand-made task to a file of the batch. 250 of 1000
    // scales to 250,000, the other file keeps its 1,000,000, and the sum falls from 2,000,000 to
    // 1,250,000: the total may go backwards.
    eng::DownloadTask late;
    late.identifier = task->GetDownConfs()[0].identifier;
    task->OnTaskProgress(late, 0, 250, 1000);
    EXPECT_EQ(250000, task->GetDownConfs()[0].progress);
    EXPECT_EQ(1250000, lastProgress);
    EXPECT_EQ(2000000, lastWeight);
}

TEST_F(TKMulDownTaskTest, FirstFailureStopsTheBatchAndCallsTheErrorOnce)
{
    server.on("/m/a", HttpReply::text(200, "a"));
    HttpReply slow = HttpReply::text(200, "slow");
    slow.gate = "slow";
    server.on("/m/slow", slow);
    task->AddDownInfo(server.url("/m/slow"), local("slow"), "");
    task->AddDownInfo(server.url("/m/missing"), local("missing"), "");
    task->AddDownInfo(server.url("/m/missing2"), local("missing2"), "");
    task->Start();

    ASSERT_TRUE(host.pumpUntil([&] { return !errors.empty(); }));
    EXPECT_TRUE(task->IsStopped());
    EXPECT_FALSE(task->HasDownloader());
    // A missing file is reported as the general code followed by the HTTP status.
    const std::vector<int> expected = {eng::DownloadTask::ERROR_IMPL_INTERNAL, 404};
    EXPECT_EQ(expected, errors);
    // The held reply is let go after the stop, and ten frames give it and the second missing file
    // time to arrive. Neither may add an error, a success or a done file.
    server.release("slow");
    host.step(10);
    EXPECT_EQ(2u, errors.size());
    EXPECT_EQ(0, successes);
    EXPECT_EQ(0, task->GetDone());
}

TEST_F(TKMulDownTaskTest, OwnerMayReleaseTheTaskInsideItsErrorCallback)
{
    task->m_funcError = [this](const eng::DownloadTask&, int, int, const std::string&) {
        errors.push_back(1);
        // This closure is stored in the task being released, and the next line still reads the
        // captured fixture pointer. The task therefore has to keep the running callback alive
        // until it returns.
        task->release();
        task = nullptr;
    };
    task->AddDownInfo(server.url("/m/missing"), local("missing"), "");
    task->Start();
    ASSERT_TRUE(host.pumpUntil([&] { return !errors.empty(); }));
    // More frames run so that anything still pointing at the released task would be used.
    host.step(3);
    EXPECT_EQ(nullptr, task);
}

TEST_F(TKMulDownTaskTest, FilesCanBeChangedOnlyBeforeTheStart)
{
    server.on("/m/a", HttpReply::text(200, "a"));
    // Nothing is served at this address, so the batch would fail with 404 if the entry survived
    // the clearing.
    task->AddDownInfo(server.url("/m/x"), local("x"), "");
    task->ClearDownInfo();
    task->AddDownInfo(server.url("/m/a"), local("a"), "fourth");
    task->Start();
    task->AddDownInfo(server.url("/m/x"), local("x"), "");
    task->ClearDownInfo();
    task->Start();
    EXPECT_EQ(1, task->GetTotal());
    EXPECT_EQ(1u, task->GetDownConfs().size());
    ASSERT_TRUE(host.pumpUntil([&] { return successes == 1; }));
    EXPECT_EQ("a", readFile(local("a")));
    // The second Start must not request the file again.
    EXPECT_EQ(1u, server.requestCount());
}

TEST(TKMulDownTaskSizeTest, SizeTextsKeepTheRemainderInTheNextSmallerUnit)
{
    // The digits after the point are a count of the next smaller unit, not a decimal fraction:
    // 1536 is 1 KB and 512 B, so "1.512", and 5 MB with 7 KB gives "5.007". Leading blanks are
    // part of the text. The 3 GB cases go beyond a signed 32-bit number.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "  0 B"},
        {1023, "1023 B"},
        {1024, "   1.000 KB"},
        {1536, "   1.512 KB"},
        {1048576, "   1.000 MB"},
        {1048576LL * 5 + 1024 * 7, "   5.007 MB"},
        {3221225472LL, "   3.000 GB"},
        {3221225472LL + 1048576LL * 2, "   3.002 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, TKMulDownTask::GetStringSize(c.first)) << c.first;
}

} // namespace
