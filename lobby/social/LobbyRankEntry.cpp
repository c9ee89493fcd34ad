/*
 * Turns the raw fields of a leaderboard entry into texts, numbers and avatar widgets, and offers
 * the matching values of the logged-in user from UserInfoModel. The functions keep no state of
 * their own; VIP levels and prop types are looked up in GameConfModel on each call.
 */
#include "lobby/social/LobbyRankEntry.h"

#include <cstdint>
#include <cstdlib>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "framework/BaseFunc.h"
#include "framework/VexaPropConf.h"
#include "scene/VexaUserIcon.h"

namespace LobbyRankEntry {

namespace {
// A text of a byte field, up to its zero or its end.
std::string bytesText(const unsigned char* bytes, std::size_t width)
{
    // The width is tested before the byte is read, so a field filled to its end needs no closing
    // zero.
    std::size_t length = 0;
    while (length < width && bytes[length])
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// Reading stops at the first character that is not a digit, so "12,500" gives 12; a text without a
// leading number gives 0.
long long numberOf(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }
} // namespace

int VipLevel(const LobbyRankInfo& entry)
{
    const long long value = numberOf(WebRecord::FieldText(entry.szVipValue));
    // Limits the value to what GetVip receives as an int: "3000000000" becomes INT32_MAX and "-5"
    // becomes 0.
    const int clamped = value > INT32_MAX ? INT32_MAX : (value < 0 ? 0 : static_cast<int>(value));
    return GameConfModel::getInstance()->GetVip(clamped);
}

int AvatarFrame(const LobbyRankInfo& entry)
{
    int frame = 0;
    const std::string props = bytesText(entry.other2, sizeof(entry.other2));
    // Later matches overwrite earlier ones. If 12 and 7 are both frames, "12,0,7" gives 7.
    for (int id : BaseFunc::ConvertStringToVecInt(props, ",")) {
        if (id != 0 && GameConfModel::getInstance()->GetPropInfoByID(id).prop_type == VEXA_PROP_AVATAR_FRAME)
            frame = id;
    }
    return frame;
}

std::string NickName(const LobbyRankInfo& entry) { return WebRecord::FieldText(entry.szNickName); }

std::string HeadUrl(const LobbyRankInfo& entry) { return WebRecord::FieldText(entry.szHeadUrl); }

long long Value(const LobbyRankInfo& entry) { return numberOf(WebRecord::FieldText(entry.szRankValue)); }

bool IsUser(const LobbyRankInfo& entry) { return entry.iUserID == UserInfoModel::getInstance()->m_iUserID; }

VexaUserIcon* EntryIcon(const LobbyRankInfo& entry, float side, bool withVip)
{
    VexaUserIcon* icon = VexaUserIcon::create();
    // Kept in a local so that the pointer from c_str() stays valid during initUserIcon.
    const std::string head = HeadUrl(entry);
    icon->initUserIcon(entry.iUserID, head.c_str(), entry.iHeadIndex, eng::Size(side, side),
                       withVip ? VipLevel(entry) : 0, withVip ? AvatarFrame(entry) : 0);
    return icon;
}

VexaUserIcon* UserIcon(float side)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(user->m_iUserID, user->m_szHeadUrl, user->m_iHeadIndex, eng::Size(side, side),
                       user->m_iVipLevel, user->m_iEquippedFrame);
    return icon;
}

long long UserValue(LobbyRankType tab)
{
    const UserInfoModel* user = UserInfoModel::getInstance();
    // A tab other than the coin ranking gets the VIP experience.
    return tab == LOBBY_RANK_COIN ? user->m_lCoins : user->m_iVipExp;
}

void FitWidth(eng::Node* node, float width)
{
    if (!node)
        return;
    const float shown = node->getContentSize().width;
    // A node 400 wide with a limit of 320 gets scale 0.8; a narrower one keeps its scale.
    if (shown > width && shown > 0)
        node->setScale(width / shown);
}

} // namespace LobbyRankEntry
