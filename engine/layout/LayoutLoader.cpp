/*
 * Turns layout file names into shared parsed documents, and from those into node trees, timelines
 * and sheet lists. Requests end up in loadDocument, which resolves the name, stats the file and
 * either reuses a cached document or parses the file anew. One mutex guards the cache, its byte
 * count and the set of reported names. It is not held during file reading or parsing, because
 * those steps report problems through reportOnce, which takes the same mutex.
 */
#include "engine/layout/LayoutLoader.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "engine/base/JsonParse.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/layout/TimelineReader.h"

namespace eng {

namespace lj = layoutjson;
using JsonValue = rapidjson::Value;

namespace {

LayoutLoader* s_instance = nullptr;

// Linear search rather than a set, so the list keeps first-use order. Empty names are skipped.
void addUnique(std::vector<std::string>& list, const std::string& item)
{
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Every "plist" named in the value, and the sheets of nested layouts (visited once each).
void collectSheets(LayoutLoader& loader, const JsonValue& value, std::vector<std::string>& sheets,
                   std::vector<std::string>& visited);

void collectFileSheets(LayoutLoader& loader, const std::string& file, std::vector<std::string>& sheets,
                       std::vector<std::string>& visited)
{
    // Marking the file before descending into it ends the recursion when layouts include each
    // other: A naming B naming A stops at the second A.
    if (std::find(visited.begin(), visited.end(), file) != visited.end())
        return;
    visited.push_back(file);
    std::shared_ptr<const LayoutDocument> doc = loader.loadDocument(file);
    if (!doc)
        return;
    const JsonValue* declared = lj::member(doc->json, "sheets");
    if (declared && declared->IsArray())
        for (const JsonValue& sheet : declared->GetArray())
            if (sheet.IsString())
                addUnique(sheets, sheet.GetString());
    // Runs after the declared "sheets", so those come first in the result and a plist found again
    // in the tree adds nothing.
    collectSheets(loader, doc->json, sheets, visited);
}

// Depth-first walk over the whole JSON value: an object's own "plist" is added before those of its
// members. Scalars end the recursion.
void collectSheets(LayoutLoader& loader, const JsonValue& value, std::vector<std::string>& sheets,
                   std::vector<std::string>& visited)
{
    if (value.IsArray()) {
        for (const JsonValue& item : value.GetArray())
            collectSheets(loader, item, sheets, visited);
        return;
    }
    if (!value.IsObject())
        return;
    std::string text;
    if (lj::readString(value, "plist", text))
        addUnique(sheets, text);
    // text is reused: "file" overwrites it only after it has compared equal to "Nested".
    if (lj::readString(value, "type", text) && text == "Nested" && lj::readString(value, "file", text))
        collectFileSheets(loader, text, sheets, visited);
    for (const auto& m : value.GetObject())
        if (m.value.IsObject() || m.value.IsArray())
            collectSheets(loader, m.value, sheets, visited);
}

// Tags come back as a set, so several tracks for one node count once. A document without a
// timeline or a tracks array gives an empty set.
std::set<int> trackActionTags(const rapidjson::Document& doc)
{
    std::set<int> tags;
    const JsonValue* timeline = lj::member(doc, "timeline");
    const JsonValue* tracks = timeline ? lj::member(*timeline, "tracks") : nullptr;
    if (!tracks || !tracks->IsArray())
        return tags;
    int tag = 0;
    for (const JsonValue& track : tracks->GetArray())
        if (lj::readInt(track, "actionTag", tag))
            tags.insert(tag);
    return tags;
}

} // namespace

LayoutLoader* LayoutLoader::getInstance()
{
    // After destroyInstance the next call builds a fresh loader with an empty cache.
    if (!s_instance)
        s_instance = new LayoutLoader();
    return s_instance;
}

void LayoutLoader::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

// Keyed by file name alone: once a name is reported, a different problem with the same file stays
// silent until the instance is destroyed.
void LayoutLoader::reportOnce(const std::string& file, const std::string& problem)
{
    {
        // The inner scope releases the mutex before logging.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reported.insert(file).second)
            return;
    }
    log("LayoutLoader: %s: %s", file.c_str(), problem.c_str());
}

bool LayoutLoader::FileStamp::operator==(const FileStamp& o) const
{
    return size == o.size && mtimeSec == o.mtimeSec && mtimeNsec == o.mtimeNsec && inode == o.inode &&
           device == o.device;
}

bool LayoutLoader::stampOf(const std::string& fullPath, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(fullPath.c_str(), &info) != 0)
        return false;
#ifdef __APPLE__
    // Apple's stat names the nanosecond modification time differently.
    const timespec& mtime = info.st_mtimespec;
#else
    const timespec& mtime = info.st_mtim;
#endif
    stamp.size = static_cast<long long>(info.st_size);
    stamp.mtimeSec = static_cast<long long>(mtime.tv_sec);
    stamp.mtimeNsec = static_cast<long long>(mtime.tv_nsec);
    stamp.inode = static_cast<unsigned long long>(info.st_ino);
    stamp.device = static_cast<unsigned long long>(info.st_dev);
    return true;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::cached(const std::string& fullPath, const FileStamp& stamp)
{
    // The shared_ptr is copied under the lock, so the caller's document outlives a later eviction.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_cache.find(fullPath);
    return it != m_cache.end() && it->second.stamp == stamp ? it->second.document : nullptr;
}

// The caller must hold m_mutex; std::mutex cannot be locked twice by one thread, hence the
// separate forget.
void LayoutLoader::forgetLocked(const std::string& fullPath)
{
    auto it = m_cache.find(fullPath);
    if (it == m_cache.end())
        return;
    // Subtracts the size recorded when the entry was added, not the file's present size, so
    // m_cacheBytes stays the sum over the entries.
    m_cacheBytes -= static_cast<std::size_t>(it->second.stamp.size);
    m_cache.erase(it);
}

void LayoutLoader::forget(const std::string& fullPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    forgetLocked(fullPath);
}

void LayoutLoader::keep(const std::string& fullPath, const FileStamp& stamp,
                        std::shared_ptr<const LayoutDocument> document)
{
    std::size_t bytes = static_cast<std::size_t>(stamp.size);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The old entry goes first: its bytes must not count twice, and emplace below would not
    // replace an existing key.
    forgetLocked(fullPath);
    if (bytes > kCacheBytes)
        return;
    // With 6 MiB cached and a 3 MiB file arriving, 9 exceeds the 8 MiB limit, so everything is
    // dropped and the cache holds just the new 3 MiB. A file above the limit on its own has
    // already returned, leaving the other entries alone.
    if (m_cacheBytes + bytes > kCacheBytes) {
        m_cache.clear();
        m_cacheBytes = 0;
    }
    m_cache.emplace(fullPath, CacheEntry{stamp, std::move(document)});
    m_cacheBytes += bytes;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::parse(const std::string& file, const std::string& fullPath)
{
    auto document = std::make_shared<LayoutDocument>();
    // Parsed in place inside the shared document; callers receive it as const, so trackTags must
    // be filled before returning.
    rapidjson::Document& doc = document->json;
    std::string error;
    if (!parseJson(Files::getInstance()->getStringFromFile(fullPath), doc, &error)) {
        reportOnce(file, "not a layout document (" + error + ")");
        return nullptr;
    }
    if (!doc.IsObject()) {
        reportOnce(file, "not a layout document (no JSON object)");
        return nullptr;
    }
    const JsonValue* root = lj::member(doc, "root");
    if (!root || !root->IsObject()) {
        reportOnce(file, "layout document without a root node");
        return nullptr;
    }
    document->trackTags = trackActionTags(doc);
    return document;
}

std::shared_ptr<const LayoutDocument> LayoutLoader::loadDocument(const std::string& file)
{
    std::string fullPath = file.empty() ? std::string() : Files::getInstance()->fullPathForFilename(file);
    FileStamp stamp;
    // The stamp is taken before parsing. If the file changes while it is read, the next load sees
    // another stamp and parses again.
    if (fullPath.empty() || !stampOf(fullPath, stamp)) {
        forget(fullPath);
        reportOnce(file, "layout file missing");
        return nullptr;
    }
    if (std::shared_ptr<const LayoutDocument> document = cached(fullPath, stamp))
        return document;
    std::shared_ptr<const LayoutDocument> document = parse(file, fullPath);
    if (document)
        keep(fullPath, stamp, document);
    else
        forget(fullPath);
    return document;
}

Node* LayoutLoader::createNode(const std::string& file)
{
    // A reader per call, so the stack it uses to detect cycles starts empty.
    LayoutReader reader(*getInstance());
    return reader.readFile(file);
}

Timeline* LayoutLoader::createTimeline(const std::string& file)
{
    std::shared_ptr<const LayoutDocument> doc = getInstance()->loadDocument(file);
    if (!doc)
        return nullptr;
    // data points into doc, which must stay held until readTimeline returns.
    const JsonValue* data = lj::member(doc->json, "timeline");
    return data ? readTimeline(*data, file) : nullptr;
}

std::vector<std::string> LayoutLoader::getLayoutSheets(const std::string& file)
{
    std::vector<std::string> sheets;
    std::vector<std::string> visited;
    collectFileSheets(*getInstance(), file, sheets, visited);
    return sheets;
}

} // namespace eng
