#pragma once

#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

// One counted sprite sheet or texture.
class ResManageElement : public eng::Ref {
public:
    bool init(const std::string& name)
    {
        m_strName = name;
        return true;
    }

    std::string m_strName;
    int m_iUsers = 1; // Add calls not yet matched by a Remove
    // Frames of a sheet that this entry keeps alive against the engine's own purges.
    std::vector<eng::RefPtr<eng::SpriteFrame>> m_heldFrames;
    // A purge attempt already took the sheet's frames out of the frame cache.
    bool m_bFramesDropped = false;
};

// Process-wide user counts of sprite sheets and textures. A name whose last user let go
// waits in the pending list; the per-frame purge drops it from the engine's caches once
// nothing else uses its texture.
class TKResourceManage {
public:
    static TKResourceManage* sharedResourceManage();
    // Drops the instance (tests); the next call builds a fresh one.
    static void destroyInstance();

    void AddPlist(const char* name);
    void RemovePlist(const char* name);
    // Counts a texture that someone else loads.
    void AddTextureNoLoad(const char* name);
    void RemoveTextureNoLoad(const char* name);
    // The per-frame purge (engine hook).
    void RemoveAllUnusedTexture();

    // Counts for tools and tests: the users of a name (0 when not counted), pending names.
    int GetPlistUsers(const std::string& name) const;
    int GetTextureUsers(const std::string& name) const;
    bool IsPending(const std::string& name) const;
    std::size_t GetPendingCount() const { return m_arrPending.size(); }

private:
    TKResourceManage() = default;

    static ResManageElement* Find(const eng::Vector<ResManageElement*>& list, const std::string& name);
    // Steps shared by sheets and textures: counts a known name or takes it back from the
    // pending list (returned); null when the name is new.
    ResManageElement* AddCounted(eng::Vector<ResManageElement*>& list, const std::string& name);
    void RemoveCounted(eng::Vector<ResManageElement*>& list, const std::string& name, const char* warning);
    bool LoadSheet(ResManageElement* entry);
    // False when the entry's texture is still used elsewhere.
    bool PurgeEntry(ResManageElement* entry);

    eng::Vector<ResManageElement*> m_arrPlist;
    eng::Vector<ResManageElement*> m_arrTexture;
    eng::Vector<ResManageElement*> m_arrPending;
};
