/*
 * Taps through the lobby's rate prompt and its reason list and checks what each answer sends,
 * logs, stores and opens. The fixture enters the lobby and sets the store page, the service page
 * and the prompt interval in the shared models. A test opens a window through LobbyLogic, finds it
 * among the lobby's children, taps it by node path and then reads the loopback back end, the
 * opened pages and the stored next prompt time. That time lives in a singleton, so a test that
 * answers the prompt repeatedly must put it back to 0 between rounds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/DataModel.h"
#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "lobby/activities/LobbyFeedbackListLayer.h"
#include "lobby/activities/LobbyFeedbackMainLayer.h"
#include "lobby/activities/LobbyMailRegistration.h"
#include "support/Host.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::LobbyPopupFixture;

// The two pages differ, so the list of opened pages tells which button was behind an entry.
constexpr const char* kStorePage = "https://store.example.com/ravenmoor";
constexpr const char* kServicePage = "https://help.example.com/chat";

// The rate prompt and the reason list on the lobby screen, played by taps.
class LobbyFeedbackTest : public LobbyPopupFixture {
protected:
    LobbyFeedbackTest()
    {
        RegisterLobbyMailServices();
        enterLobby();
        host.step();
        // The chain timer is stopped and the mask taken down before a test taps, so that neither
        // interferes with the windows opened here.
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
        VerCheckInfo version;
        version.strUpdateUrl = kStorePage;
        DataModel::getInstance()->setVerCheckData(version);
        GameConfModel::getInstance()->m_strServiceUrl = kServicePage;
        // Three days in seconds, 259200; closing the prompt must move the next one exactly this
        // far from the server time.
        GameConfModel::getInstance()->m_iFeedbackTimeOffset = 3 * 86400;
        UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
    }
    ~LobbyFeedbackTest() override
    {
        // The creators are static and outlive the fixture, so they are cleared to keep a later
        // test in the same process from using them.
        ns_vudu_classic::DevaDariviz_GameView::s_createRatePrompt = nullptr;
        ns_vudu_plus::VuduPlus_GameView::s_createRatePrompt = nullptr;
    }

    // Looks at direct children only and takes the first running one of the type; a window that has
    // left its parent is not found and gives null.
    template <typename Window>
    static Window* shown(eng::Node* parent)
    {
        for (eng::Node* child : parent->getChildren())
            if (auto* window = dynamic_cast<Window*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }
    LobbyFeedbackMainLayer* openPrompt()
    {
        LobbyLogic::getInstance()->showLobbyFeedbackMainLayer();
        host.stepSeconds(0.5);
        return shown<LobbyFeedbackMainLayer>(lobby);
    }
    LobbyFeedbackListLayer* openReasons()
    {
        LobbyLogic::getInstance()->showLobbyFeedbackListLayer();
        host.stepSeconds(0.5);
        return shown<LobbyFeedbackListLayer>(lobby);
    }
    // The path starts at the window's own root node. The result says whether the tap was taken,
    // and the extra step gives its effects one frame to show.
    bool tap(BaseView* window, const std::string& path)
    {
        const bool taken = host.tapNode(path, window->getRootNode());
        host.step();
        return taken;
    }
    static eng::Node* tick(LobbyFeedbackListLayer* list, int option)
    {
        return eng::test::find(list->m_pContent, "item_" + std::to_string(option) + "/imgItemSelect");
    }
    // The operations of web message 50 sent so far.
    std::vector<int> operations() const
    {
        // The operation is the last int of a 152-byte record. A record of another size counts as
        // -1, which matches no expected operation, so it fails the comparison instead of being
        // read at a wrong place.
        std::vector<int> sent;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == LobbyFeedbackMainLayer::kFeedbackMsg)
                sent.push_back(request.record.size() == 152 ? WebApiBackEnd::I32At(request.record, 148) : -1);
        return sent;
    }
    // The first two texts of the last behaviour log of an event.
    std::pair<std::string, std::string> textsOf(const std::string& event)
    {
        // The placeholder tells a missing log from one with empty texts. Later matches overwrite
        // earlier ones, so the last log of the event wins.
        std::pair<std::string, std::string> texts{"<none>", "<none>"};
        for (const WebApiBackEnd::Request& request : backEnd.trackingRequests())
            if (request.record.size() > 252 && request.record.compare(148, event.size() + 1, event + '\0') == 0)
                texts = {request.record.substr(228, 12).c_str(), request.record.substr(240, 12).c_str()};
        return texts;
    }
};

TEST_F(LobbyFeedbackTest, EachAnswerOfThePromptIsSentStoredAndEndsIt)
{
    struct Case {
        const char* button;
        const char* log;
        int operation;
        int nextPrompt; // 1: the server time plus the interval
        bool storeOpened, reasonsOpened;
    };
    // Confirm and cancel both send operation 2 and store -1; the fourth figure of the log (1
    // against 0) and the window or page that opens tell them apart.
    const Case cases[] = {
        {"btnConfirm", "google_feed 18 999 1 0", 2, -1, true, false},
        {"btnCancel", "google_feed 18 999 0 0", 2, -1, false, true},
        {"btnClose", "google_feed 18 999 2 0", 1, 1, false, false},
    };
    // The back end keeps the requests of earlier rounds, so the expected list grows with the cases
    // and ends as 2, 2, 1.
    std::vector<int> expectedOperations;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
        urls.opened.clear();
        // The reference keeps the prompt alive after it leaves the lobby, so its parent can still
        // be asked for below.
        eng::RefPtr<LobbyFeedbackMainLayer> prompt = openPrompt();
        ASSERT_NE(nullptr, prompt.get());
        EXPECT_EQ(300, prompt->getLocalZOrder());
        ASSERT_TRUE(tap(prompt.get(), std::string("imgCenter/") + c.button));
        expectedOperations.push_back(c.operation);
        // The request reaches the back end on its own time, so the test waits for the count rather
        // than for a fixed number of frames.
        ASSERT_TRUE(host.pumpUntil([&] { return operations().size() == expectedOperations.size(); }));
        // A second tap while the prompt is going answers nothing.
        tap(prompt.get(), std::string("imgCenter/") + c.button);
        const int now = BaseFunc::getInstance()->GetCurrentServerTime();
        EXPECT_EQ(c.nextPrompt == 1 ? now + 3 * 86400 : c.nextPrompt, UserInfoModel::getInstance()->m_iNextFeedbackTime);
        EXPECT_EQ(c.storeOpened, urls.opened == std::vector<std::string>{kStorePage});
        LobbyFeedbackListLayer* reasons = shown<LobbyFeedbackListLayer>(lobby);
        EXPECT_EQ(c.reasonsOpened, reasons != nullptr) << "at once, while the prompt stays";
        if (reasons) {
            EXPECT_EQ(300, reasons->getLocalZOrder());
            // Removed by hand so that the next round does not find this list and take it for its
            // own.
            reasons->removeFromParent();
        }
        EXPECT_NE(nullptr, prompt->getParent());
        // The prompt is still attached after 0.2 s and gone 0.15 s later, so its removal must fall
        // between the two checks.
        host.stepSeconds(0.2);
        EXPECT_NE(nullptr, prompt->getParent());
        host.stepSeconds(0.15);
        EXPECT_EQ(nullptr, prompt->getParent());
    }
    // An extra request from one of the second taps would show up here as a longer list.
    EXPECT_EQ(expectedOperations, operations());
    // Six logs are due: one feed_pop for each of the three openings and one google_feed for each
    // answer.
    const std::vector<std::string> logs = behaviourLogs(6);
    EXPECT_EQ(3, std::count(logs.begin(), logs.end(), "feed_pop 18 999 0 0"));
    for (const Case& c : cases)
        EXPECT_EQ(1, std::count(logs.begin(), logs.end(), c.log)) << c.log;
}

TEST_F(LobbyFeedbackTest, TheReasonsAreTickedAndReported)
{
    LobbyFeedbackListLayer* list = openReasons();
    ASSERT_NE(nullptr, list);
    const char* reasons[] = {"I lose too often.", "I want more free coins.", "The game lags a lot.", "Other reasons."};
    for (int i = 0; i < 4; ++i) {
        auto* text = dynamic_cast<eng::ui::Text*>(eng::test::find(list->m_pContent, "item_" + std::to_string(i) + "/txtItemDesc"));
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(reasons[i], text->getString());
        EXPECT_FALSE(tick(list, i)->isVisible());
    }
    // With nothing ticked, submitting only shows the toast and the list stays open.
    tap(list, "imgContent/btnSubmit");
    EXPECT_EQ("Please select at least one option!", lastToast());
    ASSERT_NE(nullptr, list->getParent());

    // Twice clears, once ticks.
    tap(list, "imgContent/item_1/imgSelectBg");
    tap(list, "imgContent/item_1/imgSelectBg");
    tap(list, "imgContent/item_3/imgSelectBg");
    EXPECT_FALSE(tick(list, 1)->isVisible());
    EXPECT_TRUE(tick(list, 3)->isVisible());
    eng::RefPtr<LobbyFeedbackListLayer> held = list;
    tap(list, "imgContent/btnSubmit");
    EXPECT_EQ(nullptr, held->getParent());
    // One log in all: the refused first submit must not have left a feed_num of its own.
    const std::vector<std::string> logs = behaviourLogs(1);
    EXPECT_EQ((std::vector<std::string>{"feed_num 18 999 0 0"}), logs);
    EXPECT_EQ(std::make_pair(std::string("0"), std::string("1")), textsOf("feed_num"));
}

TEST_F(LobbyFeedbackTest, TheServiceButtonOpensTheServicePageWithoutAReport)
{
    eng::RefPtr<LobbyFeedbackListLayer> list = openReasons();
    // A row is ticked first to show that leaving through the service button drops the choice:
    // service_click is the only log.
    tap(list.get(), "imgContent/item_0/imgSelectBg");
    tap(list.get(), "imgContent/btnCS");
    EXPECT_EQ(nullptr, list->getParent());
    EXPECT_EQ((std::vector<std::string>{kServicePage}), urls.opened);
    EXPECT_EQ((std::vector<std::string>{"service_click 12 999 3 0"}), behaviourLogs(1));

    list = openReasons();
    tap(list.get(), "imgContent/btnClose");
    EXPECT_EQ(nullptr, list->getParent());
    EXPECT_EQ((std::vector<std::string>{"service_click 12 999 3 0"}), behaviourLogs(1));
}

// The Vudu views show the lobby's rate prompt; its reason list opens where the view put it.
TEST_F(LobbyFeedbackTest, TheVuduViewsMakeTheRatePrompt)
{
    using Creator = std::function<eng::Node*()>;
    // The braces copy both creators, and each copy goes through the same steps.
    for (const Creator& create : {ns_vudu_classic::DevaDariviz_GameView::s_createRatePrompt,
                                  ns_vudu_plus::VuduPlus_GameView::s_createRatePrompt}) {
        ASSERT_TRUE(static_cast<bool>(create));
        eng::Node* view = eng::Node::create();
        scene()->addChild(view);
        auto* prompt = dynamic_cast<LobbyFeedbackMainLayer*>(create());
        ASSERT_NE(nullptr, prompt);
        // The test picks 151 itself. The reason list must then appear under the same parent with
        // the same order, not in the lobby with its 300.
        view->addChild(prompt, 151);
        host.stepSeconds(0.5);
        ASSERT_TRUE(tap(prompt, "imgCenter/btnCancel"));
        LobbyFeedbackListLayer* reasons = shown<LobbyFeedbackListLayer>(view);
        ASSERT_NE(nullptr, reasons);
        EXPECT_EQ(151, reasons->getLocalZOrder());
        EXPECT_EQ(-1, UserInfoModel::getInstance()->m_iNextFeedbackTime);
        host.stepSeconds(0.4);
        EXPECT_EQ(nullptr, shown<LobbyFeedbackMainLayer>(view));
        // Takes the open reason list away with the view; the stored -1 is then reset for the
        // second creator.
        view->removeFromParent();
        UserInfoModel::getInstance()->m_iNextFeedbackTime = 0;
    }
}

} // namespace
