/*
 * Unpacks a message of task entries and hands each one's progress to the user model as formatted
 * text. The size checks come first, so a message that fails them changes no task at all.
 */
#include "games/table_frame/BingoTaskMessage.h"

#include <cstddef>

#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/TableMessageReader.h"

namespace tablemsg {

namespace {
constexpr std::size_t kBingoEntries = 20;
constexpr std::size_t kBingoEntry = 16;
} // namespace

void HandleBingoTaskMsg(const char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    // The count and entry size lie in the first 20 bytes, so these must be present before either
    // is read.
    if (!reader.has(0, kBingoEntries)) {
        eng::log("HandleBingoTaskMsg: message of %d bytes dropped", length);
        return;
    }
    const int count = reader.i32(12);
    const int stride = reader.i32(16);
    eng::log("HandleBingoTaskMsg size[%d]", count);
    // Both numbers come from the message itself. Two entries of 16 bytes, for instance, need 20 +
    // 32 = 52 bytes.
    if (!EntriesFit(reader, kBingoEntries, count, stride, kBingoEntry)) {
        eng::log("HandleBingoTaskMsg: %d entries of %d bytes do not fit %d bytes, dropped", count, stride, length);
        return;
    }
    UserInfoModel* user = UserInfoModel::getInstance();
    for (int i = 0; i < count; ++i) {
        // Stepping by the message's own entry size skips extra bytes at an entry's end: with 24,
        // the third entry starts at 68 and its progress at 76.
        const std::size_t at = kBingoEntries + static_cast<std::size_t>(i) * static_cast<std::size_t>(stride);
        const int taskId = reader.i32(at);
        const long long progress = reader.i64(at + 8);
        eng::log("HandleBingoTaskMsg  taskID[%d]   progress[%lld]", taskId, progress);
        user->UpdateBingoTaskProgress(taskId, BaseFunc::GetMoneyString(progress, 3, false, ',').c_str());
    }
}

} // namespace tablemsg
