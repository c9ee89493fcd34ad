/*
 * Keeps blacklist, private contacts and blocked words in memory and on disk, separated by the
 * logged-in user's id. Blacklist entries and contacts are raw fixed-size records, one file each,
 * named after the other user's id; the blocked words share one value-map file. The ReadAll methods
 * replace the memory copy from disk, and adding or deleting changes memory first and then the
 * file, but WritePrivateUserInfo writes only the file. Callback lists hold raw pointers, so an
 * object must unregister before it is destroyed.
 */
#include "lobby/social/ChatContactLists.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/files/Files.h"

namespace {

std::string writableFolder()
{
    return eng::Files::getInstance()->getWritablePath();
}

// The folder must end in a slash: id 42 becomes "42.dat" directly behind it.
std::string recordFile(const std::string& folder, int id)
{
    return folder + std::to_string(id) + ".dat";
}

// The plain files of a folder, without subfolders and unfinished writes.
std::vector<std::string> recordFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const std::string& path : eng::Files::getInstance()->listFiles(folder))
        if (!path.empty() && path.back() != '/' && !eng::Files::isWriteTempFile(path))
            files.push_back(path);
    return files;
}

// The file's first sizeof(Record) bytes; false (logged) when it is shorter.
template <typename Record>
bool readRecord(const std::string& path, Record& record)
{
    const eng::Data data = eng::Files::getInstance()->getDataFromFile(path);
    if (data.getSize() < static_cast<ssize_t>(sizeof(Record))) {
        eng::log("ChatContactLists: %s holds %ld bytes, not a record of %zu; skipped", path.c_str(),
                 static_cast<long>(data.getSize()), sizeof(Record));
        return false;
    }
    // The struct's memory layout is the file format, and bytes beyond it are ignored. Adding,
    // moving or resizing a field changes what existing files mean.
    std::memcpy(&record, data.getBytes(), sizeof(Record));
    return true;
}

template <typename Record>
bool writeRecord(const std::string& folder, int id, const Record& record)
{
    eng::Files* files = eng::Files::getInstance();
    // The folder is created first, because the write needs it; false when either step fails.
    return files->createDirectory(folder) && files->writeBytesToFile(&record, sizeof(Record), recordFile(folder, id));
}

// Stops at the field's end when no zero is found, as in a text that fills the whole array.
std::string boundedText(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

void copyText(char* field, std::size_t size, const std::string& text)
{
    // Clearing the whole field gives the text its terminator and keeps stray memory out of the
    // file. A text of 70 bytes in a field of 64 is cut to 63.
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Only these fields survive on disk; a contact read back starts with the default flag and without
// its messages. A field added to the record has to be handled here and in recordOf.
CM_ChatUserInfo contactOf(const CM_PrivateUserRecord& record)
{
    CM_ChatUserInfo contact;
    contact.iUserID = record.iUserID;
    contact.iHeadIndex = record.iHeadIndex;
    contact.iVipLevel = record.iVipLevel;
    contact.iLastTime = record.iLastTime;
    contact.strNickName = boundedText(record.szNickName, sizeof(record.szNickName));
    contact.strHeadUrl = boundedText(record.szHeadUrl, sizeof(record.szHeadUrl));
    contact.lCoins = record.lCoins;
    return contact;
}

CM_PrivateUserRecord recordOf(const CM_ChatUserInfo& contact)
{
    CM_PrivateUserRecord record;
    record.iUserID = contact.iUserID;
    record.iHeadIndex = contact.iHeadIndex;
    record.iVipLevel = contact.iVipLevel;
    record.iLastTime = contact.iLastTime;
    copyText(record.szNickName, sizeof(record.szNickName), contact.strNickName);
    copyText(record.szHeadUrl, sizeof(record.szHeadUrl), contact.strHeadUrl);
    record.lCoins = contact.lCoins;
    return record;
}

// Removes the first entry of that id and its file.
template <typename Entry>
bool deleteEntry(std::vector<Entry>& list, const std::string& folder, int id)
{
    // Refuses ids of zero or below, and refuses to work without a writable path, where the file
    // name would become relative.
    if (writableFolder().empty() || id <= 0)
        return false;
    const auto found =
        std::find_if(list.begin(), list.end(), [id](const Entry& entry) { return entry.iUserID == id; });
    if (found == list.end())
        return false;
    // The iterator is invalid after this, so the file is found by id. True reports the removal
    // from the list, whatever the file removal gives.
    list.erase(found);
    eng::Files::getInstance()->removeFile(recordFile(folder, id));
    return true;
}

// Removing before appending keeps each pointer in the list once; registering again moves it to the
// end.
void registerIn(std::vector<IWorldChatCallBack*>& list, IWorldChatCallBack* callBack)
{
    list.erase(std::remove(list.begin(), list.end(), callBack), list.end());
    list.push_back(callBack);
}

void unregisterFrom(std::vector<IWorldChatCallBack*>& list, IWorldChatCallBack* callBack)
{
    // The first match is enough, since registerIn lets no duplicates in. An unknown pointer is
    // ignored.
    const auto found = std::find(list.begin(), list.end(), callBack);
    if (found != list.end())
        list.erase(found);
}

} // namespace

// User 7 gets "game_chat/black/7/" below the writable path; the closing slash is what recordFile
// relies on.
std::string ChatContactLists::BlacklistFolder(int userId)
{
    return writableFolder() + "game_chat/black/" + std::to_string(userId) + "/";
}

std::string ChatContactLists::PrivateFolder(int userId)
{
    return writableFolder() + "game_chat/private/" + std::to_string(userId) + "/";
}

std::string ChatContactLists::BlockWordFile(int userId)
{
    return writableFolder() + "game_chat/blockword/" + std::to_string(userId) + ".dat";
}

void ChatContactLists::ReadAllBlacklistUserInfo(int userId)
{
    m_vcBlacklist.clear();
    for (const std::string& path : recordFiles(BlacklistFolder(userId))) {
        eng::log("ReadAllBlacklistUserInfo vcAllFiles[%s]", path.c_str());
        CM_BlacklistUserInfo record;
        // A file that is too short is skipped, and the rest of the list still loads.
        if (readRecord(path, record))
            m_vcBlacklist.push_back(record);
    }
    // The order comes from the records and not from the folder listing, which decides only between
    // equal sort values.
    std::stable_sort(m_vcBlacklist.begin(), m_vcBlacklist.end(), SortBlacklistUserInfo);
}

bool ChatContactLists::AddBlacklistUserInfo(int userId, const CM_BlacklistUserInfo& record)
{
    // Users cannot block themselves: nothing is stored or written.
    if (record.iUserID == userId)
        return false;
    const auto found = std::find_if(m_vcBlacklist.begin(), m_vcBlacklist.end(),
                                    [&](const CM_BlacklistUserInfo& entry) { return entry.iUserID == record.iUserID; });
    // Worked out before push_back, which can invalidate the iterator.
    const bool added = found == m_vcBlacklist.end();
    if (added) {
        m_vcBlacklist.push_back(record);
        std::stable_sort(m_vcBlacklist.begin(), m_vcBlacklist.end(), SortBlacklistUserInfo);
    } else {
        *found = record;
    }
    // Written for new and replaced entries alike. The result tells only whether the entry was new,
    // not whether the write succeeded.
    writeRecord(BlacklistFolder(userId), record.iUserID, record);
    return added;
}

bool ChatContactLists::DeleteBlacklistUserInfo(int userId, int blockedId)
{
    return deleteEntry(m_vcBlacklist, BlacklistFolder(userId), blockedId);
}

bool ChatContactLists::IsBlacklisted(int senderId) const
{
    return std::any_of(m_vcBlacklist.begin(), m_vcBlacklist.end(),
                       [senderId](const CM_BlacklistUserInfo& entry) { return entry.iUserID == senderId; });
}

void ChatContactLists::ReadAllPrivateUserInfo(int userId)
{
    m_vcPrivateUsers.clear();
    for (const std::string& path : recordFiles(PrivateFolder(userId))) {
        eng::log("ReadAllPrivateUserInfo vcAllFiles[%s]", path.c_str());
        CM_PrivateUserRecord record;
        if (readRecord(path, record))
            m_vcPrivateUsers.push_back(contactOf(record));
    }
    std::stable_sort(m_vcPrivateUsers.begin(), m_vcPrivateUsers.end(), SortChatUserInfo);
}

bool ChatContactLists::WritePrivateUserInfo(int userId, const CM_ChatUserInfo& sender)
{
    if (sender.iUserID == userId)
        return false;
    // The file is named by the sender's id, so writing the same contact again overwrites it and
    // leaves no duplicate. The list in memory is not changed.
    writeRecord(PrivateFolder(userId), sender.iUserID, recordOf(sender));
    return true;
}

bool ChatContactLists::DeletePrivateUserInfo(int userId, int contactId)
{
    return deleteEntry(m_vcPrivateUsers, PrivateFolder(userId), contactId);
}

void ChatContactLists::ReadAllBlockWord(int userId)
{
    eng::Files* files = eng::Files::getInstance();
    files->createDirectory(writableFolder() + "game_chat/blockword/");
    m_mapBlockWords.clear();
    // Only the keys matter: the map serves as a set, and any stored value becomes 1.
    for (const auto& entry : files->getValueMapFromFile(BlockWordFile(userId)))
        m_mapBlockWords[entry.first] = 1;
}

bool ChatContactLists::AddBlackWord(int userId, const std::string& word)
{
    // emplace leaves an existing word alone and reports it, so a duplicate returns false without a
    // disk write.
    if (!m_mapBlockWords.emplace(word, 1).second)
        return false;
    // The word is already in memory at this point; false here means that saving failed.
    return WriteBlockWords(userId);
}

bool ChatContactLists::DeleteBlackWord(int userId, const std::string& word)
{
    // An unknown word returns false and the file is left as it is.
    if (m_mapBlockWords.erase(word) == 0)
        return false;
    return WriteBlockWords(userId);
}

// Writes the complete map each time, so a deleted word disappears from the file by being left out.
bool ChatContactLists::WriteBlockWords(int userId) const
{
    eng::ValueMap map;
    for (const auto& entry : m_mapBlockWords)
        map[entry.first] = eng::Value(entry.second);
    eng::Files* files = eng::Files::getInstance();
    return files->createDirectory(writableFolder() + "game_chat/blockword/") &&
           files->writeValueMapToFile(map, BlockWordFile(userId));
}

// Each of the three kinds has its own list. An object registered for several must leave each one
// separately.
void ChatContactLists::registerPrivateCallBack(IWorldChatCallBack* callBack)
{
    registerIn(m_vcPrivateCallBacks, callBack);
}

void ChatContactLists::registerSendPropBullCallBack(IWorldChatCallBack* callBack)
{
    registerIn(m_vcSendPropBullCallBacks, callBack);
}

void ChatContactLists::registerSendBullCallBack(IWorldChatCallBack* callBack)
{
    registerIn(m_vcSendBullCallBacks, callBack);
}

void ChatContactLists::unregisterPrivateCallBack(IWorldChatCallBack* callBack)
{
    unregisterFrom(m_vcPrivateCallBacks, callBack);
}

void ChatContactLists::unregisterSendPropBullCallBack(IWorldChatCallBack* callBack)
{
    unregisterFrom(m_vcSendPropBullCallBacks, callBack);
}

void ChatContactLists::unregisterSendBullCallBack(IWorldChatCallBack* callBack)
{
    unregisterFrom(m_vcSendBullCallBacks, callBack);
}

// For the same user the contacts stay in memory with shortened histories; for another user they
// are dropped. The blacklist is cleared in both cases and has to be read again at the next login.
void ChatContactLists::ClearForLogout(bool sameUser)
{
    if (!sameUser) {
        m_vcPrivateUsers.clear();
        m_vcSecondUsers.clear();
    }
    // Keeps the last kKeptMessages of each contact: with three more than that, the first three go.
    // The size check is needed because end() minus the count would otherwise point before begin().
    for (std::vector<CM_ChatUserInfo>* list : {&m_vcPrivateUsers, &m_vcSecondUsers})
        for (CM_ChatUserInfo& contact : *list)
            if (contact.vcMessages.size() > kKeptMessages)
                contact.vcMessages.erase(contact.vcMessages.begin(),
                                         contact.vcMessages.end() - static_cast<std::ptrdiff_t>(kKeptMessages));
    // Only the private callbacks are dropped here; the other two lists keep their registrations.
    m_vcPrivateCallBacks.clear();
    m_vcBlacklist.clear();
}

bool ChatContactLists::SortBlacklistUserInfo(const CM_BlacklistUserInfo& a, const CM_BlacklistUserInfo& b)
{
    // Highest value first. The comparison must stay strict, since sorting requires equal entries
    // to compare false both ways.
    return a.iSortValue > b.iSortValue;
}

bool ChatContactLists::SortChatUserInfo(const CM_ChatUserInfo& a, const CM_ChatUserInfo& b)
{
    return a.iLastTime > b.iLastTime;
}

bool ChatContactLists::SortFriendChatUserInfo(const CM_ChatUserInfo& a, const CM_ChatUserInfo& b)
{
    // A flagged contact is compared by this fixed key in place of its time: flagged with time 100,
    // it still precedes an unflagged one with 1,700,000,000. The key fits in int32_t, and two
    // flagged contacts compare equal, so their times do not matter.
    constexpr int32_t kFlaggedKey = 2100000000;
    const int32_t keyA = a.iFlag > 0 ? kFlaggedKey : a.iLastTime;
    const int32_t keyB = b.iFlag > 0 ? kFlaggedKey : b.iLastTime;
    return keyA > keyB;
}
