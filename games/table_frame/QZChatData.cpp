/*
 * Holds one process-wide store of chat content, created at the first GetInstance and filled by
 * separate load calls. Quick texts come from numbered sections of a configuration file and
 * sensitive words from a text file, while the history grows by one record at a time up to a fixed
 * limit. InitData clears the history and quick texts but leaves the sensitive words loaded.
 */
#include "games/table_frame/QZChatData.h"

#include <cstdio>

#include "framework/TKConf.h"
#include "framework/TKFileTools.h"

namespace {

QZChatData* s_pChatData = nullptr;

const char* const kFaceAniNames[QZChatData::kFaceAniCount] = {
    "eff_spine_a_ex_scorn", "eff_spine_a_ex_happy", "eff_spine_a_ex_doubt", "eff_spine_a_ex_hello",
    "eff_spine_a_ex_angry", "eff_spine_a_ex_money", "eff_spine_a_ex_sad",   "eff_spine_a_ex_shock",
    "eff_spine_a_ex_time",
};

} // namespace

QZChatData* QZChatData::GetInstance()
{
    if (!s_pChatData)
        s_pChatData = new QZChatData();
    return s_pChatData;
}

void QZChatData::DestroyInstance()
{
    // Pointers from an earlier GetInstance are invalid after this; the next call creates an empty
    // store.
    delete s_pChatData;
    s_pChatData = nullptr;
}

QZChatData::QZChatData()
{
    m_vcHistory.reserve(kMaxHistory);
}

void QZChatData::InitData()
{
    m_iLastSendTime = 0;
    m_iGameType = 0;
    m_vcHistory.clear();
    m_vcHistory.reserve(kMaxHistory);
    m_vcChatText.clear();
}

void QZChatData::LoadLocalQuickText(int language, int game)
{
    m_vcChatText.clear();
    char file[64];
    // Games below 100 share one file per language: game 7 in language 2 reads
    // "0_urge_text_2.conf", game 100 reads "100_urge_text_2.conf".
    if (game < 100)
        std::snprintf(file, sizeof(file), "0_urge_text_%d.conf", language);
    else
        std::snprintf(file, sizeof(file), "%d_urge_text_%d.conf", game, language);
    for (int n = 1;; ++n) {
        const std::string section = std::to_string(n);
        ChatTextInfo info;
        // Only this key decides whether a section exists, so the numbers must have no gap: without
        // section 3, section 4 is never read. A missing file leaves the list empty.
        if (GetConfValue(&info.iUrgeType, "urge_type", file, section.c_str(), "0") != CONF_OK)
            break;
        GetConfValue(&info.iSoundIndex, "sound_index", file, section.c_str(), "");
        GetConfValue(info.szText, sizeof(info.szText), "text", file, section.c_str(), "0");
        GetConfValue(info.szSoundName, sizeof(info.szSoundName), "sound_name", file, section.c_str(), "");
        m_vcChatText.push_back(info);
    }
}

std::vector<std::string> QZChatData::ReadSensitiveLines()
{
    std::vector<std::string> lines;
    TKFileTools reader("sensitive.txt", false);
    std::string line;
    while (reader.GetLine(line)) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

void QZChatData::LoadLocalSensitiveText() { m_vcSensitive = ReadSensitiveLines(); }

void QZChatData::AddHistoryChat(const HistoryChat& record)
{
    if (record.iKind == 2)
        return;
    m_vcHistory.push_back(record);
    // The new record goes in first, so the list holds 65 for a moment before the oldest is erased.
    if (m_vcHistory.size() > kMaxHistory)
        m_vcHistory.erase(m_vcHistory.begin());
}

const std::string& QZChatData::GetFaceAniName(int index, std::string& name) const
{
    // The result refers to the caller's own string, so it lives only as long as that string.
    name = index >= 0 && index < kFaceAniCount ? kFaceAniNames[index] : "";
    return name;
}
