#pragma once

class TKGameLayer;

// The web API client.
class HttpMgr {
public:
    static HttpMgr* getInstance();
    static void destroyInstance();

    // Detaches a layer from every queued request and undelivered answer; null does nothing.
    void CancelAllAsyncRequest(TKGameLayer* layer);

    // Fills the scene's registration points that this client answers.
    static void RegisterSceneServices();

private:
    HttpMgr() = default;
    static HttpMgr* s_pInstance;
};
