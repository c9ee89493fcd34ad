#pragma once

// The screens the app's flows measure, each reached as its tests reach it.
#include <vector>

#include "bench/app_flows/Measure.h"

namespace appflows {

// The offline Vudu classic match against the robot.
Screen vuduClassicScreen();

// Online table games against the scripted game server.
Screen vuduPlusScreen();
Screen ludoScreen();
Screen congklakScreen();
Screen snakesScreen();
Screen battleShipScreen();
// Online betting games.
Screen crashScreen();
Screen luckyFootballScreen();
Screen baccaVuduScreen();
// Device games.
Screen klondikeScreen();
Screen tripeaksScreen();
// The lobby after a guest login, alone and with each of its big windows open.
std::vector<Screen> lobbyScreens();

} // namespace appflows
