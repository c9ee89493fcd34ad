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
// guest against the back end given to the host and keeps the lobby on screen for a while. A
// new account goes from the login into its first Vudu classic match (the newbie guide, then a
// table of the game server): that match is played to its result screen, whose exit leads to
// the lobby. Taps go through the engine's touch dispatch on named nodes. Everything it sees is
// written to the log as "host: ..." lines.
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

    static constexpr const char* kResultLayerName = "DevaDariviz_ResultLayer";
    static constexpr const char* kLobbyLayerName = "LobbyLayer";
    static constexpr const char* kGameViewName = "DevaDariviz_GameView";
    static constexpr const char* kGuideLayerName = "DevaDariviz_NewbieGuideLayer";
    // Frames the guest login keeps the lobby on screen before it ends.
    static constexpr long kLobbyFrames = 180;

private:
    enum class Stage { WaitLogin, LoggingIn, WaitLobby, InLobby, WaitTable, Playing, Result, Done };

    void waitLogin(LoginLayer* login);
    void waitLoggedIn(LoginLayer* login);
    static bool lobbyStarted(LoginLayer* login);
    void waitLobby();
    void stayInLobby();
    void waitTable();
    void play();
    // The screens of a match from the login: the guide while its layer shows, then the table.
    void followFirstMatch(eng::Node* view);
    void onResult();
    void leaveResult();
    // `reached`: the run got where it was going (else it ended on a missing or failed step).
    void finish(const std::string& outcome, bool reached = false);
    // A message box in the way is read and closed as a person would; true while one is up.
    bool closeMessageBox();
    void shown(const std::string& screen);
    void reportResult();
    void playTurn(ns_vudu_classic::DevaDariviz_GameView* view);
    // Taps the node at its centre (or at a point of its own); false (logged) when it is missing
    // or hidden. Nothing more is done for settleFrames frames.
    bool tap(eng::Node* node, const std::string& what, long settleFrames = 60, const eng::Vec2* local = nullptr);

    Goal m_goal;
    Stage m_stage = Stage::WaitLogin;
    long m_frames = 0;
    long m_stageFrames = 0;
    long m_boxFrames = 0;
    long m_quietFrames = 0;
    int m_moves = 0;
    int m_playerRank = 0;
    bool m_reached = false;
    bool m_inFirstMatch = false;
    bool m_inGuide = false;
    bool m_playedFirstMatch = false;
    std::vector<std::string> m_screens;
    std::string m_outcome;
};
