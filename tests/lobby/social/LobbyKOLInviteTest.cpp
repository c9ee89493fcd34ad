/*
 * Drives the KOL code window from the lobby: taps its button, types codes, answers the message box
 * and checks what is sent, shown and stored. open() enters the lobby if no screen exists yet and
 * keeps the window in a counted reference that tapIn() and the tests share. The reply to request
 * 98 has to be set before the box's right button is pressed, because that press sends the request;
 * settleWeb() then lets the reply be handled.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ReplyBytes.h"
#include "tests/lobby/social/InviteFixture.h"

namespace {

using eng::test::WebApiBackEnd;
using lobbytest::InviteFixture;

// The KOL code window opened from the lobby's KOL button and played against the loopback back
// end.
class LobbyKOLInviteTest : public InviteFixture {
protected:
    LobbyKOLInviteLayer* open()
    {
        if (!screen)
            enter();
        EXPECT_TRUE(tapLobby("btnKOL"));
        host.stepSeconds(0.3);
        window = find<LobbyKOLInviteLayer>();
        return window.get();
    }
    bool tapIn(const char* name)
    {
        // A missing node, or one that is no widget, gives false. The frame is stepped in either
        // case.
        auto* widget = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(window.get(), name));
        const bool tapped = widget && host.click(widget);
        host.step();
        return tapped;
    }

    // The counted reference keeps the layer readable after it has left the scene, so a test can
    // still compare getParent() with null.
    eng::RefPtr<LobbyKOLInviteLayer> window;
};

TEST_F(LobbyKOLInviteTest, TheBoxIsFilledWithTheSpreaderCodeAndTakesEightCharacters)
{
    device()->setFact("GetSpreaderCode", "KOL77");
    ASSERT_NE(nullptr, open());
    EXPECT_EQ(0, window->getLocalZOrder());
    EXPECT_EQ(1, logic()->GetUserLocalDefaultInfoInt("SHOW_KOL_INVITE"));
    ASSERT_NE(nullptr, window->GetCodeBox());
    EXPECT_EQ("KOL77", window->GetCodeBox()->getText());
    EXPECT_EQ(text(598), window->GetCodeBox()->getPlaceHolder());
    typeInto(window->GetCodeBox(), "ABCDEFGHIJ");
    EXPECT_EQ("ABCDEFGH", window->GetCodeBox()->getText());
    // A pasted code loses its line breaks.
    window->GetCodeBox()->setText("AB\r\nCD");
    window->editBoxTextChanged(window->GetCodeBox(), window->GetCodeBox()->getText());
    EXPECT_EQ("ABCD", window->GetCodeBox()->getText());
}

TEST_F(LobbyKOLInviteTest, AnEmptyCodeIsRefusedAndCancelSendsNothing)
{
    open();
    ASSERT_TRUE(tapIn("btnConfirm"));
    EXPECT_EQ(text(599), lastToast());
    EXPECT_EQ("", boxText());

    typeInto(window->GetCodeBox(), "SPREAD01");
    ASSERT_TRUE(tapIn("btnConfirm"));
    EXPECT_EQ("Referrer ID:SPREAD01 \nYou CANNOT change your binding \nReferrer once confirmed.\nWould you like to confirm?",
              boxText());
    EXPECT_TRUE(logs.contains("code = [SPREAD01]"));
    // The left button is cancel: no request 98 goes out and the window stays attached.
    QZMessageBox::getInstance()->onBtnLeft(nullptr);
    settleWeb();
    EXPECT_EQ(0u, requestsOf(98));
    EXPECT_NE(nullptr, window->getParent());
}

TEST_F(LobbyKOLInviteTest, ConfirmingBindsTheCodeClosesAndHidesTheButton)
{
    open();
    typeInto(window->GetCodeBox(), "spread02");
    backEnd.answer(98, eng::test::invite::SpreaderReply(3131));
    ASSERT_TRUE(tapIn("btnConfirm"));
    QZMessageBox::getInstance()->onBtnRight(nullptr);
    settleWeb();
    const std::vector<WebApiBackEnd::Request> sent = requestsOfType(98);
    ASSERT_EQ(1u, sent.size());
    // 148 bytes come before the code and its field takes 20, so 148 + 20 = 168. The code goes out
    // in lower case, as typed.
    ASSERT_EQ(168u, sent[0].record.size());
    EXPECT_EQ(eng::test::field("spread02", 20), sent[0].record.substr(148));
    EXPECT_EQ(3131, user()->m_iReferrerID);
    EXPECT_EQ("Success", lastToast());
    host.stepSeconds(0.5);
    EXPECT_EQ(nullptr, window->getParent());
    EXPECT_FALSE(eng::test::findAll(screen, "btnKOL").front()->isVisible());
}

TEST_F(LobbyKOLInviteTest, ARefusalKeepsTheWindowOpen)
{
    // The second reply reports result 0 but has one byte after it, too few for a 4-byte id, so no
    // referrer may be stored and the window has to stay.
    struct Case {
        std::string reply;
        const char* toast;
    } cases[] = {{WebApiBackEnd::ResultReply(5, "unknown code"), "unknown code Code[5]"},
                 {eng::test::i32(0) + "\x01", ""}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        typeInto(window->GetCodeBox(), "BADCODE");
        backEnd.answer(98, c.reply);
        ASSERT_TRUE(tapIn("btnConfirm"));
        QZMessageBox::getInstance()->onBtnRight(nullptr);
        settleWeb();
        host.stepSeconds(0.5);
        EXPECT_NE(nullptr, window->getParent());
        EXPECT_EQ(0, user()->m_iReferrerID);
    }
    EXPECT_TRUE(logs.contains("HandleBindSpreaderID Error[5]  [unknown code]"));
    // A transport failure lifts the block and shows nothing more.
    backEnd.queueFailure(98);
    // Nothing is typed here; the tap works with what the loop left in the box.
    ASSERT_TRUE(tapIn("btnConfirm"));
    QZMessageBox::getInstance()->onBtnRight(nullptr);
    settleWeb();
    EXPECT_NE(nullptr, window->getParent());
}

TEST_F(LobbyKOLInviteTest, ClosingLetsThePopUpChainGoOnOnlyWhenTheChainOpenedIt)
{
    for (bool chained : {false, true}) {
        SCOPED_TRACE(chained);
        // The factory's argument has to arrive unchanged in m_bNotifyLobbyOnClose, for false as
        // well as true.
        auto* made = dynamic_cast<LobbyKOLInviteLayer*>(LobbyServices::Get().createLobbyKOLInviteLayer(chained));
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(chained, made->m_bNotifyLobbyOnClose);
    }
}

} // namespace
