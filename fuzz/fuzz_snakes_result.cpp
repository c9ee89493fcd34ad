// The snakes result screen fed the result (0xA020), the continue notice (0xA016) and the leave
// notice (0xE004) while it shows, its countdown stepped. Input: records of one kind byte (0
// result, 1 continue, 2 leave, 3 seconds stepped), a 16-bit length and that many bytes of body
// after the head. The target aborts when the countdown byte wraps past 0, when a screen leaves
// the table more than once, or when a screen opened with no countdown leaves by itself.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/snakes/SnakeMessages.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_ScreenHost.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace snk = ns_snake_chess;

namespace {

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_result: %s\n", what);
    std::abort();
}

struct View : QZIGameCallBack, snk::Snake_ScreenHost {
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
    void CallBackQuitGame() override { ++leaves; }
    void CallBackChangeTable(int) override { ++leaves; }
    void CallBackStandUp() override { ++leaves; }
    snk::Snake_PlayerNode* GetPlayerNode(int) override { return nullptr; }
    void SendContinue() override {}
    int leaves = 0;
};

uint8_t countdown(snk::Snake_TableInfo* table) { return uint8_t(table->m_szLocalGameResult[snk::Snake_GameResult::kCountdownOffset]); }

struct Run {
    snk::Snake_TableInfo* table = nullptr;
    View view;
    snk::Snake_GameResult* screen = nullptr;
    bool noCountdown = false;

    void close()
    {
        if (screen && screen->getParent())
            screen->removeFromParent();
        screen = nullptr;
    }
    void open(const std::string& message)
    {
        close();
        table->SetLocalGameResult(message.data(), int(message.size()));
        view.leaves = 0;
        noCountdown = countdown(table) == 0;
        screen = snk::Snake_GameResult::create();
        screen->initGameResult(&view, &view);
        eng::Director::getInstance()->getRunningScene()->addChild(screen, 119);
    }
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            const uint8_t before = countdown(table);
            eng::Director::getInstance()->mainLoop(0.1f);
            const uint8_t after = countdown(table);
            require(after <= before, "the countdown wrapped past 0");
            require(view.leaves <= 1, "a screen left the table twice");
            require(!noCountdown || view.leaves == 0, "a screen without countdown left by itself");
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    Run run;
    run.table = snk::Snake_TableInfo::GetInstance();
    run.table->Reset();
    run.table->SetTablePlayerMax(2);
    run.table->m_iMyServerPos = 0;
    run.table->m_iIntiveGame = 1;
    for (int serverSeat = 0; serverSeat < 2; ++serverSeat) {
        QZA_PlayerNode* player = run.table->GetServerPlayer(serverSeat);
        player->ResetNode();
        player->iUserID = 100 + serverSeat;
        player->iServerPos = serverSeat;
        run.table->SetClientTablePlayer(serverSeat);
    }
    size_t at = 0;
    while (at + 3 <= size) {
        const int kind = data[at] % 4;
        const size_t length = data[at + 1] | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        const size_t body = length < size - at ? length : size - at;
        std::string message(12, '\0');
        const uint16_t id = kind == 0 ? snk::kMsgResult : kind == 1 ? snk::kMsgContinue : 0xE004;
        message[4] = static_cast<char>(id & 0xFF);
        message[5] = static_cast<char>(id >> 8);
        message.append(reinterpret_cast<const char*>(data + at), body);
        at += body;
        if (kind == 0) {
            run.open(message);
        } else if (kind == 1 && run.screen) {
            snk::SnakeContinue again;
            if (snk::ReadContinue(message.data(), int(message.size()), again))
                for (int server = 0; server < 2; ++server)
                    if (again.seatContinues[server])
                        run.screen->PlayerContinue(run.table->GetClientTablePos(server), 0);
        } else if (kind == 2 && run.screen && message.size() >= 20) {
            int32_t userId = 0;
            std::memcpy(&userId, message.data() + 16, sizeof userId);
            run.screen->PlayerLeave(run.table->FindUserClientTablePos(userId));
        } else if (kind == 3) {
            run.step(1 + (body ? data[at - body] % 40 : 0));
        }
    }
    run.step(2);
    run.close();
    eng::Director::getInstance()->mainLoop(0.1f);
    fuzz::endInput();
    return 0;
}
