/*
 * Records text, font, layout and effect settings on a node and turns them into measured lines and
 * a size only when someone asks. Most setters store a value and mark the label dirty; the getters
 * that depend on the result go through updateContent, which packs the settings with getTextStyle,
 * has TextMetrics fill m_layout and hands the size to Node. The factories run the same setters on
 * a new label, font first, so a missing font ends creation before the text is set. Several setters
 * in a row therefore cost one measurement.
 */
#include "engine/2d/Label.h"


#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/files/Files.h"

namespace eng {

namespace {

void reportMissingFont(const std::string& name)
{
    if (firstReport("font:" + name)) log("Label: font file \"%s\" not found", name.c_str());
}

// An empty name is refused before the file lookup and reported like a missing file.
bool fontFileExists(const std::string& file)
{
    if (!file.empty() && Files::getInstance()->isFileExist(file)) return true;
    reportMissingFont(file);
    return false;
}

// Keeps the trailing slash so a file name can be appended directly: "fonts/a.fnt" gives "fonts/",
// and "a.fnt" gives an empty string.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The callback runs only after Label::init succeeded. On success the label is autoreleased, so a
// caller who keeps it must retain it; on failure it is deleted here, before any pool knows of it.
template <typename Init>
Label* makeLabel(Init init)
{
    Label* label = new Label();
    if (label->init() && init(label)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

} // namespace

Label* Label::create()
{
    return makeLabel([](Label*) { return true; });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return makeLabel([&](Label* label) {
        label->setSystemFontName(font);
        label->setSystemFontSize(fontSize);
        label->setDimensions(dimensions.width, dimensions.height);
        label->setAlignment(hAlignment, vAlignment);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    return makeLabel([&](Label* label) {
        // The font is the only step that can fail here, so it runs before the others; returning
        // false makes makeLabel delete the label.
        if (!label->setTTFConfig(TTFConfig(fontFile, fontSize))) return false;
        label->setDimensions(dimensions.width, dimensions.height);
        label->setAlignment(hAlignment, vAlignment);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth)
{
    return makeLabel([&](Label* label) {
        if (!label->setTTFConfig(config)) return false;
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setAlignment(hAlignment);
        label->setString(text);
        return true;
    });
}

Label* Label::createWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                                   int maxLineWidth, const Vec2& imageOffset)
{
    return makeLabel([&](Label* label) {
        if (!label->setBitmapFontFile(fntFile, imageOffset)) return false;
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
        label->setAlignment(hAlignment);
        label->setString(text);
        return true;
    });
}

bool Label::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Room for the usual texts from the start: a label made empty takes its first text
    // without allocating.
    m_layout.lines.reserve(kLinesKept);
    // m_dirty starts out true, but this call also raises worldDirty for the next visit.
    markDirty();
    return true;
}

void Label::setString(const std::string& text)
{
    // Setting the same text again keeps the current layout, so callers may do it every frame
    // without a new measurement.
    if (text == m_string) return;
    m_string = text;
    markDirty();
}

int Label::getStringLength() const
{
    return static_cast<int>(utf8::length(m_string));
}

// Reads the measured layout, so a pending change is laid out first.
int Label::getStringNumLines() const
{
    return static_cast<int>(getLayout().lines.size());
}

void Label::setSystemFontName(const std::string& font)
{
    m_systemFontName = font;
    m_type = LabelType::STRING_TEXTURE;
    markDirty();
}

// Does not switch the label type: on a TTF or bitmap label the size is stored but getFontSize
// keeps returning the size of the active font.
void Label::setSystemFontSize(float size)
{
    m_systemFontSize = size;
    markDirty();
}

bool Label::setTTFConfig(const TTFConfig& config)
{
    // Checked before any member is written, so a failed call leaves the old font and type as they
    // were.
    if (!fontFileExists(config.fontFilePath)) return false;
    m_ttfConfig = config;
    m_type = LabelType::TTF;
    // Only a positive outline in the config takes effect; with 0 an outline enabled earlier stays.
    // The four style flags below are copied either way, so they replace earlier enableBold and
    // similar calls.
    if (config.outlineSize > 0) {
        m_outlineSize = static_cast<float>(config.outlineSize);
        m_effect = LabelEffect::OUTLINE;
    }
    m_italics = config.italics;
    m_bold = config.bold;
    m_underline = config.underline;
    m_strikethrough = config.strikethrough;
    markDirty();
    return true;
}

bool Label::setBitmapFontFile(const std::string& fntFile, const Vec2& imageOffset, float fontSize)
{
    BitmapFont* font = fntFile.empty() ? nullptr : BitmapFont::create(fntFile);
    if (font == nullptr) {
        reportMissingFont(fntFile);
        return false;
    }
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& page : font->getPageFiles()) {
        // Page names are relative to the font's folder: page "a.png" of "fonts/a.fnt" is loaded as
        // "fonts/a.png". A page without a texture is skipped and the font is still accepted.
        Texture2D* texture = TextureCache::getInstance()->addImage(directoryOf(font->getPath()) + page);
        if (texture) pages.emplace_back(texture);
    }
    m_bitmapFont.reset(font);
    m_bitmapPages = std::move(pages);
    m_bitmapFontFile = fntFile;
    m_imageOffset = imageOffset;
    // A size of 0, the default argument, or below picks the font's own size, dropping one set
    // earlier with setBitmapFontSize.
    m_bitmapFontSize = fontSize > 0 ? fontSize : font->getFontSize();
    m_type = LabelType::BMFONT;
    markDirty();
    return true;
}

void Label::setBitmapFontSize(float size)
{
    // Zero and negative sizes are ignored and the old size stays, unlike the width and height
    // setters, which store them as 0.
    if (size <= 0) return;
    m_bitmapFontSize = size;
    markDirty();
}

float Label::getBitmapFontSize() const
{
    return m_bitmapFontSize;
}

float Label::getFontSize() const
{
    switch (m_type) {
    case LabelType::BMFONT:
        return m_bitmapFontSize;
    case LabelType::TTF:
        return m_ttfConfig.fontSize;
    default:
        return m_systemFontSize;
    }
}

float Label::getRenderingFontSize() const
{
    return getLayout().fontSize;
}

void Label::setDimensions(float width, float height)
{
    // The raw arguments are compared with the stored, clamped values. setDimensions(-5, 20) stores
    // 0 × 20; repeating it finds -5 different from 0 and marks the label dirty again, with the
    // same result.
    if (width == m_dimensions.width && height == m_dimensions.height) return;
    m_dimensions = Size(width > 0 ? width : 0, height > 0 ? height : 0);
    markDirty();
}

void Label::setMaxLineWidth(float width)
{
    m_maxLineWidth = width > 0 ? width : 0;
    markDirty();
}

void Label::enableWrap(bool enable)
{
    m_wrap = enable;
    markDirty();
}

void Label::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_lineBreakWithoutSpace = breakWithoutSpace;
    markDirty();
}

void Label::setOverflow(Overflow overflow)
{
    m_overflow = overflow;
    markDirty();
}

void Label::setAlignment(TextHAlignment hAlignment)
{
    setAlignment(hAlignment, m_vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    markDirty();
}

void Label::setLineSpacing(float spacing)
{
    m_lineSpacing = spacing;
    markDirty();
}

void Label::setLineHeight(float height)
{
    m_lineHeight = height > 0 ? height : 0;
    markDirty();
}

// Returns the height used by the measured layout, not the m_lineHeight override, which may be 0.
float Label::getLineHeight() const
{
    return getLayout().lineHeight;
}

void Label::setAdditionalKerning(float kerning)
{
    m_kerning = kerning;
    markDirty();
}

// The shadow is not part of TextStyle, so the layout stays valid and nothing is marked dirty. Glow
// works the same way.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius)
{
    m_shadowEnabled = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_shadowBlur = blurRadius;
    m_effect = LabelEffect::SHADOW;
}

void Label::enableOutline(const Color4B& color, int outlineSize)
{
    m_outlineColor = color;
    // Without a positive size, as with the default of -1, only the colour changes and the outline
    // is not switched on. A positive size enters TextStyle and so needs a new layout.
    if (outlineSize > 0) {
        m_outlineSize = static_cast<float>(outlineSize);
        m_effect = LabelEffect::OUTLINE;
        markDirty();
    }
}

void Label::enableGlow(const Color4B& color)
{
    m_glowEnabled = true;
    m_glowColor = color;
    m_effect = LabelEffect::GLOW;
}

void Label::disableEffect()
{
    disableEffect(LabelEffect::ALL);
}

void Label::disableEffect(LabelEffect effect)
{
    const bool all = effect == LabelEffect::ALL;
    if (all || effect == LabelEffect::SHADOW) m_shadowEnabled = false;
    if (all || effect == LabelEffect::GLOW) m_glowEnabled = false;
    // Only a real outline makes the layout stale; the other effects do not enter TextStyle and are
    // just cleared.
    if ((all || effect == LabelEffect::OUTLINE) && m_outlineSize > 0) {
        m_outlineSize = 0;
        markDirty();
    }
    if (all || effect == LabelEffect::ITALICS) m_italics = false;
    if (all || effect == LabelEffect::BOLD) m_bold = false;
    if (all || effect == LabelEffect::UNDERLINE) m_underline = false;
    if (all || effect == LabelEffect::STRIKETHROUGH) m_strikethrough = false;
    // The reported effect changes only if the one being disabled was the reported one. The
    // fallback order is fixed, not the order of enabling: after outline, glow and shadow are
    // enabled in turn, SHADOW is reported, and disabling it gives OUTLINE, not GLOW. Disabling
    // GLOW instead leaves SHADOW reported.
    if (all || effect == m_effect) {
        m_effect = m_outlineSize > 0 ? LabelEffect::OUTLINE
                   : m_glowEnabled   ? LabelEffect::GLOW
                   : m_shadowEnabled ? LabelEffect::SHADOW
                                     : LabelEffect::NORMAL;
    }
}

TextStyle Label::getTextStyle() const
{
    TextStyle style;
    style.fontSize = getFontSize();
    style.dimensions = m_dimensions;
    style.maxLineWidth = m_maxLineWidth;
    style.wrap = m_wrap;
    style.lineBreakWithoutSpace = m_lineBreakWithoutSpace;
    style.lineSpacing = m_lineSpacing;
    style.lineHeight = m_lineHeight;
    style.additionalKerning = m_kerning;
    style.outlineSize = m_outlineSize;
    style.overflow = m_overflow;
    style.hAlign = m_hAlignment;
    style.vAlign = m_vAlignment;
    // A bitmap font stays stored after a switch to another font type, so it is passed on only
    // while BMFONT is active. The label keeps ownership.
    style.bitmapFont = m_type == LabelType::BMFONT ? m_bitmapFont.get() : nullptr;
    return style;
}

void Label::updateContent() const
{
    if (!m_dirty) return;
    // Cleared before the work below, so a size getter reached from inside Node::setContentSize
    // returns at once instead of measuring again.
    m_dirty = false;
    TextMetrics::measure(m_string, getTextStyle(), m_layout);
    // The call names Node explicitly because Label's own setContentSize does nothing. The cast is
    // needed since const getters trigger this update.
    const_cast<Label*>(this)->Node::setContentSize(m_layout.size);
}

const TextLayout& Label::getLayout() const
{
    updateContent();
    return m_layout;
}

const Size& Label::getContentSize() const
{
    updateContent();
    return Node::getContentSize();
}

void Label::setContentSize(const Size&)
{
}

Rect Label::getBoundingBox() const
{
    updateContent();
    return Node::getBoundingBox();
}

// The anchor offset in the transform depends on the content size, so a changed text has to be laid
// out before Node builds it.
const AffineTransform& Label::getNodeToParentTransform() const
{
    updateContent();
    return Node::getNodeToParentTransform();
}

} // namespace eng
