/*
 * Keeps an action tag and a nested-layout mark for nodes in a side table keyed by object id, so
 * that nodes without such data carry just a flag. Setters read the current entry, change their
 * part and store it back; store drops entries that hold nothing and keeps the flag in step. Action
 * tags of widgets bypass the table, while the nested mark uses it for widgets too.
 */
#include "engine/layout/LayoutTags.h"

#include <unordered_map>

#include "engine/2d/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace eng {

// Marks the nodes that have an entry, so that a node's destruction drops its entry and only
// those nodes look the table up.
class NodeLayoutMark {
public:
    static void set(Node* node, bool marked) { node->m_layoutData = marked; }
    static bool has(const Node* node) { return node->m_layoutData; }
};

namespace {

struct NodeLayoutData {
    int actionTag = 0;
    bool nested = false;
    int innerActionTag = 0;
};

// Keyed by object id. Never destroyed: nodes may still go during static destruction.
std::unordered_map<unsigned int, NodeLayoutData>& table()
{
    static auto* data = new std::unordered_map<unsigned int, NodeLayoutData>();
    return *data;
}

void store(Node* node, const NodeLayoutData& data)
{
    // Setting tag 0 on a node that is no nested root therefore removes its entry. innerActionTag
    // needs no test, as it is 0 whenever nested is false.
    const bool kept = data.actionTag != 0 || data.nested;
    if (kept)
        table()[node->getObjectId()] = data;
    else
        table().erase(node->getObjectId());
    NodeLayoutMark::set(node, kept);
}

// Returns a copy; a change takes effect only through store. Unmarked nodes skip the hash lookup.
NodeLayoutData lookup(const Node* node)
{
    if (!NodeLayoutMark::has(node))
        return NodeLayoutData{};
    auto it = table().find(node->getObjectId());
    return it == table().end() ? NodeLayoutData{} : it->second;
}

} // namespace

// Erases the entry but leaves the node's mark as it is, since the node is taken as const.
void forgetLayoutData(const Node* node) { table().erase(node->getObjectId()); }

std::size_t getLayoutDataCount() { return table().size(); }

void setLayoutActionTag(Node* node, int actionTag)
{
    if (!node)
        return;
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        widget->setActionTag(actionTag);
        return;
    }
    NodeLayoutData data = lookup(node);
    data.actionTag = actionTag;
    store(node, data);
}

int getLayoutActionTag(const Node* node)
{
    if (!node)
        return 0;
    if (auto* widget = dynamic_cast<const ui::Widget*>(node))
        return widget->getActionTag();
    return lookup(node).actionTag;
}

void setNestedLayoutRoot(Node* node, bool nested, int innerActionTag)
{
    if (!node)
        return;
    // Starts from the present data so that an action tag set earlier on a plain node survives. For
    // a widget the table's actionTag stays 0.
    NodeLayoutData data = lookup(node);
    data.nested = nested;
    data.innerActionTag = nested ? innerActionTag : 0;
    store(node, data);
}

int getNestedLayoutInnerActionTag(const Node* node)
{
    return node ? lookup(node).innerActionTag : 0;
}

bool isNestedLayoutRoot(const Node* node)
{
    return node && lookup(node).nested;
}

const Vector<Node*>& getLayoutChildren(const Node* node)
{
    // node must not be null. The cast makes the call go through ScrollView's own getChildren.
    if (auto* scroll = dynamic_cast<const ui::ScrollView*>(node))
        return scroll->getChildren();
    return node->getChildren();
}

} // namespace eng
