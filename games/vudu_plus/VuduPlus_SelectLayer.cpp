/*
 * Turns a tap on one of five areas into a shape, reports it through ReportAni and then closes the
 * layer. A timeout takes the same path, because OnTimeOut calls OnClickColor with a random area.
 * OnClickColor reports the shape first and plays the closing animation next. Finish follows when
 * that animation completes, or at once if there is none, and reports the end of the choice before
 * the layer removes itself.
 */
#include "games/vudu_plus/VuduPlus_SelectLayer.h"

#include <cstdlib>
#include <string>

#include "engine/2d/actions/Actions.h"
#include "engine/spine/SkeletonAnimation.h"
#include "framework/AudioMgr.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace {
constexpr int kAniShape = 12;
constexpr int kChoiceEnded = -2;
constexpr int kAreaShapes[VuduPlus_SelectLayer::kAreaCount] = {VUDUP_COLOR_SQUARE, VUDUP_COLOR_CROSS, VUDUP_COLOR_STAR,
                                                               VUDUP_COLOR_CIRCLE, VUDUP_COLOR_TRIANGLE};
constexpr const char* kGuideHand = "newBieHand";

bool validIndex(int index) { return index >= 0 && index < VuduPlus_SelectLayer::kAreaCount; }
} // namespace

VuduPlus_SelectLayer::VuduPlus_SelectLayer() : VuduShapeChooser(kAniShape) {}

VuduPlus_SelectLayer* VuduPlus_SelectLayer::create()
{
    auto* layer = new VuduPlus_SelectLayer();
    layer->autorelease();
    return layer;
}

// Index 0 gives the square and 4 the triangle; 5 or a negative index gives -1 instead of reading
// past the table.
int VuduPlus_SelectLayer::ShapeOfArea(int index) { return validIndex(index) ? kAreaShapes[index] : -1; }

eng::spine::SkeletonAnimation* VuduPlus_SelectLayer::CreateSelectAni()
{
    return QZSpineCache::GetInstance()->getSpine("spine/eff_spine_a_wannengpai.atlas", "spine/eff_spine_a_wannengpai.skel");
}

void VuduPlus_SelectLayer::ShowGuide(const eng::Size& win)
{
    // The hand is looked up by name, so repeated calls add only one, and a call at step 0 takes it
    // away again.
    if (VuduPlus_TableInfo::sharedVuduPTableInfo()->m_iGuideStep > 0) {
        if (!getChildByName(kGuideHand)) {
            if (SkeletonAnimationExtends* hand = SkeletonAnimationExtends::createWithBinaryFile(
                    "lobby/bingo/eff_spine_a_shouzhi.skel", "lobby/bingo/eff_spine_a_shouzhi.atlas", 1)) {
                hand->setName(kGuideHand);
                hand->setAnimation(0, "wait", true);
                hand->setVisible(true);
                hand->setPosition(win.width / 2 + 418, win.height / 2 + 30);
                addChild(hand, 2);
            }
        }
    } else if (eng::Node* hand = getChildByName(kGuideHand)) {
        hand->removeFromParent();
    }
}

void VuduPlus_SelectLayer::Finish()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    ReportAni(kChoiceEnded);
    // Finish can run inside the animation's complete callback, so the removal is queued as an
    // action instead of being done there.
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
}

void VuduPlus_SelectLayer::OnTimeOut() { OnClickColor(nullptr, std::rand() % kAreaCount); }

void VuduPlus_SelectLayer::OnClickColor(eng::Ref*, int index)
{
    if (!TakesTap(index))
        return;
    // While the newbie guide is on, only the triangle at index 4 is accepted.
    if (QZA_TableInfo* frame = QZA_TableInfo::sharedTableInfo(); frame && frame->m_cNewbieGuide && index != kGuideIndex)
        return;
    ReportAni(kAreaShapes[index]);
    m_bSelected = true;
    eng::spine::TrackEntry* out = nullptr;
    // Animation names count from one: area 0 plays "x1", area 4 plays "x5".
    if (m_pSelectAni)
        out = m_pSelectAni->setAnimation(0, "x" + std::to_string(index + 1), false);
    if (out) {
        m_pSelectAni->setTrackCompleteListener(out, [this](eng::spine::TrackEntry*) { Finish(); });
        m_pSelectAni->update(0);
    } else {
        // Nothing to play: the choice ends at once.
        Finish();
    }
    AudioMgr::getInstance()->playEffect("sounds/game_vudu_vuducard2.mp3");
}

} // namespace ns_vudu_plus
