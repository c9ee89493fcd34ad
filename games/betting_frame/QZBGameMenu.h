#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
class Layout;
} // namespace ui
} // namespace eng

namespace ns_bgame_qz_game {

class QZBIGameCallBack;

// The drop-down menu of a betting game: setting, rule and exit; a tap outside closes it.
class QZBGameMenu : public TKGameLayer {
public:
    static constexpr const char* kSheet = "images/game_common.plist";
    static constexpr float kSlideTime = 1.0f / 3.0f;

    explicit QZBGameMenu(int gameId);
    static QZBGameMenu* create(int gameId);
    const char* GetLogClassName() const override { return "QZBGameMenu"; }

    void SetOwner(QZBIGameCallBack* owner) { m_pOwner = owner; }
    void onEnter() override;
    // Drops the children's pointers: the next entry builds them again (the catcher's place is kept).
    void onExit() override;

    void OnClickBtnMenu(eng::Ref*);
    void OnClickBtnBG(eng::Ref*);
    void OnClickBtnSetting(eng::Ref*);
    void OnClickBtnRule(eng::Ref*);
    void OnClickBtnExit(eng::Ref*);
    void UpdateAutoExit();
    void ShowBGameMenu(bool show);
    // Places the full-window catcher at a fixed point (else it is centred on the window when shown).
    void SetBGBtnOffest(eng::Vec2 offset);

    eng::Node* GetPanel() const { return m_pPanel; }
    eng::ui::Button* GetExitButton() const { return m_pBtnExit; }
    eng::ui::Button* GetBackgroundButton() const { return m_pBtnBG; }

protected:
    using Click = std::function<void(eng::Ref*)>;
    // The hidden full-window catcher button "btnBG" with the anchor given, calling OnClickBtnBG.
    void BuildCatcher(eng::Vec2 anchor);
    // The hidden panel "imgMenuPanel" in a clipping layout "clipMenu" of its size, anchored at
    // its middle top, so that it slides in from above.
    void BuildClippedPanel(eng::Node* panel);
    // A button on the panel at (38, y).
    eng::ui::Button* AddPanelEntry(const char* picture, const char* name, float y, const Click& click);
    void Show(bool show);
    // Puts a catcher built again where SetBGBtnOffest placed the one before.
    void PlaceCatcher();

    int m_iGameID;
    QZBIGameCallBack* m_pOwner = nullptr;
    eng::Node* m_pPanel = nullptr;
    eng::ui::Button* m_pBtnExit = nullptr;
    eng::ui::Button* m_pBtnBG = nullptr;
    eng::ui::Button* m_pBtnMenu = nullptr;

private:
    bool m_bCatcherPlaced = false;
    eng::Vec2 m_ptCatcherOffset;
};

} // namespace ns_bgame_qz_game
