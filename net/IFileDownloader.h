#pragma once

#include <cstdint>

// Receiver of a download of the raw HTTP client.
class IFileDownloader {
public:
    // Once, when the answer header is accepted: the Content-Length value, 0 when none.
    virtual void CallBackFileSize(int64_t total) = 0;
    // Each run of body bytes, in arrival order.
    virtual void CallBackFileData(char* data, int length) = 0;

protected:
    ~IFileDownloader() = default;
};
