// Room and server lists of all games (web reply 8), and the questions asked of them.
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "scene/GameLogicLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    GameLogicLayer* logic = GameLogicLayer::shareGameLogicLayer();
    if (logic->HandleGameServerRoomInfo(reinterpret_cast<const char*>(data), static_cast<int>(size)) > 0) {
        std::vector<HttpRoomTypeInfo> rooms;
        std::vector<HttpServerInfo> servers;
        logic->GetOneGameRoomInfo(100, rooms, servers);
    }
    fuzz::endInput();
    return 0;
}
