#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng::spine {
class Atlas;
class SkeletonAnimation;
class SkeletonData;
} // namespace eng::spine

// Skeleton data with their atlases by skeleton file name (without ".json" or ".skel"); every
// node made from one entry shares its data. Process-wide; entries stay until ClearCache.
class QZSpineCache {
public:
    static QZSpineCache* GetInstance();
    // Releases every entry (for tests and shutdown).
    static void destroyInstance();

    eng::spine::SkeletonData* getSkeletonData(const char* atlasName, const char* skeletonName);
    // Null unless name + ".skel" or ".json", name + ".png" and name + ".atlas" exist.
    eng::spine::SkeletonData* getSkeletonData(const char* name);
    eng::spine::SkeletonData* InitSkeletonData(const char* atlasName, const char* skeletonName);
    eng::spine::SkeletonData* InitSkeletonData(const char* name);
    // A new plain animation node on the cached data; the skeleton name defaults to the atlas name.
    eng::spine::SkeletonAnimation* getSpine(const char* atlasName, const char* skeletonName = nullptr);
    void ClearCache();

    static std::vector<std::string> getSpineAniName(eng::spine::SkeletonAnimation* animation);
    static float getSpineAniDuration(eng::spine::SkeletonAnimation* animation, const char* name);
    static std::string getAniName(eng::spine::SkeletonAnimation* animation, int index);
    // The time rounded down to whole runs of the current animation of track 0 (or of `name`).
    static float getCompleteAniTime(eng::spine::SkeletonAnimation* animation, const char* name, float time);

    std::size_t GetCacheCount() const { return m_mapSkeletonData.size(); }
    bool HasKey(const std::string& key) const { return m_mapSkeletonData.count(key) != 0; }

private:
    QZSpineCache() = default;
    ~QZSpineCache();
    QZSpineCache(const QZSpineCache&) = delete;
    QZSpineCache& operator=(const QZSpineCache&) = delete;

    std::map<std::string, std::pair<eng::spine::Atlas*, eng::spine::SkeletonData*>> m_mapSkeletonData;

    static QZSpineCache* s_pInstance;
};
