#pragma once

#include <cstdint>
#include <string>

#include "games/betting_frame/QZB_RoomInfo.h"

namespace ns_bgame_qz_game {

// The numbers and texts of a betting game's daily-task strip, read from the frame's task strip
// record of the room model: shared by every game that shows the strip.
class QZB_TaskStripRules {
public:
    static constexpr std::size_t kTextLimit = 127;
    static constexpr int kStateStarted = 0;
    static constexpr int kStateCompleted = 2;

    // 0 with no target; progress x 100 / target truncated, 100 above 99, 1 for a started task
    // that would show 0; never below 0. No overflow for any 64-bit values.
    static int Percent(int64_t progress, int64_t target);
    // "<progress>/<target>" below the target, "<target>/<target>" from it on, in the short form.
    static std::string BarLabel(int64_t progress, int64_t target);
    static std::string PercentLabel(int percent) { return std::to_string(percent) + "%"; }
    // The value the behaviour log reports: the task id (value G 0) or the id + 1000 (value G 1);
    // false when value G is anything else.
    static bool LogValue(const QZB_TaskStrip& task, int32_t& value);
    // "mission_complete" for a just completed task, "mission_start" for a started one while not
    // all are finished, nullptr otherwise.
    static const char* LogEvent(const QZB_TaskStrip& task);
    // The task text, at most 127 characters and a zero.
    static void SetText(QZB_TaskStrip& task, const char* text, std::size_t size);
    // A balance raised by a reward, held at the 64-bit limits.
    static int64_t AddReward(int64_t balance, int64_t amount);
    // True when the strip has something to show: a task, or all of them finished.
    static bool HasTask(const QZB_TaskStrip& task) { return task.iTaskID >= 1 || task.iValueF == 1; }
};

} // namespace ns_bgame_qz_game
