/*
 * Turns the property and easing names of a layout document into enum values, and evaluates an
 * easing curve for a progress value. The two name lookups scan small constant tables; the timeline
 * reader calls them while it builds tracks and keyframes. The other two functions work on the enum
 * values alone, and nothing here keeps changing state between calls.
 */
#include "engine/layout/TimelineData.h"

#include <utility>

#include "engine/2d/actions/Easing.h"

namespace eng {

// The match is exact and case-sensitive. On false, *property keeps the value the caller gave it,
// so the result has to be checked before the property is used.
bool trackPropertyFromName(const std::string& name, TrackProperty* property)
{
    static const std::pair<const char*, TrackProperty> names[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"color", TrackProperty::Color},       {"visible", TrackProperty::Visible},
        {"frame", TrackProperty::Frame},       {"z", TrackProperty::Z},
        {"event", TrackProperty::Event},
    };
    for (const auto& entry : names) {
        if (name == entry.first) {
            *property = entry.second;
            return true;
        }
    }
    return false;
}

TimelineEasing timelineEasingFromName(const std::string& name)
{
    static const std::pair<const char*, TimelineEasing> names[] = {
        {"sineIn", TimelineEasing::SineIn},       {"sineOut", TimelineEasing::SineOut},
        {"sineInOut", TimelineEasing::SineInOut}, {"quadIn", TimelineEasing::QuadIn},
        {"quadOut", TimelineEasing::QuadOut},     {"quadInOut", TimelineEasing::QuadInOut},
        {"cubicIn", TimelineEasing::CubicIn},     {"cubicOut", TimelineEasing::CubicOut},
        {"cubicInOut", TimelineEasing::CubicInOut}, {"easeIn", TimelineEasing::EaseIn},
        {"easeOut", TimelineEasing::EaseOut},     {"easeInOut", TimelineEasing::EaseInOut},
    };
    for (const auto& entry : names)
        if (name == entry.first)
            return entry.second;
    // "linear" has no table entry and ends up here just like a misspelled name, so neither is
    // reported as an error.
    return TimelineEasing::Linear;
}

// Only the three Ease curves use rate; for the others it is ignored.
float applyTimelineEasing(TimelineEasing easing, float rate, float t)
{
    switch (easing) {
    case TimelineEasing::Linear: return t;
    case TimelineEasing::SineIn: return easing::sineIn(t);
    case TimelineEasing::SineOut: return easing::sineOut(t);
    case TimelineEasing::SineInOut: return easing::sineInOut(t);
    case TimelineEasing::QuadIn: return easing::quadraticIn(t);
    case TimelineEasing::QuadOut: return easing::quadraticOut(t);
    case TimelineEasing::QuadInOut: return easing::quadraticInOut(t);
    case TimelineEasing::CubicIn: return easing::cubicIn(t);
    case TimelineEasing::CubicOut: return easing::cubicOut(t);
    case TimelineEasing::CubicInOut: return easing::cubicInOut(t);
    case TimelineEasing::EaseIn: return easing::easeIn(t, rate);
    case TimelineEasing::EaseOut: return easing::easeOut(t, rate);
    case TimelineEasing::EaseInOut: return easing::easeInOut(t, rate);
    }
    // Reached only for a value outside the enumerators, which then runs linearly.
    return t;
}

bool isTweenableProperty(TrackProperty property)
{
    switch (property) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
    case TrackProperty::Rotation:
    case TrackProperty::Opacity:
    case TrackProperty::Color:
        return true;
    // Visible, Frame, Z and Event land here, as would a property newly added to the enum until it
    // is listed above.
    default:
        return false;
    }
}

} // namespace eng
