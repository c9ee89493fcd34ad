/*
 * Passes the engine's calls on to the framework's shared managers and the image loader, holding no
 * state itself; the mouse-move hook is accepted and does nothing.
 */
#include "framework/TKCommon.h"

#include "framework/TKEncImageLoader.h"
#include "framework/TKRemoveChildManage.h"
#include "framework/TKResourceManage.h"

void TKCommon::TKRemoveChildManage_RemoveAllChild()
{
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
}

void TKCommon::TKResourceManage_RemoveAllUnusedTexture()
{
    TKResourceManage::sharedResourceManage()->RemoveAllUnusedTexture();
}

eng::Data TKCommon::TKEncImageLoader_GetImageData(const char* fullPath)
{
    return TKEncImageLoader::GetImageData(fullPath);
}

void TKCommon::TKTouchElement_TKButtonMouseMove(eng::Vec2) {}
