/*
 * Compares the records sent to the tracking address byte for byte with records built by hand. Each
 * test sets the user's or device's facts, sends a log or a report, waits for the request at the
 * test back end and then checks sizes, offsets and fields. The replies matter too: they must not
 * open any message box.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/backend/BackendFixture.h"

namespace backendtest {
namespace {

using eng::test::WebApiBackEnd;

// Builds a fixed-width field, cut or filled up with zero bytes. A value that fills the width gets
// no closing zero, so callers who need one pass a shorter text.
std::string text(const std::string& value, std::size_t width)
{
    std::string field = value.substr(0, width);
    field.resize(width, '\0');
    return field;
}

// A reply with an empty text is just its four-byte result number, which makes it usable as an
// integer field.
std::string le32(int32_t value) { return WebApiBackEnd::ResultReply(value, ""); }

class TrackingTest : public BackendFixture {
protected:
    TrackingTest()
    {
        bridge.setMac("00:11:22:33:44:55");
        UserInfoModel* user = UserInfoModel::getInstance();
        // Both values turn up in the records: the id at offset 108 and the coins in front of the
        // third text.
        user->m_iUserID = 321;
        user->m_lCoins = 1500;
    }

    // The one record that reached the tracking address, its signature checked.
    WebApiBackEnd::Request tracked(std::size_t index = 0)
    {
        // Requests accumulate over a test, so record number index needs index + 1 arrivals.
        EXPECT_TRUE(backEnd.waitForTrackingRequests(index + 1));
        const std::vector<WebApiBackEnd::Request> seen = backEnd.trackingRequests();
        // Gives back an empty request if nothing arrived. The caller's check of the record size
        // then fails, and no missing element is read.
        if (seen.size() <= index)
            return WebApiBackEnd::Request();
        EXPECT_TRUE(seen[index].headOk && seen[index].signatureOk && seen[index].packetOk) << seen[index].method << " " << seen[index].target.substr(0, 80);
        return seen[index];
    }

    // Lets every queued reply arrive (the tracking address answers result 107).
    void drainReplies()
    {
        // All three are needed: a request may be waiting, in the worker's hands or finished but
        // not yet handed over. The two frames afterwards let the last reply take effect.
        ASSERT_TRUE(pumpUntil([] {
            TKWebClient* web = TKWebClient::shareWebClient();
            return web->GetAsyncRequestCount() == 0 && web->GetAsyncResultCount() == 0 && !web->IsWorkerBusy();
        }));
        host.step(2);
    }
};

TEST_F(TrackingTest, BehaviourLogRecordByteForByte)
{
    const std::string longName(70, 'e');
    HttpMgr::getInstance()->SendBehaviourLog(const_cast<char*>(longName.c_str()), 27, 999, 1, 2500, "first-text-long",
                                             "second", "abc", std::string(140, 'p').c_str(), "fifth");
    const WebApiBackEnd::Request request = tracked();
    // 148 bytes come before the body, which has 488: a 64-byte name, four integers (16), two texts
    // of 12 and three of 128.
    ASSERT_EQ(request.record.size(), 636u);
    EXPECT_EQ(request.msgType, 18);
    EXPECT_EQ(WebApiBackEnd::I32At(request.record, 108), 321);
    const std::string body = request.record.substr(148);
    // Each text gives up its last byte for the closing zero: 70 letters become 63,
    // "first-text-long" becomes the 11 of "first-text-" and 140 letters become 127. The third text
    // is sent with the coin balance and a comma in front.
    const std::string expected = text(std::string(63, 'e'), 64) + le32(27) + le32(999) + le32(1) + le32(2500) +
                                 text("first-text-", 12) + text("second", 12) + text("1500,abc", 128) +
                                 text(std::string(127, 'p'), 128) + text("fifth", 128);
    EXPECT_EQ(body, expected);
    EXPECT_TRUE(backEnd.requests().empty()) << "nothing goes to the web API";

    drainReplies();
    EXPECT_TRUE(boxes.empty()) << "the tracking reply is never read";
}

TEST_F(TrackingTest, BehaviourLogWithEmptyThirdTextEndsWithTheComma)
{
    HttpMgr::getInstance()->SendBehaviourLog(const_cast<char*>("send_product"), 27, 999, 1, 10, "", "", "", "", "",
                                             false);
    const WebApiBackEnd::Request request = tracked();
    ASSERT_EQ(request.record.size(), 636u);
    // Offset 252 is 148 plus the 104 bytes of the name, the integers and the two short texts.
    EXPECT_EQ(request.record.substr(252, 128), text("1500,", 128));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TrackingTest, QueuedBehaviourLogWithoutNetworkShowsNothing)
{
    bridge.setNetStatusName("NO NETWORK");
    HttpMgr::getInstance()->SendBehaviourLog(const_cast<char*>("x"), 1, 999, 0, 0, "", "", "", "", "");
    // Ten frames give a queued log the chance to be sent or to raise a message; neither may
    // happen.
    host.step(10);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(backEnd.trackingRequests().empty());
}

TEST_F(TrackingTest, DeviceReportRecordByteForByte)
{
    // The report contains the wall time, so the clock has to be fixed for an exact comparison.
    host.setWall(1700000000);
    bridge.setDeviceFacts();
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_bNewAccount = 1;
    user->m_iLoginType = 0;
    HttpMgr::getInstance()->ReportDeviceInfo();
    const WebApiBackEnd::Request request = tracked();
    ASSERT_EQ(request.record.size(), 1128u);
    EXPECT_EQ(request.msgType, 136);
    // With 39 characters the id is cut to 31 in its first field, but fits whole into the 64-byte
    // field near the end.
    const std::string deviceId = "device-0123456789-0123456789-0123456789";
    const std::string expected =
        text("en_US_with_a_very_long_language", 32) + text(deviceId, 31) + '\0' + le32(0) + text("Brandy", 32) +
        text("Model-X", 32) + text("dev-name", 32) + text("product", 32) + text("arm64-v8a", 32) +
        std::string(128 + 128, '\0') + le32(0) + le32(0) + le32(0) + le32(100) + le32(4000) + le32(8192) +
        le32(65536) + text("WIFI", 32) + std::string(64, '\0') + le32(1700000000) + std::string(48, '\0') +
        text("af-1234567890", 100) + text(deviceId, 64) + le32(1) + std::string(8 + 44, '\0') + text("1", 100);
    // Checks the hand-built text itself, so that a wrong width here is not mistaken for a wrong
    // record.
    ASSERT_EQ(expected.size(), 1128u - 148u);
    EXPECT_EQ(request.record.substr(148), expected);
}

TEST_F(TrackingTest, DeviceReportNamesTheLoginKind)
{
    struct Case {
        int kind;
        const char* text;
    } cases[] = {{0, "1"}, {1, "0"}, {3, "3"}};
    // Each round adds one more request, and i picks the one just sent.
    for (std::size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        UserInfoModel::getInstance()->m_iLoginType = cases[i].kind;
        HttpMgr::getInstance()->ReportDeviceInfo();
        const WebApiBackEnd::Request request = tracked(i);
        ASSERT_EQ(request.record.size(), 1128u);
        // The login kind is the last field, 1128 - 100 = 1028. Kinds 0 and 1 are sent swapped, as
        // "1" and "0", while 3 stays "3".
        EXPECT_EQ(request.record.substr(1028), text(cases[i].text, 100)) << cases[i].kind;
    }
}

} // namespace
} // namespace backendtest
