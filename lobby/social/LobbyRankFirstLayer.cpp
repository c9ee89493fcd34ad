/*
 * Plays the crown animation for the leader of the VIP ranking and closes itself by timer. onEnter
 * adds two crowns, hangs the avatar and name from DataModel's list on the first one and starts the
 * timer, whose OnTimer call closes the layer. A missing crown or an empty list only leaves out
 * decoration, as the timer is set either way.
 */
#include "lobby/social/LobbyRankFirstLayer.h"

#include "backend/DataModel.h"
#include "engine/2d/Label.h"
#include "lobby/social/LobbyRankEntry.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr float kIconSide = 180;
constexpr float kNameSize = 26;
constexpr float kNameWidth = 322;
} // namespace

// The new layer is autoreleased, so the caller must add it to a parent or retain it.
LobbyRankFirstLayer* LobbyRankFirstLayer::create()
{
    auto* layer = new LobbyRankFirstLayer();
    layer->autorelease();
    return layer;
}

LobbyRankFirstLayer::LobbyRankFirstLayer() : BasePopView(false) { init(); }

void LobbyRankFirstLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    ShowSplash(true);
    if (SkeletonAnimationExtends* crown = AddCrown("appear2", "idle2"))
        DressFirstPlayer(crown);
    // Added second, so it is drawn over the crown that carries the avatar and name.
    AddCrown("appear1", "idle1");
    SetTimer(kCloseTimer, kShowSeconds, 1);
}

SkeletonAnimationExtends* LobbyRankFirstLayer::AddCrown(const char* appear, const char* idle)
{
    SkeletonAnimationExtends* crown = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas);
    if (!crown || !m_pContentNode)
        return nullptr;
    // The first animation plays once; the second is queued on the same track and loops until the
    // layer closes.
    crown->setAnimation(0, appear, false);
    crown->addAnimation(0, idle, true);
    m_pContentNode->addChild(crown);
    return crown;
}

void LobbyRankFirstLayer::DressFirstPlayer(SkeletonAnimationExtends* crown)
{
    const std::vector<LobbyRankInfo>& list = DataModel::getInstance()->m_vcVipRank;
    if (list.empty())
        return;
    const LobbyRankInfo& first = list.front();
    VexaUserIcon* icon = LobbyRankEntry::EntryIcon(first, kIconSide);
    icon->setName("firstIcon");
    crown->addSlotExAttachment("touxiang", icon, true, false, false, false, false, false, false);
    eng::Label* name = eng::Label::createWithTTF(LobbyRankEntry::NickName(first), kFont, kNameSize);
    // Without the font there is no name, but the avatar attached above stays.
    if (!name)
        return;
    name->setName("firstName");
    name->setTextColor(eng::Color4B(255, 254, 138, 255));
    name->enableOutline(eng::Color4B(114, 15, 191, 255), 2);
    // Measured once text and font are set: a name 644 wide is scaled by 0.5 to fit 322.
    LobbyRankEntry::FitWidth(name, kNameWidth);
    crown->addSlotExAttachment("zi", name, true, false, false, false, false, false, false);
}

void LobbyRankFirstLayer::OnTimer(int id)
{
    if (id != kCloseTimer) {
        BasePopView::OnTimer(id);
        return;
    }
    // Stopped before closing, so the timer cannot fire again during the close.
    KillTimer(kCloseTimer);
    CloseLayer(true);
}

void LobbyRankFirstLayer::onExit() { BasePopView::onExit(); }
