#pragma once

#include <cstdint>

#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "tests/games/VuduTestSupport.h"

namespace vudulayers {

// A loopback game server of id 30 as the one server of one Vudu room for 0 to 100000 coins, so
// that a change of server or a continue finds it.
inline void listVuduServer(uint16_t port)
{
    vudutest::listGameServer(ns_vudu_classic::DevaDariviz_GameView::kGameId, port);
}

} // namespace vudulayers
