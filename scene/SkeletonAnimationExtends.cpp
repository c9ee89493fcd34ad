/*
 * Keeps nodes attached to a skeleton's slots in step with its animation, and can remove the whole
 * node once an animation completes. Attachments are recorded in a map by slot name, which is
 * resolved into a flat list of slot and bone pointers when a follow needs it. Each update reads
 * bones and slots into that list and writes the values to the nodes, while a resting pose writes
 * the last values again. The list points into the map's vectors, so a change to the map must reset
 * m_followedOf before the next follow. Nodes and debug labels are raw pointers, forgotten before a
 * child is removed.
 */
#include "scene/SkeletonAnimationExtends.h"

#include <algorithm>
#include <iterator>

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
// Marks the running removal action, so that a further completion can find it and not start it
// twice.
constexpr int kRemovalTag = 0x5ea1e7;

// Blend functions of a slot's blend mode: premultiplied and straight sources.
void slotBlendFuncs(const eng::spine::Slot& slot, eng::BlendFunc& pma, eng::BlendFunc& straight)
{
    using namespace eng::gl;
    // The two functions differ where a straight source still has to be multiplied by its alpha. A
    // colour of 200 at alpha 0.5 adds 100 through SRC_ALPHA; premultiplied it is stored as 100
    // already and is taken with ONE.
    switch (slot.getData().blendMode) {
    case eng::spine::BlendMode_Additive:
        pma = {ONE, ONE};
        straight = {SRC_ALPHA, ONE};
        break;
    case eng::spine::BlendMode_Multiply:
        // Multiply, like screen below, uses one function for both kinds of source.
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

using BlendTarget = SkeletonAnimationExtends::SubNodeInfo::BlendTarget;

template <typename T>
void applyBlend(void* typed, const eng::BlendFunc& blend)
{
    // A cast from void* adjusts no base class offset, so `typed` must have been stored from a T*
    // of this same T. tryBlendTarget keeps the two together.
    static_cast<T*>(typed)->setBlendFunc(blend);
}

template <typename T>
bool tryBlendTarget(eng::Node* node, BlendTarget& target)
{
    // On a failed cast the target stays as it was, so the next type can be tried on it.
    auto* typed = dynamic_cast<T*>(node);
    if (typed)
        target = {typed, &applyBlend<T>, node};
    return typed != nullptr;
}

// The node's blend function setter, when it has one.
bool findBlendTarget(eng::Node* node, BlendTarget& target)
{
    // The chain stops at the first type that matches, so one node yields at most one target.
    return tryBlendTarget<eng::Sprite>(node, target) || tryBlendTarget<eng::Scale9Sprite>(node, target) ||
           tryBlendTarget<eng::Label>(node, target) || tryBlendTarget<eng::spine::SkeletonAnimation>(node, target) ||
           tryBlendTarget<eng::LayerColor>(node, target) || tryBlendTarget<eng::ParticleSystem>(node, target);
}

// Adds the node itself and then its descendants, depth first. The node must not be null. The
// targets hold plain pointers, so they are good only while the tree keeps its nodes.
void collectBlendTargets(eng::Node* node, std::vector<BlendTarget>& targets)
{
    BlendTarget target{};
    if (findBlendTarget(node, target))
        targets.push_back(target);
    for (eng::Node* child : node->getChildren())
        collectBlendTargets(child, targets);
}

void applyBlendTargets(const std::vector<BlendTarget>& targets, const eng::BlendFunc& pma,
                       const eng::BlendFunc& straight)
{
    // The opacity flag is asked at every call and not stored with the target, so a node that
    // changes it gets the other function without a new collection.
    for (const BlendTarget& target : targets)
        target.apply(target.typed, target.node->isOpacityModifyRGB() ? pma : straight);
}

// The followed values are set only when they differ: a set to the value a node has changes nothing.
void followPosition(eng::Node* node, float x, float y)
{
    if (node->getPosition() != eng::Vec2(x, y))
        node->setPosition(x, y);
}

void followScale(eng::Node* node, float x, float y)
{
    // Both axes are written together when either one differs.
    if (node->getScaleX() != x || node->getScaleY() != y)
        node->setScale(x, y);
}

void followRotation(eng::Node* node, float degrees)
{
    if (node->getRotation() != degrees)
        node->setRotation(degrees);
}

void followOpacity(eng::Node* node, uint8_t opacity)
{
    if (node->getOpacity() != opacity)
        node->setOpacity(opacity);
}

void followColor(eng::Node* node, const eng::Color3B& color)
{
    if (!(node->getColor() == color))
        node->setColor(color);
}

// Builds a node and runs the given init on it. A failed init deletes the node before autorelease
// is reached, so the pool never holds a deleted node, and the caller gets null.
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

// Cuts the fraction off instead of rounding: 0.5 gives 127.5 and so 127. The value must lie in 0
// to 1, since a float that doesn't fit the byte has no defined conversion.
uint8_t toByte(float value) { return static_cast<uint8_t>(value * 255); }
} // namespace

// Looks up each node's setter afresh on every call, unlike the following of slots, which keeps the
// targets it found. A null root is ignored.
void SetNodeBlendMode(eng::Node* node, const eng::BlendFunc& pma, const eng::BlendFunc& straight)
{
    if (!node)
        return;
    BlendTarget target{};
    if (findBlendTarget(node, target))
        target.apply(target.typed, node->isOpacityModifyRGB() ? pma : straight);
    for (eng::Node* child : node->getChildren())
        SetNodeBlendMode(child, pma, straight);
}

SkeletonAnimationExtends* SkeletonAnimationExtends::createWithJsonFile(const std::string& skeletonFile,
                                                                       const std::string& atlasFile, float scale,
                                                                       bool autoRemove)
{
    SkeletonAnimationExtends* node =
        createWith([&](SkeletonAnimationExtends* n) { return n->initWithJsonFile(skeletonFile, atlasFile, scale); });
    // Null after a failed init, which is passed on to the caller.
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
    // The data must outlive the node. Auto-removal stays off until SetAutoRemove is called.
    return createWith([&](SkeletonAnimationExtends* n) { return n->initWithData(data, false); });
}

// Its update adds only the slots' following to the skeleton's, and its callbacks only the
// removal at a completion (heard when it removes itself).
SkeletonAnimationExtends::SkeletonAnimationExtends()
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    // Turning a member function pointer into a plain address is a GCC extension, hence the
    // silenced warning. Under other compilers, clang included, both fields keep what the base
    // class gave them.
    m_plainUpdate = reinterpret_cast<UpdateFn>(&SkeletonAnimationExtends::update);
    m_plainEvents = reinterpret_cast<EventFn>(&SkeletonAnimationExtends::onAnimationStateEvent);
#pragma GCC diagnostic pop
#endif
}

void SkeletonAnimationExtends::addSlotExAttachment(const std::string& slotName, eng::Node* node, bool wrap,
                                                   bool blend, bool opacity, bool rotation, bool scale, bool color,
                                                   bool reserved)
{
    if (!node || !m_skeleton || !m_skeleton->findSlot(slotName))
        return;
    // Colour and opacity are written to the followed node alone; cascading carries them on to its
    // descendants.
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    // From here on `node` is the wrapper: it is what the map records and what becomes the child.
    // Removing the inner node from its wrapper therefore doesn't end the following, while removing
    // the wrapper does.
    if (wrap) {
        eng::Node* wrapper = eng::Node::create();
        wrapper->setCascadeColorEnabled(true);
        wrapper->setCascadeOpacityEnabled(true);
        wrapper->addChild(node);
        node = wrapper;
    }
    // The edit count of all ones marks the blend targets as not collected yet. The push may move
    // the vector's elements, which m_followed points to, so the list has to be found again.
    m_mapSlotSubNode[slotName].push_back({node, blend, opacity, rotation, scale, color, reserved, {}, ~uint64_t(0)});
    m_followedOf = nullptr;
    m_unwrappedFollowers += wrap ? 0 : 1;
    // Resting is allowed only while every attached node is wrapped. Two wrapped nodes leave the
    // count at 0 and the flag true; one node attached as given makes it 1 and the flag false.
    m_followRests = m_unwrappedFollowers == 0;
    m_followsSlots = true;
    // Comes last, so that code run by the adding finds the node recorded already.
    addChild(node);
}

void SkeletonAnimationExtends::SetAutoRemove(bool autoRemove)
{
    m_bAutoRemove = autoRemove;
    // Made once and kept when the flag is switched off, so switching it on again reuses the same
    // action.
    if (autoRemove && !m_removal) {
        m_removal = eng::RemoveSelf::create(true);
        m_removal->setTag(kRemovalTag);
    }
    // hearsCompletions depends on the flag, so the base class is told after the flag has its new
    // value.
    completionsHeardChanged();
}

void SkeletonAnimationExtends::update(float dt)
{
    // The frame's schedule holds the node already; a direct call holds it here.
    eng::RefPtr<SkeletonAnimationExtends> keep(m_frameUpdate ? nullptr : this);
    // The animation's callbacks run in here (a removal empties the map through onExit);
    // following the slots after it calls nothing back, so the map is walked as it stands.
    eng::spine::SkeletonAnimation::update(dt);
    // Read after the base update, because a callback in there may have dropped the last
    // attachment.
    if (!m_followsSlots)
        return;
    findFollowedSlots(); // poses a hidden skeleton first, as a slot's query does
    // Compared only after findFollowedSlots, which may have posed the skeleton. Slots are read on
    // every update regardless, as a colour can change while the bones stand still.
    const bool bonesMoved = m_bonesOut || m_worldPoses != m_followedPoses;
    m_followedPoses = m_worldPoses;
    for (Followed& followed : m_followed) {
        if (bonesMoved)
            readBone(followed);
        readSlot(followed);
        follow(followed);
    }
}

// The pose holds still: only what others changed in the followed nodes is put back.
void SkeletonAnimationExtends::followAtRest()
{
    findFollowedSlots(); // nodes attached since
    // Nothing is read again here: a node that someone moved to x 30 while its bone was last read
    // at 12 goes back to 12.
    for (const Followed& followed : m_followed)
        follow(followed);
}

void SkeletonAnimationExtends::findFollowedSlots()
{
    // Comes before the early return, so the pose is settled even when the list still stands.
    settlePose();
    const eng::spine::Skeleton* skeleton = m_skeleton.get();
    if (skeleton == m_followedOf)
        return;
    m_followed.clear();
    for (const auto& entry : m_mapSlotSubNode) {
        const eng::spine::Slot* slot = m_skeleton->findSlot(entry.first);
        // The name was checked against the skeleton present at the attaching; another skeleton may
        // lack the slot. The record then stays in the map but is not followed.
        if (!slot)
            continue;
        for (const SubNodeInfo& info : entry.second) {
            // Keeps the address of `info` inside the map's vector. Reading bone and slot at once
            // gives followAtRest, which reads neither, values to write.
            Followed followed(*slot, info);
            readBone(followed);
            readSlot(followed);
            m_followed.push_back(followed);
        }
    }
    m_followedOf = skeleton;
}

// Copies the flags and works out the blend functions once, so the slot's blend mode is taken up
// anew only when the list is rebuilt.
SkeletonAnimationExtends::Followed::Followed(const eng::spine::Slot& s, const SubNodeInfo& i)
    : bone(&s.getBone()), slot(&s), info(&i), node(i.node), opacity(i.opacity), rotation(i.rotation), scale(i.scale),
      color(i.color), blend(i.blend)
{
    slotBlendFuncs(s, pma, straight);
}

void SkeletonAnimationExtends::readBone(Followed& followed) const
{
    const eng::spine::Bone& bone = *followed.bone;
    followed.x = bone.getWorldX();
    followed.y = bone.getWorldY();
    if (followed.scale) {
        followed.scaleX = followed.scaleY = 1;
        // The scales are multiplied from the bone up to the root: 0.5 under a parent of 2 under a
        // root of 3 gives 3.
        for (const eng::spine::Bone* b = &bone; b; b = b->getParent()) {
            followed.scaleX *= b->scaleX;
            followed.scaleY *= b->scaleY;
        }
    }
    // Only the bone's own rotation is taken, with its sign turned: 30 becomes -30.
    followed.degrees = -bone.rotation;
}

void SkeletonAnimationExtends::readSlot(Followed& followed) const
{
    // Without opacity or colour to follow, the stored values are never written, so reading them is
    // spared.
    if (!followed.opacity && !followed.color)
        return;
    const auto& color = followed.slot->color;
    followed.alpha = toByte(color.a);
    followed.tint = eng::Color3B(toByte(color.r), toByte(color.g), toByte(color.b));
}

// Writes only what the node follows.
void SkeletonAnimationExtends::follow(const Followed& followed) const
{
    eng::Node* node = followed.node;
    // The position is followed by every attachment; the rest depends on the flags given at the
    // attaching.
    followPosition(node, followed.x, followed.y);
    if (followed.scale)
        followScale(node, followed.scaleX, followed.scaleY);
    if (followed.rotation)
        followRotation(node, followed.degrees);
    if (followed.opacity)
        followOpacity(node, followed.alpha);
    if (followed.color)
        followColor(node, followed.tint);
    if (!followed.blend)
        return;
    const uint64_t treeEdits = eng::Node::getTreeEditCount();
    const SubNodeInfo& info = *followed.info;
    // The edit count is shared by all nodes, so a change in any tree forces a new collection.
    // Targets found at count 41 are reused while it is 41; at 42 they may name nodes that are gone
    // and are collected again.
    if (info.blendTreeEdits != treeEdits) {
        info.blendTargets.clear();
        collectBlendTargets(node, info.blendTargets);
        info.blendTreeEdits = treeEdits;
    }
    // Done on each follow, even with a reused list, so a blend function set by others in between
    // is replaced.
    applyBlendTargets(info.blendTargets, followed.pma, followed.straight);
}

void SkeletonAnimationExtends::onAnimationStateEvent(eng::spine::TrackEntry* entry, eng::spine::EventType type,
                                                     eng::spine::Event* event)
{
    // The base class handles the event first, before a removal is started. m_removal can't be null
    // below, because only SetAutoRemove sets the flag and it makes the action along with it.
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

// Makes the labels on the first call that finds the list empty, then places them on every call.
// Label i belongs to slot or bone i, in the skeleton's order.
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
            // A half transparent black backing as large as the text, put behind it by the order of
            // -1.
            label->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 128), size.width, size.height), -1);
            addChild(label, kDebugLabelZOrder);
            labels.push_back(label);
        }
    }
    // Bounded by both sizes, as the labels may have been made for a skeleton with another count.
    for (std::size_t i = 0; i < labels.size() && i < count; ++i) {
        const eng::spine::Bone& bone = slots ? skeletonSlots[i]->getBone() : *skeletonBones[i];
        const float length = bone.getData().length;
        // Puts the label at the bone's tip, the point (length, 0) turned into world space. Length
        // 10 with A 0 and C 1 at world (5, 5) gives (5, 15).
        labels[i]->setPosition(length * bone.getA() + bone.getWorldX(), length * bone.getC() + bone.getWorldY());
        labels[i]->setRotation(-bone.rotation);
        if (slots) {
            const eng::Color4F& color = skeletonSlots[i]->color;
            // A slot label takes the slot's look too, so it is invisible while the slot's alpha is
            // 0.
            labels[i]->setOpacity(toByte(color.a));
            labels[i]->setColor(eng::Color3B(toByte(color.r), toByte(color.g), toByte(color.b)));
        }
    }
}

void SkeletonAnimationExtends::onExit()
{
    eng::spine::SkeletonAnimation::onExit();
    // Drops the records only and detaches no child. After entering again, nothing is followed
    // until it is attached anew.
    forgetChildren();
}

void SkeletonAnimationExtends::removeChild(eng::Node* child, bool cleanup)
{
    // Forgotten before the removal, which may free the child and leave the raw pointers dangling.
    // A node with another parent leaves the records alone.
    if (child && child->getParent() == this)
        forgetChild(child);
    eng::spine::SkeletonAnimation::removeChild(child, cleanup);
}

void SkeletonAnimationExtends::removeAllChildrenWithCleanup(bool cleanup)
{
    // The records go first here too, while the children still exist.
    forgetChildren();
    eng::spine::SkeletonAnimation::removeAllChildrenWithCleanup(cleanup);
}

// A node followed as given stays counted: the skeleton keeps following through its rests.
void SkeletonAnimationExtends::forgetChild(const eng::Node* child)
{
    for (std::vector<eng::Label*>* labels : {&m_vcBoneLabel, &m_vcSlotLabel})
        labels->erase(std::remove(labels->begin(), labels->end(), child), labels->end());
    bool followed = false;
    for (auto it = m_mapSlotSubNode.begin(); it != m_mapSlotSubNode.end();) {
        std::vector<SubNodeInfo>& infos = it->second;
        const auto gone = std::remove_if(infos.begin(), infos.end(),
                                         [child](const SubNodeInfo& info) { return info.node == child; });
        followed = followed || gone != infos.end();
        infos.erase(gone, infos.end());
        // Slots left without nodes are erased, so an empty map means that nothing is followed.
        // erase returns the next entry, which keeps the loop going after a removal.
        it = infos.empty() ? m_mapSlotSubNode.erase(it) : std::next(it);
    }
    if (!followed)
        return;
    // Erasing moved the elements that the list points to, so it can't be used any more. A child
    // that was not followed, such as a debug label, returns above and leaves the list standing.
    m_followed.clear();
    m_followedOf = nullptr;
    m_followsSlots = !m_mapSlotSubNode.empty();
}

void SkeletonAnimationExtends::forgetChildren()
{
    m_vcBoneLabel.clear();
    m_vcSlotLabel.clear();
    m_mapSlotSubNode.clear();
    // With every attachment gone at once, the count can start again from zero.
    m_unwrappedFollowers = 0;
    m_followsSlots = false;
    m_followRests = false;
    m_followed.clear();
    m_followedOf = nullptr;
}
