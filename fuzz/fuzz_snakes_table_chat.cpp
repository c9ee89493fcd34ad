// The snakes table's chat and auto-play marks fed what the chat (0xE015) and auto-play (0xE016)
// notices carry: face ids, texts and auto-play switches of either seat, shown on the seat
// panels, the top layer and the result screen as the view shows them, frames stepped. Input:
// records of one kind byte (0 face, 1 text, 2 auto play, 3 tenths of a second stepped), a seat
// byte, a 16-bit length and that many bytes. The target aborts when a seat holds more than one
// chat bubble, or when the auto-play banner or the own panel's mark disagrees with the last switch.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "fuzz/support/FuzzSupport.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"

namespace snk = ns_snake_chess;

namespace {

void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz_snakes_table_chat: %s\n", what);
    std::abort();
}

struct View : QZIGameCallBack {
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallBackSendQuickChat(int, int, const char*) override {}
    void CallbackGetDailyTaskReward(int) override {}
};

int holders(eng::Node* parent, const std::string& name)
{
    int n = 0;
    for (eng::Node* child : parent->getChildren())
        n += child->getName() == name ? 1 : 0;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    snk::Snake_TableInfo* table = snk::Snake_TableInfo::GetInstance();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iMyServerPos = 0;
    for (int serverSeat = 0; serverSeat < 2; ++serverSeat) {
        QZA_PlayerNode* player = table->GetServerPlayer(serverSeat);
        player->ResetNode();
        player->iUserID = 100 + serverSeat;
        player->iServerPos = serverSeat;
        table->SetClientTablePlayer(serverSeat);
    }
    View view;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    snk::Snake_GameTopLayer* top = snk::Snake_GameTopLayer::create();
    top->initGameTopLayer(&view);
    scene->addChild(top, 100);
    snk::Snake_PlayerNode* panels[2];
    for (int seat = 0; seat < 2; ++seat) {
        panels[seat] = snk::Snake_PlayerNode::create();
        panels[seat]->initPlayerInfo(seat, seat, &view, nullptr);
        scene->addChild(panels[seat], 10);
        panels[seat]->SetPlayer(table->GetClientPlayer(seat));
    }
    snk::Snake_GameResult* result = snk::Snake_GameResult::create();
    result->initGameResult(&view);
    scene->addChild(result, 119);
    bool autoPlay = false;
    size_t at = 0;
    while (at + 4 <= size) {
        const int kind = data[at] % 4;
        const int seat = static_cast<int8_t>(data[at + 1]);
        const size_t length = data[at + 2] | static_cast<size_t>(data[at + 3]) << 8;
        at += 4;
        const size_t body = length < size - at ? length : size - at;
        const std::string bytes(reinterpret_cast<const char*>(data + at), body);
        at += body;
        const int clientSeat = table->GetClientTablePos(seat);
        if (kind == 0) {
            if (clientSeat >= 0 && !bytes.empty())
                panels[clientSeat]->ShowMyFaceAni(static_cast<int8_t>(bytes[0]), false, 0);
        } else if (kind == 1) {
            const std::string text = bytes.substr(0, 255);
            top->ShowChatText(clientSeat, text, 0, 3, true);
            result->ShowChatText(clientSeat, text, 3, true);
            if (clientSeat >= 0)
                panels[clientSeat]->ShowChat(text);
        } else if (kind == 2) {
            const int on = bytes.empty() ? 0 : static_cast<int8_t>(bytes[0]);
            if (clientSeat >= 0)
                panels[clientSeat]->ShowTuoGuan(on);
            if (clientSeat == 1) {
                autoPlay = on > 0;
                top->ShowMyselfTuoGuan(autoPlay);
            }
        } else {
            const int tenths = 1 + (bytes.empty() ? 0 : static_cast<uint8_t>(bytes[0]) % 40);
            for (int i = 0; i < tenths; ++i)
                eng::Director::getInstance()->mainLoop(0.1f);
        }
        for (int s = -1; s < 3; ++s) {
            const std::string name = "ChatTextNode_" + std::to_string(s);
            require(holders(top, name) <= 1, "a seat holds two bubbles on the top layer");
            require(holders(result->GetRoot(), name) <= 1, "a seat holds two bubbles on the result screen");
        }
        require((top->GetBanner() != nullptr) == autoPlay, "the banner disagrees with the own auto play");
        require((panels[1]->GetTuoGuanMark() != nullptr) == autoPlay, "the own mark disagrees with the auto play");
        require(panels[0]->GetTuoGuanMark() == nullptr, "the opponent's panel shows an auto-play mark");
    }
    eng::Director::getInstance()->mainLoop(0.1f);
    result->removeFromParent();
    top->removeFromParent();
    for (snk::Snake_PlayerNode* panel : panels)
        panel->removeFromParent();
    eng::Director::getInstance()->mainLoop(0.1f);
    fuzz::endInput();
    return 0;
}
