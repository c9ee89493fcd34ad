/*
 * Declares a text widget that owns the settings for a label and lets the label hold the string and
 * its layout. Getters for font, colour and effects answer from the widget's fields, while those
 * for string, text area and alignment ask the label. The protected overrides connect it to the
 * size, press-state and clone handling of Widget.
 */
#pragma once

#include <string>

#include "engine/2d/TextMetrics.h"
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

// Text widget over a label; its size follows the text unless a text area size is set.
class Text : public Widget {
public:
    Text();
    // Records which kind of font the label ended up with; a TTF name that fails to load leaves
    // SYSTEM here.
    enum class Type { SYSTEM, TTF };

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    // Runs the plain init first and then applies font name, size and text; false means that the
    // base setup failed and no label was made.
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    std::size_t getStringLength() const;
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }
    Type getType() const { return m_type; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    // Stores the flag only; the label's scale changes at the next press-state change.
    void setTouchScaleChangeEnabled(bool enabled) { m_touchScaleChange = enabled; }
    bool isTouchScaleChangeEnabled() const { return m_touchScaleChange; }

    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    void enableOutline(const Color4B& color, int size = 1);
    void disableEffect();
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    int getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }

    Label* getRenderer() const { return m_renderer; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    // The description is "Label", not the class name, which matters to code that compares these
    // strings.
    std::string getDescription() const override { return "Label"; }

protected:
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // To be called after a change that can alter the label's measured size, so that the widget's
    // content size is worked out again.
    void labelChanged();

    // Null until init succeeds. The setters, and the getters that ask the label, need it to be
    // set.
    Label* m_renderer = nullptr;
    std::string m_fontName = "Arial";
    float m_fontSize = 10;
    Type m_type = Type::SYSTEM;
    Color4B m_textColor = Color4B::WHITE;
    bool m_touchScaleChange = false;
    float m_normalScale = 1;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    Color4B m_shadowColor = Color4B::BLACK;
    // Doubles as the outline switch: 0 means no outline, and a clone copies the outline only for a
    // value above 0.
    int m_outlineSize = 0;
    Color4B m_outlineColor = Color4B::BLACK;
};

} // namespace eng::ui
