#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/BaseFuncServices.h"
#include "framework/QZPropInfo.h"

namespace eng {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
namespace spine {
class SkeletonAnimation;
}
namespace ui {
class ImageView;
class Layout;
class RichText;
class Text;
class TextBMFont;
} // namespace ui
} // namespace eng

// Marker in front of every AES-hex text.
extern const std::string strAesPre;

// The app-wide helper: money, number and time texts, the server clock, strings and emoji runs,
// device and version answers and the secure texts. One instance per process.
// Sources by topic: BaseFunc.cpp (lifecycle, log), BaseFuncMoney.cpp, BaseFuncTime.cpp,
// BaseFuncStrings.cpp, BaseFuncUtf8.cpp, BaseFuncDevice.cpp, BaseFuncSecure.cpp, BaseFuncProp.cpp,
// BaseFuncDownloadRes.cpp.
class BaseFunc {
public:
    // ---- lifecycle and log ----
    static BaseFunc* getInstance();
    static void destroyInstance();

    BaseFunc();
    virtual ~BaseFunc() = default;
    BaseFunc(const BaseFunc&) = delete;
    BaseFunc& operator=(const BaseFunc&) = delete;

    virtual void onEnter();
    virtual void onExit();
    // Writes "[framework][BaseFunc] <text>" to the engine log.
    virtual void FormatLog(const std::string& text);
    void initBaseInfo();

    // ---- money and numbers ----
    // Kinds: 0 short form with two decimals, 1 grouped with ",", 2 short form whole units,
    // 4 grouped with `separator`, any other all digits.
    static std::string GetMoneyString(long long amount, int kind = 0, bool plus = false, char separator = ',');
    // Older short form of a text of decimal digits (K, M, B, T, Q).
    std::string GetMoneyString(const char* digits);
    std::string InsertSeparator(const char* digits, const char* separator);
    static std::string GetGoldIconName(long long amount);
    static std::string GetGoldIconName(long long amount, int& index);
    std::string DecToHex(int value);
    // Base-2 digits, lowest bit first; empty for a negative value.
    std::vector<int> DecToBin(int value);
    int GetDecToBinWithIndex(int value, int index);

    // ---- time texts ----
    static std::string secondsToTimeString(int seconds);
    static std::string secondsToTimeString2(int seconds);
    static std::string secondsToTimeString3(int seconds);
    static std::string SecondsToTimeString3(int seconds);
    static std::string SecondsToTimeString4(int seconds);
    static std::string FormatTimeStamp(int time, int unused = 0);

    // ---- days and the server clock ----
    static bool IsSameDay(int first, int second);
    static int GetTimezone();
    int GetCurrentServerTime();
    int GetTodayZeroTime();
    int GetTodayLeftTime();
    static int GetDaysDiff(long first, long second);

    // ---- splitting, joining and replacing ----
    static std::vector<std::string> stringSplit(const std::string& text, const char* delimiter);
    static void CutString(std::vector<std::string>& out, const std::string& text, const char* delimiter);
    static int ReplaceStr(std::string& text, const std::string& search, const std::string& replacement);
    static bool Startswith(const std::string& text, const std::string& prefix);
    static bool Endswith(const std::string& text, const std::string& suffix);
    static int StringToIntSet(const char* text, std::set<int>& out, const char* delimiters);
    static std::string JoinIntArray(const std::vector<int>& values, const std::string& separator);
    static std::string JoinIntArray(const std::set<int>& values, const std::string& separator);
    static std::vector<int> ConvertStringToVecInt(const std::string& text, const char* delimiter);
    static std::vector<QZPropInfo> ConvertRewardStringToVec(const std::string& text, const char* itemDelimiter,
                                                            const char* fieldDelimiter);
    static std::string remove_non_alpha_num(const std::string& text, int keep);
    static std::string remove_all_space(const std::string& text);

    // ---- counting and cutting ----
    std::string CutTextNum(const std::string& text, int bytes);
    static int GetUTF8TextNum(const char* text);
    // Writes the first `count` characters of `source` and a zero byte; `dest` must hold the source.
    static void CutUTF8TextNum(const char* source, char* dest, int count);
    // The first `count` characters of a text.
    static std::string CutUTF8Text(const std::string& text, int count);
    static void CutTTFWidth(eng::Label* label, float width);
    static void CutTTFWidth(eng::ui::TextBMFont* text, float width);
    static void CutTTFWidth(eng::ui::Text* text, float width);
    static void splitUTF8Letter(const char* text, std::vector<std::string>& out);
    static bool isEmoji(const char* text);
    static bool splitEmoji(const std::string& text, std::vector<std::string>& out);
    static eng::ui::RichText* createRichText(const std::string& text, float fontSize, const std::string& fontName,
                                             const eng::Color3B& color, float width);

    // ---- device, version and secure texts ----
    int getPlatform();
    static std::string getVersion();
    static std::string getShowVersion();
    static int getOSVersion();
    int getCountryID();
    int getSysLangType();
    int getUnusualDeviceFlag();
    static std::string getSecretKey();
    // Into `out`, which keeps its room; empty when the keys have none.
    static void getSecretKey(std::string& out);
    float getScaleFactor();
    static std::string GetAesEncHexStr(const std::string& text, const std::string& key);
    static std::string GetAesDecByHex(const std::string& text, const std::string& key);
    static std::string GetMD5Passward(const char* password);
    static std::string HideUserID(int userId);
    void startVibrator(int milliseconds);

    // ---- blocking overlay and node animations ----
    // Shows the overlay for `seconds` (it removes itself then); a running one stays as it is.
    void BlockUI(float seconds);
    void unBlockUI();
    void BlockTimeOut(eng::Node* node);
    bool IsBlocking() const { return m_pBlockLayer != nullptr; }
    eng::Node* GetBlockLayer() const { return m_pBlockLayer; }
    int GetBlockCountdown() const { return m_iBlockCountdown; }
    // Pop-in; returns the seconds the caller waits before its next step.
    static float DoPopAni(eng::Node* node, float startScale, bool overshoot);
    // kind 1 light, anything else strong.
    void PlayShakeScreen(eng::Node* node, int kind, bool vibrate);
    static eng::ui::Layout* AddBgLayerColor(eng::Node* node, int opacity, float fadeTime);
    static eng::ui::Layout* createColorSprite(const eng::Color4B& color);
    static eng::ui::Layout* createColorSprite(const eng::Color4B& color, const eng::Size& size);
    static void SetGlobalZOrder(eng::Node* node, int order, bool recursive);
    static float GetDistance(const eng::Vec2& first, const eng::Vec2& second);

    // ---- prop, VIP and bubble pictures (sprite-frame names of the caller's sheets) ----
    static std::string GetVipIconName(int level);
    static std::string GetSmallVipIconName(int level);
    static eng::Node* CreateVipExpNode(int exp, int kind);
    static eng::Node* GetPropItemByID(int propId);
    static eng::Node* GetPropCardByID(int propId);
    // Up to four corner ornaments on a bubble of the bubble prop `propId`.
    static void AddChatBubbleCorner(eng::Scale9Sprite* bubble, int propId, int vipLevel, bool mirror);

    // ---- downloaded resources ----
    // A copy under the writable folder (the writable path followed by the relative name) takes
    // the packaged one's place; a picture, sheet list or configuration copy that cannot be read
    // falls back to the packaged one with a log line.
    static bool ChangeImageByDownloadRes(eng::ui::ImageView* image, const std::string& relativeName);
    static bool ChangeImageByDownloadRes(eng::Sprite* sprite, const std::string& relativeName);
    static eng::spine::SkeletonAnimation* CreateDownloadAniWithBinaryFile(const std::string& skeleton,
                                                                         const std::string& atlas,
                                                                         const std::string& picture, float scale,
                                                                         bool autoRemove);
    static std::string GetDownloadPlist(const std::string& plist, const std::string& picture);
    static std::string GetConfPath(const char* name);
    // Appends "<folder>/<entry>" for every entry; the folder is taken under the writable folder
    // unless `absolute`.
    static void GetDirAllFiles(const char* folder, std::vector<std::string>& out, bool absolute);
    // Writes the bytes to the writable copy of a path (folders made as needed); a path with a
    // ".." segment, which could leave the writable folder, is refused.
    static void WriteBinaryFiles(const char* path, const void* bytes, int length);

    // Device and app answers (OS bridge, environment, vibration switch).
    static void setServices(const BaseFuncServices& services);
    static const BaseFuncServices& getServices();

public:
    // Server time of the last login reply and the device clock when it was stored.
    int32_t m_iServerTime = 0;
    int64_t m_lServerTimeRecv = 0;

protected:
    int32_t m_iBlockCountdown = 0;
    eng::Node* m_pBlockLayer = nullptr;

public:
    static BaseFunc* m_sharedBaseFunc;
    static const std::vector<std::string> s_vecMonthName;
    // Tips of the blocking overlay.
    static const std::vector<std::string> m_vecSentences;
};
