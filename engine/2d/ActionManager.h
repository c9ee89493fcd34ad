#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;
class Ref;

// Runs actions once per frame: targets in the order of their first running action, actions in
// start order. An action added during a frame first steps in the next frame.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target (retains both).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Marks the start of a frame: actions added from here on first step in the next frame.
    // update() without a preceding beginFrame() starts a frame of its own.
    void beginFrame();
    void update(float dt);

private:
    struct Entry;
    struct TargetRecord;

    TargetRecord* findRecord(const Node* target) const;
    TargetRecord* makeRecord(Node* target, bool paused);
    void removeAt(TargetRecord& record, std::size_t index);
    void dropRecord(TargetRecord& record);
    // At once, or after the pass under way.
    void releaseAfterPass(Ref* object);
    void stepTarget(TargetRecord& record, float dt);
    void prefetchAhead(std::size_t index) const;
    void compact();

    using RecordMap = std::unordered_map<const Node*, TargetRecord*>;

    std::vector<std::unique_ptr<TargetRecord>> m_targets;
    RecordMap m_byTarget;
    // Dropped records and their map nodes, kept for the next targets: a target whose actions
    // end and start again (a pulse each second) makes and frees nothing.
    std::vector<std::unique_ptr<TargetRecord>> m_spareRecords;
    std::vector<RecordMap::node_type> m_spareNodes;
    uint64_t m_pass = 0;
    bool m_inPass = false;
    bool m_frameBegun = false;
    bool m_needsCompact = false;
    std::vector<Ref*> m_releasedInPass;
};

} // namespace eng
