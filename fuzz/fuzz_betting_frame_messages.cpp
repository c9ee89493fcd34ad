// Messages of the betting-game frame on both sockets of its network manager, each as a socket
// hands it over, then frames that release them. The input is a list of records: a flags byte
// (bit 0: the second socket, bit 1: held by an animation while it arrives), a 16-bit length and
// that many bytes. Every connect a message asks for goes to two ports that never answer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>

#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/PortPair.h"
#include "games/betting_frame/JXBBaseGameManage.h"

namespace {

using ns_bgame_qz_game::IBGameCallBack;
using ns_bgame_qz_game::JXBBaseGameManage;

// Takes every report; checks that a reported text ends inside the message.
class Owner : public IBGameCallBack {
public:
    void CallBackGameError(int, int, int, std::string text) override { check(text.size() <= lastLength); }
    void CallBackAuthenResult(int, int, int, int, int) override {}
    void CallBackHandleMainSocketNetMsg(char*, int len) override { check(len >= 12 && len <= 4096); }
    bool CallBackFirstHandleMainSocketNetMsg(char* msg, int len) override { return len > 12 && msg[12] == 'F'; }
    void CallBackHandleAllSocketNetMsg(char*, int len) override { check(len >= 12 && len <= 4096); }
    void CallBackHandleActiveMoney(int, int) override {}
    void CallBackHandleActGameBaseTaskInfo(char*, int len) override { check(len >= 16); }
    void CallBackHandleActGameBaseTaskTips(int, char* text) override
    {
        check(std::string(text).size() <= lastLength);
    }

    std::size_t lastLength = 0;

private:
    static void check(bool holds)
    {
        if (!holds) {
            std::fprintf(stderr, "fuzz_betting_frame_messages: a report outside its message\n");
            std::abort();
        }
    }
};

// Server lists name the pair's ports, whatever addresses they carry.
void pointListsAtThePair(std::string& message, uint16_t port)
{
    if (message.size() < 16 || static_cast<uint8_t>(message[4]) != 0x12 || static_cast<uint8_t>(message[5]) != 0xFF)
        return;
    const uint32_t loopback = htonl(INADDR_LOOPBACK);
    for (std::size_t at = 16; at + 16 <= message.size(); at += 16) {
        for (int i = 0; i < 4; ++i) {
            message[at + i] = static_cast<char>(loopback >> (8 * i));
            message[at + 8 + i] = static_cast<char>(loopback >> (8 * i));
        }
        message[at + 4] = static_cast<char>(port & 0xFF);
        message[at + 5] = static_cast<char>(port >> 8);
        message[at + 6] = message[at + 7] = 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    static fuzz::PortPair* ports = new fuzz::PortPair();
    Owner owner;
    JXBBaseGameManage manager(&owner);
    manager.SetCurrentServer(ClientServerInfo{htonl(INADDR_LOOPBACK), ports->port(), 0, 0});
    std::size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t flags = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1] | (data[at + 2] << 8), size - at - 3);
        std::string message(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        pointListsAtThePair(message, ports->port());
        owner.lastLength = message.size();
        manager.m_iLockMainMsgCount = (flags & 2) ? 1 : 0;
        manager.CallbackTCPReadData(flags & 1, message.data(), static_cast<int>(message.size()));
        manager.m_iLockMainMsgCount = 0;
        manager.ReadMsgUpdate(0.0f);
    }
    while (manager.GetQueuedMsgCount() > 0)
        manager.ReadMsgUpdate(0.0f);
    manager.CloseAllSocketConnect(false);
    ports->releaseAll();
    fuzz::endInput();
    return 0;
}
