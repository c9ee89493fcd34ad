#pragma once

#include <string>

#include "games/vudu_common/VuduPlayerDetailWindow.h"

namespace ns_vudu_plus {

// The profile pop-up of a player at the Vudu plus table, with the face props that can be thrown
// at another player's seat.
class VuduPlus_PlayerDetail : public ns_vudu_common::VuduPlayerDetailWindow {
public:
    explicit VuduPlus_PlayerDetail(int clientSeat) : VuduPlayerDetailWindow(clientSeat) {}
    static VuduPlus_PlayerDetail* create(int clientSeat);

    const char* GetLogClassName() const override { return "VuduPlus_PlayerDetail"; }

    // "ID:" and the id whose third to sixth digits, where the id has them, are masked.
    static std::string MaskedId(int userId);

protected:
    QZA_TableInfo* Table() const override;
    std::string IdText(int userId) const override { return MaskedId(userId); }
};

} // namespace ns_vudu_plus
