#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/profile/LobbyGameHistoryLayer.h"
#include "lobby/profile/LobbyHomeLayer.h"
#include "lobby/profile/LobbyPerson.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "scene/QZ_CommonRedPoint.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

using eng::test::WebApiBackEnd;

std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// A decorations tab standing in through the home window's seam: its page and the pages asked for.
class DecoratePlaceholder : public eng::Node {
public:
    int page = 0;
    std::vector<int> asked;
};

// The home window opened by the lobby screen's buttons.
class LobbyHomeLayerTest : public profiletest::ProfileFixture {
protected:
    LobbyHomeLayerTest()
    {
        LobbyHomeLayer::s_decorateTab.create = [this]() -> eng::Node* {
            decorate = new DecoratePlaceholder();
            decorate->init();
            decorate->autorelease();
            return decorate;
        };
        LobbyHomeLayer::s_decorateTab.currentPage = [](eng::Node* tab) {
            return static_cast<DecoratePlaceholder*>(tab)->page;
        };
        LobbyHomeLayer::s_decorateTab.changePage = [](eng::Node* tab, int page) {
            auto* placeholder = static_cast<DecoratePlaceholder*>(tab);
            placeholder->asked.push_back(page);
            placeholder->page = page;
        };
    }
    ~LobbyHomeLayerTest() override { LobbyHomeLayer::s_decorateTab = LobbyHomeLayer::DecorateTab(); }

    // Opens the window with a lobby button ("imgHead" or "btnDecorate").
    LobbyHomeLayer* openWith(const std::string& button)
    {
        if (!host.click(dynamic_cast<eng::ui::Widget*>(eng::test::findOne(screen, button))))
            return nullptr;
        host.step(30);
        home = shownOnScreen<LobbyHomeLayer>();
        return home.get();
    }
    eng::Node* node(const std::string& path) const { return eng::test::find(home->getRootNode(), path); }
    bool press(const std::string& path) { return host.click(dynamic_cast<eng::ui::Widget*>(node(path))); }
    bool pressIn(eng::Node* window, const std::string& path)
    {
        auto* view = dynamic_cast<BaseView*>(window);
        return host.click(dynamic_cast<eng::ui::Widget*>(eng::test::find(view->getRootNode(), path)));
    }
    // "x,y" of the accordion's three moving nodes: Decorate button, decoration row, profile row.
    std::string accordion() const
    {
        std::string text;
        for (const char* path : {"nodeTab/btnDecorate", "nodeTab/btnDecorate/layoutBtns/node",
                                 "nodeTab/btnProfile/layoutBtns/node"}) {
            const eng::Vec2 at = node(path)->getPosition();
            text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(at.x)) + "," +
                    std::to_string(static_cast<int>(at.y));
        }
        return text;
    }
    // Which content shows: "profile", "record", "decorate".
    std::string shown() const
    {
        std::string text;
        if (home->GetPersonTab()->isVisible())
            text += "profile ";
        if (home->GetHistoryTab()->isVisible())
            text += "record ";
        if (home->GetDecorateTab() && home->GetDecorateTab()->isVisible())
            text += "decorate ";
        return text;
    }
    void pickGender(int sex)
    {
        ASSERT_TRUE(pressIn(home->GetPersonTab(), "imgPersonBG/imgItemFixSex/imgSexBg/ItemFixSex_" + std::to_string(sex)));
    }
    std::vector<QZ_CommonRedPoint*> redDots() const
    {
        std::vector<QZ_CommonRedPoint*> dots;
        for (const char* path : {"nodeTab/btnDecorate", "nodeTab/btnDecorate/layoutBtns/node/btn2"})
            for (eng::Node* child : node(path)->getChildren())
                if (auto* dot = dynamic_cast<QZ_CommonRedPoint*>(child))
                    dots.push_back(dot);
        return dots;
    }

    eng::RefPtr<LobbyHomeLayer> home;
    DecoratePlaceholder* decorate = nullptr;
};

constexpr const char* kProfileOpen = "-8,-313 100,460 100,152";
constexpr const char* kDecorateOpen = "-8,-176 100,226 100,304";

TEST_F(LobbyHomeLayerTest, ThePlayerInfoButtonOpensTheProfileAndTapsSlideTheTabs)
{
    ASSERT_NE(nullptr, openWith("imgHead"));
    EXPECT_EQ(300, home->getLocalZOrder());
    EXPECT_EQ(0, home->GetCurTab());
    EXPECT_EQ("profile ", shown());
    EXPECT_EQ(kProfileOpen, accordion());

    ASSERT_TRUE(press("nodeTab/btnDecorate"));
    EXPECT_EQ("decorate ", shown());
    host.stepSeconds(0.15);
    EXPECT_NE(kDecorateOpen, accordion());
    host.stepSeconds(0.25);
    EXPECT_EQ(kDecorateOpen, accordion());

    ASSERT_TRUE(press("nodeTab/btnDecorate")); // already shown: nothing changes
    EXPECT_EQ(kDecorateOpen, accordion());
    EXPECT_EQ(1, logCount("decorate_pop 35 999 1 0", 1));
}

TEST_F(LobbyHomeLayerTest, TheDecorateButtonOpensTheDecorationsAtOnce)
{
    ASSERT_NE(nullptr, openWith("btnDecorate"));
    EXPECT_EQ(1, home->GetCurTab());
    EXPECT_EQ("decorate ", shown());
    EXPECT_EQ(kDecorateOpen, accordion());

    ASSERT_TRUE(press("nodeTab/btnProfile"));
    EXPECT_EQ("profile ", shown());
    host.stepSeconds(0.4);
    EXPECT_EQ(kProfileOpen, accordion());
    ASSERT_TRUE(press("nodeTab/btnProfile/layoutBtns/node/btn1"));
    EXPECT_EQ("record ", shown());

    ASSERT_TRUE(press("nodeTab/btnDecorate"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(press("nodeTab/btnProfile")); // the record sub-tab stays chosen
    EXPECT_EQ("record ", shown());
    host.stepSeconds(0.4);
    ASSERT_TRUE(press("nodeTab/btnDecorate"));
    host.stepSeconds(0.4);
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn1"));
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn1"));
    EXPECT_EQ(std::vector<int>{1}, decorate->asked);
    // The lobby button's own log, and one per tapped switch to Decorate (none for entering).
    EXPECT_EQ(1, logCount("decorate_pop 35 999 0 0", 1));
    EXPECT_EQ(2, logCount("decorate_pop 35 999 1 0", 2));
}

TEST_F(LobbyHomeLayerTest, ANewPropCardOpensPageTwoWithBothRedDots)
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_vcNewPropCards.push_back(501);
    user->AddProp(501, 1);
    ASSERT_TRUE(user->IfHaveNewPropCard());
    ASSERT_NE(nullptr, openWith("imgHead"));
    EXPECT_EQ("profile ", shown());
    EXPECT_EQ(std::vector<int>{2}, decorate->asked);
    const std::vector<QZ_CommonRedPoint*> dots = redDots();
    ASSERT_EQ(2u, dots.size());
    for (QZ_CommonRedPoint* dot : dots) {
        EXPECT_EQ(LobbyHomeLayer::kNewCardRedPoint, dot->GetRedPointID());
        EXPECT_TRUE(dot->IsShowRedPoint());
    }
}

TEST_F(LobbyHomeLayerTest, WithoutANewCardTheRedDotsAreHiddenAndThePageStays)
{
    ASSERT_NE(nullptr, openWith("btnDecorate"));
    EXPECT_TRUE(decorate->asked.empty());
    const std::vector<QZ_CommonRedPoint*> dots = redDots();
    ASSERT_EQ(2u, dots.size());
    for (QZ_CommonRedPoint* dot : dots)
        EXPECT_FALSE(dot->IsShowRedPoint());
}

TEST_F(LobbyHomeLayerTest, WithoutTheDecorationsSideTheWindowHasNoDecorationsContent)
{
    LobbyHomeLayer::s_decorateTab = LobbyHomeLayer::DecorateTab();
    ASSERT_NE(nullptr, openWith("btnDecorate"));
    EXPECT_EQ(nullptr, home->GetDecorateTab());
    EXPECT_EQ("", shown());
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn2"));
    ASSERT_TRUE(press("nodeTab/btnProfile"));
    EXPECT_EQ("profile ", shown());
}

TEST_F(LobbyHomeLayerTest, AGenderPickIsConfirmedWhenLeavingTheProfile)
{
    ASSERT_NE(nullptr, openWith("imgHead"));
    pickGender(1);
    ASSERT_TRUE(press("nodeTab/btnDecorate"));
    EXPECT_EQ("decorate ", shown());
    host.step(30);
    LobbyPersonFixConfirm* confirm = shownOnScreen<LobbyPersonFixConfirm>();
    ASSERT_NE(nullptr, confirm);

    backEnd.queueResult(LobbyPersonFixConfirm::kProfileMsg, 0);
    ASSERT_TRUE(pressIn(confirm, "imgConfirmBG/btnConfirm"));
    host.step(6);
    settleWeb();
    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(LobbyPersonFixConfirm::kProfileMsg);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(320u, sent[0].record.size());
    EXPECT_EQ(i32(-1) + i32(1) + i32(kHead) + padded(kNickName, 32) + std::string(128, '\0'),
              field(sent[0].record, 148, 172));
    EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(1, chatUpdates);
    EXPECT_FALSE(home->GetPersonTab()->isSaveSexInfo());
    EXPECT_TRUE(closes(confirm));
    EXPECT_TRUE(onScreen(home.get()));
}

TEST_F(LobbyHomeLayerTest, ClosingWithAPickAsksFirstAndCancelDropsIt)
{
    ASSERT_NE(nullptr, openWith("imgHead"));
    pickGender(1);
    ASSERT_TRUE(press("btnClose"));
    host.step(30);
    EXPECT_TRUE(onScreen(home.get()));
    LobbyPersonFixConfirm* confirm = shownOnScreen<LobbyPersonFixConfirm>();
    ASSERT_NE(nullptr, confirm);
    ASSERT_TRUE(pressIn(confirm, "imgConfirmBG/btnCancel"));
    EXPECT_TRUE(closes(confirm));
    EXPECT_FALSE(home->GetPersonTab()->isSaveSexInfo());
    EXPECT_EQ(0, home->GetPersonTab()->GetChosenSex());

    ASSERT_TRUE(press("btnClose"));
    EXPECT_TRUE(closes(home.get()));
    EXPECT_EQ(0u, requestsOf(LobbyPersonFixConfirm::kProfileMsg));
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(2, logCount("userinfo_pop 10 999 0 0", 2));
}

} // namespace
