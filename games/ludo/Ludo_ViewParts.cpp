/*
 * Joins the concrete Ludo widgets to the interfaces through which the game view drives them. Each
 * adapter class inherits both a widget and its interface and passes the calls on, so the widgets
 * need not know the interfaces. FillDefaults stores one maker per slot in the shared
 * LudoViewParts, and the view calls those makers to get its nodes. The pop-up layers need no
 * adapter: their makers create them, hand over the callbacks and return plain nodes.
 */
#include "games/ludo/Ludo_ViewParts.h"

#include "games/ludo/Ludo_Auto.h"
#include "games/ludo/Ludo_Dice.h"
#include "games/ludo/Ludo_Map.h"
#include "games/ludo/Ludo_Match.h"
#include "games/ludo/Ludo_Piece.h"
#include "games/ludo/Ludo_PlayerDetail.h"
#include "games/ludo/Ludo_PlayerInfo.h"
#include "games/ludo/Ludo_Quit.h"
#include "games/ludo/Ludo_Result.h"
#include "games/ludo/Ludo_Setting.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/ludo/Ludo_Test.h"
#include "games/ludo/Ludo_Tools.h"
#include "games/ludo/Ludo_Top.h"
#include "games/ludo/Ludo_Win.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace ns_ludo {

namespace {

// The widgets as the view drives them.
class MapPart : public Ludo_Map, public LudoBoardPart {
public:
    // The interface is not itself a node, so a holder of a LudoBoardPart pointer needs this
    // conversion to place the widget in the scene graph.
    eng::Node* AsNode() override { return this; }
    // The class name in front of the call is essential here and in the other forwarders: a plain
    // Init(callback) would find this override again and recurse without end.
    void Init(Ludo_CallBack* callback) override { Ludo_Map::Init(callback); }
    void CreatePlayerPiece(int clientSeat) override { Ludo_Map::CreatePlayerPiece(clientSeat); }
    void PlayerLeave(int clientSeat) override { Ludo_Map::PlayerLeave(clientSeat); }
    void SetPiecePosition(int clientSeat, int piece, int step) override
    {
        Ludo_Map::SetPiecePosition(clientSeat, piece, step);
    }
    void SetPieceVisible(bool visible) override { Ludo_Map::SetPieceVisible(visible); }
    void PlayStartAnim() override { Ludo_Map::PlayStartAnim(); }
    // The last three arguments pass through untouched. The captured and emote seats are server
    // seats, unlike clientSeat, and are not converted here.
    void PlayMoveAction(int clientSeat, int piece, int step, int capturedServerSeat, int capturedPiece,
                        int emoteServerSeat) override
    {
        Ludo_Map::PlayMoveAction(clientSeat, piece, step, capturedServerSeat, capturedPiece, emoteServerSeat);
    }
    void PlayDieAction(int clientSeat, int piece) override { Ludo_Map::PlayDieAction(clientSeat, piece); }
    void PlayCurrAnim(int clientSeat, bool on) override { Ludo_Map::PlayCurrAnim(clientSeat, on); }
    void PlayPieceIdleAnim(int clientSeat) override { Ludo_Map::PlayPieceIdleAnim(clientSeat); }
    void StopPieceIdleAnim(int clientSeat) override { Ludo_Map::StopPieceIdleAnim(clientSeat); }
    void PlayWinAnim(int clientSeat) override { Ludo_Map::PlayWinAnim(clientSeat); }
    void ShowLeave(int clientSeat, int finishPlace) override { Ludo_Map::ShowLeave(clientSeat, finishPlace); }
    void OneGameReset() override { Ludo_Map::OneGameReset(); }
    // The one method of the adapter with logic of its own: the board looks pieces up by UI
    // position, so the client seat is converted first. At a two-seat table, seat 0 asks for the
    // pieces of corner 3.
    int GetPieceStep(int clientSeat, int piece) override
    {
        // Fetching the table also makes it the frame's current table, a side effect of
        // sharedLudoTableInfo.
        const int seats = Ludo_TableInfo::sharedLudoTableInfo()->m_iTablePlayerMax;
        const Ludo_Piece* node = GetPiece(Ludo_Tools::GetUIPos(clientSeat, seats), piece);
        // An absent piece must not answer -1, because that is the valid step of a piece in its
        // base.
        return node ? node->GetStep() : Ludo_Tools::kNoPiece;
    }
};

// Adds no behaviour to the dice widget; a new call for the view needs an entry in LudoDicePart and
// a forwarder here.
class DicePart : public Ludo_Dice, public LudoDicePart {
public:
    eng::Node* AsNode() override { return this; }
    void Init(Ludo_CallBack* callback) override { Ludo_Dice::Init(callback); }
    void PlayDiceAnim(bool stop) override { Ludo_Dice::PlayDiceAnim(stop); }
    void PlayRollAnim(int value) override { Ludo_Dice::PlayRollAnim(value); }
    void PlayRollEndAnim() override { Ludo_Dice::PlayRollEndAnim(); }
    void SetDiceNum(int value) override { Ludo_Dice::SetDiceNum(value); }
};

class TopPart : public Ludo_Top, public LudoTopPart {
public:
    eng::Node* AsNode() override { return this; }
    void UpdateScore() override { Ludo_Top::UpdateScore(); }
    void HideScore() override { Ludo_Top::HideScore(); }
    void OneGameReset() override { Ludo_Top::OneGameReset(); }
};

// The seat badge behind LudoSeatPart. Unlike the other adapters it is not initialised by
// construction alone: its maker in FillDefaults calls init and checks the result.
class SeatPart : public Ludo_PlayerInfo, public LudoSeatPart {
public:
    eng::Node* AsNode() override { return this; }
    void InitPlayerInfo(int clientSeat, int self, QZIGameCallBack* gameCallBack, Ludo_CallBack* ludoCallBack) override
    {
        Ludo_PlayerInfo::InitPlayerInfo(clientSeat, self, gameCallBack, ludoCallBack);
    }
    void SetPlayerInfo(QZA_PlayerNode* player) override { Ludo_PlayerInfo::SetPlayerInfo(player); }
    void UpdateMoney(long long coins, long long change) override { Ludo_PlayerInfo::UpdateMoney(coins, change); }
    void SetSendCardTime(int seconds) override { Ludo_PlayerInfo::SetSendCardTime(seconds); }
    void PlayRollAnim(int value) override { Ludo_PlayerInfo::PlayRollAnim(value); }
    void ShowCommbo(int count) override { Ludo_PlayerInfo::ShowCommbo(count); }
    void ShowDice(int value) override { Ludo_PlayerInfo::ShowDice(value); }
    void HideDice() override { Ludo_PlayerInfo::HideDice(); }
    void PlaySelectAnim(bool on) override { Ludo_PlayerInfo::PlaySelectAnim(on); }
    void PlayShowAction() override { Ludo_PlayerInfo::PlayShowAction(); }
    void ShowTuoGuan(char on) override { Ludo_PlayerInfo::ShowTuoGuan(on); }
    void ShowFaceAni(int emote) override { Ludo_PlayerInfo::ShowFaceAni(emote); }
    void ShowChatText(const char* text, int vipLevel, int bubbleId) override
    {
        Ludo_PlayerInfo::ShowChatText(text, vipLevel, bubbleId);
    }
};

// The matching screen behind LudoMatchPart; seats are passed on as client seats, without
// conversion.
class MatchPart : public Ludo_Match, public LudoMatchPart {
public:
    eng::Node* AsNode() override { return this; }
    void Init(Ludo_CallBack* ludoCallBack, QZIGameCallBack* gameCallBack, int gameId) override
    {
        Ludo_Match::Init(ludoCallBack, gameCallBack, gameId);
    }
    void PlayerEnter(int clientSeat) override { Ludo_Match::PlayerEnter(clientSeat); }
    void PlayerLeave(int clientSeat) override { Ludo_Match::PlayerLeave(clientSeat); }
    void GameStart() override { Ludo_Match::GameStart(); }
};

// A widget made as its class makes it: new and handed over autoreleased.
template <typename T>
T* Made(T* widget)
{
    // After this the pool holds the creation reference, so the receiver has to add the node to a
    // parent or retain it before the pool is next drained.
    widget->autorelease();
    return widget;
}

} // namespace

LudoViewParts& LudoViewParts::Get()
{
    // Built on the first call and shared by every caller. Its slots start as empty functions, and
    // calling an empty std::function throws, so the slots have to be filled or tested before use.
    static LudoViewParts s_parts;
    return s_parts;
}

void LudoViewParts::FillDefaults()
{
    // Each assignment replaces what the slot held, so a maker of one's own has to be set after
    // this call to survive it.
    LudoViewParts& parts = Get();
    // The lambda returns a MapPart pointer, and std::function converts it to the LudoBoardPart
    // pointer the slot promises.
    parts.board = [] { return Made(new MapPart()); };
    parts.dice = [] { return Made(new DicePart()); };
    parts.top = [] { return Made(new TopPart()); };
    // The return type is spelled out because the two returns, nullptr and a SeatPart pointer,
    // would otherwise give the lambda conflicting types.
    parts.seat = []() -> LudoSeatPart* {
        auto* seat = new SeatPart();
        if (!seat->init()) {
            // A plain delete is right only because the seat has not been autoreleased yet; once in
            // the pool it would be released a second time.
            delete seat;
            return nullptr;
        }
        return Made(seat);
    };
    parts.match = [] { return Made(new MatchPart()); };
    // The seat is needed at creation, while the callback follows before the node is handed out, so
    // the view receives a layer ready for use.
    parts.detail = [](int clientSeat, QZIGameCallBack* gameCallBack) -> eng::Node* {
        Ludo_PlayerDetail* detail = Ludo_PlayerDetail::create(clientSeat);
        detail->initCallback(gameCallBack);
        return detail;
    };
    parts.autoBar = [](QZIGameCallBack* gameCallBack) -> eng::Node* {
        Ludo_Auto* bar = Ludo_Auto::create();
        bar->Init(gameCallBack);
        return bar;
    };
    parts.win = [](Ludo_CallBack* ludoCallBack, QZIGameCallBack* gameCallBack) -> eng::Node* {
        Ludo_Win* win = Ludo_Win::create();
        win->Init(ludoCallBack, gameCallBack);
        return win;
    };
    parts.result = [](QZIGameCallBack* gameCallBack) -> eng::Node* {
        Ludo_Result* result = Ludo_Result::create();
        result->Init(gameCallBack);
        return result;
    };
    parts.setting = [](QZIGameCallBack* gameCallBack) -> eng::Node* {
        Ludo_Setting* setting = Ludo_Setting::create();
        // The setter takes an IGameBaseCallBack pointer; converting to it needs the full
        // definition of QZIGameCallBack, not just the forward declaration in the header.
        setting->SetCallBack(gameCallBack);
        return setting;
    };
    parts.quit = [](Ludo_CallBack* ludoCallBack) -> eng::Node* {
        Ludo_Quit* quit = Ludo_Quit::create();
        quit->Init(ludoCallBack);
        return quit;
    };
    parts.testPanel = [](QZA_GameView* view) -> eng::Node* {
        // Ludo_Test declares no create of its own, so the steps are written out here. Note the two
        // names: init sets up the node, while Init stores the view that Send needs to reach the
        // server.
        auto* panel = new Ludo_Test();
        panel->init();
        panel->autorelease();
        panel->Init(view);
        return panel;
    };
}

} // namespace ns_ludo
