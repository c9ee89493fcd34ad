#include "engine/2d/TextureCache.h"

#include <vector>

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
    if (path.empty()) {
        reportMissing(path);
        return nullptr;
    }
    Files* files = Files::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (!fullPath.empty()) {
        auto it = m_textures.find(fullPath);
        if (it != m_textures.end()) return it->second;
    }
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        reportMissing(path);
        return nullptr;
    }
    return loadFile(fullPath);
}

Texture2D* TextureCache::loadFile(const std::string& fullPath)
{
    Data data = Files::getInstance()->getDataFromFile(fullPath);
    int width = 0, height = 0;
    ImageKind kind = ImageKind::UNKNOWN;
    Texture2D::readImageSize(data.getBytes(), data.isNull() ? 0 : static_cast<std::size_t>(data.getSize()),
                             &width, &height, &kind);
    PixelFormat format = kind == ImageKind::JPEG ? PixelFormat::RGB888 : PixelFormat::AUTO;
    Texture2D* texture = new Texture2D();
    texture->init(fullPath, width, height, format);
    m_textures[fullPath] = texture; // the cache's reference
    return texture;
}

Texture2D* TextureCache::addTexture(const std::string& key, const Size& pixelSize, PixelFormat format)
{
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    Texture2D* texture = new Texture2D();
    texture->init(key, static_cast<int>(pixelSize.width), static_cast<int>(pixelSize.height), format);
    m_textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture)
{
    if (texture == nullptr) return;
    auto it = m_textures.find(key);
    if (it != m_textures.end() && it->second == texture) return;
    texture->retain();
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
    for (const auto& entry : m_textures) {
        if (entry.second == texture) return entry.first;
    }
    return std::string();
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (texture == nullptr) return;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second == texture) {
            it = m_textures.erase(it);
            texture->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    Texture2D* texture = getTextureForKey(key);
    if (texture != nullptr) removeTexture(texture);
}

void TextureCache::removeAllTextures()
{
    std::map<std::string, Texture2D*> textures;
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures()
{
    std::vector<Texture2D*> unused;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            unused.push_back(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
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
    if (m_reportedMissing.insert(name).second) {
        log("TextureCache: cannot load image \"%s\"", name.c_str());
    }
}

} // namespace eng
