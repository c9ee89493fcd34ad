/*
 * Writes small configuration and word files into a temporary folder on the search path, loads them
 * through the QZChatData singleton and checks the lists it holds. Quick texts are replaced by each
 * load, the history is capped, and InitData clears the session's part while the word list stays.
 * The singleton is destroyed after each test so that no list carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "framework/TKConf.h"
#include "games/table_frame/QZChatData.h"
#include "support/FileFixtures.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

class ChatDataTest : public ::testing::Test {
protected:
    ChatDataTest() { eng::Files::getInstance()->addSearchPath(res.path(), true); }
    ~ChatDataTest() override
    {
        QZChatData::DestroyInstance();
        ClearConfInfo(nullptr);
    }

    // An assertion in a helper leaves only the helper, so after a failed write the test goes on
    // and its later checks fail too.
    void write(const std::string& name, const std::string& text) { ASSERT_TRUE(eng::test::writeText(res.file(name), text)); }
    QZChatData* data() { return QZChatData::GetInstance(); }
    std::vector<std::string> texts()
    {
        std::vector<std::string> result;
        for (const ChatTextInfo& info : data()->m_vcChatText)
            result.push_back(info.szText);
        return result;
    }

    // Members are destroyed in reverse order, so the folder goes before the host; the destructor
    // body has dropped the chat data by then.
    eng::test::Host host;
    eng::test::TempDir res;
};

} // namespace

TEST_F(ChatDataTest, QuickTextsUntilTheFirstGap)
{
    // Section 2 lacks its text and sound index, which load as "0" and 0. Section 3 is missing, so
    // reading stops there and section 4 is not reached.
    write("0_urge_text_3.conf", "[1]\nurge_type=0\nsound_index=0\ntext=Hurry up\nsound_name=hurry\n"
                                "[2]\nurge_type=1\nsound_name=x\n"
                                "[4]\nurge_type=1\ntext=never read\n");
    data()->LoadLocalQuickText(3, 0);
    ASSERT_EQ(texts(), (std::vector<std::string>{"Hurry up", "0"}));
    EXPECT_EQ(data()->m_vcChatText[1].iSoundIndex, 0);
    EXPECT_EQ(data()->m_vcChatText[1].iUrgeType, 1);
    EXPECT_STREQ(data()->m_vcChatText[0].szSoundName, "hurry");
    // Game 99 maps to the prefix 0, as game 0 did, so the two entries are loaded again and not
    // added to make four.
    data()->LoadLocalQuickText(3, 99);
    EXPECT_EQ(data()->m_vcChatText.size(), 2u) << "every game below 100 reads the same file; loads replace";

    write("0_urge_text_4.conf", "[1]\nurge_type=\ntext=empty type ends the list\n");
    data()->LoadLocalQuickText(4, 0);
    EXPECT_TRUE(data()->m_vcChatText.empty());
    write("102_urge_text_3.conf", "[1]\nurge_type=2\ntext=Roll!\n");
    data()->LoadLocalQuickText(3, 102);
    EXPECT_EQ(texts(), std::vector<std::string>{"Roll!"});
    // A missing file still empties the list: the text loaded for game 102 must not remain.
    data()->LoadLocalQuickText(3, 103);
    EXPECT_TRUE(data()->m_vcChatText.empty()) << "no such file";
}

TEST_F(ChatDataTest, SensitiveWordsHistoryAndEmotes)
{
    write("sensitive.txt", "bad word\n\nworse\r\n");
    data()->LoadLocalSensitiveText();
    // The blank line gives no entry, and the carriage return is cut from the second word.
    EXPECT_EQ(data()->m_vcSensitive, (std::vector<std::string>{"bad word", "worse"}));

    HistoryChat record;
    // Only records of kind 1 are kept in this test; kind 2 is dropped.
    record.iKind = 2;
    data()->AddHistoryChat(record);
    EXPECT_TRUE(data()->m_vcHistory.empty());
    for (int i = 0; i < 65; ++i) {
        record.iKind = 1;
        record.iValue = i;
        data()->AddHistoryChat(record);
    }
    ASSERT_EQ(data()->m_vcHistory.size(), 64u);
    // With 65 records and room for 64, the oldest (0) is dropped and 1 becomes the front.
    EXPECT_EQ(data()->m_vcHistory.front().iValue, 1);

    std::string name;
    EXPECT_EQ(data()->GetFaceAniName(0, name), "eff_spine_a_ex_scorn");
    EXPECT_EQ(data()->GetFaceAniName(8, name), "eff_spine_a_ex_time");
    // Indexes 0 to 8 have a name; 9 and -1 lie just outside on either side.
    EXPECT_EQ(data()->GetFaceAniName(9, name), "");
    EXPECT_EQ(data()->GetFaceAniName(-1, name), "");

    data()->m_iLastSendTime = 5;
    data()->InitData();
    EXPECT_EQ(data()->m_iLastSendTime, 0);
    EXPECT_TRUE(data()->m_vcHistory.empty());
    EXPECT_EQ(data()->m_vcSensitive.size(), 2u) << "the words stay";
}
