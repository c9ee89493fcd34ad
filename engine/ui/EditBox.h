/*
 * Declares a one-line text entry widget whose content is changed from code, together with the
 * listener interface that follows an edit session. Text enters through setText or, during a
 * session, through insertText and deleteBackward; m_text holds the real string, while
 * getDisplayedText works out what is shown. A session is tracked by m_editing: openKeyboard or a
 * tap starts it and simulateReturn ends it. Fonts, colours, the length limit and the placeholder
 * are kept as plain members beside the labels.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
// Forward declarations are enough because this header only handles pointers to Label and
// Scale9Sprite; code that calls into them needs the full types.
class Label;
class Scale9Sprite;
}

namespace eng::ui {

class EditBox;

// Told about an edit session: begin, every text change, end, then return.
class EditBoxDelegate {
public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };
    // Virtual so that a listener deleted through this base pointer runs its own destructor.
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    // The one callback without a default body, so a listener must implement it even when it cares
    // only about text changes.
    virtual void editBoxReturn(EditBox*) = 0;
};

// Single text entry over a nine-slice background. There is no keyboard: typing comes from
// code (insertText, deleteBackward, simulateReturn) and is not filtered by the input mode.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // The box stores a single flag, so these exclude each other: choosing PASSWORD replaces a
    // capitalisation flag instead of adding to it.
    enum class InputFlag { PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS, LOWERCASE_ALL_CHARACTERS };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    EditBox();
    ~EditBox() override;
    static EditBox* create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    static EditBox* create(const Size& size, const std::string& normalBackground,
                           TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const Size& size, Scale9Sprite* normalBackground);
    bool init(const Size& size, const std::string& normalBackground, TextureResType type);

    void setText(const std::string& text);
    // Gives the real text even for a password box, so use getDisplayedText for anything put on
    // screen. The reference follows later edits; copy it to keep an old value.
    const std::string& getText() const { return m_text; }
    // What the box shows: the text (dots for passwords) or the placeholder when empty.
    std::string getDisplayedText() const;

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFont(const std::string& name, int size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return m_placeholderColor; }
    int getPlaceholderFontSize() const { return m_placeholderFontSize; }

    void setFont(const std::string& name, int size);
    void setFontName(const std::string& name);
    void setFontSize(int size);
    void setFontColor(const Color3B& color);
    void setFontColor(const Color4B& color);
    const std::string& getFontName() const { return m_fontName; }
    int getFontSize() const { return m_fontSize; }
    const Color4B& getFontColor() const { return m_fontColor; }

    // Code points; -1 or 0: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    // Zero or a negative result stands for no limit, so test for that before comparing a length
    // with it. As the limit counts code points, getText().size() can be larger than this number
    // when characters take several bytes.
    int getMaxLength() const { return m_maxLength; }
    // Stores the mode and nothing else; text already in the box stays as it is.
    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    // 0: text on the left, 1: centred.
    void SetGravity(int gravity);
    int getGravity() const { return m_gravity; }

    // Keeps the bare pointer without taking a reference. The listener must stay alive while it is
    // set, so pass null before destroying it.
    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // --- programmatic typing ---
    // Starts editing (a tap on the box does the same).
    void openKeyboard();
    bool isEditing() const { return m_editing; }
    // Appends at the end, cut at the maximum length; starts editing when needed.
    void insertText(const std::string& text);
    void deleteBackward();
    // Return key: ends editing (did end, then return).
    void simulateReturn();
    void closeKeyboard();

    Scale9Sprite* getBackgroundSprite() const { return m_background; }
    Label* getTextLabel() const { return m_label; }
    Label* getPlaceholderLabel() const { return m_placeholderLabel; }
    std::string getDescription() const override { return "EditBox"; }

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void refreshLabels();
    void endEditing(EditBoxDelegate::EditBoxEndAction action);
    // Returns a shortened copy and, being const, leaves m_text alone; the caller has to store the
    // result.
    std::string cutToMaxLength(const std::string& text) const;

public:
    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    // The three node pointers are null from construction until they are assigned, so code that can
    // run before that has to check them.
    Scale9Sprite* m_background = nullptr;
    Label* m_label = nullptr;
    Label* m_placeholderLabel = nullptr;
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName = "Arial";
    int m_fontSize = 20;
    Color4B m_fontColor = Color4B::WHITE;
    std::string m_placeholderFontName = "Arial";
    int m_placeholderFontSize = 20;
    // Grey against the white of m_fontColor, so by default a hint can be told from typed text.
    Color4B m_placeholderColor = Color4B::GRAY;
    int m_maxLength = -1;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
    int m_gravity = 0;
    bool m_editing = false;
    EditBoxDelegate* m_delegate = nullptr;
};

} // namespace eng::ui
