#pragma once

#include <functional>
#include <string>

namespace ns_bgame_qz_game {

// What the betting games ask of the lobby controller beyond the table games' services. The
// lobby fills the slots when it is built; an empty slot gives the fallback named beside it.
struct BGameLobbyServices {
    // The authentication result of a betting game with the game id the server named: the
    // interface unblocked and, for 0, the lobby screen removed and the game stored as the last
    // one chosen. Empty: nothing.
    std::function<void(int result, int gameId)> bgameAuthen;
    // Entering a game failed (the lobby takes its screen back). Empty: nothing.
    std::function<void()> enterGameFailed;
    // Relief money: 0 possible, 1 too rich, 2 none left today. Empty: 2.
    std::function<int()> ifCanGetRelief;
    // Per-user stored values ("<name>_<user id>"). Empty: the default, nothing stored.
    std::function<int(const char* name, int defaultValue)> getUserInt;
    std::function<void(const char* name, int value)> setUserInt;
    std::function<std::string(const char* name, const std::string& defaultValue)> getUserString;
    std::function<void(const char* name, const std::string& value)> setUserString;

    static BGameLobbyServices& Get()
    {
        static BGameLobbyServices s_slots;
        return s_slots;
    }
    static void Reset() { Get() = BGameLobbyServices(); }

    static int IfCanGetRelief() { return Get().ifCanGetRelief ? Get().ifCanGetRelief() : 2; }
};

} // namespace ns_bgame_qz_game
