#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"

namespace eng {
class Scale9Sprite;
}

// A timed message box over a table game's view, one per game and process: the common show
// steps, the splitting and wrapping of a text, the count-down on timer 100 and the closing.
// Each game lays out its own box.
class TableWordTips : public TKGameLayer {
public:
    static constexpr int kTimer = 100;
    static constexpr const char* kFont = "Arial";
    static constexpr const char* kLineMark = "!@";

    // A text broken into the lines of its box.
    struct Lines {
        std::vector<std::string> lines;
        float lineHeight = 0; // one line of the whole text
        float oneWidth = 0;   // the whole text on one line
        bool split = false;   // broken at "!@"
        bool wrapped = false; // wider than the maximum width, wrapped
    };

    void CloseGameWordTips(bool fade);
    void CallFuncClose();
    void OnTimer(int id) override;
    // Leaving the holder forgets it, so a later close never reaches a holder that is gone.
    void onExit() override;

    eng::Scale9Sprite* GetBox() const { return m_pBox; }
    float GetSecondsLeft() const { return m_fSeconds; }
    TKGameLayer* GetOwner() const { return m_pOwner; }
    TKGameLayer* GetHolder() const { return m_pParent; }

    static eng::Size LabelSize(const std::string& text, float fontSize);

protected:
    TableWordTips(float maxWidth, float fontSize);

    // The common steps; false when nothing is to be shown.
    bool BeginShow(TKGameLayer* owner, float seconds, eng::Vec2 position, int zOrder, TKGameLayer* parent);
    // Runs once owner and parent are stored, before the parent's running state is tested.
    virtual void OnHolderStored() {}
    // The seconds ran out: a fading close.
    virtual void OnTimeUp() { CloseGameWordTips(true); }
    Lines BreakText(const std::string& text) const;
    void FadeBoxIn(eng::Node* content);

    float m_fMaxWidth;
    float m_fFontSize;
    float m_fSeconds = 0;
    eng::Scale9Sprite* m_pBox = nullptr;
    TKGameLayer* m_pOwner = nullptr;
    TKGameLayer* m_pParent = nullptr;

private:
    void RemoveFromHolder();
};
