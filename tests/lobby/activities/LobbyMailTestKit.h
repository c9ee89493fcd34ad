/*
 * Builds mail records and the web reply that carries them, for tests that feed mails to the lobby.
 * A test fills a MailShape, MailOf turns it into a LobbyMailInfo, and MailReply strings the cut
 * records together behind a head of 8 bytes whose second half is the count.
 */
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "engine/files/Files.h"

namespace lobbytest {

// One mail as the server sends it and the device keeps it.
struct MailShape {
    long long id = 0;
    int sender = 0; // 0 a system mail
    const char* title = "";
    const char* attachment = "";
    int sendTime = 0;
    int state = 0;
    int expiry = 0;
    bool read = false;
    int senderId = 0;
};

// snprintf cuts text that is too long for its field and still ends it with a zero, so a long title
// is shortened instead of running past the array.
inline LobbyMailInfo MailOf(const MailShape& shape)
{
    LobbyMailInfo mail;
    std::snprintf(mail.szMailID, sizeof mail.szMailID, "%lld", shape.id);
    mail.iSenderKind = shape.sender;
    std::snprintf(mail.szTitle, sizeof mail.szTitle, "%s", shape.title);
    std::snprintf(mail.szContent, sizeof mail.szContent, "content of %s", shape.title);
    std::snprintf(mail.szAttach[0], sizeof mail.szAttach[0], "%s", shape.attachment);
    mail.iSendTime = shape.sendTime;
    mail.iSenderID = shape.senderId;
    std::snprintf(mail.szSenderName, sizeof mail.szSenderName, "%s", shape.sender ? "Wren" : "");
    mail.iState = shape.state;
    mail.iExpireTime = shape.expiry;
    mail.bRead = shape.read ? 1 : 0;
    return mail;
}

inline std::string BytesOf(const LobbyMailInfo& mail)
{
    return std::string(reinterpret_cast<const char*>(&mail), sizeof mail);
}

// The reply of web message 39 with these mails (their first 836 bytes each).
inline std::string MailReply(const std::vector<MailShape>& mails, int count = -1)
{
    std::string reply(8, '\0');
    // A count of 0 or more replaces the real number, so a reply can announce 5 mails and carry 2;
    // the default -1 counts the mails given.
    const int32_t n = count < 0 ? static_cast<int32_t>(mails.size()) : count;
    std::memcpy(&reply[4], &n, 4);
    for (const MailShape& shape : mails)
        reply += BytesOf(MailOf(shape)).substr(0, LobbyMailInfo::kReplySize);
    return reply;
}

} // namespace lobbytest
