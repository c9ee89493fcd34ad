#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/spine/SkeletonAnimation.h"

namespace eng {
class Label;
}

// Applies `pma` to every node of the tree whose colour is premultiplied by its opacity and
// `straight` to the others (nodes without blend functions are passed over).
void SetNodeBlendMode(eng::Node* node, const eng::BlendFunc& pma, const eng::BlendFunc& straight);

// The runtime's animation node under the app's own name.
class BaseSpSkeletonAni : public eng::spine::SkeletonAnimation {};

// An animation node that can remove itself when an animation completes and carries nodes
// attached to named slots (they follow the slot's bone and, per node, its look).
class SkeletonAnimationExtends : public eng::spine::SkeletonAnimation {
public:
    struct SubNodeInfo {
        eng::Node* node = nullptr;
        bool blend = false;
        bool opacity = false;
        bool rotation = false;
        bool scale = false;
        bool color = false;
        bool reserved = false;
        // Nodes of the tree that take a blend function, as found while no node's parent or
        // visibility changed since.
        struct BlendTarget {
            void* typed;
            void (*apply)(void* typed, const eng::BlendFunc& blend);
            eng::Node* node;
        };
        mutable std::vector<BlendTarget> blendTargets;
        mutable uint64_t blendTreeEdits = ~uint64_t(0);
    };

    SkeletonAnimationExtends();

    static SkeletonAnimationExtends* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                        float scale = 1, bool autoRemove = false);
    static SkeletonAnimationExtends* createWithBinaryFile(const std::string& skeletonFile,
                                                          const std::string& atlasFile, float scale = 1,
                                                          bool autoRemove = false);
    // The data stays owned by its provider (for example QZSpineCache).
    static SkeletonAnimationExtends* createWithData(eng::spine::SkeletonData* data);

    // Unknown slots and null nodes are ignored. With `wrap` the node goes inside a plain node
    // that follows the slot, so the node keeps its own position, scale and rotation.
    void addSlotExAttachment(const std::string& slotName, eng::Node* node, bool wrap, bool blend, bool opacity,
                             bool rotation, bool scale, bool color, bool reserved);

    void update(float dt) override;
    void followAtRest() override;
    void onAnimationStateEvent(eng::spine::TrackEntry* entry, eng::spine::EventType type,
                               eng::spine::Event* event) override;
    bool hearsCompletions() const override { return m_bAutoRemove || SkeletonAnimation::hearsCompletions(); }
    void drawDebug(eng::spine::DebugRenderer* renderer, const eng::AffineTransform& transform,
                   uint32_t flags) override;
    void onExit() override;
    void removeChild(eng::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool IsAutoRemove() const { return m_bAutoRemove; }
    void SetAutoRemove(bool autoRemove);
    const std::map<std::string, std::vector<SubNodeInfo>>& GetSlotSubNodes() const { return m_mapSlotSubNode; }
    const std::vector<eng::Label*>& GetBoneLabels() const { return m_vcBoneLabel; }
    const std::vector<eng::Label*>& GetSlotLabels() const { return m_vcSlotLabel; }

private:
    // A node of m_mapSlotSubNode with its slot, bone and what it follows, and what it takes of
    // them as last read.
    struct Followed {
        Followed(const eng::spine::Slot& slot, const SubNodeInfo& info);
        const eng::spine::Bone* bone;
        const eng::spine::Slot* slot;
        const SubNodeInfo* info;
        eng::Node* node;
        bool opacity, rotation, scale, color, blend;
        float x = 0, y = 0;           // the bone's world position
        float scaleX = 1, scaleY = 1; // the bone's scale down its parents
        float degrees = 0;
        uint8_t alpha = 255;
        eng::Color3B tint;
        eng::BlendFunc pma, straight;
    };
    // The bone is read again only when the world values may have changed, the slot unless the
    // pose rests; the node gets what was read.
    void readBone(Followed& followed) const;
    void readSlot(Followed& followed) const;
    void follow(const Followed& followed) const;
    // The nodes of m_mapSlotSubNode in its order, their slots found once per skeleton.
    void findFollowedSlots();
    // A child that leaves is no longer followed (nor placed as a debug label).
    void forgetChild(const eng::Node* child);
    void forgetChildren();
    void placeDebugLabels(std::vector<eng::Label*>& labels, bool slots);

    std::map<std::string, std::vector<SubNodeInfo>> m_mapSlotSubNode;
    std::vector<Followed> m_followed;
    const eng::spine::Skeleton* m_followedOf = nullptr; // null: m_followed to be found
    uint32_t m_followedPoses = 0; // m_worldPoses at the last follow
    int m_unwrappedFollowers = 0; // nodes followed as given (others may change them)
    std::vector<eng::Label*> m_vcBoneLabel;
    std::vector<eng::Label*> m_vcSlotLabel;
    bool m_bAutoRemove = false;
    // Made with the auto-removal and run by a completion, so a completing effect makes nothing.
    eng::RefPtr<eng::Action> m_removal;
};
