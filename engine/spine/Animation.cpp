/*
 * Poses a skeleton from keyed timelines at a given time. The add methods sort keys by time, which
 * the sampling functions rely on; apply then finds the key at or before the time and, for bones
 * and slot colours, blends towards the next one. Bone values are worked out from the setup pose
 * rather than the current one, so applying the same time twice gives the same bones. Every edit
 * raises one counter shared by all animations, which lets AnimationState notice that its stored
 * findings are out of date.
 */
#include "engine/spine/Animation.h"

#include <algorithm>

#include "engine/spine/Skeleton.h"

namespace eng::spine {

namespace {

template <typename Key>
void sortKeys(std::vector<Key>& keys)
{
    // Stable, so keys with equal times keep the order they were added in, and keyBefore then picks
    // the last of them.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Index of the last key at or before time (0 when time is before every key).
template <typename Key>
std::size_t keyBefore(const std::vector<Key>& keys, float time)
{
    // With keys at 0, 1, 1 and 2, time 1 gives index 2. An empty list also gives 0, so callers
    // check for keys first.
    std::size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].time <= time)
        ++index;
    return index;
}

// Fraction of the way from key i to key i + 1 (0 past the ends).
template <typename Key>
float keyFraction(const std::vector<Key>& keys, std::size_t i, float time)
{
    // The second test covers a time before the first key, where keyBefore still answers 0: the
    // first key's value holds.
    if (i + 1 >= keys.size() || time <= keys[i].time)
        return 0;
    float span = keys[i + 1].time - keys[i].time;
    // Keys at 1 and 3 give 0.5 at time 2. The span test keeps equal times from dividing by zero.
    return span <= 0 ? 1 : std::min(1.0f, (time - keys[i].time) / span);
}

Vec2 sampleVector(const std::vector<VectorKey>& keys, float time)
{
    std::size_t i = keyBefore(keys, time);
    float f = keyFraction(keys, i, time);
    const VectorKey& a = keys[i];
    if (f <= 0)
        return {a.x, a.y};
    // A fraction above 0 means key i + 1 exists, so this index is in range.
    const VectorKey& b = keys[i + 1];
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

Color4F sampleColor(const std::vector<ColorKey>& keys, float time)
{
    std::size_t i = keyBefore(keys, time);
    float f = keyFraction(keys, i, time);
    const Color4F& a = keys[i].color;
    if (f <= 0)
        return a;
    const Color4F& b = keys[i + 1].color;
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

} // namespace

uint64_t Animation::s_edits = 0;

void Animation::addEvent(const Event& event)
{
    ++s_edits;
    m_events.push_back(std::make_unique<Event>(event));
    // Rebuilt from document order, so the stable sort keeps ties in that order. The pointers stay
    // valid as m_events grows because the events are allocated separately.
    m_eventOrder.clear();
    for (const auto& e : m_events)
        m_eventOrder.push_back(e.get());
    std::stable_sort(m_eventOrder.begin(), m_eventOrder.end(),
                     [](const Event* a, const Event* b) { return a->getTime() < b->getTime(); });
}

void Animation::addBoneTimeline(BoneTimeline timeline)
{
    ++s_edits;
    sortKeys(timeline.rotate);
    sortKeys(timeline.translate);
    sortKeys(timeline.scale);
    m_bones.push_back(std::move(timeline));
}

void Animation::addSlotTimeline(SlotTimeline timeline)
{
    ++s_edits;
    sortKeys(timeline.color);
    sortKeys(timeline.attachment);
    m_slots.push_back(std::move(timeline));
}

void Animation::apply(Skeleton& skeleton, float time) const
{
    for (const BoneTimeline& timeline : m_bones)
        applyBone(skeleton, timeline, time);
    for (const SlotTimeline& timeline : m_slots) {
        applySlotColor(skeleton, timeline, time);
        applySlotAttachment(skeleton, timeline, time);
    }
}

void Animation::applyAttachments(Skeleton& skeleton, float time) const
{
    for (const SlotTimeline& timeline : m_slots)
        applySlotAttachment(skeleton, timeline, time);
}

void Animation::applyBone(Skeleton& skeleton, const BoneTimeline& timeline, float time) const
{
    const auto& bones = skeleton.getBones();
    if (timeline.boneIndex < 0 || timeline.boneIndex >= static_cast<int>(bones.size()))
        return;
    Bone& bone = *bones[timeline.boneIndex];
    const BoneData& setup = bone.getData();
    // A setup rotation of 30 with a sampled offset of 15 gives 45. A bone property without keys is
    // left as it is.
    if (!timeline.rotate.empty())
        bone.rotation = setup.rotation + sampleVector(timeline.rotate, time).x;
    if (!timeline.translate.empty()) {
        Vec2 offset = sampleVector(timeline.translate, time);
        bone.x = setup.x + offset.x;
        bone.y = setup.y + offset.y;
    }
    if (!timeline.scale.empty()) {
        Vec2 factor = sampleVector(timeline.scale, time);
        bone.scaleX = setup.scaleX * factor.x;
        bone.scaleY = setup.scaleY * factor.y;
    }
}

void Animation::applySlotColor(Skeleton& skeleton, const SlotTimeline& timeline, float time) const
{
    const auto& slots = skeleton.getSlots();
    if (timeline.color.empty() || timeline.slotIndex < 0 || timeline.slotIndex >= static_cast<int>(slots.size()))
        return;
    // The sampled colour replaces the slot's colour; unlike bone values it is not combined with
    // the setup pose.
    slots[timeline.slotIndex]->color = sampleColor(timeline.color, time);
}

void Animation::applySlotAttachment(Skeleton& skeleton, const SlotTimeline& timeline, float time) const
{
    const auto& slots = skeleton.getSlots();
    if (timeline.attachment.empty() || timeline.slotIndex < 0 ||
        timeline.slotIndex >= static_cast<int>(slots.size()))
        return;
    const AttachmentKey& key = timeline.attachment[keyBefore(timeline.attachment, time)];
    // Before the first key keyBefore still returns index 0, so this test is what leaves the slot
    // alone until that key is due. An empty name takes the attachment off.
    if (key.time <= time)
        slots[timeline.slotIndex]->setAttachment(
            key.name.empty() ? nullptr : skeleton.getAttachment(timeline.slotIndex, key.name));
}

} // namespace eng::spine
