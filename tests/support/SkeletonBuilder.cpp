/*
 * Collects bones, slots, skins and animations through chained calls and turns them into a JSON
 * skeleton document, an atlas text and a one-pixel PNG, which write() puts side by side on disk.
 * The add calls just append copies to lists; grouping and defaults are left to json(). The atlas
 * takes its regions from the skins' attachments, so skin() calls have to come before atlas() or
 * write(). The PNG is put together by hand, with its own checksums and byte order.
 */
#include "support/SkeletonBuilder.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>

#include "engine/base/RapidJson.h"

namespace eng::test {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void key(Writer& w, const std::string& name) { w.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size())); }
void str(Writer& w, const std::string& value)
{
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Names in order of first appearance.
template <typename T, typename Get>
std::vector<std::string> distinct(const std::vector<T>& items, Get get)
{
    // A linear search instead of a set keeps the call order: b, a, b gives b, a.
    std::vector<std::string> names;
    for (const T& item : items)
        if (std::find(names.begin(), names.end(), get(item)) == names.end())
            names.push_back(get(item));
    return names;
}

// Bitwise CRC-32 as PNG wants it: reflected polynomial, all ones at the start and inverted at the
// end.
uint32_t crc32(const std::string& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is a mask: a low bit of 1 gives 0xFFFFFFFF and lets the polynomial
        // through, 0 leaves a plain shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string bigEndian(uint32_t value)
{
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    return out;
}

// The length counts the data alone, while the checksum covers type and data. IEND, with no data,
// still gets a length of 0 and a checksum over its four letters.
std::string pngChunk(const std::string& type, const std::string& data)
{
    return bigEndian(static_cast<uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps line ends and PNG bytes as they are. No folder is created, so it has to
    // exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace

SkeletonAnim& SkeletonAnim::event(const std::string& name, float time, int intValue, float floatValue,
                                  const std::string& stringValue)
{
    m_events.push_back({name, time, intValue, floatValue, stringValue});
    return *this;
}

// Keys go into one flat list, tagged with target and kind, which json() groups later. Within a
// group the call order stays; nothing sorts by time.
SkeletonAnim& SkeletonAnim::rotate(const std::string& bone, float time, float angle)
{
    m_keys.push_back({bone, "rotate", time, {angle}, ""});
    return *this;
}

SkeletonAnim& SkeletonAnim::translate(const std::string& bone, float time, float x, float y)
{
    m_keys.push_back({bone, "translate", time, {x, y}, ""});
    return *this;
}

SkeletonAnim& SkeletonAnim::scale(const std::string& bone, float time, float x, float y)
{
    m_keys.push_back({bone, "scale", time, {x, y}, ""});
    return *this;
}

SkeletonAnim& SkeletonAnim::color(const std::string& slot, float time, int r, int g, int b, int a)
{
    // The channels are held as floats to share the values vector; writeKey turns them back into
    // ints.
    m_keys.push_back({slot, "color", time, {float(r), float(g), float(b), float(a)}, ""});
    return *this;
}

SkeletonAnim& SkeletonAnim::attachment(const std::string& slot, float time, const std::string& name)
{
    m_keys.push_back({slot, "attachment", time, {}, name});
    return *this;
}

SkeletonBuilder& SkeletonBuilder::bone(const SkeletonBone& bone)
{
    m_bones.push_back(bone);
    return *this;
}

SkeletonBuilder& SkeletonBuilder::slot(const SkeletonSlot& slot)
{
    m_slots.push_back(slot);
    return *this;
}

SkeletonBuilder& SkeletonBuilder::skin(const std::string& skin, const std::string& slot,
                                       const std::vector<std::string>& attachments)
{
    m_skins.push_back({skin, slot, attachments});
    return *this;
}

SkeletonBuilder& SkeletonBuilder::animation(const SkeletonAnim& animation)
{
    m_animations.push_back(animation);
    return *this;
}

namespace {

// The kind decides what is read: one value for rotate, two for translate and scale, the whole
// vector for color, and the name for an attachment, where an empty one becomes null.
void writeKey(Writer& w, const std::string& kind, float time, const std::vector<float>& v, const std::string& name)
{
    w.StartObject();
    key(w, "time");
    w.Double(time);
    if (kind == "rotate") {
        key(w, "angle");
        w.Double(v[0]);
    } else if (kind == "translate" || kind == "scale") {
        key(w, "x");
        w.Double(v[0]);
        key(w, "y");
        w.Double(v[1]);
    } else if (kind == "color") {
        key(w, "color");
        w.StartArray();
        for (float c : v)
            w.Int(static_cast<int>(c));
        w.EndArray();
    } else {
        key(w, "name");
        if (name.empty())
            w.Null();
        else
            str(w, name);
    }
    w.EndObject();
}

} // namespace

std::string SkeletonBuilder::json() const
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "bones");
    w.StartArray();
    // The fallback lives in a local copy, so the builder stays unchanged and a later bone() call
    // still replaces the lone root.
    std::vector<SkeletonBone> bones = m_bones.empty() ? std::vector<SkeletonBone>{SkeletonBone("root")} : m_bones;
    for (const SkeletonBone& b : bones) {
        w.StartObject();
        key(w, "name");
        str(w, b.m_name);
        if (!b.m_parent.empty()) {
            key(w, "parent");
            str(w, b.m_parent);
        }
        const std::pair<const char*, float> numbers[] = {{"length", b.m_length}, {"x", b.m_x}, {"y", b.m_y},
                                                         {"rotation", b.m_rotation}, {"scaleX", b.m_scaleX},
                                                         {"scaleY", b.m_scaleY}};
        for (const auto& number : numbers) {
            key(w, number.first);
            w.Double(number.second);
        }
        w.EndObject();
    }
    w.EndArray();

    key(w, "slots");
    w.StartArray();
    for (const SkeletonSlot& s : m_slots) {
        w.StartObject();
        key(w, "name");
        str(w, s.m_name);
        key(w, "bone");
        str(w, s.m_bone);
        if (!s.m_color.empty()) {
            key(w, "color");
            w.StartArray();
            for (int c : s.m_color)
                w.Int(c);
            w.EndArray();
        }
        key(w, "blend");
        w.Int(s.m_blend);
        if (!s.m_attachment.empty()) {
            key(w, "attachment");
            str(w, s.m_attachment);
        }
        w.EndObject();
    }
    w.EndArray();

    key(w, "skins");
    w.StartObject();
    // Skin() calls for one skin are gathered under a single key: (a, head), (b, head), (a, arm)
    // gives a with head and arm, then b with head. Give each pair of skin and slot once, as each
    // call writes its own slot key.
    for (const std::string& skin : distinct(m_skins, [](const SkinSlot& s) { return s.skin; })) {
        key(w, skin);
        w.StartObject();
        for (const SkinSlot& entry : m_skins) {
            if (entry.skin != skin)
                continue;
            key(w, entry.slot);
            w.StartArray();
            for (const std::string& name : entry.attachments)
                str(w, name);
            w.EndArray();
        }
        w.EndObject();
    }
    w.EndObject();

    key(w, "animations");
    w.StartArray();
    for (const SkeletonAnim& a : m_animations) {
        w.StartObject();
        key(w, "name");
        str(w, a.m_name);
        key(w, "duration");
        w.Double(a.m_duration);
        key(w, "events");
        w.StartArray();
        for (const auto& e : a.m_events) {
            w.StartObject();
            key(w, "name");
            str(w, e.name);
            key(w, "time");
            w.Double(e.time);
            key(w, "int");
            w.Int(e.intValue);
            key(w, "float");
            w.Double(e.floatValue);
            key(w, "string");
            str(w, e.stringValue);
            w.EndObject();
        }
        w.EndArray();
        for (const char* group : {"bones", "slots"}) {
            bool bonesGroup = std::string(group) == "bones";
            std::vector<SkeletonAnim::Key> keys;
            // The left side is true for slot kinds. For rotate it is false, which differs from
            // bonesGroup in the bones pass (true) and equals it in the slots pass (false), so a
            // key lands in exactly one group.
            for (const auto& k : a.m_keys)
                if ((k.kind == "color" || k.kind == "attachment") != bonesGroup)
                    keys.push_back(k);
            if (keys.empty())
                continue;
            key(w, group);
            w.StartObject();
            for (const std::string& target : distinct(keys, [](const SkeletonAnim::Key& k) { return k.target; })) {
                key(w, target);
                w.StartObject();
                std::vector<SkeletonAnim::Key> own;
                for (const auto& k : keys)
                    if (k.target == target)
                        own.push_back(k);
                for (const std::string& kind : distinct(own, [](const SkeletonAnim::Key& k) { return k.kind; })) {
                    key(w, kind);
                    w.StartArray();
                    for (const auto& k : own)
                        if (k.kind == kind)
                            writeKey(w, kind, k.time, k.values, k.name);
                    w.EndArray();
                }
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return buffer.GetString();
}

std::string SkeletonBuilder::atlas(const std::string& page) const
{
    // The page size matches the image of tinyPng(), and the regions all share its single pixel at
    // 0, 0.
    std::string text = "\n" + page + "\nsize: 1,1\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    std::set<std::string> regions;
    // An attachment used by several skins or slots becomes one region, since insert() reports true
    // just the first time.
    for (const SkinSlot& entry : m_skins)
        for (const std::string& name : entry.attachments)
            if (regions.insert(name).second)
                text += name + "\n  rotate: false\n  xy: 0, 0\n  size: 1, 1\n  orig: 1, 1\n  offset: 0, 0\n  index: -1\n";
    return text;
}

std::string SkeletonBuilder::tinyPng()
{
    // The explicit lengths are needed: these literals hold zero bytes, at which a plain
    // std::string construction would stop.
    std::string header = bigEndian(1) + bigEndian(1) + std::string("\x08\x06\x00\x00\x00", 5);
    // One scanline: filter 0 and a transparent pixel, in a stored zlib block.
    std::string raw("\x00\x00\x00\x00\x00", 5);
    // Adler-32 over the uncompressed bytes, the checksum that closes a zlib stream. With five zero
    // bytes a stays 1 and b counts up to 5, so the value is 0x00050001.
    uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The stored block carries its length, 5, and the complement in this literal, so they have to
    // change along with raw.
    std::string zlib = std::string("\x78\x01\x01\x05\x00\xfa\xff", 7) + raw + bigEndian((b << 16) | a);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", "");
}

SkeletonBuilder::Paths SkeletonBuilder::write(const std::string& folder, const std::string& name) const
{
    Paths paths{folder + name + ".json", folder + name + ".skel", folder + name + ".atlas", folder + name + ".png"};
    std::string document = json();
    writeFile(paths.json, document);
    writeFile(paths.skel, document);
    // The atlas names the page without its folder, as the image lies beside it.
    writeFile(paths.atlas, atlas(name + ".png"));
    writeFile(paths.png, tinyPng());
    return paths;
}

} // namespace eng::test
