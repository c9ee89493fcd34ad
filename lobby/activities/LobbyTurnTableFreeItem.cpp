/*
 * Supplies the free wheel's look, idle effects and spin choices to the shared wheel in
 * LobbyTurnTableItem, which calls these overrides while it builds the layout and runs a spin.
 */
#include "lobby/activities/LobbyTurnTableFreeItem.h"

#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
const eng::Vec2 kRootBurstPlace(0, 385);
} // namespace

LobbyTurnTableFreeItem::LobbyTurnTableFreeItem()
    : LobbyTurnTableItem({kLayout, "sounds/lobby_wheel_free_click.mp3", "sounds/lobby_wheel_free_spin.mp3",
                          "zp1_xz_up", false, 1, false})
{
    init();
}

void LobbyTurnTableFreeItem::PlayShowTimeline()
{
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
        m_pRootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void LobbyTurnTableFreeItem::AddIdleAnimations()
{
    AddSkeleton(m_pRootNode, "zp1_cx_down", false, false, kRootBurstPlace, -1);
    AddSkeleton(m_pRootNode, "zp1_lizi", true, false, kRootBurstPlace, -1);
    AddSkeleton(m_pBackground, "zp1_cx_up", false, true, CentreOf(m_pBackground), 0);
    // AddSkeleton names the node after its animation; this name replaces it.
    if (SkeletonAnimationExtends* idle = AddSkeleton(m_pBtnSpin, "zp1_btn_sg", true, false, CentreOf(m_pBtnSpin), 0))
        idle->setName("btnIdleAni");
}

void LobbyTurnTableFreeItem::AddWaitBursts() { AddSkeleton(m_pBackground, "zp1_tx", false, true, CentreOf(m_pBackground), 0); }

void LobbyTurnTableFreeItem::AfterWaitSpinStarted()
{
    // Nothing in this class turns touch on again, so the button stays off after the first spin.
    if (m_pBtnSpin)
        m_pBtnSpin->setTouchEnabled(false);
}

eng::FiniteTimeAction* LobbyTurnTableFreeItem::TurnToWholeTurn(float)
{
    // The waiting spin moves by 1080 and then 360 degrees at a time, so a disc that began at 0
    // stands on a whole turn and the reset is not seen. Null tells PlayTurnAni that no aligning
    // step is needed.
    m_pTurntable->setRotation(0);
    return nullptr;
}
