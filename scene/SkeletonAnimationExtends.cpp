#include "scene/SkeletonAnimationExtends.h"

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"

namespace {
constexpr int kDebugLabelZOrder = 100;
constexpr int kRemovalTag = 0x5ea1e7;

// Blend functions of a slot's blend mode: premultiplied and straight sources.
void slotBlendFuncs(const eng::spine::Slot& slot, eng::BlendFunc& pma, eng::BlendFunc& straight)
{
    using namespace eng::gl;
    switch (slot.getData().blendMode) {
    case eng::spine::BlendMode_Additive:
        pma = {ONE, ONE};
        straight = {SRC_ALPHA, ONE};
        break;
    case eng::spine::BlendMode_Multiply:
        pma = straight = {DST_COLOR, ONE_MINUS_SRC_ALPHA};
        break;
    case eng::spine::BlendMode_Screen:
        pma = straight = {ONE, ONE_MINUS_SRC_COLOR};
        break;
    default:
        pma = {ONE, ONE_MINUS_SRC_ALPHA};
        straight = {SRC_ALPHA, ONE_MINUS_SRC_ALPHA};
        break;
    }
}

template <typename T>
bool trySetBlend(eng::Node* node, const eng::BlendFunc& blend)
{
    auto* typed = dynamic_cast<T*>(node);
    if (typed)
        typed->setBlendFunc(blend);
    return typed != nullptr;
}

void setBlendIfAny(eng::Node* node, const eng::BlendFunc& blend)
{
    trySetBlend<eng::Sprite>(node, blend) || trySetBlend<eng::Scale9Sprite>(node, blend) ||
        trySetBlend<eng::Label>(node, blend) || trySetBlend<eng::spine::SkeletonAnimation>(node, blend) ||
        trySetBlend<eng::LayerColor>(node, blend) || trySetBlend<eng::ParticleSystem>(node, blend);
}

template <typename Init>
SkeletonAnimationExtends* createWith(Init init)
{
    auto* node = new SkeletonAnimationExtends();
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

uint8_t toByte(float value) { return static_cast<uint8_t>(value * 255); }
} // namespace

void SetNodeBlendMode(eng::Node* node, const eng::BlendFunc& pma, const eng::BlendFunc& straight)
{
    if (!node)
        return;
    setBlendIfAny(node, node->isOpacityModifyRGB() ? pma : straight);
    for (eng::Node* child : node->getChildren())
        SetNodeBlendMode(child, pma, straight);
}

SkeletonAnimationExtends* SkeletonAnimationExtends::createWithJsonFile(const std::string& skeletonFile,
                                                                       const std::string& atlasFile, float scale,
                                                                       bool autoRemove)
{
    SkeletonAnimationExtends* node =
        createWith([&](SkeletonAnimationExtends* n) { return n->initWithJsonFile(skeletonFile, atlasFile, scale); });
    if (node)
        node->SetAutoRemove(autoRemove);
    return node;
}

SkeletonAnimationExtends* SkeletonAnimationExtends::createWithBinaryFile(const std::string& skeletonFile,
                                                                         const std::string& atlasFile, float scale,
                                                                         bool autoRemove)
{
    SkeletonAnimationExtends* node = createWith(
        [&](SkeletonAnimationExtends* n) { return n->initWithBinaryFile(skeletonFile, atlasFile, scale); });
    if (node)
        node->SetAutoRemove(autoRemove);
    return node;
}

SkeletonAnimationExtends* SkeletonAnimationExtends::createWithData(eng::spine::SkeletonData* data)
{
    return createWith([&](SkeletonAnimationExtends* n) { return n->initWithData(data, false); });
}

void SkeletonAnimationExtends::addSlotExAttachment(const std::string& slotName, eng::Node* node, bool wrap,
                                                   bool blend, bool opacity, bool rotation, bool scale, bool color,
                                                   bool reserved)
{
    if (!node || !findSlot(slotName))
        return;
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    if (wrap) {
        eng::Node* wrapper = eng::Node::create();
        wrapper->setCascadeColorEnabled(true);
        wrapper->setCascadeOpacityEnabled(true);
        wrapper->addChild(node);
        node = wrapper;
    }
    m_mapSlotSubNode[slotName].push_back({node, blend, opacity, rotation, scale, color, reserved});
    addChild(node);
}

void SkeletonAnimationExtends::SetAutoRemove(bool autoRemove)
{
    m_bAutoRemove = autoRemove;
    if (autoRemove && !m_removal) {
        m_removal = eng::RemoveSelf::create(true);
        m_removal->setTag(kRemovalTag);
    }
}

void SkeletonAnimationExtends::update(float dt)
{
    // The frame's schedule holds the node already; a direct call holds it here.
    eng::RefPtr<SkeletonAnimationExtends> keep(m_frameUpdate ? nullptr : this);
    // The animation's callbacks run in here (a removal empties the map through onExit);
    // following the slots after it calls nothing back, so the map is walked as it stands.
    eng::spine::SkeletonAnimation::update(dt);
    for (const auto& entry : m_mapSlotSubNode)
        followSlot(entry.first, entry.second);
}

void SkeletonAnimationExtends::followSlot(const std::string& slotName, const std::vector<SubNodeInfo>& nodes)
{
    eng::spine::Slot* slot = findSlot(slotName);
    if (!slot)
        return;
    const eng::spine::Bone& bone = slot->getBone();
    float scaleX = 1, scaleY = 1;
    for (const eng::spine::Bone* b = &bone; b; b = b->getParent()) {
        scaleX *= b->scaleX;
        scaleY *= b->scaleY;
    }
    eng::BlendFunc pma, straight;
    slotBlendFuncs(*slot, pma, straight);
    for (const SubNodeInfo& info : nodes) {
        eng::Node* node = info.node;
        node->setPosition(bone.getWorldX(), bone.getWorldY());
        if (info.scale)
            node->setScale(scaleX, scaleY);
        if (info.rotation)
            node->setRotation(-bone.rotation);
        if (info.opacity)
            node->setOpacity(toByte(slot->color.a));
        if (info.color)
            node->setColor(eng::Color3B(toByte(slot->color.r), toByte(slot->color.g), toByte(slot->color.b)));
        if (info.blend)
            SetNodeBlendMode(node, pma, straight);
    }
}

void SkeletonAnimationExtends::onAnimationStateEvent(eng::spine::TrackEntry* entry, eng::spine::EventType type,
                                                     eng::spine::Event* event)
{
    eng::spine::SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    // Removed in the next frame's actions; a second completion before then changes nothing.
    if (type == eng::spine::EventType_Complete && m_bAutoRemove && !getActionByTag(kRemovalTag))
        runAction(m_removal.get());
}

void SkeletonAnimationExtends::drawDebug(eng::spine::DebugRenderer* renderer, const eng::AffineTransform& transform,
                                         uint32_t flags)
{
    eng::spine::SkeletonAnimation::drawDebug(renderer, transform, flags);
    if (!m_skeleton)
        return;
    if (getDebugSlotsEnabled())
        placeDebugLabels(m_vcSlotLabel, true);
    if (getDebugBonesEnabled())
        placeDebugLabels(m_vcBoneLabel, false);
}

void SkeletonAnimationExtends::placeDebugLabels(std::vector<eng::Label*>& labels, bool slots)
{
    const auto& skeletonSlots = m_skeleton->getSlots();
    const auto& skeletonBones = m_skeleton->getBones();
    const std::size_t count = slots ? skeletonSlots.size() : skeletonBones.size();
    if (labels.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& name = slots ? skeletonSlots[i]->getData().name : skeletonBones[i]->getData().name;
            eng::Label* label = eng::Label::createWithSystemFont(name, "arial", 20);
            const eng::Size size = label->getContentSize();
            label->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), size.width, size.height), -1);
            addChild(label, kDebugLabelZOrder);
            labels.push_back(label);
        }
    }
    for (std::size_t i = 0; i < labels.size() && i < count; ++i) {
        const eng::spine::Bone& bone = slots ? skeletonSlots[i]->getBone() : *skeletonBones[i];
        const float length = bone.getData().length;
        labels[i]->setPosition(length * bone.getA() + bone.getWorldX(), length * bone.getC() + bone.getWorldY());
        labels[i]->setRotation(-bone.rotation);
        if (slots) {
            const eng::Color4F& color = skeletonSlots[i]->color;
            labels[i]->setOpacity(toByte(color.a));
            labels[i]->setColor(eng::Color3B(toByte(color.r), toByte(color.g), toByte(color.b)));
        }
    }
}

void SkeletonAnimationExtends::onExit()
{
    eng::spine::SkeletonAnimation::onExit();
    m_vcBoneLabel.clear();
    m_vcSlotLabel.clear();
    m_mapSlotSubNode.clear();
}
