#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One quick text of a game's list.
struct ChatTextInfo {
    char szText[256] = {};
    int32_t iUrgeType = 0;
    int32_t iSoundIndex = 0;
    char szSoundName[128] = {};
};

// One chat history record (268 bytes); only the kind is read here.
struct HistoryChat {
    char szMsg[260] = {};
    int32_t iKind = 0;
    int32_t iValue = 0;
};

// The table games' chat content for the process: the quick texts of the current game, the
// time of the last sent chat or emote, a short history and the sensitive words.
class QZChatData {
public:
    static constexpr std::size_t kMaxHistory = 64;
    static constexpr int kFaceAniCount = 9;

    static QZChatData* GetInstance();
    static void DestroyInstance();

    void InitData();
    void SetGameType(int type) { m_iGameType = type; }
    // Sections "1", "2", ... of the game's quick-text file, until the first without "urge_type".
    void LoadLocalQuickText(int language, int game);
    void LoadLocalSensitiveText();
    // The non-empty lines of "sensitive.txt".
    static std::vector<std::string> ReadSensitiveLines();
    // Kind 2 is not kept; the oldest leaves beyond 64 records.
    void AddHistoryChat(const HistoryChat& record);
    // The emote animation of an index 0..8; empty for any other.
    const std::string& GetFaceAniName(int index, std::string& name) const;

    int32_t m_iGameType = 0;
    int32_t m_iLastSendTime = 0; // seconds since the epoch
    std::vector<HistoryChat> m_vcHistory;
    std::vector<ChatTextInfo> m_vcChatText;
    std::vector<std::string> m_vcSensitive;

private:
    QZChatData();
};
