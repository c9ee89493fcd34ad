/*
 * Tests the chat data, the chat window with its quick-text list, and the face panel. Quick texts
 * are written as conf files into a temporary directory, loaded into the chat data singleton and
 * then shown as rows by the window. Choosing a row or face ends in the recording owner, whose list
 * of strings the tests compare. Closing a window goes through the remove-child manager, which the
 * tests drain by hand. Wall time and stepped frames drive the cool-downs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/files/Files.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "framework/TKConf.h"
#include "framework/TKRemoveChildManage.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "games/betting_frame/QZB_ChatData.h"
#include "games/betting_frame/QZB_ChatUI.h"
#include "games/betting_frame/QZB_GameFaceUI.h"
#include "engine/2d/ProgressTimer.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

using ns_bgame_qz_game::B_ChatTextInfo;
using ns_bgame_qz_game::B_HistoryChat;
using ns_bgame_qz_game::QZB_ChatData;
using ns_bgame_qz_game::QZB_ChatQuickTextUI;
using ns_bgame_qz_game::QZB_ChatUI;

class ChatOwner : public ns_bgame_qz_game::QZBIGameCallBack {
public:
    void CallBackGetAward(int, long long) override {}
    void CallBackCloseShop(int, int, int, int) override {}
    void CallbackGetDailyTaskReward(int) override {}
    // Clears ok to refuse and otherwise leaves it alone, so the caller must start with a nonzero
    // value for a send to pass.
    void CallBackIfCanSendQuickChat(int& ok, char*) override
    {
        if (!allowed)
            ok = 0;
    }
    // Joins the first number and the text, so a row with sound_index 4 and text Hurry is recorded
    // as "4:Hurry". The middle argument is not recorded.
    void CallBackSendQuickChat(int kind, int, const char* text) override
    {
        sent.push_back(std::to_string(kind) + ":" + text);
    }
    void CallBackSendMyFace(int face) override { sent.push_back("face" + std::to_string(face)); }
    bool allowed = true;
    std::vector<std::string> sent;
};

class BettingChatTest : public ::testing::Test {
protected:
    BettingChatTest()
    {
        eng::Files::getInstance()->addSearchPath(res.path(), true);
        eng::Files::getInstance()->addSearchPath(eng::test::Host::sourceDir() + "/res");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bandar_chat_ui.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("PV_game_userinfo_res.plist");
    }
    // The nodes go first, with a step to let the removal settle, and the singletons after them.
    // This body runs before the members are destroyed, so the host is still usable here, and the
    // next test starts without this one's chat data or conf entries.
    ~BettingChatTest() override
    {
        host.scene()->removeAllChildren();
        host.step();
        QZB_ChatData::destroyInstance();
        TKRemoveChildManage::destroyInstance();
        ClearConfInfo(nullptr);
    }

    void write(const std::string& name, const std::string& text) { ASSERT_TRUE(eng::test::writeText(res.file(name), text)); }
    static std::vector<std::string> texts()
    {
        std::vector<std::string> out;
        for (const B_ChatTextInfo& info : QZB_ChatData::getInstance()->GetQuickTexts())
            out.push_back(info.szText);
        return out;
    }
    // The chat window with three quick texts on the scene.
    QZB_ChatUI* open()
    {
        // The second and third sections have no sound_index, which reads as 0; that is why those
        // rows are later sent as "0:Nice" and "0:Again". The file has to be loaded before the view
        // is made, since the rows come from the loaded list.
        write("0_b_urge_text_2_1.conf", "[1]\nurge_type=1\nsound_index=4\ntext=Hurry\n[2]\nurge_type=1\ntext=Nice\n"
                                        "[3]\nurge_type=1\ntext=Again\n");
        QZB_ChatData::getInstance()->LoadLocalQuickText(1, 2, 0, 0);
        QZB_ChatUI* chat = QZB_ChatUI::CreateView(&owner);
        chat->setPosition(640, 360);
        host.add(chat);
        return chat;
    }
    eng::test::Host host;
    eng::test::TempDir res;
    ChatOwner owner;
};

} // namespace

TEST_F(BettingChatTest, QuickTextFilesByKind)
{
    struct Case {
        int a, b, k, f;
        const char* file;
    };
    // The name starts with k for 12 and 1, while 5 falls back to 0. The last argument changes
    // nothing for 12, but for 5 it turns the ending 2_1 into 1_1.
    for (const Case& c : {Case{1, 2, 12, 0, "12_b_urge_text_2_1.conf"}, Case{1, 2, 12, 1, "12_b_urge_text_2_1.conf"},
                          Case{1, 2, 1, 0, "1_b_urge_text_2_1.conf"}, Case{1, 2, 5, 0, "0_b_urge_text_2_1.conf"},
                          Case{1, 2, 5, 1, "0_b_urge_text_1_1.conf"}}) {
        EXPECT_EQ(QZB_ChatData::QuickTextFile(c.a, c.b, c.k, c.f), c.file);
    }
    // Section 2 has no text and yields "0" as its text. Section 3 is absent, and reading stops at
    // that gap, so section 4 is not reached.
    write("1_b_urge_text_2_1.conf", "[1]\nurge_type=1\nsound_index=3\ntext=Go\n[2]\nurge_type=0\n"
                                    "[4]\nurge_type=1\ntext=never read\n");
    QZB_ChatData::getInstance()->LoadLocalQuickText(1, 2, 1, 0);
    ASSERT_EQ(texts(), (std::vector<std::string>{"Go", "0"}));
    EXPECT_EQ(QZB_ChatData::getInstance()->GetQuickTexts()[0].iSoundIndex, 3);
    // A load that finds no texts must still empty the list, or the two rows from the load before
    // would stay on show.
    QZB_ChatData::getInstance()->LoadLocalQuickText(1, 2, 9, 0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(BettingChatTest, HistoryKeepsSixtyFourLinesWithoutKindTwo)
{
    QZB_ChatData* data = QZB_ChatData::getInstance();
    // Of 70 lines, number 5 has kind 2 and is not stored, which leaves 69. The cap of 64 then
    // drops the oldest five, 0 to 4, so the front is 6 and the back is 69.
    for (int i = 0; i < 70; ++i) {
        B_HistoryChat line;
        line.iKind = i == 5 ? 2 : 1;
        std::snprintf(line.szMsg, sizeof line.szMsg, "%d", i);
        data->AddHistoryChat(line);
    }
    ASSERT_EQ(data->GetHistory().size(), 64u);
    EXPECT_STREQ(data->GetHistory().front().szMsg, "6");
    EXPECT_STREQ(data->GetHistory().back().szMsg, "69");
    EXPECT_EQ(data->GetFaceAniName(9), "");
    EXPECT_FALSE(data->GetFaceAniName(0).empty());
    data->InitData();
    EXPECT_TRUE(data->GetHistory().empty());
}

TEST_F(BettingChatTest, SensitiveWordsAreReplacedWithinTheBuffer)
{
    // The blank line must not become an empty word to match, and the carriage return must not
    // become part of "free coins".
    write("sensitive.txt", "scam\n\nfree coins\r\n");
    QZB_ChatData::getInstance()->LoadLocalSensitiveText();
    char text[64] = "a scam, then free coins and scam";
    QZB_ChatUI::ReplaceSensitiveText(text, sizeof text);
    EXPECT_STREQ(text, "a **, then ** and **");
    char full[8];
    // All eight bytes are letters with no terminator, so the search has to stop at the given size.
    // The two replacements take four characters, which leaves room for the terminator.
    std::memcpy(full, "scamscam", 8); // no room for an end in the field
    QZB_ChatUI::ReplaceSensitiveText(full, sizeof full);
    EXPECT_STREQ(full, "****");
}

TEST_F(BettingChatTest, ChosenRowIsSentOnceAndTheWindowCloses)
{
    QZB_ChatUI* chat = open();
    host.step();
    ASSERT_EQ(chat->GetQuickTexts()->GetList()->getItems().size(), 3u);
    chat->GetQuickTexts()->selectedItemEvent(0);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"4:Hurry"});
    EXPECT_TRUE(chat->GetQuickTexts()->IsCoolingDown());
    // Choosing a row only queues the window for closing; it leaves its parent when the manager is
    // drained.
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    EXPECT_EQ(chat->getParent(), nullptr);
}

TEST_F(BettingChatTest, SameRowTwiceAndRowsWithinTheCoolDownSendNothing)
{
    QZB_ChatUI* chat = open();
    chat->SetHoldOpen(true);
    host.step();
    QZB_ChatQuickTextUI* list = chat->GetQuickTexts();
    // Three choices give one send: the second repeats the row just sent, and the third is a new
    // row but falls within the cool-down.
    list->selectedItemEvent(1);
    list->selectedItemEvent(1);
    list->selectedItemEvent(2);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"0:Nice"});
    host.stepSeconds(QZB_ChatQuickTextUI::kCoolDown + 0.1);
    EXPECT_FALSE(list->IsCoolingDown());
    owner.allowed = false;
    // The cool-down is over and the row differs from the last one sent, so the owner's refusal is
    // all that stops it.
    list->selectedItemEvent(0);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"0:Nice"}) << "the view refused it";
}

TEST_F(BettingChatTest, TouchOutsideClosesUnlessHeldOpen)
{
    QZB_ChatUI* chat = open();
    eng::RefPtr<QZB_ChatUI> held(chat); // read after it closes
    chat->SetHoldOpen(true);
    host.step();
    // The window is centred at (640, 360), which puts this point outside it. Draining the manager
    // afterwards shows that no close was queued while the window was held open.
    host.tap(eng::Vec2(1200, 700));
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    EXPECT_NE(chat->getParent(), nullptr);
    chat->SetHoldOpen(false);
    EXPECT_GT(chat->GetBackground()->getContentSize().height, 100);
    host.tap(eng::Vec2(700, 400)); // on the window: it stays
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    EXPECT_NE(chat->getParent(), nullptr);
    host.tap(eng::Vec2(1200, 700));
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    EXPECT_EQ(chat->getParent(), nullptr);
}

TEST_F(BettingChatTest, FacesGoToTheOwner)
{
    QZB_ChatUI* chat = open();
    chat->SetHoldOpen(true);
    // A negative face is dropped before it reaches the owner, so the list holds just the 3.
    chat->CallBackSendFace(-1);
    chat->CallBackSendFace(3);
    EXPECT_EQ(owner.sent, std::vector<std::string>{"face3"});
}

namespace {

// Records face and target as "12>-1", where -1 is the target handed to the panel when it was set
// up.
class FaceOwner : public ChatOwner {
public:
    void CallBackSendFaceAni(int face, int target) override
    {
        sent.push_back(std::to_string(face) + ">" + std::to_string(target));
    }
};

} // namespace

TEST_F(BettingChatTest, FacePanelCoolDownOutlivesThePanel)
{
    using ns_bgame_qz_game::QZB_GameFaceUI;
    // The click times are static and outlive every panel, so they are cleared here to keep an
    // earlier click out of this test.
    std::fill(std::begin(QZB_GameFaceUI::m_iStaticClickFaceTime), std::end(QZB_GameFaceUI::m_iStaticClickFaceTime), 0);
    host.setWall(1767225600.0);
    FaceOwner faces;
    QZB_GameFaceUI* panel = QZB_GameFaceUI::create();
    panel->initGameFaceUI(&faces, -1);
    panel->setPosition(640, 360);
    host.add(panel);
    ASSERT_TRUE(host.tapNode("btnFace8", panel));
    EXPECT_EQ(faces.sent, std::vector<std::string>{"12>-1"});
    EXPECT_FALSE(panel->IsReady(8));
    ASSERT_TRUE(host.tapNode("btnFace8", panel));
    EXPECT_EQ(faces.sent.size(), 1u) << "cooling down";
    panel->removeFromParent();

    // Four seconds after the click a new panel takes up the old cool-down. The ring at 60 percent
    // means 6 of 10 seconds remain, so the button is still blocked after another 5.9 seconds and
    // free after 6.1.
    host.setWall(1767225604.0);
    panel = QZB_GameFaceUI::create();
    panel->initGameFaceUI(&faces, -1);
    host.add(panel);
    EXPECT_FALSE(panel->IsReady(8));
    EXPECT_NEAR(panel->GetRing(8)->getPercentage(), 60.0f, 0.5f);
    EXPECT_TRUE(panel->IsReady(0));
    host.stepSeconds(5.9);
    EXPECT_FALSE(panel->IsReady(8));
    host.stepSeconds(0.2);
    EXPECT_TRUE(panel->IsReady(8));
    // The stored time returns to 0 when the cool-down ends, so a later panel finds nothing left to
    // count down.
    EXPECT_EQ(QZB_GameFaceUI::m_iStaticClickFaceTime[8], 0);
}

namespace {

// Off its parent and back, then a frame.
void Reenter(eng::test::Host& host, eng::Node* node)
{
    // Without this reference the node could be destroyed between leaving its parent and being
    // added again. The parent is read beforehand because the removal clears it.
    eng::RefPtr<eng::Node> hold(node);
    eng::Node* parent = node->getParent();
    node->removeFromParent();
    parent->addChild(node);
    host.step();
}

} // namespace

// A chat window (and a quick-text list alone) back on the scene builds its rows again: a row
// is sent, a touch outside closes it, and a cool-down cut short by leaving does not stay on.
TEST_F(BettingChatTest, AWindowBackOnTheSceneBuildsItsRowsAgain)
{
    QZB_ChatUI* chat = open();
    eng::RefPtr<QZB_ChatUI> held(chat);
    chat->SetHoldOpen(true);
    host.step();
    Reenter(host, chat);
    ASSERT_NE(chat->GetBackground(), nullptr);
    // Exactly one background shows that coming back replaced the old children and did not add a
    // second set.
    EXPECT_EQ(eng::test::findAll(chat, "imgChatBg").size(), 1u);
    ASSERT_NE(chat->GetQuickTexts(), nullptr);
    ASSERT_EQ(chat->GetQuickTexts()->GetList()->getItems().size(), 3u);
    auto* row = dynamic_cast<ns_bgame_qz_game::JXChat_QuickTextSliderItem*>(
        chat->GetQuickTexts()->GetList()->getItems().at(0)->getChildByTag(QZB_ChatQuickTextUI::kItemTag));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetLabel(), nullptr);
    EXPECT_EQ(row->GetLabel()->getString(), "Hurry");

    QZB_ChatQuickTextUI* list = chat->GetQuickTexts();
    list->selectedItemEvent(1);
    ASSERT_TRUE(list->IsCoolingDown());
    // Leaving the scene stops the timer that would end the cool-down. If the flag survived the
    // return, nothing would clear it and the list would refuse every row from then on.
    Reenter(host, list);
    EXPECT_EQ(eng::test::findAll(list, "listQuickText").size(), 1u);
    ASSERT_EQ(list->GetList()->getItems().size(), 3u);
    EXPECT_FALSE(list->IsCoolingDown()) << "its timer went with the exit";
    // A different row from the last one sent, so the rule against repeats cannot hide a cool-down
    // that stayed on.
    list->selectedItemEvent(2);
    EXPECT_EQ(owner.sent, (std::vector<std::string>{"0:Nice", "0:Again"}));

    chat->SetHoldOpen(false);
    host.tap(eng::Vec2(1200, 700));
    TKRemoveChildManage::sharedRemoveChildManage()->RemoveAllChild();
    EXPECT_EQ(chat->getParent(), nullptr);
}
