/*
 * Translates between raw web records and the program's own structures, using fixed byte offsets.
 * The readers for configuration, version and login replies compare the reply size with what the
 * reply announces before they write to their output, and return false if it falls short. Lengths
 * and counts from the server are therefore used only after they have been checked against the
 * bytes that really arrived. The small text and number helpers are shared with the login screen's
 * code.
 */
#include "login/LoginRecords.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "backend/DataModelRecords.h"
#include "backend/GameConfModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "login/GetResourceLayerBase.h"
#include "login/SilentGetResource.h"

namespace LoginRecords {

namespace {
// The two numbers behind the VIP records.
constexpr std::size_t kTailSize = 8;

VipLevelConf readVip(TKByteReader& record)
{
    VipLevelConf vip;
    vip.iLevel = record.i32(0);
    // The privilege bytes lie between the level at 0 and the points at 72, so there is room for 68
    // at most; a larger array would read into the points.
    for (std::size_t i = 0; i < sizeof vip.privileges; ++i)
        vip.privileges[i] = record.u8(4 + i);
    vip.iNeedExp = record.i32(72);
    vip.iReserved = record.i32(76);
    return vip;
}

// A negative number from the server becomes 0 instead of wrapping to a huge size.
std::size_t lengthOf(int32_t value) { return value > 0 ? static_cast<std::size_t>(value) : 0; }
} // namespace

void PutText(std::vector<char>& record, std::size_t offset, std::size_t fieldSize, const std::string& text)
{
    // The offset is tested before the subtraction, which therefore cannot wrap. A field that does
    // not fit is left out without notice.
    if (fieldSize == 0 || offset > record.size() || fieldSize > record.size() - offset)
        return;
    std::memset(record.data() + offset, 0, fieldSize);
    // One byte stays free for the terminator: a 32-byte field takes 31 bytes of text.
    std::memcpy(record.data() + offset, text.data(), std::min(text.size(), fieldSize - 1));
}

// Takes the leading number and clamps it to 32 bits: "3000000000" becomes 2147483647, "12abc"
// becomes 12, and a text without digits 0.
int DecimalInt(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

std::string ServerText(TKByteReader& reader)
{
    // The text follows the four-byte result code. Without those four bytes the size() - 4 below
    // would wrap.
    if (!reader.has(4, 0))
        return std::string();
    return reader.text(4, std::min(reader.size() - 4, kServerTextMax));
}

bool ReadGameConf(TKByteReader& reader, GameConfModel& conf, GameConfReply& reply)
{
    if (!reader.has(0, kVipRecordsAt))
        return false;
    const int32_t announced = reader.i32(776);
    const std::size_t count = lengthOf(announced);
    const std::size_t room = (reader.size() - kVipRecordsAt) / kVipRecordSize;
    // Comparing with the room first keeps the multiplication within the reply size. If five
    // records are announced and three fit, the method stops here and conf keeps its old values.
    if (count > room || !reader.has(kVipRecordsAt + count * kVipRecordSize, kTailSize)) {
        eng::log("[LOGIN][logics][LoginRecords] %d VIP records announced in a reply of %zu bytes", announced,
                 reader.size());
        return false;
    }
    // The announced count is kept as sent, even when negative, while the loop below uses count,
    // which is then 0.
    reply.vipCount = announced;
    reply.resourceVersion = reader.i32(408);
    conf.m_uConfFlag = reader.u32(4);
    conf.m_strPrivacyUrl = reader.text(8, 100);
    conf.m_strAgentUrl = reader.text(108, 100);
    conf.m_strThirdUrl = reader.text(208, 100);
    conf.FBPageUrl = reader.text(308, 100);
    conf.m_iResScreenValue = reply.resourceVersion;
    conf.m_iValue2 = reader.i32(412);
    const std::vector<std::string> rewards = BaseFunc::stringSplit(reader.text(416, 32), ",");
    // "100,200" sets both rewards. A missing entry keeps the value conf already had, as does an
    // empty threshold further down.
    if (!rewards.empty())
        conf.m_lBindRewards[0] = std::strtoll(rewards[0].c_str(), nullptr, 10);
    if (rewards.size() > 1)
        conf.m_lBindRewards[1] = std::strtoll(rewards[1].c_str(), nullptr, 10);
    conf.m_iReliefLimit = reader.i32(448);
    conf.m_iValue3 = reader.i32(452);
    conf.m_strServiceUrl = reader.text(456, 100);
    conf.m_iFeedbackGames = reader.i32(556);
    conf.m_iFeedbackTimeOffset = reader.i32(560);
    conf.m_strExchangeUrl = reader.text(564, 128);
    const std::string threshold = reader.text(692, 20);
    if (!threshold.empty())
        conf.m_iVoucherThreshold = DecimalInt(threshold);
    conf.m_strDownloadUrl = reader.text(712, 64);
    conf.m_vcVipLevels.clear();
    for (std::size_t i = 0; i < count; ++i) {
        TKByteReader record = reader.sub(kVipRecordsAt + i * kVipRecordSize, kVipRecordSize);
        conf.m_vcVipLevels.push_back(readVip(record));
    }
    // Orders the levels upwards whatever order the server used; records with the same level stay
    // in reply order.
    std::stable_sort(conf.m_vcVipLevels.begin(), conf.m_vcVipLevels.end(),
                     [](const VipLevelConf& a, const VipLevelConf& b) { return a.iLevel < b.iLevel; });
    // These two numbers have no fixed offset, since they move with the number of VIP records in
    // front of them.
    const std::size_t tail = kVipRecordsAt + count * kVipRecordSize;
    conf.m_iUnlockDays = reader.i32(tail);
    conf.m_iGuideValue = reader.i32(tail + 4);
    return !reader.failed();
}

bool ReadVerCheck(TKByteReader& reader, VerCheckInfo& info)
{
    if (!reader.has(0, 40))
        return false;
    const int32_t msgLen = reader.i32(32);
    const int32_t urlLen = reader.i32(36);
    // The address starts right behind the message. With lengths 10 and 25 the message begins at 40
    // and the address at 50, so the reply needs 75 bytes.
    if (msgLen < 0 || urlLen < 0 || !reader.has(40, lengthOf(msgLen)) ||
        !reader.has(40 + lengthOf(msgLen), lengthOf(urlLen))) {
        eng::log("[LOGIN][logics][LoginRecords] version reply of %zu bytes announces %d and %d bytes", reader.size(),
                 msgLen, urlLen);
        return false;
    }
    // Reset only after the checks, so a refused reply leaves the caller's record as it was.
    info = VerCheckInfo();
    info.strCurVersion = reader.text(4, 12);
    info.strLastVersion = reader.text(16, 12);
    info.iUpdateLevel = reader.i32(28);
    info.iMsgLen = msgLen;
    info.iUrlLen = urlLen;
    info.strUpdateMsg = reader.text(40, std::min(lengthOf(msgLen), kUpdateMsgMax));
    // The offset uses the full announced message length, not the shortened one, or the address
    // would start inside a long message.
    info.strUpdateUrl = reader.text(40 + lengthOf(msgLen), std::min(lengthOf(urlLen), kUpdateUrlMax));
    return true;
}

bool ReadLogin(TKByteReader& reader, Kind kind, LoginReply& out)
{
    // The minimum depends on the kind: 40 bytes for id and token, 104 with the guest access code
    // at 40, and 108 for Facebook, whose code starts at 44.
    std::size_t need = 40;
    if (kind == Kind::Guest)
        need = 104;
    else if (kind == Kind::Facebook)
        need = 108;
    if (!reader.has(0, need))
        return false;
    out.userId = reader.i32(4);
    out.token = reader.text(8, 32);
    if (kind == Kind::Guest)
        out.accessCode = reader.text(40, 64);
    else if (kind == Kind::Facebook)
        out.accessCode = reader.text(44, 64);
    else if (kind == Kind::Phone)
        out.phoneToken = reader.text(40, std::min<std::size_t>(reader.size() - 40, 64));
    return true;
}

void HandResourceVersion(int version)
{
    // Both resource loaders must get the same version, one as a number and one as text.
    GetResourceLayerBase::SetConfResourceVersion(version);
    SilentGetResource::GetInstance()->SetResourceUpdateVer(true, std::to_string(version));
}

} // namespace LoginRecords
