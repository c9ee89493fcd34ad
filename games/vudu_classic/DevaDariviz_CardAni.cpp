#include "games/vudu_classic/DevaDariviz_CardAni.h"

#include <algorithm>
#include <memory>

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "games/vudu_classic/DevaDariviz_CardRule.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_classic {

std::string DevaDariviz_CardAni::SkinName(signed char card)
{
    return std::to_string(std::min<int>(card, kFirstVuduCard));
}

std::string DevaDariviz_CardAni::ColorSkinName(int shape) { return "color_" + std::to_string(shape); }

eng::Node* DevaDariviz_CardAni::Create(const std::string& skin, bool autoRemove)
{
    eng::Node* card = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, autoRemove);
    if (card) {
        if (!skin.empty())
            static_cast<SkeletonAnimationExtends*>(card)->setSkin(skin);
    } else {
        eng::log("card skeleton %s is missing", kSkeleton);
        card = eng::Node::create();
    }
    card->setName(kName);
    card->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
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
        ani->update(0);
    }
}

void DevaDariviz_CardAni::Queue(eng::Node* card, const std::string& animation, float delay)
{
    if (auto* ani = dynamic_cast<SkeletonAnimationExtends*>(card))
        ani->addAnimation(0, animation, false, delay);
}

bool DevaDariviz_CardAni::OnComplete(eng::Node* card, const std::function<void()>& done)
{
    auto* ani = dynamic_cast<SkeletonAnimationExtends*>(card);
    if (!ani)
        return false;
    const std::function<void()> once = Once(done);
    ani->setCompleteListener([once](eng::spine::TrackEntry*) { once(); });
    return true;
}

std::function<void()> DevaDariviz_CardAni::Once(const std::function<void()>& fn)
{
    auto fired = std::make_shared<bool>(false);
    return [fn, fired] {
        if (*fired)
            return;
        *fired = true;
        fn();
    };
}

void DevaDariviz_CardAni::NextFrame(eng::Node* owner, const std::function<void()>& fn)
{
    owner->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::CallFunc::create(fn)));
}

void DevaDariviz_CardAni::LowerLeftCardNum()
{
    DevaDariviz_TableInfo* info = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    info->m_iLeftCardNum = std::max(0, info->m_iLeftCardNum - 1);
}

} // namespace ns_vudu_classic
