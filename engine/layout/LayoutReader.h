#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace eng {

class LayoutLoader;
class Node;

// Builds node trees from layout documents, following nested layouts (cycles are cut).
class LayoutReader {
public:
    explicit LayoutReader(LayoutLoader& loader) : m_loader(loader) {}

    // The tree of a file (autoreleased), or null when the file is missing or broken.
    Node* readFile(const std::string& file);

private:
    Node* readDocument(const rapidjson::Document& doc);
    Node* readNode(const rapidjson::Value& json, int depth);
    Node* readNested(const rapidjson::Value& json, int depth);
    void readChildren(Node* parent, const rapidjson::Value& json, int depth);
    void runNestedTimeline(Node* root, const rapidjson::Value& json, const rapidjson::Document& doc,
                           const std::string& file);

    LayoutLoader& m_loader;
    std::vector<std::string> m_stack;
};

} // namespace eng
