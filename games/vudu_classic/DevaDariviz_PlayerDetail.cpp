/*
 * Builds the profile pop-up for one seat and masks the middle of the user id it shows.
 */
#include "games/vudu_classic/DevaDariviz_PlayerDetail.h"

#include "framework/BaseFunc.h"

namespace ns_vudu_classic {

DevaDariviz_PlayerDetail* DevaDariviz_PlayerDetail::create(int clientSeat)
{
    auto* detail = new DevaDariviz_PlayerDetail(clientSeat);
    detail->autorelease();
    return detail;
}

std::string DevaDariviz_PlayerDetail::MaskedId(int userId)
{
    std::string digits = BaseFunc::GetMoneyString(userId, 3);
    if (digits.size() <= 2)
        return "ID:" + digits + "****";
    // Overwrites up to four characters from the third on: "12345678" gives "12****78" and "123"
    // gives "12****".
    digits.replace(2, 4, "****");
    return "ID:" + digits;
}

} // namespace ns_vudu_classic
