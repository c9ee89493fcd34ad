/*
 * Tests how the mails of message 39 are checked, merged into the user's list and kept as one file
 * per mail. A test builds fixed-size records, lets the back end answer with them, and then looks
 * at m_vcMails, the files and the events. Loading again with ReadAllMailInfo shows what was really
 * saved, as it rebuilds the list from the files. The user id 4711 names the mail folder, so it has
 * to be set before a load.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/Files.h"
#include "tests/backend/WebReplyFixture.h"

namespace backendtest {
namespace {

class MailStoreTest : public WebReplyFixture {
protected:
    // The defaults describe a mail that passes the checks, so a test sets only what it is about.
    // The constructor takes a bare id, which allows lists such as {{"101"}, {"102", 1}}.
    struct Mail {
        Mail(const char* mailId, int mailState = 0) : id(mailId), state(mailState) {}
        std::string id;
        int state = 0;
        int sendTime = kServerNow - 100;
        int senderId = 0;
        std::string title = "hello";
        std::string attachment;
        int expiry = 0;
    };
    // One 836-byte record of the reply of message 39.
    static std::string record(const Mail& mail)
    {
        // Order and widths have to add up to 836. The fields up to the 48 zero bytes take 728, so
        // the send time is at 728, the state at 768 and the expiry at 776, followed by 56 bytes of
        // zeros.
        return Bytes()
            .text(mail.id, 20)
            .i32(0)
            .text(mail.title, 128)
            .text("content", 512)
            .text(mail.attachment, 16)
            .zeros(48)
            .i32(mail.sendTime)
            .i32(mail.senderId)
            .text("sender", 32)
            .i32(mail.state)
            .zeros(4)
            .i32(mail.expiry)
            .zeros(56)
            .str();
    }
    static std::string reply(const std::vector<Mail>& mails)
    {
        Bytes bytes;
        // The record count is the second number, ahead of the records themselves.
        bytes.i32(0).i32(static_cast<int>(mails.size()));
        for (const Mail& mail : mails)
            bytes.raw(record(mail));
        return bytes.str();
    }
    void receive(const std::vector<Mail>& mails)
    {
        // The answer has to be in place before the request goes out.
        backEnd.answer(39, reply(mails));
        roundTrip(39, [] { mgr()->SendGetMail(0, 0); });
    }
    std::string mailFile(const std::string& name) const { return host.writableFile("game_mail/4711/" + name); }
    bool exists(const std::string& name) const { return eng::Files::getInstance()->isFileExist(mailFile(name)); }
    // The read flag stored in a mail file.
    int fileReadFlag(const std::string& name) const
    {
        const eng::Data data = eng::Files::getInstance()->getDataFromFile(mailFile(name));
        // A mail file is 840 bytes, the 836 of the record with the read flag right behind them.
        // Any other size gives -1, which no flag check here expects.
        return data.getSize() == 840 ? data.getBytes()[836] : -1;
    }
    LobbyMailInfo* held(long long id) const
    {
        // The pointer leads into m_vcMails and is good only until the list changes, so the tests
        // look a mail up again after each reply.
        for (LobbyMailInfo& mail : user()->m_vcMails) {
            if (UserInfoModel::ParseMailID(mail.szMailID, 20) == id)
                return &mail;
        }
        return nullptr;
    }
};

TEST_F(MailStoreTest, RepliesAreMergedAndSavedKeepingTheReadFlag)
{
    receive({{"101"}, {"102", 1}});
    ASSERT_EQ(user()->m_vcMails.size(), 2u);
    EXPECT_EQ(user()->m_lLatestMailID, 102);
    EXPECT_EQ(held(102)->bRead, 1) << "a collected mail arrives read";
    EXPECT_EQ(fileReadFlag("101.dat"), 0);
    EXPECT_TRUE(events.has("Event_Show_Redpoint:1103"));

    // The mailbox marks a mail read and saves it.
    held(101)->bRead = 1;
    user()->SaveMailInfoToLocal(*held(101));
    // The server's record has no read flag. The merge has to take the new title but keep the flag
    // set on this side, in memory and in the file.
    Mail changed{"101"};
    changed.title = "changed";
    receive({changed});
    ASSERT_EQ(user()->m_vcMails.size(), 2u);
    EXPECT_EQ(std::string(held(101)->szTitle), "changed");
    EXPECT_EQ(held(101)->bRead, 1) << "still read";
    EXPECT_EQ(fileReadFlag("101.dat"), 1) << "the file holds the read flag too";
    EXPECT_TRUE(events.has("Event_Hide_Redpoint:1103"));
}

// A mail id is 1 to 19 digits; anything else is dropped and no file is written for it.
TEST_F(MailStoreTest, RecordsFailingTheChecksAreDropped)
{
    Mail badState{"201", 11};
    Mail badTime{"202"};
    badTime.sendTime = -1;
    Mail badSender{"203"};
    badSender.senderId = -5;
    // The longest id has 20 digits. The next has 19 but is above 9223372036854775807, the largest
    // signed 64-bit number. Only "0042" passes, and it is stored as 42 so that one mail cannot get
    // two files.
    receive({{"0"}, {"12/../../x"}, {"-7"}, {"12a"}, {"99999999999999999999"}, {"9999999999999999999"}, badState,
             badTime, badSender, {"0042"}});
    ASSERT_EQ(user()->m_vcMails.size(), 1u);
    EXPECT_EQ(std::string(user()->m_vcMails[0].szMailID), "42") << "one spelling per mail";
    EXPECT_TRUE(exists("42.dat"));
    std::vector<std::string> files = eng::Files::getInstance()->listFiles(host.writableFile("game_mail/4711"));
    EXPECT_EQ(files.size(), 1u);
    // These are places an id such as "12/../../x" could reach if it became part of a path: from
    // game_mail/4711 it leads up to game_mail/x.dat.
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(host.writableFile("x.dat")));
    EXPECT_FALSE(eng::Files::getInstance()->isFileExist(host.writableFile("game_mail/x.dat")));
    EXPECT_EQ(user()->m_lLatestMailID, 42);

    // A saved file whose id is not a number is not read back.
    LobbyMailInfo forged;
    std::strcpy(forged.szMailID, "1/../../y");
    eng::Data bytes;
    bytes.copy(reinterpret_cast<const unsigned char*>(&forged), sizeof(forged));
    ASSERT_TRUE(eng::Files::getInstance()->writeDataToFile(bytes, mailFile("77.dat")));
    user()->ReadAllMailInfo();
    ASSERT_EQ(user()->m_vcMails.size(), 1u);
    EXPECT_EQ(std::string(user()->m_vcMails[0].szMailID), "42");
}

// A process killed between writing a mail's temporary file and renaming it leaves that file.
TEST_F(MailStoreTest, TemporaryFilesLeftByAKilledWriteAreNotReadAndAreRemoved)
{
    receive({{"42"}, {"43"}});
    eng::Files* files = eng::Files::getInstance();
    const eng::Data whole = files->getDataFromFile(mailFile("42.dat"));
    ASSERT_EQ(whole.getSize(), 840);
    // A second copy of a stored mail, and a mail that never reached its own name.
    ASSERT_TRUE(files->writeDataToFile(whole, mailFile("42.dat.tmp")));
    ASSERT_TRUE(files->renameFile(mailFile("43.dat"), mailFile("43.dat.tmp")));

    user()->ReadAllMailInfo();
    std::vector<std::string> ids;
    for (const LobbyMailInfo& mail : user()->m_vcMails)
        ids.push_back(mail.szMailID);
    EXPECT_EQ(ids, (std::vector<std::string>{"42"}));
    EXPECT_EQ(files->listFiles(host.writableFile("game_mail/4711")),
              (std::vector<std::string>{mailFile("42.dat")}));
}

TEST_F(MailStoreTest, DeletingSettledMailsKeepsTheOpenOnes)
{
    receive({{"1", 1}, {"2", 1}, {"3", 2}, {"4"}, {"5"}});
    // Id 0 stands for all settled mails: states 1 and 2 go, while 4 and 5 with state 0 stay.
    EXPECT_TRUE(user()->DeleteUserMailInfo(0));
    std::vector<std::string> left;
    for (const LobbyMailInfo& mail : user()->m_vcMails)
        left.push_back(mail.szMailID);
    EXPECT_EQ(left, (std::vector<std::string>{"4", "5"}));
    for (const char* name : {"1.dat", "2.dat", "3.dat"})
        EXPECT_FALSE(exists(name)) << name;
    EXPECT_TRUE(exists("4.dat") && exists("5.dat"));

    EXPECT_TRUE(user()->DeleteUserMailInfo(4));
    EXPECT_FALSE(exists("4.dat"));
    // The mail is already gone, so a second delete reports false.
    EXPECT_FALSE(user()->DeleteUserMailInfo(4));
    // The load that follows replaces the list with what the files hold, so the new state can only
    // come from disk.
    user()->SetUserMailState(5, 1);
    user()->ReadAllMailInfo();
    ASSERT_EQ(user()->m_vcMails.size(), 1u);
    EXPECT_EQ(user()->m_vcMails[0].iState, 1) << "the state change was saved";
}

// Mails older than 180 days are settled at the next load; an open one with an attachment is
// claimed first, once.
TEST_F(MailStoreTest, OldMailsAreClaimedOnceAndDeleted)
{
    // One day past the limit; fresh below is one day short of it. 86400 is the number of seconds
    // in a day.
    const int old = kServerNow - 181 * 86400;
    Mail withCoins{"11"};
    withCoins.sendTime = old;
    withCoins.attachment = "1#500";
    Mail plain{"12"};
    plain.sendTime = old;
    Mail fresh{"13"};
    fresh.sendTime = kServerNow - 179 * 86400;
    receive({withCoins, plain, fresh});
    // Drops the list in memory as a restart would, so the load has only the files to go by.
    UserInfoModel::destroyInstance();
    user()->m_iUserID = 4711;
    user()->ReadAllMailInfo();
    ASSERT_EQ(user()->m_vcMails.size(), 1u);
    EXPECT_EQ(std::string(user()->m_vcMails[0].szMailID), "13");
    EXPECT_EQ(user()->m_lLatestMailID, 13);
    EXPECT_FALSE(exists("11.dat"));
    EXPECT_FALSE(exists("12.dat"));
    ASSERT_TRUE(pumpUntil([&] { return handled(40) == 1; }));
    // A second load must not claim again, and the steps give a wrongly queued request time to go
    // out.
    user()->ReadAllMailInfo();
    host.step(3);
    const auto claims = requestsOf(40);
    ASSERT_EQ(claims.size(), 1u);
    // The mail id is at byte 148 of the claim. The zero is compared too, so a longer id starting
    // with 11 would not match.
    EXPECT_EQ(claims[0].record.substr(148, 3), std::string("11\0", 3));
}

TEST_F(MailStoreTest, RedDotForUnreadMailsAndCollectableAttachments)
{
    // Being unread is enough for the dot, even with state 1. A read mail needs state 0, an
    // attachment with something after the "#", and an expiry that is either ahead or not set.
    struct Case {
        const char* name;
        int read;
        int state;
        const char* attachment;
        int expiry;
        bool shown;
    } cases[] = {
        {"unread", 0, 1, "", 0, true},
        {"read, open, attachment valid", 1, 0, "1#5", kServerNow + 10, true},
        {"read, open, attachment expired", 1, 0, "1#5", kServerNow - 10, false},
        {"read, open, attachment too short", 1, 0, "1#", kServerNow + 10, false},
        {"read, collected", 1, 1, "1#5", kServerNow + 10, false},
        // 0 or less is no expiry: the attachment can still be collected.
        {"read, open, attachment without expiry", 1, 0, "1#5", 0, true},
        {"read, open, attachment with a negative expiry", 1, 0, "1#5", -1, true},
    };
    for (const Case& c : cases) {
        // Each case has exactly one mail in the list, so the result depends on that mail alone.
        user()->m_vcMails.clear();
        LobbyMailInfo mail;
        std::strcpy(mail.szMailID, "9");
        mail.bRead = static_cast<uint8_t>(c.read);
        mail.iState = c.state;
        std::strcpy(mail.szAttach[0], c.attachment);
        mail.iExpireTime = c.expiry;
        user()->m_vcMails.push_back(mail);
        EXPECT_EQ(user()->IfShowMailRedPoint(), c.shown) << c.name;
    }
}

} // namespace
} // namespace backendtest
