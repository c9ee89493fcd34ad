// The snakes view fed the chat (0xE015) and auto-play (0xE016) notices through its message entry,
// as the main socket hands them over, on a seated table, frames stepped: face ids and quick texts
// of either seat shown on the seat panels and the top layer, auto-play switches on the panels and
// the banner. Input: records of one kind byte (0 face, 1 text, 2 auto play, 3 tenths of a second
// stepped; bit 2 of a face, text or auto-play record: the table shows the result, not the match), a
// server seat byte, a 16-bit length and that many bytes. A text record puts its bytes (at most
// 255) into the quick-text list and names that entry. The target aborts when a seat holds more
// than one chat bubble, when the own panel's mark or the banner disagrees with the last own
// switch the view took, or when the opponent's panel shows an auto-play mark.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/SnakeFuzzTable.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_PlayerNode.h"

namespace snk = ns_snake_chess;

namespace {

constexpr uint16_t kChat = 0xE015;
constexpr uint16_t kAutoPlay = 0xE016;
constexpr int kChatSize = 272;
constexpr int kAutoPlaySize = 16;
constexpr int kMaxSteps = 200;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_table_chat: %s\n", what);
    std::abort();
}

int holders(eng::Node* parent, const std::string& name)
{
    int n = 0;
    if (parent)
        for (eng::Node* child : parent->getChildren())
            n += child->getName() == name ? 1 : 0;
    return n;
}

std::string record(uint16_t id, int size)
{
    std::string bytes(static_cast<std::size_t>(size), '\0');
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes;
}

// The quick-text entry the text names: the record's bytes, cut to what the entry holds.
int quickText(const std::string& text)
{
    auto& texts = QZChatData::GetInstance()->m_vcChatText;
    if (texts.size() >= 64)
        texts.erase(texts.begin());
    ChatTextInfo info;
    std::memcpy(info.szText, text.data(), text.size() < 255 ? text.size() : 255);
    texts.push_back(info);
    return static_cast<int>(texts.size()) - 1;
}

// `ownSwitch`: the last own auto-play state the view took (the frame drops the own one while the
// match runs): a mark on the own panel for any state above 0, the banner for state 1.
void check(snakefuzz::SnakeChessGameView* view, int ownSwitch)
{
    snk::Snake_GameTopLayer* top = view->GetSnakeTop();
    snk::Snake_GameResult* result = view->GetResultScreen();
    for (int s = -1; s < 3; ++s) {
        const std::string name = "ChatTextNode_" + std::to_string(s);
        require(holders(top, name) <= 1, "a seat holds two bubbles on the top layer");
        require(!result || holders(result->GetRoot(), name) <= 1, "a seat holds two bubbles on the result screen");
    }
    snk::Snake_PlayerNode* own = view->GetPlayerNode(1);
    snk::Snake_PlayerNode* other = view->GetPlayerNode(0);
    require(!own || (own->GetTuoGuanMark() != nullptr) == (ownSwitch > 0), "the own mark disagrees with the switch");
    require(!top || (top->GetBanner() != nullptr) == (ownSwitch == 1), "the banner disagrees with the own switch");
    require(!other || other->GetTuoGuanMark() == nullptr, "the opponent's panel shows an auto-play mark");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    snakefuzz::Table& table = snakefuzz::table();
    snakefuzz::setGlobals();
    snk::Snake_TableInfo* model = snk::Snake_TableInfo::GetInstance();
    int steps = 0;
    int ownSwitch = 0;
    size_t at = 0;
    while (at + 4 <= size && snakefuzz::resettable(table)) {
        const int kind = data[at] % 4;
        const bool afterMatch = (data[at] & 4) != 0;
        const int serverSeat = static_cast<int8_t>(data[at + 1]);
        const size_t length = data[at + 2] | static_cast<size_t>(data[at + 3]) << 8;
        at += 4;
        const size_t body = length < size - at ? length : size - at;
        const std::string bytes(reinterpret_cast<const char*>(data + at), body);
        at += body;
        if (kind == 3) {
            const int frames = 1 + (bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % 40);
            if (steps + frames > kMaxSteps)
                break;
            steps += frames;
            for (int i = 0; i < frames && snakefuzz::resettable(table); ++i) {
                eng::Director::getInstance()->mainLoop(tablefuzz::kFrame);
                check(table.view, ownSwitch);
            }
            continue;
        }
        model->m_iTableState = afterMatch ? QZA_TableInfo::TABLE_RESULT : QZA_TableInfo::TABLE_PLAYING;
        std::string message;
        if (kind == 2) {
            message = record(kAutoPlay, kAutoPlaySize);
            message[13] = bytes.empty() ? 0 : bytes[0];
        } else {
            message = record(kChat, kChatSize);
            message[13] = kind == 0 ? 2 : 1;
            message[14] = static_cast<char>(kind == 0 ? (bytes.empty() ? 0 : bytes[0]) : quickText(bytes));
        }
        message[12] = static_cast<char>(serverSeat);
        if (kind == 2 && afterMatch && model->GetClientTablePos(serverSeat) == 1)
            ownSwitch = static_cast<int8_t>(message[13]);
        snakefuzz::deliver(table, message);
        check(table.view, ownSwitch);
    }
    if (snakefuzz::resettable(table))
        snakefuzz::reset(table);
    QZChatData::GetInstance()->m_vcChatText.clear();
    fuzz::endInput();
    snakefuzz::releaseSingletons();
    return 0;
}
