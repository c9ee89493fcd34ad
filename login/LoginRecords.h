#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GameConfModel;
class TKByteReader;
struct VerCheckInfo;

// What the game-configuration reply (web message 1) announces besides the fields it fills.
struct GameConfReply {
    int32_t vipCount = 0;
    int32_t resourceVersion = 0;
};

// The common part of the login replies (web messages 4, 5, 32, 48).
struct LoginReply {
    int32_t userId = 0;
    std::string token;
    std::string accessCode;
    std::string phoneToken;
};

// Request fields and reply layouts of the login screen's web messages. Every read is bounded
// by the reply; a reply that does not hold what it announces is refused whole.
namespace LoginRecords {
constexpr int kDeviceActiveSize = 340;
constexpr int kGuestLoginSize = 244;
constexpr int kFacebookLoginSize = 1236;
constexpr int kIdLoginSize = 260;
constexpr int kPhoneLoginSize = 340;
constexpr int kVipRecordSize = 80;
constexpr std::size_t kVipRecordsAt = 780;
// The version message and address keep at most these many bytes.
constexpr std::size_t kUpdateMsgMax = 2047;
constexpr std::size_t kUpdateUrlMax = 1023;
constexpr std::size_t kServerTextMax = 1024;
// Kinds of login reply.
enum class Kind { Guest, Facebook, Phone, Account };

// Writes at most fieldSize - 1 bytes of the text, zero-padded, into the record.
void PutText(std::vector<char>& record, std::size_t offset, std::size_t fieldSize, const std::string& text);
// A decimal text of a reply as an int, held at the ends of the int range (0 for no number).
int DecimalInt(const std::string& text);
// The server's text behind the result code.
std::string ServerText(TKByteReader& reader);

// False (model untouched) when the reply is shorter than its fields and VIP records.
bool ReadGameConf(TKByteReader& reader, GameConfModel& conf, GameConfReply& reply);
// False when the reply is shorter than its head or its message and address lengths.
bool ReadVerCheck(TKByteReader& reader, VerCheckInfo& info);
// False when the reply is shorter than the fields of its kind.
bool ReadLogin(TKByteReader& reader, Kind kind, LoginReply& out);

// The resource version of the configuration, handed to the silent updater.
void HandResourceVersion(int version);
} // namespace LoginRecords
