#pragma once

#include <string>
#include <vector>

#include "backend/UserInfoRecords.h"

// The invitation windows' web records (80 look-up, 81 binding, 82 collecting) and the readers
// of their replies; every reader checks the reply's length before each field.
namespace InviteRecords {

constexpr int kActMsg = 72;
constexpr int kLookUpMsg = 80;
constexpr int kBindMsg = 81;
constexpr int kCollectMsg = 82;
constexpr int kLookUpSize = 164;
constexpr int kBindSize = 176;
constexpr int kCollectSize = 164;
constexpr int kKindTask = 1;
constexpr int kKindBinding = 2;
// Characters of a referrer code: the box takes this many, the records carry them whole.
constexpr std::size_t kCodeChars = 10;

// The code upper-cased character by character.
std::string Upper(const std::string& code);
// The platform's install invite code as the box takes it: cut to kCodeChars.
std::string InstallCode(const std::string& code);

std::vector<char> LookUpRecord(const std::string& code);
std::vector<char> BindRecord(int activityId, int instance, int taskId, const std::string& code);
std::vector<char> CollectRecord(int activityId, int instance, int taskId, int kind);

// The result of a reply; false when the reply is too short for it.
bool ReadResult(const char* reply, int length, int& result);

// The referrer of a look-up reply (from +4): the user id is needed; the name, the head and the
// VIP experience are read as far as the reply holds them.
struct Referrer {
    int userId = 0;
    std::string name;
    int headType = 0;
    std::string head;
    int vipExp = 0;
};
bool ReadReferrer(const char* reply, int length, Referrer& referrer);

// The tasks of a binding reply: the count cut to the records that are there whole; false when
// the reply is too short for its count.
bool ReadBoundTasks(const char* reply, int length, std::vector<InvitationActTaskClient>& tasks,
                    std::vector<int>& kinds);

// A collecting reply: task id, new state and reward type are needed; the amount text is read as
// far as the reply holds it (a text that is not a number reads 0 with a log line).
struct Collected {
    int taskId = 0;
    int state = 0;
    int rewardType = 0;
    long long amount = 0;
    std::string amountText;
};
bool ReadCollected(const char* reply, int length, Collected& collected);

} // namespace InviteRecords
