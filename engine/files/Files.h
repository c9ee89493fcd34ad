#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Data.h"
#include "engine/base/Value.h"
#include "engine/files/ReportedNames.h"

namespace eng {

// File access for resources (found through search paths) and for the writable folder.
//
// Search paths are kept as full folder paths ending in "/". The first entry is the
// resource root; by default it is "<source dir>/res/" (the RAVENMOOR_SOURCE_DIR
// environment variable, or the folder the engine was built from). A relative search
// path is taken relative to the default resource root. A relative file name is looked
// up by plain joining with each search path in order; an absolute one is used as it is.
//
// Reads and the full-path cache are thread-safe. Missing files never throw: reads give
// empty results and fullPathForFilename gives "", logged once per name.
class Files {
public:
    static Files* getInstance();
    static void destroyInstance();

    // Search paths.
    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    void removeSearchPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;
    // Also resets the search paths to just this root.
    void setDefaultResourceRootPath(const std::string& path);
    // Drops the full-path cache and the record of names already reported missing.
    void purgeCachedEntries();
    // Grows whenever the search paths change, the caches are purged or an instance is made
    // (process-wide): caches of file contents drop their entries when it moved.
    static std::uint64_t getSearchGeneration();

    // Full path of an existing file or folder; "" when missing (logged once per name).
    std::string fullPathForFilename(const std::string& filename) const;
    // A regular file found through fullPathForFilename.
    bool isFileExist(const std::string& filename) const;
    // isFileExist in one lookup; a name found nowhere is logged as fullPathForFilename logs it.
    bool isFileExistOrLog(const std::string& filename) const;
    // An absolute folder, or a relative one found in a search path.
    bool isDirectoryExist(const std::string& dirPath) const;
    bool isAbsolutePath(const std::string& path) const;

    // Folder for stored data, ending in "/" (a relative one is made absolute). The default
    // ($RAVENMOOR_WRITABLE_PATH or "<temp>/ravenmoor-writable/") is created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Reads through fullPathForFilename; a missing file gives empty results.
    Data getDataFromFile(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    // Size in bytes, -1 when missing.
    long getFileSize(const std::string& filename) const;

    // Writes go to "<path>.tmp" and are renamed over the old file, so it stays whole when a
    // write fails or the process dies mid-write. A relative path is taken relative to the
    // writable path.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const Data& data, const std::string& path) const;
    bool writeBytesToFile(const void* bytes, std::size_t size, const std::string& path) const;
    // A temporary file of those writes (one a killed process may have left behind): readers
    // of a folder skip it.
    static bool isWriteTempFile(const std::string& path);

    // Folder and file management on full paths (relative: under the writable path).
    bool createDirectory(const std::string& dirPath) const;
    bool removeDirectory(const std::string& dirPath) const;
    bool removeFile(const std::string& filePath) const;
    bool renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    // Full paths of the entries of a folder, sorted; folders end in "/".
    std::vector<std::string> listFiles(const std::string& dirPath) const;

    // XML property lists; a missing or malformed file gives an empty container.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;

    // When on, a missing file also shows a message box (once per name). Off by default.
    void setPopupNotify(bool notify);
    bool isPopupNotify() const;

private:
    Files();

    std::string resolvePath(const std::string& filename) const;
    const std::string* findLocked(const std::string& filename) const;
    std::string toWritePath(const std::string& path) const;
    std::string normalizeSearchPath(const std::string& path) const;
    void reportMissing(const std::string& filename) const;
    void dropCacheLocked() const;
    void dropSearchStateLocked();
    void invalidateCache() const;
    bool readPlist(const std::string& filename, Value& root) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    std::string m_defaultRoot;
    std::string m_writablePath;
    bool m_popupNotify = false;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache;
    mutable std::string m_probe; // the candidate path of a lookup, kept with its room
    mutable ReportedNames m_reportedMissing;
};

} // namespace eng
