#pragma once

#include <string>

#include "games/vudu_common/VuduResultDetailTable.h"

namespace ns_vudu_classic {

// Every player of the finished online match in one table: avatar, name, coin change, hand
// score and the cards left, the own row marked; a victory and a defeat look.
class DevaDariviz_ResultDetail : public ns_vudu_common::VuduResultDetailTable {
public:
    DevaDariviz_ResultDetail();
    static DevaDariviz_ResultDetail* create();

protected:
    std::vector<ns_vudu_common::VuduResultRow> ResultRows() const override;
};

} // namespace ns_vudu_classic
