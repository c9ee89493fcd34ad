#pragma once

#include <cstddef>

// Layout of the 148-byte head at offset 0 of every web API request record; the body
// follows from offset 148.
namespace WebMsgHead {
constexpr std::size_t kSize = 148;
constexpr std::size_t kSign = 0;       // char[32], lower-case hex, no terminating zero
constexpr std::size_t kSignLen = 32;
constexpr std::size_t kHeadLen = 32;   // i32, always 148
constexpr std::size_t kMsgType = 36;   // i32
constexpr std::size_t kTime = 40;      // i32, server seconds
constexpr std::size_t kMac = 44;       // char[40]
constexpr std::size_t kMacLen = 40;
constexpr std::size_t kPlatform = 84;  // i32
constexpr std::size_t kAgentID = 88;   // i32
constexpr std::size_t kVersion = 92;   // char[8], at most 7 characters
constexpr std::size_t kVersionLen = 8;
constexpr std::size_t kOsVersion = 100; // i32
constexpr std::size_t kCountryID = 104; // i32
constexpr std::size_t kUserID = 108;    // i32
constexpr std::size_t kUserToken = 112; // char[32]
constexpr std::size_t kUserTokenLen = 32;
constexpr std::size_t kLanguage = 144;  // i32
// The signing work area: a record may be at most this long.
constexpr std::size_t kSignArea = 4096;
constexpr std::size_t kSecretLen = 18;
constexpr std::size_t kMaxRecord = kSignArea - kSecretLen + kSignLen;
} // namespace WebMsgHead
