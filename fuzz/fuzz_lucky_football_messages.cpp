// Lucky-football messages into its view through its logic, with shots, collects and the ends of
// the animations as the goal and the effects report them. The input is a list of records: a
// kind byte, a 16-bit length and that many bytes. Kinds: 0 a table notice 0xA005, 1 a bet result
// 0xA003, 2 a daily-task message 0xFFAE, 3 a task strip 0xE01E (each id written over the bytes,
// which are padded to the 12-byte head), 4 a shot at the spot of the first byte, 5 a collect
// tap, 6 an animation end of the type in the first byte. Checks after every record that the
// reached step stays 0 to 5, the mode 0 to 2, and that the message lock is held exactly while a
// bet result is being shown. Server messages are skipped while the lock is held, as the
// network manager keeps them queued then.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/lucky_football/LuckyFootballGameView.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"
#include "net/TKWebClient.h"

namespace {

using ns_lucky_football::LuckyFootballGameView;
using ns_lucky_football::LuckyFootballRoomInfo;

// The view with its logic made as entering makes it, without connecting.
class FuzzView : public LuckyFootballGameView {
public:
    void Attach()
    {
        m_pLogic = createGameLogicAndRoomInfo();
        m_pLogic->retain();
    }
    void Detach()
    {
        m_pLogic->release();
        m_pLogic = nullptr;
    }
};

void check(bool holds, const char* what)
{
    if (!holds) {
        eng::log("fuzz_lucky_football_messages: %s", what);
        std::abort();
    }
}

const uint16_t kIds[] = {0xA005, 0xA003, 0xFFAE, 0xE01E};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    FuzzView* view = new FuzzView();
    view->init();
    view->Attach();
    ns_bgame_qz_game::QZB_GameLogic* logic = view->GetLogic();
    std::size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t kind = data[at] % 7;
        std::size_t length = static_cast<std::size_t>(data[at + 1] | (data[at + 2] << 8));
        if (length > size - at - 3)
            length = size - at - 3;
        std::string bytes(reinterpret_cast<const char*>(data + at + 3), length);
        at += 3 + length;
        LuckyFootballRoomInfo* room = LuckyFootballRoomInfo::shareLFRoomInfo();
        if (kind < 4) {
            if (logic->m_iLockMainMsgCount > 0)
                continue; // the manager keeps server messages queued while an animation holds them
            if (bytes.size() < 12)
                bytes.resize(12, '\0');
            bytes[0] = 3;
            bytes[4] = static_cast<char>(kIds[kind] & 0xFF);
            bytes[5] = static_cast<char>(kIds[kind] >> 8);
            logic->CallBackHandleMainSocketNetMsg(&bytes[0], static_cast<int>(bytes.size()));
        } else if (kind == 4) {
            room->m_stSelf.m_llMoney = INT64_C(1) << 62;
            view->ShootAt(bytes.empty() ? -1 : static_cast<int8_t>(bytes[0]));
        } else if (kind == 5) {
            view->OnClickCollect();
        } else {
            view->CallBackGameAni(bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % 9, 0);
        }
        check(room->m_iProgressIndex >= 0 && room->m_iProgressIndex <= 5, "step outside 0 to 5");
        check(ns_lucky_football::IsValidMode(room->m_iDoorMode), "mode outside 0 to 2");
        check(logic->m_iLockMainMsgCount == (view->IsResultHeld() ? 1 : 0) + (view->IsTaskRewardShown() ? 1 : 0),
              "the lock out of step with the result and the task reward shown");
    }
    view->Detach();
    view->release();
    LuckyFootballRoomInfo::Destroy_RoomInfo();
    TKWebClient::destroyInstance(); // no request of the input stays in flight
    fuzz::endInput();
    return 0;
}
