#include "framework/TKResourceManage.h"

#include <set>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"

namespace {

TKResourceManage* s_instance = nullptr;
bool s_purgeHasRun = false;

const std::string kPlistSuffix = ".plist";

// Texture of a sheet as AddPlist loads it: the name before its first ".plist", then ".png".
std::string SheetTextureName(const std::string& name)
{
    std::size_t pos = name.find(kPlistSuffix);
    return pos == std::string::npos ? name : name.substr(0, pos) + ".png";
}

// A name ending in ".plist" after at least one character.
bool IsSheetName(const std::string& name)
{
    return name.size() > kPlistSuffix.size() &&
           name.compare(name.size() - kPlistSuffix.size(), kPlistSuffix.size(), kPlistSuffix) == 0;
}

// Names of the "frames" dictionary; false when it is missing or not a dictionary.
bool ReadFrameNames(const std::string& fullPath, std::vector<std::string>& names)
{
    eng::ValueMap sheet = eng::Files::getInstance()->getValueMapFromFile(fullPath);
    auto it = sheet.find("frames");
    if (it == sheet.end() || it->second.getType() != eng::Value::Type::MAP)
        return false;
    for (const auto& frame : it->second.asValueMap())
        names.push_back(frame.first);
    return true;
}

} // namespace

TKResourceManage* TKResourceManage::sharedResourceManage()
{
    if (!s_instance)
        s_instance = new TKResourceManage();
    return s_instance;
}

void TKResourceManage::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ResManageElement* TKResourceManage::Find(const eng::Vector<ResManageElement*>& list, const std::string& name)
{
    for (ResManageElement* entry : list) {
        if (entry->m_strName == name)
            return entry;
    }
    return nullptr;
}

ResManageElement* TKResourceManage::AddCounted(eng::Vector<ResManageElement*>& list, const std::string& name)
{
    if (ResManageElement* entry = Find(list, name)) {
        entry->m_iUsers += 1;
        return entry;
    }
    // Taken back from the pending list: its texture is still loaded.
    if (ResManageElement* pending = Find(m_arrPending, name)) {
        pending->m_iUsers = 1;
        list.pushBack(pending);
        m_arrPending.eraseObject(pending);
        return pending;
    }
    return nullptr;
}

void TKResourceManage::AddPlist(const char* name)
{
    if (!name)
        return;
    if (ResManageElement* known = AddCounted(m_arrPlist, name)) {
        // A sheet whose frames an earlier purge attempt dropped is read again.
        if (known->m_bFramesDropped) {
            known->m_bFramesDropped = false;
            if (!LoadSheet(known))
                m_arrPlist.eraseObject(known);
        }
        return;
    }
    ResManageElement* entry = eng::createAutoreleased<ResManageElement>(std::string(name));
    m_arrPlist.pushBack(entry);
    if (!LoadSheet(entry))
        m_arrPlist.eraseObject(entry);
}

bool TKResourceManage::LoadSheet(ResManageElement* entry)
{
    const std::string& name = entry->m_strName;
    std::string fullPath = eng::Files::getInstance()->fullPathForFilename(name);
    std::vector<std::string> frameNames;
    if (fullPath.empty() || !ReadFrameNames(fullPath, frameNames))
        return false;
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    std::set<std::string> known;
    for (const std::string& frame : frameNames) {
        if (frames->hasSpriteFrame(frame))
            known.insert(frame);
    }
    frames->addSpriteFramesWithFile(name);
    if (!eng::TextureCache::getInstance()->getTextureForKey(SheetTextureName(name)))
        return false;
    for (const std::string& frame : frameNames) {
        if (known.count(frame) == 0 && frames->hasSpriteFrame(frame))
            entry->m_heldFrames.emplace_back(frames->getSpriteFrameByName(frame));
    }
    return true;
}

void TKResourceManage::RemoveCounted(eng::Vector<ResManageElement*>& list, const std::string& name,
                                     const char* warning)
{
    ResManageElement* entry = Find(list, name);
    if (!entry)
        return;
    if (entry->m_iUsers == 1) {
        m_arrPending.pushBack(entry);
        list.eraseObject(entry);
    } else if (entry->m_iUsers < 1) {
        eng::log(warning, name.c_str());
    } else {
        entry->m_iUsers -= 1;
    }
}

void TKResourceManage::RemovePlist(const char* name)
{
    if (name)
        RemoveCounted(m_arrPlist, name, "TK_WaringError:::::TKResourceManage::RemovePlist %s  retainCount == 1");
}

void TKResourceManage::AddTextureNoLoad(const char* name)
{
    if (!name || AddCounted(m_arrTexture, name) != nullptr)
        return;
    m_arrTexture.pushBack(eng::createAutoreleased<ResManageElement>(std::string(name)));
}

void TKResourceManage::RemoveTextureNoLoad(const char* name)
{
    if (name)
        RemoveCounted(m_arrTexture, name,
                      "TK_WaringError:::::TKResourceManage::RemoveTextureNoLoad %s  retainCount == 1");
}

bool TKResourceManage::PurgeEntry(ResManageElement* entry)
{
    std::string texture = entry->m_strName;
    if (IsSheetName(entry->m_strName)) {
        texture = entry->m_strName.substr(0, entry->m_strName.size() - kPlistSuffix.size()) + ".png";
        // A sheet whose file is gone keeps its frames: nothing could read them back.
        eng::Files* files = eng::Files::getInstance();
        const std::string fullPath = files->fullPathForFilename(entry->m_strName);
        if (!fullPath.empty() && files->isFileExist(fullPath)) {
            entry->m_heldFrames.clear();
            entry->m_bFramesDropped = true;
            eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(entry->m_strName);
        }
    }
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture2D* loaded = cache->getTextureForKey(texture);
    if (!loaded)
        return true;
    if (loaded->getReferenceCount() == 1) {
        cache->removeTexture(loaded);
        return true;
    }
    eng::log("TK_WaringError:::::TKResourceManage::RemoveAllUnusedTexture %s retainCount %d \n", texture.c_str(),
             static_cast<int>(loaded->getReferenceCount()));
    return false;
}

void TKResourceManage::RemoveAllUnusedTexture()
{
    if (!s_purgeHasRun) {
        s_purgeHasRun = true;
        eng::log("\n----TKResourceManage::RemoveAllUnusedTexture() -----first run\n");
    }
    std::size_t i = 0;
    while (i < m_arrPending.size()) {
        ResManageElement* entry = m_arrPending.at(i);
        if (PurgeEntry(entry))
            m_arrPending.erase(i);
        else
            ++i;
    }
}

int TKResourceManage::GetPlistUsers(const std::string& name) const
{
    ResManageElement* entry = Find(m_arrPlist, name);
    return entry ? entry->m_iUsers : 0;
}

int TKResourceManage::GetTextureUsers(const std::string& name) const
{
    ResManageElement* entry = Find(m_arrTexture, name);
    return entry ? entry->m_iUsers : 0;
}

bool TKResourceManage::IsPending(const std::string& name) const { return Find(m_arrPending, name) != nullptr; }
