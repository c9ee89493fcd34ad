#pragma once

#include "engine/2d/Node.h"

namespace eng::ui {
class Button;
}

namespace ns_battle_ship {

class Chip_GameMap;
class Chip_GameMapCallBack;

// One ship drawn on a board: its layout "battleChipNode_<id>.csb", turned and placed so that its
// first square covers a board cell, with two touch panels and a rotation button.
class Chip_Chess : public eng::Node {
public:
    // Null (logged) when there is no layout for the id.
    static Chip_Chess* create(int mapIndex, int id);
    Chip_Chess(int mapIndex, int id);

    bool init() override;
    void onEnter() override;
    void SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map);
    // Clamped to 0..3.
    void SetChipRotate(int rotation);
    void SetChipPosition(int mapIndex);
    eng::Rect GetTouchRect(int panel) const;
    eng::Vec2 GetTouchPosition(int panel) const;
    eng::Size GetTouchSize(int panel) const;
    eng::Vec2 GetFirstPos() const;
    void ShowRotateBtn(bool show);
    bool GetRotateBtnShow() const;
    eng::Vec2 GetRotateBtnPos() const;

    int GetMapIndex() const { return m_iMapIndex; }
    int GetChipID() const { return m_iChipID; }
    int GetRotate() const { return m_iRotate; }
    eng::ui::Button* GetRotateButton() const { return m_pRotateBtn; }

private:
    eng::Node* Panel(int panel) const;
    // The world corners (0, 0) and (width, height) of a panel.
    bool PanelCorners(int panel, eng::Vec2& a, eng::Vec2& b) const;
    void OnRotateClick();

    eng::Node* m_pRoot = nullptr;
    Chip_GameMapCallBack* m_pView = nullptr;
    Chip_GameMap* m_pMap = nullptr;
    eng::Node* m_pPanel1 = nullptr;
    eng::Node* m_pPanel2 = nullptr;
    eng::ui::Button* m_pRotateBtn = nullptr;
    int32_t m_iMapIndex;
    int32_t m_iChipID;
    int32_t m_iRotate = 0;
};

} // namespace ns_battle_ship
