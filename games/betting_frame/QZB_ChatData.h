#pragma once

#include <string>
#include <vector>

#include "games/betting_frame/BGameRecords.h"
#include "games/table_frame/QZChatData.h"

namespace ns_bgame_qz_game {

// One history line: the table games' record (268 bytes, its kind at 260).
using B_HistoryChat = ::HistoryChat;

// The betting games' chat content: quick texts of a file chosen by kind, the sensitive
// words, a history of at most 64 lines and the face animation names.
class QZB_ChatData {
public:
    static constexpr std::size_t kMaxHistory = 64;

    static QZB_ChatData* getInstance();
    static void destroyInstance();

    void InitData();
    void SetGameType(int type) { m_iGameType = type; }
    int GetGameType() const { return m_iGameType; }
    void LoadLocalQuickText(int a, int b, int k, int f);
    void LoadLocalSensitiveText();
    void AddHistoryChat(const B_HistoryChat& line);
    std::string GetFaceAniName(int index) const;
    // The quick-text file of these arguments.
    static std::string QuickTextFile(int a, int b, int k, int f);

    const std::vector<B_ChatTextInfo>& GetQuickTexts() const { return m_vcQuickText; }
    const std::vector<std::string>& GetSensitiveWords() const { return m_vcSensitive; }
    const std::vector<B_HistoryChat>& GetHistory() const { return m_vcHistory; }

private:
    QZB_ChatData();

    int m_iFlags[4] = {};
    int m_iGameType = 0;
    std::vector<B_ChatTextInfo> m_vcQuickText;
    std::vector<std::string> m_vcSensitive;
    std::vector<B_HistoryChat> m_vcHistory;
};

} // namespace ns_bgame_qz_game
