/*
 * Plays animations on numbered tracks and reports what happens through callbacks. A track has a
 * current entry, with later ones chained behind it through m_next; updateTrack moves the time and
 * switches entries. Callbacks are only queued while state changes, and drain then delivers them in
 * order, the entry's own listener before the state's handler. Steps known to pass no event or
 * heard completion just add time, and track 0's time may then be parked in the state, so unpark
 * must run before its entry's own time is used. Entries that left stay allocated until
 * deleteDisposed.
 */
#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Skeleton.h"

namespace eng::spine {

namespace {
// Slack for times built up by adding. Steps cover (from, to], with both ends shifted by it, so
// something due right at a step's end fires there and not again in the next step.
constexpr double kEpsilon = kTrackTimeEpsilon;
// Upper bound of loops replayed by one step (a guard against tiny durations).
constexpr long long kMaxLoopsPerStep = 100000;
} // namespace

const std::string& TrackEntry::getAnimationName() const { return m_animation->getName(); }

float TrackEntry::getAnimationEnd() const { return m_animation->getDuration(); }

float TrackEntry::getAnimationTime() const
{
    double duration = m_animation->getDuration();
    // Also keeps fmod below from a zero divisor.
    if (duration <= 0)
        return 0;
    if (!m_loop)
        return static_cast<float>(std::min(trackTime(), duration));
    // With a duration of 2, track time 5 shows 1, and exactly 4 shows 0, the loop's start rather
    // than its end.
    return static_cast<float>(std::fmod(trackTime(), duration));
}

// For a looping entry this turns true at the end of the first loop and stays true as time runs on.
bool TrackEntry::isComplete() const { return trackTime() + kEpsilon >= m_animation->getDuration(); }

double TrackEntry::trackTime() const
{
    m_state->wakeOwner();
    // While the entry is parked its own m_trackTime is out of date, as quiet steps move only
    // m_parkTime.
    return m_state->isParked(*this) ? m_state->m_parkTime : m_trackTime;
}

// Ends the parking if this entry is the parked one, so that its own fields hold the current time
// again.
void TrackEntry::takeBack()
{
    m_state->wakeOwner();
    if (m_state->isParked(*this))
        m_state->unpark();
}

bool TrackEntry::completesHeard() const
{
    return m_listeners.holds(m_listeners.complete) || m_state->m_handlerHearsCompletes;
}

void TrackEntry::setCompleteListener(CompleteListener listener)
{
    const bool heard = completesHeard();
    m_listeners.set(m_listeners.complete, std::move(listener));
    // A span found while nobody listened may run past loop ends, and the new listener would miss
    // those completions. It is dropped only when the answer changes.
    if (completesHeard() != heard)
        forgetQuietSpan();
}

// The listener is moved out for the call (a copy could allocate) and put back unless it was
// replaced meanwhile.
template <typename Listener, typename... Args>
void AnimationListeners::call(Listener& slot, Args... args)
{
    if (!slot)
        return;
    Listener listener = std::move(slot);
    // Moving from a listener need not leave it empty, so the slot is cleared explicitly.
    slot = nullptr;
    // Saved and restored around the call, so a call nested inside a listener leaves the outer
    // one's record intact.
    const void* outerSlot = m_calling;
    const bool outerReplaced = m_replaced;
    m_calling = &slot;
    m_replaced = false;
    listener(args...);
    if (!m_replaced)
        slot = std::move(listener);
    m_calling = outerSlot;
    m_replaced = outerReplaced;
}

void AnimationListeners::notify(TrackEntry* entry, EventType type, Event* data)
{
    switch (type) {
    case EventType_Start:
        call(start, entry);
        break;
    case EventType_Interrupt:
        call(interrupt, entry);
        break;
    case EventType_End:
        call(end, entry);
        break;
    case EventType_Complete:
        call(complete, entry);
        break;
    case EventType_Dispose:
        call(dispose, entry);
        break;
    case EventType_Event:
        call(event, entry, data);
        break;
    }
}

AnimationState::AnimationState()
{
    // Threads the in-place slots into a free list: an unused slot holds the pointer to the next
    // free one in its own first bytes.
    for (EntrySlot& slot : m_entriesInPlace) {
        *static_cast<void**>(static_cast<void*>(slot.bytes)) = m_freeEntries;
        m_freeEntries = slot.bytes;
    }
    // Room for a replace's callbacks and leaving entries: the first one in a frame allocates nothing.
    m_queue.reserve(8);
    m_disposed.reserve(4);
}

AnimationState::~AnimationState()
{
    for (TrackEntry* entry : trackList()) {
        while (entry) {
            // Read before deleteEntry, which ends the entry's life and reuses its first bytes for
            // the free list.
            TrackEntry* next = entry->m_next;
            deleteEntry(entry);
            entry = next;
        }
    }
    // Entries already unlinked wait in the queue for their dispose callback (those whose
    // callback a drain under way delivered are in m_disposed too).
    for (const Callback& callback : m_queue)
        if (callback.type == EventType_Dispose &&
            std::find(m_disposed.begin(), m_disposed.end(), callback.entry) == m_disposed.end())
            deleteEntry(callback.entry);
    for (TrackEntry* entry : m_disposed)
        deleteEntry(entry);
    // Only heap slots are listed here. They go last, after the entries in them were destroyed, and
    // with the alignment they were allocated with.
    for (void* slot : m_entriesMade)
        ::operator delete(slot, std::align_val_t(alignof(TrackEntry)));
}

TrackEntry* AnimationState::newEntry(int track, Animation* animation, bool loop)
{
    // The frame stamp lets updateTrack hold an entry still during the frame it was set in.
    return new (takeEntrySlot()) TrackEntry(this, animation, track, loop, currentFrame());
}

void* AnimationState::takeEntrySlot()
{
    if (!m_freeEntries) {
        // The list grows before the allocation, so a failure to grow cannot leak a slot; if the
        // allocation fails, a null stays behind, which the destructor can delete harmlessly.
        m_entriesMade.push_back(nullptr);
        m_entriesMade.back() = ::operator new(sizeof(TrackEntry), std::align_val_t(alignof(TrackEntry)));
        return m_entriesMade.back();
    }
    void* slot = m_freeEntries;
    m_freeEntries = *static_cast<void**>(slot);
    return slot;
}

void AnimationState::deleteEntry(TrackEntry* entry)
{
    // The slot goes back to the free list, not to the heap, so a later entry can appear at the
    // same address as a deleted one.
    entry->~TrackEntry();
    void* slot = entry;
    *static_cast<void**>(slot) = m_freeEntries;
    m_freeEntries = slot;
}

void AnimationState::ensureTrack(int track)
{
    // Callers have already turned away negative tracks, which would wrap here. The count only
    // grows: asking for track 5 makes it 6, and clearing a track leaves it.
    const uint32_t count = static_cast<uint32_t>(track) + 1;
    if (count <= m_trackCount)
        return;
    if (count > kTracksInPlace) {
        // Copied only on the first growth past the in-place array; after that the vector already
        // holds the tracks.
        if (m_trackCount <= kTracksInPlace)
            m_moreTracks.assign(m_tracksInPlace, m_tracksInPlace + m_trackCount);
        m_moreTracks.resize(count, nullptr);
    }
    m_trackCount = count;
}

void AnimationState::queue(TrackEntry* entry, EventType type, Event* event)
{
    m_queue.push_back({entry, type, event});
    m_anyQueued = true;
}

// Only with the director's frames: they never come back to the frame the entry was set in.
void AnimationState::park(const TrackEntry& entry, uint64_t frame)
{
    if (!m_directorFrames || entry.m_frame == frame)
        return;
    // From here until unpark the copies below stand in for the entry, and m_parkTime is the time
    // that moves.
    m_parkTime = entry.m_trackTime;
    m_parkUntil = entry.m_quietUntil;
    m_parkEdits = entry.m_quietEdits;
    m_parkScale = entry.m_timeScale;
    m_parkBones = entry.m_posesBones;
    m_parkSlots = entry.m_posesSlots;
    m_parked = true;
}

void AnimationState::unpark()
{
    if (!m_parked)
        return;
    // Only the time is written back, since it is the one parked value that steps change.
    tracks()[0]->m_trackTime = m_parkTime;
    m_parked = false;
}

void AnimationState::disposeQueued(TrackEntry* entry)
{
    TrackEntry* next = entry->m_next;
    entry->m_next = nullptr;
    // Entries that never became current get a dispose but no interrupt or end. Queueing deletes
    // nothing, so the walk can go on reading m_next.
    for (; next; next = next->m_next)
        queue(next, EventType_Dispose);
}

// The old entry leaves (interrupt, end, dispose, then its queue is disposed); the new one starts.
void AnimationState::replaceCurrent(int track, TrackEntry* entry)
{
    if (TrackEntry* old = tracks()[track]) {
        // Runs the hook while the old entry is still the track's current one.
        settle();
        queue(old, EventType_Interrupt);
        queue(old, EventType_End);
        queue(old, EventType_Dispose);
        disposeQueued(old);
    }
    tracks()[track] = entry;
    queue(entry, EventType_Start);
}

TrackEntry* AnimationState::setAnimation(int track, Animation* animation, bool loop)
{
    if (track < 0 || !animation)
        return nullptr;
    wakeOwner();
    // Track 0's entry may be about to leave, and parked numbers must not be taken for those of its
    // successor.
    unpark();
    ensureTrack(track);
    TrackEntry* entry = newEntry(track, animation, loop);
    replaceCurrent(track, entry);
    // The start callback is delivered here, so a listener set on the returned entry misses it.
    // Inside a callback drain returns at once and the delivery under way gets to it later.
    drain();
    return entry;
}

// On an empty track the animation becomes current at once and the delay counts down in m_delay.
// Otherwise it is chained after the last entry, and m_startAt is a time on that entry's clock.
TrackEntry* AnimationState::addAnimation(int track, Animation* animation, bool loop, float delay)
{
    if (track < 0 || !animation)
        return nullptr;
    wakeOwner();
    unpark();
    ensureTrack(track);
    TrackEntry* last = tracks()[track];
    if (!last) {
        TrackEntry* entry = newEntry(track, animation, loop);
        entry->m_delay = delay > 0 ? delay : 0;
        // The start callback is queued now, even when a delay still has to pass before the time
        // moves.
        replaceCurrent(track, entry);
        drain();
        return entry;
    }
    while (last->m_next)
        last = last->m_next;
    TrackEntry* entry = newEntry(track, animation, loop);
    if (delay > 0) {
        // A positive delay is counted from the previous entry's start, not from its end.
        entry->m_startAt = delay;
    } else {
        double end = last->m_animation->getDuration();
        bool playing = last == tracks()[track];
        // A looping current entry is followed at the end of the loop under way: duration 2 at
        // track time 5 gives ceil(2.5) = 3 loops, so 6. The epsilon keeps a time a hair past a
        // loop end from adding another loop.
        if (playing && last->m_loop && end > 0 && last->m_trackTime > end)
            end *= std::ceil(last->m_trackTime / end - kEpsilon);
        // Zero or negative delays count back from the end: an end of 2 with a delay of -0.5 starts
        // at 1.5.
        entry->m_startAt = std::max(0.0, end + delay);
    }
    last->m_next = entry;
    return entry;
}

void AnimationState::clearTrack(int track)
{
    if (track < 0 || track >= static_cast<int>(m_trackCount) || !tracks()[track])
        return;
    wakeOwner();
    unpark();
    settle();
    TrackEntry* current = tracks()[track];
    // Emptied before the callbacks run, so a callback that sets an animation on this track finds
    // it free and interrupts nothing.
    tracks()[track] = nullptr;
    queue(current, EventType_End);
    disposeQueued(current);
    // Here the current entry is disposed after the entries queued behind it, the reverse of
    // replaceCurrent, and it gets no interrupt.
    queue(current, EventType_Dispose);
    drain();
}

void AnimationState::clearTracks()
{
    // The count is read anew on each pass, so a higher track opened by a callback is cleared too.
    for (int track = 0; track < static_cast<int>(m_trackCount); ++track)
        clearTrack(track);
}

TrackEntry* AnimationState::getCurrent(int track) const
{
    if (track < 0 || track >= static_cast<int>(m_trackCount))
        return nullptr;
    return tracks()[track];
}

void AnimationState::setHandlerHearsCompletes(bool hears)
{
    if (hears == m_handlerHearsCompletes)
        return;
    m_handlerHearsCompletes = hears;
    // Quiet spans depend on whether completions are heard, so the current entries must find theirs
    // again.
    for (uint32_t i = 0; i < m_trackCount; ++i)
        if (TrackEntry* entry = tracks()[i])
            entry->forgetQuietSpan();
}

// Each track's entry steps in advanceQuietly (or parked) through the span: set in an earlier
// frame, nothing queued after it, no delay, and a quiet span found for the current loop flag.
double AnimationState::findRestSpan() const
{
    // The result is the time, in the unscaled seconds of a step, that can pass with additions
    // alone. 0 means a normal update is needed, and HUGE_VAL means that no track sets a limit.
    if (!m_directorFrames || m_anyQueued || m_draining)
        return 0;
    const uint64_t frame = currentFrame();
    double span = HUGE_VAL;
    for (uint32_t i = 0; i < m_trackCount; ++i) {
        const TrackEntry* entry = tracks()[i];
        if (!entry)
            continue;
        // The loop flag and edit count are compared with those stored when the span was found; a
        // change in either makes the span worthless.
        if (entry->m_frame == frame || entry->m_delay > 0 || entry->m_next || entry->m_fresh ||
            entry->m_quietLoop != entry->m_loop || entry->m_quietEdits != Animation::getEditCount())
            return 0;
        // Track 0 may live in the parked copies, which then replace the entry's own time, limit
        // and scale.
        const bool parked = i == 0 && m_parked;
        const double time = parked ? m_parkTime : entry->m_trackTime;
        const double until = parked ? m_parkUntil : entry->m_quietUntil;
        const double scale = parked ? m_parkScale : entry->m_timeScale;
        if (parked && m_parkEdits != Animation::getEditCount())
            return 0;
        if (until - kEpsilon <= time)
            return 0;
        // Track time is turned back into step time: 1 left at scale 2 lasts 0.5. At scale 0 the
        // limit is never reached, so the track sets none.
        if (scale > 0)
            span = std::min(span, (until - kEpsilon - time) / scale);
    }
    return span;
}

// Time is added as the quiet steps add it, an animation edited since taking no part.
void AnimationState::stepQuietly(float dt, uint32_t count)
{
    // Nothing here looks for events, completions or queued entries, so the steps must stay within
    // what findRestSpan allowed.
    if (count == 0)
        return;
    // Not while draining, as the callback under way may still be using one of these entries.
    if (!m_draining && m_anyDisposed)
        deleteDisposed();
    const double step = dt > 0 ? dt : 0;
    const uint64_t frame = currentFrame();
    // Steps are added one by one, not as count * step, so rounding gives the same time as separate
    // updates would.
    for (; count > 0; --count) {
        uint32_t track = 0;
        if (m_parked) {
            m_parkTime = m_parkTime + step * m_parkScale;
            // Track 0 has just moved through m_parkTime; its entry is skipped so that the step is
            // not counted twice.
            track = 1;
        }
        for (; track < m_trackCount; ++track) {
            TrackEntry* entry = tracks()[track];
            if (!entry)
                continue;
            entry->m_trackTime = entry->m_trackTime + step * entry->m_timeScale;
            // Once this succeeds, the remaining passes take the parked path for track 0.
            if (track == 0)
                park(*entry, frame);
        }
    }
}

bool AnimationState::keysAny() const
{
    for (uint32_t i = 0; i < m_trackCount; ++i)
        if (tracks()[i] && posing(i, *tracks()[i]))
            return true;
    return false;
}

bool AnimationState::keysSlots() const
{
    // Same walk as keysAny, but only the slot bit of what posing returns counts.
    for (uint32_t i = 0; i < m_trackCount; ++i)
        if (tracks()[i] && (posing(i, *tracks()[i]) & kKeysSlots))
            return true;
    return false;
}

void AnimationState::deleteDisposed()
{
    // These entries have had their dispose callbacks; the deletion waits until here so that
    // pointers to them hold through the rest of the delivery.
    for (TrackEntry* entry : m_disposed)
        deleteEntry(entry);
    m_disposed.clear();
    m_anyDisposed = false;
}

void AnimationState::updateTrack(int track, double dt, bool hold, uint64_t frame)
{
    TrackEntry* entry = tracks()[track];
    // With hold set, an entry does not move in the frame it was set in.
    if (!entry || (hold && entry->m_frame == frame))
        return;
    if (entry->m_delay > 0) {
        if (dt + kEpsilon < entry->m_delay) {
            entry->m_delay -= dt;
            return;
        }
        // The rest of the step carries over into playing: a delay of 0.1 in a step of 0.25 leaves
        // 0.15. The delay is not affected by the time scale.
        dt = std::max(0.0, dt - entry->m_delay);
        entry->m_delay = 0;
    }
    // One long step can run through several short queued entries, one per pass.
    for (;;) {
        double scale = entry->m_timeScale;
        double from = entry->m_trackTime;
        double to = from + dt * scale;
        TrackEntry* next = entry->m_next;
        bool ready = next && !(hold && next->m_frame == frame);
        // Never before the current time, so an entry whose start has already passed takes over at
        // once and the old one does not run back.
        double switchAt = ready ? std::max(next->m_startAt, from) : 0;
        if (!ready || switchAt > to + kEpsilon) {
            advance(entry, from, to);
            return;
        }
        settle(); // before the leaving entry's time moves on
        advance(entry, from, switchAt);
        // Hands the unused time on in step seconds: from 1.9 with dt 0.2 at scale 2 reaches 2.3,
        // so a switch at 2 leaves 0.3 / 2 = 0.15. At scale 0 the old entry used none of it.
        dt = scale > 0 ? std::max(0.0, to - switchAt) / scale : dt;
        // Unlinked first, or replaceCurrent would queue a dispose for the very entry it is about
        // to start.
        entry->m_next = nullptr;
        replaceCurrent(track, next);
        entry = next;
    }
}

// Moves the entry's time and queues the events and completions in (from, to].
void AnimationState::advance(TrackEntry* entry, double from, double to)
{
    // Inside the span nothing can be due, so the events need not be searched.
    if (isQuietThrough(*entry, to)) {
        entry->m_trackTime = to;
        return;
    }
    // Must run before m_fresh is cleared, as it reads the flag to decide whether time 0 belongs to
    // this step.
    fireLoops(entry, from, to);
    entry->m_trackTime = to;
    entry->m_fresh = false;
    findQuietSpan(*entry);
}

// The earliest time fireLoops could queue something at in a step from the entry's track time
// on: its completion or an event, in the loop under way (a later loop's are no earlier). A loop
// whose completions nobody hears runs on to the next event, in this loop or the next.
void AnimationState::findQuietSpan(TrackEntry& entry)
{
    const Animation& animation = *entry.m_animation;
    const double duration = animation.getDuration();
    const double from = entry.m_trackTime;
    // Stored with the span so that a later edit or a changed loop flag can be noticed.
    entry.m_quietEdits = Animation::getEditCount();
    entry.m_quietLoop = entry.m_loop;
    entry.m_posesBones = !animation.getBoneTimelines().empty();
    entry.m_posesSlots = !animation.getSlotTimelines().empty();
    entry.m_quietUntil = 0; // no span: every step goes through fireLoops
    if (duration <= kEpsilon)
        return;
    double offset = 0;
    // Without looping the completion sets the limit; once the end is passed only events still
    // ahead can.
    double quiet = duration > from + kEpsilon ? duration : HUGE_VAL;
    const bool silentLoops = entry.m_loop && !entry.completesHeard();
    if (entry.m_loop) {
        // Time 5 with duration 2 is in loop 2, which starts at 4 and ends at 6.
        const long long loop = static_cast<long long>(std::floor((from + kEpsilon) / duration));
        offset = loop * duration;
        quiet = silentLoops ? HUGE_VAL : (loop + 1) * duration;
    }
    for (const Event* event : animation.getEvents()) {
        // Events beyond the duration are skipped just as fireLoops skips them, so they do not
        // shorten the span.
        if (event->getTime() > duration + kEpsilon)
            continue;
        if (entry.m_loop && event->getTime() < 0)
            return; // a later loop's event may come before this loop's end
        const double time = offset + event->getTime();
        if (time > from + kEpsilon)
            quiet = std::min(quiet, time);
        else if (silentLoops)
            quiet = std::min(quiet, time + duration);
    }
    entry.m_quietUntil = quiet;
}

void AnimationState::fireLoops(TrackEntry* entry, double from, double to)
{
    const Animation& animation = *entry->m_animation;
    const double duration = animation.getDuration();
    const bool fresh = entry->m_fresh;
    // A fresh entry's first step includes its start, so an event at time 0 fires; later steps
    // leave out their own start, which the step before covered.
    auto due = [&](double time) { return (fresh ? time >= -kEpsilon : time > from + kEpsilon) && time <= to + kEpsilon; };
    auto fire = [&](double offset) {
        for (Event* event : animation.getEvents())
            if (event->getTime() <= duration + kEpsilon && due(offset + event->getTime()))
                queue(entry, EventType_Event, event);
    };
    if (duration <= kEpsilon || !entry->m_loop) {
        fire(0);
        // An animation without length completes on its first step, and when looping again on each
        // step that moves time forward.
        bool reached = duration <= kEpsilon ? (fresh || (entry->m_loop && to > from)) : due(duration);
        // m_completed limits an entry that does not loop to one completion.
        if (reached && (entry->m_loop || !entry->m_completed)) {
            entry->m_completed = true;
            queue(entry, EventType_Complete);
        }
        return;
    }
    // A step from 1.5 to 4.5 with duration 2 visits loops 0 to 2 and queues completions at 2 and
    // 4.
    long long first = fresh ? 0 : static_cast<long long>(std::floor((from + kEpsilon) / duration));
    long long last = static_cast<long long>(std::floor((to + kEpsilon) / duration));
    if (last - first > kMaxLoopsPerStep) {
        log("AnimationState: '%s' step of %lld loops cut to %lld", animation.getName().c_str(), last - first,
            kMaxLoopsPerStep);
        // Keeps the latest loops; callbacks of the earlier ones are dropped.
        first = last - kMaxLoopsPerStep;
    }
    for (long long loop = first; loop <= last; ++loop) {
        fire(loop * duration);
        // Queued after the loop's own events and before those of the next loop, so an event at
        // time 0 follows the completion of the loop before.
        if (due((loop + 1) * duration)) {
            entry->m_completed = true;
            queue(entry, EventType_Complete);
        }
    }
}

void AnimationState::applyEntry(Skeleton& skeleton, const TrackEntry& entry)
{
    // getAnimationTime goes through trackTime, so a parked entry is posed at its current time.
    entry.m_animation->apply(skeleton, entry.getAnimationTime());
}

void AnimationState::applyEntryAttachments(Skeleton& skeleton, const TrackEntry& entry)
{
    entry.m_animation->applyAttachments(skeleton, entry.getAnimationTime());
}

void AnimationState::settle() const
{
    // The hook is optional. It is run before a current entry leaves its track.
    if (m_settle)
        m_settle();
}

void AnimationState::drain()
{
    // A callback may change tracks and end up here again. Its callbacks are already in the queue
    // and the outer loop delivers them, so the order is kept.
    if (m_draining)
        return;
    m_draining = true;
    // The size is read on each pass because callbacks can append to the queue.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        // Copied, since an append during the call can move the queue's storage.
        Callback callback = m_queue[i];
        callback.entry->m_listeners.notify(callback.entry, callback.type, callback.event);
        if (m_handler)
            m_handler(callback.entry, callback.type, callback.event);
        if (callback.type == EventType_Dispose) {
            // Listed only after both listener and handler have run; the entry itself is deleted
            // later by deleteDisposed.
            m_disposed.push_back(callback.entry);
            m_anyDisposed = true;
        }
    }
    m_queue.clear();
    m_anyQueued = false;
    m_draining = false;
}

} // namespace eng::spine
