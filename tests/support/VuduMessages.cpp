#include "support/VuduMessages.h"

#include <algorithm>

namespace eng::test::vudu {

namespace {
constexpr uint16_t kDealCardNotice = 0xA002;
constexpr uint16_t kSendCardNotice = 0xA006;
constexpr uint16_t kResultNotice = 0xA007;
constexpr std::size_t kResultItemSize = 68;

// `size` bytes of cards, the given ones first and -1 after them.
std::string cardBytes(const std::vector<signed char>& cards, std::size_t size)
{
    std::string bytes(size, static_cast<char>(-1));
    std::copy_n(cards.begin(), std::min(cards.size(), size), bytes.begin());
    return bytes;
}
} // namespace

signed char card(int shape, int number) { return static_cast<signed char>(shape * 14 + number - 1); }

std::string deal(int players, const std::vector<signed char>& hand, signed char top, int first, int left)
{
    return table::Message(kDealCardNotice, 88)
        .i32(12, players)
        .text(16, cardBytes(hand, 56))
        .i32(72, static_cast<int>(hand.size()))
        .i8(76, top)
        .i32(80, first)
        .i32(84, left);
}

std::string play(int seat, int next, signed char played, int shape, const std::vector<signed char>& extra)
{
    return table::Message(kSendCardNotice, 32)
        .i32(12, seat)
        .i32(16, next)
        .i8(20, played)
        .i8(21, shape)
        .text(23, cardBytes(extra, 5))
        .i32(28, static_cast<int>(extra.size()));
}

std::string result(const std::vector<std::pair<int, std::vector<signed char>>>& seatsAndHands)
{
    table::Message message(kResultNotice, 20);
    message.i32(12, static_cast<int>(seatsAndHands.size())).i32(16, static_cast<int>(kResultItemSize));
    int rank = 1;
    for (const auto& [seat, hand] : seatsAndHands) {
        const int64_t change = rank == 1 ? 900 : -900;
        message.append(table::Message(0, kResultItemSize)
                           .i32(0, seat)
                           .i32(8, rank)
                           .i64(12, change)
                           .i64(20, 10000 + change)
                           .text(28, cardBytes(hand, 40)));
        ++rank;
    }
    return message;
}

} // namespace eng::test::vudu
