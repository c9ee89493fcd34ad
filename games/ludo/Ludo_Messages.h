#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "games/ludo/Ludo_Tools.h"

class TKByteReader;

// The Ludo server messages as the view reads them. Each reader checks the whole message first
// (its length, the server seats against the table's seat count, pieces 0..3, steps -1..56) and
// fills its record only when the message may be acted on; a refused message is logged.
namespace ns_ludo {

constexpr int kRecordCount = 4;

// Server messages.
enum : uint16_t {
    kLudoStartNotice = 0xA001,
    kLudoRollReq = 0xA002,
    kLudoDiceNotice = 0xA003,
    kLudoMoveReq = 0xA004,
    kLudoMoveNotice = 0xA005,
    kLudoTurnNotice = 0xA006,
    kLudoGameInfoNotice = 0xA007,
    kLudoFinishNotice = 0xA008,
    kLudoResultNotice = 0xA009,
    kLudoLeaveReq = 0xA010,
    kLudoLeaveNotice = 0xA011,
    kLudoGmCommand = 0xA020,
};

// Layout sizes, head included (the reconnect part has no head).
constexpr std::size_t kDiceNoticeSize = 20;
constexpr std::size_t kMoveNoticeSize = 18;
constexpr std::size_t kTurnNoticeSize = 13;
constexpr std::size_t kFinishNoticeSize = 24;
constexpr std::size_t kResultItemSize = 264;
constexpr std::size_t kResultItemsAt = 16;
constexpr std::size_t kResultNoticeSize = kResultItemsAt + kRecordCount * kResultItemSize;
constexpr std::size_t kSeatScoreSize = 48;
constexpr std::size_t kSeatScoresAt = 12;
constexpr std::size_t kGameInfoNoticeSize = kSeatScoresAt + kRecordCount * kSeatScoreSize;
constexpr std::size_t kLeaveNoticeSize = 14;
constexpr std::size_t kOwnLeaveNoticeSize = 20;
constexpr std::size_t kReconnectStepsAt = 4;
constexpr std::size_t kReconnectScoresAt = 68;
constexpr std::size_t kReconnectInfoSize = kReconnectScoresAt + kRecordCount * kSeatScoreSize;
constexpr std::size_t kRollReqSize = 12;
constexpr std::size_t kMoveReqSize = 16;
constexpr std::size_t kLeaveReqSize = 16;
constexpr std::size_t kGmCommandSize = 28;

inline bool IsServerSeat(int seat, int seatCount) { return seat >= 0 && seat < seatCount; }

struct LudoDiceNotice {
    int serverSeat = -1;
    int dice = 0;
    int32_t combo = 0;
};

struct LudoMoveNotice {
    int serverSeat = -1;
    int piece = 0;
    int step = 0;
    // The captured piece, both -1 for none (also when the seat is not at this table).
    int capturedServerSeat = -1;
    int capturedPiece = -1;
    // The corner of the capture emote, -1 for none.
    int emoteServerSeat = -1;
    bool HasCapture() const { return capturedServerSeat >= 0 && capturedPiece >= 0; }
};

struct LudoFinishNotice {
    int serverSeat = -1;
    int place = 0;
    int64_t coins = 0;
};

struct LudoLeaveNotice {
    int serverSeat = -1;
    int place = 0;
    int32_t kind = -1; // read only for the own seat
};

struct LudoSeatScore {
    int serverSeat = -1;
    int place = 0;
    std::string name;
    int32_t dies = 0;
    int32_t kills = 0;
    int32_t sixes = 0;
};

struct LudoResultItem {
    int serverSeat = -1;
    int place = 0;
    int vip = 0;
    std::string head;
    std::string name;
    int32_t userId = 0;
    int32_t headType = 0;
    int32_t frameId = 0;
    int64_t winAmount = 0;
    int64_t coins = 0;
};

struct LudoReconnectInfo {
    int serverSeat = -1; // the player to act, -1 for none
    int dice = -1;       // -1 not rolled yet
    // The steps of each server seat below the seat count; a seat with a step out of range is
    // left out (false in `hasSteps`).
    int32_t steps[kRecordCount][kPiecesPerSeat] = {};
    bool hasSteps[kRecordCount] = {};
    std::vector<LudoSeatScore> scores;
};

bool ReadDiceNotice(TKByteReader& reader, int seatCount, LudoDiceNotice& out);
bool ReadMoveNotice(TKByteReader& reader, int seatCount, LudoMoveNotice& out);
bool ReadTurnNotice(TKByteReader& reader, int seatCount, int& serverSeat);
bool ReadFinishNotice(TKByteReader& reader, int seatCount, LudoFinishNotice& out);
// `ownServerSeat`: the kind at +16 is read (and must be there) only for that seat.
bool ReadLeaveNotice(TKByteReader& reader, int seatCount, int ownServerSeat, LudoLeaveNotice& out);
// Records of empty seats are skipped, records of seats not at the table too (logged).
bool ReadGameInfoNotice(TKByteReader& reader, int seatCount, std::vector<LudoSeatScore>& out);
bool ReadResultNotice(TKByteReader& reader, int seatCount, std::vector<LudoResultItem>& out);
// The game's part of the relogin answer (no head); only the steps and scores of the first
// seat-count records are read.
bool ReadReconnectInfo(TKByteReader& reader, int seatCount, LudoReconnectInfo& out);

// Requests, head left zero for the sender to fill.
std::vector<char> MoveReq(int piece);
std::vector<char> LeaveReq(int32_t kind);
std::vector<char> GmCommand(int32_t command, int32_t value, int32_t position);

} // namespace ns_ludo
