/*
 * Opens the home window through the lobby's own buttons and follows its two sides, profile and
 * decorations, with their sliding tabs, sub-pages, red dots and the confirmation of a changed
 * gender. The fixture gives the player four props up front, and openWith() stores the window in
 * home, which the other helpers rely on. Content switches at the tap while the tab buttons take a
 * moment to slide, so tests step the host before comparing positions. Web replies are queued
 * before the tap that causes the request.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "lobby/profile/LobbyDecorateLayer.h"
#include "lobby/profile/LobbyGameHistoryLayer.h"
#include "lobby/profile/LobbyHomeLayer.h"
#include "lobby/profile/LobbyPerson.h"
#include "lobby/profile/LobbyPersonFixConfirm.h"
#include "scene/QZ_CommonRedPoint.h"
#include "tests/lobby/profile/ProfileFixture.h"

namespace {

using eng::test::WebApiBackEnd;

// Builds four bytes, lowest first: 1 becomes 01 00 00 00 and -1 becomes four FF bytes. The cast to
// unsigned keeps the shift of a negative value free of sign bits.
std::string i32(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// The home window opened by the lobby screen's buttons, with the decorations tab the profile
// registration gives it and a player holding a frame, a bubble and two cards of the shipped catalogue.
class LobbyHomeLayerTest : public profiletest::ProfileFixture {
protected:
    static constexpr int kFrame = 302;
    static constexpr int kBubble = 502;
    static constexpr int kFirstCard = 601; // listed before 602 by its "sort"
    static constexpr int kSecondCard = 602;

    LobbyHomeLayerTest()
    {
        // The catalogue has to be read first, since own() takes each prop's configuration from it.
        GameConfModel::getInstance()->ReadPropConf();
        for (int id : {kFrame, kBubble, kFirstCard, kSecondCard})
            own(id);
    }

    // Adds a lasting prop straight to the model, without marking it new or sending an event.
    static void own(int id)
    {
        VexaPropInfo prop;
        prop.iPropID = id;
        prop.iCount = 1;
        prop.iExpireTime = -1;
        prop.stConf = GameConfModel::getInstance()->GetPropInfoByID(id);
        UserInfoModel::getInstance()->m_vcProps.push_back(prop);
    }
    // Gives null when the window has no decorations tab; listed() and select() use the result
    // unchecked and need the tab to exist.
    LobbyDecorateLayer* decorate() const { return dynamic_cast<LobbyDecorateLayer*>(home->GetDecorateTab()); }
    // The prop ids the decorations tab lists, in order.
    std::vector<int> listed() const
    {
        std::vector<int> ids;
        for (eng::Node* item : decorate()->GetPropItems())
            ids.push_back(item->getTag());
        return ids;
    }
    // Touches a listed decoration where the screen shows it.
    void select(int propId)
    {
        host.step(); // the list lays its rows out
        // An id that is not listed causes no tap and no failure here, so callers check the
        // selected prop afterwards.
        for (eng::Node* item : decorate()->GetPropItems())
            if (item->getTag() == propId) {
                const eng::Rect area = eng::test::worldRect(item->getChildByName("btnProp"));
                host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
            }
        host.step();
    }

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
    // Looks at direct children only; a dot on a nested page button is not counted for the outer
    // button.
    static std::vector<QZ_CommonRedPoint*> redDotsOf(eng::Node* button)
    {
        std::vector<QZ_CommonRedPoint*> dots;
        for (eng::Node* child : button->getChildren())
            if (auto* dot = dynamic_cast<QZ_CommonRedPoint*>(child))
                dots.push_back(dot);
        return dots;
    }
    // The window's dots: on the Decorate button and on page button 2.
    std::vector<QZ_CommonRedPoint*> redDots() const
    {
        std::vector<QZ_CommonRedPoint*> dots = redDotsOf(node("nodeTab/btnDecorate"));
        for (QZ_CommonRedPoint* dot : redDotsOf(node("nodeTab/btnDecorate/layoutBtns/node/btn2")))
            dots.push_back(dot);
        return dots;
    }

    eng::RefPtr<LobbyHomeLayer> home;
};

// The Decorate button rests at y -313 while the profile is open and at -176 while the decorations
// are, 137 higher. The two rows trade places in a similar way, the decoration row going from 460
// to 226 and the profile row from 152 to 304.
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
    // After 0.15 seconds the slide must still be under way, and after 0.4 in total it must have
    // ended; the content had already changed before any step.
    host.stepSeconds(0.15);
    EXPECT_NE(kDecorateOpen, accordion());
    host.stepSeconds(0.25);
    EXPECT_EQ(kDecorateOpen, accordion());

    ASSERT_TRUE(press("nodeTab/btnDecorate")); // already shown: nothing changes
    EXPECT_EQ(kDecorateOpen, accordion());
    // Two taps were made, but the second did not switch anything and so must not be logged.
    EXPECT_EQ(1, logCount("decorate_pop 35 999 1 0", 1));
}

// Enters on the decorations side and then moves back and forth, checking that each side remembers
// its chosen sub-tab.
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
    // Page button 1 opens the bubbles, whose single prop is selected on arrival.
    EXPECT_EQ(1, decorate()->GetPage());
    EXPECT_EQ(std::vector<int>{kBubble}, listed());
    // The page shown again: its list is not rebuilt, so a selection stays.
    EXPECT_EQ(kBubble, decorate()->GetSelectedPropID());
    select(kBubble);
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn1"));
    EXPECT_EQ(kBubble, decorate()->GetSelectedPropID());
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn2"));
    EXPECT_EQ((std::vector<int>{kFirstCard, kSecondCard}), listed());
    // The lobby button's own log, and one per tapped switch to Decorate (none for entering).
    EXPECT_EQ(1, logCount("decorate_pop 35 999 0 0", 1));
    EXPECT_EQ(2, logCount("decorate_pop 35 999 1 0", 2));
}

// Runs the same story from both lobby buttons: the chosen side differs, but the decorations start
// on the cards' page either way.
TEST_F(LobbyHomeLayerTest, ANewPropCardOpensPageTwoWithBothRedDotsUntilItIsLookedAt)
{
    for (const char* button : {"imgHead", "btnDecorate"}) {
        SCOPED_TRACE(button);
        UserInfoModel* user = UserInfoModel::getInstance();
        user->m_vcNewPropCards = {kSecondCard};
        // Writing the list of new cards directly tells nobody, so the red dot has to be switched
        // on by hand.
        HttpMgr::PostRedPoint(LobbyHomeLayer::kNewCardRedPoint, true);
        const std::vector<QZ_CommonRedPoint*> lobbyDots = redDotsOf(eng::test::findOne(screen, "btnDecorate"));
        ASSERT_EQ(1u, lobbyDots.size());
        ASSERT_TRUE(lobbyDots[0]->IsShowRedPoint());
        ASSERT_NE(nullptr, openWith(button));
        EXPECT_EQ(std::string(button) == "imgHead" ? "profile " : "decorate ", shown());
        // This holds for "imgHead" too, where the decorations tab is prepared while the profile is
        // the side on show.
        EXPECT_EQ(2, decorate()->GetPage());
        EXPECT_EQ((std::vector<int>{kFirstCard, kSecondCard}), listed());
        EXPECT_EQ(kFirstCard, decorate()->GetSelectedPropID()); // the first is selected, the new one waits
        const std::vector<QZ_CommonRedPoint*> dots = redDots();
        ASSERT_EQ(2u, dots.size());
        for (QZ_CommonRedPoint* dot : dots) {
            EXPECT_EQ(LobbyHomeLayer::kNewCardRedPoint, dot->GetRedPointID());
            EXPECT_TRUE(dot->IsShowRedPoint());
        }

        // Looking at the new card takes the dots off on the tab's next step.
        ASSERT_TRUE(press("nodeTab/btnDecorate"));
        host.stepSeconds(0.4);
        select(kSecondCard);
        ASSERT_EQ(kSecondCard, decorate()->GetSelectedPropID());
        host.step(2);
        EXPECT_FALSE(user->IfHaveNewPropCard());
        for (QZ_CommonRedPoint* dot : dots)
            EXPECT_FALSE(dot->IsShowRedPoint());
        EXPECT_FALSE(lobbyDots[0]->IsShowRedPoint()) << "the lobby's decorate button";
        // The window must be gone before the next pass, which opens it again with the other
        // button.
        ASSERT_TRUE(press("btnClose"));
        ASSERT_TRUE(closes(home.get()));
    }
}

// The first card of the page is selected on opening, and here that is the new one, so its mark
// goes without a tap even though the profile is on show.
TEST_F(LobbyHomeLayerTest, ANewCardListedFirstIsLookedAtOnOpening)
{
    UserInfoModel::getInstance()->m_vcNewPropCards = {kFirstCard};
    ASSERT_NE(nullptr, openWith("imgHead"));
    EXPECT_EQ(2, decorate()->GetPage());
    EXPECT_EQ(kFirstCard, decorate()->GetSelectedPropID());
    host.step(2);
    EXPECT_FALSE(UserInfoModel::getInstance()->IfHaveNewPropCard());
    for (QZ_CommonRedPoint* dot : redDots())
        EXPECT_FALSE(dot->IsShowRedPoint());
}

TEST_F(LobbyHomeLayerTest, WithoutANewCardTheRedDotsAreHiddenAndThePageStays)
{
    ASSERT_NE(nullptr, openWith("btnDecorate"));
    EXPECT_EQ(0, decorate()->GetPage());
    EXPECT_EQ(std::vector<int>{kFrame}, listed());
    const std::vector<QZ_CommonRedPoint*> dots = redDots();
    // Both dots exist and are merely hidden, ready to be switched on by an event.
    ASSERT_EQ(2u, dots.size());
    for (QZ_CommonRedPoint* dot : dots)
        EXPECT_FALSE(dot->IsShowRedPoint());
}

TEST_F(LobbyHomeLayerTest, WithoutTheDecorationsSideTheWindowHasNoDecorationsContent)
{
    // An empty registration replaces the one from the fixture. It has to be in place before the
    // window is opened.
    LobbyHomeLayer::s_decorateTab = LobbyHomeLayer::DecorateTab();
    ASSERT_NE(nullptr, openWith("btnDecorate"));
    EXPECT_EQ(nullptr, home->GetDecorateTab());
    EXPECT_EQ("", shown());
    // The buttons remain and can still be tapped; without a tab behind them they must neither
    // crash nor show anything.
    ASSERT_TRUE(press("nodeTab/btnDecorate/layoutBtns/node/btn2"));
    ASSERT_TRUE(press("nodeTab/btnProfile"));
    EXPECT_EQ("profile ", shown());
}

// Switching to the decorations is not held up by the pending pick; the confirmation opens over the
// window and the profile is sent after its confirm button is tapped.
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
    // The 172 compared bytes are three integers, a name padded to 32 bytes and 128 zero bytes: 12
    // + 32 + 128. Starting at offset 148 they reach the end of the record, 148 + 172 = 320. The
    // second integer is the picked gender.
    EXPECT_EQ(i32(-1) + i32(1) + i32(kHead) + padded(kNickName, 32) + std::string(128, '\0'),
              field(sent[0].record, 148, 172));
    EXPECT_EQ(1, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(1, chatUpdates);
    EXPECT_FALSE(home->GetPersonTab()->isSaveSexInfo());
    EXPECT_TRUE(closes(confirm));
    EXPECT_TRUE(onScreen(home.get()));
}

// The first close only brings up the question. Cancelling drops the pick and leaves the window
// open, so a second close finds nothing pending and goes through.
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
    // No profile request at all may be sent, and the model keeps its old gender.
    EXPECT_EQ(0u, requestsOf(LobbyPersonFixConfirm::kProfileMsg));
    EXPECT_EQ(0, UserInfoModel::getInstance()->m_iSex);
    EXPECT_EQ(2, logCount("userinfo_pop 10 999 0 0", 2));
}

} // namespace
