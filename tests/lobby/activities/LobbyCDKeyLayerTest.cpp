#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "lobby/activities/LobbyCDKeyLayer.h"
#include "lobby/activities/LobbyMailRegistration.h"
#include "support/Host.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::LobbyWindowFixture;

std::string i32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// An accepted reply: result 0, the count, then the pairs.
std::string accepted(int count, const std::vector<std::pair<int, int>>& pairs, int result = 0)
{
    std::string reply = i32(result) + i32(count);
    for (const auto& pair : pairs)
        reply += i32(pair.first) + i32(pair.second);
    return reply;
}

// The redeem-code window opened by the lobby controller, played by typing and taps against the
// loopback back end.
class LobbyCDKeyLayerTest : public LobbyWindowFixture {
protected:
    LobbyCDKeyLayerTest()
    {
        RegisterLobbyMailServices();
        UserInfoModel::getInstance()->m_lCoins = 1000;
        UserInfoModel::getInstance()->m_iVoucher = 5;
    }

    LobbyCDKeyLayer* open()
    {
        logic()->showLobbyCDKeyLayer();
        host.step();
        for (eng::Node* child : scene()->getChildren())
            if (auto* layer = dynamic_cast<LobbyCDKeyLayer*>(child))
                window = layer;
        return window.get();
    }
    eng::Node* center() const { return window->getRootNode()->getChildByName("imgCenter"); }
    eng::ui::Text* tip() const { return dynamic_cast<eng::ui::Text*>(center()->getChildByName("txtTip")); }
    eng::ui::TextField* field() const
    {
        return dynamic_cast<eng::ui::TextField*>(eng::test::findOne(window.get(), "codeField"));
    }
    // Types the code, taps confirm and waits for the reply to be handled.
    void redeem(const std::string& code)
    {
        host.type(field(), code);
        host.pressReturn(field());
        const std::size_t before = requestsOf(LobbyCDKeyLayer::kRedeemMsg);
        ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(center()->getChildByName("btnConfirm"))));
        if (requestsOf(LobbyCDKeyLayer::kRedeemMsg) == before && !window->IsRequestPending())
            return;
        ASSERT_TRUE(host.pumpUntil([this] { return !window->IsRequestPending(); }));
        host.step();
    }
    // The code field of the last redeem request.
    std::string sentCode() const
    {
        std::string code = "<none>";
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == LobbyCDKeyLayer::kRedeemMsg)
                code = request.record.size() == 180 ? request.record.substr(148) : "<size>";
        return code;
    }
    bool open_() const { return window->getParent() != nullptr; }
    // The fourth text of the last behaviour log of an event.
    std::string fourthTextOf(const std::string& event)
    {
        std::string text = "<none>";
        for (const WebApiBackEnd::Request& request : backEnd.trackingRequests())
            if (request.record.size() >= 508 && request.record.compare(148, event.size() + 1, event + '\0') == 0)
                text = request.record.substr(380, 128).c_str();
        return text;
    }

    eng::RefPtr<LobbyCDKeyLayer> window;
};

TEST_F(LobbyCDKeyLayerTest, OpensOnTheSceneWithItsFieldAndCloses)
{
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(300, window->getLocalZOrder());
    ASSERT_NE(nullptr, field());
    EXPECT_EQ("Kindly input CDKey here", field()->getPlaceHolder());
    EXPECT_EQ(20, field()->getMaxLength());
    EXPECT_TRUE(field()->isMaxLengthEnabled());
    EXPECT_FALSE(tip()->isVisible());

    host.type(field(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", field()->getString());

    ASSERT_TRUE(host.click(dynamic_cast<eng::ui::Widget*>(eng::test::find(center(), "imgBG/btnClose"))));
    host.stepSeconds(0.5);
    EXPECT_FALSE(open_());
    EXPECT_EQ((std::vector<std::string>{"cdkey_pop 8 999 1 0", "cdkey_pop 8 999 0 0"}), behaviourLogs(2));
    EXPECT_EQ(0u, requestsOf(LobbyCDKeyLayer::kRedeemMsg));
}

TEST_F(LobbyCDKeyLayerTest, ABlankCodeIsNotSent)
{
    open();
    redeem("");
    EXPECT_EQ("CDKey CANNOT be blank!", lastToast());
    EXPECT_TRUE(open_());
    EXPECT_EQ(0u, requestsOf(LobbyCDKeyLayer::kRedeemMsg));
    // Spaces are a typed code: they go out as typed.
    backEnd.queueResult(LobbyCDKeyLayer::kRedeemMsg, 231, std::string("no") + '\0');
    redeem("   ");
    EXPECT_EQ(1u, requestsOf(LobbyCDKeyLayer::kRedeemMsg));
    EXPECT_EQ(std::string("   ") + std::string(29, '\0'), sentCode());
    const std::vector<std::string> logs = behaviourLogs(2);
    EXPECT_EQ(1, std::count(logs.begin(), logs.end(), "cdkey_exchange 8 999 1 0"));
}

TEST_F(LobbyCDKeyLayerTest, ARefusalIsShownInTheWindowWithItsReason)
{
    struct Case {
        int result;
        const char* log; // null: no log
    };
    const Case cases[] = {{228, "cdkey_exchange 8 999 2 0"}, {229, "cdkey_exchange 8 999 4 0"},
                          {230, "cdkey_exchange 8 999 3 0"}, {231, nullptr}, {1, nullptr}};
    open();
    std::vector<std::string> expected = {"cdkey_pop 8 999 1 0"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const std::string text = "refused " + std::to_string(c.result);
        backEnd.queueResult(LobbyCDKeyLayer::kRedeemMsg, c.result, text + '\0');
        field()->setString("");
        redeem(" CODE-1 ");
        EXPECT_TRUE(open_());
        EXPECT_TRUE(tip()->isVisible());
        EXPECT_EQ(text, tip()->getString());
        EXPECT_EQ(" CODE-1 ", field()->getString());
        EXPECT_EQ(std::string(" CODE-1 ") + std::string(24, '\0'), sentCode().substr(0, 32));
        if (c.log)
            expected.push_back(c.log);
    }
    EXPECT_EQ(1000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(expected, behaviourLogs(expected.size()));
}

TEST_F(LobbyCDKeyLayerTest, AReplyShorterThanItsResultChangesNothing)
{
    for (const std::string& reply : {std::string(), std::string(3, '\0')}) {
        SCOPED_TRACE(reply.size());
        open();
        backEnd.queueAnswer(LobbyCDKeyLayer::kRedeemMsg, reply);
        redeem("GIFT");
        EXPECT_TRUE(open_());
        EXPECT_FALSE(tip()->isVisible());
        EXPECT_EQ(1000, UserInfoModel::getInstance()->m_lCoins);
        EXPECT_TRUE(rewards.empty());
        window->removeFromParent();
    }
    // An accepted reply whose one pair is cut short grants nothing.
    open();
    backEnd.queueAnswer(LobbyCDKeyLayer::kRedeemMsg, accepted(1, {{1, 500}}).substr(0, 12));
    redeem("GIFT");
    EXPECT_FALSE(open_());
    EXPECT_EQ(1000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(LobbyCDKeyLayerTest, AnAmountBelowZeroDropsTheWholeReply)
{
    const std::string replies[] = {accepted(2, {{1, 500}, {1, -900}}), accepted(2, {{3001, 1}, {2, -3}})};
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.size());
        open();
        backEnd.queueAnswer(LobbyCDKeyLayer::kRedeemMsg, reply);
        redeem("GIFT");
        EXPECT_TRUE(open_());
        EXPECT_EQ(1000, UserInfoModel::getInstance()->m_lCoins);
        EXPECT_EQ(5, UserInfoModel::getInstance()->m_iVoucher);
        EXPECT_TRUE(rewards.empty());
        window->removeFromParent();
    }
}

TEST_F(LobbyCDKeyLayerTest, AnyTransportFailureKeepsTheWindowAndTheCode)
{
    open();
    backEnd.queueFailure(LobbyCDKeyLayer::kRedeemMsg);
    redeem("GIFT");
    EXPECT_EQ("Network error, please try again.", lastToast());
    EXPECT_TRUE(open_());
    EXPECT_EQ("GIFT", field()->getString());
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(1000, UserInfoModel::getInstance()->m_lCoins);
    EXPECT_TRUE(rewards.empty());
}

TEST_F(LobbyCDKeyLayerTest, AnAcceptedCodeCreditsAndShowsItsRewards)
{
    struct Case {
        const char* name;
        std::string reply;
        std::vector<std::pair<int, long long>> shown;
        long long coins;
        int vouchers;
        bool burst;
        bool popUp = true;
    };
    const Case cases[] = {
        {"coins with props", accepted(4, {{3001, 1}, {1, 500}, {2, 7}, {1, 250}}),
         {{1, 750}, {3001, 1}, {2, 7}}, 1750, 12, true},
        {"props only", accepted(1, {{3001, 2}}), {{3001, 2}}, 1000, 5, false},
        {"no pairs", accepted(0, {}), {}, 1000, 5, false, false},
        {"more pairs counted than sent", accepted(9, {{1, 40}}), {{1, 40}}, 1040, 5, true},
        {"a result below zero", accepted(1, {{1, 60}}, -3), {{1, 60}}, 1060, 5, true},
        {"a pair of no coins", accepted(1, {{1, 0}}), {}, 1000, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel::getInstance()->m_lCoins = 1000;
        UserInfoModel::getInstance()->m_iVoucher = 5;
        rewards.clear();
        open();
        backEnd.queueAnswer(LobbyCDKeyLayer::kRedeemMsg, c.reply);
        redeem("WIN");
        EXPECT_FALSE(open_());
        EXPECT_EQ(c.coins, UserInfoModel::getInstance()->m_lCoins);
        EXPECT_EQ(c.vouchers, UserInfoModel::getInstance()->m_iVoucher);
        if (!c.popUp) {
            EXPECT_TRUE(rewards.empty());
            continue;
        }
        ASSERT_EQ(1u, rewards.size());
        EXPECT_EQ(scene(), rewards[0].parent);
        EXPECT_EQ(0, rewards[0].reward.kind);
        std::vector<std::pair<int, long long>> shown;
        for (const QZPropInfo& item : rewards[0].reward.items)
            shown.emplace_back(item.m_iPropId, item.m_lPropNum);
        EXPECT_EQ(c.shown, shown);
        EXPECT_EQ(c.burst, static_cast<bool>(rewards[0].reward.closed));
    }
    const std::vector<std::string> logs = behaviourLogs(11);
    EXPECT_EQ(5, std::count(logs.begin(), logs.end(), "cdkey_exchange 8 999 0 0"));
    EXPECT_EQ("WIN", fourthTextOf("cdkey_exchange"));
}

TEST_F(LobbyCDKeyLayerTest, TwentyWideCharactersGoOutAsTheWholeOnesThatFit)
{
    struct Case {
        std::string character;
        std::size_t fit;
    };
    const Case cases[] = {{"\xC3\xA9", 15}, {"\xE2\x82\xAC", 10}, {"\xF0\x9F\x8E\x81", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        open();
        backEnd.queueResult(LobbyCDKeyLayer::kRedeemMsg, 231, std::string("no") + '\0');
        std::string typed;
        for (int i = 0; i < 21; ++i)
            typed += c.character;
        redeem(typed);
        std::string twenty;
        for (int i = 0; i < 20; ++i)
            twenty += c.character;
        EXPECT_EQ(twenty, field()->getString());
        std::string expected;
        for (std::size_t i = 0; i < c.fit; ++i)
            expected += c.character;
        expected.resize(32, '\0');
        const std::string sent = sentCode();
        ASSERT_EQ(32u, sent.size());
        EXPECT_EQ(expected, sent);
        window->removeFromParent();
    }
}

} // namespace
