// The raw HTTP client against nginx: plain and TLS, kept connections, redirects, answers
// without a length and ranges.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InteropTest.h"
#include "tests/net/WebTestSupport.h"

using interop::Nginx;
using interop::patternBytes;
using interop::sameBytes;
using interop::Site;

namespace {

// The code starts at -1, which is neither success (0) nor anything a test here expects, so an
// unset answer cannot pass.
struct Answer {
    int code = -1;
    std::string body;
};

// 1,048,576 bytes, well above the largest body fetched into it, the 307,200 bytes of big.
constexpr int kCapacity = 1 << 20;

// Without post the client gets a null pointer and length 0, which makes the request a GET. The
// length is given explicitly because bodies may contain zero bytes.
Answer fetch(TKHttpClient& client, const std::string& url, const std::string* post = nullptr)
{
    std::vector<char> out(kCapacity);
    int outLen = 0;
    Answer answer;
    answer.code = client.GetWebsiteContent(url.c_str(), out.data(), kCapacity, outLen, post ? post->data() : nullptr,
                                           post ? static_cast<int>(post->size()) : 0);
    answer.body.assign(out.data(), static_cast<std::size_t>(std::max(outLen, 0)));
    return answer;
}

// The last argument is the proxy's address; null means a direct connection.
Answer download(TKHttpClient& client, const std::string& url, int64_t from = 0)
{
    nettest::RecordingReceiver receiver;
    Answer answer;
    answer.code = client.GetDownloadFile(url.c_str(), &receiver, from, nullptr);
    answer.body = receiver.data;
    return answer;
}

// Counts the bytes of a download without keeping them.
class CountingReceiver : public IFileDownloader {
public:
    // Stays at -1 until a size is reported, so "never told" differs from a size of 0.
    int64_t total = -1;
    int64_t received = 0;
    void CallBackFileSize(int64_t size) override { total = size; }
    void CallBackFileData(char*, int length) override { received += length; }
};

// Every line carries its own number, so a piece lost or repeated in the middle changes the text
// and not just its length.
std::string numberedLines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + " of a page served without a length\n";
    return text;
}

// The third entry reaches the certificate for localhost by IP address and is expected to work, so
// that certificate has to cover both forms. The last one covers the address alone.
const Site kSites[] = {
    {"http", interop::kPlain, "127.0.0.1"},
    {"https-name", interop::kLocalhostCert, "localhost"},
    {"https-ip-with-name-cert", interop::kLocalhostCert, "127.0.0.1"},
    {"https-ip-only-cert", interop::kIpOnlyCert, "127.0.0.1"},
};

class RawClientNginxTest : public nettest::WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        INTEROP_START_NGINX(nginx);
        ASSERT_TRUE(nginx->put("files/a.txt", "hello from nginx"));
        ASSERT_TRUE(nginx->put("files/target.txt", "the target"));
        ASSERT_TRUE(nginx->put("files/big.bin", big));
        // Files under ssi/ pass through nginx's SSI filter and so lose their length; the text
        // contains no SSI directives and comes out unchanged.
        ASSERT_TRUE(nginx->put("ssi/big.txt", text));
    }

    std::string url(const Site& site, const std::string& path) const { return siteUrl(*nginx, site, path); }

    // Waits until a request on a fresh connection is logged: everything sent before it is then
    // in the log too.
    void settleLog(const Site& site)
    {
        // The counter makes each marker new. With a repeated one, waitForLogged() would find the
        // older entry and return at once.
        const std::string marker = "/files/a.txt?settle=" + std::to_string(++m_settles);
        // A client of its own keeps the marker request off the connection under test, whose
        // request numbers some tests check.
        TKHttpClient other;
        ASSERT_EQ(fetch(other, url(site, marker)).code, 0);
        ASSERT_TRUE(nginx->waitForLogged(marker));
    }

    interop::TrustTestCa trust;
    std::unique_ptr<Nginx> nginx;
    const std::string big = patternBytes(300 * 1024);
    // 6000 lines come to 262,890 bytes, too much to arrive in a single read.
    const std::string text = numberedLines(6000);

private:
    int m_settles = 0;
};

TEST_F(RawClientNginxTest, GetAndPostOnEveryAddressForm)
{
    const std::string body = patternBytes(70000, 7); // zero bytes included
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        // One client makes all four requests, so each has to cope with the connection the one
        // before left behind. The /echo answer ends with a close, after which the download needs a
        // new connection.
        TKHttpClient client;
        const Answer small = fetch(client, url(site, "/files/a.txt"));
        EXPECT_EQ(small.code, 0);
        EXPECT_EQ(small.body, "hello from nginx");
        const Answer large = fetch(client, url(site, "/files/big.bin"));
        EXPECT_EQ(large.code, 0);
        EXPECT_TRUE(sameBytes(large.body, big));
        const Answer echoed = fetch(client, url(site, "/echo"), &body);
        EXPECT_EQ(echoed.code, 0);
        EXPECT_TRUE(sameBytes(echoed.body, body));
        const Answer file = download(client, url(site, "/files/big.bin"));
        EXPECT_EQ(file.code, 0);
        EXPECT_TRUE(sameBytes(file.body, big));
    }
}

TEST_F(RawClientNginxTest, CertificateForAnotherNameIsRefusedBeforeAnyRequest)
{
    // Each certificate is signed by the trusted test CA and differs only in the host it names, so
    // the chain alone would be accepted.
    const Site wrong[] = {
        {"name-against-other-name", interop::kOtherNameCert, "localhost"},
        {"ip-against-other-name", interop::kOtherNameCert, "127.0.0.1"},
        {"name-against-ip-only", interop::kIpOnlyCert, "localhost"},
    };
    for (const Site& site : wrong) {
        SCOPED_TRACE(site.name);
        TKHttpClient client;
        EXPECT_EQ(fetch(client, url(site, "/files/a.txt?refused")).code, TKHttpClient::RES_CONNECT);
        EXPECT_EQ(download(client, url(site, "/files/a.txt?refused")).code, TKHttpClient::RES_CONNECT);
    }
    // An entry may be written a moment after the request, so an empty result proves something only
    // once a later request is in the log. The plain listener serves for that, as no certificate
    // can get in its way.
    settleLog(kSites[0]);
    EXPECT_TRUE(nginx->logged("GET", "/files/a.txt?refused").empty());
}

TEST_F(RawClientNginxTest, KeptConnectionCarriesTheFollowingRequests)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        TKHttpClient client;
        // The site's name in the query separates the entries of this pass from those of the
        // others, which share one log.
        const std::string path = std::string("/files/a.txt?kept=") + site.name;
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(fetch(client, url(site, path)).code, 0);
        settleLog(site);
        const auto entries = nginx->logged("GET", path);
        ASSERT_EQ(entries.size(), 3u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].connection, entries[0].connection);
            // The client is new, so its connection starts at 1 and the three requests must be
            // numbered 1, 2 and 3. A reconnect would start again at 1 under another connection
            // number.
            EXPECT_EQ(entries[i].request, static_cast<long>(i + 1));
        }
    }
}

// An error answer on a kept connection is the answer: the request is not sent a second time.
TEST_F(RawClientNginxTest, ErrorAnswerOnAKeptConnectionIsNotSentAgain)
{
    struct Case {
        const char* method;
        const char* path;
        int status;
    } cases[] = {{"GET", "/files/missing.txt", 404}, {"POST", "/files/a.txt", 405}};
    const std::string body = "form=1&amount=250";
    for (const Site& site : kSites) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(site.name) + " " + test.method);
            TKHttpClient client;
            // Each combination of case and site gets an address of its own, so the count below
            // covers this one request.
            const std::string path = std::string(test.path) + "?once=" + site.name;
            // Opens the connection, so that the request under test travels on a kept one, where a
            // client might be tempted to try again.
            ASSERT_EQ(fetch(client, url(site, "/files/a.txt")).code, 0);
            const bool post = std::string(test.method) == "POST";
            EXPECT_EQ(fetch(client, url(site, path), post ? &body : nullptr).code, TKHttpClient::RES_STATUS);
            // After the error answer the same client must still be able to fetch a file.
            EXPECT_EQ(fetch(client, url(site, "/files/a.txt")).code, 0);
            settleLog(site);
            const auto entries = nginx->logged(test.method, path);
            ASSERT_EQ(entries.size(), 1u) << "the request reached nginx " << entries.size() << " times";
            EXPECT_EQ(entries[0].status, test.status);
        }
    }
}

TEST_F(RawClientNginxTest, RedirectTargetIsAnAddressOfTheFile)
{
    // Three forms of Location for one file: a full address, a path from the root, and a name
    // relative to the folder of the request.
    const char* const moved[] = {"/go/url/files/target.txt", "/go/path/files/target.txt", "/files/target.txt.moved"};
    for (const Site& site : kSites) {
        for (const char* path : moved) {
            SCOPED_TRACE(std::string(site.name) + " " + path);
            TKHttpClient client;
            ASSERT_EQ(download(client, url(site, path)).code, TKHttpClient::RES_REDIRECT);
            // Whatever the form, the client has to come up with the full address, port included.
            // For the last one, "target.txt" is resolved against /files/ and becomes
            // /files/target.txt.
            EXPECT_EQ(std::string(client.m_szMoveUrl), url(site, "/files/target.txt"));
            const Answer followed = download(client, client.m_szMoveUrl);
            EXPECT_EQ(followed.code, 0);
            EXPECT_EQ(followed.body, "the target");
        }
    }
}

// nginx answers an HTTP/1.0 request whose length it does not know without chunks and closes.
TEST_F(RawClientNginxTest, AnswerWithoutLengthEndsWhenNginxCloses)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        TKHttpClient client;
        const Answer content = fetch(client, url(site, "/ssi/big.txt"));
        EXPECT_EQ(content.code, 0);
        // Without a length, a connection cut short looks like a normal end, so only comparing the
        // bytes shows whether the whole page came.
        EXPECT_TRUE(sameBytes(content.body, text));
        const Answer file = download(client, url(site, "/ssi/big.txt"));
        EXPECT_EQ(file.code, 0);
        EXPECT_TRUE(sameBytes(file.body, text));
    }
}

// The Host field names the host alone, whatever port the address names; the server still
// finds its site.
TEST_F(RawClientNginxTest, HostFieldNamesTheHostWithoutItsPort)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        TKHttpClient client;
        const Answer answer = fetch(client, url(site, "/host"));
        EXPECT_EQ(answer.code, 0);
        // For the name form this is "localhost" with no ":port" behind it, although the port is
        // not the default one.
        EXPECT_EQ(answer.body, std::string(site.host));
    }
}

TEST_F(RawClientNginxTest, RangeDownloadGetsTheRestAsPartialContent)
{
    for (const Site& site : kSites) {
        SCOPED_TRACE(site.name);
        TKHttpClient client;
        const std::string path = std::string("/files/big.bin?range=") + site.name;
        nettest::RecordingReceiver receiver;
        EXPECT_EQ(client.GetDownloadFile(url(site, path).c_str(), &receiver, 1000, nullptr), 0);
        // The reported size is that of the part still to come, 307,200 - 1000 = 306,200 bytes, not
        // that of the whole file.
        EXPECT_EQ(receiver.total, static_cast<int64_t>(big.size() - 1000));
        EXPECT_TRUE(sameBytes(receiver.data, big.substr(1000)));
        settleLog(site);
        const auto entries = nginx->logged("GET", path);
        // A single entry shows that the client asked for the range straight away, without first
        // requesting the whole file.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].status, 206);
        // The range is open-ended, so the client does not need to know the size of the file
        // beforehand.
        EXPECT_EQ(entries[0].range, "bytes=1000-");
    }
}

// A file past 2 GiB (sparse on the server's side) arrives whole.
TEST_F(RawClientNginxTest, FilePastTwoGibibytesArrivesWhole)
{
    // 2,147,483,648 + 4096 = 2,147,487,744, more than a signed 32-bit integer can hold. The shift
    // is done on int64_t because the result does not fit an int.
    const int64_t size = (int64_t{1} << 31) + 4096;
    // Opened directly because put() would need the whole content in memory. open() creates no
    // folders, so this relies on SetUp() having put files under files/ already.
    const int fd = ::open(nginx->fileOnDisk("files/huge.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // Growing an empty file this way leaves a hole that reads as zeros and takes up almost no disk
    // space.
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
    TKHttpClient client;
    // RecordingReceiver would keep over 2 GiB in memory, so only the length is checked here, not
    // the content.
    CountingReceiver receiver;
    const int code = client.GetDownloadFile(nginx->url("/files/huge.bin").c_str(), &receiver, 0, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(receiver.total, size);
    EXPECT_EQ(receiver.received, size);
}

} // namespace
