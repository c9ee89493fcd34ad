#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace eng {
class Label;
class Scale9Sprite;
} // namespace eng

// A continuous bar: background and fill are nine-slice sprites anchored middle left, so the
// bar grows to the right; the fill follows a percentage and is never narrower than a minimum.
class VexaProgressBar : public eng::Node {
public:
    static VexaProgressBar* create();

    void onEnter() override;

    void SetProgressBG(const std::string& frame, const eng::Rect& capInsets, const eng::Size& size);
    void SetProgressRes(const std::string& frame, const eng::Rect& capInsets);
    void SetProgressResPos(const eng::Vec2& point);
    void SetBaseWidth(float fullWidth, float minWidth);
    void SetProgress(int percent);

    void CreateLabelFnt(const std::string& fntFile, float unused);
    void CreateLabelSys(float fontSize, const eng::Color4B& color);
    void SetLabelFntKerning(float kerning);
    void SetLabelPosition(const eng::Vec2& point);
    void SetLabelString(const std::string& text);

    eng::Scale9Sprite* GetProgress() const { return m_pProgress; }
    eng::Label* GetLabel() const { return m_pLabel; }
    int GetProgressValue() const { return m_iProgress; }
    float GetMinWidth() const { return m_fMinWidth; }

private:
    void replaceLabel(eng::Label* label);
    void raiseMinWidth();

    eng::Scale9Sprite* m_pProgress = nullptr;
    float m_fBaseWidth = 0;
    float m_fMinWidth = 0;
    int m_iProgress = 0;
    std::string m_strProgressRes;
    eng::Rect m_rectCapInsets;
    eng::Label* m_pLabel = nullptr;
};
