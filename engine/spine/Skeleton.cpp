/*
 * Makes a posed instance of skeleton data and turns the bones' local values into world transforms.
 * The constructor makes the bones in data order, then the slots, which find their bones by index,
 * and then poses them. Each world update walks the bones in that same order, so a parent is
 * current before its children read it. Attachments are looked up in the current skin and then in
 * the default one, and the slots keep plain pointers to them.
 */
#include "engine/spine/Skeleton.h"

#include <cmath>
#include <new>
#include <type_traits>

namespace eng::spine {

// The skeleton leaves the bones made in its own room to go with it.
static_assert(std::is_trivially_destructible<Bone>::value, "bones are not destroyed one by one");

namespace {
float toDegrees(float radians) { return radians * 180.0f / 3.14159265358979323846f; }

uint8_t channel(float value)
{
    // Clamped before rounding so that the result fits a byte: 0.5 gives 127.5, rounded to 128, and
    // 1.2 gives 255.
    float clamped = value < 0 ? 0 : (value > 1 ? 1 : value);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}
} // namespace

void Bone::setToSetupPose()
{
    x = m_data.x;
    y = m_data.y;
    rotation = m_data.rotation;
    scaleX = m_data.scaleX;
    scaleY = m_data.scaleY;
}

void Bone::computeWorldTransform()
{
    // Keeps the inputs isWorldCurrent() compares next time. The bone's own count goes up as well,
    // so its children find their parent changed and recompute in the same walk.
    m_posedLocal = Local{x, y, rotation, scaleX, scaleY};
    m_parentWorldSeen = m_parent ? m_parent->m_worldUpdates : 0;
    ++m_worldUpdates;
    float radians = degreesToRadians(rotation);
    float cosine = std::cos(radians), sine = std::sin(radians);
    float la = cosine * scaleX, lb = -sine * scaleY;
    float lc = sine * scaleX, ld = cosine * scaleY;
    if (!m_parent) {
        m_a = la;
        m_b = lb;
        m_c = lc;
        m_d = ld;
        m_worldX = x;
        m_worldY = y;
        return;
    }
    const Bone& p = *m_parent;
    // The parent's matrix places the child: under a parent at (10, 0) turned by 90 degrees, a
    // child with x = 5, y = 0 lands at (10, 5).
    m_worldX = p.m_a * x + p.m_b * y + p.m_worldX;
    m_worldY = p.m_c * x + p.m_d * y + p.m_worldY;
    m_a = p.m_a * la + p.m_b * lc;
    m_b = p.m_a * lb + p.m_b * ld;
    m_c = p.m_c * la + p.m_d * lc;
    m_d = p.m_c * lb + p.m_d * ld;
}

float Bone::getWorldRotationX() const { return toDegrees(std::atan2(m_c, m_a)); }
// Measured from the world's x axis too, so an unrotated, unscaled bone answers 90.
float Bone::getWorldRotationY() const { return toDegrees(std::atan2(m_d, m_b)); }
float Bone::getWorldScaleX() const { return std::sqrt(m_a * m_a + m_c * m_c); }
float Bone::getWorldScaleY() const { return std::sqrt(m_b * m_b + m_d * m_d); }

Vec2 Bone::localToWorld(const Vec2& local) const
{
    return {m_a * local.x + m_b * local.y + m_worldX, m_c * local.x + m_d * local.y + m_worldY};
}

Color4B Slot::getColor4B() const
{
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

Skeleton::Skeleton(const SkeletonData& data) : m_data(data)
{
    const std::size_t count = data.getBones().size();
    const bool inPlace = count <= kBonesInPlace;
    if (!inPlace)
        m_moreBones.reserve(count); // no move after: the bones point at their parents
    for (const auto& bone : data.getBones()) {
        // Reads a bone made earlier in this loop, so the data must list each parent before its
        // children.
        Bone* parent = bone->parent ? m_bones[bone->parent->index] : nullptr;
        // The size is still the index of the bone being made: the first goes to offset 0, the
        // second to sizeof(Bone).
        Bone* made = inPlace ? new (m_bonesInPlace + m_bones.size() * sizeof(Bone)) Bone(*bone, parent)
                             : &m_moreBones.emplace_back(*bone, parent);
        m_bones.push_back(made);
    }
    m_boneFirst = count ? m_bones.front() : nullptr;
    m_boneLast = m_boneFirst + count;
    for (const auto& slot : data.getSlots())
        m_slots.push_back(std::make_unique<Slot>(*slot, *m_bones[slot->bone->index]));
    // No skin is set yet, so the setup attachments come from the default skin. The bones took
    // their setup pose in their own constructor.
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) const
{
    int index = m_data.findBoneIndex(name);
    return index < 0 ? nullptr : m_bones[index];
}

Slot* Skeleton::findSlot(const std::string& name) const
{
    int index = m_data.findSlotIndex(name);
    return index < 0 ? nullptr : m_slots[index].get();
}

void Skeleton::setToSetupPose()
{
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose()
{
    for (Bone* bone = m_boneFirst; bone != m_boneLast; ++bone)
        bone->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose()
{
    for (const auto& slot : m_slots) {
        const SlotData& data = slot->getData();
        slot->color = data.color;
        // The name is resolved anew through the current skin, so the same setup name can give
        // another attachment after setSkin().
        slot->setAttachment(data.attachmentName.empty() ? nullptr : getAttachment(data.index, data.attachmentName));
    }
}

void Skeleton::setSkin(Skin* skin)
{
    for (const auto& slot : m_slots) {
        const SlotData& data = slot->getData();
        std::string name;
        // With an old skin, the name is that of what the slot shows now, so a cleared slot stays
        // empty. Without one, the setup name counts even if the slot shows something else.
        if (m_skin)
            name = slot->getAttachment() ? slot->getAttachment()->getName() : "";
        else
            name = data.attachmentName;
        if (name.empty())
            continue;
        // A slot whose name the new skin lacks keeps the attachment it has.
        Attachment* attachment = skin ? skin->getAttachment(data.index, name) : nullptr;
        if (attachment)
            slot->setAttachment(attachment);
    }
    // Set last, as the loop above chooses the names by whether there was an old skin.
    m_skin = skin;
}

Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const
{
    if (m_skin)
        if (Attachment* attachment = m_skin->getAttachment(slotIndex, name))
            return attachment;
    Skin* fallback = m_data.getDefaultSkin();
    return fallback ? fallback->getAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    Slot* slot = findSlot(slotName);
    if (!slot)
        return false;
    if (attachmentName.empty()) {
        slot->setAttachment(nullptr);
        return true;
    }
    // Looked up before the slot is touched, so an unknown name leaves the shown attachment in
    // place.
    Attachment* attachment = getAttachment(slot->getData().index, attachmentName);
    if (!attachment)
        return false;
    slot->setAttachment(attachment);
    return true;
}

} // namespace eng::spine
