/*
 * Maps keys to shared textures and owns one reference per key. File loads resolve the name to a
 * full path, look it up, and only then read an Image; other textures enter under a key chosen by
 * the caller and stay out of m_fileKeys, so the reload methods skip them. Asynchronous loads wait
 * in m_asyncRequests until a main-thread callback takes them through the same addImage. Whatever
 * removes an entry from m_textures must also drop its file key and release the reference.
 */
#include "engine/2d/TextureCache.h"

#include <iterator>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Image.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {
TextureCache* s_instance = nullptr;
} // namespace

TextureCache* TextureCache::getInstance()
{
    if (s_instance == nullptr) s_instance = new TextureCache();
    return s_instance;
}

TextureCache* TextureCache::peekInstance()
{
    return s_instance;
}

void TextureCache::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::~TextureCache()
{
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    // An empty name is refused before it reaches the file lookup.
    if (path.empty()) {
        reportMissing(path);
        return nullptr;
    }
    Files* files = Files::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (!fullPath.empty()) {
        // Looked up before the existence check, so a hit neither checks the file nor decodes it
        // again. The key is the full path, so two names that resolve to one file share a texture.
        auto it = m_textures.find(fullPath);
        if (it != m_textures.end()) return it->second;
    }
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        reportMissing(path);
        return nullptr;
    }
    return loadFile(fullPath, path);
}

// Expects a resolved path that is not cached yet, since the map entry is assigned without
// releasing an old one. The name is what the caller asked for and serves only the log.
Texture2D* TextureCache::loadFile(const std::string& fullPath, const std::string& name)
{
    Image image;
    if (!image.initWithImageFile(fullPath)) {
        reportMissing(name);
        return nullptr;
    }
    Texture2D* texture = new Texture2D();
    texture->initWithImage(&image);
    m_textures[fullPath] = texture; // the cache's reference
    // Marks the key as a path that reloadKey can read again.
    m_fileKeys.insert(fullPath);
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    // The key is checked before the image, so a known key returns its texture even when the image
    // is null.
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    if (image == nullptr || !image->isLoaded()) {
        log("TextureCache: no image for \"%s\"", key.c_str());
        return nullptr;
    }
    Texture2D* texture = new Texture2D();
    texture->initWithImage(image);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const AsyncCallback& callback)
{
    std::uint64_t id = m_nextAsyncId++;
    // The callback lives in this map, not in the queued function. Erasing the entry is thus enough
    // to cancel a load; the queued function then finds nothing to do.
    m_asyncRequests[id] = AsyncRequest{id, path, callback};
    postAsync(id, Director::getInstance()->getTotalFrames());
}

// Runs in the queue of the first frame after the one the load was asked in (a request made
// by a callback of frame N before its queue ran waits for frame N + 1).
void TextureCache::postAsync(std::uint64_t id, std::uint64_t askedInFrame)
{
    // The queued function may outlive the cache, so it must test this weak pointer before it
    // touches any member.
    std::weak_ptr<char> alive = m_alive;
    Director::getInstance()->getScheduler()->performInMainThread([this, alive, id, askedInFrame]() {
        if (alive.expired()) return;
        // Asked in frame 10 and run while the count is still 10, the request is queued again; run
        // at 11, it finishes.
        if (Director::getInstance()->getTotalFrames() == askedInFrame)
            postAsync(id, askedInFrame);
        else
            finishAsync(id);
    });
}

void TextureCache::finishAsync(std::uint64_t id)
{
    auto it = m_asyncRequests.find(id);
    if (it == m_asyncRequests.end()) return; // unbound
    // Taken out of the map before loading, because the callback may add or unbind requests and so
    // change the map. It also leaves the pending count before the callback runs.
    AsyncRequest request = std::move(it->second);
    m_asyncRequests.erase(it);
    Texture2D* texture = addImage(request.path);
    if (request.callback) request.callback(texture);
}

void TextureCache::unbindImageAsync(const std::string& path)
{
    std::string fullPath = Files::getInstance()->fullPathForFilename(path);
    for (auto it = m_asyncRequests.begin(); it != m_asyncRequests.end();) {
        const std::string& requested = it->second.path;
        // Compares the raw names, then the resolved path, then resolves the requested name too, so
        // a load asked for by a short name is also found through its full path.
        bool same = requested == path || (!fullPath.empty() && requested == fullPath) ||
                    (!fullPath.empty() && Files::getInstance()->fullPathForFilename(requested) == fullPath);
        it = same ? m_asyncRequests.erase(it) : std::next(it);
    }
}

void TextureCache::unbindAllImageAsync()
{
    m_asyncRequests.clear();
}

void TextureCache::reloadAllTextures()
{
    std::vector<std::pair<std::string, Texture2D*>> files;
    for (const auto& entry : m_textures) {
        // Keys without a file are left out: there is nothing to read again for them.
        if (m_fileKeys.count(entry.first)) files.emplace_back(entry);
    }
    for (const auto& entry : files) reloadKey(entry.first, entry.second);
}

bool TextureCache::reloadTexture(const std::string& fileName)
{
    std::string key = fileName;
    // The name is tried as a key first and resolved only when that misses, so both a full path and
    // a short name work.
    if (m_textures.find(key) == m_textures.end()) key = Files::getInstance()->fullPathForFilename(fileName);
    auto it = m_textures.find(key);
    if (it == m_textures.end() || !m_fileKeys.count(key)) return false;
    return reloadKey(key, it->second);
}

bool TextureCache::reloadKey(const std::string& key, Texture2D* texture)
{
    Image image;
    if (!image.initWithImageFile(key)) {
        log("TextureCache: cannot reload \"%s\"", key.c_str());
        return false;
    }
    // Updates the existing object, so every holder of the pointer sees the new size. When the read
    // fails above, the texture is untouched.
    return texture->updateWithImage(&image);
}

Texture2D* TextureCache::addTexture(const std::string& key, const Size& pixelSize, PixelFormat format)
{
    auto it = m_textures.find(key);
    // The size and format asked for are ignored when the key is already taken.
    if (it != m_textures.end()) return it->second;
    Texture2D* texture = new Texture2D();
    // The casts drop fractions, so a width of 63.9 becomes 63; init turns negative sizes into 0.
    texture->init(key, static_cast<int>(pixelSize.width), static_cast<int>(pixelSize.height), format);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture)
{
    if (texture == nullptr) return;
    auto it = m_textures.find(key);
    // Putting the same texture back changes nothing: no second reference is taken and the file key
    // stays.
    if (it != m_textures.end() && it->second == texture) return;
    texture->retain();
    // The new texture did not come from the file, so a reload must not overwrite its size and
    // format with the file's.
    m_fileKeys.erase(key);
    if (it != m_textures.end()) {
        it->second->release();
        it->second = texture;
    } else {
        m_textures[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    if (key.empty()) return nullptr;
    Files* files = Files::getInstance();
    if (!files->isFileExist(key)) return nullptr;
    it = m_textures.find(files->fullPathForFilename(key));
    return it != m_textures.end() ? it->second : nullptr;
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const
{
    // A linear search in key order: a texture cached under "a" and "b" reports "a".
    for (const auto& entry : m_textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

// Drops the texture under every key that holds it, releasing one reference per key. The object
// therefore lives at least until its last entry is gone, which keeps the comparison valid.
void TextureCache::removeTexture(Texture2D* texture)
{
    if (texture == nullptr) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            m_fileKeys.erase(it->first);
            it = m_textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    // The key only finds the texture; removeTexture then also clears any other keys it is cached
    // under.
    Texture2D* texture = getTextureForKey(key);
    if (texture != nullptr) removeTexture(texture);
}

void TextureCache::removeAllTextures()
{
    std::map<std::string, Texture2D*> textures;
    // The members are emptied before the first release, so anything that runs while a texture is
    // destroyed sees an empty cache.
    textures.swap(m_textures);
    m_fileKeys.clear();
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures()
{
    std::vector<Texture2D*> unused;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference. A texture under two keys counts at least 2
        // and stays, even if nobody outside holds it.
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            m_fileKeys.erase(it->first);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    // Released only after the walk, so destroying a texture cannot disturb the iterator.
    for (Texture2D* texture : unused) texture->release();
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string info;
    for (const auto& entry : m_textures) {
        const Texture2D* t = entry.second;
        info += "\"" + entry.first + "\" rc=" + std::to_string(t->getReferenceCount()) + " id=" +
                std::to_string(t->getName()) + " " + std::to_string(t->getPixelsWide()) + " x " +
                std::to_string(t->getPixelsHigh()) + "\n";
    }
    info += "TextureCache: " + std::to_string(m_textures.size()) + " textures";
    return info;
}

void TextureCache::reportMissing(const std::string& name)
{
    // insert reports true only for a new name, so repeated failures log once. Names are not
    // removed after a later successful load.
    if (m_reportedMissing.insert(name).second) {
        log("TextureCache: cannot load image \"%s\"", name.c_str());
    }
}

} // namespace eng
