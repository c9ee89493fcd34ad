/*
 * Builds the bytes of a room and server list in memory, so a test can serve them as an answer.
 * Integers go in as four bytes in the host's byte order and texts as fixed-width fields, one after
 * another with no separators. The caller joins the records and passes them with both counts, which
 * are written as given and not compared with the records.
 */
#pragma once

#include <cstdint>
#include <string>

// Records of the room and server lists (web message 8) as the back end sends them.
namespace scenetest {

inline void put32(std::string& bytes, int32_t value) { bytes.append(reinterpret_cast<const char*>(&value), 4); }

// The field takes exactly `width` bytes: a longer text is cut, a shorter one is filled with zeros.
inline void putText(std::string& bytes, const std::string& text, std::size_t width)
{
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    bytes += field;
}

inline std::string room(int gameId, int roomId, const std::string& minimum, const std::string& maximum, int kind,
                        int base)
{
    std::string bytes;
    put32(bytes, gameId);
    put32(bytes, roomId);
    putText(bytes, minimum, 20);
    putText(bytes, maximum, 20);
    put32(bytes, kind);
    put32(bytes, base);
    bytes.append(20, '\0');
    return bytes;
}

// A server on 127.0.0.1 (port 7000 + id unless given), its second address 127.0.0.2.
inline std::string server(int gameId, int serverId, int roomId, int openHour, int openHours, int online,
                          int port = 0)
{
    std::string bytes;
    put32(bytes, gameId);
    put32(bytes, serverId);
    // On a little-endian host the bytes land as 7F 00 00 01.
    put32(bytes, 0x0100007F);
    put32(bytes, port > 0 ? port : 7000 + serverId);
    put32(bytes, 0x0200007F);
    put32(bytes, 7100 + serverId);
    put32(bytes, roomId);
    put32(bytes, openHour);
    put32(bytes, openHours);
    put32(bytes, 0);
    put32(bytes, online);
    return bytes;
}

inline std::string body(int rooms, int servers, const std::string& records)
{
    std::string bytes;
    put32(bytes, rooms);
    put32(bytes, servers);
    return bytes + records;
}

} // namespace scenetest
