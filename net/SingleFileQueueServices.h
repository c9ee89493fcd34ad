#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TKGameLayer;

// One file for the single-file download queue of the scene layer: fetched from `url` into
// `localDir` + `fileName`; the end is told to `layer` through its download slots.
struct SingleFileQueueItem {
    std::string url;
    std::string fileName;
    std::string localDir; // ending with "/"; empty: the engine's writable path
    uint8_t mode = 0;     // 1: download even when the file exists
    TKGameLayer* layer = nullptr;
};

// The single-file download queue as the picture cache reaches it. The scene layer fills the
// slots when it starts; with an empty `addDownload` a download ends at once as a failure.
struct SingleFileQueueServices {
    // Whether an identical file (name, address and folder) is already queued.
    std::function<bool(const SingleFileQueueItem& item)> isRepeatFile;
    // Queues the file (creating the queue when needed).
    std::function<void(const SingleFileQueueItem& item)> addDownload;
    // Detaches a layer from every queued file, so nothing reaches it afterwards.
    std::function<void(TKGameLayer* layer)> layerDestroyed;

    static SingleFileQueueServices& Get();
    // Replaces every slot.
    static void Set(const SingleFileQueueServices& services);
    // Empties every slot.
    static void Reset();
};
