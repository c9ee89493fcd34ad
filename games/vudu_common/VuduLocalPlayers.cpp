/*
 * Builds a player message as one byte record with fields at fixed offsets. OwnPlayerRecord reads
 * the user model and passes its values to LocalPlayerRecord, which writes the numbers and texts
 * into the record.
 */
#include "games/vudu_common/VuduLocalPlayers.h"

#include <algorithm>
#include <cstring>

#include "backend/UserInfoModel.h"

namespace ns_vudu_common {

namespace {

// The fixed part of 0xE002; the props text follows it.
constexpr std::size_t kPlayerInfoSize = 432;
constexpr std::size_t kPropsSize = 64;

void PutInt(std::vector<char>& record, std::size_t offset, int value) { std::memcpy(&record[offset], &value, 4); }

void PutText(std::vector<char>& record, std::size_t offset, std::size_t width, const std::string& text)
{
    // At most width - 1 bytes are copied, so the zero fill of the record ends the text: a nickname
    // field of 32 bytes takes 31.
    std::memcpy(&record[offset], text.data(), std::min(text.size(), width - 1));
}

// A field filled to its end has no terminating zero; strnlen stops at the width then.
std::string Field(const char* field, std::size_t width) { return std::string(field, strnlen(field, width)); }

} // namespace

std::vector<char> LocalPlayerRecord(int userId, int seat, int headType, const std::string& nickname,
                                    const std::string& head, int vip, const std::string& props)
{
    // Bytes that no line below writes stay zero.
    std::vector<char> record(kPlayerInfoSize + kPropsSize, 0);
    PutInt(record, 12, userId);
    PutText(record, 48, 32, nickname);
    PutText(record, 80, 200, head);
    PutInt(record, 324, headType);
    record[340] = static_cast<char>(seat);
    record[346] = static_cast<char>(vip);
    PutText(record, kPlayerInfoSize, kPropsSize, props);
    return record;
}

std::vector<char> OwnPlayerRecord(int seat, int vip, const std::string& props)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    return LocalPlayerRecord(user->m_iUserID, seat, user->m_iHeadIndex, Field(user->m_szNickName, sizeof(user->m_szNickName)),
                             Field(user->m_szHeadUrl, sizeof(user->m_szHeadUrl)), vip, props);
}

} // namespace ns_vudu_common
