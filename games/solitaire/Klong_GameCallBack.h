#pragma once

namespace ns_klong {

// What the chooser, the tables and their windows ask of the layer above them; every answer
// is empty unless a layer overrides it.
class Klong_GameCallBack {
public:
    virtual ~Klong_GameCallBack() = default;

    virtual void CallBack_ExitLobby() {}
    virtual void CallBack_EnterGame(int) {}
    virtual void CallBack_BtnNext() {}
    virtual void CallBack_Setting_BackToGameMenu() {}
    virtual void CallBack_Setting_ContinueGame() {}
    virtual void CallBack_BtnDIANJTUOZ() {}
    virtual void CallBack_BtnBackGroundMusic() {}
    virtual void CallBack_BtnEffectMusic() {}
    virtual void CallBack_GameWin_RestartGame() {}
    virtual void CallBack_GameWin_BackToGameMenu() {}
    virtual void CallBack_RefreshGameScore() {}
    virtual void CallBack_Undo() {}
    virtual void CallBack_GameOver_RestartGame(bool) {}
};

} // namespace ns_klong
