#include "games/vudu_classic/DevaDariviz_CardAni.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduDrawHelpers.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_classic {

std::string DevaDariviz_CardAni::SkinName(signed char card)
{
    // Byte 72 gives skin "70", byte 15 gives "15".
    return std::to_string(std::min<int>(card, kFirstVuduCard));
}

std::string DevaDariviz_CardAni::ColorSkinName(int shape) { return "color_" + std::to_string(shape); }

eng::Node* DevaDariviz_CardAni::Create(const std::string& skin, bool autoRemove)
{
    eng::Node* card = ns_vudu_common::createCardSkeleton(skin, autoRemove);
    if (!IsSkeleton(card))
        eng::log("card skeleton %s is missing", kSkeleton);
    card->setName(kName);
    return card;
}

bool DevaDariviz_CardAni::IsSkeleton(eng::Node* card)
{
    return dynamic_cast<SkeletonAnimationExtends*>(card) != nullptr;
}

void DevaDariviz_CardAni::Play(eng::Node* card, const std::string& animation, bool loop)
{
    if (auto* ani = dynamic_cast<SkeletonAnimationExtends*>(card)) {
        ani->setAnimation(0, animation, loop);
        // Advancing by zero time applies the first pose now; otherwise the card could be drawn
        // once in its old pose.
        ani->update(0);
    }
}

void DevaDariviz_CardAni::Queue(eng::Node* card, const std::string& animation, float delay)
{
    ns_vudu_common::queueCardAni(card, animation, delay);
}

bool DevaDariviz_CardAni::OnComplete(eng::Node* card, const std::function<void()>& done)
{
    auto* ani = dynamic_cast<SkeletonAnimationExtends*>(card);
    if (!ani)
        return false;
    // A complete listener set on the skeleton fires for each finished animation and at each loop,
    // so the wrapper is what limits `done` to one run.
    const std::function<void()> once = Once(done);
    ani->setCompleteListener([once](eng::spine::TrackEntry*) { once(); });
    return true;
}

std::function<void()> DevaDariviz_CardAni::Once(const std::function<void()>& fn) { return ns_vudu_common::runOnce(fn); }

void DevaDariviz_CardAni::NextFrame(eng::Node* owner, const std::function<void()>& fn)
{
    ns_vudu_common::runNextFrame(owner, fn);
}

void DevaDariviz_CardAni::LowerLeftCardNum()
{
    // The count lives in the shared table info, so the change is seen by all its readers.
    DevaDariviz_TableInfo* info = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    info->m_iLeftCardNum = std::max(0, info->m_iLeftCardNum - 1);
}

} // namespace ns_vudu_classic
