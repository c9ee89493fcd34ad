/*
 * Plays keyframe tracks on a node tree, firing event, clip-end and last-frame callbacks as frames
 * are reached. Binding matches tracks to nodes by action tag and fills m_bindings and
 * m_trackBinding, which posing and event ordering then read. While playing, step turns elapsed
 * time into frames, advance splits them into passes, and reachFrame poses the nodes before
 * fireOccurrences runs the callbacks. Callbacks can re-enter the timeline, so playback changes
 * raise m_generation, and a step that sees a new value drops its remaining work.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutPicture.h"
#include "engine/layout/LayoutTags.h"

namespace eng {

namespace {

// Passes replayed within one step before the rest is skipped.
const int kMaxPassesPerStep = 1000;
// Absorbs rounding in the summed steps: a sum of 2.9999999 would floor to frame 2, but with the
// tolerance it gives 3.
const double kFrameTolerance = 1e-6;

// The numeric order is the firing order within one frame, as the sort in fireOccurrences compares
// these values.
enum OccurrenceKind { kEvent = 0, kClipEnd = 1, kLastFrame = 2 };

uint8_t toByte(double value)
{
    // Clamps before the cast, because converting an out-of-range double to an integer is
    // undefined. An eased 300 becomes 255, and 127.5 becomes 128.
    double rounded = std::round(value);
    return static_cast<uint8_t>(std::clamp(rounded, 0.0, 255.0));
}

// A z key held inside the int range (a document may name any number).
int toZOrder(double value)
{
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

// One tagged node in use by at least one track. It holds a reference to the node, and order is the
// node's position in the tree walk, which decides whose events fire first.
struct Timeline::Binding {
    int actionTag = 0;
    RefPtr<Node> node;
    int order = 0;
};

// One callback due in a step. The meaning of order depends on kind: tree position for events,
// registration position for clip ends. seq settles the remaining ties.
struct Timeline::Occurrence {
    int frame = 0;
    int kind = kEvent;
    int order = 0;
    int seq = 0;
    RefPtr<EventFrame> event;
    std::string clip;
};

Timeline* Timeline::create()
{
    return createAutoreleased<Timeline>();
}

Timeline::Timeline() = default;

Timeline::~Timeline() = default;

Timeline* Timeline::clone() const
{
    Timeline* copy = Timeline::create();
    copy->setDuration(m_duration);
    // addTrack builds new event frames for the copy, so binding the copy to another tree leaves
    // the nodes of this timeline's events alone.
    for (const Track& track : m_tracks)
        copy->addTrack(track);
    for (const AnimationInfo& info : m_clips)
        copy->addAnimationInfo(info);
    copy->setTimeSpeed(m_speed);
    copy->setTag(getTag());
    return copy;
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    bindNodes(target);
    // A goto or play made before the timeline had a target could only record the frame, so its
    // pose is applied here.
    if (m_posed)
        applyPose(m_current);
}

void Timeline::stop()
{
    // Makes a step that is in the middle of its callbacks give up, since its bindings are released
    // next.
    ++m_generation;
    releaseBindings();
    Action::stop();
}

// --- data ---

void Timeline::addTrack(const Track& track)
{
    Track sorted = track;
    // Stable, so keys on the same frame keep their given order and the last of them wins in
    // applyTrack.
    std::stable_sort(sorted.keys.begin(), sorted.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
    // bindNodes and fireOccurrences find event frames by counting event keys through the tracks,
    // so these must be appended in the same track and key order.
    if (sorted.property == TrackProperty::Event)
        for (const Keyframe& key : sorted.keys)
            m_eventFrames.emplace_back(EventFrame::create(key.frame, key.text));
    m_tracks.push_back(std::move(sorted));
    if (m_target)
        bindNodes(m_target);
}

void Timeline::addAnimationInfo(const AnimationInfo& info)
{
    removeAnimationInfo(info.name);
    m_clips.push_back(info);
}

void Timeline::removeAnimationInfo(const std::string& name)
{
    m_clips.erase(std::remove_if(m_clips.begin(), m_clips.end(),
                                 [&](const AnimationInfo& info) { return info.name == name; }),
                  m_clips.end());
}

bool Timeline::isAnimationInfoExists(const std::string& name) const
{
    return !getAnimationInfo(name).name.empty();
}

AnimationInfo Timeline::getAnimationInfo(const std::string& name) const
{
    for (const AnimationInfo& info : m_clips)
        if (info.name == name)
            return info;
    return AnimationInfo{};
}

void Timeline::setAnimationEndCallFunc(const std::string& name, const Callback& callback)
{
    removeAnimationEndCallFunc(name);
    if (callback)
        m_clipEndCallbacks.emplace_back(name, callback);
}

void Timeline::removeAnimationEndCallFunc(const std::string& name)
{
    m_clipEndCallbacks.erase(std::remove_if(m_clipEndCallbacks.begin(), m_clipEndCallbacks.end(),
                                            [&](const auto& entry) { return entry.first == name; }),
                             m_clipEndCallbacks.end());
}

Node* Timeline::getNodeByActionTag(int actionTag) const
{
    for (const Binding& binding : m_bindings)
        if (binding.actionTag == actionTag)
            return binding.node.get();
    return nullptr;
}

// --- binding ---

void Timeline::collectTaggedNodes(Node* node, bool isRoot, std::vector<std::pair<Node*, int>>& out) const
{
    // A nested layout below the root is listed by its outer tag but not entered, so tags inside it
    // can't match this timeline's tracks. When the root is itself a nested layout, its inner tag
    // is used instead.
    bool nested = isNestedLayoutRoot(node);
    out.emplace_back(node, isRoot && nested ? getNestedLayoutInnerActionTag(node) : getLayoutActionTag(node));
    if (!isRoot && nested)
        return;
    for (Node* child : getLayoutChildren(node))
        collectTaggedNodes(child, false, out);
}

void Timeline::bindNodes(Node* root)
{
    releaseBindings();
    if (!root)
        return;
    std::vector<std::pair<Node*, int>> nodes;
    collectTaggedNodes(root, true, nodes);
    m_trackBinding.assign(m_tracks.size(), -1);
    std::size_t eventIndex = 0;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        const Track& track = m_tracks[i];
        int bound = -1;
        // Tracks with the same tag share one binding. If several nodes carry the tag, the first in
        // tree order is taken.
        for (std::size_t b = 0; b < m_bindings.size() && bound < 0; ++b)
            if (m_bindings[b].actionTag == track.actionTag)
                bound = static_cast<int>(b);
        for (std::size_t n = 0; n < nodes.size() && bound < 0; ++n) {
            if (nodes[n].second == track.actionTag) {
                m_bindings.push_back(Binding{track.actionTag, RefPtr<Node>(nodes[n].first), static_cast<int>(n)});
                bound = static_cast<int>(m_bindings.size() - 1);
            }
        }
        m_trackBinding[i] = bound;
        if (track.property != TrackProperty::Event)
            continue;
        // Event keys of an unmatched tag get a null node, yet they still fire.
        Node* node = bound >= 0 ? m_bindings[static_cast<std::size_t>(bound)].node.get() : nullptr;
        for (std::size_t k = 0; k < track.keys.size(); ++k)
            m_eventFrames[eventIndex++]->setNode(node);
    }
}

void Timeline::releaseBindings()
{
    for (auto& frame : m_eventFrames)
        frame->setNode(nullptr);
    // The nodes are let go only when old goes out of scope, so anything run by a node's
    // destruction sees bindings that are already empty.
    std::vector<Binding> old;
    old.swap(m_bindings);
    m_trackBinding.assign(m_tracks.size(), -1);
}

// --- playback ---

void Timeline::gotoFrameAndPlay(int startFrame)
{
    gotoFrameAndPlay(startFrame, true);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    gotoFrameAndPlay(startFrame, m_duration, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    beginPlayback(startFrame, endFrame, loop);
}

void Timeline::play(const std::string& name, bool loop)
{
    AnimationInfo info = getAnimationInfo(name);
    if (info.name.empty()) {
        log("Timeline::play: no clip named \"%s\"", name.c_str());
        return;
    }
    beginPlayback(info.startIndex, info.endIndex, loop);
}

void Timeline::beginPlayback(int start, int end, bool loop)
{
    // Keeps 0 <= start <= end. A request for 12 to 5 becomes 12 to 12, a pass of one frame.
    m_start = std::max(0, start);
    m_end = std::max(m_start, end);
    m_loop = loop;
    m_current = m_start;
    // One before the start, so the first step counts the start frame as newly reached and fires
    // its events, even at speed 0.
    m_lastReached = m_start - 1;
    m_passFrames = 0;
    m_playing = true;
    m_posed = true;
    ++m_generation;
    markStarted();
    if (m_target) {
        // Binds again on each start, so nodes added or replaced since the last one are found.
        bindNodes(m_target);
        applyPose(m_current);
    }
}

void Timeline::gotoFrameAndPause(int frame)
{
    frame = std::max(0, frame);
    m_start = frame;
    if (m_end < frame)
        m_end = std::max(frame, m_duration);
    m_current = frame;
    // Marks the frame as already reached, so a later resume doesn't fire its events. With m_start
    // also moved here, counting continues from this frame.
    m_lastReached = frame;
    m_passFrames = 0;
    m_playing = false;
    m_posed = true;
    ++m_generation;
    if (m_target) {
        bindNodes(m_target);
        applyPose(frame);
    }
}

void Timeline::pause()
{
    if (!m_playing)
        return;
    m_playing = false;
    ++m_generation;
}

void Timeline::resume()
{
    // Without an earlier goto or play there is no position to continue from, so nothing happens.
    if (m_playing || !m_posed)
        return;
    m_playing = true;
    ++m_generation;
    markStarted();
}

void Timeline::markStarted()
{
    Director* director = Director::peekInstance();
    m_hasStartStamp = director != nullptr;
    m_startStamp = director ? director->getTotalFrames() : 0;
}

void Timeline::step(float dt)
{
    if (!m_playing || !m_target)
        return;
    // Ignores steps in the same director frame as the start, so a timeline started just before its
    // update doesn't advance at once. Without a director there is no stamp and the first step
    // counts.
    if (m_hasStartStamp) {
        Director* director = Director::peekInstance();
        if (director && director->getTotalFrames() == m_startStamp)
            return;
        m_hasStartStamp = false;
    }
    // A callback may remove the action or its node. These references keep both alive until the
    // step returns.
    RefPtr<Timeline> self(this);
    RefPtr<Node> keep(m_target);
    m_stepRunning = m_target->isRunning();
    advance(std::max(0.0, static_cast<double>(dt) * 60.0 * m_speed));
}

bool Timeline::advance(double frames)
{
    // Example with start 10, end 14, looping: length is 4 and a pass takes 5 frames. At 6.5 pass
    // frames the offset is 6, so frame 14 is reached, 5 is subtracted, and the remaining 1.5
    // reaches frame 11 of the next pass.
    m_passFrames += frames;
    const int length = m_end - m_start;
    int passes = 0;
    while (true) {
        int offset = static_cast<int>(std::floor(m_passFrames + kFrameTolerance));
        if (offset < length || (offset == length && m_loop))
            return reachFrame(m_start + offset);
        // False means a callback changed the playback, so the state below belongs to the new run
        // and must not be touched.
        if (!reachFrame(m_end))
            return false;
        if (!m_loop) {
            m_playing = false;
            // Parks the position at the end, so a resume reaches nothing new and stops again
            // without firing.
            m_passFrames = length;
            ++m_generation;
            return false;
        }
        m_passFrames -= length + 1;
        m_lastReached = m_start - 1;
        if (++passes >= kMaxPassesPerStep)
            m_passFrames = std::fmod(m_passFrames, static_cast<double>(length + 1));
    }
}

bool Timeline::reachFrame(int frame)
{
    int from = m_lastReached + 1;
    // Skips posing again when a short step stays on the same frame.
    if (frame != m_current || from <= frame) {
        m_current = frame;
        applyPose(frame);
    }
    if (from > frame)
        return true;
    // Set before the callbacks run, because one of them may start a new playback that sets its own
    // value.
    m_lastReached = frame;
    return fireOccurrences(from, frame);
}

bool Timeline::stillValid(uint64_t generation) const
{
    // Comparing the running state with the one at the start of the step also catches a node that
    // left or entered the scene without a playback change.
    return m_generation == generation && m_target && m_target->isRunning() == m_stepRunning;
}

bool Timeline::fireOccurrences(int fromFrame, int toFrame)
{
    // The whole list is gathered before the first callback, so callbacks may change tracks or
    // clips without disturbing the loop.
    std::vector<Occurrence> list;
    int seq = 0;
    std::size_t eventIndex = 0;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        if (m_tracks[i].property != TrackProperty::Event)
            continue;
        int bound = i < m_trackBinding.size() ? m_trackBinding[i] : -1;
        // Events without a node sort after those of bound nodes on the same frame.
        int order = bound >= 0 ? m_bindings[static_cast<std::size_t>(bound)].order : INT_MAX;
        for (const Keyframe& key : m_tracks[i].keys) {
            EventFrame* frame = m_eventFrames[eventIndex++].get();
            if (key.frame >= fromFrame && key.frame <= toFrame)
                list.push_back(Occurrence{key.frame, kEvent, order, seq++, RefPtr<EventFrame>(frame), {}});
        }
    }
    int registration = 0;
    for (const auto& entry : m_clipEndCallbacks) {
        AnimationInfo info = getAnimationInfo(entry.first);
        if (!info.name.empty() && info.endIndex >= fromFrame && info.endIndex <= toFrame)
            list.push_back(Occurrence{info.endIndex, kClipEnd, registration, seq++, {}, entry.first});
        ++registration;
    }
    if (m_end >= fromFrame && m_end <= toFrame)
        list.push_back(Occurrence{m_end, kLastFrame, 0, seq++, {}, {}});
    std::sort(list.begin(), list.end(), [](const Occurrence& a, const Occurrence& b) {
        if (a.frame != b.frame)
            return a.frame < b.frame;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.order != b.order)
            return a.order < b.order;
        return a.seq < b.seq;
    });

    const uint64_t generation = m_generation;
    for (const Occurrence& occurrence : list) {
        if (occurrence.kind == kEvent) {
            // Works on a copy, as the callback may replace or clear the stored one while it runs.
            FrameEventCallback callback = m_frameEventCallback;
            RefPtr<Node> node(occurrence.event->getNode());
            if (callback)
                callback(occurrence.event.get());
        } else if (occurrence.kind == kClipEnd) {
            // Looked up again by name, so a callback removed or replaced earlier in this step is
            // honoured.
            Callback callback;
            for (const auto& entry : m_clipEndCallbacks)
                if (entry.first == occurrence.clip)
                    callback = entry.second;
            if (callback)
                callback();
        } else {
            Callback callback = m_lastFrameCallback;
            if (callback)
                callback();
        }
        if (!stillValid(generation))
            return false;
    }
    return true;
}

// --- poses ---

void Timeline::applyPose(int frame)
{
    // The sizes differ when tracks were added before any binding, and the indices can't be used
    // then.
    if (m_trackBinding.size() != m_tracks.size())
        return;
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        int bound = m_trackBinding[i];
        if (bound < 0 || m_tracks[i].property == TrackProperty::Event || m_tracks[i].keys.empty())
            continue;
        applyTrack(m_tracks[i], m_bindings[static_cast<std::size_t>(bound)].node.get(), frame);
    }
}

void Timeline::applyTrack(const Track& track, Node* node, int frame)
{
    const std::vector<Keyframe>& keys = track.keys;
    std::size_t index = 0;
    // Finds the last key at or before the frame. Frames before the first key use the first key's
    // values.
    while (index + 1 < keys.size() && keys[index + 1].frame <= frame)
        ++index;
    const Keyframe& from = keys[index];
    double values[3] = {from.values[0], from.values[1], from.values[2]};
    bool between = frame > from.frame && index + 1 < keys.size();
    if (between && from.tween && isTweenableProperty(track.property)) {
        const Keyframe& to = keys[index + 1];
        // The divisor is positive: the next key lies after this frame, which lies after the
        // current key. With keys 10 at frame 0 and 50 at frame 20, frame 5 gives t = 0.25, and an
        // eased value of 0.25 yields 20.
        float t = static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame);
        double eased = applyTimelineEasing(from.easing, from.rate, t);
        for (int v = 0; v < 3; ++v)
            values[v] = from.values[v] + (to.values[v] - from.values[v]) * eased;
    }
    switch (track.property) {
    case TrackProperty::Position:
        node->setPosition(Vec2(static_cast<float>(values[0]), static_cast<float>(values[1])));
        break;
    case TrackProperty::Scale:
        node->setScaleX(static_cast<float>(values[0]));
        node->setScaleY(static_cast<float>(values[1]));
        break;
    case TrackProperty::Rotation:
        node->setRotation(static_cast<float>(values[0]));
        break;
    case TrackProperty::Opacity:
        node->setOpacity(toByte(values[0]));
        break;
    case TrackProperty::Color:
        node->setColor(Color3B(toByte(values[0]), toByte(values[1]), toByte(values[2])));
        break;
    case TrackProperty::Visible:
        node->setVisible(values[0] != 0);
        break;
    case TrackProperty::Z:
        if (node->getLocalZOrder() != toZOrder(values[0]))
            node->setLocalZOrder(toZOrder(values[0]));
        break;
    case TrackProperty::Frame:
        // Pictures can't be blended, so the current key's picture stays until the next key.
        applyLayoutPicture(node, from.picture);
        break;
    case TrackProperty::Event:
        break;
    }
}

} // namespace eng
