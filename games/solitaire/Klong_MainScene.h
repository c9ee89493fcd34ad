#pragma once

#include "scene/GameViewBase.h"

namespace ns_klong {

class Klong_LoginLayer;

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

private:
    static void DeleteInstances();

    Klong_LoginLayer* m_pLoginLayer = nullptr;
};

extern Klong_MainScene* g_pKLMainSceneInstance;

} // namespace ns_klong
