#pragma once

#include "games/vudu_common/VuduResultDetailTable.h"

namespace ns_vudu_plus {

// The detail table over the Vudu plus result screen: one row per player of the finished game.
class VuduPlus_ResultDetail : public ns_vudu_common::VuduResultDetailTable {
public:
    VuduPlus_ResultDetail();
    static VuduPlus_ResultDetail* create();

protected:
    std::vector<ns_vudu_common::VuduResultRow> ResultRows() const override;
};

} // namespace ns_vudu_plus
