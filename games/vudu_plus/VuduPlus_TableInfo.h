#pragma once

#include <cstdint>
#include <vector>

#include "games/table_frame/QZA_TableInfo.h"
#include "games/vudu_plus/VuduPlus_CardRule.h"

namespace ns_vudu_plus {

// Screen position of a client seat.
enum VUDUP_PLAYER_DIRECTION : int { VUDUP_LEFT = 0, VUDUP_BOTTOM = 1, VUDUP_RIGHT = 2, VUDUP_TOP = 3 };

// Stages of a match on the own side.
enum VUDUP_GAME_STATE : int { VUDUP_STATE_NONE = 0, VUDUP_STATE_DEALT = 1, VUDUP_STATE_DRAW_NOTICE = 2,
                              VUDUP_STATE_CHOOSE_SHAPE = 3, VUDUP_STATE_SENT = 4, VUDUP_STATE_MY_TURN = 5,
                              VUDUP_STATE_OTHER_TURN = 6, VUDUP_STATE_OVER = 7 };

// One entry of the result notice 0xA007 (77 bytes, packed).
struct VuduPlusResultItem {
    static constexpr int kSize = 77;
    static constexpr int kCardBytes = 40;
    uint32_t uSeat = 0;     // server seat
    int32_t iScore = 0;     // cards left, 0 for the winner
    int32_t iSortValue = 0; // 1 marks the winner
    int64_t lWinCoins = 0;
    int64_t lCoins = 0;     // after the game
    signed char cCards[kCardBytes] = {};
    int32_t iMultiple = 1;
    int32_t iTag = 0; // 1 cap, 2 bankrupt
    uint8_t cExtra = 0;
};

// The table of a Vudu plus match: one instance per process.
class VuduPlus_TableInfo : public QZA_TableInfo {
public:
    static constexpr int kTaskResultSize = 384;
    static constexpr int kSeats = 4;

    // The instance, made on the first call; every call makes it the frame's current table.
    static VuduPlus_TableInfo* sharedVuduPTableInfo();

    VuduPlus_TableInfo();
    ~VuduPlus_TableInfo() override;

    void Reset() override;
    void OneGameReset() override;

    // Appends the cards up to the first negative byte (at most `length`), then sorts the
    // hand by byte, largest first.
    void SetSelfCards(const char* cards, int length);
    // The next occupied client seat after `seat` in the current direction (the seat itself
    // when alone); -1 when nobody sits or the direction is unknown.
    int GetNextPos(int seat);
    // Who moves after the own play of `card`, the own cards being what is left: nobody (-1)
    // when none is, the own seat again after a hold on or a general market, else GetNextPos(1).
    int GetSelfNextPos(char card);
    // VUDUP_PLAYER_DIRECTION of a client seat.
    int GetDirection(int seat);
    // Stores the entries of a result notice; false (list emptied) when they do not fit.
    bool SetLocalGameResult(const char* msg, int length);
    // Copies the task-progress record; false when shorter than the record.
    bool SetLocalTaskResult(const char* msg, int length);

    // What the pile asks of the next card now.
    VuduPlusTableState GetTableState() const;

    uint8_t m_cTestCard = 0;
    uint8_t m_cSelfAutoAtEnd = 0;
    signed char m_cNowCard = kNoCard;
    signed char m_cBombUnderCard = kNoCard;
    uint8_t m_cNowColor = kNoShape;
    uint8_t m_cPickTwo = 0;
    int32_t m_iPlayerNum = 0;
    int32_t m_iLeftCardNum = 0;
    int32_t m_iNowPos = -1;
    int32_t m_iLastPos = -1;
    int32_t m_iGuideStep = 0;
    int32_t m_iDirection = 0; // 0 descending client seats, 1 ascending
    uint8_t m_cBombArmed = 0;
    int32_t m_iPickTwoNum = 0;
    uint8_t m_cResultFlag = 0;
    int32_t m_iResultAmount = 0;
    uint8_t m_cResultShown = 0;
    int32_t m_iGameState = VUDUP_STATE_NONE;
    std::vector<signed char> m_vcSelfCards;
    std::vector<signed char> m_vcSendCards;
    std::vector<signed char> m_vcGetCards;
    std::vector<VuduPlusResultItem> m_vcResult;
    char m_TaskResult[kTaskResultSize] = {};
};

extern VuduPlus_TableInfo* g_VuduPTableInfo;

} // namespace ns_vudu_plus
