#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Replies of the invitation activity's web messages (72, 80, 81, 82) and of the KOL code (98),
// as the loopback back end hands them out.
namespace eng::test::invite {

// One task record (320 bytes); kind 2 is the binding task.
struct Task {
    int32_t id = 0;
    int32_t order = 0;
    int32_t kind = 1;
    std::string title;
    std::string progress = "0";
    std::string target = "1";
    std::string reward = "1#100"; // reward type and amount
    int32_t state = 0;
};
std::string TaskRecord(const Task& task);

// The activity (72): result 0 with the fields, the tasks and the required binding. `count`
// below 0 states the number of tasks given; `cutAfterTasks` leaves out the required binding.
struct Activity {
    int32_t result = 0;
    int32_t activityId = 7001;
    int32_t times[4] = {0, 0, 0, 0};
    int32_t open = 1;
    std::string ownCode = "OWNCODE123";
    std::string boundCode;
    int32_t instance = 3;
    std::vector<Task> tasks;
    int32_t count = -1;
    int32_t required = 0;
    bool cutAfterTasks = false;
};
std::string ActivityReply(const Activity& activity);

// The look-up (80): result 0 and the referrer, 336 bytes.
std::string ReferrerReply(int32_t userId, const std::string& name, int32_t headType, const std::string& head,
                          int32_t vipExp);
// The binding (81): result, the stated count (the records given when below 0), the records.
std::string BoundReply(int32_t result, const std::vector<Task>& tasks, int32_t count = -1);
// The collecting (82): result 0, task id, new state, reward type and the amount text.
std::string CollectedReply(int32_t taskId, int32_t state, int32_t rewardType, const std::string& amount);
// The KOL code (98) accepted: result 0 and the bound spreader id.
std::string SpreaderReply(int32_t spreaderId);

} // namespace eng::test::invite
