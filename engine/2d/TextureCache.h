#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/2d/Texture2D.h"

namespace eng {

class Image;

// Textures by key (the full path for files). The cache holds one reference to each.
class TextureCache {
public:
    static TextureCache* getInstance();
    // The instance when one exists, else null (never creates).
    static TextureCache* peekInstance();
    static void destroyInstance();

    using AsyncCallback = std::function<void(Texture2D*)>;

    // Same file, same texture. The bytes come through Image (the image hook when installed),
    // so the header decides the size. Null for a missing file or bytes that are not a PNG or
    // JPEG (logged once per name).
    Texture2D* addImage(const std::string& path);
    // A texture of the image's size under the key (an existing key keeps its texture).
    // Null for a null or unloaded image.
    Texture2D* addImage(Image* image, const std::string& key);
    // Loads on the next frame through the main-thread queue, then calls back with the
    // texture (null when it cannot be loaded). Dropped when the cache is destroyed first.
    void addImageAsync(const std::string& path, const AsyncCallback& callback);
    // Forgets the callbacks of pending loads of this file (or of all files).
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    std::size_t getPendingAsyncCount() const { return m_asyncRequests.size(); }
    // An image-less texture under this key; an existing key keeps its texture.
    Texture2D* addTexture(const std::string& key, const Size& pixelSize,
                          PixelFormat format = PixelFormat::AUTO);
    // Puts a texture under a key (a different texture there is replaced).
    void addTexture(const std::string& key, Texture2D* texture);

    // Looks the key up as it is, then as a resolved file name.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Key of a cached texture, "" when not cached.
    std::string getTextureFilePath(Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nobody else holds (reference count 1).
    void removeUnusedTextures();
    // Rereads every texture loaded from a file (through the image hook); size and format follow
    // the new bytes. A file that no longer reads keeps its texture as it was (logged).
    void reloadAllTextures();
    // Rereads one file's texture; false when it is not cached or does not read.
    bool reloadTexture(const std::string& fileName);

    std::size_t getTextureCount() const { return m_textures.size(); }
    // One line per texture and a total, for logs.
    std::string getCachedTextureInfo() const;

private:
    TextureCache() = default;
    ~TextureCache();

    struct AsyncRequest {
        std::uint64_t id;
        std::string path;
        AsyncCallback callback;
    };

    Texture2D* loadFile(const std::string& fullPath, const std::string& name);
    bool reloadKey(const std::string& key, Texture2D* texture);
    void postAsync(std::uint64_t id, std::uint64_t askedInFrame);
    void finishAsync(std::uint64_t id);
    void reportMissing(const std::string& name);

    std::map<std::string, Texture2D*> m_textures;
    // Keys of the textures read from files (reloadable).
    std::set<std::string> m_fileKeys;
    std::unordered_set<std::string> m_reportedMissing;
    std::map<std::uint64_t, AsyncRequest> m_asyncRequests;
    std::uint64_t m_nextAsyncId = 1;
    // Queued loads hold a weak reference: they do nothing once this cache is gone.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace eng
