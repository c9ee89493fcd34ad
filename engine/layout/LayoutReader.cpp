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

namespace eng {

namespace lj = layoutjson;
using rapidjson::Value;

namespace {

// Deeper node levels are dropped (a broken or hostile file must not exhaust the stack).
const int kMaxDepth = 128;

void loadSheets(const rapidjson::Document& doc)
{
    const Value* sheets = lj::member(doc, "sheets");
    if (!sheets || !sheets->IsArray())
        return;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const Value& sheet : sheets->GetArray())
        if (sheet.IsString() && !cache->isSpriteFramesWithFileLoaded(sheet.GetString()))
            cache->addSpriteFramesWithFile(sheet.GetString());
}

} // namespace

Node* LayoutReader::readFile(const std::string& file)
{
    rapidjson::Document doc;
    if (!m_loader.loadDocument(file, doc))
        return nullptr;
    m_stack.push_back(file);
    Node* root = readDocument(doc);
    m_stack.pop_back();
    return root;
}

Node* LayoutReader::readDocument(const rapidjson::Document& doc)
{
    loadSheets(doc);
    const Value* root = lj::member(doc, "root");
    return root ? readNode(*root, 0) : nullptr;
}

Node* LayoutReader::readNode(const Value& json, int depth)
{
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
    applyLayoutSizedKeys(node, json);
    readChildren(node, json, depth);
    return node;
}

void LayoutReader::readChildren(Node* parent, const Value& json, int depth)
{
    const Value* children = lj::member(json, "children");
    if (!children || !children->IsArray() || children->Empty())
        return;
    if (depth + 1 >= kMaxDepth) {
        log("LayoutLoader: nodes nested deeper than %d levels dropped", kMaxDepth);
        return;
    }
    for (const Value& c : children->GetArray()) {
        if (!c.IsObject())
            continue;
        Node* child = readNode(c, depth + 1);
        if (child)
            parent->addChild(child, child->getLocalZOrder());
    }
}

Node* LayoutReader::readNested(const Value& json, int depth)
{
    std::string file;
    Node* root = nullptr;
    rapidjson::Document doc;
    bool cycle = lj::readString(json, "file", file) &&
                 std::find(m_stack.begin(), m_stack.end(), file) != m_stack.end();
    if (cycle)
        log("LayoutLoader: %s includes itself; nested copy left empty", file.c_str());
    else if (!file.empty() && m_loader.loadDocument(file, doc)) {
        m_stack.push_back(file);
        root = readDocument(doc);
        m_stack.pop_back();
    }
    if (!root)
        root = Node::create();
    applyLayoutCommonKeys(root, json);
    readChildren(root, json, depth);
    setNestedLayoutRoot(root, true);
    if (!doc.IsNull() && doc.IsObject())
        runNestedTimeline(root, json, doc, file);
    return root;
}

void LayoutReader::runNestedTimeline(Node* root, const Value& json, const rapidjson::Document& doc,
                                     const std::string& file)
{
    const Value* data = lj::member(doc, "timeline");
    if (!data)
        return;
    Timeline* timeline = readTimeline(*data, file);
    if (!timeline)
        return;
    float speed = 1.0f;
    if (lj::readFloat(json, "innerSpeed", speed))
        timeline->setTimeSpeed(speed);
    timeline->setTag(root->getTag());
    root->runAction(timeline);
    bool autoPlay = false;
    std::string clip;
    lj::readBool(json, "autoPlay", autoPlay);
    if (!autoPlay)
        timeline->gotoFrameAndPause(0);
    else if (lj::readString(json, "clip", clip) && timeline->isAnimationInfoExists(clip))
        timeline->play(clip, true);
    else
        timeline->gotoFrameAndPlay(0, true);
}

} // namespace eng
