#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "games/vudu_plus/VuduPlus_TableInfo.h"

class TKByteReader;

class QZA_TableInfo;

namespace ns_vudu_plus {

// Message ids of the Vudu plus game server (main socket).
enum VUDUP_MSG_ID : uint16_t {
    VUDUP_MSG_DEAL_CARD_NOTICE = 0xA002,
    VUDUP_MSG_GET_CARD_REQ = 0xA003,
    VUDUP_MSG_GET_CARD_NOTICE = 0xA004,
    VUDUP_MSG_SEND_CARD_REQ = 0xA005,
    VUDUP_MSG_SEND_CARD_NOTICE = 0xA006,
    VUDUP_MSG_RESULT_NOTICE = 0xA007,
    VUDUP_MSG_TEST_CARD_REQ = 0xA099,
    VUDUP_MSG_TEST_CARD_NOTICE = 0xA0A0,
};

// Sizes of the fixed parts.
constexpr std::size_t kVuduMsgHeadSize = 12;
constexpr std::size_t kDealCardNoticeSize = 92;
constexpr std::size_t kDealCardBytes = 56;
constexpr std::size_t kGetCardNoticeSize = 40;
constexpr std::size_t kGetCardBytes = 14;
constexpr std::size_t kSendCardNoticeSize = 48; // the gold cards follow
constexpr std::size_t kReceivedCardBytes = 5;
constexpr std::size_t kResultNoticeSize = 25; // the entries follow
constexpr int kResultMaxEntries = VuduPlus_TableInfo::kSeats;
constexpr std::size_t kTestCardNoticeSize = 188;
constexpr std::size_t kTestCardBytes = 40;
constexpr std::size_t kAgainLoginPartSize = 156;
constexpr std::size_t kAgainLoginCardBytes = 52;
constexpr std::size_t kGetCardReqSize = 12;
constexpr std::size_t kSendCardReqSize = 16;
constexpr std::size_t kTestCardReqSize = 12;

// Server seats are 0..3; anything else names nobody and is skipped.
constexpr bool IsServerSeat(uint32_t seat) { return seat < static_cast<uint32_t>(VuduPlus_TableInfo::kSeats); }
// The client seat of a server seat; -1 for seats of four or more (or nobody seated).
int VuduPlusClientSeat(QZA_TableInfo& table, uint32_t serverSeat);

// The id of a message; 0 when it is shorter than its head.
uint16_t VuduPlusMessageId(const char* data, std::size_t size);

// 0xA002: the deal.
struct VuduDealCardNotice {
    int32_t iPlayerNum = 0;
    std::vector<signed char> vcSelfCards; // up to the first negative byte, at most 56
    int32_t iSelfCardNum = 0;             // 0..56
    signed char cFirstCard = kNoCard;
    uint32_t uFirstSeat = 0;
    int32_t iLeftCardNum = 0;
    int32_t iDirection = 0;
};

// 0xA004: a draw. Stored by the view as it comes (28 bytes).
struct VuduPlusGameGetCardNotice {
    static constexpr int kMaxCards = static_cast<int>(kGetCardBytes);
    uint32_t uSeat = 0;     // who draws
    uint32_t uNextSeat = 0; // whose turn comes next
    uint8_t cUnused = 0;
    signed char caPlayerChangeCard[kGetCardBytes] = {};
    uint8_t cPad = 0;
    int32_t iCardNum = 0; // 0..14
};
// The drawn cards: the first iCardNum bytes, up to the first negative one.
std::vector<signed char> DrawnCards(const VuduPlusGameGetCardNotice& notice);

// 0xA006: a play.
struct VuduSendCardNotice {
    uint32_t uSeat = 0;     // who played
    uint32_t uNextSeat = 0; // whose turn comes next
    signed char cCard = kNoCard;
    uint8_t cColor = kNoShape; // requested shape after the play
    std::vector<signed char> vcReceivedCards; // at most 5
    int32_t iPickTwoNum = 0;
    int32_t iDirection = 0;
    bool bBombArmed = false;
    std::vector<signed char> vcGoldCards; // what of the count lies inside the message
};

// 0xA007: the result, its entries in message order.
struct VuduResultNotice {
    int32_t iEntryNum = 0;
    int32_t iEntrySize = 0;
    uint8_t cResultFlag = 0; // all clear
    int32_t iResultAmount = 0;
    std::vector<VuduPlusResultItem> vcItems;
};

// 0xA0A0 (debug only): every server seat's cards.
struct VuduTestCardNotice {
    std::array<std::vector<signed char>, VuduPlus_TableInfo::kSeats> vcCards;
};

// The game's part of the re-login reply (offsets from the part's start).
struct VuduPlusAgainLoginInfo {
    signed char cNowCard = kNoCard;
    uint8_t cNowColor = kNoShape;
    uint8_t cPickTwo = 0;
    int8_t cPlayerNum = 0;
    uint32_t uNowSeat = 0;
    int32_t iLeftTime = 0;
    int32_t iLeftCardNum = 0;
    std::vector<signed char> vcSendCards; // at most 52
    std::vector<signed char> vcSelfCards; // at most 52
    std::array<int32_t, VuduPlus_TableInfo::kSeats> iCardNum = {}; // by server seat
    int32_t iBombArmed = 0;
    int32_t iPickTwoNum = 0;
    int32_t iDirection = 0;
    signed char cBombUnderCard = kNoCard;
    uint32_t uLastSeat = 0;
};

// Each parser reads a whole message (head included, the re-login part without one) and
// answers false (logged), leaving `out` untouched, when it is too short or a seat, count,
// card, shape or direction is out of range.
bool ParseDealCardNotice(const char* data, std::size_t size, VuduDealCardNotice& out);
bool ParseGetCardNotice(const char* data, std::size_t size, VuduPlusGameGetCardNotice& out);
bool ParseSendCardNotice(const char* data, std::size_t size, VuduSendCardNotice& out);
bool ParseResultNotice(const char* data, std::size_t size, VuduResultNotice& out);
// The result's parts, for the table model: whether `count` entries of `entrySize` bytes fit
// after the result head, each of a seat 0..3, and one entry read at `at`.
bool ResultEntriesFit(const TKByteReader& reader, int32_t count, int32_t entrySize);
VuduPlusResultItem ReadResultItem(TKByteReader& reader, std::size_t at);
// Refused unless the debug setting is on.
bool ParseTestCardNotice(const char* data, std::size_t size, VuduTestCardNotice& out);
bool ParseAgainLoginPart(const char* data, std::size_t size, VuduPlusAgainLoginInfo& out);

// Requests, head included (marker and id set).
std::array<char, kGetCardReqSize> BuildGetCardReq();
// VuduSendCardReq: the card and the requested shape (255 none).
std::array<char, kSendCardReqSize> BuildSendCardReq(signed char card, uint8_t color);
std::array<char, kTestCardReqSize> BuildTestCardReq();

} // namespace ns_vudu_plus
