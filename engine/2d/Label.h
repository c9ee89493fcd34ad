#pragma once

#include <string>
#include <vector>

#include "engine/2d/BitmapFont.h"
#include "engine/2d/Node.h"
#include "engine/2d/TextMetrics.h"
#include "engine/2d/Texture2D.h"

namespace eng {

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
    bool italics = false;
    bool bold = false;
    bool underline = false;
    bool strikethrough = false;

    TTFConfig() = default;
    TTFConfig(const std::string& path, float size, int outline = 0)
        : fontFilePath(path), fontSize(size), outlineSize(outline)
    {
    }
};

// A text node. Its content size comes from the text model (TextMetrics), computed lazily
// after any change. Fonts are not rasterised: TTF files are only checked for existence,
// system font names are opaque, bitmap fonts supply advances and line height.
class Label : public Node {
public:
    using Overflow = TextOverflow;
    enum class LabelType { TTF, BMFONT, STRING_TEXTURE };

    static Label* create();
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null when the font file is missing (logged once per name).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    // Null when the .fnt file is missing or unreadable.
    static Label* createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                       const Vec2& imageOffset = Vec2::ZERO);

    Label() = default;
    ~Label() override = default;
    bool init() override;

    // --- text ---
    virtual void setString(const std::string& text);
    // The bytes as set, unchanged.
    const std::string& getString() const { return m_string; }
    // Characters (a bad byte counts as one).
    int getStringLength() const;
    int getStringNumLines() const;

    // --- fonts ---
    LabelType getLabelType() const { return m_type; }
    // Switches to a system font.
    void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return m_systemFontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return m_systemFontSize; }
    // False (nothing changes) when the font file is missing.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return m_ttfConfig; }
    // False (the old font stays) when the file is missing. Resets the size to the font's own.
    bool setBitmapFontFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO, float fontSize = 0);
    const std::string& getBitmapFontFile() const { return m_bitmapFontFile; }
    const BitmapFont* getBitmapFont() const { return m_bitmapFont.get(); }
    // Size the bitmap font is shown at (its "info size" unless changed).
    void setBitmapFontSize(float size);
    float getBitmapFontSize() const;
    void setBMFontSize(float size) { setBitmapFontSize(size); }
    float getBMFontSize() const { return getBitmapFontSize(); }
    // Font size of the current font type, before SHRINK.
    float getFontSize() const;
    // Font size the text is laid out with (lower after SHRINK).
    float getRenderingFontSize() const;

    // --- layout ---
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    float getWidth() const { return m_dimensions.width; }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    float getHeight() const { return m_dimensions.height; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return m_wrap; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return m_lineBreakWithoutSpace; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return m_overflow; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(m_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    void setLineSpacing(float spacing);
    float getLineSpacing() const { return m_lineSpacing; }
    // 0 returns to the font's line height.
    void setLineHeight(float height);
    // The line height in use.
    float getLineHeight() const;
    void setAdditionalKerning(float kerning);
    float getAdditionalKerning() const { return m_kerning; }

    // --- colour and effects (recorded; shadow does not change the size, outline adds 2 × width) ---
    void setTextColor(const Color4B& color) { m_textColor = color; }
    const Color4B& getTextColor() const { return m_textColor; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void enableGlow(const Color4B& color);
    void enableItalics() { m_italics = true; }
    void enableBold() { m_bold = true; }
    void enableUnderline() { m_underline = true; }
    void enableStrikethrough() { m_strikethrough = true; }
    void disableEffect();
    void disableEffect(LabelEffect effect);
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    int getShadowBlurRadius() const { return m_shadowBlur; }
    const Color4B& getShadowColor() const { return m_shadowColor; }
    bool isOutlineEnabled() const { return m_outlineSize > 0; }
    float getOutlineSize() const { return m_outlineSize; }
    const Color4B& getOutlineColor() const { return m_outlineColor; }
    bool isGlowEnabled() const { return m_glowEnabled; }
    const Color4B& getGlowColor() const { return m_glowColor; }
    // OUTLINE, GLOW, SHADOW or NORMAL (the last one enabled wins, as the engine reports it).
    LabelEffect getLabelEffectType() const { return m_effect; }
    bool isItalics() const { return m_italics; }
    bool isBold() const { return m_bold; }
    bool isUnderline() const { return m_underline; }
    bool isStrikethrough() const { return m_strikethrough; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // --- size ---
    const Size& getContentSize() const override;
    // The content size comes from the text; a size set from outside is ignored.
    void setContentSize(const Size& size) override;
    Rect getBoundingBox() const override;
    const AffineTransform& getNodeToParentTransform() const override;
    // The lines and sizes of the current text.
    const TextLayout& getLayout() const;
    TextStyle getTextStyle() const;
    // Lays the text out now if anything changed.
    void updateContent() const;

protected:
    // Laid out again at its next visit (which cannot be a steady one) or size query.
    void markDirty()
    {
        m_dirty = true;
        m_flags.worldDirty = true;
    }
    // Lays out a changed text.
    void prepareVisit() override { updateContent(); }

private:
    // Lines the layout has room for from the label's start.
    static constexpr std::size_t kLinesKept = 2;

    std::string m_string;
    LabelType m_type = LabelType::STRING_TEXTURE;
    std::string m_systemFontName = "Arial";
    float m_systemFontSize = 12;
    TTFConfig m_ttfConfig;
    std::string m_bitmapFontFile;
    RefPtr<BitmapFont> m_bitmapFont;
    std::vector<RefPtr<Texture2D>> m_bitmapPages;
    float m_bitmapFontSize = 0;
    Vec2 m_imageOffset;

    Size m_dimensions;
    float m_maxLineWidth = 0;
    bool m_wrap = true;
    bool m_lineBreakWithoutSpace = false;
    Overflow m_overflow = Overflow::NONE;
    TextHAlignment m_hAlignment = TextHAlignment::LEFT;
    TextVAlignment m_vAlignment = TextVAlignment::TOP;
    float m_lineSpacing = 0;
    float m_lineHeight = 0;
    float m_kerning = 0;

    Color4B m_textColor = Color4B::WHITE;
    bool m_shadowEnabled = false;
    Color4B m_shadowColor = Color4B::BLACK;
    Size m_shadowOffset;
    int m_shadowBlur = 0;
    float m_outlineSize = 0;
    Color4B m_outlineColor = Color4B::WHITE;
    bool m_glowEnabled = false;
    Color4B m_glowColor = Color4B::WHITE;
    LabelEffect m_effect = LabelEffect::NORMAL;
    bool m_italics = false;
    bool m_bold = false;
    bool m_underline = false;
    bool m_strikethrough = false;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    mutable bool m_dirty = true;
    mutable TextLayout m_layout;
};

} // namespace eng
