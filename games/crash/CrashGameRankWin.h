#pragma once

#include <cstdint>
#include <vector>

#include "framework/TKGameLayer.h"
#include "games/crash/CrashMessages.h"

namespace ns_crash_game {

class CrashGameRankItem;

// The round's bettors: their number, the total bet and the eight leading bettors.
class CrashGameRankWin : public TKGameLayer {
public:
    static constexpr const char* kLayout = "csb/CrashGameRank.csb";
    static CrashGameRankWin* create();
    const char* GetLogClassName() const override { return "CrashGameRankWin"; }
    void onEnter() override;
    // Drops the layout's and the rows' pointers: the next entry builds them again.
    void onExit() override;

    void SetRankTxt(int count, int64_t total);
    void SetAllItemVisible(bool visible);
    void AddRankInfo(const CrashClientRankBetInfo& row, int index);
    void UpdateRankInfo(const CrashClientRankBetInfo& row, int index);
    void RestItemPos();
    void ClearRankItem();
    void SetWaitResultState();
    void SetRandRed(bool red);

    const std::vector<CrashGameRankItem*>& GetItems() const { return m_vcItems; }
    bool IsArranged() const { return m_bArranged; }

private:
    CrashGameRankWin() : TKGameLayer(nullptr) {}

    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pNodeItem = nullptr;
    eng::Node* m_pPlayerNum = nullptr;
    eng::Node* m_pAllBet = nullptr;
    std::vector<CrashGameRankItem*> m_vcItems;
    bool m_bArranged = false;
};

} // namespace ns_crash_game
