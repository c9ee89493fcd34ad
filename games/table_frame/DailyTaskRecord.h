#pragma once

#include <cstddef>

#include "backend/UserInfoRecords.h"

class TKByteReader;

// The 288-byte daily-task record that the game servers of both frames send.
namespace tablemsg {

constexpr std::size_t kDailyTaskRecordSize = 288;

// The record at `at`, field by field as the user model keeps it; the caller has checked that
// the whole record lies in the message.
VexaDailyTaskInfo ReadDailyTask(TKByteReader& reader, std::size_t at);

} // namespace tablemsg
