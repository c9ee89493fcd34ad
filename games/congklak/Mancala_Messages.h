#pragma once

#include <cstdint>

#include "games/congklak/Mancala_TableInfo.h"

// The game server's Congklak messages, read and checked whole before anything acts on them:
// every reader answers false (logged) for a message that is short or out of range.
namespace ns_mancala {

enum : uint16_t {
    kMsgStartNotice = 0xA009,
    kMsgBoardNotice = 0xA010,
    kMsgTurnNotice = 0xA011,
    kMsgPickReq = 0xA012,
    kMsgPickNotice = 0xA013,
    kMsgStepEndReq = 0xA014,
    kMsgStepNotice = 0xA015,
    kMsgStepReq = 0xA016,
    kMsgForceEndReq = 0xA017,
    kMsgResultNotice = 0xA020,
};

// Seeds on the whole board never exceed 7 pits of 7 seeds for each player.
constexpr int kMaxSeeds = 98;

struct CongklakStartNotice {
    int firstMover = 0; // server seat
    int8_t colours[2] = {};
    int stepInterval = 5;
};

struct CongklakBoardNotice {
    CongklakBoardCounts rows[2]; // by server seat; only the row's own colour is read
};

struct CongklakTurnNotice {
    int seat = 0;
    int turnTime = 0;
};

struct CongklakStepNotice {
    uint8_t mode = 0;
    int mover = 0;   // server seat
    uint8_t play = 0;
    uint8_t pit = 0;
    int rowSeat = 0; // server seat whose row holds the pit
    uint8_t counts[2] = {};
    CongklakBoardCounts rows[2];
};

struct CongklakResultNotice {
    int duration = 0;
    uint8_t outcome = 0; // 0 lost, 1 won, 2 draw
    int8_t first[2] = {};
    int8_t second[2] = {};
    uint8_t colours[2] = {};
};

struct CongklakRejoinState {
    int turnSeat = 0;
    int stepInterval = 5;
    CongklakBoardCounts rows[2];
};

bool ReadStartNotice(const char* msg, int length, CongklakStartNotice& out);
bool ReadBoardNotice(const char* msg, int length, CongklakBoardNotice& out);
bool ReadTurnNotice(const char* msg, int length, CongklakTurnNotice& out);
bool ReadPickNotice(const char* msg, int length, int& seat);
bool ReadStepNotice(const char* msg, int length, CongklakStepNotice& out);
bool ReadResultNotice(const char* msg, int length, CongklakResultNotice& out);
// The game part of the re-login message 0xE007, found through its offset at +12.
bool ReadRejoinState(const char* msg, int length, CongklakRejoinState& out);
// The game part itself, as the frame hands it on.
bool ReadRejoinPart(const char* part, int length, CongklakRejoinState& out);

// True when every count lies in 0-98 and both rows together hold at most 98 seeds.
bool BoardFits(const CongklakBoardCounts rows[2]);

} // namespace ns_mancala
