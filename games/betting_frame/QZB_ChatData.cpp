/*
 * Keeps the chat content in one shared object, created at the first getInstance and again at the
 * first one after destroyInstance. The load methods fill the quick texts and sensitive words that
 * the chat window reads through the getters, so they have to run before the window needs them.
 */
#include "games/betting_frame/QZB_ChatData.h"

#include <cstdio>
#include <cstring>

#include "engine/files/Files.h"
#include "framework/TKConf.h"

namespace ns_bgame_qz_game {

namespace {
QZB_ChatData* s_pChatData = nullptr;
} // namespace

QZB_ChatData* QZB_ChatData::getInstance()
{
    if (!s_pChatData)
        s_pChatData = new QZB_ChatData();
    return s_pChatData;
}

void QZB_ChatData::destroyInstance()
{
    delete s_pChatData;
    s_pChatData = nullptr;
}

QZB_ChatData::QZB_ChatData() { InitData(); }

// Resets the history, the quick texts and the game type; the sensitive words stay loaded.
void QZB_ChatData::InitData()
{
    std::memset(m_iFlags, 0, sizeof m_iFlags);
    m_iFlags[0] = 1;
    m_vcHistory.clear();
    if (m_vcHistory.capacity() < kMaxHistory)
        m_vcHistory.reserve(kMaxHistory);
    m_vcQuickText.clear();
    m_iGameType = 0;
}

// With a = 3 and b = 2: k = 12 gives "12_b_urge_text_2_3.conf", k = 1 gives
// "1_b_urge_text_2_3.conf", and another k below 10 gives a leading 0. For k below 10, f = 1
// overrides both k and b: "0_b_urge_text_1_3.conf".
std::string QZB_ChatData::QuickTextFile(int a, int b, int k, int f)
{
    char name[96];
    if (k >= 10)
        std::snprintf(name, sizeof name, "%d_b_urge_text_%d_%d.conf", k, b, a);
    else if (f == 1)
        std::snprintf(name, sizeof name, "0_b_urge_text_%d_%d.conf", 1, a);
    else
        std::snprintf(name, sizeof name, "%d_b_urge_text_%d_%d.conf", k == 1 ? 1 : 0, b, a);
    return name;
}

void QZB_ChatData::LoadLocalQuickText(int a, int b, int k, int f)
{
    m_vcQuickText.clear();
    std::string file = QuickTextFile(a, b, k, f);
    eng::Files* files = eng::Files::getInstance();
    const std::string writable = files->getWritablePath() + file;
    // A copy in the writable folder takes precedence over the file of the same name elsewhere.
    if (files->isFileExist(writable))
        file = writable;
    for (int index = 1;; ++index) {
        const std::string section = std::to_string(index);
        B_ChatTextInfo info{};
        // Sections are numbered from 1 without gaps, and the first one lacking urge_type ends the
        // list. With sections 1, 2 and 4, two texts are loaded.
        if (GetConfValue(&info.iUrgeType, "urge_type", file.c_str(), section.c_str(), nullptr) != CONF_OK)
            break;
        GetConfValue(&info.iSoundIndex, "sound_index", file.c_str(), section.c_str(), "0");
        GetConfValue(info.szText, sizeof info.szText, "text", file.c_str(), section.c_str(), "0");
        m_vcQuickText.push_back(info);
    }
}

void QZB_ChatData::LoadLocalSensitiveText() { m_vcSensitive = QZChatData::ReadSensitiveLines(); }

void QZB_ChatData::AddHistoryChat(const B_HistoryChat& line)
{
    if (line.iKind == 2)
        return;
    m_vcHistory.push_back(line);
    // The oldest line goes first: the 65th line added pushes out the first.
    if (m_vcHistory.size() > kMaxHistory)
        m_vcHistory.erase(m_vcHistory.begin());
}

std::string QZB_ChatData::GetFaceAniName(int index) const
{
    std::string name;
    return QZChatData::GetInstance()->GetFaceAniName(index, name);
}

} // namespace ns_bgame_qz_game
