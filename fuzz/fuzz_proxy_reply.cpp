// Proxy replies of the SOCKS4, SOCKS5 and HTTP CONNECT handshakes, fed in pieces.
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "net/Proxy.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: the proxy kind and whether it asks for a login; the rest is the reply stream.
    const auto kind = static_cast<__ProxyType__>(data[0] % 3);
    const bool login = (data[0] / 3) % 2 != 0;
    Proxy proxy;
    proxy.Initialize(kind, true, "game.example", 8080, login ? "user" : nullptr, login ? "secret" : nullptr);
    if (proxy.MakePacket(nullptr, 0) <= 0)
        return 0;
    for (const std::string& piece : fuzz::pieces(data + 1, size - 1, 64)) {
        const long step = proxy.MakePacket(piece.data(), static_cast<long>(piece.size()));
        if (step == 0)
            proxy.GetExtraLength();
        if (step <= 0 && step != -3)
            break;
    }
    return 0;
}
