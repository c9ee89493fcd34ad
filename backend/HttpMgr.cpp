#include "backend/HttpMgr.h"

#include "net/TKWebClient.h"
#include "scene/SceneServices.h"

HttpMgr* HttpMgr::s_pInstance = nullptr;

HttpMgr* HttpMgr::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new HttpMgr();
    return s_pInstance;
}

void HttpMgr::destroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

void HttpMgr::CancelAllAsyncRequest(TKGameLayer* layer)
{
    if (layer && TKWebClient::hasInstance())
        TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(layer);
}

void HttpMgr::RegisterSceneServices()
{
    SceneServices::Get().cancelAllAsyncRequest = [](TKGameLayer* layer) {
        HttpMgr::getInstance()->CancelAllAsyncRequest(layer);
    };
}
