/*
 * Drives the lobby mailbox window from outside: mails are stored as files, read into the user
 * model, shown by opening the window, and then worked with simulated taps. Replies from the
 * loopback back end are queued before the tap that triggers their request, and the effects are
 * read back from the files, the rows, the model, the recorded requests and the logs. Mails must be
 * on disk and read into the model before the window opens. The ordering test instead calls the
 * comparison function directly. Static and singleton state outlives a window, so the fixture and
 * the looping tests reset it themselves.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Ref.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "lobby/activities/LobbyMailItem.h"
#include "lobby/activities/LobbyMailLayer.h"
#include "lobby/activities/LobbyMailRegistration.h"
#include "scene/GameScene.h"
#include "scene/VexaUserIcon.h"
#include "support/Host.h"
#include "tests/lobby/LobbyPopupFixture.h"
#include "tests/lobby/activities/LobbyMailTestKit.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::BytesOf;
using lobbytest::LobbyPopupFixture;
using lobbytest::MailOf;
using lobbytest::MailReply;
using lobbytest::MailShape;

constexpr int kNow = 1800000000;
constexpr int kDay = 86400;

// Copies the int's bytes in the host's own byte order, giving the four-byte fields from which the
// replies below are built.
std::string i32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }
// Builds a collect reply: result, count, then one prop id and amount per pair. The count is passed
// apart from the pairs so that a case can claim more entries than it sends, as entries(0, 3, {{1,
// 10}}) does.
std::string entries(int result, int count, const std::vector<std::pair<int, int>>& pairs)
{
    std::string reply = i32(result) + i32(count);
    for (const auto& pair : pairs)
        reply += i32(pair.first) + i32(pair.second);
    return reply;
}

// The mailbox on the lobby screen over mail files in the writable folder, played by taps against
// the loopback back end.
class LobbyMailLayerTest : public LobbyPopupFixture {
protected:
    LobbyMailLayerTest()
    {
        // The wall clock stands 100000000 seconds behind the server time, so an expiry or age
        // measured against the wrong clock comes out far off.
        host.setWall(1700000000);
        setServerTime(kNow);
        EXPECT_EQ(kServerStart, kNow);
        RegisterLobbyMailServices();
        // The time of the last refresh is static and would carry a cool-down over from an earlier
        // test.
        LobbyMailLayer::s_iLastRefreshTime = 0;
        // The standing answer holds no mails; it serves refresh requests for which a test has
        // queued nothing of its own.
        backEnd.answer(LobbyMailLayer::kRefreshMsg, MailReply({}));
        enterLobby();
        GameSceneBase::m_pLobbyView = lobby;
        host.step();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        lobby->ShowMaskLayout(false);
        // Prop 3001 has to be known as a card, because the collecting test expects reward kind 4
        // when it is the only thing granted.
        VexaPropConf card;
        card.prop_id = 3001;
        card.prop_type = VEXA_PROP_CARD;
        GameConfModel::getInstance()->m_vcProps.push_back(card);
    }

    static std::string mailPath(long long id) { return "game_mail/4711/" + std::to_string(id) + ".dat"; }
    // A shape lists id, mail type (0 system, 7 player), title, attachment, send time, state,
    // expiry, read flag and sender id. The attachment "1#5000" means 5000 of prop 1. Writing an id
    // again replaces its file, which puts a collected mail back to open.
    void writeMail(const MailShape& shape)
    {
        eng::Files::getInstance()->createDirectory(host.writableFile("game_mail/4711"));
        eng::Files::getInstance()->writeStringToFile(BytesOf(MailOf(shape)), host.writableFile(mailPath(shape.id)));
    }
    bool onDisk(long long id) const { return eng::Files::getInstance()->isFileExist(host.writableFile(mailPath(id))); }
    // The stored mail: read flag and state.
    std::pair<int, int> stored(long long id) const
    {
        // A file that is not exactly one mail record long gives {-1, -1}, which matches no
        // expected pair and keeps the fixed offsets below from reading past the end.
        const std::string bytes = eng::Files::getInstance()->getStringFromFile(host.writableFile(mailPath(id)));
        if (bytes.size() != LobbyMailInfo::kSize)
            return {-1, -1};
        return {static_cast<unsigned char>(bytes[836]), WebApiBackEnd::I32At(bytes, 768)};
    }
    // The lobby's loading step that reads the mail folder and asks the server for new mails.
    void loadLobby()
    {
        // The log may already hold such a line, so the wait is for the count to rise above its
        // value before the load rather than for the line to exist.
        const int answered = log.count("CallBackAsyncHttpRes msgType[39]");
        dynamic_cast<GameScene*>(scene())->LoadResource(nullptr, 0, 15);
        ASSERT_TRUE(host.pumpUntil([&] { return log.count("CallBackAsyncHttpRes msgType[39]") > answered; }));
    }
    // Finds the window among the lobby's running children after half a second of frames. The old
    // pointer is cleared first, so a window that fails to open yields null and not the previous
    // one. Callers that move the clock must reckon with this half second.
    LobbyMailLayer* openMailbox()
    {
        logic()->showMailLayer();
        host.stepSeconds(0.5);
        window = nullptr;
        for (eng::Node* child : lobby->getChildren())
            if (auto* layer = dynamic_cast<LobbyMailLayer*>(child))
                if (layer->isRunning())
                    window = layer;
        return window.get();
    }
    // The parent can still be asked for after the window has left the lobby because the fixture
    // holds a reference to it.
    void closeMailbox()
    {
        tap(eng::test::find(window->getRootNode(), "btnClose"));
        host.stepSeconds(0.5);
        ASSERT_EQ(nullptr, window->getParent());
    }
    eng::Node* right() const { return window->getRootNode()->getChildByName("imgRight"); }
    eng::Node* prop() const { return right()->getChildByName("imgProp"); }
    std::string text(eng::Node* parent, const std::string& path) const
    {
        auto* label = dynamic_cast<eng::ui::Text*>(eng::test::find(parent, path));
        // A missing label gives a marker text, so it cannot pass for a label that is present but
        // empty.
        return label ? label->getString() : "<no text>";
    }
    // Whether a row's sprite shows the mailbox picture of that name.
    static bool pictureIs(LobbyMailItem* row, const std::string& sprite, const std::string& picture)
    {
        auto* node = dynamic_cast<eng::Sprite*>(eng::test::find(row, "rootNode/" + sprite));
        // Compares texture pointers through the cache: a picture that was never loaded has no
        // entry there and counts as not shown.
        eng::Texture2D* texture =
            eng::TextureCache::getInstance()->getTextureForKey("images/lobby_mail/" + picture);
        return node && texture && node->getTexture() == texture;
    }
    // Rows are in display order. An item of another type would enter the list as null, and callers
    // use the pointers unchecked.
    std::vector<LobbyMailItem*> rows() const
    {
        std::vector<LobbyMailItem*> found;
        for (eng::ui::Widget* item : window->GetList()->getItems())
            found.push_back(dynamic_cast<LobbyMailItem*>(item));
        return found;
    }
    std::vector<std::string> titles() const
    {
        std::vector<std::string> found;
        for (LobbyMailItem* row : rows())
            found.push_back(row->m_stMailInfo.szTitle);
        return found;
    }
    bool tap(eng::Node* node)
    {
        // The result tells whether the widget took the click; the step afterwards lets its effects
        // reach the next frame.
        const bool taken = host.click(dynamic_cast<eng::ui::Widget*>(node));
        host.step();
        return taken;
    }
    // A tap on the row's button, which lets the touch on to the list.
    bool tapRow(std::size_t index)
    {
        // Taps the screen at the middle of the button instead of clicking the widget, so the touch
        // can also reach the list that makes the selection. Success means that the row has become
        // the selected one.
        const eng::Rect area = eng::test::worldRect(eng::test::find(rows().at(index), "rootNode/btnClick"));
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        host.step();
        return window->GetSelectedItem() == rows().at(index);
    }
    eng::ui::Button* button(const std::string& path) const
    {
        return dynamic_cast<eng::ui::Button*>(eng::test::find(window->getRootNode(), path));
    }
    // Taps and waits for the window's reply to be handled.
    void tapAndAnswer(eng::Node* node)
    {
        // A failed ASSERT leaves only this helper, not the calling test, whose own checks still
        // run afterwards.
        ASSERT_TRUE(tap(node));
        ASSERT_TRUE(host.pumpUntil([this] { return !window->IsRequestPending(); }));
        host.step();
    }
    // Keeps the back end's order, so back() is the latest request of that type.
    std::vector<WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<WebApiBackEnd::Request> found;
        for (const WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                found.push_back(request);
        return found;
    }
    std::vector<std::string> mailLogs(std::size_t atLeast)
    {
        std::vector<std::string> logs;
        // The number asked for applies to all behaviour logs, before lines that do not start with
        // "mail_" are dropped; the result can therefore be shorter.
        for (const std::string& line : behaviourLogs(atLeast))
            if (line.rfind("mail_", 0) == 0)
                logs.push_back(line);
        return logs;
    }

    // The static view pointer set in the constructor must not outlast the lobby it points to.
    ~LobbyMailLayerTest() override { GameSceneBase::m_pLobbyView = nullptr; }

    eng::test::LogRecorder log;
    // A counted reference, so tests can still inspect the window after it has been closed or
    // removed.
    eng::RefPtr<LobbyMailLayer> window;
};

TEST_F(LobbyMailLayerTest, MailsComeInTheirOrder)
{
    // In every case a must come before b.
    struct Case {
        const char* name;
        MailShape a, b;
    };
    // Each pair isolates one rule and sets the weaker ones against it. In the first, b is newer
    // and unread, yet a wins because it is still open. For the far send times, the distance from
    // kNow to -2000000000 is 3800000000, which exceeds the 32-bit limit of 2147483647 and would
    // turn negative if it wrapped.
    const Case cases[] = {
        {"an open mail before a done one", {1, 0, "", "1#5", kNow - 9000, 0, kNow - 1, true},
         {2, 0, "", "", kNow, 1, 0, false}},
        {"an unread system mail before an unread player mail", {1, 0, "", "", kNow}, {2, 7, "", "", kNow}},
        {"an unread player mail before a read one", {1, 7, "", "", kNow}, {2, 0, "", "", kNow, 0, 0, true}},
        {"a read mail before an expired one", {1, 0, "", "1#5", kNow, 0, kNow + 1, true},
         {2, 0, "", "1#5", kNow, 0, kNow - 1, true}},
        {"the expiry's own second is not past", {1, 0, "", "1#5", kNow, 0, kNow, true},
         {2, 0, "", "1#5", kNow, 0, kNow - 1, true}},
        {"no expiry counts as past", {1, 0, "", "1#5", kNow, 0, kNow + 5, true}, {2, 0, "", "1#5", kNow, 0, 0, true}},
        {"sent nearer to now first", {1, 0, "", "", kNow - 10}, {2, 0, "", "", kNow - 1000}},
        {"a send time ahead counts by its distance", {1, 0, "", "", kNow + 5}, {2, 0, "", "", kNow - 10}},
        {"far send times do not wrap", {1, 0, "", "", kNow - 10}, {2, 0, "", "", -2000000000}},
        {"ties by the larger id", {10, 0, "", "", kNow}, {9, 0, "", "", kNow}},
        {"ids past 32 bits", {9000000001LL, 0, "", "", kNow}, {4294967297LL, 0, "", "", kNow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LobbyMailInfo a = MailOf(c.a);
        const LobbyMailInfo b = MailOf(c.b);
        // The three checks together ask for a strict order: a before b, not b before a, and no
        // mail before itself. std::sort needs this of its comparison.
        EXPECT_TRUE(LobbyMail::SortUserMailInfo(a, b, kNow));
        EXPECT_FALSE(LobbyMail::SortUserMailInfo(b, a, kNow));
        EXPECT_FALSE(LobbyMail::SortUserMailInfo(a, a, kNow));
    }
}

TEST_F(LobbyMailLayerTest, TheLobbyLoadsTheFilesAndTheMailboxShowsThemSorted)
{
    // The send times run against the expected order: "Old news" is the newest of the four that
    // stay but comes last because it is done. Mail 105 is 181 days old and is removed during
    // loading.
    writeMail({101, 0, "Welcome", "", kNow - 100});
    writeMail({102, 7, "Gift", "1#5000", kNow - 50, 0, kNow + 3600, false, 880});
    writeMail({103, 0, "Old news", "", kNow - 10, 1, 0, true});
    writeMail({104, 0, "Late", "2#7", kNow - 20, 0, kNow - 10, true});
    writeMail({105, 0, "Ancient", "", kNow - 181 * kDay});
    loadLobby();
    EXPECT_FALSE(onDisk(105));
    // After 148 leading bytes the record holds the id as text, filled with zero bytes to 20, then
    // an int. That int is 0 when the lobby loads and 2 when the mailbox's refresh button is used.
    const std::vector<WebApiBackEnd::Request> loads = requestsOfType(39);
    ASSERT_EQ(1u, loads.size());
    // The largest id read, the settled mail's too.
    EXPECT_EQ(std::string("105") + std::string(17, '\0') + i32(0), loads[0].record.substr(148));

    ASSERT_NE(nullptr, openMailbox());
    EXPECT_EQ(300, window->getLocalZOrder());
    // "Welcome" stays on top although its selection has already made it done: selecting a mail
    // does not sort the rows again.
    EXPECT_EQ((std::vector<std::string>{"Welcome", "Gift", "Late", "Old news"}), titles());
    // The first row is selected: read, and done at once for want of an attachment.
    EXPECT_EQ(rows()[0], window->GetSelectedItem());
    EXPECT_EQ(std::make_pair(1, 1), stored(101));
    EXPECT_EQ("Welcome", text(right(), "txtTitle"));
    EXPECT_EQ("From:Kestrova", text(right(), "txtFrom"));
    EXPECT_FALSE(prop()->isVisible());
    EXPECT_FALSE(window->getRootNode()->getChildByName("sprEmpty")->isVisible());
    EXPECT_TRUE(rows()[1]->IsRedPointShown());
    EXPECT_FALSE(rows()[2]->IsRedPointShown()) << "read and expired";
    EXPECT_FALSE(rows()[3]->IsRedPointShown());

    // A player mail with an attachment to collect: read, still open, its dot stays.
    ASSERT_TRUE(tapRow(1));
    EXPECT_EQ(rows()[1], window->GetSelectedItem());
    EXPECT_EQ(std::make_pair(1, 0), stored(102));
    EXPECT_TRUE(rows()[1]->IsRedPointShown());
    EXPECT_EQ("From:Wren", text(right(), "txtFrom"));
    // Background 01 marks the selected row, and the first row has 02 now that the selection has
    // moved on.
    EXPECT_TRUE(pictureIs(rows()[1], "sprBG", "inbox_text_bg01.png"));
    EXPECT_TRUE(pictureIs(rows()[1], "sprIcon", "inbox_icon03.png"));
    EXPECT_TRUE(pictureIs(rows()[0], "sprBG", "inbox_text_bg02.png"));
    EXPECT_TRUE(pictureIs(rows()[0], "sprIcon", "inbox_icon02.png")) << "read";
    EXPECT_TRUE(pictureIs(rows()[3], "sprIcon", "inbox_icon02.png")) << "read before";
    EXPECT_TRUE(prop()->isVisible());
    EXPECT_TRUE(button("imgRight/imgProp/btnColloect")->isVisible());
    EXPECT_EQ("Expires in " + BaseFunc::SecondsToTimeString4(3600), text(right(), "txtLeftTime"));
    // One attachment entry fills one prop slot; the slots after it stay hidden.
    EXPECT_TRUE(prop()->getChildByName("nodeProp0")->isVisible());
    EXPECT_FALSE(prop()->getChildByName("nodeProp1")->isVisible());
    EXPECT_EQ(BaseFunc::GetMoneyString(5000, 0, false, ','), text(prop(), "nodeProp0/txtNum"));

    // An expired attachment shows its mark instead of the button.
    ASSERT_TRUE(tapRow(2));
    EXPECT_FALSE(button("imgRight/imgProp/btnColloect")->isVisible());
    EXPECT_TRUE(prop()->getChildByName("sprCollected")->isVisible());
    EXPECT_EQ("", text(right(), "txtLeftTime"));
    // The automatic selection of the first row is logged as a click too, while the tap on mail
    // 104, which had been read before, adds no line.
    EXPECT_EQ((std::vector<std::string>{"mail_pop 4 999 1 0", "mail_click 4 999 101 0", "mail_click 4 999 102 0"}),
              mailLogs(3));
}

TEST_F(LobbyMailLayerTest, CollectingCreditsWhatTheReplyHolds)
{
    // Coins and vouchers are the balances expected afterwards, from 10000 and 5 at the start. The
    // burst flag says whether the pop-up carries a callback for its closing.
    struct Case {
        const char* name;
        std::string reply;
        bool collected;
        std::vector<std::pair<int, long long>> shown; // empty: no pop-up
        int kind;
        long long coins;
        int vouchers;
        bool burst;
    };
    // Entries for the same prop are added up: 300 and 200 coins show as one item of 500 and leave
    // 10500. Result 216 settles the mail without crediting anything. A negative total voids the
    // whole reply: 300 - 800 = -500 coins changes nothing, and the card sent beside -3 vouchers is
    // not shown either.
    const Case cases[] = {
        {"coins only", entries(0, 2, {{1, 300}, {1, 200}}), true, {{1, 500}}, 0, 10500, 5, true},
        {"vouchers and props", entries(0, 2, {{2, 7}, {3001, 1}}), true, {{2, 7}, {3001, 1}}, 0, 10000, 12, false},
        {"one card", entries(0, 1, {{3001, 1}}), true, {{3001, 1}}, 4, 10000, 5, false},
        {"counted past the reply", entries(0, 3, {{1, 10}}), true, {{1, 10}}, 0, 10010, 5, true},
        {"already collected", entries(216, 0, {}), true, {}, 0, 10000, 5, false},
        {"refused", entries(5, 0, {}), false, {}, 0, 10000, 5, false},
        {"nothing granted", entries(0, 0, {}), false, {}, 0, 10000, 5, false},
        {"no count", i32(0), false, {}, 0, 10000, 5, false},
        {"shorter than its result", std::string(2, '\0'), false, {}, 0, 10000, 5, false},
        {"coins below zero", entries(0, 2, {{1, 300}, {1, -800}}), false, {}, 0, 10000, 5, false},
        {"vouchers below zero", entries(0, 2, {{3001, 1}, {2, -3}}), false, {}, 0, 10000, 5, false},
    };
    // The id needs more than 32 bits, so the request and the file name are checked to carry it in
    // full.
    const long long id = 9000000001LL;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user model is shared by all cases; mails, balances and recorded rewards must start
        // afresh or one case would count into the next.
        UserInfoModel::getInstance()->m_vcMails.clear();
        UserInfoModel::getInstance()->m_lCoins = 10000;
        UserInfoModel::getInstance()->m_iVoucher = 5;
        rewards.clear();
        writeMail({id, 0, "Present", "1#500", kNow - 5, 0, kNow + 100});
        UserInfoModel::getInstance()->ReadAllMailInfo();
        openMailbox();
        backEnd.queueAnswer(LobbyMailLayer::kCollectMsg, c.reply);
        tapAndAnswer(button("imgRight/imgProp/btnColloect"));
        const std::vector<WebApiBackEnd::Request> sent = requestsOfType(40);
        ASSERT_FALSE(sent.empty());
        // Ten digits and ten zero bytes fill the 20-byte id field.
        EXPECT_EQ(std::string("9000000001") + std::string(10, '\0'), sent.back().record.substr(148));
        // The outcome has to agree in the stored file and in the row on screen; a refused or
        // unusable reply leaves both open and the button in place for another try.
        EXPECT_EQ(c.collected ? 1 : 0, stored(id).second);
        EXPECT_EQ(c.collected, rows()[0]->m_stMailInfo.iState == 1);
        EXPECT_EQ(!c.collected, button("imgRight/imgProp/btnColloect")->isVisible());
        EXPECT_EQ(c.collected, rows()[0]->IsRedPointShown() == false);
        EXPECT_EQ(c.coins, UserInfoModel::getInstance()->m_lCoins);
        EXPECT_EQ(c.vouchers, UserInfoModel::getInstance()->m_iVoucher);
        if (c.shown.empty()) {
            EXPECT_TRUE(rewards.empty());
        } else {
            ASSERT_EQ(1u, rewards.size());
            // The pop-up belongs to the lobby and not to the mailbox window.
            EXPECT_EQ(lobby, rewards[0].parent);
            EXPECT_EQ(300, rewards[0].reward.zOrder);
            EXPECT_EQ(c.kind, rewards[0].reward.kind);
            std::vector<std::pair<int, long long>> shown;
            for (const QZPropInfo& item : rewards[0].reward.items)
                shown.emplace_back(item.m_iPropId, item.m_lPropNum);
            EXPECT_EQ(c.shown, shown);
            EXPECT_EQ(c.burst, static_cast<bool>(rewards[0].reward.closed));
        }
        window->removeFromParent();
    }
    const std::vector<std::string> logs = mailLogs(7 + 4);
    // The id travels as its low 32 bits.
    EXPECT_EQ(4, std::count(logs.begin(), logs.end(), "mail_collect 4 999 410065409 0"));
}

// The collect button stands while the mail shows no passed expiry; a tap on it sends the request
// only while the expiry is still ahead or just reached. No expiry at all counts as passed.
TEST_F(LobbyMailLayerTest, ACollectGoesOutOnlyBeforeTheExpiryPasses)
{
    struct Case {
        const char* name;
        int expiry;
        bool fromNow; // the expiry counts from the server time of the mail's arrival
        int late; // -1: tapped at once; else tapped this many seconds after the expiry
        bool sent;
        std::string left;
    };
    // With an expiry of 10, late 1 taps at second 11 and is refused, while late 0 taps in second
    // 10 itself and still goes out. At 400 days the mail can be collected but no remaining time is
    // shown.
    const Case cases[] = {
        {"no expiry", 0, false, -1, false, ""},
        {"an expiry below zero", -5, false, -1, false, ""},
        {"passed while open", 10, true, 1, false, "Expires in " + BaseFunc::SecondsToTimeString4(10)},
        {"reached while open", 10, true, 0, true, "Expires in " + BaseFunc::SecondsToTimeString4(10)},
        {"more than a year ahead", 400 * kDay, true, -1, true, ""},
        {"an hour ahead", 3600, true, -1, true, "Expires in " + BaseFunc::SecondsToTimeString4(3600)},
    };
    std::vector<std::string> collected;
    long long id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel::getInstance()->m_vcMails.clear();
        // The server clock moves on while cases wait for an expiry, so the arrival time is read
        // anew each time; kNow would be out of date.
        const int arrival = BaseFunc::getInstance()->GetCurrentServerTime();
        const int expiry = c.fromNow ? arrival + c.expiry : c.expiry;
        // A new id for each case lets the final check tell which mails were asked for.
        writeMail({++id, 0, "Coins", "1#50", arrival, 0, expiry});
        UserInfoModel::getInstance()->ReadAllMailInfo();
        openMailbox();
        eng::ui::Button* collect = button("imgRight/imgProp/btnColloect");
        ASSERT_TRUE(collect->isVisible());
        EXPECT_EQ(c.left, text(right(), "txtLeftTime"));
        if (c.late >= 0) {
            const auto serverNow = [] { return BaseFunc::getInstance()->GetCurrentServerTime(); };
            ASSERT_TRUE(host.runUntil([&] { return serverNow() >= expiry + c.late; }, 60 * 12));
            // The wait must end in the exact second: one later would turn the case of an expiry
            // just reached into one that has passed.
            ASSERT_EQ(expiry + c.late, serverNow());
        }
        if (c.sent) {
            backEnd.queueAnswer(LobbyMailLayer::kCollectMsg, entries(0, 1, {{1, 50}}));
            ASSERT_TRUE(host.tapOn(collect));
            ASSERT_TRUE(host.pumpUntil([this] { return !window->IsRequestPending(); }));
            host.step();
            collected.push_back(std::to_string(id));
            EXPECT_EQ(1, stored(id).second);
        } else {
            // Earlier cases show the same toast, so the last toast alone proves nothing; the log
            // count has to rise by one.
            const int shown = log.count("show The current mail has expired");
            ASSERT_TRUE(host.tapOn(collect));
            EXPECT_EQ(shown + 1, log.count("show The current mail has expired"));
            EXPECT_EQ("The current mail has expired", lastToast());
            EXPECT_FALSE(window->IsRequestPending());
            EXPECT_EQ(0, stored(id).second);
            // The content is shown again: a passed expiry gets its mark, no expiry keeps the button.
            const bool marked = c.late > 0;
            EXPECT_EQ(!marked, collect->isVisible());
            EXPECT_EQ(marked, prop()->getChildByName("sprCollected")->isVisible());
        }
        window->removeFromParent();
    }
    // The last case's request came in after every earlier tap: only the sent mails were asked for.
    std::vector<std::string> asked;
    for (const WebApiBackEnd::Request& request : requestsOfType(40))
        asked.push_back(request.record.substr(148).c_str());
    EXPECT_EQ(collected, asked);
}

TEST_F(LobbyMailLayerTest, RefreshingHasACoolDownAcrossWindows)
{
    writeMail({401, 0, "First", "", kNow - 100, 1, 0, true});
    UserInfoModel::getInstance()->ReadAllMailInfo();
    openMailbox();
    eng::ui::Button* refresh = button("imgLeft/btnRefresh");
    ASSERT_TRUE(refresh->isEnabled());
    // Queued before the tap because the request leaves with it. The reply brings one unread player
    // mail, which must be stored and sorted above the done one.
    backEnd.queueAnswer(LobbyMailLayer::kRefreshMsg, MailReply({{402, 7, "New", "1#9", kNow - 1, 0, 0, false, 5}}));
    tapAndAnswer(refresh);
    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(39);
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(std::string("401") + std::string(17, '\0') + i32(2), sent[0].record.substr(148));
    EXPECT_EQ((std::vector<std::string>{"New", "First"}), titles());
    EXPECT_TRUE(onDisk(402));
    EXPECT_FALSE(refresh->isEnabled());
    closeMailbox();

    // The steps cover both sides of the cool-down's end. At 20 seconds the button is disabled; at
    // 28 and 29 it is enabled on opening, but a tap gets a toast; at 30 the request goes out.
    struct Step {
        double at; // seconds after the refresh
        bool enabledOnOpen;
        const char* toast; // null: the refresh goes out
    };
    const Step steps[] = {{20, false, nullptr}, {28, true, "Please refresh after 2s."},
                          {29, true, "Please refresh after 1s."}, {30, true, nullptr}};
    // Takes off the half second that closing the window has just used.
    const double refreshedAt = eng::Clock::getInstance().nowSeconds() - 0.5;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // The clock is set from the refresh time and may go backwards: the first step ends past 30
        // seconds and the next starts at 28. Opening adds half a second, so that tap falls at
        // about 28.5, and 30 - 28 whole seconds gives the "2s" in the toast.
        host.setWall(std::floor(refreshedAt) + s.at);
        openMailbox();
        refresh = button("imgLeft/btnRefresh");
        EXPECT_EQ(s.enabledOnOpen, refresh->isEnabled());
        if (!s.enabledOnOpen) {
            // The window opened at 20 seconds and already shows 20.5; 10.1 more seconds carry it
            // past 30. This step ends without a tap, so its toast entry is not used.
            host.stepSeconds(30 - s.at + 0.1);
            EXPECT_TRUE(refresh->isEnabled()) << "the cool-down ends in the window";
            closeMailbox();
            continue;
        }
        const std::size_t before = requestsOf(39);
        if (s.toast) {
            tap(refresh);
            EXPECT_EQ(s.toast, lastToast());
            EXPECT_EQ(before, requestsOf(39));
        } else {
            // Nothing is queued here, so the fixture's standing empty reply answers.
            tapAndAnswer(refresh);
            EXPECT_EQ(before + 1, requestsOf(39));
        }
        closeMailbox();
    }
    const std::vector<std::string> logs = mailLogs(2);
    // One line for the first refresh and one for the step at 30 seconds; taps answered by a toast
    // are not logged.
    EXPECT_EQ(2, std::count(logs.begin(), logs.end(), "mail_refresh 4 999 0 0"));
}

TEST_F(LobbyMailLayerTest, ARefreshTakesOnlyWhatAnAcceptedReplyHolds)
{
    struct Case {
        const char* name;
        std::string reply; // empty: a transport failure
        std::vector<std::string> titles;
    };
    // A complete reply with one mail, from which the last case takes one byte off the end.
    const std::string one = MailReply({{802, 0, "Second", "", kNow - 2}});
    // A count larger than the records sent still yields those that arrived whole, but a record
    // lacking even its last byte is dropped.
    const Case cases[] = {
        {"refused", entries(5, 1, {}) + "busy", {"First"}},
        {"shorter than its result", std::string(3, '\0'), {"First"}},
        {"no count", i32(0), {"First"}},
        {"transport failure", "", {"First"}},
        {"three counted, one sent", MailReply({{802, 0, "Second", "", kNow - 2}}, 3), {"Second", "First"}},
        {"a record cut short", one.substr(0, one.size() - 1), {"First"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserInfoModel::getInstance()->m_vcMails.clear();
        // Mail 802, once saved by a case, would otherwise be read back from disk and appear in the
        // next one.
        eng::Files::getInstance()->removeDirectory(host.writableFile("game_mail"));
        writeMail({801, 0, "First", "", kNow - 100, 1, 0, true});
        UserInfoModel::getInstance()->ReadAllMailInfo();
        // Each case starts a cool-down, which would block the tap of the following case.
        LobbyMailLayer::s_iLastRefreshTime = 0;
        openMailbox();
        if (c.reply.empty())
            backEnd.queueFailure(LobbyMailLayer::kRefreshMsg);
        else
            backEnd.queueAnswer(LobbyMailLayer::kRefreshMsg, c.reply);
        tapAndAnswer(button("imgLeft/btnRefresh"));
        EXPECT_EQ(c.titles, titles());
        EXPECT_EQ(c.titles.size() == 2, onDisk(802));
        EXPECT_FALSE(button("imgLeft/btnRefresh")->isEnabled()) << "the cool-down runs whatever came back";
        window->removeFromParent();
    }
}

TEST_F(LobbyMailLayerTest, DeleteRemovesTheMailsThatAreDone)
{
    // One mail for each way of being done or not: collected, read without attachment, expired,
    // still collectable, without expiry, and unread.
    writeMail({501, 0, "Collected", "1#5", kNow - 10, 1, 0, true});
    writeMail({502, 0, "Read notice", "", kNow - 20, 0, 0, true});
    writeMail({503, 0, "Expired gift", "1#5", kNow - 30, 0, kNow - 1, true});
    writeMail({504, 0, "Open gift", "1#5", kNow - 40, 0, kNow + 100, true});
    writeMail({505, 0, "Gift without expiry", "1#5", kNow - 50, 0, 0, true});
    writeMail({506, 7, "Unread", "", kNow - 60});
    // Read straight from the folder, without the lobby's loading step and its request to the
    // server.
    UserInfoModel::getInstance()->ReadAllMailInfo();
    openMailbox();
    ASSERT_EQ(6u, rows().size());
    // A gift that can still be collected keeps its dot; one without an expiry cannot be.
    for (LobbyMailItem* row : rows()) {
        const long long id = LobbyMail::IdOf(row->m_stMailInfo);
        if (id == 504 || id == 505) {
            EXPECT_EQ(id == 504, row->getChildByName("redPoint") != nullptr) << id;
        }
    }
    tap(button("imgLeft/btnDeleteAll"));
    // 501 is collected, 502 is read and has nothing to collect, 503 has expired, and 505 has no
    // expiry, which counts as passed.
    for (long long id : {501, 502, 503, 505})
        EXPECT_FALSE(onDisk(id)) << id;
    // The first row was unread; its selection made it done, so it went too.
    EXPECT_FALSE(onDisk(506));
    EXPECT_TRUE(onDisk(504));
    EXPECT_EQ((std::vector<std::string>{"Open gift"}), titles());
    EXPECT_EQ(1u, UserInfoModel::getInstance()->m_vcMails.size());
    // The remaining row takes over the selection and is numbered from 0 again, since the rows
    // above it are gone.
    EXPECT_EQ(rows()[0], window->GetSelectedItem());
    EXPECT_EQ(0, rows()[0]->m_iIndex);

    tap(button("imgLeft/btnDeleteAll"));
    EXPECT_EQ("There are currently no mails that can be deleted.", lastToast());
    EXPECT_EQ(1u, rows().size());
    const std::vector<std::string> logs = mailLogs(3);
    // The second press deletes nothing but is logged as well.
    EXPECT_EQ(2, std::count(logs.begin(), logs.end(), "mail_delete_all 4 999 0 0"));
}

// A player mail asks for its sender; the answer for that sender shows the head, others are left.
// The lobby's mail dot goes once no mail needs it.
TEST_F(LobbyMailLayerTest, ThePlayerSenderHeadAndTheMailDot)
{
    std::vector<std::string> dots;
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    std::vector<eng::EventListenerCustom*> listeners;
    // The listeners write into the local list above, so they are removed at the end, before it
    // goes out of scope.
    for (const char* name : {"Event_Show_Redpoint", "Event_Hide_Redpoint"})
        listeners.push_back(events->addCustomEventListener(name, [&dots, name](eng::EventCustom* event) {
            dots.push_back(std::string(name) + " " + std::to_string(*static_cast<int*>(event->getUserData())));
        }));
    // Both mails have the same send time and are unread, so the system mail comes first and the
    // friend's mail is row 1.
    writeMail({701, 7, "From a friend", "1#5", kNow - 5, 0, kNow + 3600, false, 880});
    writeMail({702, 0, "Notice", "", kNow - 5});
    UserInfoModel::getInstance()->ReadAllMailInfo();
    openMailbox();
    eng::Node* head = right()->getChildByName("nodeHead");
    ASSERT_EQ(1u, head->getChildrenCount()) << "the system's own head";
    EXPECT_EQ("Notice", text(right(), "txtTitle"));

    // The sender lookup's reply is laid out by hand: the user id at offset 4, the picture address
    // at 48 and an int at 464. The bytes 70 03 00 00 read as 0x370 = 880, low byte first. The
    // address replaces exactly 22 zero bytes, so the total length and the later offset stay the
    // same.
    std::string lookup(468, '\0');
    std::memcpy(&lookup[4], "\x70\x03\0\0", 4); // 880
    lookup.replace(48, 22, "https://img.example/h1");
    std::memcpy(&lookup[464], "\x03\0\0\0", 4);
    backEnd.queueAnswer(55, lookup + "0");
    ASSERT_TRUE(tapRow(1));
    ASSERT_TRUE(host.pumpUntil([&] { return !requestsOfType(55).empty(); }));
    const std::vector<WebApiBackEnd::Request> asked = requestsOfType(55);
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(880, WebApiBackEnd::I32At(asked[0].record, 148));
    // The request carries the same 3 that the reply holds at offset 464.
    EXPECT_EQ(3, WebApiBackEnd::I32At(asked[0].record, 152));
    VexaUserIcon* icon = nullptr;
    // The head is replaced some time after the answer arrives, so the wait is for a single child
    // of the icon's type.
    ASSERT_TRUE(host.pumpUntil([&] {
        icon = head->getChildrenCount() == 1 ? dynamic_cast<VexaUserIcon*>(head->getChildren().at(0)) : nullptr;
        return icon != nullptr;
    }));

    LobbySendMoneyGoldInfo other;
    other.iUserID = 881;
    HttpMgr::PostEvent("EVENT_SEND_SEARCH_USER_FINISH", &other);
    ASSERT_EQ(1u, head->getChildrenCount());
    EXPECT_EQ(icon, head->getChildren().at(0)) << "an answer for another user is left";
    EXPECT_EQ(std::vector<std::string>{}, dots) << "the friend's attachment still waits";

    // "Already collected" is enough to settle the friend's mail. The notice became done when it
    // was selected on opening, so no mail is left that needs the dot.
    backEnd.queueAnswer(LobbyMailLayer::kCollectMsg, entries(216, 0, {}));
    tapAndAnswer(button("imgRight/imgProp/btnColloect"));
    // The list has gathered events since before the window opened, so this also shows that neither
    // opening nor selecting changed the dot.
    EXPECT_EQ((std::vector<std::string>{"Event_Hide_Redpoint 1103"}), dots);
    for (eng::EventListenerCustom* listener : listeners)
        events->removeEventListener(listener);
}

// With no mail files there is no first row to select, so the window must cope with having no
// selected item. Deleting then ends in the toast but is still logged.
TEST_F(LobbyMailLayerTest, AnEmptyMailboxShowsItsPicture)
{
    ASSERT_NE(nullptr, openMailbox());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(nullptr, window->GetSelectedItem());
    EXPECT_TRUE(window->getRootNode()->getChildByName("sprEmpty")->isVisible());
    EXPECT_FALSE(right()->isVisible());
    tap(button("imgLeft/btnDeleteAll"));
    EXPECT_EQ("There are currently no mails that can be deleted.", lastToast());
    EXPECT_EQ((std::vector<std::string>{"mail_pop 4 999 1 0", "mail_delete_all 4 999 0 0"}), mailLogs(2));
}

} // namespace
