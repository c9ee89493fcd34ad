#pragma once

#include <string>

namespace eng {
class Label;
}

namespace ns_klong {

// The solitaire's stored values (the engine's stored settings) and its text wrapping.
class Klong_DataManage {
public:
    static const std::string ms_KEY_KLONG_NEW_GUIDE;
    static const std::string ms_KEY_KLONG_MAX_SCORE;
    static const std::string ms_KEY_KLONG_ORIENTATION;
    static const std::string ms_KEY_KLONG_GAME_NUM;
    static const std::string ms_KEY_KLONG_BACKGROUND_MUSIC;
    static const std::string ms_KEY_KLONG_EFFECT_SOUND;
    static const std::string ms_KEY_KLONG_CLICK_CLOSE;

    static Klong_DataManage* GetInstance();
    static bool HasInstance() { return m_pInstance != nullptr; }
    static void DestroyInstance();

    // value -1 reads (missing: the default); any other value is stored, flushed, and -1 returned.
    static int GS_LocalValue(int game, const std::string& key, int value, int defaultValue);
    // The stored key of a game's value.
    static std::string StoredKey(int game, const std::string& key);

    // Checked reads: -1 for a game counter that is negative or not a number; the orientation
    // is 0 or 1 (anything else reads 1); a best score below 0 or not a number reads 0.
    static int ReadGameNum(int game);
    static int ReadOrientation(int game);
    static int ReadMaxScore(int game);
    // The stored number of a key; false when it is missing or not a whole number in range.
    static bool ReadStored(int game, const std::string& key, int& value);

    // Wraps a text for a label `width` wide (lengths in bytes, never inside a UTF-8 character).
    static std::string GetSplitStr(const std::string& text, float width, eng::Label* label);

    void SendGameEnterLog_klong() {}
    void SendGameExitLog_klong() {}

private:
    Klong_DataManage() = default;
    static Klong_DataManage* m_pInstance;
};

} // namespace ns_klong
