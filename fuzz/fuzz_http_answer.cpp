// Answers to the raw HTTP client, sent by a loopback server: content into a buffer, hex-mode
// content, a query and a streamed download.
#include <cstdint>
#include <string>

#include "fuzz/support/ByteServer.h"
#include "fuzz/support/FuzzSupport.h"
#include "net/IFileDownloader.h"
#include "net/TKHttpClient.h"

namespace {

class Receiver : public IFileDownloader {
public:
    void CallBackFileSize(int64_t total) override { m_total = total; }
    void CallBackFileData(char* data, int length) override
    {
        if (m_bytes.size() < 65536)
            m_bytes.append(data, static_cast<std::size_t>(length));
    }

private:
    int64_t m_total = 0;
    std::string m_bytes;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    fuzz::setUp();
    static fuzz::ByteServer* server = new fuzz::ByteServer(); // kept for the whole run
    // First byte: the kind of request; the rest is the answer in pieces.
    server->setPieces(fuzz::pieces(data + 1, size - 1, 512));
    const std::string url = "http://127.0.0.1:" + std::to_string(server->port()) + "/d/file.bin";
    TKHttpClient client;
    client.SetConnectiongKeepAlive(0);
    char out[2048];
    int outLength = 0;
    switch (data[0] % 4) {
    case 0:
        client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLength, nullptr, 0);
        break;
    case 1:
        client.SetUseHexMode(true);
        client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLength, "body", 4);
        break;
    case 2:
        client.GetWebsiteContent(url.c_str(), out, sizeof(out), outLength, "a=1", TKHttpClient::kQueryMode);
        break;
    default: {
        Receiver receiver;
        client.GetDownloadFile(url.c_str(), &receiver, data[0] % 8 == 7 ? 100 : 0, nullptr);
        break;
    }
    }
    return 0;
}
