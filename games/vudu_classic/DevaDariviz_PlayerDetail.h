#pragma once

#include <string>

#include "games/vudu_common/VuduPlayerDetailWindow.h"

namespace ns_vudu_classic {

// The profile pop-up of a seated player, with the face props that can be thrown at another
// player's seat; each prop cools down for a second after a throw.
class DevaDariviz_PlayerDetail : public ns_vudu_common::VuduPlayerDetailWindow {
public:
    explicit DevaDariviz_PlayerDetail(int clientSeat) : VuduPlayerDetailWindow(clientSeat) {}
    static DevaDariviz_PlayerDetail* create(int clientSeat);

    const char* GetLogClassName() const override { return "DevaDariviz_PlayerDetail"; }

    // "ID:" and the id with its third to sixth digits masked.
    static std::string MaskedId(int userId);

protected:
    std::string IdText(int userId) const override { return MaskedId(userId); }
};

} // namespace ns_vudu_classic
