// The engine's libcurl clients and the raw client against nginx over HTTPS, all trusting the
// test CA through the one process-wide setting.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropTest.h"
#include "engine/base/Ref.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "net/TKHttpClient.h"
#include "support/FileFixtures.h"
#include "support/Host.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;
using interop::patternBytes;
using interop::sameBytes;
using interop::Site;

namespace {

// Each certificate here covers the host written in the address, one by name and one by IP address,
// so both ways of matching are tried.
const Site kTrusted[] = {
    {"name", interop::kLocalhostCert, "localhost"},
    {"ip", interop::kIpOnlyCert, "127.0.0.1"},
};

// These certificates come from the same test CA as the accepted ones, so the mismatch with the
// host is the one ground for refusal.
const Site kRefused[] = {
    {"other-name", interop::kOtherNameCert, "localhost"},
    {"ip-cert-for-name", interop::kIpOnlyCert, "localhost"},
};

struct Reply {
    bool succeed = false;
    long code = 0;
    std::string body;
};

class EngineNginxTest : public ::testing::Test {
protected:
    // The macro and ASSERT_TRUE return from here on a skip or a failure. GoogleTest calls
    // TearDown() even then, so TearDown() must not count on nginx being there.
    void SetUp() override
    {
        INTEROP_START_NGINX(nginx);
        TKHttpClient::SetDPlus(0);
        ASSERT_TRUE(nginx->put("files/big.bin", big));
    }

    void TearDown() override
    {
        // HttpClient is one instance for the whole process. It is dropped while the trust member
        // still lives, and the next test does not inherit it.
        HttpClient::destroyInstance();
        TKHttpClient::ResetNameResolution();
    }

    std::string url(const Site& site, const std::string& path) const { return siteUrl(*nginx, site, path); }

    static Reply perform(const std::string& url, const std::string* post = nullptr)
    {
        eng::RefPtr<HttpRequest> request(HttpRequest::create());
        request->setUrl(url);
        request->setRequestType(post ? HttpRequest::Type::POST : HttpRequest::Type::GET);
        // The size is passed along because patternBytes() puts zero bytes into the data.
        if (post)
            request->setRequestData(post->data(), post->size());
        auto* response = new HttpResponse(request.get());
        Reply reply;
        reply.succeed = HttpClient::getInstance()->perform(request.get(), response);
        // Code and body are copied out before release(), after which response must not be touched.
        reply.code = response->getResponseCode();
        reply.body = response->getResponseDataString();
        response->release();
        return reply;
    }

    static int rawGet(const std::string& url, std::string& body)
    {
        // 1 << 20 is 1,048,576 bytes, room enough for the 409,600 bytes of big.
        std::vector<char> out(1 << 20);
        int outLen = 0;
        TKHttpClient client;
        const int code = client.GetWebsiteContent(url.c_str(), out.data(), static_cast<int>(out.size()), outLen,
                                                  nullptr, 0);
        // A negative outLen cast to std::size_t would become a huge length, so it counts as zero.
        body.assign(out.data(), static_cast<std::size_t>(std::max(outLen, 0)));
        return code;
    }

    // Runs one engine download to its end: true on success.
    bool engineDownload(const std::string& url, const std::string& path)
    {
        eng::Downloader downloader;
        int outcome = 0; // 1 success, -1 error
        downloader.onFileTaskSuccess = [&](const eng::DownloadTask&) { outcome = 1; };
        downloader.onTaskError = [&](const eng::DownloadTask&, int, int, const std::string&) { outcome = -1; };
        downloader.createDownloadFileTask(url, path);
        // When the time runs out, outcome is still 0 and the result is false, just as after an
        // error. This expectation keeps a hang from passing as a refusal in the tests that want
        // false.
        EXPECT_TRUE(host.pumpUntil([&] { return outcome != 0; }, std::chrono::milliseconds(20000)));
        return outcome == 1;
    }

    eng::test::Host host;
    interop::TrustTestCa trust;
    std::unique_ptr<interop::Nginx> nginx;
    const std::string big = patternBytes(400 * 1024, 5);
};

TEST_F(EngineNginxTest, OneCaSettingServesEveryClient)
{
    // The seed differs from that of big, so an echo cannot be mistaken for the file.
    const std::string body = patternBytes(50000, 11);
    for (const Site& site : kTrusted) {
        SCOPED_TRACE(site.name);
        const Reply got = perform(url(site, "/files/big.bin"));
        EXPECT_TRUE(got.succeed);
        EXPECT_EQ(got.code, 200);
        EXPECT_TRUE(sameBytes(got.body, big));
        const Reply echoed = perform(url(site, "/echo"), &body);
        EXPECT_TRUE(echoed.succeed);
        EXPECT_TRUE(sameBytes(echoed.body, body));

        // The site's name in the file name keeps the second pass from reading what the first one
        // wrote.
        const std::string path = host.writableFile(std::string("engine-") + site.name + ".bin");
        EXPECT_TRUE(engineDownload(url(site, "/files/big.bin"), path));
        EXPECT_TRUE(sameBytes(eng::test::readText(path), big));

        std::string raw;
        // The raw client reports success as 0, where HttpClient gives the HTTP status 200.
        EXPECT_EQ(rawGet(url(site, "/files/big.bin"), raw), 0);
        EXPECT_TRUE(sameBytes(raw, big));
    }
}

TEST_F(EngineNginxTest, CertificateForAnotherNameIsRefusedByEveryClient)
{
    for (const Site& site : kRefused) {
        SCOPED_TRACE(site.name);
        const Reply got = perform(url(site, "/files/big.bin"));
        EXPECT_FALSE(got.succeed);
        // The TLS handshake fails before any HTTP answer, so there is no status and the code is 0.
        EXPECT_EQ(got.code, 0);
        const std::string path = host.writableFile(std::string("refused-") + site.name + ".bin");
        EXPECT_FALSE(engineDownload(url(site, "/files/big.bin"), path));
        EXPECT_TRUE(eng::test::readText(path).empty());
        std::string raw;
        EXPECT_EQ(rawGet(url(site, "/files/big.bin"), raw), TKHttpClient::RES_CONNECT);
    }
}

TEST_F(EngineNginxTest, WithoutTheCaSettingTheTestCaIsNotTrusted)
{
    // The trust member set the CA before the body began, so the setting is taken back here, ahead
    // of the first request. The site is one whose certificate matches its host, which leaves the
    // unknown CA as the reason for refusal.
    eng::setDefaultSslCaFile("");
    const Site& site = kTrusted[0];
    EXPECT_FALSE(perform(url(site, "/files/big.bin")).succeed);
    EXPECT_FALSE(engineDownload(url(site, "/files/big.bin"), host.writableFile("untrusted.bin")));
    std::string raw;
    EXPECT_EQ(rawGet(url(site, "/files/big.bin"), raw), TKHttpClient::RES_CONNECT);
}

} // namespace
