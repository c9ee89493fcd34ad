#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/RapidJson.h"

namespace eng {

class LayoutLoader;
class Node;
struct LayoutDocument;

// Builds node trees from layout documents, following nested layouts (cycles are cut).
class LayoutReader {
public:
    explicit LayoutReader(LayoutLoader& loader) : m_loader(loader) {}

    // The tree of a file (autoreleased), or null when the file is missing or broken.
    Node* readFile(const std::string& file);

private:
    Node* readNode(const rapidjson::Value& json, int depth);
    Node* readNested(const rapidjson::Value& json, int depth);
    void readChildren(Node* parent, const rapidjson::Value& json, int depth);
    Node* readRoot(const LayoutDocument& doc, const std::string& file);
    void applyActionTag(Node* node, const rapidjson::Value& json);
    void runNestedTimeline(Node* root, const rapidjson::Value& json, const rapidjson::Document& doc,
                           const std::string& file);

    LayoutLoader& m_loader;
    // Files being read, innermost last, with the action tags their timelines use.
    std::vector<std::string> m_stack;
    std::vector<const std::set<int>*> m_trackTags;
};

} // namespace eng
