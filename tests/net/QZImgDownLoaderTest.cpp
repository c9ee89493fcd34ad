/*
 * Drives a picture downloader against a scripted loopback server and compares what its listeners
 * are told. A test queues addresses through add(), pumps the host until the loader's pending list
 * is empty, then checks three things: the return code, the text each listener collected and the
 * files on disk. The listener turns a callback into one string, such as "1 good.png" followed by
 * the full path, and answer() builds the same string, so result, name and path are compared
 * together. The loader is a shared instance and is made anew around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/TextureCache.h"
#include "net/QZImgDownLoader.h"
#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/ImageFixtures.h"
#include "tests/net/DownloadTestSupport.h"

using eng::test::HttpReply;

namespace {

class Listener : public ICommonImgDownInterface {
public:
    std::vector<std::string> answers;
    // A null path is spelled out as text because building a std::string from a null pointer is
    // undefined behaviour.
    void CallBackCommonImgDown(int result, std::string key, char* path) override
    {
        answers.push_back(std::to_string(result) + " " + key + " " + (path ? path : "<null>"));
    }
};

class QZImgDownLoaderTest : public ::testing::Test {
protected:
    eng::test::Host host;
    eng::test::HttpTestServer server;
    QZImgDownLoader* loader = nullptr;
    Listener first, second;

    void SetUp() override
    {
        // An instance left by an earlier user of the process is dropped first, so no pending
        // record or listener pointer carries over into this test.
        QZImgDownLoader::destroyInstance();
        loader = QZImgDownLoader::sharedInstance();
    }
    // TearDown runs before the fixture's members are destroyed, so the loader goes while the host,
    // the server and the listeners it points to still exist.
    void TearDown() override { QZImgDownLoader::destroyInstance(); }

    std::string path(const std::string& name) const { return host.writablePath() + "bulletin_file/" + name; }
    std::string answer(int result, const std::string& name) const
    {
        return std::to_string(result) + " " + name + " " + path(name);
    }
    // The tests expect 0 for a request that was taken, 1 for a file already present, 2 for joining
    // a pending record and -1 for a refused name. An empty name leaves the loader to take it from
    // the address.
    int add(const std::string& address, Listener* listener, const std::string& name = "")
    {
        return loader->AddFileDownLoad(server.url(address), "bulletin_file/", listener, name);
    }
    bool idle() const { return loader->GetPending().empty(); }
};

TEST_F(QZImgDownLoaderTest, PicturesThatDoNotLoadAreDeletedAndOtherFilesKept)
{
    struct Case {
        std::string name;
        std::string body;
        int result;
    };
    const std::vector<Case> cases = {
        {"good.png", eng::test::pngBytes(2, 2), 1},
        {"good.jpg", eng::test::jpegBytes(2, 2), 1},
        {"bad.png", "<html>not a picture</html>", 0},
        {"bad.jpg", std::string(64, '\0'), 0},
        {"notes.txt", "plain text", 1},
    };
    // Sized once and not grown afterwards: the loader keeps pointers to the elements, and a
    // reallocation would leave them dangling.
    std::vector<Listener> listeners(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        server.on("/b/" + cases[i].name, HttpReply::text(200, cases[i].body));
        EXPECT_EQ(0, add("/b/" + cases[i].name, &listeners[i])) << cases[i].name;
    }
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::vector<std::string> expected = {answer(cases[i].result, cases[i].name)};
        EXPECT_EQ(expected, listeners[i].answers) << cases[i].name;
        // The file's presence must agree with the result: bad.png answers 0 and is gone, while
        // notes.txt is no picture either but answers 1 and stays.
        EXPECT_EQ(cases[i].result == 1, dltest::exists(path(cases[i].name))) << cases[i].name;
    }
    EXPECT_EQ("plain text", dltest::readFile(path("notes.txt")));
}

TEST_F(QZImgDownLoaderTest, NewBytesOfAPictureAlreadyInTheTextureCacheAreCheckedAgain)
{
    dltest::writeFile(path("again.png"), eng::test::pngBytes(2, 2));
    // The cache now holds a good texture under this path, and removing the file leaves that entry
    // in place. A check that asked the cache by path would accept the broken bytes.
    ASSERT_NE(nullptr, eng::TextureCache::getInstance()->addImage(path("again.png")));
    std::remove(path("again.png").c_str());
    server.on("/b/again.png", HttpReply::text(200, "broken now"));
    EXPECT_EQ(0, add("/b/again.png", &first));
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(std::vector<std::string>{answer(0, "again.png")}, first.answers);
    EXPECT_FALSE(dltest::exists(path("again.png")));
}

TEST_F(QZImgDownLoaderTest, PresentFilesShortAddressesAndJoinedRequests)
{
    dltest::writeFile(path("have.txt"), "x");
    EXPECT_EQ(1, add("/b/have.txt", &first));
    // This address is refused through the callback, not the return value: the call gives 0 like a
    // started download, and the listener already has result 0 before any frame is pumped.
    EXPECT_EQ(0, loader->AddFileDownLoad("h/a", "bulletin_file/", &second, "short.txt"));
    const std::vector<std::string> present = {answer(1, "have.txt")};
    EXPECT_EQ(present, first.answers);
    const std::vector<std::string> shortAddress = {answer(0, "short.txt")};
    EXPECT_EQ(shortAddress, second.answers);

    HttpReply slow = HttpReply::text(200, "joined");
    // The gate keeps the first answer back, so the next two calls are sure to find the record
    // still pending.
    slow.gate = "slow";
    server.on("/b/j.txt", slow);
    first.answers.clear();
    EXPECT_EQ(0, add("/b/j.txt", &first));
    EXPECT_EQ(2, add("/b/j.txt", &first));
    EXPECT_EQ(2, add("/b/j.txt", &second));
    server.release("slow");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    const std::vector<std::string> once = {answer(1, "j.txt")};
    EXPECT_EQ(once, first.answers) << "a listener joins a record once";
    EXPECT_EQ(1u, server.requestCount());
}

TEST_F(QZImgDownLoaderTest, OneAddressUnderTwoNamesIsWrittenByTheFirstAnswer)
{
    server.on("/b/p.txt", HttpReply::text(200, "same bytes"));
    EXPECT_EQ(0, add("/b/p.txt", &first, "one.txt"));
    EXPECT_EQ(0, add("/b/p.txt", &second, "two.txt"));
    // Both names send a request of their own. Waiting for the second one and stepping five more
    // frames gives its answer time to arrive, and it must not add another callback.
    ASSERT_TRUE(host.pumpUntil([&] { return idle() && server.requestCount() == 2; }));
    host.step(5);
    EXPECT_EQ(std::vector<std::string>{answer(1, "one.txt")}, first.answers);
    EXPECT_EQ(std::vector<std::string>{answer(1, "two.txt")}, second.answers);
    EXPECT_EQ("same bytes", dltest::readFile(path("two.txt")));
}

TEST_F(QZImgDownLoaderTest, FailedAnswerTellsZeroAndAListenerThatLeftIsNotTold)
{
    HttpReply slow = HttpReply::text(404, "gone");
    slow.gate = "slow";
    server.on("/b/gone.png", slow);
    add("/b/gone.png", &first);
    add("/b/gone.png", &second);
    // Both listeners share one record here; removing one must leave the other's callback in place.
    loader->RemoveInterface(&second);
    server.release("slow");
    ASSERT_TRUE(host.pumpUntil([&] { return idle(); }));
    EXPECT_EQ(std::vector<std::string>{answer(0, "gone.png")}, first.answers);
    EXPECT_TRUE(second.answers.empty());
    EXPECT_FALSE(dltest::exists(path("gone.png")));
}

TEST_F(QZImgDownLoaderTest, NamesThatCannotBeFormedOrLeaveTheFolderAreRefused)
{
    // The first two take their name from the address, which yields nothing or "..". In
    // "a/../../x.png" one step goes down and two go up, so it ends above the folder.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"/b/", ""}, {"/b/..", ""}, {"/b/x.png", "../x.png"}, {"/b/x.png", "/tmp/x.png"},
        {"/b/x.png", "a/../../x.png"}, {"/b/x.png", "C:x.png"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(-1, add(c.first, &first, c.second)) << c.first << " " << c.second;
    // Unlike the short address, a refused name is told by the return value alone, with no callback
    // and no pending record.
    EXPECT_TRUE(first.answers.empty());
    EXPECT_TRUE(idle());
    EXPECT_EQ("a.png", loader->GetUrlFileName("http://h/x/a.png"));
    EXPECT_EQ("", loader->GetUrlFileName("http://h/x/"));
    EXPECT_EQ("", loader->GetUrlFileName("nothing"));
    EXPECT_FALSE(loader->IsFileDownloadFinish("http://h/x/", "bulletin_file/", ""));
    dltest::writeFile(path("done.png"), "d");
    EXPECT_TRUE(loader->IsFileDownloadFinish("http://h/x/done.png", "bulletin_file/", ""));
    EXPECT_EQ(host.writablePath() + "bulletin_file/", loader->GetDownloadPath("bulletin_file/"));
}

} // namespace
