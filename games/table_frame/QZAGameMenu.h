#pragma once

#include "framework/TKGameLayer.h"

class QZIGameCallBack;

namespace eng {
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace eng

// The table games' menu: a button that drops down a panel with the entries settings, rules
// and exit, each calling the game view back.
class QZAGameMenu : public TKGameLayer {
public:
    static constexpr const char* kSheet = "images/game_common.plist";
    static constexpr float kSlideTime = 1.0f / 3.0f;

    explicit QZAGameMenu(int gameId);
    static QZAGameMenu* create(int gameId);

    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "QZAGameMenu"; }

    void OnClickBtnMenu(eng::Ref* sender);
    void OnClickBtnSetting(eng::Ref* sender);
    void OnClickBtnRule(eng::Ref* sender);
    void OnClickBtnExit(eng::Ref* sender);
    // Opens (slides down) or closes the drop-down.
    void ShowMenu(bool show);
    // The exit entry shows whether the player quits after this game.
    void UpdateAutoExit();

    void SetCallBack(QZIGameCallBack* callback) { m_pCallBack = callback; }
    int GetGameId() const { return m_iGameID; }
    eng::ui::Button* GetMenuButton() const { return m_pBtnMenu; }
    eng::Sprite* GetDropDown() const { return m_pDropDown; }
    eng::ui::Button* GetExitButton() const { return m_pBtnExit; }

private:
    bool IsLudo() const;
    eng::ui::Button* AddEntry(const char* picture, float y, void (QZAGameMenu::*click)(eng::Ref*));
    void SlideDown();

    int m_iGameID = 0;
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::ui::Button* m_pBtnMenu = nullptr;
    eng::ui::Layout* m_pClip = nullptr;
    eng::Sprite* m_pDropDown = nullptr;
    eng::ui::Button* m_pBtnExit = nullptr;
};
