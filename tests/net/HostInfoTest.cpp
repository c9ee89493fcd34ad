/*
 * Checks what HostInfo and HostInfo_Single offer next when the host in use fails: the backup host
 * names, then addresses from DNS over HTTPS, then configured addresses. The fixture runs a
 * loopback resolver, so a test decides the resolver's answer and can count the queries. The last
 * two tests go through TKWebClient, where URLs share host records and a real TLS request moves
 * over to an address.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/HttpTestServer.h"
#include "support/TestCertificates.h"
#include "net/WebTestSupport.h"
#include "net/HostInfo.h"
#include "net/HostInfo_Single.h"
#include "net/UrlInfo.h"

using eng::test::HttpReply;
using eng::test::HttpTestServer;

namespace {

// A loopback DNS-over-HTTPS resolver that the engine's client trusts.
class HostInfoTest : public nettest::WebFixture {
protected:
    // The resolver has to exist before its port can be written into the settings. The CA file
    // makes the client accept the resolver's localhost certificate; without it the lookups would
    // fail at the TLS handshake.
    void SetUp() override
    {
        WebFixture::SetUp();
        const auto& certs = eng::test::testCertificates();
        m_resolver = std::make_unique<HttpTestServer>(HttpTestServer::TlsIdentity{certs.localhostCert, certs.localhostKey});
        eng::HttpClient::getInstance()->setSslCaFile(certs.caFile);
        NetWebKeys::Override("host_failover", "doh_resolver", "127.0.0.1:" + std::to_string(m_resolver->port()));
        // This reply has no Answer list, so a test that does not replace it gets no DNS-over-HTTPS
        // address.
        resolve("{\"Status\":0}");
    }

    // A later call replaces the earlier answer, so it has to come before the failure that triggers
    // the lookup.
    void resolve(const std::string& json) { m_resolver->on("/resolve", HttpReply::text(200, json)); }

    // Marks the host in use failed and moves on, as a failed request does.
    static void fail(HostInfo& info)
    {
        info.SetCurHostError();
        if (info.IsHaveCanUseHost())
            info.UseNextHost();
    }

    std::unique_ptr<HttpTestServer> m_resolver;
};

} // namespace

TEST_F(HostInfoTest, HostNamesComeFirstThenAddresses)
{
    HostInfo info("main.test");
    info.AddBakHostAndDnsIp("backup1.test", "");
    info.AddBakHostAndDnsIp("backup2.test", "");
    // The address belongs to the main host and yet comes after both backup names: names are used
    // up before any address is tried.
    info.AddMainHostDnsIp("10.1.1.1");
    EXPECT_EQ(info.GetUsingHost(), "main.test");
    fail(info);
    EXPECT_EQ(info.GetUsingHost(), "backup1.test");
    fail(info);
    EXPECT_EQ(info.GetUsingHost(), "backup2.test");
    fail(info);
    EXPECT_EQ(info.GetUsingHost(), "10.1.1.1");
    EXPECT_EQ(m_resolver->requestCount(), 3u) << "each host name asked once";
    fail(info);
    EXPECT_FALSE(info.IsHaveCanUseHost());
    // With nothing left, the last host stays in use, and a further failure neither moves it nor
    // asks the resolver again.
    const std::string last = info.GetUsingHost();
    fail(info);
    EXPECT_EQ(info.GetUsingHost(), last);
    EXPECT_EQ(m_resolver->requestCount(), 3u);
}

TEST_F(HostInfoTest, DohAddressesAreAskedOncePreferredAndNeverReused)
{
    // Of the five records, the first and the last are usable. Left out are the alias (type 5), the
    // record under another name and the one whose data is no address.
    resolve(R"({"Answer":[{"name":"api.test","type":1,"data":"10.0.0.1"},)"
            R"({"name":"api.test","type":5,"data":"alias.test."},)"
            R"({"name":"x.internetpositif.id","type":1,"data":"10.9.9.9"},)"
            R"({"name":"api.test","type":1,"data":"not-an-address"},)"
            R"({"name":"api.test","type":1,"data":"10.0.0.2"}]})");
    // The port is kept out of the query but put back behind each address in GetSendHost.
    HostInfo info("api.test:8443");
    info.AddMainHostDnsIp("10.1.1.1");
    std::vector<std::string> seen;
    fail(info);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(info.GetUsing()->GetUseType(), HostInfo_Single::USE_DOH_IP);
        seen.push_back(info.GetUsingHost());
        EXPECT_EQ(info.GetSendHost(), seen.back() + ":8443");
        fail(info);
    }
    // The order among resolved addresses is not part of the check, so they are sorted before
    // comparing.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"10.0.0.1", "10.0.0.2"}));
    EXPECT_EQ(info.GetUsingHost(), "10.1.1.1");
    EXPECT_EQ(info.GetUsing()->GetUseType(), HostInfo_Single::USE_DNS_IP);
    // Three hosts have been used by now, but the name was looked up just once, at the first
    // failure.
    ASSERT_EQ(m_resolver->requestCount(), 1u);
    EXPECT_EQ(m_resolver->requests()[0].query, "name=api.test&type=A");
    fail(info);
    EXPECT_FALSE(info.IsHaveCanUseHost());
    EXPECT_EQ(info.GetUsing()->GetUsedIps().size(), 2u) << "both DNS-over-HTTPS addresses, replaced";

    // Adding them again changes nothing: one was used and replaced earlier, the other is the
    // failed address still in use.
    info.AddMainHostDnsIp("10.0.0.1");
    info.AddMainHostDnsIp("10.1.1.1");
    EXPECT_FALSE(info.IsHaveCanUseHost()) << "used addresses are never offered again";
}

TEST_F(HostInfoTest, DohAnswerNestedTooDeepIsIgnored)
{
    // 200000 nested arrays could exhaust the stack of a parser that recurses without limit. The
    // answer has to count as one without addresses, so failover goes on to the configured address.
    resolve("{\"Answer\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
    HostInfo info("deep.test");
    info.AddMainHostDnsIp("10.1.1.1");
    fail(info);
    EXPECT_EQ(m_resolver->requestCount(), 1u);
    EXPECT_EQ(info.GetUsingHost(), "10.1.1.1");
    EXPECT_EQ(info.GetUsing()->GetUseType(), HostInfo_Single::USE_DNS_IP);
}

TEST_F(HostInfoTest, ConfiguredAddressGivesWayToADohAddress)
{
    HostInfo_Single single("cfg.test");
    single.AddDnsIp("10.1.1.1");
    single.AddDnsIp("short"); // under 7 characters
    // Marks the lookup as done, so the resolver is left alone and the test can supply the resolved
    // address by hand.
    single.m_bDohAsked = true;
    single.SetCurHostError();
    single.TryUseNextHost();
    EXPECT_EQ(single.GetUsingHost(), "10.1.1.1");
    single.m_vcDohIp.push_back("10.0.0.5");
    // No failure is reported before this call: a resolved address replaces a configured one that
    // still works.
    single.TryUseNextHost();
    EXPECT_EQ(single.GetUsingHost(), "10.0.0.5");
    // The replaced address is in the list and can be used later; the 5-character text was not
    // accepted in the first place.
    EXPECT_EQ(single.m_vcDnsIp, std::vector<std::string>{"10.1.1.1"});
}

TEST_F(HostInfoTest, NumericHostNeverAsksAndHasNothingToMoveTo)
{
    HostInfo info("127.0.0.1:9");
    // Before the failure the host itself still counts as usable; afterwards a numeric host has
    // neither a name to look up nor a backup.
    EXPECT_TRUE(info.IsHaveCanUseHost());
    fail(info);
    EXPECT_FALSE(info.IsHaveCanUseHost());
    EXPECT_EQ(info.GetUsingHost(), "127.0.0.1:9");
    EXPECT_EQ(m_resolver->requestCount(), 0u);
}

TEST_F(HostInfoTest, AddressesShareUrlAndHostRecords)
{
    UrlInfo* a = TKWebClient::GetUrlInfo("https://share.test/x?q=1");
    // The query string is not part of the key, so both spellings give the same record.
    EXPECT_EQ(a, TKWebClient::GetUrlInfo("https://share.test/x"));
    UrlInfo* b = TKWebClient::GetUrlInfo("https://share.test/y");
    EXPECT_NE(a, b);
    EXPECT_EQ(a->m_pHostInfo, b->m_pHostInfo);
    EXPECT_EQ(a->m_strScheme, "https://");
    EXPECT_EQ(a->m_strPath, "/x");
    TKWebClient::AddMainDNSInfo("share.test", "10.2.2.2");
    a->SetCurUsingError();
    a->UseNextBackupUrl();
    // The failure was reported through a alone. b follows because the host in use is kept in the
    // shared host record, while the path stays its own.
    EXPECT_EQ(b->GetSendMsgUrl(), "https://10.2.2.2/y");
}

TEST_F(HostInfoTest, FailoverToAnAddressVerifiesTheOriginalHostName)
{
    const auto& certs = eng::test::testCertificates();
    HttpTestServer other({certs.otherCert, certs.otherKey});
    other.on("/api", HttpReply::text(200, "from other.test"));
    HttpTestServer local({certs.localhostCert, certs.localhostKey});
    local.on("/api", HttpReply::text(200, "from localhost"));
    TKWebClient* web = TKWebClient::shareWebClient();

    // Names under .test are reserved and not in public DNS, so the request has to fall back to the
    // address registered below.
    const std::string good = "https://other.test:" + std::to_string(other.port()) + "/api?token=t";
    web->setUrlUseSSL(good, true);
    // The record is keyed by host and port together, which keeps this address apart from the one
    // registered for the second server.
    TKWebClient::AddMainDNSInfo(("other.test:" + std::to_string(other.port())).c_str(), "127.0.0.1");
    char out[256];
    int outLen = 0;
    ASSERT_EQ(web->BlockGetWebsiteContent(const_cast<char*>(good.c_str()), out, sizeof(out), outLen, nullptr, 0), 0);
    EXPECT_EQ(std::string(out), "from other.test");
    ASSERT_EQ(other.requestCount(), 1u);
    // The connection goes to a numeric address, but the TLS server name is still the original
    // host, so the certificate is checked against that.
    EXPECT_EQ(other.requests()[0].serverName, "other.test");
    EXPECT_EQ(other.requests()[0].query, "token=t");

    // The address serves a certificate for another name: refused, nothing is sent there.
    const std::string bad = "https://other.test:" + std::to_string(local.port()) + "/api";
    web->setUrlUseSSL(bad, true);
    TKWebClient::AddMainDNSInfo(("other.test:" + std::to_string(local.port())).c_str(), "127.0.0.1");
    EXPECT_NE(web->BlockGetWebsiteContent(const_cast<char*>(bad.c_str()), out, sizeof(out), outLen, nullptr, 0), 0);
    EXPECT_EQ(local.requestCount(), 0u);
}
