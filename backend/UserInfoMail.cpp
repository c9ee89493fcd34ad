// The mail store of the user model: the mails of the web API merged into the list, one file per
// mail under the writable folder, read back when the lobby loads.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"

namespace {

constexpr int kMailRedPoint = 1103;
constexpr int kMaxMailState = 10;
constexpr int kSettleSeconds = 15552000; // 180 days
// INT64_MAX has 19 digits, so a longer id can't fit.
constexpr std::size_t kMaxIdDigits = 19;

// Every text field ends inside its width.
void terminateTexts(LobbyMailInfo& mail)
{
    // The records are copied in as raw bytes, so a text may fill its whole width without a zero.
    // Writing one into the last byte keeps strlen and the %s style readers inside the field.
    mail.szMailID[sizeof(mail.szMailID) - 1] = 0;
    mail.szTitle[sizeof(mail.szTitle) - 1] = 0;
    mail.szContent[sizeof(mail.szContent) - 1] = 0;
    for (auto& attach : mail.szAttach)
        attach[sizeof(attach) - 1] = 0;
}

// The number, not the text, identifies a mail throughout this store; 0 means that the id is
// unusable.
long long idOf(const LobbyMailInfo& mail) { return UserInfoModel::ParseMailID(mail.szMailID, sizeof(mail.szMailID)); }

// The id field rewritten from its number.
void setMailID(LobbyMailInfo& mail, long long id)
{
    // Clears the whole field first, since the record is saved byte for byte and a shorter id would
    // otherwise leave old digits behind its terminator.
    std::memset(mail.szMailID, 0, sizeof(mail.szMailID));
    std::snprintf(mail.szMailID, sizeof(mail.szMailID), "%lld", id);
}

bool hasAttachment(const LobbyMailInfo& mail) { return std::strlen(mail.szAttach[0]) >= 3; }

} // namespace

// Accepts plain decimal digits only and returns 0 for everything else: null, empty, a sign, a
// space or a number that is too large. Leading zeros are allowed, so "007" gives 7. The width
// bounds the scan, so the text needs no terminator.
long long UserInfoModel::ParseMailID(const char* text, std::size_t width)
{
    if (!text)
        return 0;
    std::size_t length = 0;
    while (length < width && text[length])
        ++length;
    if (length < 1 || length > kMaxIdDigits)
        return 0;
    // Nineteen nines still fit in an unsigned 64-bit number, so the sum can't wrap before it is
    // compared with the signed limit.
    unsigned long long value = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // 19 digits may pass the largest 64-bit number.
    if (value > static_cast<unsigned long long>(INT64_MAX))
        return 0;
    return static_cast<long long>(value);
}

// The path is relative to the writable folder and separate for each user id, for example
// game_mail/42/7.dat. The longest result is well under the 96 bytes.
std::string UserInfoModel::MailFilePath(long long mailId) const
{
    char path[96];
    std::snprintf(path, sizeof(path), "game_mail/%d/%lld.dat", m_iUserID, mailId);
    return path;
}

int UserInfoModel::HandleMailMessage(const char* res, int len)
{
    TKByteReader reader(res, len > 0 ? static_cast<std::size_t>(len) : 0);
    // The record count sits at byte 4 and the records start at byte 8. A reply without records
    // returns here, leaving the list and the latest id as they were.
    if (!reader.has(0, 8) || reader.i32(4) <= 0)
        return 0;
    const int count = reader.i32(4);
    m_lLatestMailID = 0;
    for (int i = 0; i < count; ++i) {
        // Widened before multiplying, so a huge count from the reply can't overflow an int.
        const std::size_t at = 8 + static_cast<std::size_t>(i) * LobbyMailInfo::kReplySize;
        // Records past the end of the reply are not there.
        if (!reader.has(at, LobbyMailInfo::kReplySize))
            break;
        LobbyMailInfo mail;
        std::memcpy(static_cast<void*>(&mail), res + at, LobbyMailInfo::kReplySize);
        terminateTexts(mail);
        const long long id = idOf(mail);
        // A bad record is skipped alone and the ones after it are still read.
        if (id <= 0 || mail.iState > kMaxMailState || mail.iSendTime < 0 || mail.iSenderID < 0)
            continue;
        // One spelling of the id per mail.
        setMailID(mail, id);
        // This read mark counts only for a mail that is new to the list; a mail already held keeps
        // its own.
        mail.bRead = mail.iState == 1 ? 1 : 0;
        AddUserMailInfo(mail);
        if (id > m_lLatestMailID)
            m_lLatestMailID = id;
    }
    // Posted once after the whole merge, so the red point reflects the full list and not a
    // half-merged one.
    HttpMgr::PostRedPoint(kMailRedPoint, IfShowMailRedPoint());
    return 1;
}

// Returns true only when the mail was not in the list yet. A known id is overwritten in place,
// keeping its position and its local read mark, and the file is rewritten in both cases.
bool UserInfoModel::AddUserMailInfo(const LobbyMailInfo& mail)
{
    const long long id = idOf(mail);
    if (id <= 0)
        return false;
    bool added = true;
    LobbyMailInfo* stored = nullptr;
    for (LobbyMailInfo& held : m_vcMails) {
        if (idOf(held) == id) {
            const uint8_t read = held.bRead;
            held = mail;
            held.bRead = read;
            stored = &held;
            added = false;
            break;
        }
    }
    if (!stored) {
        m_vcMails.push_back(mail);
        stored = &m_vcMails.back();
    }
    SaveMailInfoToLocal(*stored);
    return added;
}

void UserInfoModel::SaveMailInfoToLocal(const LobbyMailInfo& mail)
{
    const long long id = idOf(mail);
    if (id <= 0) {
        eng::log("SaveMailInfoToLocal: mail id refused");
        return;
    }
    // The struct's raw bytes are the file format, so changing the order or size of LobbyMailInfo's
    // fields changes how files already on a device are read.
    BaseFunc::WriteBinaryFiles(MailFilePath(id).c_str(), &mail, static_cast<int>(sizeof(mail)));
}

void UserInfoModel::SetUserMailState(long long mailId, int state)
{
    for (LobbyMailInfo& mail : m_vcMails) {
        if (idOf(mail) == mailId) {
            mail.iState = state;
            SaveMailInfoToLocal(mail);
            return;
        }
    }
}

bool UserInfoModel::DeleteUserMailInfo(long long mailId)
{
    eng::Files* files = eng::Files::getInstance();
    const std::string root = files->getWritablePath();
    if (root.empty())
        return false;
    // Id 0 is a request to clear out: mails with a state above 0 go, the rest stay, and the answer
    // is true even when nothing was removed.
    if (mailId == 0) {
        for (auto it = m_vcMails.begin(); it != m_vcMails.end();) {
            if (it->iState > 0) {
                // Read before the erase, which destroys the record that holds the id.
                const long long id = idOf(*it);
                if (id > 0)
                    files->removeFile(root + MailFilePath(id));
                it = m_vcMails.erase(it);
            } else {
                ++it;
            }
        }
        return true;
    }
    if (mailId < 0)
        return false;
    for (auto it = m_vcMails.begin(); it != m_vcMails.end(); ++it) {
        if (idOf(*it) == mailId) {
            m_vcMails.erase(it);
            files->removeFile(root + MailFilePath(mailId));
            return true;
        }
    }
    return false;
}

// Rebuilds the list from the user's folder, then settles the mails that are too old. The latest id
// is only ever raised here, never reset.
void UserInfoModel::ReadAllMailInfo()
{
    std::vector<std::string> names;
    BaseFunc::GetDirAllFiles(("game_mail/" + std::to_string(m_iUserID)).c_str(), names, false);
    m_vcMails.clear();
    eng::Files* files = eng::Files::getInstance();
    for (const std::string& name : names) {
        if (eng::Files::isWriteTempFile(name)) {
            // Left by a write that never completed its rename: the mail file itself is whole.
            eng::log("[backend][UserInfoModel] removing the unfinished mail file %s", name.c_str());
            files->removeFile(name);
            continue;
        }
        const eng::Data data = files->getDataFromFile(name);
        if (data.isNull())
            continue;
        LobbyMailInfo mail;
        // Copies no more than the struct holds, so a longer file is cut and a shorter one fills
        // only the leading fields.
        std::memcpy(static_cast<void*>(&mail), data.getBytes(), std::min(static_cast<std::size_t>(data.getSize()), sizeof(mail)));
        terminateTexts(mail);
        const long long id = idOf(mail);
        if (id <= 0)
            continue;
        m_vcMails.push_back(mail);
        if (id > m_lLatestMailID)
            m_lLatestMailID = id;
    }
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    // Collected as copies because DeleteUserMailInfo erases from m_vcMails, which would break a
    // loop running over it.
    std::vector<LobbyMailInfo> old;
    for (const LobbyMailInfo& mail : m_vcMails) {
        // With a server time of 1700000000, a mail sent at 1684448000 is exactly 180 days old and
        // stays; one sent a second earlier is settled.
        if (mail.iSendTime < 0 || now - static_cast<long long>(mail.iSendTime) > kSettleSeconds)
            old.push_back(mail);
    }
    for (const LobbyMailInfo& mail : old) {
        // The reward is requested before the mail is deleted, and only for one still in state 0
        // with a first attachment.
        if (mail.iState == 0 && mail.szAttach[0][0] != 0)
            HttpMgr::getInstance()->GetMailReward(mail.szMailID);
        // The id is above 0 here, as the loading loop skipped the others; a 0 would trigger the
        // bulk removal instead.
        DeleteUserMailInfo(idOf(mail));
    }
}

// True when a mail is unread, or when a read one in state 0 still has an attachment that hasn't
// expired. An expiry equal to the current time counts as passed.
bool UserInfoModel::IfShowMailRedPoint() const
{
    const int now = BaseFunc::getInstance()->GetCurrentServerTime();
    for (const LobbyMailInfo& mail : m_vcMails) {
        if (mail.bRead == 0)
            return true;
        // An expiry of 0 or less never passes.
        if (mail.iState == 0 && hasAttachment(mail) && (mail.iExpireTime <= 0 || mail.iExpireTime > now))
            return true;
    }
    return false;
}
