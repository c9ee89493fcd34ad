// The end-of-match transition and the result screen that follows it.
#include <cstdint>

#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonData.h"
#include "framework/AudioMgr.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_ResultLayer.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_battle_ship {

namespace {
constexpr const char* kMask = "result_mask";
constexpr const char* kSpineNode = "result_spine_ani";
constexpr const char* kSkeleton = "battleship_eff_js";
constexpr float kShowResultAfter = 2.0f;

// Plays `first` once on track 0 and, when `loop` is given, queues it to repeat from there; a null
// `loop` lets the effect end after its one run. The caller must pass non-null data.
SkeletonAnimationExtends* addEffect(eng::Node* node, eng::spine::SkeletonData* data, const char* first,
                                    const char* loop)
{
    SkeletonAnimationExtends* ani = SkeletonAnimationExtends::createWithData(data);
    ani->setName(kSpineNode);
    ani->setAnimation(0, first, false);
    if (loop)
        ani->addAnimation(0, loop, true, 0);
    node->addChild(ani, 200);
    return ani;
}

// Both slots get a sprite of their own, because a node can hang in one place only. A missing frame
// falls back to an empty sprite, so the slot is still filled.
void addTitle(SkeletonAnimationExtends* ani, const char* frame)
{
    for (const char* slot : {"win_zi", "win_zi2"}) {
        eng::Sprite* title = eng::Sprite::createWithSpriteFrameName(frame);
        if (!title)
            title = eng::Sprite::create();
        ani->addSlotExAttachment(slot, title, true, true, true, true, true, true, false);
    }
}
} // namespace

// Read as unsigned, so a stored -1 comes back as 255. ShowResultGuochang takes 1 as won and 0 as
// lost; other values get no sound and no effect.
uint8_t Chip_GameView::LocalWin() const { return static_cast<uint8_t>(GetTable()->m_szLocalGameResult[48]); }

// Mask and effect node go straight onto the view under fixed names, because OnTimeDelayShowResult
// later looks them up by name and moves them into the result layer.
void Chip_GameView::ShowResultGuochang(float)
{
    AudioMgr::getInstance()->playEffect("reversi_shanxian.mp3");
    eng::LayerColor* mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 150));
    mask->setName(kMask);
    addChild(mask, 199);
    eng::Node* node = eng::Node::create();
    node->setName(kSpineNode);
    node->setPosition(m_ptMid);
    addChild(node, 200);
    const uint8_t win = LocalWin();
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kSkeleton);
    if (win == 1)
        AudioMgr::getInstance()->playEffect("ship_win.mp3");
    else if (win == 0)
        AudioMgr::getInstance()->playEffect("ship_lose.mp3");
    // With another result value or no skeleton data the node stays empty, yet the result layer is
    // still scheduled below.
    if (data && (win == 0 || win == 1)) {
        const bool won = win == 1;
        SkeletonAnimationExtends* first = addEffect(node, data, won ? "win_cx" : "lose_cx", won ? "win_xh" : "lose_xh");
        if (won)
            addEffect(node, data, "win_cx_star", "win_xh_star");
        SkeletonAnimationExtends* last = addEffect(node, data, won ? "win_cx_gx" : "lose_cx_gx", nullptr);
        eng::log("ftTime2=[%0.2f]", double(QZSpineCache::getSpineAniDuration(last, won ? "win_cx_gx" : "lose_cx_gx")));
        addTitle(first, won ? "battleship_account_titletxt_win.png" : "battleship_account_titletxt_lose.png");
        if (won) {
            // The delay equals the length of win_cx, so the shrink and fade begin when that
            // animation ends; the star and gx effects are separate children and stay.
            const float length = QZSpineCache::getSpineAniDuration(first, "win_cx");
            first->runAction(eng::Sequence::create(
                eng::DelayTime::create(length),
                eng::Spawn::create(eng::ScaleTo::create(0.1f, 0.1f), eng::FadeOut::create(0.1f)),
                eng::RemoveSelf::create()));
        }
    }
    scheduleOnce(ENG_SCHEDULE_SELECTOR(Chip_GameView::OnTimeDelayShowResult), kShowResultAfter);
}

void Chip_GameView::OnTimeDelayShowResult(float)
{
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::OnTimeDelayShowResult));
    // The previous layer is closed before a new one is created, so that shareGameResult is asked
    // about the old one.
    if (Chip_ResultLayer* old = Chip_ResultLayer::shareGameResult())
        old->CloseGameResult();
    Chip_ResultLayer* result = Chip_ResultLayer::create();
    result->SetInfo(this, LocalWin());
    addChild(result, Chip_ResultLayer::kZOrder);
    eng::log("OnTimeDelayShowResult------- bool bWin:%d", int(LocalWin()));
    if (eng::Node* mask = getChildByName(kMask)) {
        // Removal drops the parent's reference, which may be the last one. The extra retain keeps
        // the node alive until the result layer holds it; the node below is moved the same way.
        mask->retain();
        mask->removeFromParent();
        result->addChild(mask, -1);
        mask->release();
    }
    if (eng::Node* node = getChildByName(kSpineNode)) {
        node->retain();
        node->removeFromParent();
        result->addChild(node, 200);
        node->release();
        node->runAction(eng::Spawn::create(eng::MoveTo::create(0.5f, m_ptMid + eng::Vec2(0, 343)),
                                           eng::ScaleTo::create(0.5f, 0.7f)));
    }
}

// Works at either stage: before the delay has run out it cancels the pending layer, afterwards it
// closes the shown one.
void Chip_GameView::CloseResult()
{
    unschedule(ENG_SCHEDULE_SELECTOR(Chip_GameView::OnTimeDelayShowResult));
    if (Chip_ResultLayer* result = Chip_ResultLayer::shareGameResult())
        result->CloseGameResult();
    for (const char* name : {kMask, kSpineNode})
        while (eng::Node* node = getChildByName(name))
            node->removeFromParent();
}

} // namespace ns_battle_ship
