#pragma once

#include <functional>

class TKGameLayer;

// Services of the web client and the resource downloaders that TKGameLayer calls. The
// net layer fills the slots at start-up; every slot is empty by default, so the framework
// runs on its own (a call to an empty slot is logged and does nothing).
struct TKLayerServices {
    // Blocking web get on the calling thread. `out` holds `outCapacity` bytes; the slot
    // stores the answer's length in `outLen` and returns the web client's result code.
    std::function<int(const char* url, char* out, int outCapacity, int& outLen, char* data, int dataLen)>
        blockGetWebsiteContent;
    // Queues an asynchronous web get whose answer reaches layer->CallBackAsyncHttpRes with
    // msgType = key; returns the web client's result.
    std::function<int(const char* url, TKGameLayer* layer, int key, char* data, int dataLen)>
        asyncGetWebsiteContent;
    // Detaches a dying layer from every queued request and undelivered answer of the web client.
    std::function<void(TKGameLayer* layer)> webClientLayerDestroyed;
    // Detaches a dying layer from every queued request and report of the resource downloader.
    std::function<void(TKGameLayer* layer)> downloaderLayerDestroyed;

    static TKLayerServices& Get();
    // Replaces every slot.
    static void Set(const TKLayerServices& services);
    // Empties every slot.
    static void Reset();
};
