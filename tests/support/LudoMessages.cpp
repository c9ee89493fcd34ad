#include "LudoMessages.h"

namespace eng::test::ludo {

using table::Message;

std::string tableInfo(const table::TableInfo& info, const TurnTimes& times)
{
    Message message(0xE001, 0);
    message.append(table::tableInfo(info).substr(12));
    return message.i32(36, times.roll).i32(40, times.move).i32(44, times.autoRoll).i32(48, times.autoMove);
}

std::string start() { return Message(kStart, 12); }

std::string dice(int serverSeat, int value, int combo)
{
    return Message(kDice, 20).i8(12, serverSeat).i8(13, value).i32(16, combo);
}

std::string move(const Move& m)
{
    return Message(kMove, 20)
        .i8(12, m.seat)
        .i8(13, m.piece)
        .i8(14, m.target)
        .i8(15, m.capturedPiece)
        .i8(16, m.capturedSeat)
        .i8(17, m.emoteSeat);
}

std::string turn(int serverSeat) { return Message(kTurn, 16).i8(12, serverSeat); }

std::string finish(int serverSeat, int place, int64_t coins)
{
    return Message(kFinish, 24).i8(12, serverSeat).i8(13, place).i64(16, coins);
}

std::string leave(int serverSeat, int place, int kind)
{
    return Message(kLeave, 20).i8(12, serverSeat).i8(13, place).i32(16, kind);
}

std::string seatScore(const SeatScore& score)
{
    // Built at offset 12 so the head can be cut off.
    Message record(0, 12 + kScoreRecord);
    record.i8(12, score.seat)
        .i8(13, score.place)
        .text(14, score.name.substr(0, 31))
        .i32(48, score.dies)
        .i32(52, score.kills)
        .i32(56, score.sixes);
    return record.bytes().substr(12);
}

std::string scores(const SeatScores& seats)
{
    Message message(kScores, 12);
    for (const SeatScore& s : seats)
        message.append(seatScore(s));
    return message;
}

std::string resultItem(const ResultItem& item)
{
    Message record(0, 12 + kResultRecord);
    record.i8(12, item.seat)
        .i8(13, item.place)
        .i8(14, item.vip)
        .text(15, item.head.substr(0, 199))
        .text(215, item.name.substr(0, 31))
        .i32(248, item.userId)
        .i32(252, item.headType)
        .i32(256, item.frame)
        .i64(260, item.win)
        .i64(268, item.coins);
    return record.bytes().substr(12);
}

std::string result(const ResultItems& items)
{
    Message message(kResult, 16);
    for (const ResultItem& item : items)
        message.append(resultItem(item));
    return message;
}

std::string rejoinPart(const Rejoin& rejoin)
{
    Message part(0, 12 + 68);
    part.i8(12, rejoin.current).i8(13, rejoin.diceValue);
    for (std::size_t seat = 0; seat < 4; ++seat)
        for (std::size_t piece = 0; piece < 4; ++piece)
            part.i32(16 + 16 * seat + 4 * piece, rejoin.steps[seat][piece]);
    for (const SeatScore& s : rejoin.scores)
        part.append(seatScore(s));
    return part.bytes().substr(12);
}

std::string relogin(int tableNumber, int state, const Rejoin& rejoin)
{
    return table::relogin(tableNumber, state, rejoinPart(rejoin));
}

std::string rollReq() { return Message(kRollReq, 12); }

std::string moveReq(int piece) { return Message(kMoveReq, 16).i8(12, piece); }

std::string leaveReq(int kind) { return Message(kLeaveReq, 16).i32(12, kind); }

std::string gmCommand(int command, int value, int second)
{
    return Message(kGmCommand, 28).i32(12, command).i32(16, value).i32(20, second);
}

} // namespace eng::test::ludo
