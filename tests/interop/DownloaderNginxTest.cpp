// The resource downloader against nginx: ".bak" continuation with ranges and If-Range, a
// stale ".bak", and redirects followed to the file.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropTest.h"
#include "net/TKFileDowndloader.h"
#include "net/TKHttpClient.h"
#include "support/Host.h"
#include "tests/net/DownloadTestSupport.h"

using dltest::chars;
using dltest::RecordingLayer;
using interop::patternBytes;
using interop::sameBytes;
using interop::Site;

namespace {

const Site kSites[] = {
    {"http", interop::kPlain, "127.0.0.1"},
    {"https", interop::kLocalhostCert, "localhost"},
};

class DownloaderNginxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        INTEROP_START_NGINX(nginx);
        downloader = TKFileDowndloader::shareFileDownloader();
        downloader->SetBakFileUsefullMaxTime(3600);
        ASSERT_TRUE(nginx->put("p/big.bin", content));
        ASSERT_TRUE(nginx->put("p/target.txt", "the target"));
    }

    void TearDown() override
    {
        TKFileDowndloader::destroyInstance();
        for (RecordingLayer* layer : m_layers)
            layer->release();
    }

    RecordingLayer* newLayer()
    {
        m_layers.push_back(new RecordingLayer());
        return m_layers.back();
    }

    std::string local() const { return host.writablePath() + "res/"; }

    // A ".bak" file of these bytes, written ten minutes ago (young enough to be continued),
    // begun by an answer with this validator.
    void leaveBak(const std::string& name, const std::string& bytes, const std::string& validator)
    {
        dltest::writeBak(local() + name + ".bak", bytes, validator, 600);
    }

    // The ETag nginx gives a file now (the request is logged like the downloader's).
    std::string etagOf(const std::string& path) const
    {
        TKHttpClient client;
        std::vector<char> out(content.size() + 4096);
        int length = 0;
        client.GetWebsiteContent(nginx->url(path).c_str(), out.data(), static_cast<int>(out.size()), length, nullptr,
                                 0);
        std::string etag;
        client.GetResHeadField("ETag", etag);
        return etag;
    }

    void single(const std::string& url, RecordingLayer* layer, bool follow = false)
    {
        std::vector<char> address = chars(url);
        std::vector<char> folder = chars(local());
        downloader->SingleFileDownload(address.data(), folder.data(), layer, follow, false, nullptr, nullptr);
    }

    void update(const std::string& url, RecordingLayer* layer)
    {
        std::vector<char> address = chars(url);
        std::vector<char> folder = chars(local());
        downloader->ResourceUpdate(address.data(), folder.data(), layer, false, nullptr, false);
    }

    // Waits for the report, or for the first error when that comes first.
    ::testing::AssertionResult waitFor(RecordingLayer* layer, const std::string& text)
    {
        host.pumpUntil([&] { return layer->has(text) || layer->errors() > 0; }, std::chrono::milliseconds(20000));
        if (layer->has(text))
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure() << "no \"" << text << "\"; reports:";
        for (const std::string& report : layer->texts())
            failure << " [" << report << "]";
        return failure;
    }

    eng::test::Host host;
    interop::TrustTestCa trust;
    std::unique_ptr<interop::Nginx> nginx;
    TKFileDowndloader* downloader = nullptr;
    const std::string content = patternBytes(200 * 1024, 3);

private:
    std::vector<RecordingLayer*> m_layers;
};

TEST_F(DownloaderNginxTest, BakPrefixIsContinuedWithPartialContent)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        const std::string path = std::string("/p/big.bin?resume=") + site.name;
        leaveBak("big.bin", content.substr(0, 4000), etagOf("/p/big.bin"));
        RecordingLayer* layer = newLayer();
        single(siteUrl(*nginx, site, path), layer);
        ASSERT_TRUE(waitFor(layer, "done big.bin 1/1"));
        EXPECT_TRUE(sameBytes(dltest::readFile(local() + "big.bin"), content));
        EXPECT_FALSE(dltest::exists(local() + "big.bin.bak"));
        ASSERT_TRUE(nginx->waitForLogged(path));
        const auto entries = nginx->logged("GET", path);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].status, 206);
        EXPECT_EQ(entries[0].range, "bytes=4000-");
        EXPECT_EQ(entries[0].bytes, static_cast<long long>(content.size() - 4000));
    }
}

TEST_F(DownloaderNginxTest, UpdateContinuesABakPrefixAndStoresTheListedFile)
{
    ASSERT_TRUE(nginx->put("p/ver.txt", dltest::line("big.bin", content)));
    leaveBak("big.bin", content.substr(0, 5000), etagOf("/p/big.bin"));
    RecordingLayer* layer = newLayer();
    update(nginx->url("/p/ver.txt"), layer);
    ASSERT_TRUE(waitFor(layer, "all " + nginx->url("/p/ver.txt")));
    EXPECT_TRUE(sameBytes(dltest::readFile(local() + "big.bin"), content));
    ASSERT_TRUE(nginx->waitForLogged("/p/big.bin"));
    const auto entries = nginx->logged("GET", "/p/big.bin");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().status, 206);
}

// A ".bak" of other bytes kept under the server's own validator is continued like any other and
// stored as it came; the next update compares the file again and fetches it whole.
TEST_F(DownloaderNginxTest, StaleBakUnderTheSameValidatorIsMendedByTheNextUpdate)
{
    ASSERT_TRUE(nginx->put("p/ver.txt", dltest::line("big.bin", content)));
    leaveBak("big.bin", patternBytes(6000, 99), etagOf("/p/big.bin"));
    RecordingLayer* layer = newLayer();
    update(nginx->url("/p/ver.txt"), layer);
    ASSERT_TRUE(waitFor(layer, "all " + nginx->url("/p/ver.txt")));
    EXPECT_NE(dltest::md5(dltest::readFile(local() + "big.bin")), dltest::md5(content));
    EXPECT_FALSE(dltest::exists(local() + "big.bin.bak"));

    RecordingLayer* again = newLayer();
    update(nginx->url("/p/ver.txt"), again);
    ASSERT_TRUE(waitFor(again, "all " + nginx->url("/p/ver.txt")));
    EXPECT_TRUE(again->has("done big.bin 1/1"));
    EXPECT_EQ(dltest::md5(dltest::readFile(local() + "big.bin")), dltest::md5(content));
    // Behind the look-up of the validator, each update asked for the file once: the second time whole.
    ASSERT_TRUE(host.pumpUntil([&] { return nginx->logged("GET", "/p/big.bin").size() >= 3; }));
    const auto entries = nginx->logged("GET", "/p/big.bin");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].status, 206);
    EXPECT_EQ(entries[1].range, "bytes=6000-");
    EXPECT_EQ(entries[2].status, 200);
}

// The file changed on the server since the ".bak" was begun: nginx answers the If-Range with
// the whole new file.
TEST_F(DownloaderNginxTest, BakOfAnOlderVersionIsNotContinued)
{
    const std::string older = patternBytes(200 * 1024, 5);
    ASSERT_TRUE(nginx->put("p/changed.bin", older));
    leaveBak("changed.bin", older.substr(0, 4000), etagOf("/p/changed.bin"));
    // Another size: nginx's ETag changes even within the same second.
    const std::string newer = patternBytes(210 * 1024, 8);
    ASSERT_TRUE(nginx->put("p/changed.bin", newer));
    RecordingLayer* layer = newLayer();
    single(nginx->url("/p/changed.bin"), layer);
    ASSERT_TRUE(waitFor(layer, "done changed.bin 1/1"));
    EXPECT_TRUE(sameBytes(dltest::readFile(local() + "changed.bin"), newer));
    ASSERT_TRUE(nginx->waitForLogged("/p/changed.bin"));
    const auto entries = nginx->logged("GET", "/p/changed.bin");
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().range, "bytes=4000-");
    EXPECT_EQ(entries.back().status, 200);
}

TEST_F(DownloaderNginxTest, RedirectsAreFollowedToTheFile)
{
    struct Case {
        const char* path;
        const char* name; // the local name comes from the first address
    } cases[] = {
        {"/go/url/p/target.txt", "target.txt"},
        {"/go/path/p/target.txt", "target.txt"},
        {"/p/target.txt.moved", "target.txt.moved"},
    };
    for (const Site& site : kSites) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(site.name) + " " + test.path);
            std::remove((local() + test.name).c_str());
            RecordingLayer* layer = newLayer();
            single(siteUrl(*nginx, site, test.path), layer, true);
            ASSERT_TRUE(waitFor(layer, std::string("done ") + test.name + " 1/1"));
            EXPECT_EQ(dltest::readFile(local() + test.name), "the target");
        }
    }
}

} // namespace
