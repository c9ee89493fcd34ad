/*
 * Supplies the Vudu plus profile window with its table and with a player id whose middle digits
 * are starred out.
 */
#include "games/vudu_plus/VuduPlus_PlayerDetail.h"

#include <algorithm>

#include "framework/BaseFunc.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

namespace {

constexpr std::size_t kMaskFrom = 2;
constexpr std::size_t kMaskLength = 4;

} // namespace

VuduPlus_PlayerDetail* VuduPlus_PlayerDetail::create(int clientSeat)
{
    auto* detail = new VuduPlus_PlayerDetail(clientSeat);
    detail->autorelease();
    return detail;
}

// Masks at most four characters after the first two: 123456789 becomes 12****789, 1234 becomes
// 12**, and an id of one or two digits stays whole.
std::string VuduPlus_PlayerDetail::MaskedId(int userId)
{
    std::string digits = BaseFunc::GetMoneyString(userId, 3);
    if (digits.size() > kMaskFrom) {
        const std::size_t masked = std::min(kMaskLength, digits.size() - kMaskFrom);
        digits.replace(kMaskFrom, masked, std::string(masked, '*'));
    }
    return "ID:" + digits;
}

QZA_TableInfo* VuduPlus_PlayerDetail::Table() const { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

} // namespace ns_vudu_plus
