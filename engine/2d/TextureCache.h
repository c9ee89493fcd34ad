#pragma once

#include <map>
#include <string>
#include <unordered_set>

#include "engine/2d/Texture2D.h"

namespace eng {

// Textures by key (the full path for files). The cache holds one reference to each.
class TextureCache {
public:
    static TextureCache* getInstance();
    // The instance when one exists, else null (never creates).
    static TextureCache* peekInstance();
    static void destroyInstance();

    // Same file, same texture. Null for a missing file (logged once per name).
    Texture2D* addImage(const std::string& path);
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

    std::size_t getTextureCount() const { return m_textures.size(); }
    // One line per texture and a total, for logs.
    std::string getCachedTextureInfo() const;

private:
    TextureCache() = default;
    ~TextureCache();

    Texture2D* loadFile(const std::string& fullPath);
    void reportMissing(const std::string& name);

    std::map<std::string, Texture2D*> m_textures;
    std::unordered_set<std::string> m_reportedMissing;
};

} // namespace eng
