/*
 * Turns resource names into full paths and reads, writes and lists files with them. A read holds
 * m_mutex while findLocked tries the cache and then the search paths; the path is copied out and
 * the disk read happens after the lock is released. Writes and folder changes skip the search
 * paths, go through toWritePath and then empty the path cache, since a new or removed file can
 * change which search path wins. Methods ending in Locked expect the caller to hold m_mutex, which
 * is not recursive, while reportMissing and invalidateCache lock it themselves.
 */
#include "engine/files/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/files/Plist.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

std::mutex g_instanceMutex;
Files* g_instance = nullptr;
// Kept outside the instance so that it goes on growing when one is destroyed and a new one made; a
// counter inside would start over and could repeat a number that a content cache already saw.
std::atomic<std::uint64_t> g_searchGeneration{0};
const char kWriteTempSuffix[] = ".tmp";
constexpr std::size_t kProbeRoom = 1024;

// "ui" becomes "ui/", "ui/" stays as it is, and "" becomes "/".
std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string sourceDir()
{
    const char* env = std::getenv("RAVENMOOR_SOURCE_DIR");
    if (env && *env)
        return env;
#ifdef RAVENMOOR_SOURCE_DIR
    return RAVENMOOR_SOURCE_DIR;
#else
    return ".";
#endif
}

std::string defaultWritablePath()
{
    const char* env = std::getenv("RAVENMOOR_WRITABLE_PATH");
    if (env && *env)
        return withSlash(env);
    // The error_code form does not throw when there is no usable temp folder.
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec)
        temp = "/tmp";
    return withSlash((temp / "ravenmoor-writable").string());
}

// On the C string: a std::filesystem::path would copy the name.
bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool isRegularFile(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool readWholeFile(const std::string& path, std::string& out)
{
    out.clear();
    // On Linux fopen also opens a folder for reading, and a pipe could block, so only regular
    // files get that far.
    if (!isRegularFile(path))
        return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char buffer[64 * 1024];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

} // namespace

Files* Files::getInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance)
        g_instance = new Files();
    return g_instance;
}

void Files::destroyInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

Files::Files() : m_defaultRoot(withSlash(sourceDir()) + "res/")
{
    m_searchPaths.push_back(m_defaultRoot);
    m_probe.reserve(kProbeRoom); // a usual lookup's candidate paths fit without allocating
    g_searchGeneration.fetch_add(1, std::memory_order_release);
}

// Search paths.

std::string Files::normalizeSearchPath(const std::string& path) const
{
    if (path.empty())
        return m_defaultRoot;
    if (path[0] == '/')
        return withSlash(path);
    // With the root "/app/res/", "ui" gives "/app/res/ui/".
    return withSlash(m_defaultRoot + path);
}

// Forgets found paths only. The names already reported and the search generation stay, so a write
// neither repeats old log lines nor makes content caches drop their entries.
void Files::dropCacheLocked() const
{
    m_fullPathCache.clear();
}

void Files::dropSearchStateLocked()
{
    m_fullPathCache.clear();
    m_reportedMissing.clear();
    g_searchGeneration.fetch_add(1, std::memory_order_release);
}

std::uint64_t Files::getSearchGeneration()
{
    return g_searchGeneration.load(std::memory_order_acquire);
}

std::vector<std::string> Files::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searchPaths;
}

void Files::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchPaths.clear();
    for (const std::string& path : paths) {
        std::string full = normalizeSearchPath(path);
        // Compared after normalizing, so "ui" and "ui/" count as one path, and the first of two
        // equal entries keeps its place.
        if (std::find(m_searchPaths.begin(), m_searchPaths.end(), full) == m_searchPaths.end())
            m_searchPaths.push_back(full);
    }
    dropSearchStateLocked();
}

void Files::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string full = normalizeSearchPath(path);
    // Taking the old entry out first makes a repeated add a move: adding A at the back of A, B, C
    // gives B, C, A.
    m_searchPaths.erase(std::remove(m_searchPaths.begin(), m_searchPaths.end(), full), m_searchPaths.end());
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), full);
    else
        m_searchPaths.push_back(full);
    dropSearchStateLocked();
}

void Files::removeSearchPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string full = normalizeSearchPath(path);
    m_searchPaths.erase(std::remove(m_searchPaths.begin(), m_searchPaths.end(), full), m_searchPaths.end());
    dropSearchStateLocked();
}

std::string Files::getDefaultResourceRootPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_defaultRoot;
}

void Files::setDefaultResourceRootPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A relative root is not joined to the old root; an empty one brings back the default.
    m_defaultRoot = withSlash(path.empty() ? withSlash(sourceDir()) + "res/" : path);
    m_searchPaths.assign(1, m_defaultRoot);
    dropSearchStateLocked();
}

void Files::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropSearchStateLocked();
}

void Files::invalidateCache() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    dropCacheLocked();
}

// Lookup.

// The full path (the name itself or a cache entry), null when missing; the lock is held.
const std::string* Files::findLocked(const std::string& filename) const
{
    if (filename.empty())
        return nullptr;
    // Absolute names are tested on disk each time and never enter the cache.
    if (filename[0] == '/')
        return exists(filename) ? &filename : nullptr;
    auto cached = m_fullPathCache.find(filename);
    // A hit is returned without looking at the disk again, which is why the methods here that
    // change files call invalidateCache afterwards.
    if (cached != m_fullPathCache.end())
        return &cached->second;
    for (const std::string& searchPath : m_searchPaths) {
        m_probe.assign(searchPath).append(filename);
        // The first search path that has the name wins, and a folder counts as a match too.
        if (exists(m_probe))
            return &m_fullPathCache.emplace(filename, m_probe).first->second;
    }
    // A miss is not stored, so a file created later is found by the next lookup.
    return nullptr;
}

std::string Files::resolvePath(const std::string& filename) const
{
    // The pointer can lead into the cache, which another thread may empty once the lock is gone,
    // so the callers get a copy.
    const std::string* full = findLocked(filename);
    return full ? *full : std::string();
}

void Files::reportMissing(const std::string& filename) const
{
    bool popup;
    {
        // Only the bookkeeping is done under the lock. The log and the message box come after it,
        // so a box left open does not stall lookups on other threads, and callers must have
        // released the lock before they get here.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_reportedMissing.add(filename))
            return;
        popup = m_popupNotify;
    }
    log("Files: file not found: \"%s\"", filename.c_str());
    if (popup)
        messageBox(("Files: file not found: \"" + filename + "\"").c_str(), "Notice");
}

std::string Files::fullPathForFilename(const std::string& filename) const
{
    std::string full;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        full = resolvePath(filename);
    }
    if (full.empty())
        reportMissing(filename);
    return full;
}

bool Files::isFileExist(const std::string& filename) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* full = findLocked(filename);
    // The cached path is checked again here, so a file deleted since it was cached gives false, as
    // does a folder.
    return full && isRegularFile(*full);
}

bool Files::isFileExistOrLog(const std::string& filename) const
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (const std::string* full = findLocked(filename))
            return isRegularFile(*full);
    }
    reportMissing(filename);
    return false;
}

bool Files::isDirectoryExist(const std::string& dirPath) const
{
    if (dirPath.empty())
        return false;
    if (isAbsolutePath(dirPath))
        return isDirectory(dirPath);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searched without findLocked, which would stop at a plain file of the same name in an earlier
    // search path.
    for (const std::string& searchPath : m_searchPaths) {
        if (isDirectory(searchPath + dirPath))
            return true;
    }
    return false;
}

bool Files::isAbsolutePath(const std::string& path) const
{
    return !path.empty() && path[0] == '/';
}

// Writable folder.

std::string Files::getWritablePath() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_writablePath.empty())
        return m_writablePath;
    // The default is worked out anew on each call and not stored, so the disk work needs no lock.
    // A folder that cannot be created is not reported here; the path is returned all the same.
    lock.unlock();
    std::string path = defaultWritablePath();
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void Files::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path.empty()) {
        m_writablePath.clear();
        return;
    }
    std::error_code ec;
    // Made absolute against the working directory of this moment, so a later change of directory
    // does not move the folder. The folder itself is not created.
    fs::path full = fs::absolute(path, ec);
    m_writablePath = withSlash(ec ? path : full.string());
}

std::string Files::toWritePath(const std::string& path) const
{
    return isAbsolutePath(path) ? path : getWritablePath() + path;
}

// Reading.

Data Files::getDataFromFile(const std::string& filename) const
{
    Data data;
    std::string full = fullPathForFilename(filename);
    std::string bytes;
    if (full.empty())
        return data;
    if (!readWholeFile(full, bytes)) {
        log("Files: cannot read \"%s\"", full.c_str());
        return data;
    }
    data.copy(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<ssize_t>(bytes.size()));
    return data;
}

std::string Files::getStringFromFile(const std::string& filename) const
{
    std::string full = fullPathForFilename(filename);
    std::string text;
    if (!full.empty() && !readWholeFile(full, text))
        log("Files: cannot read \"%s\"", full.c_str());
    return text;
}

// Unlike the reading methods, this one does not log a missing file.
long Files::getFileSize(const std::string& filename) const
{
    std::string full;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        full = resolvePath(filename);
    }
    std::error_code ec;
    if (full.empty() || !isRegularFile(full))
        return -1;
    auto size = fs::file_size(full, ec);
    return ec ? -1 : static_cast<long>(size);
}

// Writing.

bool Files::writeStringToFile(const std::string& text, const std::string& path) const
{
    return writeBytesToFile(text.data(), text.size(), path);
}

bool Files::writeDataToFile(const Data& data, const std::string& path) const
{
    // Null data writes an empty file.
    return writeBytesToFile(data.getBytes(), data.isNull() ? 0 : static_cast<std::size_t>(data.getSize()), path);
}

bool Files::isWriteTempFile(const std::string& path)
{
    const std::size_t length = std::strlen(kWriteTempSuffix);
    return path.size() > length && path.compare(path.size() - length, length, kWriteTempSuffix) == 0;
}

bool Files::writeBytesToFile(const void* bytes, std::size_t size, const std::string& path) const
{
    if (path.empty()) {
        log("Files: cannot write a file without a name");
        return false;
    }
    std::string full = toWritePath(path);
    // Next to the target, hence on the same file system, where rename replaces the old file in one
    // step.
    std::string temp = full + kWriteTempSuffix;
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        log("Files: cannot write \"%s\": %s", temp.c_str(), std::strerror(errno));
        return false;
    }
    // With size 0 fwrite is not called, so bytes may be null.
    bool ok = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    // Each call stands before "&& ok" so that it runs even after an earlier failure; the file is
    // thus closed however the write went.
    ok = std::fflush(file) == 0 && ok;
    // The bytes must reach the disk before the rename; otherwise a power loss could leave the new
    // name on an incomplete file.
    ok = ::fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), full.c_str()) != 0) {
        log("Files: cannot write \"%s\": %s", full.c_str(), std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    invalidateCache();
    return true;
}

// Folders and files.

bool Files::createDirectory(const std::string& dirPath) const
{
    if (dirPath.empty())
        return false;
    std::string full = toWritePath(dirPath);
    std::error_code ec;
    fs::create_directories(full, ec);
    // Judged by the result: a folder that was already there counts as success, and ec only feeds
    // the message.
    if (!isDirectory(full)) {
        log("Files: cannot create folder \"%s\": %s", full.c_str(), ec.message().c_str());
        return false;
    }
    invalidateCache();
    return true;
}

bool Files::removeDirectory(const std::string& dirPath) const
{
    if (dirPath.empty())
        return false;
    std::string full = toWritePath(dirPath);
    // Normalizing first catches other spellings of the root, such as "/a/..".
    if (fs::path(full).lexically_normal() == fs::path("/") || !isDirectory(full))
        return false;
    std::error_code ec;
    fs::remove_all(full, ec);
    // Done before ec is examined, because a failed remove_all may already have deleted some
    // entries.
    invalidateCache();
    if (ec) {
        log("Files: cannot remove folder \"%s\": %s", full.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

bool Files::removeFile(const std::string& filePath) const
{
    if (filePath.empty())
        return false;
    std::string full = toWritePath(filePath);
    // std::remove would also delete an empty folder on POSIX, hence the test.
    if (isDirectory(full) || std::remove(full.c_str()) != 0)
        return false;
    invalidateCache();
    return true;
}

bool Files::renameFile(const std::string& dirPath, const std::string& oldName, const std::string& newName) const
{
    std::string dir = withSlash(dirPath);
    return renameFile(dir + oldName, dir + newName);
}

bool Files::renameFile(const std::string& oldPath, const std::string& newPath) const
{
    if (oldPath.empty() || newPath.empty())
        return false;
    std::string from = toWritePath(oldPath);
    std::string to = toWritePath(newPath);
    // An existing file at the new path is replaced.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        log("Files: cannot rename \"%s\" to \"%s\": %s", from.c_str(), to.c_str(), std::strerror(errno));
        return false;
    }
    invalidateCache();
    return true;
}

std::vector<std::string> Files::listFiles(const std::string& dirPath) const
{
    std::vector<std::string> entries;
    std::string dir;
    if (isAbsolutePath(dirPath)) {
        dir = dirPath;
    } else {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A relative folder is looked for in the search paths, not under the writable path. Only
        // the first match is listed; folders of the same name in later search paths are not merged
        // in.
        for (const std::string& searchPath : m_searchPaths) {
            if (isDirectory(searchPath + dirPath)) {
                dir = searchPath + dirPath;
                break;
            }
        }
    }
    if (dir.empty() || !isDirectory(dir))
        return entries;
    dir = withSlash(dir);
    std::error_code ec;
    // A read error ends the loop without throwing, and the entries gathered so far are returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        entries.push_back(dir + name + (isDirectory(dir + name) ? "/" : ""));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Property lists.

bool Files::readPlist(const std::string& filename, Value& root) const
{
    std::string full = fullPathForFilename(filename);
    std::string text;
    if (full.empty())
        return false;
    if (!readWholeFile(full, text)) {
        log("Files: cannot read \"%s\"", full.c_str());
        return false;
    }
    std::string error;
    // Because an error string is passed, parse does not log by itself and the one line written
    // here can name the file.
    if (!Plist::parse(text, root, &error)) {
        log("Files: malformed property list \"%s\": %s", full.c_str(), error.c_str());
        return false;
    }
    return true;
}

ValueMap Files::getValueMapFromFile(const std::string& filename) const
{
    Value root;
    if (!readPlist(filename, root))
        return ValueMap();
    if (root.getType() != Value::Type::MAP) {
        log("Files: property list \"%s\" is not a dictionary", filename.c_str());
        return ValueMap();
    }
    return std::move(root.asValueMap());
}

ValueVector Files::getValueVectorFromFile(const std::string& filename) const
{
    Value root;
    if (!readPlist(filename, root))
        return ValueVector();
    if (root.getType() != Value::Type::VECTOR) {
        log("Files: property list \"%s\" is not an array", filename.c_str());
        return ValueVector();
    }
    return std::move(root.asValueVector());
}

bool Files::writeValueMapToFile(const ValueMap& map, const std::string& path) const
{
    return writeStringToFile(Plist::toXml(map), path);
}

bool Files::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const
{
    return writeStringToFile(Plist::toXml(vector), path);
}

void Files::setPopupNotify(bool notify)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_popupNotify = notify;
}

bool Files::isPopupNotify() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_popupNotify;
}

} // namespace eng
