/*
 * Turns sprite sheet dictionaries into named frames and keeps them until they are removed. A load
 * resolves the plist to its full path, finds the texture, reads each entry through the reader for
 * its format and converts pixels to points. Two maps must stay in step: m_frames owns one
 * reference per name, and m_loadedFiles remembers which names each sheet added. Removal by name,
 * file, texture or disuse goes through eraseFrame, which updates both.
 */
#include "engine/2d/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/2d/Director.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

SpriteFrameCache* s_instance = nullptr;

// A missing key yields the shared null value, so lookups can be chained without checks and the map
// is never changed by reading it.
const Value& field(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    return it != map.end() ? it->second : Value::Null;
}

float number(const ValueMap& map, const char* key)
{
    return field(map, key).asFloat();
}

std::string text(const ValueMap& map, const char* key)
{
    return field(map, key).asString();
}

float contentScale()
{
    Director* director = Director::peekInstance();
    float factor = director ? director->getContentScaleFactor() : 1.0f;
    // The result is used as a divisor for frame geometry, so zero must not get through.
    return factor > 0 ? factor : 1.0f;
}

// A frame described in pixels, as the sheet tools write it.
struct FrameInfo {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

FrameInfo readFormat0(const ValueMap& d)
{
    FrameInfo info;
    info.rect = Rect(number(d, "x"), number(d, "y"), number(d, "width"), number(d, "height"));
    info.offset = Vec2(number(d, "offsetX"), number(d, "offsetY"));
    // A negative original size is read as its magnitude, so -64 becomes 64. Rotation and aliases
    // keep their defaults, as this reader does not look for them.
    info.originalSize = Size(std::fabs(number(d, "originalWidth")), std::fabs(number(d, "originalHeight")));
    return info;
}

FrameInfo readFormat2(const ValueMap& d)
{
    FrameInfo info;
    info.rect = RectFromString(text(d, "frame"));
    info.rotated = field(d, "rotated").asBool();
    info.offset = PointFromString(text(d, "offset"));
    info.originalSize = SizeFromString(text(d, "sourceSize"));
    return info;
}

FrameInfo readFormat3(const ValueMap& d)
{
    FrameInfo info;
    Rect textureRect = RectFromString(text(d, "textureRect"));
    Size spriteSize = SizeFromString(text(d, "spriteSize"));
    // spriteSize replaces the size but not the origin: {{10,20},{64,32}} with {60,30} gives a 60 x
    // 30 rectangle at (10, 20). One positive dimension is enough for the whole size to be taken.
    if (spriteSize.width > 0 || spriteSize.height > 0) textureRect.size = spriteSize;
    info.rect = textureRect;
    info.rotated = field(d, "textureRotated").asBool();
    info.offset = PointFromString(text(d, "spriteOffset"));
    info.originalSize = SizeFromString(text(d, "spriteSourceSize"));
    for (const Value& alias : field(d, "aliases").asValueVector()) {
        if (alias.getType() == Value::Type::STRING) info.aliases.push_back(alias.asString());
    }
    return info;
}

// The declared format, or the one the keys show when it is missing.
FrameInfo readFrame(const ValueMap& d, int format)
{
    // A negative format means undeclared, and then the keys decide, with textureRect tested before
    // frame. A declared number wins over the keys; one outside 1 to 3 ends in readFormat0.
    if (format == 3 || (format < 0 && d.count("textureRect"))) return readFormat3(d);
    if (format == 1 || format == 2 || (format < 0 && d.count("frame"))) return readFormat2(d);
    return readFormat0(d);
}

int declaredFormat(const ValueMap& dictionary)
{
    const Value& metadata = field(dictionary, "metadata");
    if (metadata.getType() != Value::Type::MAP) return -1;
    const Value& format = field(metadata.asValueMap(), "format");
    return format.isNull() ? -1 : format.asInt();
}

std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/hero.plist" gives "ui/",
    // and a bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path)
{
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory, so "v1.2/hero" becomes "v1.2/hero.png",
    // while "ui/hero.plist" becomes "ui/hero.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (s_instance == nullptr) s_instance = new SpriteFrameCache();
    return s_instance;
}

SpriteFrameCache* SpriteFrameCache::peekInstance()
{
    return s_instance;
}

// Pointers obtained earlier from getInstance are dead after this; the next getInstance call builds
// a new, empty cache.
void SpriteFrameCache::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache()
{
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    loadPlist(plist, std::string(), nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    loadPlist(plist, textureFile, nullptr);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    loadPlist(plist, std::string(), texture);
}

// Sheets are identified by full path, so different spellings that resolve to the same file share
// one entry. An empty result means the plist was not found.
std::string SpriteFrameCache::plistKey(const std::string& plist) const
{
    if (plist.empty()) return std::string();
    Files* files = Files::getInstance();
    return files->isFileExist(plist) ? files->fullPathForFilename(plist) : std::string();
}

std::string SpriteFrameCache::texturePathFor(const std::string& plistFullPath, const ValueMap& dictionary) const
{
    const Value& metadata = field(dictionary, "metadata");
    if (metadata.getType() == Value::Type::MAP) {
        std::string name = text(metadata.asValueMap(), "textureFileName");
        if (!name.empty()) return Files::getInstance()->isAbsolutePath(name) ? name : directoryOf(plistFullPath) + name;
    }
    return withPngExtension(plistFullPath);
}

void SpriteFrameCache::loadPlist(const std::string& plist, const std::string& textureFile, Texture2D* texture)
{
    std::string key = plistKey(plist);
    if (key.empty()) {
        // insert reports whether the text was new, which limits the message to once per plist. The
        // prefix keeps these entries apart from the "frame:" ones in the same set.
        if (m_reportedMissing.insert("plist:" + plist).second) {
            log("SpriteFrameCache: cannot load sprite sheet \"%s\"", plist.c_str());
        }
        return;
    }
    // A sheet already on record is skipped even when the caller passes a different texture or
    // picture name.
    if (m_loadedFiles.count(key)) return;
    ValueMap dictionary = Files::getInstance()->getValueMapFromFile(key);
    if (texture == nullptr) {
        std::string picture = textureFile.empty() ? texturePathFor(key, dictionary) : textureFile;
        texture = TextureCache::getInstance()->addImage(picture);
        if (texture == nullptr) {
            log("SpriteFrameCache: sheet \"%s\" has no picture \"%s\"", plist.c_str(), picture.c_str());
            // Returning before the sheet is recorded lets a later call try again once the picture
            // can be loaded.
            return;
        }
    }
    // The list holds the names this load inserted, not all names in the sheet, so frames that came
    // from elsewhere are not removed along with it.
    m_loadedFiles[key] = addSpriteFramesWithDictionary(dictionary, texture);
}

std::vector<std::string> SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary,
                                                                         Texture2D* texture)
{
    std::vector<std::string> added;
    const Value& frames = field(dictionary, "frames");
    if (texture == nullptr || frames.getType() != Value::Type::MAP) return added;
    const int format = declaredFormat(dictionary);
    const float scale = contentScale();
    for (const auto& entry : frames.asValueMap()) {
        // When the main name is already cached the whole entry is passed over, including its
        // aliases.
        if (entry.second.getType() != Value::Type::MAP || hasSpriteFrame(entry.first)) continue;
        FrameInfo info = readFrame(entry.second.asValueMap(), format);
        // Sheet values are pixels and frames are in points: at scale 2, a 128 x 64 rectangle at
        // (32, 16) becomes 64 x 32 at (16, 8).
        SpriteFrame* frame = SpriteFrame::createWithTexture(
            texture, Rect(info.rect.origin / scale, info.rect.size / scale), info.rotated, info.offset / scale,
            info.originalSize / scale);
        if (frame == nullptr) continue;
        if (insertFrame(entry.first, frame)) added.push_back(entry.first);
        for (const std::string& alias : info.aliases) {
            // Aliases share the frame object, and insertFrame takes another reference for each one
            // it accepts.
            if (insertFrame(alias, frame)) added.push_back(alias);
        }
    }
    return added;
}

// Never replaces an existing name. True means that the map took a reference and the caller may
// list the name as added.
bool SpriteFrameCache::insertFrame(const std::string& name, SpriteFrame* frame)
{
    if (name.empty() || frame == nullptr || m_frames.count(name)) return false;
    frame->retain();
    m_frames[name] = frame;
    return true;
}

void SpriteFrameCache::eraseFrame(const std::string& name)
{
    auto it = m_frames.find(name);
    if (it == m_frames.end()) return;
    forgetSheetsWith(name);
    // The pointer is saved because erasing the entry invalidates the iterator; the release comes
    // last, when the map no longer refers to the frame.
    SpriteFrame* frame = it->second;
    m_frames.erase(it);
    frame->release();
}

// Once its record is gone, a sheet can be loaded again to bring back the erased name; its names
// that are still cached are kept as they are.
void SpriteFrameCache::forgetSheetsWith(const std::string& name)
{
    for (auto it = m_loadedFiles.begin(); it != m_loadedFiles.end();) {
        bool listed = std::find(it->second.begin(), it->second.end(), name) != it->second.end();
        it = listed ? m_loadedFiles.erase(it) : std::next(it);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame == nullptr || name.empty()) return;
    auto it = m_frames.find(name);
    if (it != m_frames.end() && it->second == frame) return;
    // Unlike insertFrame, this replaces a frame already under the name. The new frame is retained
    // before the old one is released.
    frame->retain();
    if (it != m_frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        m_frames[name] = frame;
    }
}

// The returned pointer is borrowed: a caller that keeps it must retain it, since removal from the
// cache may release the last reference.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name)
{
    auto it = m_frames.find(name);
    if (it != m_frames.end()) return it->second;
    if (m_reportedMissing.insert("frame:" + name).second) {
        log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
    }
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    return m_frames.count(name) != 0;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    std::string key = plistKey(plist);
    return !key.empty() && m_loadedFiles.count(key) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = m_loadedFiles.find(plistKey(plist));
    if (it == m_loadedFiles.end()) return;
    // The names are moved out and the entry erased first, because eraseFrame may itself erase
    // entries of m_loadedFiles.
    std::vector<std::string> names = std::move(it->second);
    m_loadedFiles.erase(it);
    for (const std::string& name : names) eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    // Names are collected first, since eraseFrame changes m_frames and would invalidate the
    // iterator of this loop.
    std::vector<std::string> names;
    for (const auto& entry : m_frames) {
        if (entry.second->getTexture() == texture) names.push_back(entry.first);
    }
    for (const std::string& name : names) eraseFrame(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A frame under several names (aliases) holds one cache reference per name.
    std::map<const SpriteFrame*, unsigned int> cacheRefs;
    for (const auto& entry : m_frames) ++cacheRefs[entry.second];
    std::vector<std::string> names;
    for (const auto& entry : m_frames) {
        // A frame cached under a main name and two aliases has three cache references: a count of
        // 3 means unused, while 4 means that someone else holds it.
        if (entry.second->getReferenceCount() == cacheRefs[entry.second]) names.push_back(entry.first);
    }
    for (const std::string& name : names) eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    std::map<std::string, SpriteFrame*> frames;
    // Swapping first means the cache is already empty when the frames are released.
    // m_reportedMissing is kept, so names logged before stay quiet.
    frames.swap(m_frames);
    m_loadedFiles.clear();
    for (auto& entry : frames) entry.second->release();
}

} // namespace eng
