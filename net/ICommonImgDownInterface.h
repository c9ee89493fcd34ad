#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Listener of picture downloads. result 1: the file at `path` exists (downloaded now or
// cached); 0: no file could be provided (`path` is where it would have been).
class ICommonImgDownInterface {
public:
    virtual ~ICommonImgDownInterface() = default;
    virtual void CallBackCommonImgDown(int result, std::string key, char* path) = 0;
};

// One pending picture download.
struct CommonImgDownLoad {
    std::string m_strKey;      // cache key, or the local file name
    std::string m_strUrl;
    std::string m_strLocalDir;
    std::string m_strFileName; // "<key>_img.dat" for keyed downloads, else empty
    int32_t m_iPriority = 0;   // higher first (keyed downloads)
    std::vector<ICommonImgDownInterface*> m_vcInterface; // in joining order, not owned

    // Removes every entry of the listener; true when there was one.
    bool RemoveListener(ICommonImgDownInterface* listener);
    // Hands the listeners out one by one, oldest first: each is taken out of the list before it
    // is told, so a listener that withdraws meanwhile is not told.
    void TellListeners(int result, const std::string& key, const std::string& path);
};
