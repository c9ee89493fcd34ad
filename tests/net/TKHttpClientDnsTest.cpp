#include <gtest/gtest.h>

#include "support/HttpTestServer.h"
#include "support/Recorders.h"
#include "net/WebTestSupport.h"
#include "framework/TKCipher.h"

using eng::test::HttpReply;
using eng::test::HttpTestServer;

namespace {

class TKHttpClientDnsTest : public nettest::WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(NetWebKeys::Text("http_dns", "des_key", m_key));
        NetWebKeys::Override("http_dns", "service_address", "127.0.0.1:" + std::to_string(m_service.port()));
        TKHttpClient::SetDPlus(1);
        setWall(100000);
    }

    // The service's answer for a list of addresses.
    void answer(const std::string& plain)
    {
        const std::string cipher = TKHttpClient::DES_Encrypt(plain, m_key, 0);
        m_service.on("/d", HttpReply::text(200, CharArrayToHexString(cipher.data(), static_cast<int>(cipher.size()))));
    }

    std::string m_key;
    HttpTestServer m_service;
};

} // namespace

TEST_F(TKHttpClientDnsTest, DesRoundTripAndPadding)
{
    const std::string texts[] = {"", "a", "12345678", "host.example.com"};
    for (const std::string& text : texts) {
        const std::string cipher = TKHttpClient::DES_Encrypt(text, m_key, 0);
        EXPECT_EQ(cipher.size(), (text.size() / 8 + 1) * 8) << text;
        EXPECT_EQ(TKHttpClient::DES_Encrypt(cipher, m_key, 1), text);
    }
    const char bytes[] = {0x00, 0x1f, static_cast<char>(0xab)};
    EXPECT_EQ(TKHttpClient::des_CharArrayToHexString(bytes, 3), "001fab");
}

TEST_F(TKHttpClientDnsTest, AnswersComeFromTheCacheForAnHour)
{
    answer("10.0.0.1;10.0.0.2");
    const std::string first = TKHttpClient::GetIPFromMapDPlusUrl("svc.example");
    EXPECT_TRUE(first == "10.0.0.1" || first == "10.0.0.2") << first;
    ASSERT_EQ(m_service.requestCount(), 1u);
    const std::string cipher = TKHttpClient::DES_Encrypt(std::string("svc.example"), m_key, 0);
    EXPECT_EQ(m_service.requests()[0].query,
              "dn=" + TKHttpClient::des_CharArrayToHexString(cipher.data(), static_cast<int>(cipher.size())) + "&id=24");

    setWall(100000 + 3599);
    EXPECT_FALSE(TKHttpClient::GetIPFromMapDPlusUrl("svc.example").empty());
    EXPECT_EQ(m_service.requestCount(), 1u);

    answer("10.0.0.9");
    setWall(100000 + 3600);
    EXPECT_EQ(TKHttpClient::GetIPFromMapDPlusUrl("svc.example"), "10.0.0.9");
    EXPECT_EQ(m_service.requestCount(), 2u);
}

TEST_F(TKHttpClientDnsTest, OnlyDottedIPv4AnswersAreAccepted)
{
    eng::test::LogRecorder logs;
    answer("10.0.0.1;evil.example;::1;300.1.1.1;1.2.3");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TKHttpClient::GetIPFromMapDPlusUrl("mixed.example"), "10.0.0.1");
    EXPECT_TRUE(logs.contains("non-IPv4 entry"));

    answer("evil.example");
    EXPECT_TRUE(TKHttpClient::GetIPFromMapDPlusUrl("bad.example").empty());
    EXPECT_TRUE(TKHttpClient::GetIPFromMapDPlusUrl("bad.example").empty());
    EXPECT_EQ(m_service.requestCount(), 3u) << "nothing is cached for an answer without addresses";

    m_service.on("/d", HttpReply::text(200, "zz-not-hex"));
    EXPECT_TRUE(TKHttpClient::GetIPFromMapDPlusUrl("garbage.example").empty());
}

TEST_F(TKHttpClientDnsTest, ConnectionGoesToTheLookedUpAddressWithTheHostName)
{
    HttpTestServer target;
    target.on("/p", HttpReply::text(200, "via dns"));
    answer("127.0.0.1");
    TKHttpClient client;
    char out[256];
    int outLen = 0;
    const std::string url = "http://svc.example:" + std::to_string(target.port()) + "/p";
    ASSERT_EQ(client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLen, nullptr, 0), 0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(outLen)), "via dns");
    EXPECT_EQ(target.requests().at(0).header("Host"), "svc.example");
    EXPECT_STREQ(client.GetConnectIP(), "127.0.0.1");
}

TEST_F(TKHttpClientDnsTest, NumericHostsAndFixedAddresses)
{
    HttpTestServer target;
    target.on("/p", HttpReply::text(200, "fixed"));
    TKHttpClient client;
    char out[256];
    int outLen = 0;
    EXPECT_EQ(client.GetWebsiteContent(target.url("/p").c_str(), out, sizeof(out), outLen, nullptr, 0), 0);
    EXPECT_EQ(m_service.requestCount(), 0u) << "a numeric host never asks HTTP DNS";

    TKHttpClient::SetDPlus(0);
    const std::string url = "http://nohost.invalid:" + std::to_string(target.port()) + "/p";
    EXPECT_EQ(client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLen, nullptr, 0), TKHttpClient::RES_NO_HOST);
    TKHttpClient::AddDNSInfo("nohost.invalid", "127.0.0.1");
    ASSERT_EQ(client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLen, nullptr, 0), 0);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(outLen)), "fixed");
    EXPECT_EQ(target.requests().back().header("Host"), "nohost.invalid");
    EXPECT_EQ(m_service.requestCount(), 0u);
}

TEST_F(TKHttpClientDnsTest, NamedServiceAddressIsRefusedWithoutAskingRoundAgain)
{
    eng::test::LogRecorder logs;
    NetWebKeys::Override("http_dns", "service_address", "localhost:" + std::to_string(m_service.port()));
    answer("127.0.0.1");
    std::vector<std::string> ips;
    EXPECT_NE(TKHttpClient::GetIPFromDPlusDRS("svc.example", ips), 0);
    EXPECT_TRUE(ips.empty());
    EXPECT_TRUE(TKHttpClient::GetIPFromMapDPlusUrl("svc.example").empty());
    EXPECT_EQ(m_service.requestCount(), 0u);
    EXPECT_TRUE(logs.contains("HTTP DNS service address is not numeric"));
}
