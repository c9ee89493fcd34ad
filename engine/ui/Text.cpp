/*
 * Implements a text widget that passes its font, colour, alignment and effects on to one label.
 * The label holds the string itself, while the widget keeps its own copies of font, colour and
 * effect settings so that a clone can be set up from them. Changes that can alter the measured
 * size end in labelChanged, which reports the label's size to the base class; onSizeChanged then
 * fits and centres the label. init must succeed first, since the setters use the label without
 * checking it.
 */
#include "engine/ui/Text.h"

#include "engine/2d/Label.h"
#include "engine/base/Utf8.h"

namespace eng::ui {

Text::Text() = default;

Text* Text::create()
{
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return createAutoreleased<Text>(text, fontName, fontSize);
}

bool Text::init()
{
    if (!Widget::init())
        return false;
    // Created before any setter runs, because setFontName, setFontSize and setString all go
    // straight to this label.
    m_renderer = addTextRenderer(m_fontName, m_fontSize);
    return true;
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize)
{
    if (!init())
        return false;
    // The name comes first because it settles m_type, and setFontSize picks its label call by that
    // type.
    setFontName(fontName);
    setFontSize(fontSize);
    setString(text);
    return true;
}

void Text::setString(const std::string& text)
{
    // An unchanged string skips both the label update and the new size calculation.
    if (text == m_renderer->getString())
        return;
    m_renderer->setString(text);
    labelChanged();
}

const std::string& Text::getString() const
{
    return m_renderer->getString();
}

std::size_t Text::getStringLength() const
{
    // Counts code points, not bytes: "né" takes three bytes in UTF-8 but has length 2.
    return utf8::length(m_renderer->getString());
}

void Text::setFontSize(float size)
{
    m_fontSize = size;
    if (m_type == Type::TTF) {
        // The present configuration is read back and only its size replaced, so the font file and
        // other settings stay as they are.
        TTFConfig config = m_renderer->getTTFConfig();
        config.fontSize = size;
        m_renderer->setTTFConfig(config);
    } else {
        m_renderer->setSystemFontSize(size);
    }
    labelChanged();
}

void Text::setFontName(const std::string& name)
{
    m_fontName = name;
    // The name must be longer than the ending, so "a.ttf" counts as a font file and a bare ".ttf"
    // does not. Just the two spellings .ttf and .TTF match; "a.Ttf" is taken as a system font
    // name.
    bool ttf = name.size() > 4 && (name.compare(name.size() - 4, 4, ".ttf") == 0 || name.compare(name.size() - 4, 4, ".TTF") == 0);
    if (ttf) {
        TTFConfig config(name, m_fontSize);
        // A missing font file keeps the text measured by the model.
        m_type = m_renderer->setTTFConfig(config) ? Type::TTF : Type::SYSTEM;
        if (m_type == Type::SYSTEM)
            m_renderer->setSystemFontName(name);
    } else {
        m_type = Type::SYSTEM;
        m_renderer->setSystemFontName(name);
        m_renderer->setSystemFontSize(m_fontSize);
    }
    labelChanged();
}

void Text::setTextColor(const Color4B& color)
{
    m_textColor = color;
    m_renderer->setTextColor(color);
}

void Text::setTextAreaSize(const Size& size)
{
    m_renderer->setDimensions(size.width, size.height);
    // The custom size follows the area only when the widget is not sized by its text; otherwise
    // the area limits the label alone.
    if (!m_ignoreSize)
        m_customSize = size;
    labelChanged();
}

const Size& Text::getTextAreaSize() const
{
    return m_renderer->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment)
{
    m_renderer->setHorizontalAlignment(alignment);
}

TextHAlignment Text::getTextHorizontalAlignment() const
{
    return m_renderer->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment)
{
    m_renderer->setVerticalAlignment(alignment);
}

TextVAlignment Text::getTextVerticalAlignment() const
{
    return m_renderer->getVerticalAlignment();
}

void Text::enableShadow(const Color4B& color, const Size& offset, int blur)
{
    m_shadowEnabled = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_renderer->enableShadow(color, offset, blur);
}

void Text::enableOutline(const Color4B& color, int size)
{
    // Colour and size are kept as well as passed on, since copySpecialProperties reads them from
    // the model.
    m_outlineColor = color;
    m_outlineSize = size;
    m_renderer->enableOutline(color, size);
    labelChanged();
}

void Text::disableEffect()
{
    m_shadowEnabled = false;
    // Size 0 is the mark for "no outline", so a clone made after this call gets none.
    m_outlineSize = 0;
    m_renderer->disableEffect();
    labelChanged();
}

Size Text::getVirtualRendererSize() const
{
    return m_renderer->getContentSize();
}

Node* Text::getVirtualRenderer()
{
    return m_renderer;
}

void Text::labelChanged()
{
    updateContentSizeWithTextureSize(m_renderer->getContentSize());
}

void Text::onSizeChanged()
{
    Widget::onSizeChanged();
    // There is no label until init has created it, so a size change before that has nothing to
    // place.
    if (!m_renderer)
        return;
    const Size& size = getContentSize();
    // With a fixed widget size the label's text area is made equal to the widget. The comparison
    // avoids setting the same dimensions again.
    if (!m_ignoreSize && m_renderer->getDimensions() != size)
        m_renderer->setDimensions(size.width, size.height);
    // Puts the label in the middle of the widget: a 100 by 40 widget places it at (50, 20).
    m_renderer->setPosition(Vec2(size.width / 2, size.height / 2));
}

void Text::onPressStateChangedToNormal()
{
    if (m_touchScaleChange)
        m_renderer->setScale(m_normalScale);
}

void Text::onPressStateChangedToPressed()
{
    // With the normal scale of 1 the label grows to 1.1 while pressed. The value is set from
    // m_normalScale rather than added to the current scale, so repeated presses do not add up.
    if (m_touchScaleChange)
        m_renderer->setScale(m_normalScale + 0.1f);
}

Widget* Text::createCloneInstance()
{
    return Text::create();
}

void Text::copySpecialProperties(Widget* model)
{
    auto* text = dynamic_cast<Text*>(model);
    if (!text)
        return;
    // Font name before size, for the same reason as in init: the name decides whether the size
    // goes to the TTF configuration or to the system font.
    setFontName(text->m_fontName);
    setFontSize(text->m_fontSize);
    setTextColor(text->m_textColor);
    setTextAreaSize(text->getTextAreaSize());
    setTextHorizontalAlignment(text->getTextHorizontalAlignment());
    setTextVerticalAlignment(text->getTextVerticalAlignment());
    setTouchScaleChangeEnabled(text->m_touchScaleChange);
    // Effects are applied only where the model has them, so a plain model leaves the new label
    // without shadow or outline calls.
    if (text->m_shadowEnabled)
        enableShadow(text->m_shadowColor, text->m_shadowOffset);
    if (text->m_outlineSize > 0)
        enableOutline(text->m_outlineColor, text->m_outlineSize);
    setString(text->getString());
}

} // namespace eng::ui
