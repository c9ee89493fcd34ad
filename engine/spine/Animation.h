#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng::spine {

class Skeleton;

// A timed event of an animation.
class Event {
public:
    Event(const std::string& name, float time, int intValue = 0, float floatValue = 0,
          const std::string& stringValue = "")
        : m_name(name), m_time(time), m_int(intValue), m_float(floatValue), m_string(stringValue)
    {
    }
    const std::string& getName() const { return m_name; }
    float getTime() const { return m_time; }
    int getIntValue() const { return m_int; }
    float getFloatValue() const { return m_float; }
    const std::string& getStringValue() const { return m_string; }

private:
    std::string m_name;
    float m_time;
    int m_int;
    float m_float;
    std::string m_string;
};

// Keys of one bone: rotation offsets (degrees, added to the setup rotation), translation
// offsets (added to the setup position) and scale factors (multiplying the setup scale).
struct VectorKey {
    float time = 0, x = 0, y = 0;
};
struct BoneTimeline {
    int boneIndex = 0;
    std::vector<VectorKey> rotate; // angle in x
    std::vector<VectorKey> translate;
    std::vector<VectorKey> scale;
};

// Keys of one slot: colour (interpolated) and attachment name (stepped, "" for none).
struct ColorKey {
    float time = 0;
    Color4F color;
};
struct AttachmentKey {
    float time = 0;
    std::string name;
};
struct SlotTimeline {
    int slotIndex = 0;
    std::vector<ColorKey> color;
    std::vector<AttachmentKey> attachment;
};

class Animation {
public:
    Animation(const std::string& name, float duration) : m_name(name), m_duration(duration) {}

    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    void setDuration(float duration)
    {
        m_duration = duration;
        ++s_edits;
    }

    // Sorted by time; equal times keep document order.
    const std::vector<Event*>& getEvents() const { return m_eventOrder; }
    const std::vector<BoneTimeline>& getBoneTimelines() const { return m_bones; }
    const std::vector<SlotTimeline>& getSlotTimelines() const { return m_slots; }
    // Counts the changes made to any animation since the start, so that what was found out
    // about one can be known to still hold.
    static uint64_t getEditCount() { return s_edits; }
    static const uint64_t* getEditCounter() { return &s_edits; }

    // Building (readers). Keys are sorted by time when added.
    void addEvent(const Event& event);
    void addBoneTimeline(BoneTimeline timeline);
    void addSlotTimeline(SlotTimeline timeline);

    // Poses the keyed bones and slots at a time in [0, duration].
    void apply(Skeleton& skeleton, float time) const;
    // Only the attachment keys: stepped, they leave a slot as it was before their first key,
    // so what they show depends on the poses before.
    void applyAttachments(Skeleton& skeleton, float time) const;

private:
    void applyBone(Skeleton& skeleton, const BoneTimeline& timeline, float time) const;
    void applySlotColor(Skeleton& skeleton, const SlotTimeline& timeline, float time) const;
    void applySlotAttachment(Skeleton& skeleton, const SlotTimeline& timeline, float time) const;

    std::string m_name;
    float m_duration;
    std::vector<std::unique_ptr<Event>> m_events; // document order
    std::vector<Event*> m_eventOrder;
    std::vector<BoneTimeline> m_bones;
    std::vector<SlotTimeline> m_slots;

    static uint64_t s_edits;
};

} // namespace eng::spine
