// The launch text that carries a login record as hex, decoded and taken into the game record.
#include <cstring>
#include <string>
#include <vector>

#include "framework/TKCipher.h"
#include "fuzz/support/FuzzSupport.h"
#include "scene/GameViewBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    const std::string text = fuzz::text(data, size);
    std::vector<char> decoded(text.size() / 2 + 1);
    int length = 0;
    HexStringToCharArray(text.c_str(), decoded.data(), &length, static_cast<int>(text.size()));
    // Short texts are tried as raw records too, so every field gets varied.
    UserLoginData login{};
    const std::size_t raw = std::min(size, sizeof login);
    std::memcpy(&login, length >= static_cast<int>(sizeof login) ? decoded.data() : reinterpret_cast<const char*>(data),
                length >= static_cast<int>(sizeof login) ? sizeof login : raw);
    GameViewBase::IniParaInfo(&login);
    fuzz::endInput();
    return 0;
}
