/*
 * Drives the silent download queue against a loopback server and follows it by the events it
 * sends. The fixture writes each event as one line of text, and the tests step frames until the
 * line they wait for appears, then check the order of events, the queue and the files under the
 * writable path. Tasks run one after another from the front of the queue. A reply with a gate is
 * held back until the test releases it, which keeps a task current while the queue is examined.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseLogic.h"
#include "tests/login/ResourceTestSupport.h"

namespace {

using restest::HttpReply;
using restest::ResourceFixture;

class SilentGetResourceTest : public ResourceFixture {
protected:
    SilentGetResourceTest()
    {
        eng::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SilentGetResource::kEventName, [this](eng::EventCustom* event) {
                const auto* report = static_cast<const SilentTaskReport*>(event->getUserData());
                // Gives kind:task:file:done/total:error, for example
                // "1:lobby:game_info.conf:1/2:0". Kind 0 reports the list, 1 a file, 2 a finished
                // task and 5 a failed one.
                events.push_back(std::to_string(report->iKind) + ":" + report->szTaskName + ":" + report->szFileName +
                                 ":" + std::to_string(report->iDoneCount) + "/" + std::to_string(report->iTotalCount) +
                                 ":" + std::to_string(report->iErrorCode));
                // Called after the line is stored, so a hook finds its own event in the list. The
                // test for an empty function is needed because calling one throws.
                if (onEvent)
                    onEvent(*report);
            });
        silent = SilentGetResource::GetInstance();
        scene()->addChild(silent);
    }

    // Describes a folder task: path "packs/a" is fetched as "/packs/a/files.dat" and then file by
    // file. The folder is relative to the writable path.
    SilentTask task(const std::string& name, const std::string& path, const std::string& folder, int version = 0)
    {
        SilentTask t;
        t.Clear();
        t.strName = name;
        t.strBaseUrl = resources.baseUrl();
        t.strPath = path;
        t.strFolder = folder;
        t.iVersion = version;
        return t;
    }
    // Here the path names the zip itself and no list is fetched. The zip is stored under "zips"
    // and unpacked into unzipTo, which is a full path.
    SilentTask zipTask(const std::string& name, const std::string& path, const std::string& unzipTo)
    {
        SilentTask t = task(name, path, "zips");
        t.bSingleFile = true;
        t.strUnzipFolder = unzipTo;
        return t;
    }
    // Waits for the end of a task, good or bad: kinds 2 and 5 both count, so success has to be
    // checked separately. The colon after the name keeps "a" from matching a task whose name only
    // begins with a.
    bool finished(const std::string& name)
    {
        return waitFor([&] {
            for (const std::string& event : events)
                if (event.rfind("2:" + name + ":", 0) == 0 || event.rfind("5:" + name + ":", 0) == 0)
                    return true;
            return false;
        });
    }
    bool idle() { return waitFor([this] { return !silent->IsTransferring(); }); }
    // Cuts each closing event after the task name: the search for the colon starts at index 2,
    // behind the kind, so "2:a::1/1:0" becomes "2:a".
    std::vector<std::string> finishedOrder() const
    {
        std::vector<std::string> out;
        for (const std::string& event : events)
            if (event[0] == '2' || event[0] == '5')
                out.push_back(event.substr(0, event.find(':', 2)));
        return out;
    }

    SilentGetResource* silent = nullptr;
    std::vector<std::string> events;
    // Lets a test act while an event is being sent, which is when the queue must not change.
    std::function<void(const SilentTaskReport&)> onEvent;
};

TEST_F(SilentGetResourceTest, TheLobbyUpdateAnnouncesEveryStepAndTheLobbyRereadsItsConfiguration)
{
    // Taken off the scene first, so that the parent check below proves that the service puts the
    // node there itself.
    silent->removeFromParent();
    const std::string folder = "/lobby/" + std::to_string(BaseLogic::getInstance()->GetAgentType()) + "/0";
    const std::string gameInfo = "[Base Info]\nversion = 5\n[0]\ngame_id = 321\ngame_name = Fetched\n";
    serveFolder(folder, {{"game_info.conf", gameInfo}, {"notes.txt", "n"}});

    ASSERT_TRUE(SceneServices::Get().checkAndStartSlientUpdate);
    SceneServices::Get().checkAndStartSlientUpdate();
    EXPECT_EQ(scene(), silent->getParent()) << "the node goes on the game scene";
    ASSERT_TRUE(finished("lobby"));
    // The list counts as 1/1 of its own; after it the total is the number of files to fetch, here
    // 2. The closing event names no file.
    const std::vector<std::string> expected = {"0:lobby:files.dat:1/1:0", "1:lobby:game_info.conf:1/2:0",
                                               "1:lobby:notes.txt:2/2:0", "2:lobby::2/2:0"};
    EXPECT_EQ(expected, events);
    EXPECT_EQ(gameInfo, dltest::readFile(writable() + "game_info.conf")) << "straight into the writable path";
    EXPECT_EQ(1, GameConfModel::getInstance()->HaveGame(321)) << "the lobby read the list again";
    EXPECT_TRUE(idle());

    // The folder is checked again by MD5 on the next loading: nothing more is fetched.
    events.clear();
    // One further request is allowed, the list itself. As no file has to be fetched, the closing
    // event still carries the list's 1/1.
    const std::size_t before = resources.requestCount();
    SceneServices::Get().checkAndStartSlientUpdate();
    ASSERT_TRUE(finished("lobby"));
    EXPECT_EQ(before + 1, resources.requestCount());
    EXPECT_EQ((std::vector<std::string>{"0:lobby:files.dat:1/1:0", "2:lobby::1/1:0"}), events);
}

TEST_F(SilentGetResourceTest, ATaskEqualToAQueuedOneAndAClimbingFolderAreRefused)
{
    HttpReply held = HttpReply::text(200, dltest::line("a.txt", "A"));
    // Holds the list back so that the first task stays current and nothing leaves the queue during
    // the checks.
    held.gate = "hold";
    resources.on("/packs/a/files.dat", held);
    EXPECT_TRUE(silent->AddTransferTask(task("lobby", "packs/a", "")));
    EXPECT_FALSE(silent->AddTransferTask(task("lobby", "packs/a", ""))) << "same path and folder";
    // The same name and path with another folder is a different task.
    EXPECT_TRUE(silent->AddTransferTask(task("lobby", "packs/a", "other")));
    EXPECT_TRUE(silent->TaskInList("lobby"));
    EXPECT_TRUE(silent->IsCurTask("lobby"));
    // Covers a climb at the start, an absolute path and a climb hidden behind a normal first part.
    for (const char* folder : {"../up", "/tmp/abs", "a/../../up"})
        EXPECT_FALSE(silent->AddTransferTask(task("bad", "packs/b", folder))) << folder;
    // Only the two accepted tasks are queued; the refused ones left nothing behind.
    EXPECT_EQ(2u, silent->GetQueue().size());
    EXPECT_EQ(resources.baseUrl() + "/packs/a/files.dat", silent->GetQueue().front().strUrl);
    resources.release("hold");
}

TEST_F(SilentGetResourceTest, TasksQueuedByAListenerWaitOnTheSideListAndRunAfterTheQueue)
{
    serveFolder("/packs/a", {{"a.txt", "A"}});
    serveFolder("/packs/b", {{"b.txt", "B"}});
    serveFolder("/packs/c", {{"c.txt", "C"}});
    // Queues c from inside the closing event of a, while b is still waiting.
    onEvent = [this](const SilentTaskReport& report) {
        if (report.iKind == SilentTaskReport::TaskFinished && std::string(report.szTaskName) == "a") {
            EXPECT_TRUE(silent->AddTransferTask(task("c", "packs/c", "c")));
            EXPECT_EQ(1u, silent->GetSideList().size());
            EXPECT_FALSE(silent->TaskInList("c")) << "the queue does not change during the event";
        }
    };
    // Replaces the list that serveFolder registered for b, so b stays current while the side list
    // is moved to the queue.
    HttpReply held = HttpReply::text(200, dltest::line("b.txt", "B"));
    held.gate = "b";
    resources.on("/packs/b/files.dat", held);
    ASSERT_TRUE(silent->AddTransferTask(task("a", "packs/a", "a")));
    ASSERT_TRUE(silent->AddTransferTask(task("b", "packs/b", "b")));
    // The replay is paused as long as the side list is empty; it runs while c waits there and
    // pauses again once c is in the queue.
    EXPECT_TRUE(silent->IsReplayPaused());

    ASSERT_TRUE(finished("a"));
    ASSERT_EQ(1u, silent->GetSideList().size());
    EXPECT_FALSE(silent->IsReplayPaused());
    // Seven frames of 1/60 s make about 0.117 s, whereas six would land exactly on the limit.
    host.step(7); // 0.1 s and a bit
    EXPECT_TRUE(silent->GetSideList().empty());
    ASSERT_EQ(2u, silent->GetQueue().size());
    EXPECT_EQ("b", silent->GetQueue().front().strName);
    EXPECT_EQ("c", silent->GetQueue().back().strName);
    EXPECT_TRUE(silent->IsReplayPaused());

    resources.release("b");
    ASSERT_TRUE(finished("c"));
    EXPECT_EQ((std::vector<std::string>{"2:a", "2:b", "2:c"}), finishedOrder());
    EXPECT_EQ("C", dltest::readFile(writable() + "c/c.txt"));
}

TEST_F(SilentGetResourceTest, AFinishedTaskWithAVersionIsStoredInSlientDatWhenTheQueueRunsEmpty)
{
    serveFolder("/packs/lobby", {{"x.txt", "X"}, {"y/z.txt", "Z"}});
    const std::string store = writable() + "temp/slient.dat";
    ASSERT_TRUE(silent->AddTransferTask(task("lobby", "packs/lobby", "lobby", 3)));
    // Waits for the whole queue and not just for the task's event, because the store is written
    // when the queue runs empty.
    ASSERT_TRUE(idle());
    EXPECT_EQ("7B226C6F626279223A337D", dltest::readFile(store));

    // The next process reads it back.
    SilentLocalData::destroyInstance();
    // Both singletons have to go: the versions kept in memory would otherwise hide whether the
    // store is read. The old pointer is invalid from here until the next line sets it.
    SilentGetResource::destroyInstance();
    silent = SilentGetResource::GetInstance();
    EXPECT_EQ(3, SilentLocalData::GetInstance()->GetUserIntForKey("lobby", 0));
    // Needs both a matching stored version and files that still agree with the list; the two
    // checks below break one condition each.
    EXPECT_TRUE(silent->CheckTransferWithVer("lobby", 3, "files.dat", false));
    EXPECT_FALSE(silent->CheckTransferWithVer("lobby", 4, "files.dat", false)) << "a newer version is wanted";
    dltest::writeFile(writable() + "lobby/x.txt", "changed");
    EXPECT_FALSE(silent->CheckTransferWithVer("lobby", 3, "files.dat", false));
}

TEST_F(SilentGetResourceTest, ABrokenZipFailsWith105AndTheNextTaskStillRuns)
{
    // Begins with the signature of a zip entry but holds no archive, so the download succeeds and
    // only the unpacking fails.
    resources.on("/zips/broken.zip", HttpReply::text(200, "PK\x03\x04 this is no archive"));
    const std::string good = dltest::zipBytes(writable() + "scratch.zip", {{"pack/inside.txt", "inside"}});
    resources.on("/zips/good.zip", HttpReply::text(200, good));
    const std::string unzipTo = writable() + "unpacked/";
    ASSERT_TRUE(silent->AddTransferTask(zipTask("broken", "zips/broken.zip", unzipTo)));
    ASSERT_TRUE(silent->AddTransferTask(zipTask("good", "zips/good.zip", unzipTo)));

    ASSERT_TRUE(finished("good"));
    EXPECT_EQ((std::vector<std::string>{"5:broken", "2:good"}), finishedOrder());
    // The count is 1/1 although the task failed, because the file itself had arrived; 105 is the
    // error for the unpacking.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "5:broken:broken.zip:1/1:105"));
    EXPECT_FALSE(dltest::exists(writable() + "zips/broken.zip")) << "the broken zip is deleted";
    EXPECT_EQ("inside", dltest::readFile(unzipTo + "pack/inside.txt"));
    EXPECT_TRUE(idle());
}

TEST_F(SilentGetResourceTest, WhatIsLeftOfAFailedUpdateNeverReachesTheNextTask)
{
    // The node goes on with the list after a zip fails to unpack; the task is over for us.
    serveFolder("/packs/a", {{"bad.zip", "no archive"}, {"after.txt", "after"}});
    serveFolder("/packs/b", {{"b.txt", "B"}});
    ASSERT_TRUE(silent->AddTransferTask(task("a", "packs/a", "a")));
    ASSERT_TRUE(silent->AddTransferTask(task("b", "packs/b", "b")));
    ASSERT_TRUE(finished("b"));
    EXPECT_EQ((std::vector<std::string>{"5:a", "2:b"}), finishedOrder());
    // Failed at the first of two files, hence 1/2.
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "5:a:bad.zip:1/2:105"));
    EXPECT_NE(events.end(), std::find(events.begin(), events.end(), "1:b:b.txt:1/1:0"));
    // A late report for after.txt must appear neither under a nor under b, which is the current
    // task by then.
    for (const std::string& event : events)
        EXPECT_EQ(std::string::npos, event.find("after.txt")) << event;
    EXPECT_EQ("B", dltest::readFile(writable() + "b/b.txt"));
    EXPECT_TRUE(idle());
}

TEST_F(SilentGetResourceTest, ASingleFileThatIsNoZipEndsItsTask)
{
    resources.on("/files/plain.txt", HttpReply::text(200, "plain"));
    serveFolder("/packs/next", {{"n.txt", "N"}});
    // No unzip folder is set and the file is no zip, so the task is finished as soon as the file
    // is stored.
    SilentTask plain = task("plain", "files/plain.txt", "files");
    plain.bSingleFile = true;
    ASSERT_TRUE(silent->AddTransferTask(plain));
    ASSERT_TRUE(silent->AddTransferTask(task("next", "packs/next", "next")));
    ASSERT_TRUE(finished("next"));
    EXPECT_EQ((std::vector<std::string>{"2:plain", "2:next"}), finishedOrder());
    EXPECT_EQ("plain", dltest::readFile(writable() + "files/plain.txt"));
}

TEST_F(SilentGetResourceTest, AFailedListDropsTheTaskWithoutRetry)
{
    resources.on("/packs/missing/files.dat", HttpReply::text(404, ""));
    serveFolder("/packs/ok", {{"o.txt", "O"}});
    ASSERT_TRUE(silent->AddTransferTask(task("missing", "packs/missing", "m")));
    ASSERT_TRUE(silent->AddTransferTask(task("ok", "packs/ok", "ok")));
    ASSERT_TRUE(finished("ok"));
    EXPECT_EQ((std::vector<std::string>{"5:missing", "2:ok"}), finishedOrder());
    // Read after the next task has finished, so a second try made before it would be counted.
    const std::vector<std::string> targets = requestedTargets();
    EXPECT_EQ(1, std::count(targets.begin(), targets.end(), "/packs/missing/files.dat"));
}

TEST_F(SilentGetResourceTest, RemovingAQueuedTaskTakesOnlyTheFirstOfThatName)
{
    HttpReply held = HttpReply::text(200, dltest::line("a.txt", "A"));
    held.gate = "hold";
    resources.on("/packs/a/files.dat", held);
    ASSERT_TRUE(silent->AddTransferTask(task("a", "packs/a", "a")));
    // Two tasks may share a name as long as their paths differ. Both wait behind a, whose list is
    // held.
    ASSERT_TRUE(silent->AddTransferTask(task("x", "packs/x1", "x")));
    ASSERT_TRUE(silent->AddTransferTask(task("x", "packs/x2", "x")));
    silent->RemoveTask("x");
    // What remains is a and the second x; the path shows that the earlier one was taken.
    ASSERT_EQ(2u, silent->GetQueue().size());
    EXPECT_EQ("packs/x2", silent->GetQueue().back().strPath);

    // Removing the current task stops its transfer; the next one starts.
    serveFolder("/packs/x2", {{"x.txt", "X"}});
    silent->RemoveTask("a");
    // No frame is stepped in between: removing the current task moves the next one up at once.
    EXPECT_EQ("x", silent->GetCurrentTask().strName);
    ASSERT_TRUE(finished("x"));
    EXPECT_EQ((std::vector<std::string>{"2:x"}), finishedOrder()) << "no report of the dropped transfer";
    resources.release("hold");
}

TEST_F(SilentGetResourceTest, CheckTransferComparesEveryListedFile)
{
    struct Case {
        const char* name;
        std::string list;
        bool expected;
    };
    dltest::writeFile(writable() + "pack/a.txt", "A");
    dltest::writeFile(writable() + "pack/sub/b.txt", "B");
    const std::string a = dltest::line("a.txt", "A");
    const std::string b = dltest::line("sub/b.txt", "B");
    // One bad line spoils the whole list, even if the other files are right. In the replaced-line
    // row the digest of "old" is wrong, but the later line for a.txt counts. The climbing row is
    // refused for its path alone, since "../pack/a.txt" leads back to a file that exists with that
    // content.
    const Case cases[] = {
        {"all present", a + b, true},
        {"upper-case digests and CRLF", dltest::upper(dltest::md5("A")).insert(0, "a.txt ") + "\r\n" + b, true},
        {"a later line replaces an earlier one", dltest::line("a.txt", "old") + a, true},
        {"a changed file", dltest::line("a.txt", "other"), false},
        {"a missing file", a + dltest::line("gone.txt", "G"), false},
        {"an empty line", a + "\n" + b, false},
        {"three parts", "a.txt " + dltest::md5("A") + " extra\n", false},
        {"a climbing path", dltest::line("../pack/a.txt", "A"), false},
        {"an empty list", "", false},
    };
    for (const Case& c : cases) {
        // The list is written again for each row while the two files stay as they are, so the list
        // alone decides the result.
        dltest::writeFile(writable() + "pack/list.dat", c.list);
        EXPECT_EQ(c.expected, silent->CheckTransfer("pack", "list.dat", false)) << c.name;
    }
    EXPECT_FALSE(silent->CheckTransfer("pack", "none.dat", false)) << "no list file";
}

} // namespace
