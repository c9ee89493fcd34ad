/*
 * Turns one daily task record of fixed layout into a VexaDailyTaskInfo, splitting its two list
 * texts into vectors.
 */
#include "games/table_frame/DailyTaskRecord.h"

#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"

namespace tablemsg {

// The fields reach from at to at + 288, the end of the game list (224 + 64).
VexaDailyTaskInfo ReadDailyTask(TKByteReader& reader, std::size_t at)
{
    VexaDailyTaskInfo task;
    task.iTaskID = reader.i32(at);
    task.iValue2 = reader.i32(at + 8);
    task.iValue3 = reader.i32(at + 4);
    task.iProgress = reader.i32(at + 28);
    task.iTarget = reader.i32(at + 12);
    task.iVipLevel = reader.i32(at + 16);
    task.iValue4 = reader.i32(at + 20);
    task.iRewardTaken = reader.i32(at + 24);
    task.strDesc = reader.text(at + 32, 127); // the title keeps at most 127 characters
    task.strReward = reader.text(at + 160, 64);
    task.vcGameIDs = BaseFunc::ConvertStringToVecInt(reader.text(at + 224, 64), ",");
    // Splits the text stored two lines above, so strReward has to be read first.
    task.vcRewards = BaseFunc::ConvertRewardStringToVec(task.strReward, ";", "#");
    return task;
}

} // namespace tablemsg
