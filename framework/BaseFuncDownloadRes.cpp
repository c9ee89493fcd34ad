// Downloaded resources, folder listing and file writing of BaseFunc.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/files/Files.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseFunc.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKConf.h"
#include "framework/TKTextHelpers.h"

namespace {
eng::Files* files() { return eng::Files::getInstance(); }

std::string writableCopy(const std::string& name) { return files()->getWritablePath() + name; }

void logLine(const std::string& text) { BaseFunc::getInstance()->FormatLog(text); }

// Without a ".." segment, so the writable copy stays inside the writable folder.
bool staysInsideFolder(const std::string& path) { return !path.empty() && !tktext::hasParentSegment(path); }

// The integer "version" of section "Base Info" of a parsed file; 0 when missing.
int confVersion(const ConfFileInfo& info)
{
    for (const ConfSecInfo& section : info.sections) {
        if (section.name != "Base Info")
            continue;
        for (const ConfNameInfo& entry : section.entries)
            if (entry.name == "version" && !entry.value.empty())
                return std::atoi(entry.value.c_str());
    }
    return 0;
}

bool hasDownload(const std::string& name) { return files()->isFileExist(writableCopy(name)); }

eng::Texture2D* downloadedTexture(const std::string& name)
{
    if (!hasDownload(name))
        return nullptr;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(writableCopy(name));
    if (!texture)
        logLine("downloaded " + name + " cannot be read, the packaged one is used");
    return texture;
}

eng::spine::SkeletonAnimation* createSkeleton(const std::string& skeleton, const std::string& atlas, float scale,
                                              bool autoRemove)
{
    const BaseFuncServices& slots = BaseFunc::getServices();
    if (slots.createBinarySkeleton)
        return slots.createBinarySkeleton(skeleton, atlas, scale, autoRemove);
    eng::spine::SkeletonAnimation* node = eng::spine::SkeletonAnimation::createWithBinaryFile(skeleton, atlas, scale);
    if (node && autoRemove)
        node->setCompleteListener([node](eng::spine::TrackEntry*) {
            node->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create(true)));
        });
    return node;
}
} // namespace

bool BaseFunc::ChangeImageByDownloadRes(eng::ui::ImageView* image, const std::string& relativeName)
{
    if (!image || !downloadedTexture(relativeName))
        return false;
    image->loadTexture(writableCopy(relativeName), eng::ui::Widget::TextureResType::LOCAL);
    return true;
}

bool BaseFunc::ChangeImageByDownloadRes(eng::Sprite* sprite, const std::string& relativeName)
{
    if (!sprite)
        return false;
    eng::Texture2D* texture = downloadedTexture(relativeName);
    if (!texture)
        return false;
    sprite->setTexture(texture);
    return true;
}

eng::spine::SkeletonAnimation* BaseFunc::CreateDownloadAniWithBinaryFile(const std::string& skeleton,
                                                                        const std::string& atlas,
                                                                        const std::string& picture, float scale,
                                                                        bool autoRemove)
{
    if (hasDownload(skeleton) && hasDownload(atlas) && hasDownload(picture)) {
        eng::spine::SkeletonAnimation* node = createSkeleton(writableCopy(skeleton), writableCopy(atlas), scale, autoRemove);
        if (!node)
            logLine("downloaded " + skeleton + " cannot be read");
        return node;
    }
    if (!files()->isFileExist(skeleton))
        return nullptr;
    return createSkeleton(skeleton, atlas, scale, autoRemove);
}

std::string BaseFunc::GetDownloadPlist(const std::string& plist, const std::string& picture)
{
    if (!hasDownload(plist) || !hasDownload(picture))
        return plist;
    const eng::ValueMap sheet = files()->getValueMapFromFile(writableCopy(plist));
    if (sheet.find("frames") == sheet.end()) {
        logLine("downloaded " + plist + " cannot be read, the packaged one is used");
        return plist;
    }
    return writableCopy(plist);
}

std::string BaseFunc::GetConfPath(const char* name)
{
    if (!name || !*name)
        return "";
    int code = CONF_OK;
    const std::unique_ptr<ConfFileInfo> packaged = ReadConfFile(name, false, &code);
    const int packagedVersion = packaged ? confVersion(*packaged) : 0;
    const std::string copy = writableCopy(name);
    if (!hasDownload(name))
        return name;
    const std::unique_ptr<ConfFileInfo> downloaded = ReadConfFile(copy, true, &code);
    if (!downloaded) {
        logLine(std::string("downloaded ") + name + " cannot be read, the packaged one is used");
        return name;
    }
    return confVersion(*downloaded) > packagedVersion ? copy : std::string(name);
}

void BaseFunc::GetDirAllFiles(const char* folder, std::vector<std::string>& out, bool absolute)
{
    if (!folder)
        return;
    const std::string path = absolute ? std::string(folder) : writableCopy(folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            out.push_back(path + "/" + name);
    }
    ::closedir(dir);
}

void BaseFunc::WriteBinaryFiles(const char* path, const void* bytes, int length)
{
    if (!path || !staysInsideFolder(path)) {
        logLine(std::string("WriteBinaryFiles refused ") + (path ? path : "(null)"));
        return;
    }
    if (!bytes || length < 0)
        return;
    const std::string target = writableCopy(path);
    CheckLocalDir(target);
    // Through a temporary file renamed over the old one; a failure keeps the old file.
    eng::Files::getInstance()->writeBytesToFile(bytes, static_cast<std::size_t>(length), target);
}
