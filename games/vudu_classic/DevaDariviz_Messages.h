#pragma once

#include <cstddef>
#include <cstdint>

class TKByteReader;

namespace ns_vudu_classic {

// Layout sizes of the Vudu classic server messages (head included; the re-login part has none).
constexpr std::size_t kDealCardNoticeSize = 88;
constexpr std::size_t kDealCardBytes = 56;
constexpr std::size_t kGetCardNoticeSize = 32;
constexpr std::size_t kGetCardBytes = 7;
constexpr std::size_t kSendCardNoticeSize = 32;
constexpr std::size_t kReceivedCardBytes = 5;
constexpr std::size_t kResultNoticeSize = 20;
constexpr std::size_t kTestCardNoticeSize = 188;
constexpr std::size_t kAgainLoginPartSize = 140;

// Each check reads a whole message and answers whether every field the view uses is in range
// (logged when not), so that a handler drops a bad message before it changes anything.
bool CheckDealCardNotice(TKByteReader& reader);
// `ownServerSeat`: the own seat, whose drawn card bytes must all be cards.
bool CheckGetCardNotice(TKByteReader& reader, int ownServerSeat);
bool CheckSendCardNotice(TKByteReader& reader);
bool CheckResultNotice(TKByteReader& reader);
// The entries of a result notice fit it (a count of 0 does).
bool FitsResultEntries(TKByteReader& reader);
bool CheckTestCardNotice(TKByteReader& reader);
bool CheckAgainLoginPart(TKByteReader& reader);

} // namespace ns_vudu_classic
