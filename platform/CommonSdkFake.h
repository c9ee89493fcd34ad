#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class JavaBridge;

// Registers the CommonSDK and CommonThirdApi methods the app calls, answered from the
// SimulatedDevice: device facts, network, screen (SetScreenOrientation turns the screen),
// version strings and codes; actions are noted on the device; CreateInviteUrl answers through
// the invite-link native callback.
void registerCommonSdkFake(JavaBridge& bridge);

// The name of the byte-array conversion helper, (String,String,[B)[B: XORs the bytes with the
// second String (so converting twice gives the bytes back).
constexpr const char* kConvertCodeMethod = "ConvertCode";

// The fake's GetAesEncryptStr: AES-128-ECB (PKCS#7 padding) of text under the key (its bytes
// zero-padded or cut to 16), as lowercase hex.
std::string fakeAesEncrypt(const std::string& text, const std::string& key);
std::vector<uint8_t> fakeConvertCode(const std::vector<uint8_t>& bytes, const std::string& key);

} // namespace platform
