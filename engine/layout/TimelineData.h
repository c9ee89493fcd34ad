#pragma once

#include <string>
#include <vector>

namespace eng {

// A picture named by a layout: a texture file, or a sprite frame with its optional sheet.
struct LayoutPicture {
    std::string file;
    std::string frame;
    std::string plist;

    bool isFrame() const { return !frame.empty(); }
    bool empty() const { return file.empty() && frame.empty(); }
    // The frame name or the file.
    const std::string& name() const { return isFrame() ? frame : file; }
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Color, Visible, Frame, Z, Event };

enum class TimelineEasing {
    Linear,
    SineIn, SineOut, SineInOut,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    EaseIn, EaseOut, EaseInOut,
};

// One keyframe. values: position/scale (x, y), rotation/opacity/z/visible (first), colour (r, g, b).
struct Keyframe {
    int frame = 0;
    double values[3] = {0, 0, 0};
    std::string text;          // event text
    LayoutPicture picture;     // frame track
    bool tween = true;
    TimelineEasing easing = TimelineEasing::Linear;
    float rate = 2.0f;
};

// The keyframes of one property of the node with the given action tag, sorted by frame.
struct Track {
    int actionTag = 0;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;
};

// A named clip of a timeline, frames start..end.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Property by its document name ("position", "scale", ...); false when unknown.
bool trackPropertyFromName(const std::string& name, TrackProperty* property);
// Easing by its document name; linear when unknown.
TimelineEasing timelineEasingFromName(const std::string& name);
// Eased progress of t in [0, 1].
float applyTimelineEasing(TimelineEasing easing, float rate, float t);
// Whether the property moves between keys.
bool isTweenableProperty(TrackProperty property);

} // namespace eng
