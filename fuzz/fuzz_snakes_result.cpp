// The snakes view fed the result (0xA020), the continue notice (0xA016) and the leave notice
// (0xE004) through its message entry, as the main socket hands them over, while the result screen
// shows, its countdown stepped. Input: records of one kind byte (0 result, 1 continue, 2 leave,
// 3 tenths of a second stepped; a result with bit 2 set comes on a play-again table), a 16-bit
// length and that many bytes of body after the head. The target aborts when the countdown byte
// wraps past 0, when one result leaves the table more than once, when a result with no countdown
// leaves by itself, or when the lock goes below what was raised.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support/SnakeFuzzTable.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_GameResult.h"

namespace snk = ns_snake_chess;

namespace {

constexpr int kLeaveNotice = 0xE004;
constexpr int kMaxSteps = 200;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_result: %s\n", what);
    std::abort();
}

// The view, counting what leaves the table and the results it took.
class CountingView : public snk::SnakeChessGameView {
public:
    using SnakeChessGameView::SnakeChessGameView;
    void CallBackQuitGame() override
    {
        ++leaves;
        SnakeChessGameView::CallBackQuitGame();
    }
    void CallBackChangeTable(int kind) override
    {
        ++leaves;
        SnakeChessGameView::CallBackChangeTable(kind);
    }
    void CallBackStandUp() override
    {
        ++leaves;
        SnakeChessGameView::CallBackStandUp();
    }
    void CallBackHandleMainSocketNetMsg(char* message, int length) override
    {
        SnakeChessGameView::CallBackHandleMainSocketNetMsg(message, length);
        if (tablefuzz::messageId(std::string(message, length >= 6 ? 6 : 0)) == snk::kMsgResult)
            ++results;
    }
    int leaves = 0;
    int results = 0;
};

struct ResultGame : tablefuzz::SnakeGame {
    using View = CountingView;
};
using Fuzz = tablefuzz::FuzzTable<ResultGame>;

uint8_t countdown() { return uint8_t(snk::Snake_TableInfo::GetInstance()->m_szLocalGameResult[snk::Snake_GameResult::kCountdownOffset]); }

struct Run {
    Fuzz::Table& table;
    int results = 0;   // results seen so far
    int leavesAt = 0;  // the view's leaves when the last result came
    bool noCountdown = false;

    CountingView* view() const { return table.view; }
    // A result taken since the last look starts a new count.
    bool tookResult()
    {
        if (view()->results == results)
            return false;
        results = view()->results;
        leavesAt = view()->leaves;
        noCountdown = countdown() == 0;
        return true;
    }
    void checkLock() const
    {
        const GameViewBase::LockTally& tally = GameViewBase::GetLockTally();
        require(GameViewBase::m_iLockMainMsgCount >= 0 && tally.released <= tally.raised,
                "the lock went below what was raised");
    }
    // Frames of no time until the queue is empty or held by the lock.
    void release()
    {
        for (int i = 0; i < 4 && Fuzz::resettable(table) && view()->GetQueuedMsgCount() > 0; ++i)
            eng::Director::getInstance()->mainLoop(0.0f);
        if (Fuzz::resettable(table))
            tookResult();
    }
    void step(int frames)
    {
        for (int i = 0; i < frames && Fuzz::resettable(table); ++i) {
            const uint8_t before = countdown();
            eng::Director::getInstance()->mainLoop(tablefuzz::kFrame);
            if (!Fuzz::resettable(table))
                return; // the view left the scene
            if (tookResult())
                continue;
            require(countdown() <= before, "the countdown wrapped past 0");
            require(view()->leaves - leavesAt <= 1, "one result left the table twice");
            require(!noCountdown || view()->leaves == leavesAt, "a result without countdown left by itself");
            checkLock();
        }
    }
};

std::string message(uint16_t id, const uint8_t* body, size_t length)
{
    std::string bytes(GameViewBase::kHeadSize, '\0');
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    bytes.append(reinterpret_cast<const char*>(body), length);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    Run run{Fuzz::table()};
    tablefuzz::setGlobals();
    run.results = run.view()->results;
    int steps = 0;
    size_t at = 0;
    while (at + 3 <= size && Fuzz::resettable(run.table)) {
        const int kind = data[at] % 4;
        const bool playAgain = (data[at] & 4) != 0;
        const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        const size_t body = length < size - at ? length : size - at;
        const uint8_t* bytes = data + at;
        at += body;
        if (kind == 3) {
            const int frames = 1 + (body ? bytes[0] % 40 : 0);
            if (steps + frames > kMaxSteps)
                break;
            steps += frames;
            run.step(frames);
            continue;
        }
        if (kind == 0)
            snk::Snake_TableInfo::GetInstance()->m_iIntiveGame = playAgain ? 1 : 0;
        const uint16_t id = kind == 0 ? snk::kMsgResult : kind == 1 ? snk::kMsgContinue : kLeaveNotice;
        std::string whole = message(id, bytes, body);
        Fuzz::hand(run.table, whole);
        run.release();
        run.checkLock();
    }
    run.step(2);
    if (Fuzz::resettable(run.table))
        Fuzz::reset(run.table);
    fuzz::endInput();
    tablefuzz::releaseSingletons();
    return 0;
}
