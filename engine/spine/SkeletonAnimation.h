#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"
#include "engine/spine/AnimationState.h"

namespace eng::spine {

class Atlas;
class Attachment;
class Bone;
class Skeleton;
class SkeletonData;
struct SkeletonFiles;
class Slot;

enum DebugFlag : uint32_t { DebugFlag_Slots = 1, DebugFlag_Bones = 2 };

// Collects the debug shapes of one draw, in world points (nothing is drawn).
class DebugRenderer {
public:
    struct Line {
        Vec2 from, to;
    };
    void drawLine(const Vec2& from, const Vec2& to) { m_lines.push_back({from, to}); }
    void drawPoint(const Vec2& point) { m_points.push_back(point); }
    void clear();
    const std::vector<Line>& getLines() const { return m_lines; }
    const std::vector<Vec2>& getPoints() const { return m_points; }

private:
    std::vector<Line> m_lines;
    std::vector<Vec2> m_points;
};

// A node playing a skeleton's animations on tracks. While running it advances once per frame;
// an entry set during a frame first moves in the next one. A direct update(dt) advances at once.
// While it is hidden (itself or an ancestor) its tracks, events and callbacks go on but its bones
// are posed only once it is drawn or read through the queries below or getSkeleton(), to exactly
// the pose it would have had; a bone or slot kept from an earlier query shows the pose of the last
// such read or draw.
//
// Callback order for each callback: the entry's own listener, then onAnimationStateEvent, whose
// default calls the node's listener of that type.
class SkeletonAnimation : public Node {
public:
    // Null (logged) when a file is missing or the document is bad. Nodes made from the same
    // files (as long as they hold the same texts) share the data read from them (it is not to be
    // changed); each has its own pose, slots and tracks.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                 float scale = 1);
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                   float scale = 1);
    // The data must outlive the node unless ownsData (then the node deletes it).
    static SkeletonAnimation* createWithData(const SkeletonData* data, bool ownsData = false);

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    virtual bool initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    virtual bool initWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    virtual bool initWithData(const SkeletonData* data, bool ownsData = false);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;

    // --- tracks ---
    // Null (logged) for an unknown animation.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);
    // Multiplies every dt; 0 freezes the pose.
    void setTimeScale(float scale)
    {
        wake();
        m_timeScale = scale < 0 ? 0 : scale;
    }
    float getTimeScale() const { return m_timeScale; }

    // --- queries ---
    // Duration in seconds, 0 when missing.
    float findAnimation(const std::string& name) const;
    Animation* findAnimationData(const std::string& name) const;
    std::vector<std::string> getAnimationNames() const;
    std::vector<std::string> getSlotNames() const;
    Slot* findSlot(const std::string& name) const;
    Bone* findBone(const std::string& name) const;
    bool setSkin(const std::string& name);
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // "" clears the slot; false when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    void updateWorldTransform();

    Skeleton* getSkeleton() const;
    AnimationState* getState() const { return m_state ? &*m_state : nullptr; }
    const SkeletonData* getSkeletonData() const { return m_data; }
    const Atlas* getAtlas() const { return m_atlas; }

    // --- listeners ---
    void setStartListener(const StartListener& listener) { m_listeners.set(m_listeners.start, listener); }
    void setInterruptListener(const InterruptListener& listener) { m_listeners.set(m_listeners.interrupt, listener); }
    void setEndListener(const EndListener& listener) { m_listeners.set(m_listeners.end, listener); }
    void setCompleteListener(const CompleteListener& listener);
    void setDisposeListener(const DisposeListener& listener) { m_listeners.set(m_listeners.dispose, listener); }
    void setEventListener(const EventListener& listener) { m_listeners.set(m_listeners.event, listener); }
    void setTrackStartListener(TrackEntry* entry, const StartListener& listener);
    void setTrackInterruptListener(TrackEntry* entry, const InterruptListener& listener);
    void setTrackEndListener(TrackEntry* entry, const EndListener& listener);
    void setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener);
    void setTrackDisposeListener(TrackEntry* entry, const DisposeListener& listener);
    void setTrackEventListener(TrackEntry* entry, const EventListener& listener);
    // Every callback passes here; event is null except for EventType_Event.
    virtual void onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event);
    // Whether a completion is heard: by the node's listener, or by a subclass's
    // onAnimationStateEvent (one that names itself in m_plainEvents says here when it hears them,
    // and calls completionsHeardChanged() when that changes). A loop's completion nobody hears
    // is not delivered.
    virtual bool hearsCompletions() const;
    void completionsHeardChanged();

    // --- debug drawing and blending ---
    void setDebugSlotsEnabled(bool enabled) { m_debugSlots = enabled; }
    bool getDebugSlotsEnabled() const { return m_debugSlots; }
    void setDebugBonesEnabled(bool enabled) { m_debugBones = enabled; }
    bool getDebugBonesEnabled() const { return m_debugBones; }
    // Called from draw() when a debug flag is on; flags is a DebugFlag mask.
    virtual void drawDebug(DebugRenderer* renderer, const AffineTransform& transform, uint32_t flags);
    const DebugRenderer& getDebugRenderer() const { return m_debugRenderer; }
    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

protected:
    bool initWithFiles(bool binary, const std::string& skeletonFile, const std::string& atlasFile, float scale);
    void scheduleFrameUpdate();
    // Visible with all its ancestors.
    bool isShownInTree() const
    {
        if (getTreeEditCount() == m_shownTreeEdits)
            return m_shown;
        return findShownInTree();
    }
    bool findShownInTree() const;
    // Applies the tracks and updates world transforms.
    void pose() const;
    // Poses now when a pose was left for later.
    void settlePose() const;
    // A frame's update rests when its tracks step quietly and its pose cannot change (it keys
    // nothing, or only bones while hidden): the steps are held back, the time they add up to
    // kept below the span where something falls due, and replayed before the tracks are read.
    void beginRest(float step, bool shown);
    bool rests(float step);
    void wake() const
    {
        if (m_resting)
            replayRest();
    }
    void replayRest() const;
    // A shown rest lets the scheduler skip the frames it will hold anyway (a plain schedule only).
    void skipRest();
    // Counts the skipped frames into the owed steps; the scheduler calls the node again.
    void endSkip() const;
    // Whether the node's update is this class's (or plainUpdate): the frame's schedule then
    // skips the call while the node rests.
    bool findPlainUpdate();
    // A resting frame of a node whose followed nodes may change from outside (a subclass's).
    virtual void followAtRest() {}
    using UpdateFn = void (*)(Node*, float);
    UpdateFn m_plainUpdate = nullptr; // a subclass's update that adds nothing to a rest
    using EventFn = void (*)(SkeletonAnimation*, TrackEntry*, EventType, Event*);
    EventFn m_plainEvents = nullptr; // a subclass's onAnimationStateEvent that tells hearsCompletions

    // What a frame's update and draw read comes first, in one cache line, then the state.
    std::unique_ptr<Skeleton> m_skeleton;
    float m_timeScale = 1;
    bool m_frameUpdate = false; // set by the per-frame schedule around update()
    // The frame's schedule holds the node from the callbacks an update delivers (a callback may
    // remove it) to the update's end; what comes before them cannot release it.
    bool m_frameHold = false;
    bool m_plainSchedule = false;      // the schedule skips update() while resting
    mutable bool m_resting = false;
    bool m_restHidden = false;         // rests while hidden only (its tracks key bones)
    mutable bool m_skipping = false;   // the scheduler skips its update
    mutable uint32_t m_owedSteps = 0;  // frames held back
    float m_restStep = 0;              // the step of each of them
    mutable double m_restLeft = 0;     // state time left before the rest must end
    uint64_t m_restEdits = 0;          // animation edits when it began
    mutable bool m_posePending = false; // hidden frames moved the tracks since the last pose
    // isShownInTree's answer while no node's visibility or parent changed.
    mutable bool m_shown = false;
    mutable uint64_t m_shownTreeEdits = ~uint64_t(0);
    bool m_debugSlots = false;
    bool m_debugBones = false;
    // Bones or slots were handed out (they may be changed from outside): every pose checks
    // the bones' world values. Otherwise only a pose that keys bones does.
    mutable bool m_bonesOut = false;
    mutable bool m_posedBones = false; // the last pose keyed bones
    bool m_followsSlots = false;      // nodes follow slots after each update (a subclass)
    // The followed nodes are the subclass's own: they change only with the pose, so a still
    // pose rests with them (until the tree is edited). Others are followed through the rest.
    bool m_followRests = false;
    uint64_t m_restTreeEdits = 0;     // tree edits when the rest began
    // Counts the node's updates of the bones' world values (bones handed out may change outside it).
    mutable uint32_t m_worldPoses = 0;
    // In the node, after the fields above: its step reads them together.
    mutable std::optional<AnimationState> m_state;
    const SkeletonData* m_data = nullptr;
    bool m_ownsData = false;
    const Atlas* m_atlas = nullptr; // of the files the node was loaded from
    std::shared_ptr<const SkeletonFiles> m_files; // the data and atlas when loaded from files
    DebugRenderer m_debugRenderer;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    AnimationListeners m_listeners;
};

} // namespace eng::spine
