#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/WebMsgHead.h"
#include "support/Recorders.h"
#include "tests/backend/BackendFixture.h"

namespace backendtest {
namespace {

using eng::test::WebApiBackEnd;

std::string field(const std::string& record, std::size_t offset, std::size_t width)
{
    return record.substr(offset, width);
}

std::string zeros(std::size_t count) { return std::string(count, '\0'); }

class HttpMgrTest : public BackendFixture {
protected:
    HttpMgrTest()
    {
        bridge.setMac(std::string(40, 'm'));
        bridge.longVersion = "1.2.3456789";
        bridge.setOsVersion("9.1.2");
        user()->m_iUserID = 4711;
        std::memcpy(user()->m_szToken, "0123456789abcdef0123456789ABCDE", 31);
    }
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    // A zero-filled record of `size` bytes whose body bytes count up from 1.
    static std::vector<char> record(std::size_t size)
    {
        std::vector<char> bytes(size, 0);
        for (std::size_t i = WebMsgHead::kSize; i < size; ++i)
            bytes[i] = static_cast<char>(i - WebMsgHead::kSize + 1);
        return bytes;
    }
};

TEST_F(HttpMgrTest, HeadIsFilledFieldByFieldBeforeLogin)
{
    std::vector<char> bytes = record(156);
    HttpMgr::getInstance()->FillPreWebMsgHead(53, bytes.data(), 0);
    const std::string head(bytes.data(), bytes.size());
    EXPECT_EQ(field(head, 0, 32), zeros(32)) << "the signature is not touched";
    EXPECT_EQ(WebApiBackEnd::I32At(head, 32), 148);
    EXPECT_EQ(WebApiBackEnd::I32At(head, 36), 53);
    EXPECT_EQ(WebApiBackEnd::I32At(head, 40), BaseFunc::getInstance()->GetCurrentServerTime());
    EXPECT_EQ(field(head, 44, 40), std::string(40, 'm')) << "40 characters, no terminating zero";
    EXPECT_EQ(WebApiBackEnd::I32At(head, 84), 1);
    EXPECT_EQ(WebApiBackEnd::I32At(head, 88), 10180112);
    EXPECT_EQ(field(head, 92, 8), std::string("1.2.345") + '\0');
    EXPECT_EQ(WebApiBackEnd::I32At(head, 100), 912);
    EXPECT_EQ(WebApiBackEnd::I32At(head, 104), 0);
    EXPECT_EQ(WebApiBackEnd::I32At(head, 108), 4711);
    EXPECT_EQ(field(head, 112, 32), zeros(32)) << "no token before a login";
    EXPECT_EQ(WebApiBackEnd::I32At(head, 144), 0);
    EXPECT_EQ(field(head, 148, 8), std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)) << "the body is untouched";
}

TEST_F(HttpMgrTest, HeadCarriesTheTokenAfterLoginAndAnExplicitUserId)
{
    user()->m_iLoginType = 0;
    struct Case {
        int userId;
        int expected;
    } cases[] = {{0, 4711}, {-3, 4711}, {99, 99}};
    for (const Case& c : cases) {
        std::vector<char> bytes = record(148);
        HttpMgr::getInstance()->FillPreWebMsgHead(2, bytes.data(), c.userId);
        const std::string head(bytes.data(), bytes.size());
        EXPECT_EQ(WebApiBackEnd::I32At(head, 108), c.expected) << c.userId;
        EXPECT_EQ(field(head, 112, 32), std::string("0123456789abcdef0123456789ABCDE") + '\0');
    }
}

TEST_F(HttpMgrTest, SignatureIsTheDigestOfTheRecordAfterItsFirst32BytesAndTheConstant)
{
    std::vector<char> bytes = record(160);
    HttpMgr* mgr = HttpMgr::getInstance();
    mgr->FillPreWebMsgHead(53, bytes.data(), 0);
    ASSERT_TRUE(mgr->Signature(bytes.data(), static_cast<int>(bytes.size())));
    const std::string signedRecord(bytes.data(), bytes.size());
    const std::string expected = WebApiBackEnd::Md5Hex(signedRecord.substr(32) + keys().signSecret);
    EXPECT_EQ(field(signedRecord, 0, 32), expected);

    ASSERT_TRUE(mgr->Signature(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(std::string(bytes.data(), 32), expected) << "signing twice gives the same text";
    bytes[159] ^= 1;
    ASSERT_TRUE(mgr->Signature(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_NE(std::string(bytes.data(), 32), expected);
}

TEST_F(HttpMgrTest, SignatureRefusesRecordsOutsideItsWorkArea)
{
    HttpMgr* mgr = HttpMgr::getInstance();
    std::vector<char> largest(4110, 'x');
    EXPECT_TRUE(mgr->Signature(largest.data(), 4110));
    std::vector<char> tooLong(4111, 'x');
    EXPECT_FALSE(mgr->Signature(tooLong.data(), 4111));
    EXPECT_EQ(std::string(tooLong.data(), 32), std::string(32, 'x')) << "nothing written";
    EXPECT_FALSE(mgr->Signature(largest.data(), 100));
}

// The blocking path against the loopback back end.
TEST_F(HttpMgrTest, BlockingSendOutcomes)
{
    backEnd.answerResult(2, 0, "payload");
    backEnd.answerResult(3, 5, std::string("bad stake\0", 10));
    backEnd.answerResult(4, 107, std::string("session over\0", 13));
    backEnd.answer(6, std::string(300, 'z'));
    struct Case {
        const char* name;
        int msgType;
        bool showError;
        int expected;
        std::vector<std::string> boxes;
        std::vector<std::string> toasts;
        bool overlayKept;
    } cases[] = {
        {"success", 2, true, 0, {}, {}, true},
        {"failure with toast", 3, true, 5, {}, {"bad stake Code[5]"}, false},
        {"failure, quiet", 3, false, 5, {}, {}, false},
        {"session lost, quiet", 4, false, 107, {"session over"}, {}, false},
        {"transport failure", 5, true, -2, {"Network error, please try again.Code["}, {}, false},
        {"reply beyond the buffer", 6, false, -2, {}, {}, false},
    };
    for (const Case& c : cases) {
        boxes.clear();
        toasts.clear();
        BaseFunc::getInstance()->BlockUI(30);
        char reply[256] = {};
        std::vector<char> bytes = record(152);
        const int result = HttpMgr::getInstance()->SendSyncRequest(c.msgType, bytes.data(), 152, reply, sizeof(reply),
                                                                   c.showError);
        EXPECT_EQ(result, c.expected) << c.name;
        ASSERT_EQ(boxes.size(), c.boxes.size()) << c.name;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].text.compare(0, c.boxes[i].size(), c.boxes[i]), 0) << c.name << ": " << boxes[i].text;
        EXPECT_EQ(toasts, c.toasts) << c.name;
        EXPECT_EQ(BaseFunc::getInstance()->IsBlocking(), c.overlayKept) << c.name;
        if (result == 0) {
            EXPECT_EQ(std::string(reply + 4), "payload");
        }
        BaseFunc::getInstance()->unBlockUI();
    }
    const std::vector<WebApiBackEnd::Request> seen = backEnd.requests();
    ASSERT_EQ(seen.size(), 6u);
    for (const WebApiBackEnd::Request& request : seen) {
        EXPECT_TRUE(request.headOk && request.signatureOk && request.packetOk) << request.msgType;
        EXPECT_EQ(request.record.size(), 152u);
    }
    EXPECT_EQ(seen[0].msgType, 2);
}

TEST_F(HttpMgrTest, BackEndRefusesARecordChangedAfterSigning)
{
    backEnd.answerResult(2, 0, "payload");
    std::vector<char> bytes = record(152);
    HttpMgr* mgr = HttpMgr::getInstance();
    mgr->FillPreWebMsgHead(2, bytes.data(), 0);
    ASSERT_TRUE(mgr->Signature(bytes.data(), 152));
    bytes[150] ^= 0x40;
    char reply[64];
    int replyLen = 0;
    EXPECT_NE(TKWebClient::shareWebClient()->BlockGetWebsiteContent(HttpMgr::s_szHttpUrl, reply, sizeof(reply),
                                                                     replyLen, bytes.data(), 152),
              0);
    ASSERT_EQ(backEnd.requests().size(), 1u);
    EXPECT_FALSE(backEnd.requests()[0].signatureOk);
    EXPECT_TRUE(backEnd.requests()[0].packetOk);
}

TEST_F(HttpMgrTest, SessionLostBoxReturnsToLogin)
{
    backEnd.answerResult(4, 107, std::string("again\0", 6));
    char reply[64];
    std::vector<char> bytes = record(148);
    EXPECT_EQ(HttpMgr::getInstance()->SendSyncRequest(4, bytes.data(), 148, reply, sizeof(reply), true), 107);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "again");
    EXPECT_TRUE(static_cast<bool>(boxes[0].action));
    EXPECT_TRUE(toasts.empty()) << "107 shows its box, not the toast";
}

TEST_F(HttpMgrTest, BlockingSendWithoutNetwork)
{
    bridge.setNetStatusName("NO NETWORK");
    for (bool showError : {true, false}) {
        boxes.clear();
        BaseFunc::getInstance()->BlockUI(30);
        char reply[64];
        std::vector<char> bytes = record(148);
        EXPECT_EQ(HttpMgr::getInstance()->SendSyncRequest(2, bytes.data(), 148, reply, sizeof(reply), showError), -1);
        EXPECT_EQ(boxes.size(), showError ? 1u : 0u);
        if (showError) {
            EXPECT_EQ(boxes[0].text, "Network error, please try again.");
        }
        EXPECT_FALSE(BaseFunc::getInstance()->IsBlocking());
    }
    EXPECT_EQ(backEnd.requests().size(), 0u);
}

TEST_F(HttpMgrTest, QueuedReplyReachesItsLayerOrTheClient)
{
    backEnd.answerResult(53, 0, "rooms");
    eng::RefPtr<ReplyLayer> layer(ReplyLayer::make());
    layer->release();
    std::vector<char> bytes = record(156);
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(53, bytes.data(), 156, layer.get()), 0);
    ASSERT_TRUE(pumpUntil([&] { return !layer->replies.empty(); }));
    EXPECT_EQ(layer->replies[0].code, 0);
    EXPECT_EQ(layer->replies[0].msgType, 53);
    EXPECT_EQ(layer->replies[0].bytes, WebApiBackEnd::ResultReply(0, "rooms"));
    ASSERT_EQ(backEnd.requests().size(), 1u);
    EXPECT_TRUE(backEnd.requests()[0].signatureOk);

    std::vector<char> second = record(148);
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(53, second.data(), 148, nullptr), 0);
    EXPECT_TRUE(backEnd.waitForRequests(2));
}

TEST_F(HttpMgrTest, QueuedSendWithoutNetworkFailsLater)
{
    bridge.setNetStatusName("");
    eng::RefPtr<ReplyLayer> layer(ReplyLayer::make());
    layer->release();
    std::vector<char> bytes = record(148);
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(65, bytes.data(), 148, layer.get(), false), 0);
    EXPECT_TRUE(layer->replies.empty()) << "not answered inside the send";
    ASSERT_TRUE(host.runUntil([&] { return !layer->replies.empty(); }, 60));
    EXPECT_EQ(layer->replies[0].code, TKWebClient::CODE_NO_NETWORK);
    EXPECT_EQ(layer->replies[0].msgType, 65);
    EXPECT_TRUE(toasts.empty());

    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(65, bytes.data(), 148, layer.get(), true), -1);
    EXPECT_EQ(toasts, std::vector<std::string>{"Network error"});

    // A layer cancelled before the failure arrives hears nothing.
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(66, bytes.data(), 148, layer.get(), false), 0);
    HttpMgr::getInstance()->CancelAllAsyncRequest(layer.get());
    host.step(30);
    EXPECT_EQ(layer->replies.size(), 1u);

    // The web client answers it: a layer that the web client forgets (as a window leaving the
    // screen does) hears nothing either.
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(67, bytes.data(), 148, layer.get(), false), 0);
    TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(layer.get());
    host.step(30);
    EXPECT_EQ(layer->replies.size(), 1u);
    EXPECT_EQ(backEnd.requests().size(), 0u);
}

// Without the signing constant nothing is sent; the layer hears the failure on a later frame.
TEST_F(HttpMgrTest, QueuedSendWithoutTheSigningConstantIsAnsweredAsFailed)
{
    std::string keysText = eng::Files::getInstance()->getStringFromFile(eng::test::Host::resDir() + "/keys.conf");
    const std::size_t line = keysText.find("secret_key");
    ASSERT_NE(line, std::string::npos);
    keysText.erase(line, keysText.find('\n', line) - line);
    eng::Files::getInstance()->writeStringToFile(keysText, host.writableFile("keys.conf"));
    eng::Files::getInstance()->setSearchPaths({host.writablePath(), eng::test::Host::resDir()});
    TKKeys::destroyInstance();
    eng::test::LogRecorder logs;

    eng::RefPtr<ReplyLayer> layer(ReplyLayer::make());
    layer->release();
    std::vector<char> bytes = record(148);
    EXPECT_EQ(HttpMgr::getInstance()->SendAsyncRequest(57, bytes.data(), 148, layer.get()), -1);
    EXPECT_TRUE(layer->replies.empty()) << "not answered inside the send";
    ASSERT_TRUE(host.runUntil([&] { return !layer->replies.empty(); }, 5));
    EXPECT_EQ(layer->replies[0].code, HttpMgr::kCodeNotSigned);
    EXPECT_EQ(layer->replies[0].msgType, 57);
    EXPECT_TRUE(logs.contains("SendAsyncRequest: msgType[57] not signed, answered as failed"));
    host.step(5);
    EXPECT_EQ(layer->replies.size(), 1u) << "answered once";
    EXPECT_EQ(backEnd.requests().size(), 0u);
}

TEST_F(HttpMgrTest, HistoryHoldEndsWithTimerOne)
{
    HttpMgr* mgr = HttpMgr::getInstance();
    mgr->m_bHistoryRequested = true;
    mgr->SetTimer(HttpMgr::kHistoryTimer, HttpMgr::kHistoryHoldSeconds, 1);
    host.stepSeconds(599);
    EXPECT_TRUE(mgr->m_bHistoryRequested);
    host.stepSeconds(2);
    EXPECT_FALSE(mgr->m_bHistoryRequested);
}

TEST_F(HttpMgrTest, AddressesComeFromTheEnvironmentsSection)
{
    HttpMgr::getInstance();
    EXPECT_EQ(std::string(HttpMgr::s_szHttpUrl), backEnd.apiUrl());
    EXPECT_EQ(std::string(HttpMgr::s_szHttpDadianUrl), backEnd.trackingUrl());
    TKWebClient* web = TKWebClient::shareWebClient();
    EXPECT_TRUE(web->isUrlUseSSL(HttpMgr::s_szHttpUrl));
    EXPECT_EQ(web->GetGameID(), 1);
    EXPECT_EQ(TKWebClient::GetHttpsBlockMethodType(), 1);
}

TEST_F(HttpMgrTest, SurveyCodesComeFromTheKeysFile)
{
    EXPECT_EQ(HttpMgr::GetSurveyCode(1), "a91c07be");
    EXPECT_EQ(HttpMgr::GetSurveyCode(0), "qenbutso");
}

TEST_F(HttpMgrTest, RegistrationAnswersFromTheModels)
{
    user()->SetFlagOne(5, true);
    GameConfModel::getInstance()->SetGameConfFlag(7, true);
    DataModel::s_iSendLoginTime = 1234;
    const SceneServices& slots = SceneServices::Get();
    EXPECT_EQ(slots.getUserId(), 4711);
    EXPECT_EQ(slots.getFlagOne(5), 1);
    EXPECT_EQ(slots.getGameConfFlag(7), 1);
    EXPECT_TRUE(slots.serverListEmpty());
    EXPECT_EQ(slots.takeSendLoginTime(), 1234);
    EXPECT_EQ(slots.takeSendLoginTime(), 0);
    EXPECT_EQ(BaseFunc::getVersion(), "1.2.3456789");
    EXPECT_EQ(BaseFunc::getOSVersion(), 912);
}

} // namespace
} // namespace backendtest
