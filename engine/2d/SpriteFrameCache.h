#pragma once

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Value.h"

namespace eng {

// Named sprite frames, mostly from sheet property lists ("frames" in formats 0 to 3 and
// "metadata" with "textureFileName"). The cache holds one reference to each frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static SpriteFrameCache* peekInstance();
    static void destroyInstance();

    // Texture from the metadata's "textureFileName" (next to the plist) or the plist name
    // with ".png". Names already cached are kept. A missing plist or picture adds nothing.
    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames from an already read dictionary; returns the names added.
    std::vector<std::string> addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when missing (logged once per name).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    std::size_t getSpriteFrameCount() const { return m_frames.size(); }

    // Removes the frames the plist added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops frames nobody but the cache holds (count 1, or one per alias name).
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::string plistKey(const std::string& plist) const;
    std::string texturePathFor(const std::string& plistFullPath, const ValueMap& dictionary) const;
    void loadPlist(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    bool insertFrame(const std::string& name, SpriteFrame* frame);
    // Also forgets that the sheets listing this name were loaded.
    void eraseFrame(const std::string& name);
    void forgetSheetsWith(const std::string& name);

    std::map<std::string, SpriteFrame*> m_frames;
    // Plist full path -> names it added.
    std::map<std::string, std::vector<std::string>> m_loadedFiles;
    std::unordered_set<std::string> m_reportedMissing;
};

} // namespace eng
