/*
 * Opens the reward pop-up through the LobbyServices slot and checks its look, its ways of closing
 * and the callbacks and events that follow. Coin rewards and item rewards take separate helpers,
 * and both end in open, which runs one frame and returns the running layer among the scene's
 * children. Much depends on time: taps in the first second are refused, so tests that close by a
 * tap first run two seconds, while others close directly with the forced flag. Each round must
 * remove its pop-up, because the lookup returns the first one it finds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "lobby/activities/LobbyGetRewardLayer.h"
#include "scene/SkeletonAnimationExtends.h"
#include "support/Host.h"
#include "support/SheetFrames.h"
#include "tests/lobby/LobbyWindowFixture.h"

namespace {

using lobbytest::LobbyWindowFixture;

// The third value ends up in m_iExtValue; for the prop card used below, 3600 there is shown as the
// remaining time.
QZPropInfo Item(int id, long long amount, int extra = 0)
{
    QZPropInfo item;
    item.m_iPropId = id;
    item.m_lPropNum = amount;
    item.m_iExtValue = extra;
    return item;
}

// The reward pop-up on the app's scene, played by taps and frames against the loopback back end.
class LobbyGetRewardLayerTest : public LobbyWindowFixture {
protected:
    LobbyGetRewardLayerTest()
    {
        // The slot is filled directly here, so these tests do not depend on the lobby's
        // registration, which has a test of its own.
        LobbyServices::Get().showReward = &LobbyGetRewardLayer::Show;
        eng::test::addLobbySheets(); // as the lobby's loading leaves them
        // Two linked props: card 3001 names 2001 as its original, and 2001 is an avatar frame.
        // Item tests use both ids to reach the card and the frame displays.
        VexaPropConf card;
        card.prop_id = 3001;
        card.prop_type = VEXA_PROP_CARD;
        card.prop_id_ori = 2001;
        GameConfModel::getInstance()->m_vcProps.push_back(card);
        VexaPropConf frame;
        frame.prop_id = 2001;
        frame.prop_type = VEXA_PROP_AVATAR_FRAME;
        GameConfModel::getInstance()->m_vcProps.push_back(frame);
    }

    // Goes through the same slot as other callers do. The result is null when no pop-up is running
    // after one frame, so callers assert it first.
    LobbyGetRewardLayer* open(const LobbyServices::RewardPopUp& reward)
    {
        LobbyServices::ShowReward(scene(), reward);
        host.step();
        return shown();
    }
    // Only coins, no items. The picture number travels in option, and the callback counts closings
    // so a test can tell none, one and two apart.
    LobbyGetRewardLayer* openCoins(int kind, long long coins, int picture = 3)
    {
        LobbyServices::RewardPopUp reward;
        reward.kind = kind;
        reward.coins = coins;
        reward.option = picture;
        reward.zOrder = 300;
        reward.closed = [this] { ++closed; };
        return open(reward);
    }
    // Order, picture and coins keep the defaults of RewardPopUp, so a check for order 300 belongs
    // only to the coin path.
    LobbyGetRewardLayer* openItems(int kind, const std::vector<QZPropInfo>& items)
    {
        LobbyServices::RewardPopUp reward;
        reward.kind = kind;
        reward.items = items;
        reward.closed = [this] { ++closed; };
        return open(reward);
    }
    // A pop-up that has left the scene is no longer a child and does not count, so null here means
    // closed.
    static LobbyGetRewardLayer* shown()
    {
        for (eng::Node* child : scene()->getChildren())
            if (auto* layer = dynamic_cast<LobbyGetRewardLayer*>(child))
                if (layer->isRunning())
                    return layer;
        return nullptr;
    }
    static eng::Node* center(LobbyGetRewardLayer* layer)
    {
        return layer->getRootNode()->getChildByName("imgCenter");
    }
    static eng::Node* part(LobbyGetRewardLayer* layer, const std::string& name)
    {
        return center(layer)->getChildByName(name);
    }
    // A row has one child of this name for each item, so looking up a single child by name would
    // not do. The tests read the result in the order of the items.
    static std::vector<eng::Node*> bursts(LobbyGetRewardLayer* layer, const std::string& name = "rewardBurst")
    {
        std::vector<eng::Node*> found;
        for (eng::Node* child : center(layer)->getChildren())
            if (child->getName() == name)
                found.push_back(child);
        return found;
    }
    // The placeholder covers both a node that is no skeleton and a skeleton with nothing playing
    // on track 0.
    static std::string animationOf(eng::Node* node)
    {
        auto* skeleton = dynamic_cast<SkeletonAnimationExtends*>(node);
        return skeleton && skeleton->getCurrent(0) ? skeleton->getCurrent(0)->getAnimationName() : "<none>";
    }
    // The one node of a name in the subtree; null when there is none or more.
    static eng::Node* deep(eng::Node* root, const std::string& name)
    {
        return eng::test::findOne(root, name);
    }
    static int countOf(eng::Node* root, const std::string& name)
    {
        return static_cast<int>(eng::test::findAll(root, name).size());
    }
    // Handles ui::Text only; the amounts and the remaining time are Labels and are cast where they
    // are read.
    static std::string textOf(eng::Node* node)
    {
        auto* text = dynamic_cast<eng::ui::Text*>(node);
        return text ? text->getString() : "<no text>";
    }
    // Compares the frame object with the cached one, so the sheet must be loaded. The check for a
    // null frame comes first, otherwise a title without a frame would equal a name missing from
    // the cache.
    static bool titleIs(LobbyGetRewardLayer* layer, const std::string& frame)
    {
        auto* title = dynamic_cast<eng::Sprite*>(part(layer, "sprTitle"));
        return title && title->getSpriteFrame() &&
               title->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    bool tapBackdrop(LobbyGetRewardLayer* layer)
    {
        const bool taken = host.click(layer->GetSplash());
        host.step();
        return taken;
    }
    bool tap(eng::Node* node)
    {
        const bool taken = host.click(dynamic_cast<eng::ui::Widget*>(node));
        host.step();
        return taken;
    }

    // Counts runs of the close callback; tests that open several pop-ups set it back to 0 before
    // each.
    int closed = 0;
    eng::test::LogRecorder log;
};

TEST_F(LobbyGetRewardLayerTest, EveryKindShowsItsTitleTextsAndButtons)
{
    struct Case {
        int kind;
        const char* title; // null: as in the layout
        bool collect, alms, tip, content;
        const char* text;
        bool backdropCloses;
    };
    const char* award = "Congratulations on receiving the award";
    // The collect button and the backdrop exclude each other: kinds 1, 2 and 5 have the button and
    // ignore the backdrop, kinds 0, 3 and 4 close on the backdrop and have no button.
    const Case cases[] = {
        {0, "images/lobby_reward/lobby_reward_reward.png", false, false, true, true, award, true},
        {1, "images/lobby_reward/lobby_reward_alms.png", true, true, true, true,
         "This Bankroll Support helps you bounce back!", false},
        {2, "images/lobby_reward/lobby_reward_starter.png", true, false, true, true, award, false},
        {3, "images/lobby_reward/lobby_reward_task.png", false, false, true, false, award, true},
        {4, "images/lobby_reward/lobby_reward_reward.png", false, false, false, true, award, true},
        {5, nullptr, true, true, true, true, award, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        closed = 0;
        LobbyGetRewardLayer* layer = openCoins(c.kind, 1234567);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(300, layer->getLocalZOrder());
        EXPECT_EQ(200, layer->GetSplash()->getOpacity());
        // Kind 5 has no title of its own to compare, so the check is skipped for it.
        if (c.title) {
            EXPECT_TRUE(titleIs(layer, c.title));
        }
        EXPECT_EQ(c.collect, part(layer, "btnCollect")->isVisible());
        EXPECT_EQ(c.alms, part(layer, "nodeAlms")->isVisible());
        EXPECT_EQ(c.tip, part(layer, "labelTip")->isVisible());
        EXPECT_EQ(c.content, part(layer, "labelContent")->isVisible());
        EXPECT_EQ(c.text, textOf(part(layer, "labelContent")));
        // A coin reward is a row of one, so its single burst sits at x 0.
        ASSERT_EQ(1u, bursts(layer).size());
        EXPECT_EQ("appear_down", animationOf(bursts(layer)[0]));
        EXPECT_EQ("appear_up", animationOf(bursts(layer, "rewardBurstUp")[0]));
        EXPECT_EQ(eng::Vec2(0, 20), bursts(layer)[0]->getPosition());
        // The expected text comes from the same formatter with the same arguments, so the test
        // pins the amount and not the way it is written.
        EXPECT_EQ(BaseFunc::GetMoneyString(1234567, 0, false, ','),
                  dynamic_cast<eng::Label*>(deep(bursts(layer)[0], "rewardAmount"))->getString());

        // Two seconds take the burst from its appearing animation to idle and also pass the first
        // second, in which a tap would be refused.
        host.stepSeconds(2);
        EXPECT_EQ("idle", animationOf(bursts(layer)[0]));
        tapBackdrop(layer);
        EXPECT_EQ(c.backdropCloses, shown() == nullptr);
        // Closes what the backdrop left open. The direct call also removes a pop-up whose backdrop
        // check has just failed, so it does not disturb the next kind.
        if (shown()) {
            if (part(layer, "btnCollect")->isVisible())
                tap(part(layer, "btnCollect"));
            else
                layer->onBtnCloseClick(nullptr, false);
        }
        host.step();
        EXPECT_EQ(nullptr, shown());
        // One run of the callback, whether the backdrop or the button closed the pop-up.
        EXPECT_EQ(1, closed);
    }
}

TEST_F(LobbyGetRewardLayerTest, ItemsSitInARowCentredOnTheMiddle)
{
    struct Case {
        std::vector<QZPropInfo> items;
        std::vector<float> xs;
        bool tip, confirmAndUse;
    };
    // Neighbours are 280 apart and the row is centred on 0: two items sit at -140 and 140, three
    // at -280, 0 and 280. A single item swaps the tip for the confirm and use buttons.
    const Case cases[] = {
        {{Item(1, 5000)}, {0}, false, true},
        {{Item(1, 5000), Item(2, 30)}, {-140, 140}, true, false},
        {{Item(1, 5000), Item(2, 30), Item(1, 60000000)}, {-280, 0, 280}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items.size());
        closed = 0;
        LobbyGetRewardLayer* layer = openItems(4, c.items);
        ASSERT_NE(nullptr, layer);
        const std::vector<eng::Node*> row = bursts(layer);
        ASSERT_EQ(c.xs.size(), row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            EXPECT_EQ(eng::Vec2(c.xs[i], 20), row[i]->getPosition());
            const long long amount = c.items[i].m_lPropNum;
            EXPECT_EQ(BaseFunc::GetMoneyString(amount, 0, false, ','),
                      dynamic_cast<eng::Label*>(deep(row[i], "rewardAmount"))->getString());
        }
        if (c.items.size() == 3) {
            EXPECT_EQ(6, layer->m_iCoinIconIndex) << "the pile picture follows the last coin amount";
        }
        EXPECT_EQ(c.tip, part(layer, "labelTip")->isVisible());
        // The two buttons are looked up by existence, not visibility: for more than one item they
        // must not be there at all.
        eng::Node* point = part(layer, "imgPoint");
        EXPECT_EQ(c.confirmAndUse, point->getChildByName("btnConfirm") != nullptr);
        EXPECT_EQ(c.confirmAndUse, point->getChildByName("btnUse") != nullptr);

        // Waits out the first second, so a pop-up that stays open after the backdrop tap does so
        // because of its single item and not because the tap came too early.
        host.stepSeconds(2);
        tapBackdrop(layer);
        EXPECT_EQ(!c.confirmAndUse, shown() == nullptr) << "one item: no backdrop close";
        if (c.confirmAndUse) {
            EXPECT_EQ(eng::Vec2(-170, 0), point->getChildByName("btnConfirm")->getPosition());
            EXPECT_EQ(eng::Vec2(175, 0), point->getChildByName("btnUse")->getPosition());
            EXPECT_TRUE(tap(point->getChildByName("btnConfirm")));
            host.step();
        }
        EXPECT_EQ(nullptr, shown());
        EXPECT_EQ(1, closed);
    }
}

TEST_F(LobbyGetRewardLayerTest, CoinPicturesCarryTheirStarsAndScale)
{
    struct Case {
        int picture;
        const char* frame;
        float scale;
        int stars;
    };
    // Picture -1 stands for an unknown one and gets neither stars nor a reduced scale. Picture 6
    // differs from 1 and 3 in both: 0.68 instead of 0.77, and six stars instead of five.
    const Case cases[] = {
        {-1, "images/lobby_main/icon_unknown.png", 1.0f, 0},
        {1, "images/lobby_reward/reward_coin_01.png", 0.77f, 5},
        {3, "images/lobby_reward/reward_coin_03.png", 0.77f, 5},
        {6, "images/lobby_reward/reward_coin_06.png", 0.68f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        LobbyGetRewardLayer* layer = openCoins(0, 100, c.picture);
        ASSERT_NE(nullptr, layer);
        auto* picture = dynamic_cast<eng::Sprite*>(deep(center(layer), "rewardPicture"));
        ASSERT_NE(nullptr, picture);
        EXPECT_FLOAT_EQ(c.scale, picture->getScale());
        EXPECT_EQ(c.stars, countOf(picture, "rewardStar"));
        // The steps below read the first two stars, so they run only for pictures that have stars.
        if (c.stars > 0) {
            // Stars light up one after another, 4 frames of 1/30 s apart.
            const std::vector<eng::Node*> stars = eng::test::findAll(picture, "rewardStar");
            // The first star already plays while the second has no animation yet; 4/30 s, about
            // 0.13 s, later the second has started too.
            host.step();
            EXPECT_EQ("star", animationOf(stars[0]));
            EXPECT_EQ("<none>", animationOf(stars[1]));
            host.stepSeconds(4.0 / 30);
            EXPECT_EQ("star", animationOf(stars[1]));
        }
        // The true flag closes the pop-up although its first second is not over; a tap at this
        // point would be refused.
        layer->onBtnCloseClick(nullptr, true);
        host.step(2);
        EXPECT_EQ(nullptr, shown());
    }
}

TEST_F(LobbyGetRewardLayerTest, OnlyTheItemPathAddsMissingSheets)
{
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    const std::string mainSheet = "images/lobby_main.plist";
    const std::string rewardSheet = "images/lobby_reward.plist";
    struct Case {
        bool mainCached;
        bool items;
        bool mainAfter;
        bool rewardAfter;
    };
    // The columns are: lobby_main cached before, items instead of coins, and then whether each of
    // the two sheets is loaded afterwards.
    const Case cases[] = {
        {true, true, true, true},     // the reward sheet when lobby_main is there
        {false, false, false, false}, // the coin path adds no sheet
        {false, true, true, true},    // both when both are missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mainCached << c.items);
        // The fixture has loaded the lobby sheets and earlier rounds may have added some, so both
        // are dropped to give each case a known start.
        frames->removeSpriteFramesFromFile(mainSheet);
        frames->removeSpriteFramesFromFile(rewardSheet);
        if (c.mainCached)
            frames->addSpriteFramesWithFile(mainSheet);
        LobbyGetRewardLayer* layer = c.items ? openItems(0, {Item(2, 5), Item(2, 6)}) : openCoins(0, 100);
        ASSERT_NE(nullptr, layer);
        EXPECT_EQ(c.mainAfter, frames->isSpriteFramesWithFileLoaded(mainSheet));
        EXPECT_EQ(c.rewardAfter, frames->isSpriteFramesWithFileLoaded(rewardSheet));
        layer->onBtnCloseClick(nullptr, true);
        host.step(2);
        ASSERT_EQ(nullptr, shown());
    }
}

TEST_F(LobbyGetRewardLayerTest, PropsGrowInOnTheirBurst)
{
    // Created before the pop-up opens, because the event is already counted right after opening.
    eng::test::CustomEventRecorder events({"Event_Show_Redpoint"});
    // The first item is the frame itself, the second the card that refers to it, so one row shows
    // how the two differ in amount and in the new mark.
    LobbyGetRewardLayer* layer = openItems(4, {Item(2001, 1), Item(3001, 2)});
    ASSERT_NE(nullptr, layer);
    const std::vector<eng::Node*> row = bursts(layer);
    ASSERT_EQ(2u, row.size());
    eng::Node* frame = row[0]->getChildByName("rewardProp");
    eng::Node* card = row[1]->getChildByName("rewardProp");
    ASSERT_NE(nullptr, frame);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(nullptr, deep(row[0], "rewardAmount")) << "a frame shows no amount";
    EXPECT_EQ("2", dynamic_cast<eng::Label*>(deep(row[1], "rewardAmount"))->getString());
    EXPECT_EQ(1, events.count("Event_Show_Redpoint")) << "only the card is new";
    EXPECT_EQ(std::vector<int>{3001}, UserInfoModel::getInstance()->m_vcNewPropCards);
    // The frame's children are told apart by their local order: -1 lies behind the frame and 1
    // above it.
    int behind = 0, above = 0;
    for (eng::Node* child : frame->getChildren()) {
        behind += child->getLocalZOrder() == -1 ? 1 : 0;
        above += child->getLocalZOrder() == 1 ? 1 : 0;
    }
    EXPECT_EQ(1, behind) << "the empty head behind the frame";
    EXPECT_EQ(1, above) << "the stars";
    // One frame in: growing from 0, still transparent.
    EXPECT_FLOAT_EQ(1.25f / 12, frame->getScale());
    // Opacity is checked in the same first frame as the scale of 1.25 / 12, one twelfth of the way
    // to the peak.
    EXPECT_EQ(0, frame->getOpacity());
    // The growth takes 0.2 s, 12 frames of 1/60 s. Opening has already run one of them, so the
    // remaining 11 end exactly on the peak of 1.25.
    host.stepSeconds(0.2 - 1.0 / 60);
    EXPECT_FLOAT_EQ(1.25f, frame->getScale());
    // Four more frames bring the scale back from 1.25 to 1.
    host.stepSeconds(1.0 / 15);
    EXPECT_FLOAT_EQ(1.0f, frame->getScale());
    EXPECT_EQ(255, card->getOpacity());
}

TEST_F(LobbyGetRewardLayerTest, TapsOfTheFirstSecondAreRefusedAndTheCallbackRunsOnce)
{
    eng::test::CustomEventRecorder events({"EVENT_CLOSE_RELIEF"});
    LobbyGetRewardLayer* layer = openCoins(1, 8000);
    ASSERT_NE(nullptr, layer);
    // Three seconds leave the timer still pending when the second tap closes the pop-up at about
    // two.
    layer->SetAutoCloseTime(3);
    const eng::RefPtr<LobbyGetRewardLayer> held(layer); // still asked after it left
    // The button does take the tap, hence true; the refusal comes afterwards and shows in the log
    // line, the open pop-up and the count of 0.
    EXPECT_TRUE(tap(part(layer, "btnCollect")));
    EXPECT_EQ(1, log.count("Please wait"));
    EXPECT_NE(nullptr, shown());
    EXPECT_EQ(0, closed);

    host.stepSeconds(2);
    EXPECT_TRUE(tap(part(layer, "btnCollect")));
    EXPECT_EQ(1, closed);
    // The timer meets the closed pop-up: nothing runs twice.
    layer->OnTimer(LobbyGetRewardLayer::kAutoCloseTimer);
    host.step();
    EXPECT_EQ(nullptr, shown());
    EXPECT_EQ(1, closed);
    EXPECT_EQ(1, events.count("EVENT_CLOSE_RELIEF"));
}

TEST_F(LobbyGetRewardLayerTest, TheAutomaticCloseIsNeverRefused)
{
    LobbyServices::RewardPopUp reward;
    reward.kind = 3;
    reward.coins = 200;
    reward.option = 3;
    // Half a second lies inside the time in which taps are refused, so this shows that the
    // automatic close is exempt from that wait.
    reward.autoCloseSeconds = 0.5f;
    reward.closed = [this] { ++closed; };
    ASSERT_NE(nullptr, open(reward));
    // Checked on both sides of the limit: still open after 0.4 s, gone after 0.6 s.
    host.stepSeconds(0.4);
    EXPECT_NE(nullptr, shown());
    host.stepSeconds(0.2);
    host.step();
    EXPECT_EQ(nullptr, shown());
    EXPECT_EQ(1, closed);
    EXPECT_EQ(1, log.count("Time out Auto Close"));
}

TEST_F(LobbyGetRewardLayerTest, ReliefShowsTodaysCountOfTheTotal)
{
    struct Case {
        int left, total;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "/" + std::to_string(c.total));
        // Set before opening, because the pop-up's texts are compared without any later update.
        UserInfoModel::getInstance()->m_iReliefLeft = c.left;
        UserInfoModel::getInstance()->m_iReliefAllowed = c.total;
        LobbyGetRewardLayer* layer = openCoins(1, 3000);
        ASSERT_NE(nullptr, layer);
        eng::Node* alms = part(layer, "nodeAlms");
        eng::Node* remain = alms->getChildByName("txtRemain");
        eng::Node* all = alms->getChildByName("txtRemainAll");
        EXPECT_EQ(std::to_string(c.left), textOf(remain));
        EXPECT_EQ("/" + std::to_string(c.total), textOf(all));
        // The total follows the remaining count with a gap of 5, measured from that text's own
        // width, so a wider number pushes the total to the right.
        EXPECT_FLOAT_EQ(remain->getPositionX() + remain->getContentSize().width + 5, all->getPositionX());
        // Forced again, since no round lasts a second.
        layer->onBtnCloseClick(nullptr, true);
        host.step(2);
    }
}

TEST_F(LobbyGetRewardLayerTest, UseSendsThePropAndClosesWithoutTheCloseCallback)
{
    eng::test::CustomEventRecorder events({"EVENT_CLOSE_RELIEF", "Event_Show_Redpoint"});
    // A single item, so the pop-up has the use button; its extra value of 3600 gives the remaining
    // time checked below.
    LobbyGetRewardLayer* layer = openItems(4, {Item(3001, 1, 3600)});
    ASSERT_NE(nullptr, layer);
    int used = 0;
    // Separate from the close callback, so the two counts show which way the pop-up ended.
    layer->m_useCallback = [&used] { ++used; };
    EXPECT_EQ(1, events.count("Event_Show_Redpoint")) << "a new prop card";
    EXPECT_EQ(std::vector<int>{3001}, UserInfoModel::getInstance()->m_vcNewPropCards);
    eng::Node* point = part(layer, "imgPoint");
    EXPECT_EQ("remaining time: ", dynamic_cast<eng::Label*>(point->getChildByName("remainCaption"))->getString());
    EXPECT_EQ(BaseFunc::SecondsToTimeString3(3600),
              dynamic_cast<eng::Label*>(point->getChildByName("remainTime"))->getString());

    host.stepSeconds(2);
    EXPECT_TRUE(tap(point->getChildByName("btnUse")));
    EXPECT_EQ(1, used);
    // The pop-up may need some frames to leave after the tap, so the test runs until it is gone,
    // up to a limit of 60.
    EXPECT_TRUE(host.runUntil([] { return shown() == nullptr; }, 60));
    // Using the prop is not a close: neither the close callback nor the relief event may follow.
    EXPECT_EQ(0, closed);
    EXPECT_EQ(0, events.count("EVENT_CLOSE_RELIEF"));
    // Waits for the first request to arrive; the next line then makes sure that there is just one.
    ASSERT_TRUE(host.pumpUntil([this] { return requestsOf(86) >= 1; }));
    EXPECT_EQ(1u, requestsOf(86));
    for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
        if (request.msgType == 86) {
            // The record ends with two ints: 1 at 148 and the prop id at 152, which makes 156
            // bytes. The size is asserted first so that both reads stay inside the record.
            ASSERT_EQ(156u, request.record.size());
            EXPECT_EQ(1, eng::test::WebApiBackEnd::I32At(request.record, 148));
            EXPECT_EQ(3001, eng::test::WebApiBackEnd::I32At(request.record, 152));
        }
    EXPECT_EQ(std::vector<std::string>{"decorate_card 35 999 3001 0"}, behaviourLogs(1));
}

TEST_F(LobbyGetRewardLayerTest, TheCallbackWaitsForItsWindowToBeOnTheScreen)
{
    // Two rounds, with the owner still on the scene and with the owner gone. The pop-up closes in
    // both, but the callback runs only in the first.
    for (bool ownerOpen : {true, false}) {
        SCOPED_TRACE(ownerOpen);
        closed = 0;
        eng::Node* owner = eng::Node::create();
        scene()->addChild(owner);
        LobbyGetRewardLayer* layer = openCoins(0, 100);
        ASSERT_NE(nullptr, layer);
        layer->SetCallbackOwner(owner);
        // The owner leaves while the pop-up is still open, which is the moment that matters: the
        // callback is decided at closing, not when the owner is set.
        if (!ownerOpen)
            owner->removeFromParent();
        host.stepSeconds(2);
        tapBackdrop(layer);
        EXPECT_EQ(nullptr, shown());
        EXPECT_EQ(ownerOpen ? 1 : 0, closed);
        // Only an owner still attached is removed here; in the other round it has already left and
        // is not touched again.
        if (ownerOpen)
            owner->removeFromParent();
    }
}

TEST_F(LobbyGetRewardLayerTest, TheLobbyRegistrationFillsTheSlot)
{
    // The fixture has filled the slot itself, so it is emptied first; otherwise the check below
    // would pass without the registration.
    LobbyServices::Get().showReward = nullptr;
    RegisterLobbyServices();
    ASSERT_TRUE(static_cast<bool>(LobbyServices::Get().showReward));
    LobbyGetRewardLayer* layer = openCoins(2, 10000);
    ASSERT_NE(nullptr, layer);
    // Kind 2 arrives as the starter type, and the coins and the default picture 3 of openCoins
    // must reach the pop-up unchanged.
    EXPECT_EQ(LOBBY_REWARD_STARTER, layer->m_iRewardType);
    EXPECT_EQ(10000, layer->m_llRewardCoins);
    EXPECT_EQ(3, layer->m_iCoinIconIndex);
}

TEST_F(LobbyGetRewardLayerTest, TheControllersReliefOpensTheRealPopUp)
{
    eng::test::CustomEventRecorder events({"EVENT_CLOSE_RELIEF"});
    // One of three reliefs is left; the pop-up shows this number in its remaining text.
    UserInfoModel::getInstance()->m_iReliefLeft = 1;
    UserInfoModel::getInstance()->m_iReliefAllowed = 3;
    // Opened by the controller and not by a helper, so the fixture's close counter is not
    // connected here and the relief event has to prove the closing.
    logic()->showLobbyReliefLayer(6000);
    host.step();
    LobbyGetRewardLayer* layer = shown();
    ASSERT_NE(nullptr, layer);
    EXPECT_EQ(LOBBY_REWARD_RELIEF, layer->m_iRewardType);
    EXPECT_EQ(6000, layer->m_llRewardCoins);
    EXPECT_EQ("1", textOf(part(layer, "nodeAlms")->getChildByName("txtRemain")));

    // Passes the first second, so the collect button's tap is accepted.
    host.stepSeconds(2);
    EXPECT_TRUE(tap(part(layer, "btnCollect")));
    host.step();
    EXPECT_EQ(nullptr, shown());
    EXPECT_EQ(1, events.count("EVENT_CLOSE_RELIEF"));
}

} // namespace
