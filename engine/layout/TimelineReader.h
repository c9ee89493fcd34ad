#pragma once

#include <string>

#include "engine/base/RapidJson.h"

namespace eng {

class Timeline;

// Builds a timeline (autoreleased) from the "timeline" object of a layout document; bad tracks
// and keys are skipped with a log line naming the file.
Timeline* readTimeline(const rapidjson::Value& json, const std::string& file);

} // namespace eng
