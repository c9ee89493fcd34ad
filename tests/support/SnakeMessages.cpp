/*
 * Builds the game's server messages as raw bytes on top of table::Message, which writes the head
 * and puts each number at a fixed offset. Events follow the fixed part, so the size given to
 * Message decides where they begin. The count field is set apart from the list, so a caller can
 * claim more or fewer events than are sent.
 */
#include "SnakeMessages.h"

namespace eng::test::snakes {

using table::Message;

namespace {

// Two events with a count of 5 write 5 but still append 8 bytes; 0 is also taken literally.
int countOf(const Events& list, int count) { return count == kListed ? static_cast<int>(list.size()) : count; }

} // namespace

std::string events(const Events& list)
{
    std::string bytes;
    for (const Event& e : list) {
        bytes += static_cast<char>(e.start);
        bytes += static_cast<char>(e.end);
        bytes += static_cast<char>(e.id);
        bytes += static_cast<char>(e.type);
    }
    return bytes;
}

std::string gameStart(int skin0, int skin1, const Events& items, int count)
{
    return Message(0xA010, 16).i8(13, skin0).i8(14, countOf(items, count)).i8(15, skin1).append(events(items));
}

std::string turn(int serverSeat, int seconds, int canRun, int seZiNum, const Events& queued, int count)
{
    return Message(0xA011, 36)
        .i8(12, serverSeat)
        .i32(16, seconds)
        .i32(20, canRun)
        .i32(24, seZiNum)
        .i32(32, countOf(queued, count))
        .append(events(queued));
}

std::string dice(int serverSeat, int value, const Events& played, bool fast, int count)
{
    return Message(0xA013, 17)
        .i8(12, serverSeat)
        .i8(13, value)
        .i8(15, fast ? 1 : 0)
        .i8(16, countOf(played, count))
        .append(events(played));
}

std::string continueNotice(int serverSeat, bool seat0, bool seat1)
{
    return Message(0xA016, 16).i8(12, serverSeat).i8(13, seat0 ? 1 : 0).i8(14, seat1 ? 1 : 0);
}

std::string mapEvent(const Event& item) { return Message(0xA017, 12).append(events({item})); }

std::string crazy(int props0, int props1, bool on)
{
    return Message(0xA018, 24).i32(12, props0).i32(16, props1).i32(20, on ? 1 : 0);
}

std::string result(const Result& r)
{
    Message message(0xA020, 96);
    message.i8(48, r.own).i8(49, r.count);
    // Pairs sit side by side: stat 0 at 50 and 51, stat 2 at 54 and 55, right before the seconds
    // at 56.
    for (int stat = 0; stat < 3; ++stat)
        message.i8(50 + 2 * stat, r.stats[stat][0]).i8(51 + 2 * stat, r.stats[stat][1]);
    return message.i32(56, r.seconds).i8(69, r.nextCountdown).i8(70, r.startCountdown).i64(80, r.coins[0]).i64(88, r.coins[1]);
}

std::string tableInfo(const table::TableInfo& info, const GameInfo& game)
{
    Message message(0xE001, 0);
    // The common body goes in first, without its own head, and the game's fields are then written
    // over it: resType takes offset 12 and autoDelay offset 32, while mode at 13 and turnTime at
    // 28 stay.
    message.append(table::tableInfo(info).substr(12));
    return message.i8(12, game.resType)
        .i32(16, game.baseScore)
        .i32(20, game.secondCharge)
        .f32(32, game.autoDelay)
        .i32(36, game.maxPropNum)
        .i32(40, game.inviteGame);
}

std::string rejoinPart(const Rejoin& rejoin)
{
    // Built at offset 12 so the head can be cut off.
    Message record(0, 12 + 24);
    record.i8(12, rejoin.serverSeat)
        .i8(13, rejoin.square[0])
        .i8(14, rejoin.square[1])
        .i8(15, rejoin.step)
        .i8(16, rejoin.secondsLeft)
        .i8(17, rejoin.crazy)
        .i8(18, countOf(rejoin.items, rejoin.count))
        .i32(20, rejoin.props[0])
        .i32(24, rejoin.props[1])
        .i32(28, rejoin.skin[0])
        .i32(32, rejoin.skin[1])
        .append(events(rejoin.items));
    // The 24 fixed bytes and the events remain. relogin() has them appended at offset 24, so
    // skin[0], at 28 here, ends up at 40.
    return record.bytes().substr(12);
}

std::string relogin(int tableNumber, int state, const Rejoin& rejoin)
{
    return table::relogin(tableNumber, state, rejoinPart(rejoin));
}

} // namespace eng::test::snakes
