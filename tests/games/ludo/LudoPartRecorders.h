/*
 * Puts recording nodes into the slots of LudoViewParts, so the view's orders to its parts end up
 * as lines of text in one list. UseRecorders empties that list and sets the slots, and has to run
 * before the view makes its parts. Nothing is animated here, so a view waiting for an animation
 * goes on only when the test calls its callback. The board also remembers piece steps, because the
 * view can ask for them.
 */
#pragma once

// Recorders in place of the Ludo widgets: each call of the game view is written down as
// "part.Operation(args)" in one shared list, so a test reads the view's orders in sequence, and
// the test plays the widget's end of an animation through the view's callbacks itself.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "games/ludo/Ludo_Tools.h"
#include "games/ludo/Ludo_ViewParts.h"

namespace ludorec {

// A static inside an inline function is one object for the whole program, so the files that
// include this header share the list. It lives on from test to test until it is cleared.
inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

// Arguments are written as whole numbers, so true becomes 1: Note("board", "PlayCurrAnim", {2,
// true}) gives "board.PlayCurrAnim(2,1)", and no arguments give "board.Init()".
inline void Note(const std::string& part, const char* op, std::initializer_list<long long> args = {})
{
    std::string line = part + "." + op + "(";
    bool first = true;
    for (long long a : args) {
        line += (first ? "" : ",") + std::to_string(a);
        first = false;
    }
    Calls().push_back(line + ")");
}

// Compares the whole line, arguments included: "board.PlayWinAnim" does not find
// "board.PlayWinAnim(2)". The order of calls has to be read from Calls() itself.
inline bool Called(const std::string& line)
{
    for (const std::string& call : Calls())
        if (call == line)
            return true;
    return false;
}

// The comparison adds 1 for a match and 0 otherwise; the match is on the full line, as in Called.
inline int CountOf(const std::string& line)
{
    int n = 0;
    for (const std::string& call : Calls())
        n += call == line;
    return n;
}

// Keeps a step per seat and piece beside the written lines. Seat and piece index the arrays
// without a check, so both must be 0 to 3.
class RecBoard : public eng::Node, public ns_ludo::LudoBoardPart {
public:
    RecBoard()
    {
        // The array has no initial values of its own; without this loop GetPieceStep would read
        // undefined numbers for a seat that has no pieces yet.
        for (auto& seat : steps)
            for (int& step : seat)
                step = ns_ludo::Ludo_Tools::kNoPiece;
    }
    eng::Node* AsNode() override { return this; }
    // Keeps the callback so that a test can reach it through the board; the other recorders drop
    // theirs.
    void Init(ns_ludo::Ludo_CallBack* cb) override { callback = cb, Note("board", "Init"); }
    void CreatePlayerPiece(int c) override
    {
        for (int& step : steps[c])
            step = -1;
        Note("board", "CreatePlayerPiece", {c});
    }
    // Writes a line but leaves the steps alone, so GetPieceStep still answers the last ones.
    // OneGameReset does the same.
    void PlayerLeave(int c) override { Note("board", "PlayerLeave", {c}); }
    void SetPiecePosition(int c, int piece, int step) override
    {
        steps[c][piece] = step;
        Note("board", "SetPiecePosition", {c, piece, step});
    }
    void SetPieceVisible(bool on) override { Note("board", "SetPieceVisible", {on}); }
    void PlayStartAnim() override { Note("board", "PlayStartAnim"); }
    void PlayMoveAction(int c, int piece, int step, int capSeat, int capPiece, int emote) override
    {
        // The target counts at once: the view reads the new step even before the test reports the
        // end of the move. The step of a captured piece is not touched.
        steps[c][piece] = step;
        // Seat first, then piece. Each move overwrites the pair, also with the values passed when
        // nothing is captured.
        lastCapture[0] = capSeat;
        lastCapture[1] = capPiece;
        Note("board", "PlayMoveAction", {c, piece, step, capSeat, capPiece, emote});
    }
    void PlayDieAction(int c, int piece) override { Note("board", "PlayDieAction", {c, piece}); }
    void PlayCurrAnim(int c, bool on) override { Note("board", "PlayCurrAnim", {c, on}); }
    void PlayPieceIdleAnim(int c) override { Note("board", "PlayPieceIdleAnim", {c}); }
    void StopPieceIdleAnim(int c) override { Note("board", "StopPieceIdleAnim", {c}); }
    void PlayWinAnim(int c) override { Note("board", "PlayWinAnim", {c}); }
    void ShowLeave(int c, int place) override { Note("board", "ShowLeave", {c, place}); }
    void OneGameReset() override { Note("board", "OneGameReset"); }
    // Leaves no line, so questions from the view do not disturb the sequence of its orders.
    int GetPieceStep(int c, int piece) override { return steps[c][piece]; }

    // Not owned, and null until Init.
    ns_ludo::Ludo_CallBack* callback = nullptr;
    int steps[4][4];
    int lastCapture[2] = {-1, -1};
};

// Ignores the callback given to Init, so a roll never ends by itself; the test has to report the
// end to the view.
class RecDice : public eng::Node, public ns_ludo::LudoDicePart {
public:
    eng::Node* AsNode() override { return this; }
    void Init(ns_ludo::Ludo_CallBack*) override { Note("dice", "Init"); }
    void PlayDiceAnim(bool stop) override { Note("dice", "PlayDiceAnim", {stop}); }
    void PlayRollAnim(int value) override { Note("dice", "PlayRollAnim", {value}); }
    void PlayRollEndAnim() override { Note("dice", "PlayRollEndAnim"); }
    void SetDiceNum(int value) override { Note("dice", "SetDiceNum", {value}); }
};

class RecSeat : public eng::Node, public ns_ludo::LudoSeatPart {
public:
    eng::Node* AsNode() override { return this; }
    // Several seats write to the same list, so each line carries its seat number. Before
    // InitPlayerInfo the name is "seat-1".
    std::string Name() const { return "seat" + std::to_string(seat); }
    void InitPlayerInfo(int c, int self, QZIGameCallBack*, ns_ludo::Ludo_CallBack*) override
    {
        // Set before the note, so that this first line has the right name: seat 2 with self 1
        // gives "seat2.InitPlayerInfo(2,1)".
        seat = c;
        Note(Name(), "InitPlayerInfo", {c, self});
    }
    void SetPlayerInfo(QZA_PlayerNode*) override { Note(Name(), "SetPlayerInfo"); }
    void UpdateMoney(long long coins, long long change) override { Note(Name(), "UpdateMoney", {coins, change}); }
    void SetSendCardTime(int seconds) override { Note(Name(), "SetSendCardTime", {seconds}); }
    void PlayRollAnim(int value) override { Note(Name(), "PlayRollAnim", {value}); }
    void ShowCommbo(int count) override { Note(Name(), "ShowCommbo", {count}); }
    void ShowDice(int value) override { Note(Name(), "ShowDice", {value}); }
    void HideDice() override { Note(Name(), "HideDice"); }
    void PlaySelectAnim(bool on) override { Note(Name(), "PlaySelectAnim", {on}); }
    void PlayShowAction() override { Note(Name(), "PlayShowAction"); }
    // The char is written as its number: a value of 1 gives "(1)", the character '1' would give
    // "(49)".
    void ShowTuoGuan(char on) override { Note(Name(), "ShowTuoGuan", {on}); }
    void ShowFaceAni(int emote) override { Note(Name(), "ShowFaceAni", {emote}); }
    // The text is not recorded, just the two numbers after it.
    void ShowChatText(const char*, int vip, int bubble) override { Note(Name(), "ShowChatText", {vip, bubble}); }

    int seat = -1;
};

class RecMatch : public eng::Node, public ns_ludo::LudoMatchPart {
public:
    eng::Node* AsNode() override { return this; }
    void Init(ns_ludo::Ludo_CallBack*, QZIGameCallBack*, int gameId) override { Note("match", "Init", {gameId}); }
    void PlayerEnter(int c) override { Note("match", "PlayerEnter", {c}); }
    void PlayerLeave(int c) override { Note("match", "PlayerLeave", {c}); }
    void GameStart() override { Note("match", "GameStart"); }
};

class RecTop : public eng::Node, public ns_ludo::LudoTopPart {
public:
    eng::Node* AsNode() override { return this; }
    void UpdateScore() override { Note("top", "UpdateScore"); }
    void HideScore() override { Note("top", "HideScore"); }
    void OneGameReset() override { Note("top", "OneGameReset"); }
};

template <typename T>
T* Make()
{
    // The node comes back autoreleased, so whoever asked for it has to hold on to it, for instance
    // by adding it to a parent.
    return eng::createAutoreleased<T>();
}

// A plain named layer for the pop-ups, written down when made.
inline eng::Node* Layer(const char* what)
{
    // The kind of layer takes the place of the operation: "layer.win()", "layer.quit()".
    Note("layer", what);
    return eng::Node::create();
}

// Every slot of the parts filled with recorders.
inline void UseRecorders()
{
    // Drops the lines of an earlier test in the same process.
    Calls().clear();
    // A reference to the shared set, so the recorders stay in place after the test until someone
    // replaces them.
    ns_ludo::LudoViewParts& p = ns_ludo::LudoViewParts::Get();
    p.board = [] { return Make<RecBoard>(); };
    p.dice = [] { return Make<RecDice>(); };
    p.seat = [] { return Make<RecSeat>(); };
    p.match = [] { return Make<RecMatch>(); };
    p.top = [] { return Make<RecTop>(); };
    p.autoBar = [](QZIGameCallBack*) { return Layer("auto"); };
    p.win = [](ns_ludo::Ludo_CallBack*, QZIGameCallBack*) { return Layer("win"); };
    p.result = [](QZIGameCallBack*) { return Layer("result"); };
    p.setting = [](QZIGameCallBack*) { return Layer("setting"); };
    p.quit = [](ns_ludo::Ludo_CallBack*) { return Layer("quit"); };
    // The number passed in is dropped, so "layer.detail()" does not tell which one was asked for.
    p.detail = [](int, QZIGameCallBack*) { return Layer("detail"); };
}

} // namespace ludorec
