/*
 * Keeps one record per target with the actions running on it, and steps them on each update. The
 * vector of records owns them and sets the stepping order, while the map finds a live record by
 * its target; a dropped record leaves the map at once but stays in the vector until compact()
 * recycles it. Steps may add or remove actions, so during a pass removals just null entries or
 * mark records dead, and the references given up wait in a list until the pass ends. The manager
 * holds a reference to each action and one to each target with a live record.
 */
#include "engine/2d/ActionManager.h"

#include <algorithm>

#include "engine/2d/Action.h"
#include "engine/2d/Node.h"
#include "engine/2d/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace eng {

struct ActionManager::Entry {
    Action* action = nullptr; // null once removed during a pass
    ActionInterval* interval = nullptr; // the action when it is an interval, stepped directly
    // Value of m_pass when the action was added; an entry is skipped in the pass with the same
    // number.
    uint64_t pass = 0;
};

struct ActionManager::TargetRecord {
    Node* target = nullptr;
    std::vector<Entry> actions;
    bool paused = false;
    bool dead = false;
};

namespace {
// Room made up front, so that the usual numbers of targets and actions grow nothing later.
constexpr std::size_t kSpareRoom = 64;
constexpr std::size_t kActionsPerTarget = 4;
} // namespace

ActionManager::ActionManager()
{
    m_targets.reserve(kSpareRoom);
    m_byTarget.reserve(kSpareRoom);
    m_spareRecords.reserve(kSpareRoom);
    m_spareNodes.reserve(kSpareRoom);
    m_releasedInPass.reserve(kSpareRoom);
    // Records and map nodes for the first targets, so that a short effect starting on a target
    // not seen before makes nothing. A record's address is its node's key until a target takes it.
    for (std::size_t i = 0; i < kSpareRoom; ++i) {
        // Entering the record in the map and extracting it again leaves the map empty but yields
        // an allocated node, which makeRecord() can later rekey.
        auto record = std::make_unique<TargetRecord>();
        record->actions.reserve(kActionsPerTarget);
        const Node* key = reinterpret_cast<const Node*>(record.get());
        m_spareNodes.push_back(m_byTarget.extract(m_byTarget.emplace(key, record.get()).first));
        m_spareRecords.push_back(std::move(record));
    }
}

ActionManager::~ActionManager()
{
    removeAllActions();
}

ActionManager::TargetRecord* ActionManager::findRecord(const Node* target) const
{
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) {
        log("ActionManager::addAction: null action or target ignored");
        return;
    }
    TargetRecord* record = findRecord(target);
    // The paused argument counts just for a target without a record; a target that has one keeps
    // its current state.
    if (!record)
        record = makeRecord(target, paused);
    for (const Entry& entry : record->actions) {
        if (entry.action == action) {
            log("ActionManager::addAction: action already running, ignored");
            return;
        }
    }
    action->retain();
    // The cast is done once here so that stepping needs none. The entry is in the list before
    // startWithTarget() runs, so code called from there already finds the action.
    record->actions.push_back(Entry{action, dynamic_cast<ActionInterval*>(action), m_pass});
    action->startWithTarget(target);
}

ActionManager::TargetRecord* ActionManager::makeRecord(Node* target, bool paused)
{
    std::unique_ptr<TargetRecord> record;
    if (m_spareRecords.empty()) {
        record = std::make_unique<TargetRecord>();
        record->actions.reserve(kActionsPerTarget);
    } else {
        record = std::move(m_spareRecords.back());
        m_spareRecords.pop_back();
    }
    record->target = target;
    record->paused = paused;
    record->dead = false;
    // Nodes and records run out separately: dropRecord() gives the node back at once, but the
    // record comes back later, in compact(). The one list may therefore be empty while the other
    // is not.
    if (m_spareNodes.empty()) {
        m_byTarget.emplace(target, record.get());
    } else {
        RecordMap::node_type node = std::move(m_spareNodes.back());
        m_spareNodes.pop_back();
        node.key() = target;
        node.mapped() = record.get();
        m_byTarget.insert(std::move(node));
    }
    // The map is keyed by the raw pointer, so the target must stay alive as long as its record is
    // live; dropRecord() gives this reference back.
    target->retain();
    m_targets.push_back(std::move(record));
    return m_targets.back().get();
}

void ActionManager::removeAt(TargetRecord& record, std::size_t index)
{
    Action* action = record.actions[index].action;
    // stepTarget() walks this list by index, so an erase during the pass would shift the entries
    // after it and make the walk miss one. A nulled entry keeps its place until compact().
    if (m_inPass) {
        record.actions[index].action = nullptr;
        m_needsCompact = true;
    } else {
        record.actions.erase(record.actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Nulled entries may still be in the list during a pass, so its size does not tell whether an
    // action is left.
    bool empty = std::none_of(record.actions.begin(), record.actions.end(),
                              [](const Entry& e) { return e.action != nullptr; });
    if (empty)
        dropRecord(record);
    // This gives back the reference taken in addAction(). dropRecord() has not done so, because
    // the entry was erased or nulled before it ran. Releasing last keeps the bookkeeping finished
    // before a destructor can run.
    releaseAfterPass(action);
}

void ActionManager::releaseAfterPass(Ref* object)
{
    if (m_inPass)
        m_releasedInPass.push_back(object);
    else
        object->release();
}

void ActionManager::dropRecord(TargetRecord& record)
{
    if (record.dead)
        return;
    // Set before the releases below, so that a nested call for the same record returns early and
    // stepTarget() stops walking it.
    record.dead = true;
    m_needsCompact = true;
    // Out of the map first: what a release runs finds no record for the target. The list keeps
    // its buffer for the record's next target.
    m_spareNodes.push_back(m_byTarget.extract(record.target));
    Node* target = record.target;
    for (std::size_t i = 0; i < record.actions.size(); ++i) {
        Action* action = record.actions[i].action;
        record.actions[i].action = nullptr;
        if (action)
            releaseAfterPass(action);
    }
    record.actions.clear();
    releaseAfterPass(target);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    // Looked up by the original target, which the base stop() and setTarget() leave alone, so an
    // action is still found after either.
    TargetRecord* record = findRecord(action->getOriginalTarget());
    if (!record)
        return;
    for (std::size_t i = 0; i < record->actions.size(); ++i) {
        if (record->actions[i].action == action) {
            removeAt(*record, i);
            return;
        }
    }
}

void ActionManager::removeAllActions()
{
    // The list is copied first because a release may add or drop records while the loop runs.
    std::vector<TargetRecord*> records;
    for (auto& record : m_targets)
        if (!record->dead)
            records.push_back(record.get());
    for (TargetRecord* record : records)
        dropRecord(*record);
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (TargetRecord* record = findRecord(target))
        dropRecord(*record);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    for (std::size_t i = 0; i < record->actions.size(); ++i) {
        Action* action = record->actions[i].action;
        if (action && action->getTag() == tag) {
            removeAt(*record, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return;
    // Collected first, since removeAt() may erase entries and so upset a direct walk of the list.
    std::vector<Action*> matches;
    for (const Entry& entry : record->actions)
        if (entry.action && entry.action->getTag() == tag)
            matches.push_back(entry.action);
    // Removing the last action drops the record and with it the manager's reference to the target,
    // which must outlast the loop.
    RefPtr<Node> keep(target);
    for (Action* action : matches)
        removeAction(action);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return nullptr;
    for (const Entry& entry : record->actions)
        if (entry.action && entry.action->getTag() == tag)
            return entry.action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record)
        return 0;
    return static_cast<std::size_t>(std::count_if(record->actions.begin(), record->actions.end(),
                                                  [](const Entry& e) { return e.action != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const
{
    std::size_t count = 0;
    // Dropped records are already out of the map, so this counts live ones alone, paused ones
    // included.
    for (const auto& entry : m_byTarget)
        count += getNumberOfRunningActionsInTarget(entry.first);
    return count;
}

void ActionManager::pauseTarget(Node* target)
{
    if (TargetRecord* record = findRecord(target))
        record->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (TargetRecord* record = findRecord(target))
        record->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    TargetRecord* record = findRecord(target);
    return record && record->paused;
}

void ActionManager::beginFrame()
{
    // Opens the pass number early, so actions added between here and update() wait a frame. With
    // m_pass at 5, this makes it 6, an action added now is stamped 6, and the coming update()
    // skips it; the next one runs as 7 and steps it. Without this call the action is stamped 5 and
    // update(), moving to 6, steps it at once.
    ++m_pass;
    m_frameBegun = true;
}

// Forced inline: a call to a function that only prefetches counts as free of effects and is dropped.
[[gnu::always_inline]] inline void ActionManager::prefetchAhead(std::size_t index) const
{
    // Records, targets and actions are scattered over the heap: each stage fetches what the
    // previous one brought in, so that stepping a target finds them in cache.
    constexpr std::size_t kAhead = 12;
    // At index 0 this fetches record 12, the target and list buffer of record 8, and the actions
    // of record 4. Record 8 was itself fetched four turns before its fields are read here.
    std::size_t count = m_targets.size();
    if (index + kAhead < count)
        __builtin_prefetch(m_targets[index + kAhead].get());
    if (index + kAhead * 2 / 3 < count) {
        const TargetRecord* record = m_targets[index + kAhead * 2 / 3].get();
        const char* target = reinterpret_cast<const char*>(record->target);
        __builtin_prefetch(target, 1);
        __builtin_prefetch(target + 64, 1);
        __builtin_prefetch(record->actions.data());
    }
    if (index + kAhead / 3 < count) {
        for (const Entry& entry : m_targets[index + kAhead / 3]->actions)
            __builtin_prefetch(entry.action, 1);
    }
}

void ActionManager::update(float dt)
{
    // Clears what was removed since the last pass, while no index into the lists is in use.
    compact();
    if (!m_frameBegun)
        ++m_pass;
    m_frameBegun = false;
    m_inPass = true;
    // The size is read again on every turn because a step may append records. Their actions carry
    // the current pass number, so they are visited but not stepped.
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        prefetchAhead(i);
        TargetRecord* record = m_targets[i].get();
        if (!record->dead && !record->paused)
            stepTarget(*record, dt);
    }
    // Cleared before the releases, so that removals made by destructors act directly; the closing
    // compact() then recycles the records they drop.
    m_inPass = false;
    // Outside the pass a release is done at once, so nothing joins the list while it empties.
    for (std::size_t i = 0; i < m_releasedInPass.size(); ++i)
        m_releasedInPass[i]->release();
    m_releasedInPass.clear();
    compact();
}

// What a step removes is released after the pass, so the target and its actions outlive it.
void ActionManager::stepTarget(TargetRecord& record, float dt)
{
    for (std::size_t i = 0; i < record.actions.size(); ++i) {
        // Tested before each action, since the previous one may have paused or dropped its own
        // target.
        if (record.dead || record.paused)
            return;
        // A copy, because a step that adds an action to this target can reallocate the list and
        // leave a reference dangling.
        const Entry entry = record.actions[i];
        Action* action = entry.action;
        if (!action || entry.pass == m_pass)
            continue;
        // The manager keeps the action alive through the pass.
        if (entry.interval)
            entry.interval->stepHeld(dt);
        else
            action->step(dt);
        // The dead test must come first: dropping a record empties its list, so index i would no
        // longer be valid.
        if (record.dead || record.actions[i].action != action)
            continue;
        if (entry.interval ? entry.interval->ended() : action->isDone()) {
            action->stop();
            // Tested again because stop() may itself remove the action, and a second removal would
            // release it twice.
            if (!record.dead && record.actions[i].action == action)
                removeAt(record, i);
        }
    }
}

void ActionManager::compact()
{
    // Does nothing during a pass, where update() and stepTarget() hold indexes and references into
    // these lists.
    if (!m_needsCompact || m_inPass)
        return;
    std::size_t kept = 0;
    // Closes the gaps in order. With four records and the second dead, record 0 stays, 2 moves to
    // 1 and 3 to 2; kept ends at 3 and the resize cuts the emptied last slot.
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i]->dead)
            m_spareRecords.push_back(std::move(m_targets[i]));
        else if (kept++ != i)
            m_targets[kept - 1] = std::move(m_targets[i]);
    }
    m_targets.resize(kept);
    for (auto& record : m_targets) {
        auto& actions = record->actions;
        actions.erase(std::remove_if(actions.begin(), actions.end(),
                                     [](const Entry& e) { return e.action == nullptr; }),
                      actions.end());
    }
    m_needsCompact = false;
}

} // namespace eng
