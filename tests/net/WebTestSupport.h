#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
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

// A download run on a thread of its own, its client watching `stop` as its stop source.
class StoppableDownload {
public:
    StoppableDownload(TKHttpClient& client, const std::string& url, const std::string& proxyUrl = "")
        : m_client(client)
    {
        client.SetStopSource(&stop);
        m_thread = std::thread([this, url, proxyUrl] {
            const char* proxy = proxyUrl.empty() ? nullptr : proxyUrl.c_str();
            const int rc = m_client.GetDownloadFile(url.c_str(), &receiver, 0, proxy);
            std::lock_guard<std::mutex> lock(m_mutex);
            m_code = rc;
            m_ended = true;
            m_changed.notify_all();
        });
    }
    ~StoppableDownload()
    {
        m_client.m_bStop = true; // a download that failed to end does not outlive the test
        m_thread.join();
        m_client.SetStopSource(nullptr);
    }
    StoppableDownload(const StoppableDownload&) = delete;
    StoppableDownload& operator=(const StoppableDownload&) = delete;

    // The download's result once it has ended; -1000 when it has not (the real-time limit only
    // ends a wait that is failing).
    int waitResult(std::chrono::seconds limit = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, limit, [this] { return m_ended; }) ? m_code : -1000;
    }

    std::atomic<bool> stop{false};
    RecordingReceiver receiver;

private:
    TKHttpClient& m_client;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_ended = false;
    int m_code = -1;
    std::thread m_thread;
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
