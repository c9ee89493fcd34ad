/*
 * Implements a single text field with two labels, one for the text and one for the placeholder,
 * over a background picture. Setters store a value and call refreshLabels, which decides which
 * label shows and where. An editing session opens by touch or by the first edit, and endEditing
 * closes it; the delegate hears of the start, of each change made by editing, and of the end. The
 * text limit and deletion count UTF-8 characters, not bytes.
 */
#include "engine/ui/EditBox.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Utf8.h"
#include "engine/ui/UIPicture.h"

namespace eng::ui {

namespace {

// Appended once for each character of a password.
const char* const PASSWORD_DOT = "\xE2\x97\x8F";

} // namespace

EditBox::EditBox() = default;
EditBox::~EditBox() = default;

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite*, Scale9Sprite*)
{
    return createAutoreleased<EditBox>(size, normalBackground);
}

EditBox* EditBox::create(const Size& size, const std::string& normalBackground, TextureResType type)
{
    return createAutoreleased<EditBox>(size, normalBackground, type);
}

bool EditBox::init()
{
    if (!Widget::init())
        return false;
    m_label = Label::createWithSystemFont("", m_fontName, static_cast<float>(m_fontSize));
    m_placeholderLabel = Label::createWithSystemFont("", m_placeholderFontName, static_cast<float>(m_placeholderFontSize));
    addProtectedChild(m_label, 1);
    addProtectedChild(m_placeholderLabel, 1);
    setTouchEnabled(true);
    refreshLabels();
    return true;
}

bool EditBox::init(const Size& size, Scale9Sprite* normalBackground)
{
    if (!init())
        return false;
    // Without a background an empty picture is used, so layout and cloning need no special case.
    m_background = normalBackground ? normalBackground : createPictureRenderer();
    m_background->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(m_background, -1);
    // Comes last because the size change places the background and labels through onSizeChanged.
    setContentSize(size);
    return true;
}

bool EditBox::init(const Size& size, const std::string& normalBackground, TextureResType type)
{
    Scale9Sprite* background = createPictureRenderer();
    Size textureSize;
    loadPicture(background, normalBackground, type, textureSize);
    // The box keeps the size given by the caller, so the picture has to stretch to it; the loaded
    // texture size is not used.
    background->setScale9Enabled(true);
    return init(size, background);
}

// ---------------------------------------------------------------- text

std::string EditBox::cutToMaxLength(const std::string& text) const
{
    // Zero or a negative limit means no limit. With a limit of 3, "abcde" becomes "abc".
    if (m_maxLength <= 0)
        return text;
    return utf8::prefix(text, static_cast<std::size_t>(m_maxLength));
}

// Setting text from code cuts it to the limit but does not notify the delegate, unlike insertText
// and deleteBackward.
void EditBox::setText(const std::string& text)
{
    m_text = cutToMaxLength(text);
    refreshLabels();
}

std::string EditBox::getDisplayedText() const
{
    // The placeholder is returned as it is, even for a password field, since only typed text is
    // masked.
    if (m_text.empty())
        return m_placeholder;
    if (m_inputFlag != InputFlag::PASSWORD)
        return m_text;
    std::string dots;
    // Counts characters, so a letter of several bytes still gives one dot: "abc" gives three.
    for (std::size_t i = utf8::length(m_text); i > 0; --i)
        dots += PASSWORD_DOT;
    return dots;
}

void EditBox::setInputFlag(InputFlag flag)
{
    m_inputFlag = flag;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    m_placeholder = text;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& name, int size)
{
    setPlaceholderFontName(name);
    setPlaceholderFontSize(size);
}

void EditBox::setPlaceholderFontName(const std::string& name)
{
    m_placeholderFontName = name;
    m_placeholderLabel->setSystemFontName(name);
    refreshLabels();
}

void EditBox::setPlaceholderFontSize(int size)
{
    m_placeholderFontSize = size;
    m_placeholderLabel->setSystemFontSize(static_cast<float>(size));
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color3B& color)
{
    // Colours without alpha are taken as fully opaque.
    setPlaceholderFontColor(Color4B(color, 255));
}

void EditBox::setPlaceholderFontColor(const Color4B& color)
{
    m_placeholderColor = color;
    m_placeholderLabel->setTextColor(color);
}

void EditBox::setFont(const std::string& name, int size)
{
    setFontName(name);
    setFontSize(size);
}

void EditBox::setFontName(const std::string& name)
{
    m_fontName = name;
    m_label->setSystemFontName(name);
    refreshLabels();
}

void EditBox::setFontSize(int size)
{
    m_fontSize = size;
    m_label->setSystemFontSize(static_cast<float>(size));
    refreshLabels();
}

void EditBox::setFontColor(const Color3B& color)
{
    setFontColor(Color4B(color, 255));
}

void EditBox::setFontColor(const Color4B& color)
{
    m_fontColor = color;
    m_label->setTextColor(color);
}

void EditBox::SetGravity(int gravity)
{
    // 1 centres the text; other values are stored as 0, which aligns it left.
    m_gravity = gravity == 1 ? 1 : 0;
    refreshLabels();
}

void EditBox::refreshLabels()
{
    // A size change may arrive before init has created the labels.
    if (!m_label)
        return;
    bool empty = m_text.empty();
    // getDisplayedText would return the placeholder for empty text, but that belongs to the other
    // label, so this one is cleared.
    m_label->setString(empty ? std::string() : getDisplayedText());
    m_placeholderLabel->setString(m_placeholder);
    m_label->setVisible(!empty);
    m_placeholderLabel->setVisible(empty);
    const Size& size = getContentSize();
    // Anchor and position change together. In a 200 by 40 box, centred text sits at (100, 20) by
    // its middle and left-aligned text at (0, 20) by its left edge.
    Vec2 anchor = m_gravity == 1 ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f);
    Vec2 position = m_gravity == 1 ? Vec2(size.width / 2, size.height / 2) : Vec2(0, size.height / 2);
    TextHAlignment alignment = m_gravity == 1 ? TextHAlignment::CENTER : TextHAlignment::LEFT;
    for (Label* label : {m_label, m_placeholderLabel}) {
        label->setAnchorPoint(anchor);
        label->setPosition(position);
        label->setHorizontalAlignment(alignment);
    }
}

void EditBox::onSizeChanged()
{
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    if (m_background) {
        m_background->setContentSize(size);
        m_background->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    refreshLabels();
}

// ---------------------------------------------------------------- editing

void EditBox::onTouchEnded(Touch* touch, Event* event)
{
    // Read before the base handler runs, since that call may change the highlight.
    bool inside = isHighlighted() && !isTouchCancelledByParent();
    // The base handler can run code that removes this box. The extra reference keeps it alive for
    // the isRunning test, which then stops the keyboard from opening on a removed box.
    retain();
    Widget::onTouchEnded(touch, event);
    if (inside && isRunning())
        openKeyboard();
    release();
}

void EditBox::openKeyboard()
{
    // An open session is left alone, so the delegate hears of one beginning per session.
    if (m_editing)
        return;
    m_editing = true;
    if (m_delegate)
        m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::insertText(const std::string& text)
{
    openKeyboard();
    // The limit applies to the joined text. With a limit of 3, adding "d" to "abc" changes
    // nothing, and the delegate is not told.
    std::string next = cutToMaxLength(m_text + text);
    if (next == m_text)
        return;
    m_text = next;
    refreshLabels();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::deleteBackward()
{
    openKeyboard();
    std::size_t count = utf8::length(m_text);
    if (count == 0)
        return;
    // Drops one whole character, however many bytes it takes, so the text stays valid UTF-8.
    m_text = utf8::prefix(m_text, count - 1);
    refreshLabels();
    if (m_delegate)
        m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::simulateReturn()
{
    // endEditing ignores a closed box, so a session is opened first to make the return reach the
    // delegate.
    openKeyboard();
    endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
}

void EditBox::closeKeyboard()
{
    endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN);
}

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action)
{
    if (!m_editing)
        return;
    // Cleared before the callbacks, so a delegate that calls closeKeyboard from one of them does
    // not end the session twice.
    m_editing = false;
    if (!m_delegate)
        return;
    // Keeps the box alive if a callback drops the last other reference. The order is end with
    // action, end, then return, the last only for RETURN.
    retain();
    m_delegate->editBoxEditingDidEndWithAction(this, action);
    m_delegate->editBoxEditingDidEnd(this);
    if (action == EditBoxDelegate::EditBoxEndAction::RETURN)
        m_delegate->editBoxReturn(this);
    release();
}

// ---------------------------------------------------------------- clone

Widget* EditBox::createCloneInstance()
{
    // The null background makes init create an empty picture, and the size is taken from this box.
    return createAutoreleased<EditBox>(getContentSize(), static_cast<Scale9Sprite*>(nullptr));
}

void EditBox::copySpecialProperties(Widget* model)
{
    auto* box = dynamic_cast<EditBox*>(model);
    if (!box)
        return;
    setFont(box->m_fontName, box->m_fontSize);
    setFontColor(box->m_fontColor);
    setPlaceholderFont(box->m_placeholderFontName, box->m_placeholderFontSize);
    setPlaceholderFontColor(box->m_placeholderColor);
    setPlaceHolder(box->m_placeholder);
    // The limit is set before the text, because setText cuts to the limit in force at that moment.
    setMaxLength(box->m_maxLength);
    setInputMode(box->m_inputMode);
    setInputFlag(box->m_inputFlag);
    setReturnType(box->m_returnType);
    SetGravity(box->m_gravity);
    setText(box->m_text);
    setDelegate(box->m_delegate);
}

} // namespace eng::ui
