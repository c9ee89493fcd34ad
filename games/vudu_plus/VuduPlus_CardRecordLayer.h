#pragma once

#include <string>

#include "games/vudu_common/VuduCardRecordPanel.h"

namespace ns_vudu_plus {

// The card counter of the Vudu plus table: every card of the deck that the player has not seen
// yet (own hand, cards put on the table) keeps its marker.
class VuduPlus_CardRecordLayer : public ns_vudu_common::VuduCardRecordPanel {
public:
    static constexpr const char* kLayout = "csb/VuduP_CardRecordLayer.csb";
    // The bomb that has a second marker, shown only with more than two players.
    static constexpr int kTwinBomb = 85;

    VuduPlus_CardRecordLayer() : VuduCardRecordPanel(kLayout) {}
    static VuduPlus_CardRecordLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_CardRecordLayer"; }

    void refreshAllCard() override;

protected:
    std::string MarkerName(int card) const override;
    void LogRecordTap(bool opening) override;
    bool ScalesRecordButton() const override { return true; }
};

} // namespace ns_vudu_plus
