/*
 * Declares a container widget with a background colour or picture, clipping and a layout pass for
 * its children. The colour and clipping setters just record a value, while layout work can be
 * deferred through m_doLayoutDirty and carried out in prepareVisit. Subclasses change the
 * arrangement by overriding doLayout, which is reached from forceDoLayout as well as from a visit.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Scale9Sprite;
}

namespace eng::ui {

// Panel: optional solid background colour, optional background picture, optional clipping.
class Layout : public Widget {
public:
    Layout();
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;
    ~Layout() override;

    void setLayoutType(Type type) { m_layoutType = type; }
    Type getLayoutType() const { return m_layoutType; }

    void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return m_colorType; }
    // Changes the start colour only; the end colour of a gradient keeps its earlier value.
    void setBackGroundColor(const Color3B& color) { m_bgColor = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return m_bgColor; }
    const Color3B& getBackGroundEndColor() const { return m_bgEndColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { m_bgOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return m_bgOpacity; }
    void setBackGroundColorVector(const Vec2& vector) { m_bgVector = vector; }
    const Vec2& getBackGroundColorVector() const { return m_bgVector; }

    // A missing picture leaves the panel without background (logged).
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFile() const { return m_bgImageFile; }
    // Can be false while getBackGroundImageFile still returns the requested name, so use this to
    // learn whether a picture is there.
    bool hasBackGroundImage() const;
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return m_bgScale9; }
    void setBackGroundImageCapInsets(const Rect& insets);
    const Rect& getBackGroundImageCapInsets() const { return m_bgCapInsets; }
    void setBackGroundImageColor(const Color3B& color);
    void setBackGroundImageOpacity(uint8_t opacity);
    Size getBackGroundImageTextureSize() const { return m_bgTextureSize; }
    Scale9Sprite* getBackGroundImageRenderer() const { return m_bgImage; }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const override { return m_clipping; }
    void setClippingType(ClippingType type) { m_clippingType = type; }
    ClippingType getClippingType() const { return m_clippingType; }

    // Lays children out; the absolute layout only applies percent sizes and positions.
    virtual void doLayout();
    // Laid out at its next visit (which cannot be a steady one).
    void requestDoLayout()
    {
        // Several requests before a visit cost one layout, as they set the same flag.
        m_doLayoutDirty = true;
        // Without this, a visit that finds nothing changed could pass over the pending layout.
        m_flags.worldDirty = true;
    }
    void forceDoLayout();

    std::string getDescription() const override { return "Layout"; }

protected:
    // Runs a pending layout.
    void prepareVisit() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Type m_layoutType = Type::ABSOLUTE;
    BackGroundColorType m_colorType = BackGroundColorType::NONE;
    Color3B m_bgColor = Color3B::WHITE;
    Color3B m_bgEndColor = Color3B::WHITE;
    Color3B m_bgImageColor = Color3B::WHITE;
    uint8_t m_bgOpacity = 255;
    uint8_t m_bgImageOpacity = 255;
    Vec2 m_bgVector = Vec2(0, -1);
    std::string m_bgImageFile;
    TextureResType m_bgImageType = TextureResType::LOCAL;
    // Retained by the panel while non-null, in addition to being a protected child; null before a
    // picture is set and after removal.
    Scale9Sprite* m_bgImage = nullptr;
    bool m_bgScale9 = false;
    Rect m_bgCapInsets;
    // Zero at first and again after removal; hasBackGroundImage depends on this.
    Size m_bgTextureSize;
    bool m_clipping = false;
    ClippingType m_clippingType = ClippingType::STENCIL;
    // Starts set, so children added before the first visit get their percent sizes and positions
    // applied there.
    bool m_doLayoutDirty = true;
};

} // namespace eng::ui
