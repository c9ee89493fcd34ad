#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace eng {
class SpriteBatchNode;
}

// A short text, as a rule a number, drawn with glyphs cut from one character-map picture: a
// strip of equal cells, one per character of the list. Each character may get extra width.
// Numbers can roll from one value to another in steps driven once per frame by the owner.
class LabelAsciiEx : public eng::Node {
public:
    static constexpr int kMaxChars = 50;
    static constexpr int kBatchCapacity = 50;
    enum Alignment { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
    enum RollState { ROLL_STEPPED = 0, ROLL_END = 1, ROLL_WAIT = 2 };

    // Extra widths all 0, centred.
    static LabelAsciiEx* CreateLableAscIIEx(const char* image, const char* chars);
    // Extra width of character i of the list is widths[i].
    static LabelAsciiEx* CreateLableAscIIEx(const char* image, const char* chars, const int* widths, int alignment);
    // The same extra width for every character.
    static LabelAsciiEx* CreateLableAscIIEx(const char* image, const char* chars, int width, int alignment);

    void onEnter() override;

    // At most 49 characters; kept until the label enters the screen when it has no batch yet.
    void SetString(const char* text);
    void SetNum(int n, const char* format = nullptr, bool plusSign = false);
    void ShowRollingNum(int from, int to, int framesPerStep, int frames, const char* format = nullptr);
    // 1: at the end, 2: waiting for the next step, 0: stepped.
    int UpdateRolling();
    float GetWidth();
    // Index of the character in the list with its cell; -1 when it is 0 or not listed.
    int GetWordRectInImg(char ch, eng::Rect& rect) const;
    float GetStringPosX(float width) const;

    // Colour and opacity go to every glyph sprite.
    void setColor(const eng::Color3B& color) override;
    const eng::Color3B& getColor() const override { return m_color; }
    const eng::Color3B& getDisplayedColor() const override { return m_color; }
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_opacity; }
    uint8_t getDisplayedOpacity() const override { return m_opacity; }
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() const override { return m_bOpacityModifyRGB; }
    void setCascadeColorEnabled(bool enabled) override { m_bCascadeColor = enabled; }
    bool isCascadeColorEnabled() const override { return m_bCascadeColor; }
    void setCascadeOpacityEnabled(bool enabled) override { m_bCascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const override { return m_bCascadeOpacity; }
    void updateDisplayedColor(const eng::Color3B&) override {}
    void updateDisplayedOpacity(uint8_t) override {}

    int GetCurNum() const { return m_iCurNum; }
    int GetRollTo() const { return m_iRollTo; }
    int GetRollStep() const { return m_iRollStep; }
    float GetTotalWidth() const { return m_fTotalWidth; }
    const eng::Size& GetCharSize() const { return m_sizeChar; }
    eng::SpriteBatchNode* GetBatchNode() const { return m_pBatchNode; }
    // The characters shown by the glyph sprites, up to the first empty position.
    std::string GetShownText() const;

private:
    LabelAsciiEx(const char* image, const char* chars, int alignment);
    int listLength() const;
    int indexOf(char ch) const;
    void forEachGlyph(const std::function<void(eng::Node*)>& fn) const;
    const char* storedFormat() const;

    int32_t m_iAlignment = ALIGN_CENTER;
    int32_t m_iCharSpace[kMaxChars] = {0};
    char m_szCharList[kMaxChars] = {0};
    char m_szImageFile[128] = {0};
    eng::Size m_sizeChar;
    eng::SpriteBatchNode* m_pBatchNode = nullptr;
    char m_szShowChars[kMaxChars] = {0};
    char m_szPendingText[kMaxChars] = {0};
    int32_t m_iCurNum = 0;
    float m_fTotalWidth = 0;
    uint32_t m_uRollFrame = 0;
    int32_t m_iRollTo = 0;
    int32_t m_iRollFramesPerStep = 1;
    int32_t m_iRollStep = 1;
    char m_szNumFormat[10] = {0};
    eng::Color3B m_color = eng::Color3B::WHITE;
    uint8_t m_opacity = 255;
    bool m_bOpacityModifyRGB = false;
    bool m_bCascadeColor = false;
    bool m_bCascadeOpacity = false;
};
