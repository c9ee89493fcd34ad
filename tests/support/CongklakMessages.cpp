/*
 * Keeps a two-row board of coloured seeds and builds the game's binary messages around it. Both
 * sowing entry points turn their seeds into one ordered list of colours and pass it to sowSeeds,
 * which moves them and then settles the capture. Message builders place fields by offset from the
 * start of the head, then append row 0 before row 1.
 */
#include "CongklakMessages.h"

namespace eng::test::congklak {

using table::Message;

Board Board::Start(int perPit)
{
    Board board;
    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < 7; ++p)
            board.at(s, p, s) = perPit;
    return board;
}

int Board::rowTotal(int row) const
{
    int total = 0;
    for (int p = 0; p < 8; ++p)
        total += pitTotal(row, p);
    return total;
}

std::string Board::counts(int row) const
{
    std::string bytes;
    // Pit outside and colour inside give the byte order: colour 1 of pit 3 is byte 7. Each count
    // must fit in one byte.
    for (int p = 0; p < 8; ++p)
        for (int c = 0; c < 2; ++c)
            bytes.push_back(static_cast<char>(at(row, p, c)));
    return bytes;
}

Board::Sowing Board::sow(int mover, int row, int pit)
{
    std::vector<int> colours;
    for (int c = 0; c < 2; ++c) {
        colours.insert(colours.end(), static_cast<std::size_t>(at(row, pit, c)), c);
        // The pit is emptied before the first drop, so a lap that returns to it finds it empty: 15
        // seeds sown by their owner end in the pit they came from.
        at(row, pit, c) = 0;
    }
    return sowSeeds(mover, row, pit, colours);
}

Board::Sowing Board::sowHand(int mover, int row, int pit, int colour0, int colour1)
{
    std::vector<int> colours(static_cast<std::size_t>(colour0), 0);
    colours.insert(colours.end(), static_cast<std::size_t>(colour1), 1);
    return sowSeeds(mover, row, pit, colours);
}

Board::Sowing Board::sowSeeds(int mover, int row, int pit, std::vector<int> colours)
{
    Sowing sowing;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The step comes before the drop, so the given pit gets no seed at first. Mover 0 sowing 3
        // seeds from row 0, pit 5 fills pit 6, the store, then pit 0 of row 1.
        ++pit;
        // The other player's store is passed over; after the own store the other row follows.
        if ((pit == 7 && row != mover) || pit == 8) {
            row = 1 - row;
            pit = 0;
        }
        ++at(row, pit, colours[i]);
        sowing.drops.push_back({row, pit, colours[i]});
    }
    // The last seed is already counted, so a total of 1 means that its pit was empty.
    if (colours.empty() || row != mover || pit == 7 || pitTotal(row, pit) > 1)
        return sowing;
    const int total = rowTotal(row);
    if (total < 1 || total > 98)
        return sowing;
    sowing.capture = true;
    for (int c = 0; c < 2; ++c) {
        // Pit p faces pit 6 - p, so pit 2 takes from pit 4. The last seed goes along, even when
        // the facing pit is empty.
        const int taken = at(row, pit, c) + at(1 - row, 6 - pit, c);
        at(row, 7, c) += taken;
        sowing.captured += taken;
        at(row, pit, c) = 0;
        at(1 - row, 6 - pit, c) = 0;
    }
    return sowing;
}

std::string tableInfo(const table::TableInfo& info, int stake, int fee)
{
    Message message(0xE001, 0);
    // The shared message's own head is cut off; stake and fee are set last because they lie within
    // the appended body.
    message.append(table::tableInfo(info).substr(12));
    return message.i32(16, stake).i32(20, fee);
}

std::string start(int firstMover, int colour0, int colour1, int interval)
{
    return Message(kStart, 16).i8(12, firstMover).i8(13, colour0).i8(14, colour1).i8(15, interval);
}

std::string board(const Board& b)
{
    Message message(kBoard, 12);
    message.append(b.counts(0)).append(b.counts(1));
    return message;
}

std::string turn(int serverSeat, int seconds) { return Message(kTurn, 20).i8(12, serverSeat).i32(16, seconds); }

std::string pick(int serverSeat) { return Message(kPick, 16).i8(13, serverSeat); }

std::string step(const Step& s, const Board& before)
{
    Message message(kStep, 20);
    message.i8(12, s.mode).i8(13, s.mover).i8(15, s.play).i8(16, s.pit).i8(17, s.row).i8(18, s.colour0).i8(19, s.colour1);
    message.append(before.counts(0)).append(before.counts(1));
    return message;
}

std::string result(const Result& r)
{
    Message message(kResult, 28);
    message.i32(12, r.seconds).i8(16, r.outcome);
    for (int s = 0; s < 2; ++s)
        message.i8(17 + s, r.first[s]).i8(19 + s, r.second[s]).i8(21 + s, r.colours[s]);
    return message;
}

std::string rejoinPart(int turnSeat, int interval, const Board& b)
{
    // The head only serves to keep the usual offsets and is cut off again: 4 bytes of fields and
    // 32 of counts remain.
    Message part(0, 16);
    part.i8(12, turnSeat).i8(15, interval);
    part.append(b.counts(0)).append(b.counts(1));
    return part.bytes().substr(12);
}

std::string relogin(int tableNumber, int state, int turnSeat, int interval, const Board& b)
{
    return table::relogin(tableNumber, state, rejoinPart(turnSeat, interval, b));
}

std::string pickReq(int pit) { return Message(kPickReq, 16).i8(12, pit); }
std::string stepEndReq() { return Message(kStepEndReq, 12); }
std::string stepReq() { return Message(kStepReq, 12); }
std::string forceEndReq() { return Message(kForceEndReq, 16); }

} // namespace eng::test::congklak
