// Answers of the HTTP DNS service (hex text of the enciphered address list).
#include <string>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "net/NetWebServices.h"
#include "net/TKHttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    static const std::string key = [] {
        std::string text;
        NetWebKeys::Text("http_dns", "des_key", text);
        return text;
    }();
    const std::string answer = fuzz::text(data, size);
    std::vector<std::string> ips;
    TKHttpClient::ParseDPlusAnswer(answer.c_str(), static_cast<int>(answer.size()), key, "game.example", ips);
    return 0;
}
