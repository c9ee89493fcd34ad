#include "engine/layout/LayoutTags.h"

#include <unordered_map>

#include "engine/2d/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace eng {

namespace {

struct NodeLayoutData {
    int actionTag = 0;
    bool nested = false;
    int innerActionTag = 0;
};

// Keyed by object id: ids are never reused, so a stale entry cannot match a newer node.
std::unordered_map<unsigned int, NodeLayoutData>& table()
{
    static std::unordered_map<unsigned int, NodeLayoutData> data;
    return data;
}

void store(const Node* node, const NodeLayoutData& data)
{
    if (data.actionTag == 0 && !data.nested)
        table().erase(node->getObjectId());
    else
        table()[node->getObjectId()] = data;
}

NodeLayoutData lookup(const Node* node)
{
    auto it = table().find(node->getObjectId());
    return it == table().end() ? NodeLayoutData{} : it->second;
}

} // namespace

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
    if (auto* scroll = dynamic_cast<const ui::ScrollView*>(node))
        return scroll->getChildren();
    return node->getChildren();
}

} // namespace eng
