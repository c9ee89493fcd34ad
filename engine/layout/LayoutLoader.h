#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RapidJson.h"

namespace eng {

class Node;
class Timeline;

// A parsed layout document, shared read-only by every tree built from it.
struct LayoutDocument {
    rapidjson::Document json;
    // The action tags the document's timeline has tracks for.
    std::set<int> trackTags;
};

// Loads layout documents (engine/layout/FORMAT.md) by the names the app uses
// ("interfaces/LoginLayer.csb"), found through Files.
//
// A file is parsed once: later loads of the same full path reuse the parsed document while the
// file keeps its size, modification time and inode; a changed file is read anew, a removed one
// is missing.
// Search path changes need no hook: a name that resolves to another full path is another entry.
class LayoutLoader {
public:
    static LayoutLoader* getInstance();
    // Forgets the parsed documents and which files were reported as missing or broken.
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

    // The parsed file; null (logged once per name) when missing or not a layout.
    std::shared_ptr<const LayoutDocument> loadDocument(const std::string& file);

    // Parsed documents are kept up to this many bytes of files; past it the cache starts over.
    static constexpr std::size_t kCacheBytes = 8u << 20;

private:
    // What a stat tells of a file: a change of any means the file was replaced or rewritten.
    struct FileStamp {
        long long size = -1;
        long long mtimeSec = 0;
        long long mtimeNsec = 0;
        unsigned long long inode = 0;
        unsigned long long device = 0;
        bool operator==(const FileStamp& o) const;
    };
    struct CacheEntry {
        FileStamp stamp;
        std::shared_ptr<const LayoutDocument> document;
    };

    LayoutLoader() = default;
    void reportOnce(const std::string& file, const std::string& problem);
    static bool stampOf(const std::string& fullPath, FileStamp& stamp);
    std::shared_ptr<const LayoutDocument> cached(const std::string& fullPath, const FileStamp& stamp);
    void forget(const std::string& fullPath);
    void forgetLocked(const std::string& fullPath);
    void keep(const std::string& fullPath, const FileStamp& stamp, std::shared_ptr<const LayoutDocument> document);
    std::shared_ptr<const LayoutDocument> parse(const std::string& file, const std::string& fullPath);

    std::mutex m_mutex;
    std::unordered_set<std::string> m_reported;
    std::unordered_map<std::string, CacheEntry> m_cache;
    std::size_t m_cacheBytes = 0;
};

} // namespace eng
