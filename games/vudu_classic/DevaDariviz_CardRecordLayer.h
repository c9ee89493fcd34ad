#pragma once

#include <string>

#include "games/vudu_common/VuduCardRecordPanel.h"

namespace ns_vudu_classic {

// The card counter: a button that opens a panel with one marker per card of the deck; a
// marker stays visible while the player has not seen its card (own hand, plays, own draws).
class DevaDariviz_CardRecordLayer : public ns_vudu_common::VuduCardRecordPanel {
public:
    static constexpr const char* kLayout = "csb/VuduC_CardRecordLayer.csb";

    DevaDariviz_CardRecordLayer() : VuduCardRecordPanel(kLayout) {}
    static DevaDariviz_CardRecordLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_CardRecordLayer"; }

    void refreshAllCard() override;

protected:
    void LogRecordTap(bool opening) override;
};

} // namespace ns_vudu_classic
