#pragma once

#include <string>

#include "engine/base/RapidJson.h"
#include "engine/base/Types.h"
#include "engine/layout/TimelineData.h"

namespace eng::layoutjson {

// Typed reads of an object's member: false (and the output untouched) when the key is missing
// or holds another JSON type.
const rapidjson::Value* member(const rapidjson::Value& object, const char* key);
bool readBool(const rapidjson::Value& object, const char* key, bool& out);
bool readInt(const rapidjson::Value& object, const char* key, int& out);
bool readFloat(const rapidjson::Value& object, const char* key, float& out);
bool readString(const rapidjson::Value& object, const char* key, std::string& out);
// [x, y]
bool readVec2(const rapidjson::Value& object, const char* key, Vec2& out);
bool readSize(const rapidjson::Value& object, const char* key, Size& out);
// [x, y, w, h]
bool readRect(const rapidjson::Value& object, const char* key, Rect& out);
// [r, g, b] or [r, g, b, a]; alpha 255 when absent.
bool readColor(const rapidjson::Value& object, const char* key, Color4B& out);
// {"file": ...} or {"frame": ..., "plist": ...}
bool readPicture(const rapidjson::Value& object, const char* key, LayoutPicture& out);

// The same on a value itself.
bool toNumbers(const rapidjson::Value& value, double* out, unsigned count);
bool toColor(const rapidjson::Value& value, Color4B& out);
bool toPicture(const rapidjson::Value& value, LayoutPicture& out);

} // namespace eng::layoutjson
