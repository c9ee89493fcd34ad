#pragma once

#include <cstdint>
#include <deque>

#include "engine/base/Types.h"
#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_bacca_vudu {

// One round's area results, areas 0 to 3: 0 the area won, 1 tie, 2 the banker won.
struct BRVuduHistoryInfo {
    int32_t iResult[4];
};

// Bacca vudu's room model: own bets, auto-bet record, area totals, the deal and its points,
// the result block, the history and the held stop notice; the bet and auto-bet checks.
class BaccaVuduRoomInfo : public ns_bgame_qz_game::QZB_RoomInfo {
public:
    static constexpr int kAreaCount = 4;
    static constexpr int kChipCount = 10;
    static constexpr std::size_t kHistoryLimit = 8;
    static constexpr int kResultSize = 112;
    static constexpr int kStopNoticeSize = 96;
    static constexpr int kHandSize = 8;
    static constexpr int kCardsInHand = 5;

    BaccaVuduRoomInfo();
    ~BaccaVuduRoomInfo() override;

    // The one room model, created on first use and installed as the frame's on every call.
    static BaccaVuduRoomInfo* shareBWRoomInfo();
    static void Destroy_RoomInfo();

    void Reset() override;
    void OneGameReset() override;
    void AddPlayerNodeToTable(const char* msg, int len, bool own) override;

    // Books a bet (a negative amount undoes one); false for an area outside 0 to 3.
    bool AddBetMoney(int area, int64_t amount);
    void AddLastOneBetMoney(int area, int64_t amount);
    void ClearLastOneBetMoney();
    // The result block and the coins after the round; false (nothing kept) when too short.
    bool SetLocalGameResult(const char* msg, int len);
    // Five card bytes of each hand, the points added up and the round's history record.
    void SetCards(const char* banker, const char (*areas)[kHandSize]);
    // The 8 history records of a joining snapshot (4 signed bytes each) replace the history.
    void SetHistoryFromSnapshot(const char* records);

    static int GetCardPoint(char c);
    static int GetHandPoint(const char* hand);
    static int ResultTimes(int areaTotal, int bankerTotal);
    int GetResultTimes(int area) const;
    int CheckCanBet(int area) const;
    // The rules of the bet check for an amount (a tap's chip or an auto bet's record).
    int CheckBetAmount(int area, int64_t amount) const;
    // What a refusal may take back on an area: at most what is booked, never negative.
    int64_t RevertableAmount(int area, int64_t amount) const;
    int CheckCanAutoBet();

    // The game info of 0xE001: chips 0 to 9, the round and the area limit.
    int64_t ChipValue(int index) const;
    int64_t RoundLimit() const;
    int64_t AreaLimit() const;
    // Positive and ascending chip values; otherwise bets are refused.
    bool ChipsValid() const;
    int64_t SelectedChipValue() const;
    // The highest chip index within the budget, 0 when only chip 0 fits, else -1.
    int AffordableChipIndex(int64_t budget) const;
    // Rounds without bet after a stop notice is applied.
    void CountRoundWithoutBet();
    // The result block's fields.
    int64_t ResultPayout(int area) const;
    int64_t ResultNet() const;
    int64_t ResultWinnings() const;
    int64_t ResultCoins() const;
    int32_t ResultNextRoundTime() const;
    int64_t ResultAreaTotal(int area) const;
    // The auto-bet record's positive amounts added up (overflow-safe; a huge sum saturates).
    int64_t AutoBetSum() const;

    int64_t m_llSelfBet[kAreaCount];
    int64_t m_llAutoBet[kAreaCount] = {}; // kept by Reset: the amounts auto bet repeats
    int64_t m_llAreaTotal[kAreaCount];
    int64_t m_llSelfTotal;
    int64_t m_llRoundStartMoney;
    char m_szResult[kResultSize];
    int32_t m_iBankerPoint;
    int32_t m_iAreaPoint[kAreaCount];
    char m_szBankerCards[kHandSize];
    char m_szAreaCards[kAreaCount][kHandSize];
    int32_t m_iOnlineNum;
    int32_t m_iPreferredChip = -1;
    int32_t m_iRoundsNoBet = 0;
    std::deque<BRVuduHistoryInfo> m_dqHistory;
    eng::Vec2 m_ptOtherPos;
    eng::Vec2 m_ptSelfPos;
    uint8_t m_cAutoBet;
    char m_szStopNotice[kStopNoticeSize];
    bool m_bStopNoticeHeld;

private:
    int64_t GameInfoValue(int offset) const;
};

extern BaccaVuduRoomInfo* g_pBandarTableInfo;

// a + b and a * b of coins, false on overflow.
bool AddCoins(int64_t a, int64_t b, int64_t& out);
bool MulCoins(int64_t a, int64_t b, int64_t& out);

} // namespace ns_bacca_vudu
