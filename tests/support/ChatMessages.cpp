/*
 * Builds the chat server's messages as byte strings, using the same Message builder and
 * head-relative offsets as the betting messages. Fixed fields are written first and variable texts
 * or records appended, with their lengths taken from the real text. Counts, text offsets and
 * record sizes can be overridden to disagree with the content.
 */
#include "ChatMessages.h"

#include <arpa/inet.h>

#include "TableMessages.h"

namespace eng::test::chat {

using table::Message;

std::string authenRes(int result)
{
    return Message(kAuthenRes, 16).i8(12, result);
}

std::string serverList(int count, const std::vector<ServerEntry>& entries, int value)
{
    Message message(kServerList, 16);
    // Offset 8 lies inside the 12-byte head, in its last four bytes.
    message.i32(8, value).i32(12, count);
    for (const ServerEntry& entry : entries) {
        Message item(0, 16);
        // inet_addr already yields network order; an address it cannot parse becomes FF FF FF FF.
        item.i32(0, static_cast<int32_t>(inet_addr(entry.address.c_str()))).i32(4, entry.port);
        message.append(item.bytes());
    }
    return message;
}

std::string kickOut(int kind, const std::string& text)
{
    Message message(kKickOut, 528);
    // Only the low 16 bits are kept, so bytes 14 and 15 are zero: kind 0x10005 sends 5.
    message.i32(12, kind & 0xFFFF);
    if (!text.empty())
        message.text(16, text.substr(0, 511));
    return message;
}

std::string playerInfo(int chatUserId, int coolDown, int bound)
{
    return Message(kPlayerInfo, 320).i32(12, chatUserId).text(16, "Chatter").i32(284, coolDown).i32(316, bound);
}

std::string refreshRes(int coolDown)
{
    return Message(kRefreshUserInfo, 60).i32(56, coolDown);
}

std::string contentNotice(const Content& content, int textOffset)
{
    Message message(kChatContent, 304);
    // An explicit textOffset changes only the field at 68. The text is still appended at 304, and
    // the length at 296 is its full size.
    message.i8(12, content.kind).i32(16, content.sender).text(20, content.nickname.substr(0, 31))
        .f32(52, content.level).i32(56, content.head).i32(60, content.vip)
        .i32(68, textOffset < 0 ? 304 : textOffset).i32(72, content.gender).i64(80, content.coins)
        .i32(88, content.frame).text(92, content.headUrl.substr(0, 199)).i32(292, content.face)
        .i32(296, static_cast<int32_t>(content.text.size())).i32(300, content.bubble);
    message.append(content.text);
    return message;
}

std::string history(const std::vector<Content>& records, int count, int fixed)
{
    Message message(kHistoryMsg, 16);
    message.i32(12, count < 0 ? static_cast<int32_t>(records.size()) : count);
    for (const Content& content : records) {
        // The record never shrinks below 288 bytes, since its last field ends there. A smaller
        // `fixed` is only announced at 280, while 300 really gives 300 bytes before the text.
        Message record(0, static_cast<std::size_t>(fixed < 288 ? 288 : fixed));
        record.i8(0, content.kind).i32(4, content.sender).text(8, content.nickname.substr(0, 31))
            .f32(40, content.level).i32(44, content.head).i32(48, content.vip).i32(52, content.time)
            .i32(56, content.gender).i32(68, content.frame).text(72, content.headUrl.substr(0, 199))
            .i32(272, content.face).i32(276, content.bubble).i32(280, fixed)
            .i32(284, static_cast<int32_t>(content.text.size()));
        // Byte 0 holds the kind and the id bytes stay 0: the builder's head leaves no trace.
        message.append(record.bytes());
        message.append(content.text);
    }
    return message;
}

std::string bigPrizeBull(const Bull& bull)
{
    // The cuts to 31, 255 and 199 characters each leave one byte before the next field at 60, 316
    // and 516.
    return Message(kBigPrizeBull, 536).i32(12, bull.gameId).i8(21, bull.type).i8(24, bull.vip)
        .text(28, bull.nickname.substr(0, 31)).text(60, bull.text.substr(0, 255))
        .text(316, bull.headUrl.substr(0, 199)).i32(516, bull.userId).i32(520, bull.head)
        .i32(524, bull.frame).i64(528, bull.coins);
}

} // namespace eng::test::chat
