#pragma once

#include <functional>

class QZIGameCallBack;
class QZA_GameView;
struct QZA_PlayerNode;

namespace eng {
class Node;
}

namespace ns_ludo {

class Ludo_CallBack;

// What the game view asks of each of its widgets. Each widget node implements its interface,
// the view keeps plain pointers and the scene graph owns the nodes.
class LudoViewPart {
public:
    virtual eng::Node* AsNode() = 0;

protected:
    ~LudoViewPart() = default;
};

// The board (pieces by client seat; captures and emotes name server seats).
class LudoBoardPart : public LudoViewPart {
public:
    virtual void Init(Ludo_CallBack* callback) = 0;
    virtual void CreatePlayerPiece(int clientSeat) = 0;
    virtual void PlayerLeave(int clientSeat) = 0;
    virtual void SetPiecePosition(int clientSeat, int piece, int step) = 0;
    virtual void SetPieceVisible(bool visible) = 0;
    virtual void PlayStartAnim() = 0;
    virtual void PlayMoveAction(int clientSeat, int piece, int step, int capturedServerSeat, int capturedPiece,
                                int emoteServerSeat) = 0;
    virtual void PlayDieAction(int clientSeat, int piece) = 0;
    virtual void PlayCurrAnim(int clientSeat, bool on) = 0;
    virtual void PlayPieceIdleAnim(int clientSeat) = 0;
    virtual void StopPieceIdleAnim(int clientSeat) = 0;
    virtual void PlayWinAnim(int clientSeat) = 0;
    virtual void ShowLeave(int clientSeat, int finishPlace) = 0;
    virtual void OneGameReset() = 0;
    // The step of a piece of a client seat; Ludo_Tools::kNoPiece when it does not exist.
    virtual int GetPieceStep(int clientSeat, int piece) = 0;

protected:
    ~LudoBoardPart() = default;
};

// The local player's big dice.
class LudoDicePart : public LudoViewPart {
public:
    virtual void Init(Ludo_CallBack* callback) = 0;
    virtual void PlayDiceAnim(bool stop) = 0;
    virtual void PlayRollAnim(int value) = 0;
    virtual void PlayRollEndAnim() = 0;
    virtual void SetDiceNum(int value) = 0;

protected:
    ~LudoDicePart() = default;
};

// One seat badge.
class LudoSeatPart : public LudoViewPart {
public:
    virtual void InitPlayerInfo(int clientSeat, int self, QZIGameCallBack* gameCallBack,
                                Ludo_CallBack* ludoCallBack) = 0;
    virtual void SetPlayerInfo(QZA_PlayerNode* player) = 0;
    virtual void UpdateMoney(long long coins, long long change) = 0;
    virtual void SetSendCardTime(int seconds) = 0;
    virtual void PlayRollAnim(int value) = 0;
    virtual void ShowCommbo(int count) = 0;
    virtual void ShowDice(int value) = 0;
    virtual void HideDice() = 0;
    virtual void PlaySelectAnim(bool on) = 0;
    virtual void PlayShowAction() = 0;
    virtual void ShowTuoGuan(char on) = 0;
    virtual void ShowFaceAni(int emote) = 0;
    virtual void ShowChatText(const char* text, int vipLevel, int bubbleId) = 0;

protected:
    ~LudoSeatPart() = default;
};

// The matching screen, from the sit-down until the start animation has ended.
class LudoMatchPart : public LudoViewPart {
public:
    virtual void Init(Ludo_CallBack* ludoCallBack, QZIGameCallBack* gameCallBack, int gameId) = 0;
    virtual void PlayerEnter(int clientSeat) = 0;
    virtual void PlayerLeave(int clientSeat) = 0;
    virtual void GameStart() = 0;

protected:
    ~LudoMatchPart() = default;
};

// The top bar with its score table.
class LudoTopPart : public LudoViewPart {
public:
    virtual void UpdateScore() = 0;
    virtual void HideScore() = 0;
    virtual void OneGameReset() = 0;

protected:
    ~LudoTopPart() = default;
};

// How the view makes its widgets: each maker answers a new autoreleased node, or null (the view
// then goes on without that widget). The folder's registration fills them.
struct LudoViewParts {
    std::function<LudoBoardPart*()> board;
    std::function<LudoDicePart*()> dice;
    std::function<LudoSeatPart*()> seat;
    std::function<LudoMatchPart*()> match;
    std::function<LudoTopPart*()> top;
    // The pop-up layers, built and initialised with the callbacks they take.
    std::function<eng::Node*(QZIGameCallBack* gameCallBack)> autoBar;
    std::function<eng::Node*(Ludo_CallBack* ludoCallBack, QZIGameCallBack* gameCallBack)> win;
    std::function<eng::Node*(QZIGameCallBack* gameCallBack)> result;
    std::function<eng::Node*(QZIGameCallBack* gameCallBack)> setting;
    std::function<eng::Node*(Ludo_CallBack* ludoCallBack)> quit;
    std::function<eng::Node*(int clientSeat, QZIGameCallBack* gameCallBack)> detail;
    std::function<eng::Node*(QZA_GameView* view)> testPanel;

    static LudoViewParts& Get();
    // The Ludo widgets of this folder in every slot.
    static void FillDefaults();
};

} // namespace ns_ludo
