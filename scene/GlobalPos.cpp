/*
 * Computes the corners, edge middles and centre of the visible area, with (0, 0) at the lower
 * left, and keeps them in static members. AdjustGlobalPT must run before they are read and again
 * after the visible size changes, as nothing here refreshes them.
 */
#include "scene/GlobalPos.h"

#include "engine/2d/Director.h"

namespace ns_spgame_qz_game {

eng::Vec2 GlobalPos::m_ptSceneSize;
eng::Vec2 GlobalPos::m_ptSceneMid;
eng::Vec2 GlobalPos::m_ptSceneLeftTop;
eng::Vec2 GlobalPos::m_ptSceneRightTop;
eng::Vec2 GlobalPos::m_ptSceneLeftBottom;
eng::Vec2 GlobalPos::m_ptSceneRightBottom;
eng::Vec2 GlobalPos::m_ptSceneMidTop;
eng::Vec2 GlobalPos::m_ptSceneMidBottom;

void GlobalPos::AdjustGlobalPT()
{
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    const float halfW = size.width / 2;
    const float halfH = size.height / 2;
    // A visible size of 960 by 640 gives the middle (480, 320), the left top (0, 640) and the
    // right bottom (960, 0).
    m_ptSceneSize = eng::Vec2(size.width, size.height);
    m_ptSceneMid = eng::Vec2(halfW, halfH);
    m_ptSceneLeftTop = eng::Vec2(m_ptSceneMid.x - halfW, m_ptSceneMid.y + halfH);
    m_ptSceneRightTop = eng::Vec2(m_ptSceneMid.x + halfW, m_ptSceneMid.y + halfH);
    m_ptSceneLeftBottom = eng::Vec2(m_ptSceneMid.x - halfW, m_ptSceneMid.y - halfH);
    m_ptSceneRightBottom = eng::Vec2(m_ptSceneMid.x + halfW, m_ptSceneMid.y - halfH);
    m_ptSceneMidTop = eng::Vec2(m_ptSceneMid.x, m_ptSceneMid.y + halfH);
    m_ptSceneMidBottom = eng::Vec2(m_ptSceneMid.x, m_ptSceneMid.y - halfH);
}

} // namespace ns_spgame_qz_game
