#pragma once

#include <cstdint>
#include <vector>

#include "engine/2d/Node.h"

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_battle_ship {

class Chip_GameMap;
class Chip_GameMapCallBack;

// One square of a board: a base cell drawing the floor and an overlay cell, created by the
// base, carrying the marks (hit, chain, miss, radar marks, aim, placement tints). The board
// talks to the base cell only; the node's tag is the square's map index.
class Chip_MapCell : public eng::Node {
public:
    static constexpr const char* kBaseLayout = "Chip_MapCell.csb";
    static constexpr const char* kOverlayLayout = "Chip_MapCell2.csb";
    static constexpr const char* kEffect = "battleship_eff_game";
    static constexpr int kFadeTag = 11321;

    static Chip_MapCell* create();
    Chip_MapCell();

    void onEnter() override;
    void SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map);
    void AddOneAni();
    bool initWithCell2();
    // Back to the square as built: no marks, effects, fades or pending steps (its overlay too).
    void ResetCell();

    void ShowBoom(float delay);
    void ShowLianJiBoom(float delay);
    void ShowNoThing(float delay);
    void ShowWaring(float delay);
    void ShowSNull(float delay);
    void ShowHalfOpacity(float delay);
    void ShowHalfFloorOpacity(float delay);
    void ShowMiaoZhun(bool show);
    bool GetMiaoZhunVisible() const;
    void ShowRed(bool show);
    void ShowGreen(bool show);
    void ShowZero(float delay);
    eng::Size GetCellSize() const;
    eng::Vec2 GetCellPanelPosition() const;

    Chip_MapCell* GetOverlay() const { return m_pOverlay; }
    bool IsOverlay() const { return m_bOverlay; }
    eng::Node* GetLayoutRoot() const { return m_pRoot; }

private:
    void CreateAnimations(bool fireFirst);
    eng::spine::SkeletonAnimation* NewEffect(int z);
    void FlashStep();
    void ChainStep(bool delayed);
    void Splash(const char* animation);
    void HideRadarAndAim();
    void ShowMark(eng::Node* image, uint8_t opacity, float delay);
    static void SetVisible(eng::Node* node, bool visible);

    // A node of the layout with the opacity and scale it was built with.
    struct BuiltLook {
        eng::Node* node;
        uint8_t opacity;
        float scale;
    };
    void RecordLook(eng::Node* node);

    eng::Node* m_pRoot = nullptr;
    Chip_GameMapCallBack* m_pView = nullptr;
    Chip_GameMap* m_pMap = nullptr;
    eng::Node* m_pCross = nullptr;
    eng::spine::SkeletonAnimation* m_pFire = nullptr;
    eng::spine::SkeletonAnimation* m_pLight = nullptr;
    eng::Node* m_pWaring = nullptr;
    eng::Node* m_pSNull = nullptr;
    eng::Node* m_pRed = nullptr;
    eng::Node* m_pGreen = nullptr;
    eng::Node* m_pMiaoZhun = nullptr;
    bool m_bOverlay = false;
    Chip_MapCell* m_pOverlay = nullptr;
    Chip_MapCell* m_pBase = nullptr;
    std::vector<BuiltLook> m_vcBuiltLooks;
};

} // namespace ns_battle_ship
