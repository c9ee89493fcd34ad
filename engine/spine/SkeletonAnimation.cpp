/*
 * Plays animation tracks on a skeleton as a node and avoids work while nothing visible can change.
 * A frame's update steps the state, poses the skeleton if the node is shown, and delivers the
 * queued callbacks last. When nothing falls due for a while the node rests: frames are only
 * counted, here or by the scheduler, and their steps are replayed later. Code that reads the
 * tracks must call wake() first, and code that reads or changes the pose must call settlePose().
 * Both rely on the state and skeleton that a successful init makes together.
 */
#include "engine/spine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonDataCache.h"
#include "engine/spine/SkeletonLog.h"

namespace eng::spine {

void DebugRenderer::clear()
{
    // The vectors keep their capacity, so drawing shapes each frame need not allocate again.
    m_lines.clear();
    m_points.clear();
}

namespace {
template <typename Init>
SkeletonAnimation* createWith(Init init)
{
    auto* node = new SkeletonAnimation();
    if (init(node)) {
        node->autorelease();
        return node;
    }
    // Deleted directly, as a node whose init failed was never handed to autorelease.
    delete node;
    return nullptr;
}
} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile,
                                                         float scale)
{
    return createWith([&](SkeletonAnimation* node) { return node->initWithJsonFile(skeletonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale)
{
    return createWith([&](SkeletonAnimation* node) { return node->initWithBinaryFile(skeletonFile, atlasFile, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(const SkeletonData* data, bool ownsData)
{
    return createWith([&](SkeletonAnimation* node) { return node->initWithData(data, ownsData); });
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation()
{
    // The skeleton refers to the data, so it goes before data the node owns. Data loaded from
    // files is shared and is let go with m_files instead.
    m_state.reset();
    m_skeleton.reset();
    if (m_ownsData)
        delete m_data;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    return initWithFiles(false, skeletonFile, atlasFile, scale);
}

bool SkeletonAnimation::initWithBinaryFile(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    return initWithFiles(true, skeletonFile, atlasFile, scale);
}

bool SkeletonAnimation::initWithFiles(bool binary, const std::string& skeletonFile, const std::string& atlasFile,
                                      float scale)
{
    // A node is loaded once; a second try is refused before the files are read.
    if (m_data)
        return false;
    std::string error;
    std::shared_ptr<const SkeletonFiles> files =
        SkeletonDataCache::getInstance().load(binary, skeletonFile, atlasFile, scale, error);
    if (!files) {
        logLoadFailureOnce(skeletonFile, "SkeletonAnimation: cannot load '" + skeletonFile + "': " + error);
        return false;
    }
    if (!initWithData(files->data.get()))
        return false;
    // Keeps the shared files for the node's life, as m_data and m_atlas are plain pointers into
    // them. Until here the local pointer held them.
    m_files = std::move(files);
    m_atlas = m_files->atlas.get();
    return true;
}

bool SkeletonAnimation::initWithData(const SkeletonData* data, bool ownsData)
{
    // On failure nothing is stored, so even with ownsData the caller still has the data to delete.
    if (!data || m_data || !Node::init())
        return false;
    m_data = data;
    m_ownsData = ownsData;
    m_skeleton = std::make_unique<Skeleton>(*data);
    m_state.emplace();
    // The handler and both hooks capture the bare node, which works because the state is a member
    // and ends with it.
    m_state->setHandler([this](TrackEntry* entry, EventType type, Event* event) {
        onAnimationStateEvent(entry, type, event);
    });
    m_state->setSettleHook([this] { settlePose(); });
    m_state->setWakeHook([this] { replayRest(); });
    completionsHeardChanged();
    return true;
}

void SkeletonAnimation::setCompleteListener(const CompleteListener& listener)
{
    m_listeners.set(m_listeners.complete, listener);
    completionsHeardChanged();
}

bool SkeletonAnimation::hearsCompletions() const
{
    if (m_listeners.holds(m_listeners.complete))
        return true;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    auto* self = const_cast<SkeletonAnimation*>(this);
    // GCC turns the bound member into the address of the function this object really calls. If it
    // is not this class's, a subclass overrides it and may hear completions, unless it named
    // itself in m_plainEvents.
    const EventFn own = reinterpret_cast<EventFn>(self->*(&SkeletonAnimation::onAnimationStateEvent));
    return own != reinterpret_cast<EventFn>(&SkeletonAnimation::onAnimationStateEvent) && own != m_plainEvents;
#pragma GCC diagnostic pop
#else
    // Without that conversion an override cannot be ruled out, so completions count as heard.
    return true;
#endif
}

void SkeletonAnimation::completionsHeardChanged()
{
    // Before init there is no state to tell; initWithData() calls here again once it has made one.
    if (m_state)
        m_state->setHandlerHearsCompletes(hearsCompletions());
}

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    scheduleFrameUpdate();
}

void SkeletonAnimation::onExit()
{
    // Collects the frames skipped so far before the base class handles the exit.
    endSkip();
    Node::onExit();
}

void SkeletonAnimation::scheduleFrameUpdate()
{
    // Looked up at each entry, when the subclass constructors are done and have had their chance
    // to set m_plainUpdate.
    m_plainSchedule = findPlainUpdate();
    getScheduler()->scheduleUpdate(this, 0, !m_running, [this](float dt) {
        // rests() does more than ask: when true, it has already counted this frame as owed, so
        // update() must not step it again.
        if (m_plainSchedule && rests(dt * m_timeScale)) {
            if (m_followsSlots && !m_followRests)
                followAtRest();
            return;
        }
        // Tells update() that the schedule calls it. update() clears the flag at once, so a direct
        // update() from a callback counts as a direct one.
        m_frameUpdate = true;
        update(dt);
        m_frameUpdate = false;
        if (m_frameHold) {
            // The release may delete the node, so the flag is cleared first and nothing after it
            // touches a member.
            m_frameHold = false;
            release();
        }
    });
}

bool SkeletonAnimation::findPlainUpdate()
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    const UpdateFn own = reinterpret_cast<UpdateFn>(this->*(&Node::update));
    return own == reinterpret_cast<UpdateFn>(&SkeletonAnimation::update) || (m_plainUpdate && own == m_plainUpdate);
#pragma GCC diagnostic pop
#else
    // The answer no is the cautious one: update() is then called every frame and checks for a rest
    // itself.
    return false;
#endif
}

void SkeletonAnimation::update(float dt)
{
    bool frameUpdate = m_frameUpdate;
    m_frameUpdate = false;
    if (!m_skeleton) // made with the state
        return;
    const float step = dt * m_timeScale;
    // Holds the frame when a subclass's update, called by a schedule that is not plain, comes
    // through here. After a plain schedule the check has just failed and fails again.
    if (frameUpdate && rests(step))
        return;
    // The owed steps go in before this one, so the tracks pass through the same times as without a
    // rest.
    wake();
    // A direct call holds the node here; the frame's schedule holds it from the callbacks on.
    RefPtr<SkeletonAnimation> keep(frameUpdate ? nullptr : this);
    // The bones, likely read by the pose, load while the tracks step.
    if (m_posedBones || m_bonesOut)
        m_skeleton->prefetchBones();
    m_state->update(step, frameUpdate);
    const bool shown = isShownInTree();
    if (shown) {
        pose();
    } else {
        // Bones and colours wait for a read or a draw; stepped attachment keys depend on every
        // frame's pose, so they go on.
        m_state->applyAttachments(*m_skeleton);
        m_posePending = true;
    }
    // A frame with callbacks never starts a rest, since a listener may change the tracks.
    if (!m_state->hasQueuedCallbacks()) {
        if (frameUpdate)
            beginRest(step, shown);
        return;
    }
    // An update() nested in a callback arrives with frameUpdate false and holds the node through
    // keep, so the schedule's single release matches this single retain.
    if (frameUpdate && !m_frameHold) {
        retain();
        m_frameHold = true;
    }
    // Comes after the pose, so a listener that reads bones gets this frame's values; on a hidden
    // node the read makes the put-off pose first.
    m_state->drain();
}

namespace {
constexpr uint32_t kMaxOwedSteps = 600; // bounds a replay
} // namespace

// Bones handed out are read every frame: such a node does not rest. Nor does one that
// follows a moving pose; one whose followed nodes may be changed from outside follows them
// through its rest.
void SkeletonAnimation::beginRest(float step, bool shown)
{
    if (m_bonesOut || m_state->keysSlots())
        return;
    // Keyed bones move with time, so they allow a rest only while hidden and with no slots
    // followed.
    const bool keys = m_state->keysAny();
    if (keys && (shown || m_followsSlots))
        return;
    const double span = m_state->findRestSpan();
    // Well inside the span: the held steps add up as the tracks would add them.
    const double left = span * (1 - 1e-9) - 1e-7;
    // A span of 2 seconds leaves just under 2. Written as a negated test, it also turns down a
    // value that is not a number.
    if (!(left > step))
        return;
    m_restLeft = left;
    m_restStep = step;
    // Runs before m_resting is set, so the wake() inside it does not replay the rest being set up.
    if (m_followsSlots)
        settlePose(); // the follow reads the bones next, a hidden node's pose put off or not
    m_restHidden = keys;
    m_restEdits = Animation::getEditCount();
    m_restTreeEdits = getTreeEditCount();
    m_owedSteps = 0;
    m_resting = true;
    m_state->rest();
    skipRest();
}

bool SkeletonAnimation::rests(float step)
{
    // Must come first: the tests below read the owed steps and the time left, which lack the
    // skipped frames until then.
    endSkip();
    // The step must match exactly, as the replay repeats one step for all owed frames. A refusal
    // does not end the rest; the wake() in update() does that.
    if (!m_resting || m_bonesOut || step != m_restStep || !(step < m_restLeft) || m_owedSteps >= kMaxOwedSteps ||
        Animation::getEditCount() != m_restEdits || (m_restHidden && getTreeEditCount() != m_shownTreeEdits) ||
        (m_followsSlots && m_followRests && getTreeEditCount() != m_restTreeEdits))
        return false;
    m_restLeft -= step;
    ++m_owedSteps;
    skipRest();
    return true;
}

// Each skipped frame must pass the checks of rests(): its step below the time left (a step
// to spare), the owed steps within their bound. A hidden rest, and that of a node that follows
// slots, end with edits of the tree.
void SkeletonAnimation::skipRest()
{
    if (!m_plainSchedule || m_restHidden || m_followsSlots || m_bonesOut || !(m_restStep > 0))
        return;
    // With 1.0 left and steps of 0.25 the fit is 4 - 1 = 3: rests() too would pass at 1.0, 0.75
    // and 0.5 and refuse at 0.25.
    const double fit = std::floor(m_restLeft / m_restStep) - 1;
    if (!(fit >= 1))
        return;
    // The fit can be huge or infinite when nothing falls due, so it is cut to 1e6 before the cast,
    // which could not hold it. The bound on owed steps then decides.
    const uint32_t passes = std::min<uint32_t>(kMaxOwedSteps - m_owedSteps, static_cast<uint32_t>(std::min(fit, 1e6)));
    m_skipping = getScheduler()->skipUpdates(this, passes, Animation::getEditCounter());
}

void SkeletonAnimation::endSkip() const
{
    if (!m_skipping)
        return;
    m_skipping = false;
    // Gives the number of frames skipped, each worth one rest step: 40 frames of 0.016 take 0.64
    // off the time left.
    const uint32_t skipped = getScheduler()->resumeUpdates(const_cast<SkeletonAnimation*>(this));
    m_owedSteps += skipped;
    m_restLeft -= static_cast<double>(m_restStep) * skipped;
}

// The held frames' steps, as those frames would have made them (they queue nothing).
void SkeletonAnimation::replayRest() const
{
    // The skipped frames must join the owed steps before these are replayed. m_resting is cleared
    // ahead of the calls into the state, so a wake() reached from them returns at once.
    endSkip();
    m_resting = false;
    m_state->awake();
    m_state->stepQuietly(m_restStep, m_owedSteps);
    m_owedSteps = 0;
}

bool SkeletonAnimation::findShownInTree() const
{
    m_shown = true;
    // Stops at the first hidden node on the way up. The answer is kept with the tree's edit count,
    // so isShownInTree() walks again only after an edit.
    for (const Node* node = this; node && m_shown; node = node->getParent())
        m_shown = node->isVisible();
    m_shownTreeEdits = getTreeEditCount();
    return m_shown;
}

// The world values change only with the local ones: keyed by the tracks, or set from outside
// (on bones handed out) or by the setup poses, which update them at once.
void SkeletonAnimation::pose() const
{
    // Says whether the tracks keyed any bone; if not, and no bone was handed out, the world values
    // still hold.
    m_posedBones = m_state->apply(*m_skeleton);
    if (m_posedBones || m_bonesOut) {
        m_skeleton->updateWorldTransform();
        ++m_worldPoses;
    }
    m_posePending = false;
}

// A rest holds a pose that does not change with time unless one is pending.
void SkeletonAnimation::settlePose() const
{
    if (!m_posePending)
        return;
    // A hidden rest can have both a pending pose and owed steps; the tracks must catch up before
    // they are applied.
    wake();
    pose();
}

Skeleton* SkeletonAnimation::getSkeleton() const
{
    // The skipping must stop here, as m_bonesOut forbids a rest from now on. Nothing in this class
    // clears that flag again, so the node steps and updates its world values in each shown frame.
    endSkip();
    settlePose();
    m_bonesOut = true;
    return m_skeleton.get();
}

void SkeletonAnimation::draw()
{
    // Done even with no debug flag on, so a node drawn after being hidden has its current pose.
    settlePose();
    uint32_t flags = 0;
    if (m_debugSlots)
        flags |= DebugFlag_Slots;
    if (m_debugBones)
        flags |= DebugFlag_Bones;
    if (!flags || !m_skeleton)
        return;
    m_debugRenderer.clear();
    drawDebug(&m_debugRenderer, getVisitedWorldTransform(), flags);
}

void SkeletonAnimation::drawDebug(DebugRenderer* renderer, const AffineTransform& transform, uint32_t flags)
{
    if (!renderer || !m_skeleton)
        return;
    // Needed for direct calls; after draw() there is nothing left to settle.
    settlePose();
    if (flags & DebugFlag_Slots)
        for (const auto& slot : m_skeleton->getSlots())
            if (slot->getAttachment()) {
                const Bone& bone = slot->getBone();
                renderer->drawPoint(transform.apply({bone.getWorldX(), bone.getWorldY()}));
            }
    if (flags & DebugFlag_Bones)
        for (const auto& bone : m_skeleton->getBones()) {
            Vec2 from = transform.apply({bone->getWorldX(), bone->getWorldY()});
            // The tip lies at (length, 0) in the bone's own space: a bone of length 5 at (10, 0),
            // turned by 90 degrees, ends at (10, 5) before the node's transform.
            renderer->drawLine(from, transform.apply(bone->localToWorld({bone->getLength(), 0})));
        }
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    Animation* animation = findAnimationData(name);
    if (!animation) {
        log("SkeletonAnimation: animation '%s' not found", name.c_str());
        return nullptr;
    }
    // Keeps the node alive if a listener called from the state releases it. The state needs no
    // check here: an animation was found, so the data is set, and init makes the state along with
    // it.
    RefPtr<SkeletonAnimation> keep(this);
    return m_state->setAnimation(track, animation, loop);
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    Animation* animation = findAnimationData(name);
    if (!animation) {
        log("SkeletonAnimation: animation '%s' not found", name.c_str());
        return nullptr;
    }
    RefPtr<SkeletonAnimation> keep(this);
    return m_state->addAnimation(track, animation, loop, delay);
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const { return m_state ? m_state->getCurrent(track) : nullptr; }

void SkeletonAnimation::clearTracks()
{
    if (!m_state)
        return;
    // The clearing may reach listeners as well, so the node is held until the call returns.
    RefPtr<SkeletonAnimation> keep(this);
    m_state->clearTracks();
}

void SkeletonAnimation::clearTrack(int track)
{
    if (!m_state)
        return;
    RefPtr<SkeletonAnimation> keep(this);
    m_state->clearTrack(track);
}

float SkeletonAnimation::findAnimation(const std::string& name) const
{
    Animation* animation = findAnimationData(name);
    // An animation of zero length answers 0 too, so 0 alone does not tell that the name is
    // unknown.
    return animation ? animation->getDuration() : 0.0f;
}

Animation* SkeletonAnimation::findAnimationData(const std::string& name) const
{
    return m_data ? m_data->findAnimation(name) : nullptr;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const
{
    return m_data ? m_data->getAnimationNames() : std::vector<std::string>();
}

std::vector<std::string> SkeletonAnimation::getSlotNames() const
{
    return m_data ? m_data->getSlotNames() : std::vector<std::string>();
}

Slot* SkeletonAnimation::findSlot(const std::string& name) const
{
    if (!m_skeleton)
        return nullptr;
    // The returned slot is a plain pointer into the skeleton, so its values are brought up to date
    // first. As in getSkeleton(), the node then counts as having handed out its parts.
    settlePose();
    endSkip();
    m_bonesOut = true;
    return m_skeleton->findSlot(name);
}

Bone* SkeletonAnimation::findBone(const std::string& name) const
{
    if (!m_skeleton)
        return nullptr;
    settlePose();
    endSkip();
    // The caller may move the bone at any time, so from now on each pose checks the world values
    // even if the tracks key no bones.
    m_bonesOut = true;
    return m_skeleton->findBone(name);
}

bool SkeletonAnimation::setSkin(const std::string& name)
{
    if (!m_skeleton)
        return false;
    // An empty name means no skin, which leaves the default one; an unknown name fails and changes
    // nothing.
    Skin* skin = name.empty() ? nullptr : m_data->findSkin(name);
    if (!name.empty() && !skin)
        return false;
    settlePose();
    m_skeleton->setSkin(skin);
    return true;
}

void SkeletonAnimation::setToSetupPose()
{
    if (m_skeleton) {
        // A pose put off must be made before the reset. Left pending, it would come at the next
        // read and lay its keys over the setup values. The tracks still write what they key at the
        // next pose.
        settlePose();
        m_skeleton->setToSetupPose();
        m_skeleton->updateWorldTransform();
        ++m_worldPoses;
    }
}

void SkeletonAnimation::setBonesToSetupPose()
{
    if (m_skeleton) {
        settlePose();
        m_skeleton->setBonesToSetupPose();
        // Done at once, as a later pose that keys no bones may leave the world values alone.
        m_skeleton->updateWorldTransform();
        ++m_worldPoses;
    }
}

void SkeletonAnimation::setSlotsToSetupPose()
{
    if (!m_skeleton)
        return;
    settlePose();
    // Slots do not enter the world values, so no bone update follows.
    m_skeleton->setSlotsToSetupPose();
}

bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName)
{
    if (!m_skeleton)
        return false;
    // Makes the put-off pose first, so that its attachment keys cannot replace this choice at the
    // next read.
    settlePose();
    return m_skeleton->setAttachment(slotName, attachmentName);
}

void SkeletonAnimation::updateWorldTransform()
{
    if (!m_skeleton)
        return;
    settlePose();
    // For callers that changed bones they were handed. Bones whose inputs are unchanged are passed
    // over, yet the count goes up on each call.
    m_skeleton->updateWorldTransform();
    ++m_worldPoses;
}

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, const StartListener& listener)
{
    // A null entry is ignored, so the result of setAnimation() can be passed on unchecked; the
    // other track setters do the same.
    if (entry)
        entry->setStartListener(listener);
}

void SkeletonAnimation::setTrackInterruptListener(TrackEntry* entry, const InterruptListener& listener)
{
    if (entry)
        entry->setInterruptListener(listener);
}

void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, const EndListener& listener)
{
    if (entry)
        entry->setEndListener(listener);
}

void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener)
{
    if (entry)
        entry->setCompleteListener(listener);
}

void SkeletonAnimation::setTrackDisposeListener(TrackEntry* entry, const DisposeListener& listener)
{
    if (entry)
        entry->setDisposeListener(listener);
}

void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, const EventListener& listener)
{
    if (entry)
        entry->setEventListener(listener);
}

void SkeletonAnimation::onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event)
{
    // An override that does not call this one keeps the callbacks from the node's own listeners.
    m_listeners.notify(entry, type, event);
}

} // namespace eng::spine
