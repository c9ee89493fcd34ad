/*
 * Declares a ranking row that keeps a copy of its last record next to pointers into its layout.
 */
#pragma once

#include "engine/ui/Widget.h"
#include "games/crash/CrashMessages.h"

namespace ns_crash_game {

// One row of the ranking: name, VIP icon, bet or cash-out multiplier and win.
class CrashGameRankItem : public eng::ui::Widget {
public:
    static constexpr const char* kLayout = "csb/CrashGameRankItem.csb";
    static CrashGameRankItem* create();

    // resultMode picks the win and multiplier look; false picks the bet look.
    void UpdateRankItemInfo(const CrashClientRankBetInfo& row, bool resultMode);
    void InitWaitResultState();
    void SetNameRed(bool red);
    const CrashClientRankBetInfo& GetInfo() const { return m_stInfo; }

private:
    CrashGameRankItem() = default;
    void Build();
    void ShowAmounts(bool bet, bool ratio, bool result, bool line);

    // The layout tree owns these nodes. Apart from m_pRoot they are null when the layout lacks the
    // name, so test them before use.
    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pSelect = nullptr;
    eng::Node* m_pLine = nullptr;
    eng::Node* m_pVip = nullptr;
    eng::Node* m_pName = nullptr;
    eng::Node* m_pRatio = nullptr;
    eng::Node* m_pBet = nullptr;
    eng::Node* m_pResult = nullptr;
    eng::Node* m_pImage4 = nullptr;
    CrashClientRankBetInfo m_stInfo;
};

} // namespace ns_crash_game
