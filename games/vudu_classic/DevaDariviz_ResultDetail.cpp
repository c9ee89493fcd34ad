/*
 * Supplies the detail table of a finished match with its rows, collected from the shared table
 * object each time the base class asks, so the results must still be stored there.
 */
#include "games/vudu_classic/DevaDariviz_ResultDetail.h"

#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace ns_vudu_classic {

DevaDariviz_ResultDetail::DevaDariviz_ResultDetail() : VuduResultDetailTable("DevaDariviz_ResultDetail") {}

DevaDariviz_ResultDetail* DevaDariviz_ResultDetail::create()
{
    auto* detail = new DevaDariviz_ResultDetail();
    detail->autorelease();
    return detail;
}

std::vector<ns_vudu_common::VuduResultRow> DevaDariviz_ResultDetail::ResultRows() const
{
    return ns_vudu_common::CollectResultRows(DevaDariviz_TableInfo::sharedVuduCTableInfo());
}

} // namespace ns_vudu_classic
