#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/spine/SkeletonData.h"

namespace eng::spine {

// A bone's pose. Local values are relative to the parent; world values are in the skeleton's
// space: x' = a x + b y + worldX, y' = c x + d y + worldY (rotation counter-clockwise, degrees).
// What a frame's check of the world values reads (parent, local values and what the world
// values were made from) fills the first cache line.
class alignas(64) Bone {
    Bone* m_parent;

public:
    Bone(const BoneData& data, Bone* parent) : m_parent(parent), m_data(data) { setToSetupPose(); }

    const BoneData& getData() const { return m_data; }
    const std::string& getName() const { return m_data.name; }
    Bone* getParent() const { return m_parent; }
    float getLength() const { return m_data.length; }

    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    void setToSetupPose();
    // Needs the parent's world transform first.
    void updateWorldTransform()
    {
        if (!isWorldCurrent())
            computeWorldTransform();
    }

    float getWorldX() const { return m_worldX; }
    float getWorldY() const { return m_worldY; }
    float getA() const { return m_a; }
    float getB() const { return m_b; }
    float getC() const { return m_c; }
    float getD() const { return m_d; }
    // Direction of the bone's local x and y axes in the world.
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(const Vec2& local) const;

private:
    struct Local {
        float x, y, rotation, scaleX, scaleY;
    };

    // The world values were made from the local values and parent world as they are now.
    bool isWorldCurrent() const
    {
        const Local local{x, y, rotation, scaleX, scaleY};
        const uint64_t parentWorld = m_parent ? m_parent->m_worldUpdates : 0;
        return parentWorld == m_parentWorldSeen && std::memcmp(&local, &m_posedLocal, sizeof local) == 0;
    }
    void computeWorldTransform();

    // What the world values were last made from (none yet: the parent count is one it never
    // has): a bone whose local values and parent did not change since keeps them.
    Local m_posedLocal{};
    uint64_t m_parentWorldSeen = ~uint64_t(0);
    uint64_t m_worldUpdates = 0;
    const BoneData& m_data;
    float m_a = 1, m_b = 0, m_c = 0, m_d = 1, m_worldX = 0, m_worldY = 0;
};

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : m_data(data), m_bone(bone) {}

    const SlotData& getData() const { return m_data; }
    const std::string& getName() const { return m_data.name; }
    Bone& getBone() const { return m_bone; }
    BlendMode getBlendMode() const { return m_data.blendMode; }

    Color4F color{1, 1, 1, 1};
    Color4B getColor4B() const;
    // Null when the slot shows nothing.
    Attachment* getAttachment() const { return m_attachment; }
    void setAttachment(Attachment* attachment) { m_attachment = attachment; }

private:
    const SlotData& m_data;
    Bone& m_bone;
    Attachment* m_attachment = nullptr;
};

// The posed instance of a skeleton data.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return m_data; }
    // In data order; the bones stay where they are for the skeleton's life.
    const std::vector<Bone*>& getBones() const { return m_bones; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return m_slots; }
    Bone* getRootBone() const { return m_bones.empty() ? nullptr : m_bones.front(); }

    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;

    // Starts fetching what updateWorldTransform reads first.
    void prefetchBones() const
    {
        __builtin_prefetch(&m_boneFirst);
        __builtin_prefetch(m_bonesInPlace);
    }
    void updateWorldTransform()
    {
        for (Bone* bone = m_boneFirst; bone != m_boneLast; ++bone)
            bone->updateWorldTransform();
    }
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours and setup attachments.
    void setSlotsToSetupPose();

    Skin* getSkin() const { return m_skin; }
    // Attaches the new skin's attachments where the old skin's were attached (or, without an
    // old skin, the setup attachments). Null leaves the default skin only.
    void setSkin(Skin* skin);
    // From the skin, then the default skin; null when neither has it.
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // "" clears the slot. False when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

private:
    static constexpr std::size_t kBonesInPlace = 2;

    // The bones in a row, in the skeleton itself when there are few (a frame's walk then reads
    // the skeleton's first lines only), else on the heap. They never move.
    Bone* m_boneFirst = nullptr;
    Bone* m_boneLast = nullptr;
    alignas(Bone) unsigned char m_bonesInPlace[kBonesInPlace * sizeof(Bone)];
    std::vector<Bone> m_moreBones;
    const SkeletonData& m_data;
    std::vector<Bone*> m_bones;
    std::vector<std::unique_ptr<Slot>> m_slots;
    Skin* m_skin = nullptr;
};

} // namespace eng::spine
