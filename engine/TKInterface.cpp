/*
 * Holds the shared hook pointer and the default hooks, which do nothing except for the image
 * loader, which reads the file through Files.
 */
#include "engine/TKInterface.h"

#include "engine/files/Files.h"

TKInterface* TKInterface::m_pInterface = nullptr;

TKInterface::~TKInterface()
{
    // Only the installed object clears the pointer, so destroying another instance leaves the
    // current hooks in place.
    if (m_pInterface == this)
        m_pInterface = nullptr;
}

void TKInterface::TKRemoveChildManage_RemoveAllChild() {}

void TKInterface::TKResourceManage_RemoveAllUnusedTexture() {}

eng::Data TKInterface::TKEncImageLoader_GetImageData(const char* fullPath)
{
    // A null path gives empty Data without going to Files.
    return fullPath ? eng::Files::getInstance()->getDataFromFile(fullPath) : eng::Data();
}

void TKInterface::TKTouchElement_TKButtonMouseMove(eng::Vec2) {}
