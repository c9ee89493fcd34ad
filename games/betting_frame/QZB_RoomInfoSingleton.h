#pragma once

#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_bgame_qz_game {

// The one room model of a betting game, kept in the game's own pointer `Instance`. The pointer
// is set only after the model is fully built, so no base part ever casts down to the game's type.
template <class RoomInfo, RoomInfo*& Instance>
struct QZB_RoomInfoSingleton {
    // Created on first use and installed as the frame's room model.
    static RoomInfo* Share()
    {
        if (!Instance)
            Instance = new RoomInfo();
        QZB_RoomInfo::g_pRoomInfo = Instance;
        return Instance;
    }
    static void Destroy()
    {
        RoomInfo* old = Instance;
        Instance = nullptr;
        delete old;
    }
    // For the game's destructor: a model deleted by other means leaves no dangling pointer.
    static void Forget(const RoomInfo* room)
    {
        if (Instance == room)
            Instance = nullptr;
    }
};

} // namespace ns_bgame_qz_game
