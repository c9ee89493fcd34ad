// The battle-ship view of a seated match fed the chat (0xE015: faces and quick texts of either
// seat) and auto-play (0xE016) messages as the main socket hands them over, network delay
// samples and frames. Input: records of one kind byte (0 a chat message's bytes after its head,
// 1 an auto-play switch: server seat and state, 2 a delay sample of 32 bits, 3 tenths of a
// second stepped, 4 the table state), a 16-bit length and that many bytes. The target aborts
// when a seat holds more than one chat bubble, when the auto-play banner disagrees with the own
// seat's last switch or shows without the own panel's mark, when the delay display shows other
// than one signal or more than "999ms", or when the lock goes below zero.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "fuzz/support/ChipFuzzTable.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/table_frame/QZChatData.h"

namespace {

constexpr std::size_t kHead = GameViewBase::kHeadSize;
constexpr std::size_t kMaxBody = 300;
constexpr int kMaxRecords = 60;

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_battle_ship_chat: %s\n", what);
    std::abort();
}

std::string message(uint16_t id, const std::string& body)
{
    std::string bytes(kHead, '\0');
    bytes[4] = static_cast<char>(id & 0xFF);
    bytes[5] = static_cast<char>(id >> 8);
    return bytes + body;
}

int holders(eng::Node* parent, const std::string& name)
{
    int n = 0;
    for (eng::Node* child : parent->getChildren())
        n += child->getName() == name ? 1 : 0;
    return n;
}

void check(ns_battle_ship::Chip_GameView* view, bool autoPlay)
{
    require(GameViewBase::m_iLockMainMsgCount >= 0, "the lock went below zero");
    ns_battle_ship::Chip_GameTopLayer* top = view->GetGameTopLayer();
    if (!top)
        return;
    for (int seat = -1; seat < 3; ++seat)
        require(holders(top, "ChatTextNode_" + std::to_string(seat)) <= 1, "a seat holds two chat bubbles");
    require((top->GetBanner() != nullptr) == autoPlay, "the banner disagrees with the own auto play");
    ns_battle_ship::Chip_PlayerInfo* own = view->GetPlayerInfo(1);
    require(!top->GetBanner() || (own && own->GetTuoGuanMark()), "the banner shows without the own mark");
    int signals = 0;
    for (int level = 0; level < 3; ++level)
        signals += top->GetSignal(level) && top->GetSignal(level)->isVisible() ? 1 : 0;
    require(signals <= 1, "more than one signal shows");
    if (eng::Label* delay = top->GetDelayLabel()) {
        const std::string text = delay->getString();
        require(text.empty() || std::atoi(text.c_str()) <= 999, "a delay above 999ms shows");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size == 0)
        return 0; // libFuzzer's first call, whose coverage it drops: the table goes up with an input
    chipfuzz::Table& table = chipfuzz::table();
    chipfuzz::setGlobals();
    ns_battle_ship::Chip_GameView* view = table.view;
    ns_battle_ship::Chip_TableInfo* model = ns_battle_ship::Chip_TableInfo::sharedChessTableInfo();
    // The quick texts the view loads when it enters the screen.
    QZChatData::GetInstance()->LoadLocalQuickText(0, 0);
    bool autoPlay = view->GetGameTopLayer() && view->GetGameTopLayer()->GetBanner();
    std::size_t at = 0;
    for (int n = 0; n < kMaxRecords && at + 3 <= size && chipfuzz::resettable(table); ++n) {
        const int kind = data[at] % 5;
        const std::size_t length = data[at + 1] | static_cast<std::size_t>(data[at + 2]) << 8;
        at += 3;
        const std::size_t taken = std::min(std::min(length, size - at), kMaxBody);
        std::string body(reinterpret_cast<const char*>(data + at), taken);
        at += std::min(length, size - at);
        const auto byte = [&body](std::size_t i) { return i < body.size() ? static_cast<uint8_t>(body[i]) : 0; };
        if (kind == 0) {
            std::string bytes = message(QZA_GameView::kChat, body);
            chipfuzz::deliver(table, bytes);
        } else if (kind == 1) {
            std::string bytes = message(QZA_GameView::kAutoPlay, std::string(4, '\0'));
            bytes[12] = static_cast<char>(byte(0));
            bytes[13] = static_cast<char>(byte(1));
            const int seat = model->GetClientTablePos(static_cast<int8_t>(byte(0)));
            if (seat == 1 && model->m_iTableState > QZA_TableInfo::TABLE_PLAYING && view->GetGameTopLayer())
                autoPlay = byte(1) == 1;
            chipfuzz::deliver(table, bytes);
        } else if (kind == 2) {
            int32_t ms = 0;
            std::memcpy(&ms, (body + std::string(4, '\0')).data(), sizeof ms);
            view->ShowMyDelayTime(ms);
        } else if (kind == 3) {
            const int tenths = 1 + byte(0) % 40;
            for (int i = 0; i < tenths; ++i)
                chipfuzz::Fuzz::step();
            chipfuzz::Fuzz::drawLater();
        } else {
            model->m_iTableState = byte(0) % 5;
        }
        check(view, autoPlay);
    }
    if (chipfuzz::resettable(table))
        chipfuzz::reset(table);
    fuzz::endInput();
    chipfuzz::releaseSingletons();
    return 0;
}
