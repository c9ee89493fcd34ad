// Downloaded resources, folder listing and file writing of BaseFunc.
#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
#include "framework/TKFileTools.h"

namespace {
const char kFilesList[] = "files.dat";

eng::Files* files() { return eng::Files::getInstance(); }

std::string writableCopy(const std::string& name) { return files()->getWritablePath() + name; }

void logLine(const std::string& text) { BaseFunc::getInstance()->FormatLog(text); }

// Relative, without a drive, a back slash or a ".." segment.
bool isInsideFolder(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool readBytes(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The MD5 a list file gives for an entry; false when the list or the entry is missing.
bool listedMD5(const std::string& listPath, const std::string& entry, std::string& md5)
{
    TKFileTools reader(nullptr, true);
    if (!reader.OpenFileExternal(listPath.c_str()))
        return false;
    reader.CheckHexString();
    std::string line;
    while (reader.GetLine(line)) {
        const std::size_t blank = line.rfind(' ');
        if (blank == std::string::npos || line.compare(0, blank, entry) != 0 || blank != entry.size())
            continue;
        md5 = line.substr(blank + 1);
        return true;
    }
    return false;
}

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

// A writable copy that may replace the packaged file, logged when it is refused.
bool usableDownload(const std::string& name)
{
    if (!files()->isFileExist(writableCopy(name)))
        return false;
    if (BaseFunc::IsCheckedDownload(name))
        return true;
    logLine("downloaded " + name + " is not a checked download, the packaged one is used");
    return false;
}

eng::Texture2D* downloadedTexture(const std::string& name)
{
    if (!usableDownload(name))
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

bool BaseFunc::IsCheckedDownload(const std::string& relativeName)
{
    if (!isInsideFolder(relativeName))
        return false;
    std::string bytes;
    if (!readBytes(writableCopy(relativeName), bytes))
        return false;
    const std::string actual = MakeMD5(bytes);
    // The list of the file's own folder first, then those of the folders above it.
    std::size_t cut = relativeName.size();
    while (true) {
        cut = cut == 0 ? std::string::npos : relativeName.rfind('/', cut - 1);
        const std::string folder = cut == std::string::npos ? "" : relativeName.substr(0, cut + 1);
        const std::string entry = relativeName.substr(folder.size());
        std::string listed;
        if (listedMD5(writableCopy(folder + kFilesList), entry, listed))
            return strcasecmp(listed.c_str(), actual.c_str()) == 0;
        if (cut == std::string::npos)
            return false;
    }
}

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
    const bool downloaded = files()->isFileExist(writableCopy(skeleton)) && files()->isFileExist(writableCopy(atlas)) &&
                            files()->isFileExist(writableCopy(picture));
    if (downloaded && usableDownload(skeleton) && usableDownload(atlas) && usableDownload(picture)) {
        if (eng::spine::SkeletonAnimation* node =
                createSkeleton(writableCopy(skeleton), writableCopy(atlas), scale, autoRemove))
            return node;
        logLine("downloaded " + skeleton + " cannot be read, the packaged one is used");
    }
    if (!files()->isFileExist(skeleton))
        return nullptr;
    return createSkeleton(skeleton, atlas, scale, autoRemove);
}

std::string BaseFunc::GetDownloadPlist(const std::string& plist, const std::string& picture)
{
    const bool downloaded = files()->isFileExist(writableCopy(plist)) && files()->isFileExist(writableCopy(picture));
    if (!downloaded || !usableDownload(plist) || !usableDownload(picture))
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
    if (!files()->isFileExist(copy) || !usableDownload(name))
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
    if (!path || !isInsideFolder(path)) {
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
