/*
 * Feeds the shared detail table with rows collected from the Vudu plus table, read each time
 * ResultRows is called, and sets a coin font size of 23.
 */
#include "games/vudu_plus/VuduPlus_ResultDetail.h"

#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

VuduPlus_ResultDetail::VuduPlus_ResultDetail() : VuduResultDetailTable("VuduPlus_ResultDetail")
{
    m_fCoinFontSize = 23;
}

VuduPlus_ResultDetail* VuduPlus_ResultDetail::create()
{
    auto* detail = new VuduPlus_ResultDetail();
    detail->autorelease();
    return detail;
}

std::vector<ns_vudu_common::VuduResultRow> VuduPlus_ResultDetail::ResultRows() const
{
    return ns_vudu_common::CollectResultRows(VuduPlus_TableInfo::sharedVuduPTableInfo());
}

} // namespace ns_vudu_plus
