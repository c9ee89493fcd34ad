/*
 * Implements an entry field whose real text lives in m_text, while the label shows that text, a
 * mask or the placeholder. Changes to text, colour or font pass through refreshLabel, which
 * chooses what to show and updates the widget size. Typing is driven by insertText and
 * deleteBackward, and a completed tap marks the field as attached. These actions report through
 * raise, whereas setString changes the text silently.
 */
#include "engine/ui/TextField.h"

#include "engine/2d/Label.h"
#include "engine/base/Utf8.h"

namespace eng::ui {

TextField::TextField() = default;

TextField* TextField::create()
{
    return createAutoreleased<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    return createAutoreleased<TextField>(placeholder, fontName, fontSize);
}

bool TextField::init()
{
    if (!Widget::init())
        return false;
    m_renderer = addTextRenderer(m_fontName, m_fontSize);
    // Lets the field take part in touch handling, which the tap in onTouchEnded depends on.
    setTouchEnabled(true);
    return true;
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize)
{
    if (!init())
        return false;
    setFontName(fontName);
    setFontSize(fontSize);
    setPlaceHolder(placeholder);
    return true;
}

// ---------------------------------------------------------------- looks

void TextField::setPlaceHolder(const std::string& text)
{
    m_placeholder = text;
    refreshLabel();
}

void TextField::setPlaceHolderColor(const Color4B& color)
{
    m_placeholderColor = color;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color)
{
    m_textColor = color;
    refreshLabel();
}

void TextField::setFontSize(float size)
{
    m_fontSize = size;
    m_renderer->setSystemFontSize(size);
    refreshLabel();
}

void TextField::setFontName(const std::string& name)
{
    m_fontName = name;
    m_renderer->setSystemFontName(name);
    refreshLabel();
}

void TextField::setPasswordEnabled(bool enabled)
{
    m_password = enabled;
    refreshLabel();
}

void TextField::setPasswordStyleText(const std::string& style)
{
    // An empty style is ignored, since it would mask every password as an empty label.
    if (style.empty())
        return;
    // Keeps just the first code point, so "ab" becomes "a" and the mask has one sign per code
    // point of the text.
    m_passwordStyle = utf8::prefix(style, 1);
    refreshLabel();
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_hAlignment = alignment;
    m_renderer->setHorizontalAlignment(alignment);
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment)
{
    m_vAlignment = alignment;
    m_renderer->setVerticalAlignment(alignment);
}

const std::string& TextField::getDisplayedText() const
{
    return m_renderer->getString();
}

void TextField::refreshLabel()
{
    // Lets the setters that touch no label directly run before init has created one.
    if (!m_renderer)
        return;
    std::string shown = m_text;
    // The choice rests on the real text, so an empty password field shows its placeholder unmasked
    // and in the placeholder colour.
    if (m_text.empty()) {
        shown = m_placeholder;
        m_renderer->setTextColor(m_placeholderColor);
    } else {
        m_renderer->setTextColor(m_textColor);
        if (m_password) {
            shown.clear();
            // Counts code points rather than bytes: "añb" is four bytes long but is masked as
            // "***".
            for (std::size_t i = utf8::length(m_text); i > 0; --i)
                shown += m_passwordStyle;
        }
    }
    m_renderer->setString(shown);
    updateContentSizeWithTextureSize(m_renderer->getContentSize());
}

Size TextField::getVirtualRendererSize() const
{
    return m_renderer->getContentSize();
}

Node* TextField::getVirtualRenderer()
{
    return m_renderer;
}

void TextField::onSizeChanged()
{
    Widget::onSizeChanged();
    if (!m_renderer)
        return;
    const Size& size = getContentSize();
    // With a fixed widget size the label lays its text out in that area; otherwise the label's own
    // size determines the widget and must not be pinned here.
    if (!m_ignoreSize)
        m_renderer->setDimensions(size.width, size.height);
    m_renderer->setPosition(Vec2(size.width / 2, size.height / 2));
}

bool TextField::hitTest(const Vec2& worldPoint) const
{
    if (!m_useTouchArea)
        return Widget::hitTest(worldPoint);
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    // Spreads the size difference by the anchor. A 100 by 40 field with a 200 by 80 touch size and
    // anchor (0.5, 0.5) gets origin (-50, -20), so the area reaches 50 past the left and right
    // edges and 20 past the other two. With anchor (0, 0) it starts at the field's own corner.
    Rect area((size.width - m_touchSize.width) * anchor.x, (size.height - m_touchSize.height) * anchor.y,
              m_touchSize.width, m_touchSize.height);
    return area.containsPoint(convertToNodeSpace(worldPoint));
}

// ---------------------------------------------------------------- text

std::size_t TextField::getStringLength() const
{
    return utf8::length(m_text);
}

void TextField::setString(const std::string& text)
{
    m_text = text;
    // A negative maximum means no limit even when the limit is enabled; the check also keeps it
    // from turning into a huge unsigned count in the cast.
    if (m_maxLengthEnabled && m_maxLength >= 0)
        m_text = utf8::prefix(m_text, static_cast<std::size_t>(m_maxLength));
    refreshLabel();
}

void TextField::insertText(const std::string& text)
{
    // The joined string is cut, not the addition: with a limit of 10 and 8 code points present,
    // adding "abcd" keeps "ab".
    std::string next = m_text + text;
    if (m_maxLengthEnabled && m_maxLength >= 0)
        next = utf8::prefix(next, static_cast<std::size_t>(m_maxLength));
    // A full field or an empty addition changes nothing, so neither the label nor the listener is
    // bothered.
    if (next == m_text)
        return;
    m_text = next;
    refreshLabel();
    raise(EventType::INSERT_TEXT);
}

void TextField::deleteBackward()
{
    std::size_t count = utf8::length(m_text);
    if (count == 0)
        return;
    // Removes a whole code point: "né" becomes "n", although the last sign takes two bytes.
    m_text = utf8::prefix(m_text, count - 1);
    refreshLabel();
    raise(EventType::DELETE_BACKWARD);
}

void TextField::attachWithIME()
{
    if (m_attached)
        return;
    // Set before the event goes out, so a listener that calls attachWithIME again returns at once
    // instead of recursing.
    m_attached = true;
    raise(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME()
{
    if (!m_attached)
        return;
    m_attached = false;
    raise(EventType::DETACH_WITH_IME);
}

void TextField::onTouchEnded(Touch* touch, Event* event)
{
    // Read before the base handler runs, so that its own changes to the touch state cannot affect
    // the decision.
    bool inside = isHighlighted() && !isTouchCancelledByParent();
    // Holds a reference until the end, because a listener called on the way may remove the field
    // from its parent and drop the last other one.
    retain();
    Widget::onTouchEnded(touch, event);
    if (inside)
        attachWithIME();
    release();
}

void TextField::raise(EventType type)
{
    if (m_fieldCallback)
        m_fieldCallback(this, type);
    // The second listener takes the event as a plain number, for example 2 for INSERT_TEXT.
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(type));
}

// ---------------------------------------------------------------- clone

Widget* TextField::createCloneInstance()
{
    return TextField::create();
}

void TextField::copySpecialProperties(Widget* model)
{
    auto* field = dynamic_cast<TextField*>(model);
    if (!field)
        return;
    setFontName(field->m_fontName);
    setFontSize(field->m_fontSize);
    setTextColor(field->m_textColor);
    setPlaceHolderColor(field->m_placeholderColor);
    setPlaceHolder(field->m_placeholder);
    setMaxLengthEnabled(field->m_maxLengthEnabled);
    setMaxLength(field->m_maxLength);
    setPasswordEnabled(field->m_password);
    // Needs no refresh of its own, because the setString below rebuilds the mask with it.
    m_passwordStyle = field->m_passwordStyle;
    setTouchAreaEnabled(field->m_useTouchArea);
    setTouchSize(field->m_touchSize);
    setTextHorizontalAlignment(field->m_hAlignment);
    setTextVerticalAlignment(field->m_vAlignment);
    // Comes after the length limit and the password settings, so that the text is cut and shown by
    // the copied rules. The attached state is not copied.
    setString(field->m_text);
    m_fieldCallback = field->m_fieldCallback;
}

} // namespace eng::ui
