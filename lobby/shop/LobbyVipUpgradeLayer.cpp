/*
 * Plays the show for a changed VIP level. ShowIfLevelChanged compares two levels in the shared
 * user model and hands them over through SetVipInfo before it adds the layer to the parent,
 * because onEnter builds the scene from them. onEnter stacks background, title, prompt and
 * pedestal and ends in PlayChangeAni, which swaps the badge from the old level to the new one
 * after kChangeDelay. A tap on the splash closes the layer.
 */
#include "lobby/shop/LobbyVipUpgradeLayer.h"

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
constexpr const char* kHdjl = "lobby/eff_spine_a_hdjl.skel";
constexpr const char* kHdjlAtlas = "lobby/eff_spine_a_hdjl.atlas";
constexpr const char* kFrame = "lobby/eff_spine_a_vip_bd.skel";
constexpr const char* kFrameAtlas = "lobby/eff_spine_a_vip_bd.atlas";
constexpr const char* kBadge = "lobby/eff_spine_a_vip.skel";
constexpr const char* kBadgeAtlas = "lobby/eff_spine_a_vip.atlas";

// Looks in the frame cache first and otherwise treats the name as an image file, so atlas frames
// and file paths go through the same call. The callers check the result for null.
eng::Sprite* frameSprite(const std::string& name)
{
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create(name);
}

// Joins kind and level into an animation name: "idle" and 3 give "idle3".
std::string levelAnimation(const char* kind, int level) { return kind + std::to_string(level); }
} // namespace

LobbyVipUpgradeLayer::LobbyVipUpgradeLayer() : BasePopView(true)
{
    init();
    m_bAnimated = false;
    m_bNotifyLobbyOnClose = false;
    ShowSplash(true);
}

LobbyVipUpgradeLayer* LobbyVipUpgradeLayer::ShowIfLevelChanged(eng::Node* parent)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    // Any difference counts, so a drop from 5 to 4 opens the layer just as a rise does.
    if (!parent || user->m_iVipLevel == user->m_iLastVipLevel)
        return nullptr;
    auto* layer = new LobbyVipUpgradeLayer();
    // The levels are passed by value, so SetVipInfo can overwrite the model's last level without
    // losing the old one.
    layer->SetVipInfo(user->m_iLastVipLevel, user->m_iVipLevel);
    parent->addChild(layer, kZOrder);
    // The parent took its own reference in addChild. Giving up the one from new leaves the parent
    // as the owner, so callers must not release the returned pointer.
    layer->release();
    return layer;
}

void LobbyVipUpgradeLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyVipUpgradeLayer::SetVipInfo(int oldLevel, int newLevel)
{
    m_iOldVip = oldLevel;
    m_iNewVip = newLevel;
    UserInfoModel* user = UserInfoModel::getInstance();
    // Makes both levels in the model equal, so the next ShowIfLevelChanged returns null until the
    // level moves again. It takes the model's current level, not newLevel.
    user->m_iLastVipLevel = user->m_iVipLevel;
}

void LobbyVipUpgradeLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Loaded before the sprites below are made, since frameSprite tries a name as a file when the
    // cache does not hold it.
    AddPlist("images/lobby_vip.plist");
    if (!m_pContentNode)
        return;
    if (eng::Sprite* background = eng::Sprite::create("images/lobby_bg/reward_bg.jpg")) {
        background->setName("vipBackground");
        m_pContentNode->addChild(background);
    }
    if (m_pSplash)
        m_pSplash->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    // The fade needs a start at zero; from full opacity there would be nothing to see.
    m_pContentNode->setOpacity(0);
    m_pContentNode->runAction(eng::FadeIn::create(0.1f));
    if (SkeletonAnimationExtends* title = AddSkeleton("vipTitleAni", kHdjl, kHdjlAtlas)) {
        // Both calls use track 0: the first replaces what plays there, the second queues the loop
        // to begin when the one-shot ends.
        title->setAnimation(0, "zi_appear", false);
        title->addAnimation(0, "zi_idle", true);
    }
    AddTitle();
    if (eng::Sprite* next = frameSprite("common_continue.png")) {
        next->setName("vipContinue");
        next->setPosition(eng::Vec2(0, -300));
        m_pContentNode->addChild(next);
        next->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(1.0f), eng::FadeIn::create(1.0f))));
    }
    AddPedestal();
    PlayChangeAni();
}

void LobbyVipUpgradeLayer::AddTitle()
{
    eng::Sprite* title = frameSprite("images/lobby_reward/lobby_reward_vip.png");
    if (!title)
        return;
    title->setName("vipTitle");
    title->setPosition(eng::Vec2(0, 220));
    // Order 1 keeps the title above the siblings, which are added with the default order.
    m_pContentNode->addChild(title, 1);
    // A small hop: after 0.1 s the title rises 10 and grows to 1.02, then returns in 0.15 s. The
    // two moves are relative and cancel out, so it rests at y 220 again.
    title->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f),
        eng::Spawn::create(eng::MoveBy::create(1.0f / 6, eng::Vec2(0, 10)), eng::ScaleTo::create(1.0f / 6, 1.02f)),
        eng::Spawn::create(eng::MoveBy::create(0.15f, eng::Vec2(0, -10)), eng::ScaleTo::create(0.15f, 1.0f))));
}

void LobbyVipUpgradeLayer::AddPedestal()
{
    eng::Sprite* pedestal = frameSprite("lobby_vipup_dizuo.png");
    if (!pedestal)
        return;
    pedestal->setName("vipPedestal");
    pedestal->setPosition(eng::Vec2(0, -120));
    pedestal->setScale(0.9f);
    // Starts invisible and at 0.9 scale; both reach their full value together, about 0.33 s after
    // the start.
    pedestal->setOpacity(0);
    m_pContentNode->addChild(pedestal);
    pedestal->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f),
        eng::Spawn::create(eng::FadeIn::create(7.0f / 30), eng::ScaleTo::create(7.0f / 30, 1.0f))));
}

// The content node must exist, as it becomes the owner of the skeleton. Null means that the files
// gave no skeleton, and nothing was added.
SkeletonAnimationExtends* LobbyVipUpgradeLayer::AddSkeleton(const char* name, const char* file, const char* atlas)
{
    auto* skeleton = SkeletonAnimationExtends::createWithBinaryFile(file, atlas, 1);
    if (!skeleton)
        return nullptr;
    skeleton->setName(name);
    m_pContentNode->addChild(skeleton);
    return skeleton;
}

void LobbyVipUpgradeLayer::AddFrame(SkeletonAnimationExtends* frame, const char* appear, const char* idle)
{
    if (!frame)
        return;
    // Hidden until the delay has passed, so the frame does not stand there without an animation.
    frame->setVisible(false);
    // Copied into strings so that the delayed callback owns its texts and does not depend on the
    // caller's pointers.
    const std::string first = appear;
    const std::string loop = idle;
    frame->runAction(eng::Sequence::create(eng::DelayTime::create(kChangeDelay), eng::Show::create(),
                                           eng::CallFunc::create([frame, first, loop] {
                                               frame->setAnimation(0, first, false);
                                               frame->addAnimation(0, loop, true);
                                           })));
}

void LobbyVipUpgradeLayer::PlayChangeAni()
{
    if (!m_pContentNode)
        return;
    // Two copies of one skeleton play different animation pairs at the same moment. They are added
    // before the badge, so the badge draws over them.
    AddFrame(AddSkeleton("vipFrameLight", kFrame, kFrameAtlas), "bd_h", "idle_h");
    AddFrame(AddSkeleton("vipFrame", kFrame, kFrameAtlas), "bd", "idle");
    SkeletonAnimationExtends* badge = AddSkeleton("vipBadge", kBadge, kBadgeAtlas);
    if (!badge)
        return;
    const std::string appear = levelAnimation("appear", m_iNewVip);
    const std::string idle = levelAnimation("idle", m_iNewVip);
    // The old level loops at once. For a change from 3 to 4, "idle3" runs for 1 s, then "appear4"
    // plays once and "idle4" loops.
    badge->setAnimation(0, levelAnimation("idle", m_iOldVip), true);
    badge->setScale(0.7f);
    badge->runAction(eng::Sequence::create(eng::DelayTime::create(kChangeDelay),
                                           eng::CallFunc::create([badge, appear, idle] {
                                               badge->setAnimation(0, appear, false);
                                               badge->addAnimation(0, idle, true);
                                           })));
    // Runs beside the swap above: the badge grows from 0.7 to 1.08 and settles at 1.0 after about
    // 0.33 s, well before the level changes at 1 s.
    badge->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(2.0f / 15, 1.08f),
                                           eng::ScaleTo::create(0.1f, 1.0f)));
}

void LobbyVipUpgradeLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    HttpMgr::getInstance()->SendBehaviourLog("cdkey_pop", 8, 999, 0, 0, "", "", "", "", "");
    CloseLayer(true);
}

void LobbyVipUpgradeLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}
