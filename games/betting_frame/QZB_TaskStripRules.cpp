/*
 * Works out what the strip shows and logs from plain numbers and the task record, without keeping
 * any state. Results are clamped or refused where a value would not fit.
 */
#include "games/betting_frame/QZB_TaskStripRules.h"

#include <cstring>
#include <limits>

#include "framework/BaseFunc.h"

namespace ns_bgame_qz_game {

int QZB_TaskStripRules::Percent(int64_t progress, int64_t target)
{
    // Avoids a division by zero: progress 5 gives 1, progress 0 gives 0.
    if (target == 0)
        return progress > 0 ? 1 : 0;
    const __int128 scaled = static_cast<__int128>(progress) * 100 / target;
    // Compared while still 128 bits wide, as the cast to int could cut a huge value. 999 of 1000
    // gives 99, and 1 of 1000 gives 0, raised to 1 below.
    int percent = scaled > 99 ? 100 : (scaled < 0 ? 0 : static_cast<int>(scaled));
    if (percent == 0 && progress > 0)
        percent = 1;
    return percent;
}

std::string QZB_TaskStripRules::BarLabel(int64_t progress, int64_t target)
{
    const std::string goal = BaseFunc::GetMoneyString(target, 0, false, ',');
    const int64_t shown = progress < target ? progress : target;
    return BaseFunc::GetMoneyString(shown, 0, false, ',') + "/" + goal;
}

bool QZB_TaskStripRules::LogValue(const QZB_TaskStrip& task, int32_t& value)
{
    if (task.iValueG == 0) {
        value = task.iTaskID;
        return true;
    }
    if (task.iValueG == 1) {
        int32_t sum = 0;
        // On overflow value is left untouched; otherwise id 7 gives 1007.
        if (__builtin_add_overflow(task.iTaskID, 1000, &sum))
            return false;
        value = sum;
        return true;
    }
    return false;
}

const char* QZB_TaskStripRules::LogEvent(const QZB_TaskStrip& task)
{
    if (task.iKind == kStateCompleted)
        return "mission_complete";
    if (task.iKind == kStateStarted && task.iValueF == 0)
        return "mission_start";
    return nullptr;
}

void QZB_TaskStripRules::SetText(QZB_TaskStrip& task, const char* text, std::size_t size)
{
    // Clearing the whole field removes an older, longer text and supplies the closing zero. The
    // source must not lie inside this field.
    std::memset(task.szText, 0, sizeof task.szText);
    if (!text)
        return;
    std::size_t length = 0;
    while (length < size && length < kTextLimit && text[length] != '\0')
        ++length;
    std::memcpy(task.szText, text, length);
}

int64_t QZB_TaskStripRules::AddReward(int64_t balance, int64_t amount)
{
    int64_t sum = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of amount tells which
    // limit was passed.
    if (__builtin_add_overflow(balance, amount, &sum))
        return amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

} // namespace ns_bgame_qz_game
