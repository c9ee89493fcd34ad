// Messages of the world-chat client's two sockets as the transport hands them over
// (CallbackTCPReadData). The input is a run of records: one byte picks the socket (bit 0), two
// bytes give the length (little-endian), the message follows (cut at the input's end). The
// addresses of a server list are turned to a loopback port that refuses, so a reconnect ends at
// once. Beside the sanitizers: a message adds at most the records it holds to the list, no stored
// text is longer than 4095 bytes, only a second-socket bulletin queues one record, and a message
// above 10240 bytes is refused.
#include <arpa/inet.h>
#include <cstdio>

#include <cstdlib>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "fuzz/support/FuzzSupport.h"
#include "lobby/social/Lobby_ChatManage.h"
#include "support/TcpTestServer.h"

namespace {

constexpr int kOwnId = 4711;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_chat_messages: %s\n", what);
    std::abort();
}

uint16_t idOf(const std::string& message)
{
    if (message.size() < 12)
        return 0;
    return static_cast<uint16_t>(static_cast<uint8_t>(message[4]) | (static_cast<uint8_t>(message[5]) << 8));
}

// Every entry of a server list points at the refusing port.
void redirectServerList(std::string& message)
{
    static const uint16_t refusing = eng::test::TcpTestServer::unusedPort();
    const uint32_t loopback = inet_addr("127.0.0.1");
    const int32_t port = refusing;
    for (std::size_t at = 16; at + 16 <= message.size(); at += 16) {
        std::memcpy(&message[at], &loopback, 4);
        std::memcpy(&message[at + 4], &port, 4);
    }
}

// A connect a message asked for ends (it is refused) and the client takes its result.
void settle(Lobby_ChatManage* chat)
{
    while (Lobby_ChatManage::IsAsyncConnectPending())
        chat->ReadMsgUpdate();
    chat->ReadMsgUpdate();
}

// The most records a message can add to the list.
std::size_t recordsIn(int index, const std::string& message)
{
    if (index != 0)
        return 0;
    const uint16_t id = idOf(message);
    if (id == Lobby_ChatManage::kChatContent)
        return 1;
    if (id == Lobby_ChatManage::kHistoryMsg)
        return message.size() >= 16 ? (message.size() - 16) / 288 : 0;
    return 0;
}

void deliver(Lobby_ChatManage* chat, int index, std::string message)
{
    if (index == 0 && idOf(message) == Lobby_ChatManage::kServerList)
        redirectServerList(message);
    const std::size_t before = chat->m_vcChatMsgDate.size();
    const std::size_t bulls = chat->m_dqBigPrizeBull.size();
    const bool taken = chat->CallbackTCPReadData(index, message.data(), static_cast<int>(message.size()));
    if (taken == (message.size() > Lobby_ChatManage::kReadSize))
        fail("a message above 10240 bytes taken, or one within refused");
    if (chat->m_vcChatMsgDate.size() > before + recordsIn(index, message))
        fail("the list grew by more than the message holds");
    const std::size_t queued = chat->m_dqBigPrizeBull.size() - bulls;
    if (queued > 1 || (queued == 1 && (index != 1 || idOf(message) != Lobby_ChatManage::kBigPrizeBull)))
        fail("a bulletin queued by another message");
    for (const CM_ChatMsgInfo& info : chat->m_vcChatMsgDate)
        if (info.strContent.size() > Lobby_ChatManage::kBufferSize - 1)
            fail("a stored text longer than its buffer");
    settle(chat);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    UserInfoModel::getInstance()->m_iUserID = kOwnId;
    Lobby_ChatManage* chat = Lobby_ChatManage::shared();
    for (size_t at = 0; at + 3 <= size;) {
        const int index = data[at] & 1;
        const size_t length = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
        at += 3;
        const size_t taken = std::min(length, size - at);
        deliver(chat, index, fuzz::text(data + at, taken));
        at += taken;
    }
    chat->ClearChatData();
    chat->m_dqBigPrizeBull.clear();
    fuzz::endInput();
    return 0;
}
