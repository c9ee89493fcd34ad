#include <cstring>
#include <deque>
#include <limits>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "framework/BaseFunc.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBull.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/SheetFrames.h"

namespace {

// The world chat's big-prize queue as the banner reaches it; a null entry is a record whose
// data went missing.
struct PrizeQueue {
    PrizeQueue()
    {
        SceneServices& services = SceneServices::Get();
        services.bigPrizeBullCount = [this] { return entries.size(); };
        services.frontBigPrizeBull = [this]() -> const VexaBigPrizeBullInfo* {
            return entries.empty() ? nullptr : entries.front().get();
        };
        services.popBigPrizeBull = [this] {
            // The record the banner copied is gone at once: the copy must carry it.
            if (!entries.empty()) {
                if (entries.front())
                    std::memset(entries.front().get(), 0x7f, sizeof(VexaBigPrizeBullInfo));
                entries.pop_front();
            }
        };
    }
    void push(const std::string& name, long long money, int gameId = 100)
    {
        auto info = std::make_unique<VexaBigPrizeBullInfo>();
        std::memset(info.get(), 0, sizeof(VexaBigPrizeBullInfo));
        std::strncpy(info->szWinnerName, name.c_str(), sizeof(info->szWinnerName) - 1);
        info->iWinnerID = 9;
        info->iWinnerHeadIndex = 2;
        info->llWinMoney = money;
        info->iWinGameID = gameId;
        entries.push_back(std::move(info));
    }
    void pushMissing() { entries.push_back(nullptr); }

    std::deque<std::unique_ptr<VexaBigPrizeBullInfo>> entries;
};

class BigPrizeBullTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneServices::Reset();
        QZSpineCache::destroyInstance();
        BaseFunc::destroyInstance();
        eng::test::addLobbySheets(); // the banner's background and game icons
        queue = std::make_unique<PrizeQueue>();
        view = VexaBigPrizeBull::create();
        host.add(view);
    }
    void TearDown() override
    {
        host.scene()->removeAllChildren();
        queue.reset();
        SceneServices::Reset();
        QZSpineCache::destroyInstance();
        BaseFunc::destroyInstance();
    }

    static void post() { eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(VexaBigPrizeBull::kEventName); }
    std::string shownName() const
    {
        for (eng::Node* child : view->GetBullNode()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                if (label != view->GetMoneyLabel() && label->getString() != "WIN")
                    return label->getString();
        return "";
    }
    eng::Label* label(const std::string& text) const
    {
        for (eng::Node* child : view->GetBullNode()->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                if (label->getString() == text)
                    return label;
        return nullptr;
    }
    float x() const { return view->GetBullNode()->getPosition().x; }

    eng::test::Host host;
    std::unique_ptr<PrizeQueue> queue;
    VexaBigPrizeBull* view = nullptr;
};

TEST_F(BigPrizeBullTest, ThreeQueuedNoticesFollowOneAnotherWithTheirSlide)
{
    queue->push("first", 300);
    queue->push("second", 300);
    queue->push("third", 300);
    post();
    post(); // a banner is on its way: the others wait
    EXPECT_TRUE(view->IsShowing());
    EXPECT_EQ("first", shownName());
    EXPECT_EQ(2u, queue->entries.size());
    EXPECT_EQ(eng::Vec2(740, 150), view->GetBullNode()->getPosition());

    // Frames of 1/60 s: in 7/30 s, then 1/6 s, five seconds' stay, 1/6 s and 7/30 s out.
    struct Mark {
        int frame;
        float x;
    } marks[] = {{14, 390}, {24, 400}, {324, 400}, {334, 390}};
    const char* names[] = {"second", "third"};
    for (int banner = 0; banner < 3; ++banner) {
        int frame = 0;
        for (const Mark& mark : marks) {
            host.step(mark.frame - frame);
            frame = mark.frame;
            EXPECT_FLOAT_EQ(mark.x, x()) << "banner " << banner << " frame " << frame;
        }
        host.step(13);
        EXPECT_LT(x(), 770) << "banner " << banner;
        host.step(1); // 5.8 s: the end step
        if (banner < 2) {
            EXPECT_EQ(names[banner], shownName());
            EXPECT_EQ(eng::Vec2(740, 150), view->GetBullNode()->getPosition());
            EXPECT_TRUE(view->IsShowing());
        }
    }
    EXPECT_FALSE(view->IsShowing());
    EXPECT_EQ(0u, view->GetBullNode()->getChildrenCount());
    EXPECT_EQ(nullptr, view->GetMoneyLabel());
    EXPECT_TRUE(queue->entries.empty());
}

TEST_F(BigPrizeBullTest, PrizeRollsUpInHundredthsAfterASixthOfASecond)
{
    queue->push("winner", 1000000);
    post();
    ASSERT_NE(nullptr, view->GetMoneyLabel());
    std::vector<std::string> texts{view->GetMoneyLabel()->getString()};
    std::vector<int> frames{0};
    for (int frame = 1; frame <= 260; ++frame) {
        host.step(1);
        if (view->GetMoneyLabel()->getString() != texts.back()) {
            texts.push_back(view->GetMoneyLabel()->getString());
            frames.push_back(frame);
        }
    }
    ASSERT_EQ(101u, texts.size());
    EXPECT_EQ("0", texts[0]);
    EXPECT_EQ("10,000", texts[1]);
    EXPECT_EQ("20,000", texts[2]);
    EXPECT_EQ("1,000,000", texts[100]);
    EXPECT_EQ(100, view->GetRollCount());
    // Timer 100 fires after 1/6 s (10 frames), then timer 101 every 1/30 s (2 frames): the full
    // prize shows 1/6 + 100/30 s (210 frames) after the start. The layer's timers count time in
    // floats, so a firing may come one frame late.
    EXPECT_NEAR(12, frames[1], 1);
    EXPECT_NEAR(210, frames[100], 1);
    for (std::size_t i = 2; i < frames.size(); ++i)
        EXPECT_NEAR(2, frames[i] - frames[i - 1], 1) << i;
    EXPECT_NEAR(198, frames[100] - frames[1], 1);
}

TEST_F(BigPrizeBullTest, SmallPrizesTruncateTheirHundredths)
{
    queue->push("winner", 50);
    post();
    std::vector<std::string> texts;
    for (int frame = 0; frame < 20 && texts.size() < 2; ++frame) {
        host.step(1);
        if (view->GetRollCount() > static_cast<int>(texts.size()))
            texts.push_back(view->GetMoneyLabel()->getString());
    }
    EXPECT_EQ((std::vector<std::string>{"0", "1"}), texts);
}

TEST_F(BigPrizeBullTest, TheLargestPrizeRollsUpToItselfWithoutWrapping)
{
    const long long largest = std::numeric_limits<long long>::max();
    queue->push("winner", largest);
    post();
    for (int frame = 0; frame < 260 && view->GetRollCount() < 100; ++frame) {
        host.step(1);
        if (view->GetRollCount() == 50) {
            EXPECT_EQ(BaseFunc::GetMoneyString(largest / 2, 1, false, ','), view->GetMoneyLabel()->getString());
        }
    }

    ASSERT_EQ(100, view->GetRollCount());
    EXPECT_EQ(BaseFunc::GetMoneyString(largest, 1, false, ','), view->GetMoneyLabel()->getString());
}

TEST_F(BigPrizeBullTest, MissingRecordsAreSkippedAndEmptyQueuesIgnored)
{
    post();
    EXPECT_FALSE(view->IsShowing());

    eng::test::LogRecorder log;
    queue->pushMissing();
    queue->push("after the gap", 10);
    queue->pushMissing();
    post();
    EXPECT_EQ("after the gap", shownName());
    EXPECT_TRUE(log.contains("big prize without data skipped"));
    EXPECT_EQ(1u, queue->entries.size());
    host.stepSeconds(5.9);
    EXPECT_FALSE(view->IsShowing()) << "the missing record at the end does not stall the banner";
    EXPECT_TRUE(queue->entries.empty());
}

TEST_F(BigPrizeBullTest, BannerContent)
{
    const std::string longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    queue->push(longName, 1234, 100);
    post();
    const std::string name = shownName();
    ASSERT_FALSE(name.empty());
    EXPECT_NE(longName, name);
    EXPECT_EQ("..", name.substr(name.size() - 2));
    eng::Label* nameLabel = label(name);
    eng::Label* win = label("WIN");
    ASSERT_TRUE(nameLabel && win);
    EXPECT_LE(nameLabel->getContentSize().width, 170);
    EXPECT_EQ(eng::Vec2(-240, 18), nameLabel->getPosition());
    EXPECT_FLOAT_EQ(-240 + nameLabel->getContentSize().width + 10, win->getPosition().x);
    EXPECT_FLOAT_EQ(18, win->getPosition().y);

    auto* avatar = dynamic_cast<VexaUserIcon*>(view->GetBullNode()->getChildByName("UserIcon"));
    ASSERT_NE(nullptr, avatar);
    EXPECT_FLOAT_EQ(-287, avatar->getPosition().x);
    EXPECT_EQ("images/lobby_common/head_2.jpg", avatar->GetShownHead());
    int icons = 0;
    for (eng::Node* child : view->GetBullNode()->getChildren())
        if (child->getAnchorPoint() == eng::Vec2(1, 0) && child->getPosition() == eng::Vec2(0, 43))
            ++icons;
    EXPECT_EQ(1, icons);

    // A game the app has no icon picture for: no icon.
    host.stepSeconds(5.9);
    queue->push("other", 5, 999);
    post();
    icons = 0;
    for (eng::Node* child : view->GetBullNode()->getChildren())
        if (child->getAnchorPoint() == eng::Vec2(1, 0) && child->getPosition() == eng::Vec2(0, 43))
            ++icons;
    EXPECT_EQ(0, icons);
}

} // namespace
