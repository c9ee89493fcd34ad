#pragma once

#include "engine/base/Types.h"

namespace ns_spgame_qz_game {

// Anchor points of the visible area for the single-player scenes.
class GlobalPos {
public:
    static void AdjustGlobalPT();

    static eng::Vec2 m_ptSceneSize;
    static eng::Vec2 m_ptSceneMid;
    static eng::Vec2 m_ptSceneLeftTop;
    static eng::Vec2 m_ptSceneRightTop;
    static eng::Vec2 m_ptSceneLeftBottom;
    static eng::Vec2 m_ptSceneRightBottom;
    static eng::Vec2 m_ptSceneMidTop;
    static eng::Vec2 m_ptSceneMidBottom;
};

} // namespace ns_spgame_qz_game
