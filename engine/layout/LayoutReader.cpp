/*
 * Walks a parsed layout document and builds its node tree, going back to the loader for each
 * nested layout it meets. readRoot pushes the file name and its timeline's action tags while that
 * file's nodes are read; the names reveal cycles and the tags decide which plain nodes keep an
 * action tag. readNode and readChildren recurse into each other, and readNested starts another
 * readRoot, then lays the outer file's keys over the result and starts the inner timeline.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/LayoutTags.h"
#include "engine/layout/LayoutWidgetReader.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineReader.h"
#include "engine/ui/Widget.h"

namespace eng {

namespace lj = layoutjson;
using JsonValue = rapidjson::Value;

namespace {

// Deeper node levels are dropped (a broken or hostile file must not exhaust the stack).
const int kMaxDepth = 128;

// Runs before any node is made, so that pictures naming a frame without a plist can find it.
void loadSheets(const rapidjson::Document& doc)
{
    const JsonValue* sheets = lj::member(doc, "sheets");
    if (!sheets || !sheets->IsArray())
        return;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const JsonValue& sheet : sheets->GetArray())
        if (sheet.IsString() && !cache->isSpriteFramesWithFileLoaded(sheet.GetString()))
            cache->addSpriteFramesWithFile(sheet.GetString());
}

} // namespace

Node* LayoutReader::readFile(const std::string& file)
{
    std::shared_ptr<const LayoutDocument> doc = m_loader.loadDocument(file);
    return doc ? readRoot(*doc, file) : nullptr;
}

Node* LayoutReader::readRoot(const LayoutDocument& doc, const std::string& file)
{
    loadSheets(doc.json);
    const JsonValue* root = lj::member(doc.json, "root");
    if (!root)
        return nullptr;
    m_stack.push_back(file);
    // Stores a pointer into doc, valid because the caller holds the document until readRoot
    // returns. The pushes and pops must stay paired.
    m_trackTags.push_back(&doc.trackTags);
    Node* node = readNode(*root, 0);
    m_trackTags.pop_back();
    m_stack.pop_back();
    return node;
}

// Widgets keep their action tag; other nodes get one only when the file's timeline uses it.
void LayoutReader::applyActionTag(Node* node, const JsonValue& json)
{
    int tag = 0;
    if (!lj::readInt(json, "actionTag", tag))
        return;
    // The innermost file's tags are the ones asked, so a tag used only by an outer timeline does
    // not count here.
    bool used = !m_trackTags.empty() && m_trackTags.back()->count(tag) > 0;
    if (used || dynamic_cast<ui::Widget*>(node))
        setLayoutActionTag(node, tag);
}

Node* LayoutReader::readNode(const JsonValue& json, int depth)
{
    // readString leaves this untouched when "type" is missing, so such a node is a plain Node.
    std::string type = "Node";
    lj::readString(json, "type", type);
    if (type == "Nested")
        return readNested(json, depth);
    Node* node = createLayoutTypedNode(type, json);
    if (!node) {
        log("LayoutLoader: unknown node type \"%s\" loaded as Node", type.c_str());
        node = Node::create();
    }
    applyLayoutCommonKeys(node, json);
    applyActionTag(node, json);
    // Comes after the common keys, which set the node's own size, and before the children are
    // added.
    applyLayoutSizedKeys(node, json);
    readChildren(node, json, depth);
    return node;
}

void LayoutReader::readChildren(Node* parent, const JsonValue& json, int depth)
{
    const JsonValue* children = lj::member(json, "children");
    if (!children || !children->IsArray() || children->Empty())
        return;
    // The root is at depth 0, so nodes at depth 127 are still built and their children are
    // dropped. Depth starts again at 0 in each nested file.
    if (depth + 1 >= kMaxDepth) {
        log("LayoutLoader: nodes nested deeper than %d levels dropped", kMaxDepth);
        return;
    }
    for (const JsonValue& c : children->GetArray()) {
        if (!c.IsObject())
            continue;
        Node* child = readNode(c, depth + 1);
        // The child's "z" was applied by readNode; passing it on keeps addChild from replacing it.
        if (child)
            parent->addChild(child, child->getLocalZOrder());
    }
}

Node* LayoutReader::readNested(const JsonValue& json, int depth)
{
    std::string file;
    Node* root = nullptr;
    std::shared_ptr<const LayoutDocument> doc;
    // m_stack holds only the files now being read, so using one layout twice side by side is no
    // cycle.
    bool cycle = lj::readString(json, "file", file) &&
                 std::find(m_stack.begin(), m_stack.end(), file) != m_stack.end();
    if (cycle)
        log("LayoutLoader: %s includes itself; nested copy left empty", file.c_str());
    else if (!file.empty() && (doc = m_loader.loadDocument(file)))
        root = readRoot(*doc, file);
    // A cycle, a missing file or an absent "file" key still gives an empty node, which takes the
    // outer keys and children.
    if (!root)
        root = Node::create();
    // Must be read before applyActionTag below can overwrite it with the outer tag. readRoot has
    // already popped the inner file, so that call checks the outer file's tags.
    int innerActionTag = getLayoutActionTag(root);
    applyLayoutCommonKeys(root, json);
    applyActionTag(root, json);
    readChildren(root, json, depth);
    setNestedLayoutRoot(root, true, innerActionTag);
    if (doc)
        runNestedTimeline(root, json, doc->json, file);
    return root;
}

void LayoutReader::runNestedTimeline(Node* root, const JsonValue& json, const rapidjson::Document& doc,
                                     const std::string& file)
{
    const JsonValue* data = lj::member(doc, "timeline");
    if (!data)
        return;
    Timeline* timeline = readTimeline(*data, file);
    if (!timeline)
        return;
    float speed = 1.0f;
    if (lj::readFloat(json, "innerSpeed", speed))
        timeline->setTimeSpeed(speed);
    // The common keys are already applied, so this is the tag the outer layout gave the node, if
    // it gave one.
    timeline->setTag(root->getTag());
    root->runAction(timeline);
    bool autoPlay = false;
    std::string clip;
    lj::readBool(json, "autoPlay", autoPlay);
    // Without autoPlay the tree is still posed at frame 0. With it, a missing or unknown "clip"
    // falls back to playing from frame 0.
    if (!autoPlay)
        timeline->gotoFrameAndPause(0);
    else if (lj::readString(json, "clip", clip) && timeline->isAnimationInfoExists(clip))
        timeline->play(clip, true);
    else
        timeline->gotoFrameAndPlay(0, true);
}

} // namespace eng
