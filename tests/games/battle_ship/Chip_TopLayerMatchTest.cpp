#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/battle_ship/BattleChip_EmojiAniLayer.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "support/TableMessages.h"
#include "support/TcpTestServer.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

using ns_battle_ship::Chip_GameTopLayer;

// The top layer of a running match against the scripted server, on the own turn.
class ChipTopLayerMatchTest : public ChipMatchFixture {
protected:
    void SetUp() override
    {
        extraScript = {TcpScriptStep::feed()};
        ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase({}, msg::turn(0, 10, 1, 0), [this] {
            top = view()->GetGameTopLayer();
            ASSERT_NE(top, nullptr);
            EXPECT_FALSE(top->GetEmojiButton()->isVisible()) << "no emotes while placing";
        }));
    }
    // Sends a message and waits until the client has taken it in.
    void feed(const std::string& bytes, const std::function<bool()>& shown)
    {
        server.main().feed(eng::test::tcpFrame(bytes));
        EXPECT_TRUE(pump(shown, 1200));
    }
    std::string bubbleText(int seat)
    {
        eng::Node* holder = top->getChildByName("ChatTextNode_" + std::to_string(seat));
        auto* label = holder ? dynamic_cast<eng::Label*>(holder->getChildByName("text")) : nullptr;
        return label ? label->getString() : "";
    }

    Chip_GameTopLayer* top = nullptr;
};

TEST_F(ChipTopLayerMatchTest, EmotesChatDelayAndAutoPlayOnTheRunningMatch)
{
    // The clock and the strips live on the top layer.
    EXPECT_NE(top->GetClockLabel(), nullptr);
    EXPECT_NE(top->getChildByName("tips_node_time"), nullptr) << "the own turn's countdown";
    // An emote: the button opens the panel, a tap sends sticker face 1 (0xE015 kind 2).
    ASSERT_TRUE(host.tapOn(top->GetEmojiButton()));
    host.stepSeconds(0.3);
    ASSERT_TRUE(host.tapOn(top->GetEmojiLayer()->GetButton(0)));
    ASSERT_TRUE(pump([this] { return !sent(0xE015).empty(); }, 60));
    const std::string face = sent(0xE015).back();
    EXPECT_EQ(face[13], 2);
    EXPECT_EQ(face[14], 1);
    // An emote of the opponent through the server, face 10 of the panel's second page.
    eng::Node* otherFaces = view()->GetPlayerInfo(0)->GetContainer();
    ASSERT_NE(otherFaces, nullptr);
    feed(table::chatMsg(1, 2, 10), [&] { return otherFaces->getChildByName("face") != nullptr; });
    // Chat lines of both seats become bubbles: the opponent's quick text comes through the server
    // as its number and shows the own copy of that text; the own line shows as it is sent.
    feed(table::chatMsg(1, 1, 1), [this] { return bubbleText(0) == "Nice move!"; });
    // The own line as the frame's chat sends it (the game keeps the frame's chat button hidden).
    static_cast<QZA_GameView*>(view())->CallBackSendQuickChat(0, 2, "Good luck, everyone.");
    EXPECT_EQ(bubbleText(1), "Good luck, everyone.");
    ASSERT_TRUE(pump([this] { return !sent(QZA_GameView::kChat).empty() && sent(QZA_GameView::kChat).back()[13] == 1; }, 60));
    // The server's copy of an own line is left alone; a new line of a seat replaces its last.
    server.main().feed(eng::test::tcpFrame(table::chatMsg(0, 1, 3)));
    feed(table::chatMsg(1, 1, 2), [this] { return bubbleText(0) == "Good luck, everyone."; });
    EXPECT_EQ(1, int(eng::test::findAll(top, "ChatTextNode_0").size()));
    EXPECT_EQ(bubbleText(1), "Good luck, everyone.");
    host.stepSeconds(3.1);
    EXPECT_EQ(bubbleText(0), "");
    EXPECT_EQ(bubbleText(1), "");
    // The measured delay.
    view()->ShowMyDelayTime(150);
    EXPECT_TRUE(top->GetSignal(1)->isVisible());
    EXPECT_EQ(top->GetDelayLabel()->getString(), "150ms");
    // Auto play switched on (as a turn running out does) shows the banner; a touch ends it.
    const std::size_t requests = sent(QZA_GameView::kAutoPlay).size();
    view()->CallBackSetTuoGuan(1);
    ASSERT_NE(top->GetBanner(), nullptr);
    EXPECT_EQ(top->getLocalZOrder(), Chip_GameTopLayer::kBannerLayerZOrder);
    EXPECT_TRUE(host.tapAt(GameSceneBase::m_ptSceneMid + eng::Vec2(0, 300), top->GetBanner()));
    EXPECT_EQ(top->GetBanner(), nullptr);
    ASSERT_TRUE(pump([&] { return sent(QZA_GameView::kAutoPlay).size() == requests + 2; }, 60));
    EXPECT_EQ(sent(QZA_GameView::kAutoPlay).back()[13], 0) << "auto play off";
    // The rules from the menu, closed by a tap.
    ASSERT_TRUE(host.tapOn(top->GetMenuButton()));
    host.stepSeconds(0.3);
    auto* rule = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(top->getChildByName(Chip_GameTopLayer::kGameMenu), "btn_rule"));
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(host.tapOn(rule));
    host.step();
    eng::Node* rules = top->getChildByName(Chip_GameTopLayer::kRuleLayer);
    ASSERT_NE(rules, nullptr);
    host.stepSeconds(0.5);
    EXPECT_TRUE(host.tapAt(GameSceneBase::m_ptSceneMid, rules));
    host.step();
    EXPECT_EQ(top->getChildByName(Chip_GameTopLayer::kRuleLayer), nullptr);
    expectLockBalanced();
}

} // namespace
} // namespace chipmatch
