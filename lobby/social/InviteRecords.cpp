/*
 * Builds the byte records of the invitation requests and decodes the replies by fixed offsets. The
 * builders start from a zero-filled record and write from offset 148 on, so whatever they leave
 * out is sent as zero. ReadResult takes the number at the start of a reply, the other readers the
 * fields behind it. When a needed field is missing they return false and leave the caller's output
 * as it was.
 */
#include "lobby/social/InviteRecords.h"

#include <algorithm>
#include <cctype>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/WebRecord.h"

namespace InviteRecords {

namespace {
constexpr std::size_t kHead = 148;
// The code field closes its record: 152 + 12 = 164 bytes for a look-up, 164 + 12 = 176 for a
// binding.
constexpr std::size_t kLookUpCodeOffset = 152;
constexpr std::size_t kBindCodeOffset = 164;
// Code fields of 12 bytes: ten characters and the terminating zero fit.
constexpr std::size_t kCodeFieldChars = 11;
constexpr std::size_t kReferrerAt = 4;
constexpr std::size_t kNameWidth = 36;
constexpr std::size_t kHeadWidth = 284;
constexpr std::size_t kTasksAt = 8;

std::vector<char> record(int size) { return std::vector<char>(static_cast<std::size_t>(size), 0); }
} // namespace

std::string Upper(const std::string& code)
{
    std::string upper = code;
    // std::toupper takes only unsigned char values or EOF, so a char that may be negative is
    // converted first.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return upper;
}

std::string InstallCode(const std::string& code) { return code.substr(0, std::min(code.size(), kCodeChars)); }

std::vector<char> LookUpRecord(const std::string& code)
{
    std::vector<char> bytes = record(kLookUpSize);
    WebRecord::PutI32(bytes.data(), kHead, 1);
    // The zero of +160 is part of the record as made; the code's field covers it.
    WebRecord::PutText(bytes.data(), kLookUpCodeOffset, Upper(code), kCodeFieldChars);
    return bytes;
}

std::vector<char> BindRecord(int activityId, int instance, int taskId, const std::string& code)
{
    std::vector<char> bytes = record(kBindSize);
    // Four integers fill offsets 148 to 163, and the code follows directly at 164.
    WebRecord::PutI32(bytes.data(), kHead, activityId);
    WebRecord::PutI32(bytes.data(), kHead + 4, instance);
    WebRecord::PutI32(bytes.data(), kHead + 8, taskId);
    WebRecord::PutI32(bytes.data(), kHead + 12, kKindBinding);
    WebRecord::PutText(bytes.data(), kBindCodeOffset, Upper(code), kCodeFieldChars);
    return bytes;
}

std::vector<char> CollectRecord(int activityId, int instance, int taskId, int kind)
{
    // The same four integers as in a binding, but no code: 148 + 16 = 164 bytes.
    std::vector<char> bytes = record(kCollectSize);
    WebRecord::PutI32(bytes.data(), kHead, activityId);
    WebRecord::PutI32(bytes.data(), kHead + 4, instance);
    WebRecord::PutI32(bytes.data(), kHead + 8, taskId);
    WebRecord::PutI32(bytes.data(), kHead + 12, kind);
    return bytes;
}

bool ReadResult(const char* reply, int length, int& result)
{
    HttpReplyReader reader(reply, length);
    if (!reader.has(0, 4))
        return false;
    result = reader.i32(0);
    return true;
}

bool ReadReferrer(const char* reply, int length, Referrer& referrer)
{
    HttpReplyReader reader(reply, length);
    // The fields lie end to end: the id, 36 bytes of name from +4, the head type at +40, 284 bytes
    // of head from +44 and the VIP experience at +328. A number the reply does not reach keeps the
    // value the struct came with.
    const std::size_t at = kReferrerAt;
    if (!reader.has(at, 4))
        return false;
    referrer.userId = reader.i32(at);
    referrer.name = reader.textAt(at + 4, kNameWidth);
    if (reader.has(at + 40, 4))
        referrer.headType = reader.i32(at + 40);
    referrer.head = reader.textAt(at + 44, kHeadWidth);
    if (reader.has(at + 328, 4))
        referrer.vipExp = reader.i32(at + 328);
    return true;
}

bool ReadBoundTasks(const char* reply, int length, std::vector<InvitationActTaskClient>& tasks,
                    std::vector<int>& kinds)
{
    HttpReplyReader reader(reply, length);
    if (!reader.has(4, 4))
        return false;
    // The count is the reply's own claim, so it is fitted to the bytes present before it drives
    // the loop. Only then are the old lists cleared.
    const int count = reader.fitCount(reader.i32(4), kTasksAt, HttpMgr::kInviteTaskSize);
    tasks.clear();
    kinds.clear();
    for (int i = 0; i < count; ++i) {
        const std::size_t at = kTasksAt + static_cast<std::size_t>(i) * HttpMgr::kInviteTaskSize;
        tasks.push_back(HttpMgr::ReadInviteTask(reader, at));
        // One kind is added per task, so kinds[i] belongs to tasks[i].
        kinds.push_back(reader.i32(at + 12));
    }
    return true;
}

bool ReadCollected(const char* reply, int length, Collected& collected)
{
    HttpReplyReader reader(reply, length);
    // One check covers the integers at 4, 8 and 12; the amount follows as text from 16 on.
    if (!reader.has(4, 12))
        return false;
    collected.taskId = reader.i32(4);
    collected.state = reader.i32(8);
    collected.rewardType = reader.i32(12);
    collected.amountText = reader.tailText(16);
    collected.amount = HttpMgr::ReadNumberText(collected.amountText, "invite reward amount");
    return true;
}

} // namespace InviteRecords
