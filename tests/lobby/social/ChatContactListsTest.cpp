/*
 * Exercises the chat contact lists of one user and compares what they hold in memory with the
 * files they leave below game_chat/. Tests change `lists` and then often load a second, empty
 * ChatContactLists from the same folder, so the second one can know a value only through the disk.
 * A log sink runs for the life of the fixture, which lets a test check that a file was reported as
 * listed or skipped.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "lobby/social/ChatContactLists.h"
#include "lobby/social/IWorldChatCallBack.h"
#include "support/HostFixture.h"

namespace {

constexpr int kUser = 7;

class ChatContactListsTest : public eng::test::HostFixture {
protected:
    // The lambda writes to logLines through this, so logLines must stay declared before sink:
    // members are built in declaration order, and a line may arrive as soon as the sink is added.
    // The destructor removes the sink while logLines still exists.
    ChatContactListsTest() : sink(eng::addLogSink([this](const std::string& line) { logLines.push_back(line); })) {}
    ~ChatContactListsTest() override { eng::removeLogSink(sink); }

    static eng::Files* files() { return eng::Files::getInstance(); }
    std::string file(const std::string& relative) const { return host.writableFile("game_chat/" + relative); }
    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    static CM_BlacklistUserInfo blocked(int id, int sortValue, const char* extra = "")
    {
        CM_BlacklistUserInfo record;
        record.iUserID = id;
        record.iSortValue = sortValue;
        std::strncpy(record.szExtra, extra, sizeof(record.szExtra) - 1);
        return record;
    }
    static CM_ChatUserInfo sender(int id, int lastTime, const std::string& nickname)
    {
        CM_ChatUserInfo contact;
        contact.iUserID = id;
        contact.iHeadIndex = 3;
        contact.iVipLevel = 2;
        contact.iLastTime = lastTime;
        contact.strNickName = nickname;
        contact.strHeadUrl = "http://127.0.0.1/head.png";
        // Above the 32-bit range, so a coin count squeezed into four bytes on its way through the
        // file would not come back equal.
        contact.lCoins = 5000000000LL;
        return contact;
    }

    ChatContactLists lists;
    std::vector<std::string> logLines;
    int sink;
};

TEST_F(ChatContactListsTest, ABlacklistIdAddedTwiceKeepsOneRecordAndRewritesItsFile)
{
    EXPECT_TRUE(lists.AddBlacklistUserInfo(kUser, blocked(9, 1, "first")));
    EXPECT_EQ(372, files()->getFileSize(file("black/7/9.dat")));
    // False means the id was already listed, not that nothing happened: the sort value goes from 1
    // to 5 in memory, and the reread below finds "second" in the file.
    EXPECT_FALSE(lists.AddBlacklistUserInfo(kUser, blocked(9, 5, "second")));
    ASSERT_EQ(1u, lists.GetBlacklist().size());
    EXPECT_EQ(5, lists.GetBlacklist()[0].iSortValue);
    EXPECT_TRUE(lists.IsBlacklisted(9));
    EXPECT_FALSE(lists.IsBlacklisted(10));

    EXPECT_TRUE(lists.AddBlacklistUserInfo(kUser, blocked(11, 9)));
    ChatContactLists reread;
    reread.ReadAllBlacklistUserInfo(kUser);
    ASSERT_EQ(2u, reread.GetBlacklist().size());
    EXPECT_EQ(11, reread.GetBlacklist()[0].iUserID); // larger sort value first
    EXPECT_EQ(9, reread.GetBlacklist()[1].iUserID);
    EXPECT_STREQ("second", reread.GetBlacklist()[1].szExtra);
    EXPECT_TRUE(logged("ReadAllBlacklistUserInfo vcAllFiles[" + file("black/7/9.dat") + "]"));

    EXPECT_TRUE(reread.DeleteBlacklistUserInfo(kUser, 9));
    EXPECT_FALSE(files()->isFileExist(file("black/7/9.dat")));
    // The record is gone by now, so a repeated delete reports false, as does id 0, and the file of
    // id 11 stays.
    EXPECT_FALSE(reread.DeleteBlacklistUserInfo(kUser, 9));
    EXPECT_FALSE(reread.DeleteBlacklistUserInfo(kUser, 0));
    EXPECT_TRUE(files()->isFileExist(file("black/7/11.dat")));
}

TEST_F(ChatContactListsTest, OperationsForTheOwnIdWriteNothing)
{
    EXPECT_FALSE(lists.AddBlacklistUserInfo(kUser, blocked(kUser, 1)));
    EXPECT_FALSE(lists.WritePrivateUserInfo(kUser, sender(kUser, 100, "me")));
    EXPECT_TRUE(lists.GetBlacklist().empty());
    // Even the root folder is missing, so the own id has to be turned away before a folder is
    // created.
    EXPECT_FALSE(files()->isDirectoryExist(host.writableFile("game_chat/")));
}

TEST_F(ChatContactListsTest, FilesShorterThanTheirRecordAreSkipped)
{
    // Creates black/7/ for the bad files written next, and leaves one full record that the read
    // must still return beside them.
    ASSERT_TRUE(lists.AddBlacklistUserInfo(kUser, blocked(20, 1)));
    // One byte less than the 372 of a blacklist record; the 375 below is likewise one less than
    // the 376 of a private contact.
    const std::string shortRecord(371, 'x');
    files()->writeStringToFile(shortRecord, file("black/7/21.dat"));
    files()->createDirectory(file("private/7/"));
    files()->writeStringToFile(std::string(375, 'y'), file("private/7/22.dat"));
    files()->createDirectory(file("black/7/sub/")); // a folder is no record

    ChatContactLists reread;
    reread.ReadAllBlacklistUserInfo(kUser);
    reread.ReadAllPrivateUserInfo(kUser);
    ASSERT_EQ(1u, reread.GetBlacklist().size());
    EXPECT_EQ(20, reread.GetBlacklist()[0].iUserID);
    EXPECT_TRUE(reread.GetPrivateUsers().empty());
    EXPECT_TRUE(logged("21.dat holds 371 bytes"));
    EXPECT_TRUE(logged("22.dat holds 375 bytes"));
}

TEST_F(ChatContactListsTest, PrivateContactsAreWrittenAsRecordsAndReadLatestFirst)
{
    // The 40-letter name is longer than the record keeps: 31 letters come back below.
    EXPECT_TRUE(lists.WritePrivateUserInfo(kUser, sender(30, 100, std::string(40, 'n'))));
    EXPECT_TRUE(lists.WritePrivateUserInfo(kUser, sender(31, 200, "later")));
    EXPECT_TRUE(lists.GetPrivateUsers().empty()); // the list is not changed
    EXPECT_EQ(376, files()->getFileSize(file("private/7/30.dat")));

    lists.ReadAllPrivateUserInfo(kUser);
    const std::vector<CM_ChatUserInfo>& contacts = lists.GetPrivateUsers();
    ASSERT_EQ(2u, contacts.size());
    EXPECT_EQ(31, contacts[0].iUserID);
    EXPECT_EQ(30, contacts[1].iUserID);
    EXPECT_EQ(std::string(31, 'n'), contacts[1].strNickName);
    EXPECT_EQ("http://127.0.0.1/head.png", contacts[1].strHeadUrl);
    EXPECT_EQ(3, contacts[1].iHeadIndex);
    EXPECT_EQ(2, contacts[1].iVipLevel);
    EXPECT_EQ(5000000000LL, contacts[1].lCoins);

    EXPECT_TRUE(lists.DeletePrivateUserInfo(kUser, 30));
    EXPECT_FALSE(files()->isFileExist(file("private/7/30.dat")));
    EXPECT_FALSE(lists.DeletePrivateUserInfo(kUser, 30));

    // Contact 31 is the one left at index 0. It gets m0 to m24, and trimming 25 messages to 20
    // drops m0 to m4, so m5 comes first.
    for (int i = 0; i < 25; ++i) {
        CM_ChatMsgInfo message;
        message.strContent = "m" + std::to_string(i);
        lists.GetPrivateUsers()[0].vcMessages.push_back(message);
    }
    lists.ClearForLogout(true);
    ASSERT_EQ(1u, lists.GetPrivateUsers().size());
    ASSERT_EQ(20u, lists.GetPrivateUsers()[0].vcMessages.size()) << "the newest 20 stay";
    EXPECT_EQ("m5", lists.GetPrivateUsers()[0].vcMessages.front().strContent);
    lists.ClearForLogout(false);
    EXPECT_TRUE(lists.GetPrivateUsers().empty());
}

TEST_F(ChatContactListsTest, ABlockWordAddedTwiceIsNotRewritten)
{
    lists.ReadAllBlockWord(kUser);
    EXPECT_TRUE(files()->isDirectoryExist(file("blockword/")));
    EXPECT_TRUE(lists.GetBlockWords().empty());

    EXPECT_TRUE(lists.AddBlackWord(kUser, "spam"));
    EXPECT_TRUE(lists.AddBlackWord(kUser, "junk"));
    ChatContactLists reread;
    reread.ReadAllBlockWord(kUser);
    EXPECT_EQ((ChatContactLists::BlockWordSet{{"junk", 1}, {"spam", 1}}), reread.GetBlockWords());

    // With the file removed, a rewrite would show as a new file; the repeated word returns false
    // and leaves it missing.
    files()->removeFile(file("blockword/7.dat"));
    EXPECT_FALSE(lists.AddBlackWord(kUser, "spam"));
    EXPECT_FALSE(files()->isFileExist(file("blockword/7.dat")));

    EXPECT_TRUE(lists.DeleteBlackWord(kUser, "spam"));
    EXPECT_FALSE(lists.DeleteBlackWord(kUser, "spam"));
    // reread still holds both words from its first load, so getting junk alone shows that a load
    // replaces the set. The file exists again because the delete wrote the remaining words.
    reread.ReadAllBlockWord(kUser);
    EXPECT_EQ((ChatContactLists::BlockWordSet{{"junk", 1}}), reread.GetBlockWords());
}

TEST_F(ChatContactListsTest, ACallbackRegisteredTwiceIsListedOnceAtTheEnd)
{
    struct Listener : IWorldChatCallBack {
    } first, second;
    lists.registerSendBullCallBack(&first);
    lists.registerSendBullCallBack(&second);
    // Registering again moves the entry to the end: first, second becomes second, first.
    lists.registerSendBullCallBack(&first);
    EXPECT_EQ((std::vector<IWorldChatCallBack*>{&second, &first}), lists.GetSendBullCallBacks());
    lists.unregisterSendBullCallBack(&second);
    EXPECT_EQ((std::vector<IWorldChatCallBack*>{&first}), lists.GetSendBullCallBacks());

    lists.registerPrivateCallBack(&first);
    // Even with true, logout empties the private callbacks, while the remaining bull callback
    // stays registered.
    lists.ClearForLogout(true);
    EXPECT_TRUE(lists.GetPrivateCallBacks().empty());
    EXPECT_EQ(1u, lists.GetSendBullCallBacks().size());
}

} // namespace
