/*
 * Holds a skeleton document as owned lists of bones, slots, skins and animations and finds them by
 * name. Adding a bone or slot stamps it with its position in the list, so an index found by name
 * can be used straight on the vector. Name searches are linear and return the first match;
 * duplicates are not rejected here, so code that builds the data has to check first. Skins file
 * their attachments under the same slot indices, which ties a skin to the data whose slots were
 * numbered.
 */
#include "engine/spine/SkeletonData.h"

#include "engine/spine/Animation.h"

namespace eng::spine {

// With premultiplied alpha the colour already contains its alpha, so Normal and Additive take the
// source as it is; otherwise SRC_ALPHA multiplies it during blending. Multiply and Screen use the
// same factors either way.
BlendFunc blendFuncForMode(BlendMode mode, bool premultipliedAlpha)
{
    switch (mode) {
    case BlendMode_Additive:
        return {premultipliedAlpha ? gl::ONE : gl::SRC_ALPHA, gl::ONE};
    case BlendMode_Multiply:
        return {gl::DST_COLOR, gl::ONE_MINUS_SRC_ALPHA};
    case BlendMode_Screen:
        return {gl::ONE, gl::ONE_MINUS_SRC_COLOR};
    case BlendMode_Normal:
    default:
        return {premultipliedAlpha ? gl::ONE : gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA};
    }
}

void Skin::addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment)
{
    if (!attachment)
        return;
    // The name is the map key, so adding a second attachment with it to the same slot destroys the
    // first, and pointers to that one dangle.
    std::string name = attachment->getName();
    m_attachments[slotIndex][name] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const
{
    // Uses find because operator[] would insert an empty entry for the slot and does not work on a
    // const map.
    auto slot = m_attachments.find(slotIndex);
    if (slot == m_attachments.end())
        return nullptr;
    auto it = slot->second.find(name);
    return it == slot->second.end() ? nullptr : it->second.get();
}

std::vector<std::string> Skin::getAttachmentNames(int slotIndex) const
{
    std::vector<std::string> names;
    auto slot = m_attachments.find(slotIndex);
    if (slot != m_attachments.end())
        for (const auto& entry : slot->second)
            names.push_back(entry.first);
    return names;
}

SkeletonData::SkeletonData() = default;
SkeletonData::~SkeletonData() = default;

BoneData* SkeletonData::findBone(const std::string& name) const
{
    int index = findBoneIndex(name);
    return index < 0 ? nullptr : m_bones[index].get();
}

int SkeletonData::findBoneIndex(const std::string& name) const
{
    for (const auto& bone : m_bones)
        if (bone->name == name)
            return bone->index;
    return -1;
}

SlotData* SkeletonData::findSlot(const std::string& name) const
{
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : m_slots[index].get();
}

int SkeletonData::findSlotIndex(const std::string& name) const
{
    for (const auto& slot : m_slots)
        if (slot->name == name)
            return slot->index;
    return -1;
}

Skin* SkeletonData::findSkin(const std::string& name) const
{
    for (const auto& skin : m_skins)
        if (skin->getName() == name)
            return skin.get();
    return nullptr;
}

Animation* SkeletonData::findAnimation(const std::string& name) const
{
    for (const auto& animation : m_animations)
        if (animation->getName() == name)
            return animation.get();
    return nullptr;
}

std::vector<std::string> SkeletonData::getBoneNames() const
{
    std::vector<std::string> names;
    for (const auto& bone : m_bones)
        names.push_back(bone->name);
    return names;
}

std::vector<std::string> SkeletonData::getSlotNames() const
{
    std::vector<std::string> names;
    for (const auto& slot : m_slots)
        names.push_back(slot->name);
    return names;
}

std::vector<std::string> SkeletonData::getSkinNames() const
{
    std::vector<std::string> names;
    for (const auto& skin : m_skins)
        names.push_back(skin->getName());
    return names;
}

std::vector<std::string> SkeletonData::getAnimationNames() const
{
    std::vector<std::string> names;
    for (const auto& animation : m_animations)
        names.push_back(animation->getName());
    return names;
}

// The first bone gets index 0, the next 1. The returned pointer survives later additions, since a
// growing vector moves the unique_ptrs and not the bones; BoneData::parent and SlotData::bone
// depend on that. The argument must not be null.
BoneData* SkeletonData::addBone(std::unique_ptr<BoneData> bone)
{
    bone->index = static_cast<int>(m_bones.size());
    m_bones.push_back(std::move(bone));
    return m_bones.back().get();
}

SlotData* SkeletonData::addSlot(std::unique_ptr<SlotData> slot)
{
    slot->index = static_cast<int>(m_slots.size());
    m_slots.push_back(std::move(slot));
    return m_slots.back().get();
}

Skin* SkeletonData::addSkin(std::unique_ptr<Skin> skin)
{
    m_skins.push_back(std::move(skin));
    return m_skins.back().get();
}

Animation* SkeletonData::addAnimation(std::unique_ptr<Animation> animation)
{
    m_animations.push_back(std::move(animation));
    return m_animations.back().get();
}

} // namespace eng::spine
