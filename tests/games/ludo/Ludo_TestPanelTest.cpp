// The testers' panel of the Ludo view: only in the test environment with the debug setting
// on, and its commands byte by byte on the game server.
#include <cstring>

#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "framework/BaseLogic.h"
#include "framework/TKDebugSetting.h"
#include "games/ludo/Ludo_Test.h"
#include "LudoViewFixture.h"

using namespace ludoview;
using ns_ludo::Ludo_Test;

namespace {

class LudoTestPanelTest : public LudoViewTest {
protected:
    // Searches the view's direct children by type; null means the view was built without the
    // panel, which is what the environment test looks for.
    static Ludo_Test* Panel()
    {
        for (eng::Node* child : view()->getChildren())
            if (auto* panel = dynamic_cast<Ludo_Test*>(child))
                return panel;
        return nullptr;
    }
    // Both settings outlive a test, so they go back to environment 1 with debug off, a pair that
    // shows no panel.
    ~LudoTestPanelTest() override
    {
        TKDebugSetting::SetOn(false);
        BaseLogic::getInstance()->setEnv(1);
    }
    void enterWith(int env, bool debug)
    {
        // Both settings are in place before the view is entered. A failed assertion here only
        // leaves this method, so callers need ASSERT_NO_FATAL_FAILURE as well.
        BaseLogic::getInstance()->setEnv(env);
        TKDebugSetting::SetOn(debug);
        ASSERT_NO_FATAL_FAILURE(enterSeated(Ludo_GameView::kTwoPlayers, {0}));
    }
    // Finds the anchor under the panel's root, then goes down one name per slash:
    // "Node_1/Button_2" looks up Node_1, then Button_2, and stops as no slash is left. A null path
    // gives the anchor itself; a missing name, or a node that is no widget, gives null. The panel
    // must exist.
    eng::ui::Widget* Widget(const char* anchor, const char* path)
    {
        eng::Node* node = Panel()->getRootNode();
        node = node ? node->getChildByName(anchor) : nullptr;
        for (const char* at = path; node && at;) {
            const char* slash = std::strchr(at, '/');
            node = node->getChildByName(slash ? std::string(at, slash) : std::string(at));
            at = slash ? slash + 1 : nullptr;
        }
        return dynamic_cast<eng::ui::Widget*>(node);
    }
    bool Tap(const char* anchor, const char* path)
    {
        eng::ui::Widget* widget = Widget(anchor, path);
        return widget && host.click(widget);
    }
    // The body of every test command the server got, from +12.
    std::vector<std::string> Commands()
    {
        std::vector<std::string> bodies;
        for (const std::string& m : sent(ns_ludo::kLudoGmCommand))
            bodies.push_back(m.substr(12));
        return bodies;
    }
    static std::string Body(int command, int value, int position)
    {
        // Builds a 28-byte message with three 32-bit numbers at 12, 16 and 20 and drops the first
        // 12 bytes. The 16 left include four bytes after the last number, so those are compared as
        // well.
        return table::Message(0, 28).i32(12, command).i32(16, value).i32(20, position).bytes().substr(12);
    }
    void Type(int field, const std::string& text) { host.type(Panel()->GetField(field), text); }
};

TEST_F(LudoTestPanelTest, OnlyTheTestEnvironmentWithTheDebugSettingHasThePanel)
{
    struct Case {
        int env;
        bool debug;
        bool panel;
    };
    // Only environment 0 together with the debug setting gives a panel; either one alone is not
    // enough.
    for (const Case& c : {Case{1, true, false}, Case{1, false, false}, Case{0, false, false}, Case{0, true, true}}) {
        BaseLogic::getInstance()->setEnv(c.env);
        TKDebugSetting::SetOn(c.debug);
        GameScene* scene = vudutest::startTableScene(host, Ludo_GameView::kTwoPlayers, kOwnId, 1);
        scene->CreateGameView(Ludo_GameView::kTwoPlayers);
        ASSERT_NE(view(), nullptr);
        scene->ShowGameView();
        ASSERT_TRUE(host.runUntil([] { return view()->GetBoard() != nullptr; })) << "the view has entered";
        EXPECT_EQ(Panel() != nullptr, c.panel) << "env " << c.env << " debug " << c.debug;
    }
}

TEST_F(LudoTestPanelTest, TheCommandsGoOutByteByByte)
{
    ASSERT_NO_FATAL_FAILURE(enterWith(0, true));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->getLocalZOrder(), Ludo_GameView::kTestPanelZ);
    // Node_1 is fetched as a plain node, since Widget gives null for anything that is not a
    // widget.
    eng::Node* commands = Widget("imgCenterTop", nullptr) ? Widget("imgCenterTop", nullptr)->getChildByName("Node_1")
                                                          : nullptr;
    ASSERT_NE(commands, nullptr);
    EXPECT_FALSE(commands->isVisible());
    ASSERT_TRUE(Tap("imgCenterTop", "Button_GM"));
    EXPECT_TRUE(commands->isVisible());
    ASSERT_TRUE(Tap("imgCenterTop", "Button_GM"));
    EXPECT_FALSE(commands->isVisible());
    // The third tap opens the list again, so the command buttons under Node_1 are showing for the
    // taps below.
    ASSERT_TRUE(Tap("imgCenterTop", "Button_GM"));
    EXPECT_EQ(Panel()->GetField(1)->getPlaceHolder(), "Dice Num(0-6)");

    // Empty fields send nothing; one of the two fields of command 4 is not enough.
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_2"));
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_3"));
    // This text stays in field 2. Once field 3 holds 56 further down, the same button sends
    // command 4 with 1 and 56.
    Type(2, "1");
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_4"));
    // A few frames and a finished send queue come first, otherwise an empty list could just mean
    // that nothing had arrived yet.
    host.step(3);
    ASSERT_TRUE(sentAll());
    EXPECT_TRUE(Commands().empty());

    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_1"));
    Type(0, "2");
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_2"));
    // A text that does not start with a digit still counts as filled: command 3 goes out with the
    // value 0. Button_6 sends the same command with a fixed 6 and needs no field.
    Type(1, "x5");
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_3"));
    Type(3, "56");
    ASSERT_TRUE(Tap("imgCenterTop", "Node_1/Button_4"));
    ASSERT_TRUE(Tap("imgCenterBottom", "Button_6"));
    ASSERT_TRUE(received(ns_ludo::kLudoGmCommand, 5));
    EXPECT_EQ(Commands(), (std::vector<std::string>{Body(1, 0, 0), Body(2, 2, 0), Body(3, 0, 0), Body(4, 1, 56),
                                                    Body(3, 6, 0)}));
    for (const std::string& m : sent(ns_ludo::kLudoGmCommand))
        EXPECT_EQ(m.size(), 28u);
}

} // namespace
