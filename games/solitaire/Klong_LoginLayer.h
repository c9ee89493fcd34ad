#pragma once

#include "framework/TKGameLayer.h"
#include "games/solitaire/Klong_GameCallBack.h"

namespace ns_klong {

class Klong_ChooseLayer;
class Klong_MainGame;
class Klong_MainScene;
class Klong_TripeaksGame;

// The solitaire's entry layer: the chooser, the tables and the way back to the lobby.
class Klong_LoginLayer : public TKGameLayer, public Klong_GameCallBack {
public:
    Klong_LoginLayer();
    static Klong_LoginLayer* create();

    void SetMainScene(Klong_MainScene* scene) { m_pMainScene = scene; }
    void onEnter() override;
    void onExit() override;
    void OpenChooseLayer();
    void CallBack_EnterGame(int game) override;
    void CallBack_ExitLobby() override;
    void ExitGame(int game, bool restart);
    // Landscape frame: landscape orientation turned to portrait; otherwise portrait recorded.
    void ChangeScreen(int);
    void BeginChangeView(int type, int enterType);

    Klong_ChooseLayer* ChooseLayer() const { return m_pChooseLayer; }
    Klong_MainGame* MainGame() const { return m_pMainGame; }
    Klong_TripeaksGame* TripeaksGame() const { return m_pTripeaksGame; }

private:
    int m_iViewType = 0;
    int m_iEnterType = 0;
    Klong_MainScene* m_pMainScene = nullptr;
    Klong_ChooseLayer* m_pChooseLayer = nullptr;
    Klong_MainGame* m_pMainGame = nullptr;
    Klong_TripeaksGame* m_pTripeaksGame = nullptr;
};

} // namespace ns_klong
