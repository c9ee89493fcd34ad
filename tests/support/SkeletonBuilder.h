#pragma once

#include <string>
#include <vector>

namespace eng::test {

// One bone of a skeleton document. Setters return *this.
class SkeletonBone {
public:
    explicit SkeletonBone(const std::string& name) : m_name(name) {}
    SkeletonBone& parent(const std::string& parent) { m_parent = parent; return *this; }
    SkeletonBone& at(float x, float y) { m_x = x; m_y = y; return *this; }
    SkeletonBone& rotation(float degrees) { m_rotation = degrees; return *this; }
    SkeletonBone& scale(float x, float y) { m_scaleX = x; m_scaleY = y; return *this; }
    SkeletonBone& length(float length) { m_length = length; return *this; }

private:
    friend class SkeletonBuilder;
    std::string m_name, m_parent;
    float m_x = 0, m_y = 0, m_rotation = 0, m_scaleX = 1, m_scaleY = 1, m_length = 0;
};

class SkeletonSlot {
public:
    SkeletonSlot(const std::string& name, const std::string& bone) : m_name(name), m_bone(bone) {}
    SkeletonSlot& color(int r, int g, int b, int a) { m_color = {r, g, b, a}; return *this; }
    // 0 normal, 1 additive, 2 multiply, 3 screen.
    SkeletonSlot& blend(int mode) { m_blend = mode; return *this; }
    SkeletonSlot& attachment(const std::string& name) { m_attachment = name; return *this; }

private:
    friend class SkeletonBuilder;
    std::string m_name, m_bone, m_attachment;
    std::vector<int> m_color;
    int m_blend = 0;
};

// One animation: duration, events in the order given, and optional linear keys.
class SkeletonAnim {
public:
    SkeletonAnim(const std::string& name, float duration) : m_name(name), m_duration(duration) {}
    SkeletonAnim& event(const std::string& name, float time, int intValue = 0, float floatValue = 0,
                        const std::string& stringValue = "");
    SkeletonAnim& rotate(const std::string& bone, float time, float angle);
    SkeletonAnim& translate(const std::string& bone, float time, float x, float y);
    SkeletonAnim& scale(const std::string& bone, float time, float x, float y);
    SkeletonAnim& color(const std::string& slot, float time, int r, int g, int b, int a);
    SkeletonAnim& attachment(const std::string& slot, float time, const std::string& name);

private:
    friend class SkeletonBuilder;
    struct Event {
        std::string name;
        float time;
        int intValue;
        float floatValue;
        std::string stringValue;
    };
    struct Key {
        std::string target, kind; // kind: rotate, translate, scale, color, attachment
        float time;
        std::vector<float> values;
        std::string name;
    };
    std::string m_name;
    float m_duration;
    std::vector<Event> m_events;
    std::vector<Key> m_keys;
};

// Writes skeleton documents with their ".atlas" and ".png" companions. Without bones the
// document gets a single "root" bone.
class SkeletonBuilder {
public:
    SkeletonBuilder& bone(const SkeletonBone& bone);
    SkeletonBuilder& slot(const SkeletonSlot& slot);
    SkeletonBuilder& skin(const std::string& skin, const std::string& slot, const std::vector<std::string>& attachments);
    SkeletonBuilder& animation(const SkeletonAnim& animation);

    // The document text.
    std::string json() const;

    struct Paths {
        std::string json, skel, atlas, png;
    };
    // Writes <folder><name>.json and .skel (the same document), .atlas (page <name>.png, one
    // region per attachment) and a 1x1 .png. The folder ends in "/".
    Paths write(const std::string& folder, const std::string& name) const;
    // The atlas text for a page name.
    std::string atlas(const std::string& page) const;
    // A valid 1x1 RGBA PNG.
    static std::string tinyPng();

private:
    struct SkinSlot {
        std::string skin, slot;
        std::vector<std::string> attachments;
    };
    std::vector<SkeletonBone> m_bones;
    std::vector<SkeletonSlot> m_slots;
    std::vector<SkinSlot> m_skins;
    std::vector<SkeletonAnim> m_animations;
};

} // namespace eng::test
