#include "scene/QZSpineCache.h"

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/AttachmentLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonReader.h"

QZSpineCache* QZSpineCache::s_pInstance = nullptr;

namespace {
bool empty(const char* text) { return !text || !*text; }

bool endsWith(const std::string& text, const char* suffix)
{
    const std::size_t n = std::strlen(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

bool exists(const std::string& file) { return eng::Files::getInstance()->isFileExist(file); }

std::string keyOf(const std::string& skeletonName)
{
    if (endsWith(skeletonName, ".json") || endsWith(skeletonName, ".skel"))
        return skeletonName.substr(0, skeletonName.size() - 5);
    return skeletonName;
}
} // namespace

QZSpineCache* QZSpineCache::GetInstance()
{
    if (!s_pInstance)
        s_pInstance = new QZSpineCache();
    return s_pInstance;
}

void QZSpineCache::destroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

QZSpineCache::~QZSpineCache() { ClearCache(); }

eng::spine::SkeletonData* QZSpineCache::getSkeletonData(const char* atlasName, const char* skeletonName)
{
    if (empty(skeletonName))
        return nullptr;
    const auto it = m_mapSkeletonData.find(keyOf(skeletonName));
    if (it != m_mapSkeletonData.end())
        return it->second.second;
    return InitSkeletonData(atlasName, skeletonName);
}

eng::spine::SkeletonData* QZSpineCache::getSkeletonData(const char* name)
{
    if (empty(name))
        return nullptr;
    const std::string base = name;
    if ((!exists(base + ".skel") && !exists(base + ".json")) || !exists(base + ".png") || !exists(base + ".atlas"))
        return nullptr;
    eng::log("%s", name);
    return getSkeletonData(name, name);
}

eng::spine::SkeletonData* QZSpineCache::InitSkeletonData(const char* name) { return InitSkeletonData(name, name); }

eng::spine::SkeletonData* QZSpineCache::InitSkeletonData(const char* atlasName, const char* skeletonName)
{
    if (empty(atlasName) || empty(skeletonName))
        return nullptr;
    std::string atlasPath = atlasName;
    if (!endsWith(atlasPath, ".atlas"))
        atlasPath += ".atlas";
    std::string skeletonPath = skeletonName;
    if (!endsWith(skeletonPath, ".json") && !endsWith(skeletonPath, ".skel"))
        skeletonPath += exists(skeletonPath + ".skel") ? ".skel" : ".json";
    const std::string key = skeletonPath.substr(0, skeletonPath.size() - 5);

    eng::spine::Atlas* atlas = eng::spine::Atlas::load(atlasPath);
    if (!atlas) {
        eng::log("SpineCache: Error reading atlas file %s.", atlasPath.c_str());
        return nullptr;
    }
    eng::spine::AtlasAttachmentLoader loader(atlas);
    eng::spine::SkeletonData* data = nullptr;
    if (endsWith(skeletonPath, ".skel")) {
        eng::spine::BinaryReader reader(&loader, 1.0f);
        data = reader.readSkeletonDataFile(skeletonPath);
        if (!data)
            eng::log("Error reading skeleton data file %s.", skeletonPath.c_str());
    } else {
        eng::spine::JsonReader reader(&loader, 1.0f);
        data = reader.readSkeletonDataFile(skeletonPath);
        if (!data && !reader.getError().empty())
            eng::log("SpineCache: json error[%s]", reader.getError().c_str());
        else if (!data)
            eng::log("Error reading skeleton data file %s.", skeletonPath.c_str());
    }
    if (!data) {
        delete atlas;
        return nullptr;
    }
    const auto inserted = m_mapSkeletonData.emplace(key, std::make_pair(atlas, data));
    if (!inserted.second) {
        // An entry under the key stays as it is.
        delete data;
        delete atlas;
        return inserted.first->second.second;
    }
    return data;
}

eng::spine::SkeletonAnimation* QZSpineCache::getSpine(const char* atlasName, const char* skeletonName)
{
    if (!atlasName)
        return nullptr;
    eng::spine::SkeletonData* data = getSkeletonData(atlasName, skeletonName ? skeletonName : atlasName);
    return data ? eng::spine::SkeletonAnimation::createWithData(data, false) : nullptr;
}

void QZSpineCache::ClearCache()
{
    for (auto& entry : m_mapSkeletonData) {
        delete entry.second.second;
        delete entry.second.first;
    }
    m_mapSkeletonData.clear();
}

std::vector<std::string> QZSpineCache::getSpineAniName(eng::spine::SkeletonAnimation* animation)
{
    if (!animation || !animation->getState() || !animation->getSkeletonData())
        return {};
    return animation->getSkeletonData()->getAnimationNames();
}

float QZSpineCache::getSpineAniDuration(eng::spine::SkeletonAnimation* animation, const char* name)
{
    if (!animation || empty(name) || !animation->getSkeletonData())
        return 0;
    const eng::spine::Animation* found = animation->getSkeletonData()->findAnimation(name);
    return found ? found->getDuration() : 0;
}

std::string QZSpineCache::getAniName(eng::spine::SkeletonAnimation* animation, int index)
{
    const std::vector<std::string> names = getSpineAniName(animation);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        return "";
    return names[static_cast<std::size_t>(index)];
}

float QZSpineCache::getCompleteAniTime(eng::spine::SkeletonAnimation* animation, const char* name, float time)
{
    if (!animation)
        return time;
    const eng::spine::TrackEntry* current = animation->getCurrent(0);
    const float d = current ? current->getAnimationEnd() : getSpineAniDuration(animation, name);
    if (d > time || d <= 0.1f)
        return time;
    return d * std::trunc(time / d);
}
