/*
 * Builds a Timeline from parsed JSON by walking down from the timeline object to its clips, tracks
 * and keys. Each key is read into a fresh Keyframe, collected in a local Track, and handed to the
 * timeline only when the whole track has been read. Bad input is dropped at the smallest level
 * possible: a bad key does not cost its track, nor a bad track the timeline.
 */
#include "engine/layout/TimelineReader.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/Timeline.h"

namespace eng {

namespace lj = layoutjson;

namespace {

// The property decides which kind of JSON value is accepted. After false the key may hold only
// part of its data, so callers have to discard it.
bool readKeyValue(TrackProperty property, const rapidjson::Value& value, Keyframe& key)
{
    switch (property) {
    case TrackProperty::Position:
        return lj::toNumbers(value, key.values, 2);
    case TrackProperty::Scale:
        // One number scales both axes: 1.5 sets x and y to 1.5.
        if (value.IsNumber()) {
            key.values[0] = key.values[1] = value.GetDouble();
            return true;
        }
        return lj::toNumbers(value, key.values, 2);
    case TrackProperty::Rotation:
    case TrackProperty::Opacity:
    case TrackProperty::Z:
        if (!value.IsNumber())
            return false;
        key.values[0] = value.GetDouble();
        return true;
    case TrackProperty::Color: {
        Color4B color;
        if (!lj::toColor(value, color))
            return false;
        // A key has room for three channels, so the alpha of the parsed colour is dropped.
        key.values[0] = color.r;
        key.values[1] = color.g;
        key.values[2] = color.b;
        return true;
    }
    case TrackProperty::Visible:
        // Only true and false count; the numbers 0 and 1 are rejected.
        if (!value.IsBool())
            return false;
        key.values[0] = value.GetBool() ? 1 : 0;
        return true;
    case TrackProperty::Frame:
        // A plain string is a sprite frame name without a sheet, so picture.plist stays empty.
        if (value.IsString()) {
            key.picture.frame = value.GetString();
            return true;
        }
        return lj::toPicture(value, key.picture);
    case TrackProperty::Event:
        if (!value.IsString())
            return false;
        // Passing the length keeps text that contains a zero character whole.
        key.text.assign(value.GetString(), value.GetStringLength());
        return true;
    }
    return false;
}

bool readKey(TrackProperty property, const rapidjson::Value& json, Keyframe& key)
{
    const rapidjson::Value* value = lj::member(json, "value");
    // The frame number and the value are required, while the fields read further down are
    // optional.
    if (!lj::readInt(json, "frame", key.frame) || key.frame < 0 || !value)
        return false;
    if (!readKeyValue(property, *value, key))
        return false;
    lj::readBool(json, "tween", key.tween);
    std::string easing;
    if (lj::readString(json, "easing", easing))
        key.easing = timelineEasingFromName(easing);
    lj::readFloat(json, "rate", key.rate);
    // Zero and negative rates fall back to the default of Keyframe, so a rate of -1 becomes 2.
    if (key.rate <= 0)
        key.rate = 2.0f;
    return true;
}

void readTrack(Timeline* timeline, const rapidjson::Value& json, const std::string& file)
{
    Track track;
    std::string property;
    // The tests stop at the first failure. Without an action tag the property name is never read,
    // and the log line shows it as "".
    if (!lj::readInt(json, "actionTag", track.actionTag) || !lj::readString(json, "property", property) ||
        !trackPropertyFromName(property, &track.property)) {
        log("LayoutLoader: %s: track without action tag or with unknown property \"%s\" skipped", file.c_str(),
            property.c_str());
        return;
    }
    const rapidjson::Value* keys = lj::member(json, "keys");
    if (!keys || !keys->IsArray())
        return;
    for (const rapidjson::Value& k : keys->GetArray()) {
        Keyframe key;
        if (readKey(track.property, k, key))
            track.keys.push_back(key);
        else
            log("LayoutLoader: %s: bad %s key of action tag %d skipped", file.c_str(), property.c_str(),
                track.actionTag);
    }
    // A track whose keys were all rejected never reaches the timeline.
    if (!track.keys.empty())
        timeline->addTrack(track);
}

void readClips(Timeline* timeline, const rapidjson::Value& json)
{
    const rapidjson::Value* clips = lj::member(json, "clips");
    if (!clips || !clips->IsArray())
        return;
    for (const rapidjson::Value& c : clips->GetArray()) {
        AnimationInfo info;
        // A clip needs a non-empty name, a start and an end; otherwise it is left out.
        if (lj::readString(c, "name", info.name) && !info.name.empty() && lj::readInt(c, "start", info.startIndex) &&
            lj::readInt(c, "end", info.endIndex))
            timeline->addAnimationInfo(info);
    }
}

} // namespace

Timeline* readTimeline(const rapidjson::Value& json, const std::string& file)
{
    if (!json.IsObject())
        return nullptr;
    Timeline* timeline = Timeline::create();
    int duration = 0;
    // A negative duration is raised to 0; a missing one leaves the value the new timeline started
    // with.
    if (lj::readInt(json, "duration", duration))
        timeline->setDuration(duration < 0 ? 0 : duration);
    float speed = 1.0f;
    if (lj::readFloat(json, "speed", speed))
        timeline->setTimeSpeed(speed);
    readClips(timeline, json);
    const rapidjson::Value* tracks = lj::member(json, "tracks");
    if (tracks && tracks->IsArray())
        for (const rapidjson::Value& t : tracks->GetArray())
            readTrack(timeline, t, file);
    return timeline;
}

} // namespace eng
