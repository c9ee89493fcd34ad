#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {
class Node;
}
namespace ns_vudu_classic {
class DevaDariviz_GameView;
}
class LoginLayer;

// The host's main run, played as a person would on a first start: it waits for the login
// screen, then taps the offline-play button and plays a whole offline Vudu classic match
// against the robots to its result screen; or it stops at the login screen, or logs in as a
// guest against the back end given to the host and follows whatever comes until the lobby has
// been on screen for a while. A new account goes from the login into its first Vudu classic
// match (the newbie guide, then a table of the game server): that match is played to its result
// screen, whose exit leads to the lobby. Whatever else comes up is closed as a person would: a
// message box by its button, an offer or other window by its close or back button, a table
// where no match comes by its menu's exit. Taps go through the engine's touch dispatch at the
// point where the control is drawn. Everything it sees is written to the log as "host: ..." lines.
class HostPlay {
public:
    enum class Goal { OfflineMatch, StopAtLogin, GuestLogin };

    explicit HostPlay(Goal goal) : m_goal(goal) {}

    // Looks at the screen after a frame and acts; false once the run has reached its end.
    bool step();
    bool finished() const { return m_stage == Stage::Done; }
    bool reachedGoal() const { return m_reached; }
    // The screens shown, in order, and the outcome line.
    const std::vector<std::string>& screens() const { return m_screens; }
    const std::string& outcome() const { return m_outcome; }
    int moves() const { return m_moves; }
    // The player's rank in the match result (0 before a result).
    int playerRank() const { return m_playerRank; }

    static constexpr const char* kLoginLayerName = "LoginLayer";
    static constexpr const char* kResultLayerName = "DevaDariviz_ResultLayer";
    static constexpr const char* kLobbyLayerName = "LobbyLayer";
    static constexpr const char* kGameViewName = "DevaDariviz_GameView";
    static constexpr const char* kGuideLayerName = "DevaDariviz_NewbieGuideLayer";
    // Frames the guest login keeps the lobby on screen before it ends.
    static constexpr long kLobbyFrames = 180;
    // Frames a table may stay without a match (nothing to play, no result, nothing in front)
    // before the host leaves it by its menu.
    static constexpr long kIdleTableFrames = 1800;
    // Taps given to one window that stays before the host stops tapping it.
    static constexpr int kTapsPerWindow = 3;

private:
    enum class Stage { WaitLogin, LoggingIn, Following, WaitTable, Playing, Done };
    // The screen behind any pop-up.
    enum class Base { None, Login, Table, Guide, Result, Lobby };

    void waitLogin(LoginLayer* login);
    void waitLoggedIn(LoginLayer* login);
    static bool lobbyStarted(LoginLayer* login);
    void waitTable();
    void play();
    // After the guest login: the window in front is closed, the table played or left, the lobby
    // kept on screen until it has been there kLobbyFrames frames.
    void follow();
    void followTable(eng::Node* view);
    // The result screen is left by its exit once it has settled.
    void leaveResult(eng::Node* result);
    // After kIdleTableFrames without a match: the table's menu, then its exit.
    void leaveTable(eng::Node* view);
    // Prints the screen behind the pop-ups when it changes (a game view by `viewName` first).
    void showBase(Base base, const std::string& name, const std::string& viewName = std::string());
    // Prints the result screen and the result.
    void onResult();
    // `reached`: the run got where it was going (else it ended on a missing or failed step).
    void finish(const std::string& outcome, bool reached = false);
    // A message box in the way is read and closed by its button; true while one is up.
    bool closeMessageBox();
    // The pop-up window in front (an offer, a reward, the shop) is closed by its close or back
    // button; true while one is being handled.
    bool closeFrontPopUp();
    // One window in front: it settles, is printed once and its control tapped (logged as
    // `what`). A passable window that stays after kTapsPerWindow taps, or one that shows no such
    // control, is reported; a passable one is looked through from then on (false), else the run
    // ends. A window that is not passable (the message box) is tapped as often as it comes.
    bool handleFront(const void* window, const std::string& name, eng::Node* control, const std::string& what,
                     bool passable);
    void shown(const std::string& screen);
    void reportResult();
    void playTurn(ns_vudu_classic::DevaDariviz_GameView* view);
    // Taps the node at its centre (or at a point of its own); false (logged) when it is missing
    // or hidden. Nothing more is done for settleFrames frames.
    bool tap(eng::Node* node, const std::string& what, long settleFrames = 60, const eng::Vec2* local = nullptr);

    Goal m_goal;
    Stage m_stage = Stage::WaitLogin;
    Base m_base = Base::None;
    long m_frames = 0;
    long m_stageFrames = 0;
    long m_quietFrames = 0;
    long m_lobbyFrames = 0;
    // The frame of the last move, tap or change at the table.
    long m_lastActive = 0;
    int m_moves = 0;
    int m_playerRank = 0;
    bool m_reached = false;
    bool m_playedFirstMatch = false;
    bool m_menuOpen = false;
    std::string m_baseName;
    // The window in front being handled: its identity and name, the frames it has been there,
    // the taps it got.
    const void* m_front = nullptr;
    std::string m_frontName;
    long m_frontFrames = 0;
    int m_frontTaps = 0;
    // Taps on the result screen's exit.
    int m_exitTaps = 0;
    // Windows that did not close, looked through while they stay (identities only, never used).
    std::vector<const void*> m_passed;
    std::vector<std::string> m_screens;
    std::string m_outcome;
};
