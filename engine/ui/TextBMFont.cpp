/*
 * Shows text in a bitmap font and falls back to a system-font label when no such font can be used.
 * Changing the font replaces the label, while changing the text updates the present one, so m_text
 * is kept in the widget to carry the string over to each new label. Both paths finish by handing
 * the label's size to the base class.
 */
#include "engine/ui/TextBMFont.h"

#include "engine/2d/Label.h"
#include "engine/base/Utf8.h"

namespace eng::ui {

TextBMFont::TextBMFont() = default;

TextBMFont* TextBMFont::create()
{
    return createAutoreleased<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    return createAutoreleased<TextBMFont>(text, fntFile);
}

bool TextBMFont::init()
{
    if (!Widget::init())
        return false;
    // Set before the first label is built, so that its measurement is already taken with the
    // widget following the text size.
    m_ignoreSize = true;
    rebuildRenderer();
    return true;
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile)
{
    if (!init())
        return false;
    setFntFile(fntFile);
    setString(text);
    return true;
}

void TextBMFont::rebuildRenderer()
{
    // On the first call from init there is no label yet to remove.
    if (m_renderer)
        removeProtectedChild(m_renderer, true);
    m_renderer = nullptr;
    // Cleared up front, so hasFont stays false for an empty name as well as for a font that fails
    // to load.
    m_fontLoaded = false;
    if (!m_fntFile.empty()) {
        m_renderer = Label::createWithBitmapFont(m_fntFile, m_text);
        m_fontLoaded = m_renderer != nullptr;
    }
    if (!m_renderer) {
        // Without a font the text is measured by the model.
        m_renderer = Label::createWithSystemFont(m_text, "", 12);
    }
    m_renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The negative order places the label behind protected children of order 0 or more.
    addProtectedChild(m_renderer, -1);
    updateContentSizeWithTextureSize(m_renderer->getContentSize());
}

void TextBMFont::setFntFile(const std::string& fntFile)
{
    // Even the same name builds a new label, so a pointer obtained from getRenderer earlier must
    // not be used after this call.
    m_fntFile = fntFile;
    rebuildRenderer();
}

void TextBMFont::setString(const std::string& text)
{
    m_text = text;
    m_renderer->setString(text);
    updateContentSizeWithTextureSize(m_renderer->getContentSize());
}

std::size_t TextBMFont::getStringLength() const
{
    return utf8::length(m_text);
}

Size TextBMFont::getVirtualRendererSize() const
{
    return m_renderer ? m_renderer->getContentSize() : Size();
}

Node* TextBMFont::getVirtualRenderer()
{
    return m_renderer;
}

void TextBMFont::onSizeChanged()
{
    Widget::onSizeChanged();
    if (!m_renderer)
        return;
    const Size& size = getContentSize();
    m_renderer->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* TextBMFont::createCloneInstance()
{
    return TextBMFont::create();
}

void TextBMFont::copySpecialProperties(Widget* model)
{
    auto* text = dynamic_cast<TextBMFont*>(model);
    if (!text)
        return;
    // Assigned directly, without setString: setFntFile builds the new label from m_text, so text
    // and font are measured together once.
    m_text = text->m_text;
    setFntFile(text->m_fntFile);
}

} // namespace eng::ui
