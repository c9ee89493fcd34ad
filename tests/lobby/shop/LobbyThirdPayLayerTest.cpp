/*
 * Fills the data model with pay channels, opens the picker on a node in the scene, and checks its
 * tabs and buttons by reading the node tree back as strings. The tests that need channels call
 * offer() before open(), so the map is filled when the picker is built. Taps go through the host,
 * and a picked channel arrives in `chosen` through the picker's callback. The fixture holds the
 * picker besides its parent, so a closed one can still be asked where it hangs.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/audio/AudioLog.h"
#include "engine/ui/Button.h"
#include "lobby/shop/LobbyThirdPayLayer.h"
#include "support/FileFixtures.h"
#include "support/Recorders.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

// The picker over a stand-in selling window on the lobby scene, with the pay channels of a
// reply to web message 67 in the data model.
class LobbyThirdPayLayerTest : public lobbytest::LobbyWindowFixture {
protected:
    LobbyThirdPayLayerTest()
    {
        eng::test::addLobbySheets(); // the pay tabs and channel buttons
        // The button sound is a tiny file in the writable folder, and that folder joins the search
        // path on the next line so the sound can be found by its short name.
        eng::test::writeText(host.writableFile("sounds/lobby_general_btn.mp3"), "ID3");
        eng::Files::getInstance()->addSearchPath(host.writablePath());
        seller = eng::Node::create();
        scene()->addChild(seller, 300);
    }

    // Channels of a pay type; each gets its logo frame unless listed in `withoutLogo`.
    static void offer(int payType, const std::vector<int>& channels, const std::vector<int>& withoutLogo = {})
    {
        for (int id : channels) {
            ThirdPayChannel channel;
            channel.iChannelID = id;
            channel.iPayType = payType;
            // The channel is appended, so a second call for the same pay type makes the list
            // longer instead of replacing it. A test that offers the same type again has to clear
            // the map first.
            DataModel::getInstance()->m_mapPayChannels[payType].push_back(channel);
            if (std::find(withoutLogo.begin(), withoutLogo.end(), id) == withoutLogo.end())
                eng::test::addSheetFrame("vexa_charge_logo_" + std::to_string(id) + ".png", eng::Size(200, 60));
        }
    }

    LobbyThirdPayLayer* open(int amount)
    {
        auto* layer = new LobbyThirdPayLayer();
        picker = layer; // held, so the checks after it closed read a live node
        // The amount and the callback are set before addChild, so both are in place when the layer
        // enters the scene.
        layer->m_iPayAmount = amount;
        layer->m_payTypeCallback = [this](int channel) { chosen.push_back(channel); };
        seller->addChild(layer);
        // Gives up the reference that came with new; from here the parent and `picker` keep the
        // layer alive.
        layer->release();
        host.step(30);
        return layer;
    }

    eng::Node* center() const { return picker->getRootNode()->getChildByName("imgCenter"); }
    eng::Node* tabs() const { return center()->getChildByName("imgLeftBtnList"); }
    eng::Node* channels() const { return center()->getChildByName("nodeRight"); }
    bool tap(const std::string& path) { return host.tapNode("imgCenter/" + path, picker->getRootNode()); }
    // A closed picker is still held, so a null check would not tell; what counts is whether it
    // still hangs on the seller.
    bool pickerOpen() const { return picker && picker->getParent() == seller; }

    // One "name:caption" entry per tab in child order, such as "btnType2:E-WALLET". A child
    // without a txtType label adds no entry.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> list;
        for (eng::Node* tab : tabs()->getChildren())
            if (auto* caption = dynamic_cast<eng::Label*>(tab->getChildByName("txtType")))
                list.push_back(tab->getName() + ":" + caption->getString());
        return list;
    }
    // Name and position of each channel button in child order, with the fractions cut off, such as
    // "btnChannel14@366,-107".
    std::vector<std::string> channelPlaces() const
    {
        std::vector<std::string> list;
        for (eng::Node* button : channels()->getChildren()) {
            const eng::Vec2& at = button->getPosition();
            list.push_back(button->getName() + "@" + std::to_string(static_cast<int>(at.x)) + "," +
                           std::to_string(static_cast<int>(at.y)));
        }
        return list;
    }
    // A tab that does not exist counts as not highlighted.
    bool highlighted(int payType) const
    {
        eng::Node* tab = tabs()->getChildByName("btnType" + std::to_string(payType));
        return tab && tab->getChildByName("imgSelect")->isVisible();
    }
    static int buttonSounds(const eng::test::AudioRecorder& sounds)
    {
        int n = 0;
        for (const eng::AudioLogEntry& entry : sounds.entries())
            n += entry.call == "play2d" && entry.file.find("lobby_general_btn") != std::string::npos ? 1 : 0;
        return n;
    }

    eng::Node* seller = nullptr;
    eng::RefPtr<LobbyThirdPayLayer> picker;
    std::vector<int> chosen;
};

// The two amounts lie on either side of the limit, and the expected lists differ by btnType4:CARD
// alone. Type 0 is offered too but gets no tab, and types 1, 5 and 12 share the caption OTHER.
TEST_F(LobbyThirdPayLayerTest, TabsFollowThePayTypesAndTheCardNeedsAPriceOf800)
{
    struct Case {
        int amount;
        std::vector<std::string> captions;
    };
    const std::vector<Case> cases = {
        {799,
         {"btnType1:OTHER", "btnType2:E-WALLET", "btnType3:BANK\nTRANSFER", "btnType5:OTHER", "btnType12:OTHER"}},
        {800,
         {"btnType1:OTHER", "btnType2:E-WALLET", "btnType3:BANK\nTRANSFER", "btnType4:CARD", "btnType5:OTHER",
          "btnType12:OTHER"}},
    };
    for (int type : {0, 1, 2, 3, 4, 5, 12})
        offer(type, {100 + type});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        open(c.amount);
        EXPECT_EQ(c.captions, captions());
        // Type 2 is selected without a tap, so its channel, 100 + 2 = 102, is the one on show.
        EXPECT_EQ(2, picker->GetCurType());
        EXPECT_TRUE(highlighted(2));
        EXPECT_EQ(std::vector<std::string>({"btnChannel102@0,0"}), channelPlaces());
        // The column leans left as it goes down.
        eng::Node* third = tabs()->getChildByName("btnType3");
        // Type 4 comes after type 3, so the third tab has the same place with and without the
        // card.
        EXPECT_EQ(eng::Vec2(104, 314), third->getPosition());
        picker->removeFromParent();
    }
}

// Channels fill two columns 366 apart in rows 107 apart: the fifth, at index 4, lands in column 0
// of row 2, at 0,-214. A channel without a logo leaves its cell empty, so 14 stays at 366,-107
// when 13 is missing.
TEST_F(LobbyThirdPayLayerTest, FiveChannelsFillThreeRowsAndAChannelWithoutLogoIsLeftOut)
{
    struct Case {
        const char* name;
        std::vector<int> withoutLogo;
        std::vector<std::string> places;
    };
    const std::vector<Case> cases = {
        {"all logos",
         {},
         {"btnChannel11@0,0", "btnChannel12@366,0", "btnChannel13@0,-107", "btnChannel14@366,-107",
          "btnChannel15@0,-214"}},
        {"13 without logo", {13}, {"btnChannel11@0,0", "btnChannel12@366,0", "btnChannel14@366,-107",
                                   "btnChannel15@0,-214"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataModel::getInstance()->m_mapPayChannels.clear();
        // The first case put the logo of 13 in the shared frame cache. It has to go, or the second
        // case would still find it.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrameByName("vexa_charge_logo_13.png");
        offer(2, {11, 12, 13, 14, 15}, c.withoutLogo);
        open(1000);
        EXPECT_EQ(c.places, channelPlaces());
        picker->removeFromParent();
    }
}

TEST_F(LobbyThirdPayLayerTest, TappingATabSwitchesChannelsOnceAndAChannelReportsItsIdAndCloses)
{
    offer(2, {21, 22});
    offer(3, {31});
    open(500);
    // Recording starts after the picker is open, so the counts below cover the taps alone.
    eng::test::AudioRecorder sounds;
    eng::Node* firstButton = channels()->getChildByName("btnChannel21");
    ASSERT_NE(nullptr, firstButton);

    ASSERT_TRUE(tap("imgLeftBtnList/btnType2"));
    host.step(2); // sounds start on the next frame
    EXPECT_EQ(0, buttonSounds(sounds)) << "the highlighted tab again";
    // The same node is still there, so tapping the highlighted tab did not rebuild the channel
    // list.
    EXPECT_EQ(firstButton, channels()->getChildByName("btnChannel21"));

    ASSERT_TRUE(tap("imgLeftBtnList/btnType3"));
    host.step(2);
    EXPECT_EQ(1, buttonSounds(sounds)) << ::testing::PrintToString(sounds.lines());
    EXPECT_TRUE(highlighted(3));
    EXPECT_FALSE(highlighted(2));
    auto* caption = dynamic_cast<eng::Label*>(tabs()->getChildByName("btnType2")->getChildByName("txtType"));
    EXPECT_EQ(eng::Color4B(84, 67, 168, 255), caption->getTextColor());
    EXPECT_EQ(std::vector<std::string>({"btnChannel31@0,0"}), channelPlaces());

    eng::test::LogRecorder log;
    ASSERT_TRUE(tap("nodeRight/btnChannel31"));
    // The id is reported during the tap itself, before the frames in which the picker closes.
    EXPECT_EQ(std::vector<int>({31}), chosen);
    host.step(30);
    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(0, log.count("[LobbyThirdPayLayer] onClickBtnRecharge")) << "a chosen channel writes no line of its own";
    EXPECT_EQ(1, log.count("[LobbyThirdPayLayer] onExit"));
}

// Type 2 is not offered here, and no other tab is selected in its place: the channel area stays
// empty until a tab is tapped.
TEST_F(LobbyThirdPayLayerTest, CloseGivesNoChannelAndWithoutEWalletNothingIsShownUntilATap)
{
    offer(3, {31});
    offer(5, {51});
    open(500);
    EXPECT_FALSE(highlighted(3));
    EXPECT_FALSE(highlighted(5));
    EXPECT_TRUE(channelPlaces().empty());
    ASSERT_TRUE(tap("imgLeftBtnList/btnType5"));
    EXPECT_EQ(std::vector<std::string>({"btnChannel51@0,0"}), channelPlaces());

    ASSERT_TRUE(tap("btnClose"));
    host.step(30);
    EXPECT_FALSE(pickerOpen());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(LobbyThirdPayLayerTest, AnEmptyMapGivesNoTabsAndNoChannels)
{
    open(5000);
    EXPECT_TRUE(tabs()->getChildren().empty());
    EXPECT_TRUE(channelPlaces().empty());
    ASSERT_TRUE(tap("btnClose"));
    host.step(30);
    EXPECT_FALSE(pickerOpen());
}

TEST_F(LobbyThirdPayLayerTest, TheCardChannelsStayHiddenBelow800EvenWhenAskedFor)
{
    offer(4, {41});
    open(799);
    // Below 800 there is no card tab to tap, so the handler is called directly to show that it
    // checks the amount itself.
    picker->onClickBtnType(nullptr, 4);
    EXPECT_TRUE(channelPlaces().empty());
    picker->removeFromParent();
    open(800);
    ASSERT_TRUE(tap("imgLeftBtnList/btnType4"));
    EXPECT_EQ(std::vector<std::string>({"btnChannel41@0,0"}), channelPlaces());
}

} // namespace
