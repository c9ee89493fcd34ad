#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The records of the snakes-and-ladders game server: incoming ones read whole into plain values
// (false, logged, when a record is too short), outgoing ones built zero-filled at full size.
namespace ns_snake_chess {

constexpr uint16_t kMsgGameStart = 0xA010;
constexpr uint16_t kMsgTurn = 0xA011;
constexpr uint16_t kMsgDiceReq = 0xA012;
constexpr uint16_t kMsgDice = 0xA013;
constexpr uint16_t kMsgMoveEnd = 0xA014;
constexpr uint16_t kMsgChessSkin = 0xA015;
constexpr uint16_t kMsgContinue = 0xA016;
constexpr uint16_t kMsgMapEvent = 0xA017;
constexpr uint16_t kMsgCrazy = 0xA018;
constexpr uint16_t kMsgPropChoice = 0xA01A;
constexpr uint16_t kMsgResult = 0xA020;
constexpr uint16_t kMsgChat = 0xE015;

constexpr std::size_t kHeadSize = 12;
constexpr std::size_t kEventSize = 4;
constexpr std::size_t kGameStartSize = 16;  // then the events
constexpr std::size_t kTurnSize = 36;       // then the events
constexpr std::size_t kDiceSize = 17;       // then the events, unaligned
constexpr std::size_t kContinueSize = 15;
constexpr std::size_t kMapEventSize = 16;
constexpr std::size_t kCrazySize = 24;
constexpr std::size_t kResultCopySize = 96;
constexpr std::size_t kResultMinSize = 49;  // up to the own result byte
constexpr std::size_t kRejoinSize = 24;     // then the events
constexpr std::size_t kGameInfoSize = 44;
constexpr std::size_t kRequestSize = 16;
constexpr std::size_t kChatSize = 272;
constexpr std::size_t kChatTextMax = 255;

constexpr int kSquareCount = 100;
constexpr int kStartSpot = -1;
constexpr int kFinishSquare = 99;

// Event types.
enum SnakeEventType {
    EVENT_LADDER = 1,
    EVENT_SNAKE = 2,
    EVENT_COUPON = 3,
    EVENT_EMOTE = 4,
    EVENT_PROP_LADDER = 5,
    EVENT_STAR = 6,
    EVENT_PROP_CREATE = 7,
    EVENT_PROP_DICE_AGAIN = 8,
    EVENT_PROP_SWAP = 9,
    EVENT_PROP_FORWARD = 10,
    EVENT_PROP_BACKWARD = 11,
    EVENT_PROP_SHIELD = 12,
    EVENT_PROP_LAZY = 13,
    EVENT_PROP_EMPTY = 14,
    EVENT_PROP_WORKER = 15,
    EVENT_PROP_SPRINT = 16,
    EVENT_SPIKE = 17,
    EVENT_PROP_DICE_ODD = 18,
    EVENT_PROP_DICE_EVEN = 19,
    EVENT_PROP_FLY = 20,
    EVENT_WALK = 21,
    EVENT_TRIGGER = 22,
};

constexpr int kFirstProp = 7;
constexpr int kLastProp = 20;
inline bool IsPropType(int type) { return type >= kFirstProp && type <= kLastProp; }
inline bool IsSquare(int square) { return square >= 0 && square < kSquareCount; }

// One change on the board, four signed bytes; passed around as one word, byte 0 lowest.
struct SnakeMapEvent {
    int8_t iStart = 0;
    int8_t iEnd = 0;
    int8_t id = 0;
    int8_t cType = 0;

    static SnakeMapEvent FromWord(uint32_t word);
    uint32_t ToWord() const;
    // The same map item: start, end and type agree.
    bool SameItem(const SnakeMapEvent& other) const;
};

// 0xA010: skins by server seat and the drawn items.
struct SnakeGameStart {
    int skin[2] = {0, 0};
    std::vector<SnakeMapEvent> events;
};
// 0xA011.
struct SnakeTurn {
    int serverSeat = -1;
    int seconds = 0;
    int canRun = 0;
    int seZiNum = 0;
    std::vector<SnakeMapEvent> events;
};
// 0xA013.
struct SnakeDice {
    int serverSeat = -1;
    int value = 0;
    bool fast = false;
    std::vector<SnakeMapEvent> events;
};
// 0xA016.
struct SnakeContinue {
    int serverSeat = -1;
    bool seatContinues[2] = {false, false};
    bool Both() const { return seatContinues[0] && seatContinues[1]; }
};
// 0xA018: dice-prop bits by server seat.
struct SnakeCrazy {
    int props[2] = {0, 0};
    bool crazy = false;
};
// The game's fields of the table information 0xE001.
struct SnakeGameInfo {
    int resType = 0;
    int baseScore = 0;
    int secondCharge = 0;
    float autoDelay = 0.0f;
    int maxPropNum = 0;
    int inviteGame = 0;
};
// The game part of the re-login message 0xE007 (from its first byte).
struct SnakeRejoin {
    int serverSeat = -1;
    int square[2] = {kStartSpot, kStartSpot};
    int step = 0;
    int secondsLeft = 0;
    bool crazy = false;
    int props[2] = {0, 0};
    int skin[2] = {0, 0};
    std::vector<SnakeMapEvent> events;
};
constexpr int kRejoinStepThrow = 9;

bool ReadGameStart(const char* msg, int length, SnakeGameStart& out);
bool ReadTurn(const char* msg, int length, SnakeTurn& out);
bool ReadDice(const char* msg, int length, SnakeDice& out);
bool ReadContinue(const char* msg, int length, SnakeContinue& out);
bool ReadMapEvent(const char* msg, int length, SnakeMapEvent& out);
bool ReadCrazy(const char* msg, int length, SnakeCrazy& out);
// The first 96 bytes of 0xA020, zero-filled past a shorter message.
bool ReadResult(const char* msg, int length, char (&copy)[kResultCopySize]);
bool ReadGameInfo(const char* msg, int length, SnakeGameInfo& out);
bool ReadRejoin(const char* part, int length, SnakeRejoin& out);

// The props of a re-login record's bits, in the order their icons are added.
std::vector<int> RejoinProps(int bits);
// The dice props (16, 19, 18 in that order) whose bits a crazy notice leaves clear.
std::vector<int> ClearedDiceProps(int bits);

// The dice-prop throw: a trigger then a dice restriction, with at least one more event.
bool IsDicePropThrow(const std::vector<SnakeMapEvent>& events);

// Outgoing records, head zeroed (the frame's send fills it).
std::string DiceRequest();
std::string DiceTestRequest(int value);
std::string MoveEndRequest(int serverSeat);
std::string ChessSkinRequest(int skin);
std::string ContinueRequest();
std::string PropChoiceRequest(int prop);
// Free chat text cut to 255 bytes at a UTF-8 character boundary.
std::string ChatRecord(const std::string& text);
// The longest prefix of at most `limit` bytes that ends on a character boundary.
std::string CutUtf8(const std::string& text, std::size_t limit);

// The pot of a match: twice the table's base score, in 64 bits.
inline int64_t PotOf(int32_t baseScore) { return 2 * static_cast<int64_t>(baseScore); }

} // namespace ns_snake_chess
