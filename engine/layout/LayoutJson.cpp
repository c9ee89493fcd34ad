/*
 * Reads typed values out of parsed layout JSON. The read functions find a key with member() and
 * check its type, and the array-based ones pass through toNumbers(), which vets the elements.
 * Every reader returns false on a missing key or unfit value and writes its output only on
 * success, so a caller can put a default there first and ignore the result.
 */
#include "engine/layout/LayoutJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng::layoutjson {

namespace {

// Rounds first, then clamps, so the cast stays in range: 127.5 gives 128, 300 gives 255 and -5
// gives 0.
uint8_t toByte(double value)
{
    return static_cast<uint8_t>(std::clamp(std::round(value), 0.0, 255.0));
}

} // namespace

// Nodes look up some thirty keys each among a few members: the first byte and the length rule
// out most members before the bytes are compared.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key)
{
    if (!object.IsObject())
        return nullptr;
    const std::size_t length = std::strlen(key);
    // With duplicate keys the first one wins. The returned pointer refers into the document and
    // lasts only as long as that value does.
    for (const auto& m : object.GetObject()) {
        const char* name = m.name.GetString();
        if (name[0] == key[0] && m.name.GetStringLength() == length && std::memcmp(name, key, length) == 0)
            return &m.value;
    }
    return nullptr;
}

bool readBool(const rapidjson::Value& object, const char* key, bool& out)
{
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsBool())
        return false;
    out = v->GetBool();
    return true;
}

bool readInt(const rapidjson::Value& object, const char* key, int& out)
{
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsNumber())
        return false;
    double d = v->GetDouble();
    // Tested before rounding, because lround() has no defined result for a value that does not
    // fit. Fractions are accepted and halves go away from zero: 2.5 gives 3, -2.5 gives -3.
    if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
        return false;
    out = static_cast<int>(std::lround(d));
    return true;
}

bool readFloat(const rapidjson::Value& object, const char* key, float& out)
{
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsNumber() || !std::isfinite(v->GetDouble()))
        return false;
    out = static_cast<float>(v->GetDouble());
    return true;
}

bool readString(const rapidjson::Value& object, const char* key, std::string& out)
{
    const rapidjson::Value* v = member(object, key);
    if (!v || !v->IsString())
        return false;
    // The length is passed along so that text with an embedded zero character is not cut short.
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool toNumbers(const rapidjson::Value& value, double* out, unsigned count)
{
    // A longer array is accepted and its extra elements are ignored.
    if (!value.IsArray() || value.Size() < count)
        return false;
    // All elements are checked before any is copied, so [1, "x"] leaves the output untouched
    // rather than half filled.
    for (unsigned i = 0; i < count; ++i) {
        if (!value[i].IsNumber() || !std::isfinite(value[i].GetDouble()))
            return false;
    }
    for (unsigned i = 0; i < count; ++i)
        out[i] = value[i].GetDouble();
    return true;
}

bool readVec2(const rapidjson::Value& object, const char* key, Vec2& out)
{
    const rapidjson::Value* v = member(object, key);
    double n[2];
    if (!v || !toNumbers(*v, n, 2))
        return false;
    out = Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]));
    return true;
}

bool readSize(const rapidjson::Value& object, const char* key, Size& out)
{
    Vec2 v;
    if (!readVec2(object, key, v))
        return false;
    out = Size(v.x, v.y);
    return true;
}

bool readRect(const rapidjson::Value& object, const char* key, Rect& out)
{
    const rapidjson::Value* v = member(object, key);
    double n[4];
    if (!v || !toNumbers(*v, n, 4))
        return false;
    out = Rect(static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
               static_cast<float>(n[3]));
    return true;
}

bool toColor(const rapidjson::Value& value, Color4B& out)
{
    // Alpha starts at 255 and survives when only three numbers are given: [10, 20, 30] becomes
    // (10, 20, 30, 255).
    double n[4] = {255, 255, 255, 255};
    if (!toNumbers(value, n, 3))
        return false;
    // A fourth element, when present, must be a number too; otherwise the whole colour is refused
    // instead of falling back to opaque.
    if (value.Size() >= 4 && !toNumbers(value, n, 4))
        return false;
    out = Color4B(toByte(n[0]), toByte(n[1]), toByte(n[2]), toByte(n[3]));
    return true;
}

bool readColor(const rapidjson::Value& object, const char* key, Color4B& out)
{
    const rapidjson::Value* v = member(object, key);
    return v && toColor(*v, out);
}

bool toPicture(const rapidjson::Value& value, LayoutPicture& out)
{
    if (!value.IsObject())
        return false;
    // Filled in a local first, so a refused object leaves the caller's picture alone. Each field
    // is optional, hence the unused results; the object is refused only when the picture counts as
    // empty.
    LayoutPicture picture;
    readString(value, "file", picture.file);
    readString(value, "frame", picture.frame);
    readString(value, "plist", picture.plist);
    if (picture.empty())
        return false;
    out = picture;
    return true;
}

bool readPicture(const rapidjson::Value& object, const char* key, LayoutPicture& out)
{
    const rapidjson::Value* v = member(object, key);
    return v && toPicture(*v, out);
}

} // namespace eng::layoutjson
