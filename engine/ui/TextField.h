/*
 * Declares an entry field that separates the stored text from the displayed one. getString gives
 * the real text and getDisplayedText what the label shows, which differ for a password or an empty
 * field. Length limit, password mask and touch area are settings that take part when text is
 * changed, shown or hit-tested. Editing calls report to the registered listener.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/2d/TextMetrics.h"
#include "engine/ui/Widget.h"

namespace eng {
class Label;
}

namespace eng::ui {

// Text entry on a label. Typing comes from code (insertText, deleteBackward); a tap attaches it.
class TextField : public Widget {
public:
    // The order is part of the interface: raise also passes these values on as integers 0 to 3, so
    // new ones belong at the end.
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    TextField();
    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // Fills in full opacity, alpha 255, and continues with the four-channel version.
    void setPlaceHolderColor(const Color3B& color) { setPlaceHolderColor(Color4B(color, 255)); }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return m_placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return m_fontName; }

    // Replaces the text and applies the enabled limit, but raises no event; use insertText where
    // the listener should hear of it.
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    std::size_t getStringLength() const;

    // Neither this nor setMaxLength touches text already present; the limit is applied at the next
    // setString or insertText.
    void setMaxLengthEnabled(bool enabled) { m_maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
    // Code points.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    // Takes the first code point of the given text as the mask sign and ignores an empty string.
    void setPasswordStyleText(const std::string& style);

    // The touch area is a rectangle of the touch size around the anchor point.
    void setTouchAreaEnabled(bool enabled) { m_useTouchArea = enabled; }
    bool isTouchAreaEnabled() const { return m_useTouchArea; }
    void setTouchSize(const Size& size) { m_touchSize = size; }
    const Size& getTouchSize() const { return m_touchSize; }
    // Uses the separate touch area when that is enabled and the base class test otherwise.
    bool hitTest(const Vec2& worldPoint) const override;

    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return m_hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return m_vAlignment; }

    // Keeps one listener; a later call replaces it, and an empty function removes it.
    void addEventListener(const ccTextFieldCallback& callback) { m_fieldCallback = callback; }

    // --- programmatic typing ---
    void attachWithIME();
    // Does nothing on a field that is not attached, so DETACH_WITH_IME follows an earlier attach.
    void detachWithIME();
    bool isAttached() const { return m_attached; }
    // Appends, cut at the maximum length when enabled; raises INSERT_TEXT when something was added.
    void insertText(const std::string& text);
    // Removes the last code point and raises DELETE_BACKWARD; an empty field stays silent.
    void deleteBackward();

    // Attaches the field when the touch ends while it is still highlighted and no parent has taken
    // the touch over.
    void onTouchEnded(Touch* touch, Event* event) override;
    Label* getRenderer() const { return m_renderer; }
    // What the label shows: the text (masked for passwords) or the placeholder.
    const std::string& getDisplayedText() const;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "TextField"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // Needed after any direct change to the text, placeholder, colours or mask, since the label
    // does not follow these fields by itself.
    void refreshLabel();
    void raise(EventType type);

    Label* m_renderer = nullptr;
    // The unmasked text in UTF-8; reading the label instead would give the mask or the
    // placeholder.
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName = "Thonburi";
    float m_fontSize = 10;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_placeholderColor = Color4B::GRAY;
    bool m_maxLengthEnabled = false;
    // Has no effect until m_maxLengthEnabled is set. A value of 0 then allows no text, and a
    // negative one sets no limit.
    int m_maxLength = 10;
    bool m_password = false;
    std::string m_passwordStyle = "*";
    bool m_useTouchArea = false;
    // Starts empty, so set a size before enabling the touch area.
    Size m_touchSize;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    // Changed before the matching event is raised, so listeners already see the new state.
    bool m_attached = false;
    ccTextFieldCallback m_fieldCallback;
};

} // namespace eng::ui
