#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Host.h"
#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "engine/network/HttpClient.h"
#include "engine/network/SslTrust.h"
#include "framework/TKKeys.h"
#include "net/IFileDownloader.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"
#include "net/TKHttpStream.h"
#include "net/TKWebClient.h"

namespace nettest {

// Clean name resolution, keys, seams and web client around every test; HTTP DNS off.
class WebFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKHttpClient::ResetNameResolution();
        TKHttpClient::SetDPlus(0);
        NetWebKeys::ResetOverrides();
        NetWebServices::Reset();
    }

    void TearDown() override
    {
        TKWebClient::destroyInstance();
        TKWebClient::ResetFailover();
        TKHttpClient::ResetNameResolution();
        NetWebKeys::ResetOverrides();
        NetWebServices::Reset();
        eng::setDefaultSslCaFile("");
        TKKeys::destroyInstance();
    }

    // Seconds of the test clock.
    void setWall(double seconds) { host.setWall(seconds); }

    eng::test::Host host;
};

// Download receiver that keeps the size and every byte.
class RecordingReceiver : public IFileDownloader {
public:
    int64_t total = -1;
    std::string data;
    void CallBackFileSize(int64_t size) override { total = size; }
    void CallBackFileData(char* bytes, int length) override { data.append(bytes, static_cast<std::size_t>(length)); }
};

// Two loopback HTTPS servers answering "secret" on /s, one with a certificate for
// "localhost" (and 127.0.0.1) and one for another name; both clients trust their CA while
// they live.
struct TlsServerPair {
    TlsServerPair()
        : right({eng::test::testCertificates().localhostCert, eng::test::testCertificates().localhostKey}),
          wrong({eng::test::testCertificates().otherCert, eng::test::testCertificates().otherKey})
    {
        eng::setDefaultSslCaFile(eng::test::testCertificates().caFile);
        right.on("/s", eng::test::HttpReply::text(200, "secret"));
        wrong.on("/s", eng::test::HttpReply::text(200, "secret"));
    }
    ~TlsServerPair() { eng::setDefaultSslCaFile(""); }

    eng::test::HttpTestServer right;
    eng::test::HttpTestServer wrong;
};

inline std::string okHead(const std::string& extra = "")
{
    return "HTTP/1.0 200 OK\r\n" + extra + "\r\n";
}

} // namespace nettest
