#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"
#include "engine/files/Files.h"

namespace lobbytest {

// One mail as the server sends it and the device keeps it.
struct MailSpec {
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

inline LobbyMailInfo MailOf(const MailSpec& spec)
{
    LobbyMailInfo mail;
    std::snprintf(mail.szMailID, sizeof mail.szMailID, "%lld", spec.id);
    mail.iSenderKind = spec.sender;
    std::snprintf(mail.szTitle, sizeof mail.szTitle, "%s", spec.title);
    std::snprintf(mail.szContent, sizeof mail.szContent, "content of %s", spec.title);
    std::snprintf(mail.szAttach[0], sizeof mail.szAttach[0], "%s", spec.attachment);
    mail.iSendTime = spec.sendTime;
    mail.iSenderID = spec.senderId;
    std::snprintf(mail.szSenderName, sizeof mail.szSenderName, "%s", spec.sender ? "Wren" : "");
    mail.iState = spec.state;
    mail.iExpireTime = spec.expiry;
    mail.bRead = spec.read ? 1 : 0;
    return mail;
}

inline std::string BytesOf(const LobbyMailInfo& mail)
{
    return std::string(reinterpret_cast<const char*>(&mail), sizeof mail);
}

// The reply of web message 39 with these mails (their first 836 bytes each).
inline std::string MailReply(const std::vector<MailSpec>& mails, int count = -1)
{
    std::string reply(8, '\0');
    const int32_t n = count < 0 ? static_cast<int32_t>(mails.size()) : count;
    std::memcpy(&reply[4], &n, 4);
    for (const MailSpec& spec : mails)
        reply += BytesOf(MailOf(spec)).substr(0, LobbyMailInfo::kReplySize);
    return reply;
}

} // namespace lobbytest
