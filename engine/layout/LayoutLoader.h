#pragma once

#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/RapidJson.h"

namespace eng {

class Node;
class Timeline;

// Loads layout documents (engine/layout/FORMAT.md) by the names the app uses
// ("interfaces/LoginLayer.csb"), found through Files.
class LayoutLoader {
public:
    static LayoutLoader* getInstance();
    // Forgets which files were reported as missing or broken.
    static void destroyInstance();

    // A new independent tree (autoreleased), or null when the file is missing or not a layout
    // (logged once per name). Loads the sprite sheets the layout names first.
    static Node* createNode(const std::string& file);
    // A new timeline (autoreleased) for the file's tree, or null when the file is missing, broken
    // or has no timeline. Run it on the tree's root: root->runAction(timeline).
    static Timeline* createTimeline(const std::string& file);
    // The sprite sheets (plists) the layout uses: its "sheets", then every plist its pictures,
    // nested layouts and timeline name, in first-use order. Empty for a missing file.
    static std::vector<std::string> getLayoutSheets(const std::string& file);

    // Parses the file into doc; false (logged once per name) when missing or not a layout.
    bool loadDocument(const std::string& file, rapidjson::Document& doc);

private:
    LayoutLoader() = default;
    void reportOnce(const std::string& file, const std::string& problem);

    std::mutex m_mutex;
    std::unordered_set<std::string> m_reported;
};

} // namespace eng
