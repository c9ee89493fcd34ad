#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/vudu_common/VuduResultCards.h"
#include "scene/BaseView.h"

struct QZA_PlayerNode;

namespace eng::ui {
class Layout;
}

namespace ns_vudu_common {

// One row of the detail table, read from a game's result entry.
struct VuduResultRow {
    int clientSeat = -1;
    const QZA_PlayerNode* player = nullptr; // null: no avatar and no name
    int64_t winCoins = 0;
    int32_t score = 0;
    std::vector<signed char> cards; // cards left, highest first
};

// Rows of a table model's result list, in its order; Item has uSeat, iScore, lWinCoins, cCards.
template <typename Table>
std::vector<VuduResultRow> CollectResultRows(Table* table);

// The table of every player of a finished Vudu game over its result screen: avatar, name, coin
// change, hand score and the cards left, the own row marked; a victory and a defeat look.
// Games give their rows; the layout is shared.
class VuduResultDetailTable : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_ResultDetail.csb";
    static constexpr std::size_t kMaxRows = 4;
    static constexpr std::size_t kMaxShownCards = 24;

    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return m_szLogName; }

    void showResult(bool win);
    void onBtnClickClose(eng::Ref* sender);
    void showRank();
    void showEnterAni();

    // The panel holding the rows, or null.
    eng::Node* GetPanel() const;
    eng::ui::Layout* GetMask() const { return m_pMaskLayer; }

protected:
    explicit VuduResultDetailTable(const char* logName);
    // The rows of the finished game, in the order of its sorted result list.
    virtual std::vector<VuduResultRow> ResultRows() const = 0;

    float m_fCoinFontSize = 0; // 0 keeps the layout's size

private:
    void loadRes();
    void initMaskLayer();
    void fillRow(eng::Node* row, const VuduResultRow& entry);

    const char* m_szLogName;
    eng::ui::Layout* m_pMaskLayer = nullptr;
    bool m_bWin = false;
};

template <typename Table>
std::vector<VuduResultRow> CollectResultRows(Table* table)
{
    std::vector<VuduResultRow> rows;
    for (const auto& item : table->m_vcResult) {
        VuduResultRow row;
        row.clientSeat = table->GetClientPosFormMyServerPos(int(item.uSeat));
        row.player = table->GetClientPlayer(row.clientSeat);
        row.winCoins = item.lWinCoins;
        row.score = item.iScore;
        row.cards = SortedResultCards(item.cCards, sizeof(item.cCards));
        rows.push_back(row);
    }
    return rows;
}

} // namespace ns_vudu_common
