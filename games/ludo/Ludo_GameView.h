#pragma once

#include <string>
#include <vector>

#include "games/ludo/LudoGameRecord.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/table_frame/QZA_GameView.h"

namespace eng {
class Node;
}

namespace ns_ludo {

class LudoBoardPart;
class LudoDicePart;
class LudoMatchPart;
class LudoSeatPart;
class LudoTopPart;
struct LudoMoveNotice;

// The screen of the Ludo games (107 two seats, 108 four): the match messages of the game
// server, the turns and the animation reports that release the message lock. The server
// decides every roll and move; the view only shows them and sends the player's choices.
class Ludo_GameView : public QZA_GameView, public Ludo_CallBack {
public:
    static constexpr int kTwoPlayers = 107;
    static constexpr int kFourPlayers = 108;
    static constexpr const char* kPortraitLayoutFile = "pt_base_ip5.conf";
    static constexpr const char* kMusic = "sounds/Ludo_game_BGM.mp3";
    // Child names (the quit confirmation's name is the system's own spelling).
    static constexpr const char* kDetailName = "LUDO_PLAYER_DETAIL";
    static constexpr const char* kRuleName = "LUDO_RULE";
    static constexpr const char* kResultName = "LUDO_RESULT";
    static constexpr const char* kSettingName = "LUDO_SETTING";
    static constexpr const char* kAutoName = "LUDO_AUTO";
    static constexpr const char* kWinName = "LUDO_WIN";
    static constexpr const char* kQuitName = "LDUO_QUIT";
    enum ZOrder {
        kBoardZ = 3,
        kSeatHolderZ = 4,
        kDetailZ = 5,
        kDiceZ = 6,
        kTopZ = 102,
        kMatchZ = 105,
        kRuleZ = 130,
        kResultZ = 150,
        kSettingZ = 170,
        kAutoZ = 180,
        kWinZ = 189,
        kQuitZ = 190,
        kTestPanelZ = 999,
    };

    // Makes the scene's factory create this view for 107 and 108.
    static void RegisterGameView();

    Ludo_GameView(GameSceneBase* scene, TKLoadingBase* loading, int gameId);
    ~Ludo_GameView() override;

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_GameView"; }

    // Frame overrides.
    void CallBackHandleMainSocketNetMsg(char* message, int length) override;
    bool CallBackFirstHandleMainSocketNetMsg(char* message, int length) override;
    void CallBackGameEnterForeGround() override;
    void CallBackSetTuoGuan(char on) override;
    void CallBackQuitGame() override;
    void CallBackShowRule() override;
    void CallBackChangeMusicState() override;
    void AddPlayerToTable(int clientSeat) override;
    void SubPlayerToTable(int clientSeat) override;
    void PlayerSitDownOK(char result) override;
    void PlayerTuoGuan(int clientSeat, char on) override;
    bool IsAgainLoginPartValid(char* part, int length) override;
    void PlayerAgainLoginRes(char* part, int length) override;
    void ResetAllGameInfo() override;
    void OneGameResetGameInfo() override;
    void GetGameInfoOK(char* msg, int length) override;
    void PlayFaceAni(int prop, int fromSeat, int toSeat) override;
    void PlayBKMusic() override;
    void ShowPlayerMyFace(int emote, int clientSeat) override;
    void ShowPlayerChatText(const char* text, int clientSeat) override;
    void CloseShowLayer() override;
    bool CheckCanSendFaceProp(int prop) override;

    // The frame's game callbacks.
    void CallBackGameStart() override;
    void CallBackShowSetLayer() override;
    void CallBackShowPlayerDetails(int clientSeat) override;
    void CallBackClosePlayerDetails() override {}
    void CallBackContinue() override;
    void CallBackAutoSendCard() override;

    // The Ludo widgets' callbacks.
    void CallBackGameStartAnimEnd() override;
    void CallBackSelectPiece(int piece) override;
    void CallBackPlayRollAnimEnd() override;
    void CallBackPlayMoveAnimEnd(int capturedServerSeat, int capturedPiece) override;
    void CallBackPlayDieAnimEnd() override;
    void CallBackLeaveTable() override;
    void CallBackPlayAgain() override;
    void CallBackRoll() override;

    // Match messages (each read and checked whole first).
    void HandleGameStart(char* msg, int length);
    void HandleRollDice(char* msg, int length);
    void HandleMovePiece(char* msg, int length);
    void HandleStartRoll(char* msg, int length);
    void HandlePlayerFinish(char* msg, int length);
    void HandleGameResult(char* msg, int length);
    void HandleGameInfo(char* msg, int length);
    void HandlePlayerLeave(char* msg, int length);

    int GetGameId() const { return m_iGameId; }
    LudoSeatPart* GetSeat(int clientSeat) const;
    LudoBoardPart* GetBoard() const { return m_pMap; }
    LudoDicePart* GetDice() const { return m_pDice; }
    LudoTopPart* GetTop() const { return m_pTop; }
    LudoMatchPart* GetMatch() const { return m_pMatch; }
    eng::Node* GetSeatHolder() const { return m_pPlayerNode; }

protected:
    static Ludo_TableInfo* Ludo() { return Ludo_TableInfo::sharedLudoTableInfo(); }
    int SeatCount() const;
    // The client seat of a server seat of this table, -1 for any other value.
    int ClientSeatOf(int serverSeat) const;
    void RemoveNamed(const char* name);
    void AddLayer(eng::Node* layer, int zOrder, const char* name);
    void RemoveSeats();
    void RemoveMatch();
    void ShowMatch();
    void RestyleTopLayer();
    void ResetMatchWidgets();
    void FillPlayerRecords();
    void EndTurnOf(int clientSeat);
    void StartRollCountdown(int clientSeat, bool autoTimes);
    void StartMoveCountdown(int clientSeat, bool autoTimes);
    bool IsOnAuto(int clientSeat) const;
    void ApplyMove(const LudoMoveNotice& move);
    // The local game record gets one entry per match: the result's, or at a reset the own
    // finish's when no result came.
    void FlushPendingHistory();
    void QuitOnNextFrame(eng::Ref* sender);
    void SendLudoMsg(std::vector<char> message, uint16_t id);

    int m_iGameId;
    Ludo_TableInfo* m_pLudoTable = nullptr;
    LudoSeatPart* m_pPlayerInfo[Ludo_TableInfo::kSeats] = {};
    LudoMatchPart* m_pMatch = nullptr;
    LudoBoardPart* m_pMap = nullptr;
    LudoDicePart* m_pDice = nullptr;
    LudoTopPart* m_pTop = nullptr;
    eng::Node* m_pPlayerNode = nullptr;
    struct PendingEntry {
        bool pending = false;
        bool won = false;
        long long change = 0;
        int gameId = 0; // taken when the entry is held: the table may be gone when it is written
    };
    LudoGameRecord m_record;
    PendingEntry m_pendingEntry;
};

} // namespace ns_ludo
