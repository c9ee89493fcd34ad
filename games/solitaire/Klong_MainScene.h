#pragma once

#include <string>

#include "scene/GameViewBase.h"

namespace ns_klong {

class Klong_LoginLayer;
class Klong_MainScene;
extern Klong_MainScene* g_pKLMainSceneInstance;

// The game view of the solitaire (game id 105): perspective projection, portrait, the entry
// layer; back to the lobby with the orthographic projection and landscape.
class Klong_MainScene : public GameViewBase {
public:
    static constexpr int kGameId = 105;

    Klong_MainScene(GameSceneBase* scene, TKLoadingBase* loading);
    ~Klong_MainScene() override;
    // Fills the game-view factory's entry for game 105 (the host calls it).
    static void RegisterGameView();

    void onEnter() override;
    void onExit() override;
    void QuitKlong();
    static void DoWhenQuitKlong();

    Klong_LoginLayer* LoginLayer() const { return m_pLoginLayer; }

    // The must-quit box: shown once the view is no longer blocked; its OK leaves to the lobby.
    static void ShowMustQuitMsgBox(std::string text, int code, bool flag);
    void TryShowMustQuitMsgBox(std::string& text, bool retry);
    void ScheduleTokenFailed(float dt);
    static void SetIsWaitingBlockMsg(bool on) { m_bIsWaitingBlockMsg = on; }
    static void SetIsShowingMsgBoxMustQuit(bool on) { m_bIsShowingMsgBoxMustQuit = on; }
    static bool IsWaitingBlockMsg() { return m_bIsWaitingBlockMsg; }
    static bool IsShowingMsgBoxMustQuit() { return m_bIsShowingMsgBoxMustQuit; }
    static Klong_MainScene* sharedMainSceneGameLayer() { return g_pKLMainSceneInstance; }
    static bool IsHaveMainSceneStance() { return g_pKLMainSceneInstance != nullptr; }

private:
    static void DeleteInstances();
    void OnMustQuitButton(int button);

    static bool m_bIsWaitingBlockMsg;
    static bool m_bIsShowingMsgBoxMustQuit;
    std::string m_strMustQuitText;
    bool m_bRetryMustQuit = false;

    Klong_LoginLayer* m_pLoginLayer = nullptr;
};

} // namespace ns_klong
