/*
 * Assembles the binary bodies of the invitation replies by appending fixed-width integers and text
 * fields in wire order. TaskRecord is the shared piece: the activity and binding replies both
 * state a count and then append one record per task. The order of the appends is the format, so
 * moving one shifts all that follows it.
 */
#include "support/InviteReplies.h"

#include "support/ReplyBytes.h"

namespace eng::test::invite {

std::string TaskRecord(const Task& task)
{
    // Four integers (16 bytes), texts of 128 + 20 + 20 + 132 and the state make the 320 bytes.
    std::string record = i32(task.id) + i32(task.order) + i32(0) + i32(task.kind);
    record += field(task.title, 128) + field(task.progress, 20) + field(task.target, 20) + field(task.reward, 132);
    record += i32(task.state);
    return record;
}

std::string ActivityReply(const Activity& activity)
{
    std::string reply = i32(activity.result) + i32(activity.activityId) + std::string(128, '\0');
    for (int32_t time : activity.times)
        reply += i32(time);
    reply += i32(activity.open) + field(activity.ownCode, 12) + field(activity.boundCode, 12) + i32(activity.instance);
    // A count of 0 or more is sent as given even when it differs from the records that follow, so
    // a test can state 5 and send 2.
    reply += i32(activity.count >= 0 ? activity.count : static_cast<int32_t>(activity.tasks.size()));
    for (const Task& task : activity.tasks)
        reply += TaskRecord(task);
    if (!activity.cutAfterTasks)
        reply += i32(activity.required);
    return reply;
}

std::string ReferrerReply(int32_t userId, const std::string& name, int32_t headType, const std::string& head,
                          int32_t vipExp)
{
    return i32(0) + i32(userId) + field(name, 36) + i32(headType) + field(head, 284) + i32(vipExp);
}

std::string BoundReply(int32_t result, const std::vector<Task>& tasks, int32_t count)
{
    std::string reply = i32(result) + i32(count >= 0 ? count : static_cast<int32_t>(tasks.size()));
    for (const Task& task : tasks)
        reply += TaskRecord(task);
    return reply;
}

std::string CollectedReply(int32_t taskId, int32_t state, int32_t rewardType, const std::string& amount)
{
    // The amount is not padded to a width: it ends with a single zero byte, so the reply's length
    // varies with the text.
    return i32(0) + i32(taskId) + i32(state) + i32(rewardType) + amount + std::string(1, '\0');
}

std::string SpreaderReply(int32_t spreaderId) { return i32(0) + i32(spreaderId); }

} // namespace eng::test::invite
