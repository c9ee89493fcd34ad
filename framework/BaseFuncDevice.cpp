/*
 * Answers questions about the device, the app version and the secret key, mostly by asking the
 * slots of the BaseFunc service table. An empty slot is allowed and leads to a neutral answer,
 * such as an empty version or no vibration. The remaining functions compute the interface scale
 * from the screen shape and turn a password or user id into a form for passing on or showing.
 */
#include <cstdio>
#include <cstdlib>

#include "engine/2d/Director.h"
#include "engine/2d/GLView.h"
#include "framework/BaseFunc.h"
#include "framework/TKCommonFunc.h"
#include "framework/TKKeys.h"

namespace {

constexpr const char* kKeySection = "web_sign";
constexpr const char* kSecretKeyName = "secret_key";
constexpr std::size_t kShowVersionLimit = 49;

std::string floatText(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace

int BaseFunc::getPlatform() { return 1; }

std::string BaseFunc::getVersion()
{
    const BaseFuncServices& slots = getServices();
    return slots.getAPKVersion ? slots.getAPKVersion() : std::string();
}

std::string BaseFunc::getShowVersion()
{
    const BaseFuncServices& slots = getServices();
    const int env = slots.getEnv ? slots.getEnv() : -1;
    std::string text = getVersion();
    if (env == 1)
        text += ".0";
    else if (env == 0)
        text += ".1";
    // The cut comes after the suffix, so the limit holds for the whole text.
    if (text.size() > kShowVersionLimit)
        text.resize(kShowVersionLimit);
    return text;
}

// Weighs the pieces by 100, 10 and 1: "7.1.2" gives 712 and "10" gives 1000. A piece outside 1 to
// 999 adds nothing but still uses up its place.
int BaseFunc::getOSVersion()
{
    const BaseFuncServices& slots = getServices();
    const std::string text = slots.getOsVersion ? slots.getOsVersion() : std::string();
    static const int kWeights[] = {100, 10, 1};
    int version = 0;
    // The first three dot-separated pieces (empty ones skipped), read in place.
    std::size_t piece = 0;
    std::size_t at = text.find_first_not_of('.');
    while (at != std::string::npos && piece < 3) {
        const long value = std::strtol(text.c_str() + at, nullptr, 10);
        if (value >= 1 && value <= 999)
            version += static_cast<int>(value) * kWeights[piece];
        ++piece;
        // When no dot is left, the inner search yields npos, the outer one then does too, and the
        // loop ends.
        at = text.find_first_not_of('.', text.find('.', at));
    }
    return version;
}

int BaseFunc::getCountryID() { return 0; }

int BaseFunc::getSysLangType() { return 0; }

int BaseFunc::getUnusualDeviceFlag() { return 0; }

std::string BaseFunc::getSecretKey()
{
    std::string key;
    getSecretKey(key);
    return key;
}

void BaseFunc::getSecretKey(std::string& out)
{
    if (!TKKeys::getInstance()->getText(kKeySection, kSecretKeyName, out))
        out.clear();
}

// Screens up to 16:9 keep 1.0, wider ones grow in proportion, and from 1640:720 on the factor is
// fixed at 1.2. A 2000 by 1000 frame has ratio 2.0 and gives 2.0 / 1.778 = 1.125.
float BaseFunc::getScaleFactor()
{
    const float minScale = 1280.0f / 720.0f;
    const float maxScale = 1640.0f / 720.0f;
    FormatLog(floatText("minScale = %f", minScale));
    FormatLog(floatText("maxScale = %f", maxScale));
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    const eng::Size frame = view ? view->getFrameSize() : eng::Size();
    FormatLog(floatText("frameSize.width = %f", frame.width) + floatText(",frameSize.height = %f", frame.height));
    float result = 1.0f;
    // Guards the division; without a view or a usable size the factor stays 1.0.
    if (frame.width > 0 && frame.height > 0) {
        const float frameScale = frame.width / frame.height;
        FormatLog(floatText("frameScale = %f", frameScale));
        if (frameScale >= maxScale)
            result = 1.2f;
        else if (frameScale > minScale)
            result = frameScale / minScale;
    }
    FormatLog(floatText("getScaleFactor = %f", result));
    return result;
}

std::string BaseFunc::GetMD5Passward(const char* password)
{
    // A null password is hashed as an empty text, since a std::string must not be built from a
    // null pointer.
    return MakeMD5(std::string(password ? password : ""));
}

// Hides the third to sixth digit: 12345678 becomes "12****78". Shorter ids still get four stars,
// so 12345 becomes "12****".
std::string BaseFunc::HideUserID(int userId)
{
    const std::string digits = GetMoneyString(static_cast<long long>(userId), 3);
    const std::string head = digits.substr(0, 2);
    const std::string tail = digits.size() > 6 ? digits.substr(6) : std::string();
    return head + "****" + tail;
}

void BaseFunc::startVibrator(int milliseconds)
{
    const BaseFuncServices& slots = getServices();
    // The switch is asked on each call, so a changed setting counts at once; only the value 1
    // permits vibration.
    if (slots.getVibrationSwitch && slots.getVibrationSwitch() == 1 && slots.vibrator)
        slots.vibrator(milliseconds);
}
