#pragma once

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

// One queued removal; keeps both nodes alive until it is carried out.
class RemoveChildElement : public eng::Ref {
public:
    bool init(eng::Node* node, eng::Node* parent)
    {
        m_pNode = node;
        m_pParent = parent;
        return node != nullptr;
    }

    eng::RefPtr<eng::Node> m_pParent; // null: the node's parent at removal time
    eng::RefPtr<eng::Node> m_pNode;
};

// Process-wide queue of node removals carried out after the frame has been drawn, for views
// that must leave the screen while code inside them is still running.
class TKRemoveChildManage {
public:
    static TKRemoveChildManage* sharedRemoveChildManage();
    // Drops the instance and its queue without removing anything (tests).
    static void destroyInstance();

    // Queues removing `node` from `parent` (its current parent when null). Nodes that are
    // not running are ignored.
    void RemoveChild(eng::Node* node, eng::Node* parent);
    // Carries out and empties the queue (engine hook, once per frame).
    void RemoveAllChild();

    std::size_t GetQueuedCount() const { return m_arrRemove.size(); }

private:
    TKRemoveChildManage() = default;
    static void SwitchOffInput(eng::Node* node);

    eng::Vector<RemoveChildElement*> m_arrRemove;
};
