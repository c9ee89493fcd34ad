#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/spine/Animation.h"

namespace eng::spine {

// Track times within this of each other count as reached.
inline constexpr double kTrackTimeEpsilon = 1e-6;

class AnimationState;
class Event;
class Skeleton;
class SkeletonData;
class TrackEntry;

enum EventType {
    EventType_Start = 0,
    EventType_Interrupt = 1,
    EventType_End = 2,
    EventType_Complete = 3,
    EventType_Dispose = 4,
    EventType_Event = 5
};

using StartListener = std::function<void(TrackEntry*)>;
using InterruptListener = std::function<void(TrackEntry*)>;
using EndListener = std::function<void(TrackEntry*)>;
using CompleteListener = std::function<void(TrackEntry*)>;
using DisposeListener = std::function<void(TrackEntry*)>;
using EventListener = std::function<void(TrackEntry*, Event*)>;

// One listener per callback type.
struct AnimationListeners {
    StartListener start;
    InterruptListener interrupt;
    EndListener end;
    CompleteListener complete;
    DisposeListener dispose;
    EventListener event;

    // Calls the listener of the type (it may replace itself); data is for EventType_Event.
    void notify(TrackEntry* entry, EventType type, Event* data);
    // Replaces one of the listeners above.
    template <typename Listener>
    void set(Listener& slot, Listener listener)
    {
        if (&slot == m_calling)
            m_replaced = true;
        slot = std::move(listener);
    }
    // Whether the slot holds a listener (one that runs counts).
    template <typename Listener>
    bool holds(const Listener& slot) const
    {
        return slot || &slot == m_calling;
    }

private:
    template <typename Listener, typename... Args>
    void call(Listener& slot, Args... args);

    const void* m_calling = nullptr; // the slot whose listener runs
    bool m_replaced = false;         // that slot was set meanwhile
};

// One animation played on a track. Owned by the animation state: after its dispose callbacks
// ran it is deleted at the next update, so do not keep the pointer past that.
class alignas(64) TrackEntry {
public:
    Animation* getAnimation() const { return m_animation; }
    const std::string& getAnimationName() const;
    int getTrackIndex() const { return m_trackIndex; }
    bool getLoop() const { return m_loop; }
    void setLoop(bool loop)
    {
        takeBack();
        m_loop = loop;
    }
    // Seconds played (scaled by the entry's time scale); keeps growing after a one-shot ends.
    float getTrackTime() const { return static_cast<float>(trackTime()); }
    // The animation's duration.
    float getAnimationEnd() const;
    // Time inside the animation used for the pose.
    float getAnimationTime() const;
    // Seconds left before an entry added to an empty track starts playing.
    float getDelay() const { return static_cast<float>(m_delay); }
    float getTimeScale() const { return m_timeScale; }
    void setTimeScale(float scale)
    {
        takeBack();
        m_timeScale = scale < 0 ? 0 : scale;
    }
    // The end was reached at least once.
    bool isComplete() const;
    // The entry queued after this one, or null.
    TrackEntry* getNext() const { return m_next; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    void setStartListener(StartListener listener) { m_listeners.set(m_listeners.start, std::move(listener)); }
    void setInterruptListener(InterruptListener listener) { m_listeners.set(m_listeners.interrupt, std::move(listener)); }
    void setEndListener(EndListener listener) { m_listeners.set(m_listeners.end, std::move(listener)); }
    void setCompleteListener(CompleteListener listener);
    void setDisposeListener(DisposeListener listener) { m_listeners.set(m_listeners.dispose, std::move(listener)); }
    void setEventListener(EventListener listener) { m_listeners.set(m_listeners.event, std::move(listener)); }

private:
    friend class AnimationState;
    TrackEntry(AnimationState* state, Animation* animation, int track, bool loop, uint64_t frame)
        : m_animation(animation), m_frame(frame), m_loop(loop), m_trackIndex(track), m_state(state)
    {
    }
    // The track time, held by the state while the entry is parked there.
    double trackTime() const;
    // Takes the entry's time back from the state before a change to the entry.
    void takeBack();
    // A loop's completion is queued only when someone hears it: the entry or the state's handler.
    bool completesHeard() const;
    // Its steps go through fireLoops again (what is due changed).
    void forgetQuietSpan()
    {
        takeBack();
        m_quietEdits = ~uint64_t(0);
    }

    // What a frame's step and pose read fills the entry's first cache line.
    Animation* m_animation;
    TrackEntry* m_next = nullptr;
    uint64_t m_frame;          // frame in which the entry was set
    double m_trackTime = 0;
    double m_delay = 0;        // only for an entry added to an empty track
    // Steps that end before this track time queue nothing, while no animation was edited and
    // the loop flag is the one it was found with. Whether the animation keys anything (it poses
    // nothing else) is known under the same edit count.
    double m_quietUntil = 0;
    uint64_t m_quietEdits = ~uint64_t(0);
    float m_timeScale = 1;
    bool m_loop;
    bool m_fresh = true;       // not advanced yet: time-0 events still due
    bool m_quietLoop = false;
    bool m_posesBones = true;

    bool m_posesSlots = true;
    bool m_completed = false;
    int m_trackIndex;
    double m_startAt = 0;      // queued: start, in the previous entry's track time
    AnimationState* m_state;
    void* m_userData = nullptr;
    AnimationListeners m_listeners;
};

// Tracks of entries with their timing and callbacks. Callbacks are queued while time advances
// and delivered by drain(); changes made from a callback are queued behind the pending ones.
class alignas(64) AnimationState {
public:
    // Called for every callback after the entry's own listener; event is null except for events.
    using Handler = std::function<void(TrackEntry*, EventType, Event*)>;
    using FrameSource = std::function<uint64_t()>;

    AnimationState();
    // Drops the entries without callbacks.
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Whether the handler acts on completions (by default it does). A loop's completion nobody
    // hears is not queued: the loop goes on quietly.
    void setHandlerHearsCompletes(bool hears);
    // Called before an entry stops posing: it leaves its track (replaced, cleared, or followed
    // by the next queued one), while the pose of the last update still applies. A skeleton
    // posed only when shown settles there what the leaving entry last posed.
    void setSettleHook(std::function<void()> hook) { m_settle = std::move(hook); }
    // Called before the tracks are read or changed while the owner holds steps back (see rest()).
    void setWakeHook(std::function<void()> hook) { m_wake = std::move(hook); }
    // The owner holds back its steps until the hook has run; it replays them there through
    // stepQuietly() after awake().
    void rest() { m_resting = true; }
    void awake() { m_resting = false; }
    // The state time (before the tracks' time scales) its tracks can go on stepping through
    // without anything falling due, as updates with holdNewEntries; 0 when some track could not.
    double findRestSpan() const;
    // Whether a started entry keys anything, or slots.
    bool keysAny() const;
    bool keysSlots() const;
    // `count` steps of update(dt, true) within a span findRestSpan gave (they queue nothing).
    void stepQuietly(float dt, uint32_t count);
    // Frame counter used to stamp new entries (the director's frame count by default).
    void setFrameSource(FrameSource source)
    {
        wakeOwner();
        unpark();
        m_frameSource = std::move(source);
        m_directorFrames = false;
    }

    // Replaces the track's entries: interrupt, end and dispose of the current one, dispose of the
    // queued ones, then start of the new one, delivered before returning (or, from a callback,
    // after the callbacks already queued).
    TrackEntry* setAnimation(int track, Animation* animation, bool loop);
    // Queues after the track's last entry: delay > 0 starts delay s after that entry started,
    // delay <= 0 at its end plus delay. On an empty track it starts now, after max(delay, 0) s.
    TrackEntry* addAnimation(int track, Animation* animation, bool loop, float delay);
    // End and dispose of the current entry, dispose of the queued ones.
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(m_trackCount); }

    // Advances every track by dt (tracks ascending) and queues the callbacks. With holdNewEntries,
    // entries set during the current frame do not move yet.
    void update(float dt, bool holdNewEntries = false)
    {
        wakeOwner();
        if (!m_draining && m_anyDisposed)
            deleteDisposed();
        const uint64_t frame = holdNewEntries ? currentFrame() : 0;
        const double step = dt > 0 ? dt : 0;
        int track = 0;
        if (m_parked && advanceParked(step))
            track = 1;
        for (; track < static_cast<int>(m_trackCount); ++track) {
            TrackEntry* entry = tracks()[track];
            if (!entry || !advanceQuietly(*entry, step, holdNewEntries, frame))
                updateTrack(track, step, holdNewEntries, frame);
            else if (track == 0 && holdNewEntries)
                park(*entry, frame);
        }
    }
    // Poses the skeleton with every started entry, tracks ascending (higher tracks win). True
    // when one of them keys bones.
    bool apply(Skeleton& skeleton) const
    {
        bool bones = false;
        TrackEntry* const* track = tracks();
        for (uint32_t i = 0; i < m_trackCount; ++i) {
            const unsigned keys = track[i] ? posing(i, *track[i]) : 0;
            if (keys)
                applyEntry(skeleton, *track[i]);
            bones = bones || (keys & kKeysBones);
        }
        return bones;
    }
    // The same with the attachment keys only.
    void applyAttachments(Skeleton& skeleton) const
    {
        TrackEntry* const* track = tracks();
        for (uint32_t i = 0; i < m_trackCount; ++i)
            if (track[i] && (posing(i, *track[i]) & kKeysSlots))
                applyEntryAttachments(skeleton, *track[i]);
    }
    // Delivers the queued callbacks in order.
    void drain();
    bool hasQueuedCallbacks() const { return m_anyQueued; }

private:
    friend class TrackEntry;
    struct Callback {
        TrackEntry* entry;
        EventType type;
        Event* event;
    };
    // The track slots as a range.
    struct TrackList {
        TrackEntry* const* first;
        TrackEntry* const* last;
        TrackEntry* const* begin() const { return first; }
        TrackEntry* const* end() const { return last; }
    };
    static constexpr uint32_t kTracksInPlace = 3;

    TrackEntry** tracks() { return m_trackCount <= kTracksInPlace ? m_tracksInPlace : m_moreTracks.data(); }
    TrackEntry* const* tracks() const
    {
        return m_trackCount <= kTracksInPlace ? m_tracksInPlace : m_moreTracks.data();
    }
    TrackList trackList() const { return {tracks(), tracks() + m_trackCount}; }

    TrackEntry* newEntry(int track, Animation* animation, bool loop);
    // Entries are made in the state's own slots and their slots reused once deleted.
    void* takeEntrySlot();
    void deleteEntry(TrackEntry* entry);
    void ensureTrack(int track);
    void replaceCurrent(int track, TrackEntry* entry);
    void disposeQueued(TrackEntry* entry);
    void updateTrack(int track, double dt, bool hold, uint64_t frame);
    // The step of a playing entry with nothing queued after it and nothing due; false leaves
    // the step to updateTrack.
    static bool advanceQuietly(TrackEntry& entry, double dt, bool hold, uint64_t frame)
    {
        if ((hold && entry.m_frame == frame) || entry.m_delay > 0 || entry.m_next)
            return false;
        const double to = entry.m_trackTime + dt * entry.m_timeScale;
        if (!isQuietThrough(entry, to))
            return false;
        entry.m_trackTime = to;
        return true;
    }
    void advance(TrackEntry* entry, double from, double to);
    // Nothing is due in a step to this time (none of its events, no completion).
    static bool isQuietThrough(const TrackEntry& entry, double to)
    {
        return !entry.m_fresh && to + kTrackTimeEpsilon < entry.m_quietUntil && entry.m_quietLoop == entry.m_loop &&
               entry.m_quietEdits == Animation::getEditCount();
    }
    static void findQuietSpan(TrackEntry& entry);
    static bool isPosing(const TrackEntry& entry) { return !entry.m_fresh && entry.m_delay <= 0; }
    static constexpr unsigned kKeysBones = 1;
    static constexpr unsigned kKeysSlots = 2;
    // What the track's entry keys while it poses (kKeys* bits), 0 when it does not pose.
    unsigned posing(uint32_t track, const TrackEntry& entry) const
    {
        if (track == 0 && m_parked && m_parkEdits == Animation::getEditCount())
            return (m_parkBones ? kKeysBones : 0) | (m_parkSlots ? kKeysSlots : 0);
        if (!isPosing(entry))
            return 0;
        return (posesBones(entry) ? kKeysBones : 0) | (posesSlots(entry) ? kKeysSlots : 0);
    }
    // Track 0's quiet entry (one that advanceQuietly steps, in a frame after the one it was set
    // in) is parked: the state holds its time and quiet span, so its steps and poses need not
    // read it. Any change to the track or the entry unparks it first.
    void park(const TrackEntry& entry, uint64_t frame);
    void unpark();
    // The parked entry's step; false (unparked) when it is due for updateTrack.
    bool advanceParked(double dt)
    {
        const double to = m_parkTime + dt * m_parkScale;
        if (to + kTrackTimeEpsilon < m_parkUntil && m_parkEdits == Animation::getEditCount()) {
            m_parkTime = to;
            return true;
        }
        unpark();
        return false;
    }
    bool isParked(const TrackEntry& entry) const { return m_parked && tracks()[0] == &entry; }
    // Whether the entry's animation keys bones or slots: known without reading it while no
    // animation was edited since the entry's last step that went through fireLoops.
    static bool posesBones(const TrackEntry& entry)
    {
        if (entry.m_quietEdits == Animation::getEditCount())
            return entry.m_posesBones;
        return !entry.m_animation->getBoneTimelines().empty();
    }
    static bool posesSlots(const TrackEntry& entry)
    {
        if (entry.m_quietEdits == Animation::getEditCount())
            return entry.m_posesSlots;
        return !entry.m_animation->getSlotTimelines().empty();
    }
    static void applyEntry(Skeleton& skeleton, const TrackEntry& entry);
    static void applyEntryAttachments(Skeleton& skeleton, const TrackEntry& entry);
    void fireLoops(TrackEntry* entry, double from, double to);
    uint64_t currentFrame() const
    {
        if (m_directorFrames)
            return Director::getInstance()->getTotalFrames();
        return m_frameSource ? m_frameSource() : 0;
    }
    void queue(TrackEntry* entry, EventType type, Event* event = nullptr);
    void wakeOwner() const
    {
        if (m_resting)
            m_wake();
    }
    void settle() const;
    void deleteDisposed();

    // What a frame's update reads fills the state's first cache line: the flags, the tracks
    // (the first few in place, all of them on the heap when there are more) and the parked entry.
    uint32_t m_trackCount = 0;
    bool m_draining = false;
    bool m_directorFrames = true; // the frame source is the director's frame count
    bool m_anyDisposed = false;   // m_disposed holds entries
    bool m_parked = false;
    TrackEntry* m_tracksInPlace[kTracksInPlace] = {};
    double m_parkTime = 0;
    double m_parkUntil = 0;
    uint64_t m_parkEdits = 0;
    float m_parkScale = 1;
    bool m_parkBones = false;
    bool m_parkSlots = false;
    bool m_anyQueued = false; // m_queue holds callbacks
    bool m_resting = false;   // the owner holds steps back
    std::vector<Callback> m_queue;
    // Room for the entries of a state with one track: the playing one and the one replacing
    // it, right after the line above. More are made on the heap and kept for reuse.
    static constexpr std::size_t kEntriesInPlace = 2;
    struct EntrySlot {
        alignas(TrackEntry) unsigned char bytes[sizeof(TrackEntry)];
    };
    EntrySlot m_entriesInPlace[kEntriesInPlace];
    void* m_freeEntries = nullptr;     // free slots, each holding the next one's address
    std::vector<void*> m_entriesMade; // slots made on the heap

    std::vector<TrackEntry*> m_moreTracks;
    std::vector<TrackEntry*> m_disposed; // deleted at the next update
    Handler m_handler;
    FrameSource m_frameSource;
    std::function<void()> m_settle;
    std::function<void()> m_wake;
    bool m_handlerHearsCompletes = true;
};

} // namespace eng::spine
