#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng::spine {

class Animation;

enum BlendMode { BlendMode_Normal = 0, BlendMode_Additive = 1, BlendMode_Multiply = 2, BlendMode_Screen = 3 };

// The blend function a slot with this mode draws with.
BlendFunc blendFuncForMode(BlendMode mode, bool premultipliedAlpha);

// An image shown by a slot. Only names are kept: nothing is drawn.
class Attachment {
public:
    Attachment(const std::string& name, const std::string& path) : m_name(name), m_path(path) {}
    virtual ~Attachment() = default;
    const std::string& getName() const { return m_name; }
    // Region name in the atlas (the name unless the document gives a path).
    const std::string& getPath() const { return m_path; }
    // Whether the atlas lists the region (false without an atlas).
    bool hasRegion() const { return m_hasRegion; }
    void setHasRegion(bool value) { m_hasRegion = value; }

private:
    std::string m_name;
    std::string m_path;
    bool m_hasRegion = false;
};

struct BoneData {
    int index = 0;
    std::string name;
    BoneData* parent = nullptr;
    float length = 0, x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    int index = 0;
    std::string name;
    BoneData* bone = nullptr;
    Color4F color{1, 1, 1, 1};
    BlendMode blendMode = BlendMode_Normal;
    // Setup attachment name, "" for none.
    std::string attachmentName;
};

// Attachments per slot, by name.
class Skin {
public:
    explicit Skin(const std::string& name) : m_name(name) {}
    const std::string& getName() const { return m_name; }
    // Takes ownership; replaces an attachment of the same name.
    void addAttachment(int slotIndex, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // Names in name order ("" list when the slot has none).
    std::vector<std::string> getAttachmentNames(int slotIndex) const;

private:
    std::string m_name;
    std::map<int, std::map<std::string, std::unique_ptr<Attachment>>> m_attachments;
};

// Everything read from one skeleton document. Plain object: whoever loads it owns it and
// deletes it after every node made from it (unless a node was given ownership).
class SkeletonData {
public:
    SkeletonData();
    ~SkeletonData();
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // In document order; a bone's parent always comes before it.
    const std::vector<std::unique_ptr<BoneData>>& getBones() const { return m_bones; }
    const std::vector<std::unique_ptr<SlotData>>& getSlots() const { return m_slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return m_skins; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return m_animations; }

    BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    // The skin named "default", or null.
    Skin* getDefaultSkin() const { return findSkin("default"); }
    Animation* findAnimation(const std::string& name) const;

    std::vector<std::string> getBoneNames() const;
    std::vector<std::string> getSlotNames() const;
    std::vector<std::string> getSkinNames() const;
    std::vector<std::string> getAnimationNames() const;

    // Building (readers). Indices are assigned in order.
    BoneData* addBone(std::unique_ptr<BoneData> bone);
    SlotData* addSlot(std::unique_ptr<SlotData> slot);
    Skin* addSkin(std::unique_ptr<Skin> skin);
    Animation* addAnimation(std::unique_ptr<Animation> animation);

private:
    std::string m_name;
    std::vector<std::unique_ptr<BoneData>> m_bones;
    std::vector<std::unique_ptr<SlotData>> m_slots;
    std::vector<std::unique_ptr<Skin>> m_skins;
    std::vector<std::unique_ptr<Animation>> m_animations;
};

} // namespace eng::spine
