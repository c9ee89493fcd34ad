#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/2d/Action.h"
#include "engine/base/Ref.h"
#include "engine/layout/Frame.h"
#include "engine/layout/TimelineData.h"

namespace eng {

// The timeline of a layout: per-node tracks (found by action tag in the tree it runs on),
// frame events and named clips, played at 60 frames a second.
//
// - Run it with node->runAction(timeline); it never finishes by itself, so it can be played
//   again. Playing starts counting in the next frame step.
// - Current frame = start + floor(elapsed x 60 x speed + 1e-6) while playing.
// - Every frame that playback reaches fires its events once per pass (the start frame on the
//   first step), ordered by frame then by node (tree order), then the clip-end callbacks of clips
//   ending there, then at the end frame the last-frame callback. A looping pass lasts
//   end - start + 1 frames (the leftover carries into the next pass); a non-looping timeline
//   stops at the end frame.
// - Callbacks may replay, pause or remove the node: the rest of that step is then dropped.
class Timeline : public Action {
public:
    using FrameEventCallback = std::function<void(Frame*)>;
    using Callback = std::function<void()>;

    Timeline();
    static Timeline* create();
    bool init() { return true; }
    ~Timeline() override;

    // A copy of the data (tracks, clips, length, speed), not playing, without callbacks.
    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    // --- data ---
    // Length in frames.
    void setDuration(int frames) { m_duration = frames; }
    int getDuration() const { return m_duration; }
    void addTrack(const Track& track);
    const std::vector<Track>& getTracks() const { return m_tracks; }
    void addAnimationInfo(const AnimationInfo& info);
    void removeAnimationInfo(const std::string& name);
    bool isAnimationInfoExists(const std::string& name) const;
    // An empty info (name "") when missing.
    AnimationInfo getAnimationInfo(const std::string& name) const;
    const std::vector<AnimationInfo>& getAnimationInfos() const { return m_clips; }

    // --- playback ---
    // Loops to the duration.
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Plays a clip; an unknown name is logged and changes nothing.
    void play(const std::string& name, bool loop);
    // Poses the nodes at the frame and stops playing.
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    bool isPlaying() const { return m_playing; }
    bool isLoop() const { return m_loop; }
    int getStartFrame() const { return m_start; }
    int getEndFrame() const { return m_end; }
    int getCurrentFrame() const { return m_current; }
    // Multiplies the playback rate; negative values count as 0.
    void setTimeSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    float getTimeSpeed() const { return m_speed; }

    // --- callbacks ---
    void setFrameEventCallFunc(const FrameEventCallback& callback) { m_frameEventCallback = callback; }
    void clearFrameEventCallFunc() { m_frameEventCallback = nullptr; }
    void setLastFrameCallFunc(const Callback& callback) { m_lastFrameCallback = callback; }
    void clearLastFrameCallFunc() { m_lastFrameCallback = nullptr; }
    // Called when playback reaches the end frame of the named clip (replaces an earlier one).
    void setAnimationEndCallFunc(const std::string& name, const Callback& callback);
    void removeAnimationEndCallFunc(const std::string& name);

    // The node bound to the action tag in the target tree, or null.
    Node* getNodeByActionTag(int actionTag) const;

private:
    struct Binding;
    struct Occurrence;

    void bindNodes(Node* root);
    void releaseBindings();
    void collectTaggedNodes(Node* node, bool isRoot, std::vector<std::pair<Node*, int>>& out) const;
    void beginPlayback(int start, int end, bool loop);
    bool advance(double frames);
    bool reachFrame(int frame);
    bool fireOccurrences(int fromFrame, int toFrame);
    bool stillValid(uint64_t generation) const;
    void applyPose(int frame);
    void applyTrack(const Track& track, Node* node, int frame);
    void markStarted();

    int m_duration = 0;
    std::vector<Track> m_tracks;
    std::vector<AnimationInfo> m_clips;
    // One event frame per event key, in track then key order.
    std::vector<RefPtr<EventFrame>> m_eventFrames;

    std::vector<Binding> m_bindings;
    // Per track: index into m_bindings, or -1.
    std::vector<int> m_trackBinding;

    int m_start = 0;
    int m_end = 0;
    int m_current = 0;
    int m_lastReached = -1;
    double m_passFrames = 0;
    bool m_loop = false;
    bool m_playing = false;
    bool m_posed = false;
    bool m_stepRunning = false;
    float m_speed = 1.0f;
    uint64_t m_generation = 0;
    bool m_hasStartStamp = false;
    uint64_t m_startStamp = 0;

    FrameEventCallback m_frameEventCallback;
    Callback m_lastFrameCallback;
    std::vector<std::pair<std::string, Callback>> m_clipEndCallbacks;
};

} // namespace eng
