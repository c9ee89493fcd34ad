/*
 * Turns skeleton JSON text into a SkeletonData, or into null and an error message. The reader
 * parses the text with rapidjson and hands the root to a parser object made for that one call.
 * Bones, slots, skins and animations are read in that order, because later parts look up names
 * that earlier ones added. Helpers return false on failure after recording the reason, and callers
 * pass the false up until the half-built data is dropped. While an animation is read, its key
 * times raise one running maximum, which serves as the default duration.
 */
#include "engine/spine/SkeletonReader.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/base/JsonParse.h"
#include "engine/files/Files.h"
#include "engine/spine/Animation.h"
#include "engine/spine/AttachmentLoader.h"
#include "engine/spine/SkeletonData.h"

namespace eng::spine {

namespace {

using JsonValue = rapidjson::Value;

// Turns one parsed document into skeleton data; stops at the first error.
class DocumentParser {
public:
    // The loader is kept by reference and must outlive the parser.
    DocumentParser(float scale, AttachmentLoader& loader) : m_scale(scale), m_loader(loader) {}

    std::unique_ptr<SkeletonData> parse(const JsonValue& root, const std::string& name);
    const std::string& error() const { return m_error; }

private:
    bool fail(const std::string& where, const std::string& what);
    bool number(const JsonValue& object, const char* key, float fallback, float& out, const std::string& where);
    bool text(const JsonValue& object, const char* key, std::string& out, const std::string& where);
    bool color(const JsonValue& value, Color4F& out, const std::string& where);
    bool array(const JsonValue& object, const char* key, const JsonValue*& out, const std::string& where);

    bool parseBones(const JsonValue& root, SkeletonData& data);
    bool parseSlots(const JsonValue& root, SkeletonData& data);
    bool parseSkins(const JsonValue& root, SkeletonData& data);
    bool parseSkinSlot(const std::string& skin, const JsonValue& slot, const std::string& slotName,
                       SkeletonData& data, Skin& target);
    bool parseAnimations(const JsonValue& root, SkeletonData& data);
    bool parseAnimation(const JsonValue& value, const std::string& where, SkeletonData& data);
    bool parseEvents(const JsonValue& value, const std::string& where, Animation& animation, float& latest);
    bool parseBoneTimelines(const JsonValue& value, const std::string& where, const SkeletonData& data,
                            Animation& animation, float& latest);
    bool parseVectorKeys(const JsonValue& keys, const std::string& where, const char* xKey, const char* yKey,
                         float fallback, float scale, std::vector<VectorKey>& out, float& latest);
    bool parseSlotTimelines(const JsonValue& value, const std::string& where, const SkeletonData& data,
                            Animation& animation, float& latest);

    float m_scale;
    AttachmentLoader& m_loader;
    std::string m_error;
};

std::string indexed(const std::string& base, rapidjson::SizeType i)
{
    return base + "[" + std::to_string(i) + "]";
}

// Returns false in every case, so a check can report and leave in one statement. The first message
// wins: a caller may add a vaguer one after a helper has failed without hiding the precise one.
// With where "bones[2]" and what "no name" the error reads "bones[2]: no name".
bool DocumentParser::fail(const std::string& where, const std::string& what)
{
    if (m_error.empty())
        m_error = where.empty() ? what : where + ": " + what;
    return false;
}

// A missing key gives the fallback, but a key that is present with another type, null included, is
// an error. The caller must have checked that object is a JSON object, since FindMember asserts
// it.
bool DocumentParser::number(const JsonValue& object, const char* key, float fallback, float& out,
                            const std::string& where)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        out = fallback;
        return true;
    }
    if (!it->value.IsNumber())
        return fail(where, std::string("'") + key + "' is not a number");
    out = static_cast<float>(it->value.GetDouble());
    return true;
}

// Missing and null both give an empty string and count as success, so callers that need a value
// test for empty afterwards. Passing the length keeps a string with an embedded NUL whole.
bool DocumentParser::text(const JsonValue& object, const char* key, std::string& out, const std::string& where)
{
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || it->value.IsNull()) {
        out.clear();
        return true;
    }
    if (!it->value.IsString())
        return fail(where, std::string("'") + key + "' is not a string");
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// Has three outcomes: a missing key succeeds with out null, an array succeeds with out set, and
// another type fails with out null. The pointer leads into the parsed document and is valid only
// as long as that is.
bool DocumentParser::array(const JsonValue& object, const char* key, const JsonValue*& out, const std::string& where)
{
    out = nullptr;
    auto it = object.FindMember(key);
    if (it == object.MemberEnd())
        return true;
    if (!it->value.IsArray())
        return fail(where, std::string("'") + key + "' is not an array");
    out = &it->value;
    return true;
}

// "rrggbbaa" hex or [r, g, b, a] with 0-255 channels.
bool DocumentParser::color(const JsonValue& value, Color4F& out, const std::string& where)
{
    unsigned int channels[4] = {255, 255, 255, 255};
    if (value.IsString()) {
        std::string hex = value.GetString();
        // Checked before the conversion because stoul throws on a pair without digits and would
        // accept a sign or a leading space.
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return fail(where, "colour '" + hex + "' is not rrggbbaa");
        // Takes two digits per channel: "ff800040" gives 255, 128, 0 and 64.
        for (int i = 0; i < 4; ++i)
            channels[i] = static_cast<unsigned int>(std::stoul(hex.substr(i * 2, 2), nullptr, 16));
    } else if (value.IsArray() && value.Size() == 4) {
        for (rapidjson::SizeType i = 0; i < 4; ++i) {
            if (!value[i].IsNumber() || value[i].GetDouble() < 0 || value[i].GetDouble() > 255)
                return fail(where, "colour channels must be numbers 0-255");
            // The range test above keeps the cast defined. Fractions are cut off, so 127.9 becomes
            // 127.
            channels[i] = static_cast<unsigned int>(value[i].GetDouble());
        }
    } else {
        return fail(where, "colour must be \"rrggbbaa\" or [r, g, b, a]");
    }
    // Brings the channels to 0-1: 255 becomes 1 and 51 becomes 0.2.
    out = {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
    return true;
}

// The name passed in is a default; a non-empty name in the document's "skeleton" object replaces
// it.
std::unique_ptr<SkeletonData> DocumentParser::parse(const JsonValue& root, const std::string& name)
{
    if (!root.IsObject()) {
        fail("", "the document is not a JSON object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->setName(name);
    auto skeleton = root.FindMember("skeleton");
    if (skeleton != root.MemberEnd() && skeleton->value.IsObject()) {
        std::string own;
        if (text(skeleton->value, "name", own, "skeleton") && !own.empty())
            data->setName(own);
    }
    // The chain stops at the first part that fails, and returning then destroys data with
    // everything added so far.
    if (!parseBones(root, *data) || !parseSlots(root, *data) || !parseSkins(root, *data) ||
        !parseAnimations(root, *data))
        return nullptr;
    return data;
}

bool DocumentParser::parseBones(const JsonValue& root, SkeletonData& data)
{
    const JsonValue* bones = nullptr;
    if (!array(root, "bones", bones, ""))
        return false;
    // Bones are the one required section; a document without slots, skins or animations is
    // accepted.
    if (!bones || bones->Empty())
        return fail("", "'bones' is missing or empty");
    for (rapidjson::SizeType i = 0; i < bones->Size(); ++i) {
        const JsonValue& value = (*bones)[i];
        std::string where = indexed("bones", i);
        if (!value.IsObject())
            return fail(where, "not an object");
        auto bone = std::make_unique<BoneData>();
        std::string parent;
        if (!text(value, "name", bone->name, where) || !text(value, "parent", parent, where))
            return false;
        if (bone->name.empty())
            return fail(where, "no name");
        // Lookups by name return the first match, so a second bone of the same name could not be
        // reached by slots or timelines.
        if (data.findBone(bone->name))
            return fail(where, "bone '" + bone->name + "' defined twice");
        // Only the bones added so far are searched, and the current one is not among them yet. A
        // bone therefore cannot be its own ancestor, and parents come before their children in the
        // list. An empty parent leaves the pointer null, which makes the bone a root; several
        // roots are allowed.
        if (!parent.empty() && !(bone->parent = data.findBone(parent)))
            return fail(where, "parent '" + parent + "' is not an earlier bone");
        float length, x, y;
        if (!number(value, "length", 0, length, where) || !number(value, "x", 0, x, where) ||
            !number(value, "y", 0, y, where) || !number(value, "rotation", 0, bone->rotation, where) ||
            !number(value, "scaleX", 1, bone->scaleX, where) || !number(value, "scaleY", 1, bone->scaleY, where))
            return false;
        // Distances take the reader's scale, while the rotation and the scale factors are stored
        // unchanged. With a scale of 0.5, an x of 40 is stored as 20 and a scaleX of 2 stays 2.
        bone->length = length * m_scale;
        bone->x = x * m_scale;
        bone->y = y * m_scale;
        data.addBone(std::move(bone));
    }
    return true;
}

bool DocumentParser::parseSlots(const JsonValue& root, SkeletonData& data)
{
    const JsonValue* slots = nullptr;
    // The pointer is null both for a missing key and for a wrong type, and m_error decides the
    // result: when it is empty the document simply has no slots and parsing goes on.
    if (!array(root, "slots", slots, "") || !slots)
        return m_error.empty();
    for (rapidjson::SizeType i = 0; i < slots->Size(); ++i) {
        const JsonValue& value = (*slots)[i];
        std::string where = indexed("slots", i);
        if (!value.IsObject())
            return fail(where, "not an object");
        auto slot = std::make_unique<SlotData>();
        std::string bone;
        if (!text(value, "name", slot->name, where) || !text(value, "bone", bone, where) ||
            !text(value, "attachment", slot->attachmentName, where))
            return false;
        if (slot->name.empty())
            return fail(where, "no name");
        if (data.findSlot(slot->name))
            return fail(where, "slot '" + slot->name + "' defined twice");
        // Every slot needs a bone. A missing bone name ends here too, because parseBones lets no
        // bone with an empty name through.
        if (!(slot->bone = data.findBone(bone)))
            return fail(where, "unknown bone '" + bone + "'");
        auto colour = value.FindMember("color");
        // The colour is optional; without it the slot keeps the opaque white set by SlotData.
        if (colour != value.MemberEnd() && !color(colour->value, slot->color, where))
            return false;
        float blend;
        if (!number(value, "blend", 0, blend, where))
            return false;
        // The range is tested first because casting a float that does not fit an int is undefined,
        // and the negated form also turns down NaN. The second test rejects fractions: 1.5 casts
        // to 1, which differs from 1.5.
        if (!(blend >= BlendMode_Normal && blend <= BlendMode_Screen) || blend != static_cast<int>(blend))
            return fail(where, "blend must be 0, 1, 2 or 3");
        const int mode = static_cast<int>(blend);
        slot->blendMode = static_cast<BlendMode>(mode);
        data.addSlot(std::move(slot));
    }
    return true;
}

// Skins are nested objects: skin name, then slot name, then an array of attachments.
bool DocumentParser::parseSkins(const JsonValue& root, SkeletonData& data)
{
    auto skins = root.FindMember("skins");
    if (skins == root.MemberEnd())
        return true;
    if (!skins->value.IsObject())
        return fail("", "'skins' is not an object");
    for (auto skin = skins->value.MemberBegin(); skin != skins->value.MemberEnd(); ++skin) {
        std::string skinName = skin->name.GetString();
        std::string where = "skins." + skinName;
        if (!skin->value.IsObject())
            return fail(where, "not an object");
        // rapidjson keeps repeated keys of an object as separate members, so a skin written twice
        // does arrive here twice.
        if (data.findSkin(skinName))
            return fail(where, "skin defined twice");
        // The skin joins the data before its slots are read. If one of them fails, parse drops the
        // whole data, so no half-filled skin gets out.
        Skin* target = data.addSkin(std::make_unique<Skin>(skinName));
        for (auto slot = skin->value.MemberBegin(); slot != skin->value.MemberEnd(); ++slot)
            if (!parseSkinSlot(skinName, slot->value, slot->name.GetString(), data, *target))
                return false;
    }
    return true;
}

// Attachments are stored under the slot's index and not its name, so the slots have to be complete
// before this runs.
bool DocumentParser::parseSkinSlot(const std::string& skin, const JsonValue& slot, const std::string& slotName,
                                   SkeletonData& data, Skin& target)
{
    std::string where = "skins." + skin + "." + slotName;
    int slotIndex = data.findSlotIndex(slotName);
    if (slotIndex < 0)
        return fail(where, "unknown slot");
    if (!slot.IsArray())
        return fail(where, "not an array of attachments");
    for (rapidjson::SizeType i = 0; i < slot.Size(); ++i) {
        const JsonValue& value = slot[i];
        std::string name, path;
        // The short form, a plain string, gives only a name and leaves path empty; the loader
        // receives it that way.
        if (value.IsString()) {
            name = value.GetString();
        } else if (!value.IsObject() || !text(value, "name", name, indexed(where, i)) ||
                   !text(value, "path", path, indexed(where, i))) {
            // When text has already recorded a more exact reason, fail keeps that one and this
            // message is dropped.
            return fail(indexed(where, i), "an attachment is a name or {\"name\", \"path\"}");
        }
        if (name.empty())
            return fail(indexed(where, i), "attachment without a name");
        // If the loader returns null, addAttachment ignores it and parsing goes on without that
        // attachment.
        target.addAttachment(slotIndex, m_loader.newAttachment(skin, slotName, name, path));
    }
    return true;
}

bool DocumentParser::parseAnimations(const JsonValue& root, SkeletonData& data)
{
    const JsonValue* animations = nullptr;
    if (!array(root, "animations", animations, "") || !animations)
        return m_error.empty();
    for (rapidjson::SizeType i = 0; i < animations->Size(); ++i)
        if (!parseAnimation((*animations)[i], indexed("animations", i), data))
            return false;
    return true;
}

bool DocumentParser::parseAnimation(const JsonValue& value, const std::string& where, SkeletonData& data)
{
    if (!value.IsObject())
        return fail(where, "not an object");
    std::string name;
    if (!text(value, "name", name, where))
        return false;
    if (name.empty())
        return fail(where, "no name");
    if (data.findAnimation(name))
        return fail(where, "animation '" + name + "' defined twice");
    // Starts with a duration of 0, since the real one is known only after the keys have been read.
    auto animation = std::make_unique<Animation>(name, 0.0f);
    float latest = 0;
    if (!parseEvents(value, where, *animation, latest) ||
        !parseBoneTimelines(value, where, data, *animation, latest) ||
        !parseSlotTimelines(value, where, data, *animation, latest))
        return false;
    // Without a "duration" the latest key time is used: an event at 0.5 and a rotate key at 1.2
    // give 1.2. A duration in the document wins even when it is shorter than the last key.
    float duration;
    if (!number(value, "duration", latest, duration, where))
        return false;
    if (duration < 0)
        return fail(where, "negative duration");
    animation->setDuration(duration);
    // Added last, so an animation that failed part way never enters the data.
    data.addAnimation(std::move(animation));
    return true;
}

bool DocumentParser::parseEvents(const JsonValue& value, const std::string& where, Animation& animation,
                                 float& latest)
{
    const JsonValue* events = nullptr;
    if (!array(value, "events", events, where) || !events)
        return m_error.empty();
    for (rapidjson::SizeType i = 0; i < events->Size(); ++i) {
        const JsonValue& event = (*events)[i];
        std::string at = indexed(where + ".events", i);
        if (!event.IsObject())
            return fail(at, "not an object");
        std::string name, string;
        float time, intValue, floatValue;
        if (!text(event, "name", name, at) || !text(event, "string", string, at) ||
            !number(event, "time", 0, time, at) || !number(event, "int", 0, intValue, at) ||
            !number(event, "float", 0, floatValue, at))
            return false;
        if (name.empty())
            return fail(at, "no name");
        if (time < 0)
            return fail(at, "negative time");
        latest = std::max(latest, time);
        // The whole-number value held inside the int range.
        const int whole = static_cast<int>(std::clamp(static_cast<double>(intValue), -2147483648.0, 2147483647.0));
        // The fraction is dropped and the limits hold: 3.7 gives 3 and 3e9 gives 2147483647. The
        // clamp runs in double because a float cannot represent 2147483647 exactly.
        animation.addEvent(Event(name, time, whole, floatValue, string));
    }
    return true;
}

// Reads the keys of one timeline, whatever its kind. A null yKey marks keys with a single value,
// and y is then not read. The keys are appended in document order without sorting, and latest is
// only ever raised, so it carries over from one timeline to the next.
bool DocumentParser::parseVectorKeys(const JsonValue& keys, const std::string& where, const char* xKey,
                                     const char* yKey, float fallback, float scale, std::vector<VectorKey>& out,
                                     float& latest)
{
    if (!keys.IsArray())
        return fail(where, "keys must be an array");
    for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
        const JsonValue& key = keys[i];
        std::string at = indexed(where, i);
        if (!key.IsObject())
            return fail(at, "not an object");
        VectorKey parsed;
        if (!number(key, "time", 0, parsed.time, at) || !number(key, xKey, fallback, parsed.x, at) ||
            (yKey && !number(key, yKey, fallback, parsed.y, at)))
            return false;
        if (parsed.time < 0)
            return fail(at, "negative time");
        parsed.x *= scale;
        parsed.y *= scale;
        latest = std::max(latest, parsed.time);
        out.push_back(parsed);
    }
    return true;
}

bool DocumentParser::parseBoneTimelines(const JsonValue& value, const std::string& where, const SkeletonData& data,
                                        Animation& animation, float& latest)
{
    auto bones = value.FindMember("bones");
    if (bones == value.MemberEnd())
        return true;
    if (!bones->value.IsObject())
        return fail(where, "'bones' is not an object");
    for (auto bone = bones->value.MemberBegin(); bone != bones->value.MemberEnd(); ++bone) {
        std::string at = where + ".bones." + bone->name.GetString();
        BoneTimeline timeline;
        // The timeline stores the bone's index, which addBone set to its position in the bone
        // list.
        timeline.boneIndex = data.findBoneIndex(bone->name.GetString());
        if (timeline.boneIndex < 0)
            return fail(at, "unknown bone");
        if (!bone->value.IsObject())
            return fail(at, "not an object");
        for (auto kind = bone->value.MemberBegin(); kind != bone->value.MemberEnd(); ++kind) {
            std::string type = kind->name.GetString();
            // Each kind has its own keys, fallback and scale. Rotate reads one angle, translate is
            // a distance and takes the reader's scale, and scale is a factor whose missing axes
            // become 1. With a reader scale of 0.5, a translate x of 10 is stored as 5 and a scale
            // x of 2 stays 2. An unknown kind fails the whole document.
            bool ok = type == "rotate"      ? parseVectorKeys(kind->value, at + ".rotate", "angle", nullptr, 0, 1,
                                                              timeline.rotate, latest)
                      : type == "translate" ? parseVectorKeys(kind->value, at + ".translate", "x", "y", 0, m_scale,
                                                              timeline.translate, latest)
                      : type == "scale"     ? parseVectorKeys(kind->value, at + ".scale", "x", "y", 1, 1,
                                                              timeline.scale, latest)
                                            : fail(at, "unknown key type '" + type + "'");
            if (!ok)
                return false;
        }
        // A bone with an empty object still adds a timeline, one without keys.
        animation.addBoneTimeline(std::move(timeline));
    }
    return true;
}

bool DocumentParser::parseSlotTimelines(const JsonValue& value, const std::string& where, const SkeletonData& data,
                                        Animation& animation, float& latest)
{
    auto slots = value.FindMember("slots");
    if (slots == value.MemberEnd())
        return true;
    if (!slots->value.IsObject())
        return fail(where, "'slots' is not an object");
    for (auto slot = slots->value.MemberBegin(); slot != slots->value.MemberEnd(); ++slot) {
        std::string at = where + ".slots." + slot->name.GetString();
        SlotTimeline timeline;
        timeline.slotIndex = data.findSlotIndex(slot->name.GetString());
        if (timeline.slotIndex < 0)
            return fail(at, "unknown slot");
        const JsonValue* colors = nullptr;
        const JsonValue* attachments = nullptr;
        if (!slot->value.IsObject())
            return fail(at, "not an object");
        // Both arrays are optional. One that is missing leaves its pointer null, and the loop
        // conditions below test for that before asking for the size.
        if (!array(slot->value, "color", colors, at) || !array(slot->value, "attachment", attachments, at))
            return false;
        for (rapidjson::SizeType i = 0; colors && i < colors->Size(); ++i) {
            const JsonValue& key = (*colors)[i];
            std::string keyAt = indexed(at + ".color", i);
            ColorKey parsed;
            // The order of the tests matters: HasMember needs an object, and the later
            // key["color"] asserts in rapidjson when the member is missing. So a colour key must
            // state its colour, while its time may be left out and is then 0.
            if (!key.IsObject() || !key.HasMember("color"))
                return fail(keyAt, "a colour key is {\"time\", \"color\"}");
            if (!number(key, "time", 0, parsed.time, keyAt) || !color(key["color"], parsed.color, keyAt))
                return false;
            latest = std::max(latest, parsed.time);
            timeline.color.push_back(parsed);
        }
        for (rapidjson::SizeType i = 0; attachments && i < attachments->Size(); ++i) {
            const JsonValue& key = (*attachments)[i];
            std::string keyAt = indexed(at + ".attachment", i);
            AttachmentKey parsed;
            // A missing or null name is accepted and gives an empty one, the value SlotData uses
            // for no attachment. If a helper failed, its own message stays.
            if (!key.IsObject() || !number(key, "time", 0, parsed.time, keyAt) || !text(key, "name", parsed.name, keyAt))
                return fail(keyAt, "an attachment key is {\"time\", \"name\"}");
            latest = std::max(latest, parsed.time);
            timeline.attachment.push_back(parsed);
        }
        animation.addSlotTimeline(std::move(timeline));
    }
    return true;
}

// Cuts the directory first, so a dot in a folder name is not taken for the start of the extension.
// "a.b/hero.v2.json" gives "hero.v2", and "a.b/hero" gives "hero".
std::string baseName(const std::string& path)
{
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

} // namespace

// The loader is not owned and may be null; otherwise it has to stay alive as long as the reader is
// used.
SkeletonReader::SkeletonReader(float scale, AttachmentLoader* loader) : m_scale(scale), m_loader(loader) {}

SkeletonData* SkeletonReader::readSkeletonDataFile(const std::string& path)
{
    return readSkeletonDataFile(path, Files::getInstance()->getStringFromFile(path));
}

// Reads nothing from disk: path serves for the error message and, without folder and extension, as
// the default skeleton name. An empty text counts as a failed read.
SkeletonData* SkeletonReader::readSkeletonDataFile(const std::string& path, const std::string& text)
{
    if (text.empty()) {
        m_error = "cannot read '" + path + "' (missing or empty)";
        return nullptr;
    }
    return readSkeletonData(text, baseName(path));
}

SkeletonData* SkeletonReader::readSkeletonData(const std::string& text, const std::string& name)
{
    // Clears the reason left by an earlier read, so that a reader used again does not report it
    // after a success.
    m_error.clear();
    rapidjson::Document document;
    if (!parseJson(text, document, &m_error))
        return nullptr;
    // Stands in when no loader was given. It is declared before the parser, which holds a
    // reference to it, and so is destroyed after it.
    AttachmentLoader plain;
    DocumentParser parser(m_scale, m_loader ? *m_loader : plain);
    std::unique_ptr<SkeletonData> data = parser.parse(document, name);
    if (!data)
        m_error = parser.error();
    // Ownership passes to the caller, who must delete the result; after a failure the pointer is
    // null.
    return data.release();
}

} // namespace eng::spine
