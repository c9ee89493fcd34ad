#pragma once

// What the loopback back end answers the app in the whole-app run: the start-up, the guest's
// player record and the lists the lobby loading and the windows ask for.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "backend/LobbyBulletinItem.h"
#include "support/ImageFixtures.h"
#include "support/ResourceServer.h"
#include "support/WebApiBackEnd.h"
#include "tests/lobby/activities/LobbyMailTestKit.h"
#include "tests/login/LoginFixture.h"

namespace appwhole {

using eng::test::ResourceServer;
using eng::test::WebApiBackEnd;

constexpr int kUserId = 321;
// The server's time in the player record.
constexpr int kServerTime = 1800000000;

// The game list of the lobby's pack: every game of the app; Congklak's pack is downloaded.
inline const char kGameInfo[] = "[Base Info]\nversion = 1\n"
                                "[0]\ngame_id = 100\ngame_name = Vudu\ngame_type = 0\nsort_weight = 100\n"
                                "[1]\ngame_id = 101\ngame_name = Vudu Plus\ngame_type = 0\nsort_weight = 95\n"
                                "[2]\ngame_id = 107\ngame_name = Ludo\ngame_type = 0\nsort_weight = 90\n"
                                "[3]\ngame_id = 104\ngame_name = Congklak\ngame_type = 0\nsort_weight = 85\n"
                                "download_res = 1\ndownload_dir = congklak\ndownload_size = 1\n"
                                "[4]\ngame_id = 102\ngame_name = Snakes\ngame_type = 0\nsort_weight = 80\n"
                                "[5]\ngame_id = 103\ngame_name = Battle Ship\ngame_type = 0\nsort_weight = 75\n"
                                "[6]\ngame_id = 1002\ngame_name = Crash\ngame_type = 1\nsort_weight = 70\n"
                                "[7]\ngame_id = 1001\ngame_name = Lucky Football\ngame_type = 1\nsort_weight = 65\n"
                                "[8]\ngame_id = 1000\ngame_name = Bacca Vudu\ngame_type = 1\nsort_weight = 60\n"
                                "[9]\ngame_id = 105\ngame_name = Solitaire\ngame_type = 2\nsort_weight = 55\n"
                                "[10]\ngame_id = 106\ngame_name = Vudu Offline\ngame_type = 2\nsort_weight = 50\n";

inline void putI64(std::string& bytes, std::size_t offset, int64_t value)
{
    if (bytes.size() < offset + 8)
        bytes.resize(offset + 8, '\0');
    std::memcpy(&bytes[offset], &value, 8);
}

// The configuration (web message 1) with the lobby's switches on: the redeem code (0), the
// small ranks (1), sending coins (5), the sign-in wheel (7), the sign-in (9) and the
// referrer (10).
inline std::string ConfReply()
{
    std::string bytes = logintest::ConfReply({0, 1, 2, 3, 4, 5});
    logintest::putI32(bytes, 4, (1 << 0) | (1 << 1) | (1 << 5) | (1 << 7) | (1 << 9) | (1 << 10));
    return bytes;
}

// The guest's player record: the avatar at the address given, seven sign-in rewards, the world
// chat switched on.
inline std::string PlayerRecord(const std::string& avatarUrl)
{
    std::string record = logintest::PlayerRecord();
    logintest::putText(record, 44, avatarUrl);
    logintest::putText(record, 544, "1,1000;1,2000;1,3000;1,4000;1,5000;1,6000;1,10000");
    logintest::putI32(record, 672, 0);
    logintest::putText(record, 676, "0,0,0,0,0,0,0");
    logintest::putI32(record, 732, 1); // the world chat on
    return record;
}

// The daily tasks (web message 99): two tasks of Vudu classic.
inline std::string DailyTasksReply()
{
    constexpr std::size_t kTask = 300;
    std::string bytes(8, '\0');
    logintest::putI32(bytes, 4, 2);
    for (int i = 0; i < 2; ++i) {
        std::string task(kTask, '\0');
        logintest::putI32(task, 0, 11 + i);
        logintest::putText(task, 16, i == 0 ? "Play 3 matches of Vudu" : "Win 2 matches of Vudu");
        putI64(task, 144, 3 - i);
        logintest::putText(task, 152, "1#5000");
        logintest::putText(task, 216, "100");
        putI64(task, 288, 1);
        bytes += task;
    }
    return bytes;
}

// The bulletins (web message 37): one picture bulletin whose picture the resource server holds.
inline std::string BulletinsReply(const std::string& pictureUrl)
{
    LobbyBulletinItem item;
    item.iBulletinID = 1;
    item.iContentKind = 2; // a single picture
    std::strncpy(item.szTitle, "Weekend bonus", sizeof item.szTitle - 1);
    std::strncpy(item.szPictureUrl, pictureUrl.c_str(), sizeof item.szPictureUrl - 1);
    std::string reply = WebApiBackEnd::ResultReply(0, "");
    reply += WebApiBackEnd::ResultReply(1, "");
    reply += WebApiBackEnd::ResultReply(LobbyBulletinItem::kSize, "");
    reply.append(reinterpret_cast<const char*>(&item), sizeof item);
    return reply;
}

// A list reply: result 0, the count in the last 4 bytes of the head, then the records.
inline std::string ListReply(const std::vector<std::string>& records, std::size_t headSize = 8)
{
    std::string bytes(headSize, '\0');
    logintest::putI32(bytes, headSize - 4, static_cast<int32_t>(records.size()));
    for (const std::string& record : records)
        bytes += record;
    return bytes;
}

// A rank list (web message 52) of three players: type 1 the coin rank, 2 the VIP rank.
inline std::string RanksReply(int type)
{
    std::vector<std::string> rows;
    const char* names[] = {"Orla", "Bram", "Ciar"};
    for (int i = 0; i < 3; ++i) {
        std::string row(604, '\0');
        logintest::putI32(row, 0, 900 + i);
        logintest::putText(row, 4, names[i]);
        logintest::putI32(row, 36, i + 1);
        logintest::putText(row, 40, std::to_string(9000000 - i * 1000000));
        logintest::putI32(row, 64, i + 1);
        logintest::putText(row, 196, std::to_string(5000 - i * 1000));
        logintest::putI32(row, 216, 10 - i);
        rows.push_back(row);
    }
    std::string bytes = ListReply(rows);
    logintest::putI32(bytes, bytes.size(), type);
    return bytes;
}

// The sign-in wheel (web message 88): not spun today, its ten prizes of coins.
inline std::string SignWheelReply()
{
    std::string bytes(24, '\0');
    logintest::putI32(bytes, 8, 1);
    logintest::putI32(bytes, 16, 10);
    for (int i = 0; i < 10; ++i) {
        std::string slot(28, '\0');
        logintest::putI32(slot, 0, 1);
        logintest::putText(slot, 4, std::to_string((i + 1) * 1000));
        bytes += slot;
    }
    return bytes;
}

// The invitation activity (web message 72): running for a week, one task.
inline std::string InviteReply()
{
    std::string bytes(188, '\0');
    for (int i = 0; i < 4; ++i)
        logintest::putI32(bytes, 136 + 4 * static_cast<std::size_t>(i), kServerTime - 86400 + i * 4 * 86400);
    logintest::putI32(bytes, 152, 1);
    logintest::putText(bytes, 156, "RAVEN1");
    logintest::putText(bytes, 168, "RAVEN2");
    logintest::putI32(bytes, 184, 1);
    std::string task(320, '\0');
    logintest::putI32(task, 0, 1);
    logintest::putI32(task, 4, 1);
    logintest::putText(task, 16, "Invite 3 friends");
    logintest::putText(task, 144, "1");
    logintest::putText(task, 164, "3");
    logintest::putText(task, 184, "1#30000");
    return bytes + task + std::string(4, '\0');
}

// Bingo (web message 65): on for three days, the nine cells, the eight lines and the final prize.
inline std::string BingoReply()
{
    constexpr std::size_t kRecord = 476;
    std::string bytes(16, '\0');
    logintest::putI32(bytes, 4, 1);
    logintest::putI32(bytes, 8, kServerTime + 3 * 86400); // the card's end
    logintest::putI32(bytes, 12, 18);
    for (int i = 0; i < 18; ++i) {
        std::string record(kRecord, '\0');
        logintest::putI32(record, 0, 100 + i);
        logintest::putText(record, 8, i < 9 ? "Play 2 matches" : "Complete the line");
        logintest::putText(record, 264, "2");
        logintest::putText(record, 284, "1#1000");
        logintest::putText(record, 416, "1");
        logintest::putI32(record, 440, i < 9 ? 1 : 2);
        bytes += record;
    }
    return bytes;
}

// The game list (web message 53): a room of every online game, on the servers at the port
// (the table games) and at the betting servers' ports, and the world chat's server.
inline std::string RoomListReply(uint16_t tablePort, const std::vector<std::pair<int, uint16_t>>& betting = {},
                                 uint16_t chatPort = 0)
{
    std::vector<RoomInfo> rooms;
    std::vector<ServerInfoRes> servers;
    // The world chat's server is listed as game 9999.
    if (chatPort != 0) {
        rooms.push_back(lobbytest::Room(9999, 1, 0, 999999999999LL, 0));
        servers.push_back(lobbytest::Server(9999, 1, chatPort));
    }
    for (int game : {100, 101, 102, 103, 104, 107, 108}) {
        rooms.push_back(lobbytest::Room(game, 1, 0, 999999999999LL, 10));
        servers.push_back(lobbytest::Server(game, 1, tablePort, 7));
    }
    for (const auto& [game, port] : betting) {
        rooms.push_back(lobbytest::Room(game, 1, 0, 999999999999LL, 10));
        servers.push_back(lobbytest::Server(game, 1, port, 8));
    }
    return lobbytest::RoomListReply(rooms, servers);
}

// The player's games (web message 102): a few matches of each table game played, so no game
// starts with its newbie guide.
inline std::string UserGamesReply()
{
    constexpr std::size_t kRecord = 32;
    std::vector<std::string> records;
    for (int game : {100, 101, 102, 103, 104, 107, 108}) {
        std::string record(kRecord, '\0');
        logintest::putI32(record, 0, game);
        logintest::putI32(record, 4, 5);
        logintest::putI32(record, 8, 2);
        logintest::putText(record, 12, "12000");
        records.push_back(record);
    }
    return ListReply(records, 12);
}

// The lists the lobby asks for, and the pictures they name on the resource server.
inline void AnswerLobby(WebApiBackEnd& backEnd, ResourceServer& resources)
{
    backEnd.answer(102, UserGamesReply());
    // The lobby loading asks for the coin rank, then the VIP rank.
    backEnd.queueAnswer(52, RanksReply(1));
    backEnd.queueAnswer(52, RanksReply(2));
    backEnd.answer(52, RanksReply(2));
    backEnd.answer(65, BingoReply());
    backEnd.answer(72, InviteReply());
    backEnd.answer(88, SignWheelReply());
    backEnd.answer(37, BulletinsReply(resources.url("/bulletins/1.png")));
    resources.serveFile("/bulletins/1.png", eng::test::pngBytes(860, 520));
    // A system mail of 2000 coins, sent an hour ago, to be collected within three days.
    const lobbytest::MailShape mail{9001, 0, "Welcome", "1#2000", kServerTime - 3600, 0, kServerTime + 3 * 86400,
                                    false, 0};
    backEnd.answer(39, lobbytest::MailReply({mail}));
    backEnd.answer(99, DailyTasksReply());
}

} // namespace appwhole
