/*
 * Declares a push button that keeps, for each state, a picture along with its file name, type,
 * loaded flag, texture size and cap insets. The stored values let the button lay itself out again
 * and be cloned, while the protected handlers, called on state and size changes, update what is
 * shown. Instances come from the create functions, since the constructor leaves the picture
 * pointers null until init.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
// Only pointers to these types appear here, so users of this header need not include their
// headers.
class Label;
class Scale9Sprite;
}

namespace eng::ui {

// Push button with normal, pressed and disabled pictures and an optional title.
class Button : public Widget {
public:
    Button();
    // Tag of the holder of the extra nodes shown above the pictures.
    static const int EXTRA_HOLDER_TAG = 10000;

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    // Also places one extra picture above each state picture.
    static Button* createWithExtraAbove(const std::string& normal, const std::string& pressed,
                                        const std::string& disabled, const std::string& extra,
                                        TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);
    ~Button() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    // Also resizes the button to the picture when the widget's size rule allows it; the other two
    // loaders keep the size.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return m_normalFile; }
    const std::string& getPressedFile() const { return m_pressedFile; }
    const std::string& getDisabledFile() const { return m_disabledFile; }
    // Reports the result of the last load, not whether a name was given.
    bool hasNormalTexture() const { return m_normalLoaded; }
    bool hasPressedTexture() const { return m_pressedLoaded; }
    bool hasDisabledTexture() const { return m_disabledLoaded; }
    const Size& getNormalTextureSize() const { return m_normalTextureSize; }

    // Switches all three pictures together; calling it with the current value does nothing.
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    // Sets the same insets on all three pictures. They are kept even while scale-9 is off.
    void setCapInsets(const Rect& insets);
    void setCapInsetsNormalRenderer(const Rect& insets);
    void setCapInsetsPressedRenderer(const Rect& insets);
    void setCapInsetsDisabledRenderer(const Rect& insets);
    const Rect& getCapInsetsNormalRenderer() const { return m_capInsetsNormal; }
    const Rect& getCapInsetsPressedRenderer() const { return m_capInsetsPressed; }
    const Rect& getCapInsetsDisabledRenderer() const { return m_capInsetsDisabled; }

    void setTitleText(const std::string& text);
    // Empty when no label has been created; reading the title does not create one.
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return m_titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return m_titleFontSize; }
    // The value is cast straight to TextHAlignment, so it must be one of that enum's values.
    void setTitleAlignment(int hAlignment);
    // Created on first use.
    Label* getTitleRenderer();
    // Like getTitleRenderer, this creates the label if there is none.
    Label* getTitleLabel() { return getTitleRenderer(); }

    Scale9Sprite* getRendererNormal() const { return m_normalRenderer; }
    Scale9Sprite* getRendererClicked() const { return m_pressedRenderer; }
    Scale9Sprite* getRendererDisabled() const { return m_disabledRenderer; }

    // Extra scale while pressed (when no pressed picture, or with the pressed action).
    void setZoomScale(float scale) { m_zoomScale = scale; }
    // The amount added to 1, not the factor itself: 0.1 stands for a scale of 1.1.
    float getZoomScale() const { return m_zoomScale; }
    void setPressedActionEnabled(bool enabled) { m_pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }

    // One node per state picture, placed in a holder (tag 10000) that follows the opacity.
    void AddExtraImgAboveBtn(Node* normalExtra, Node* pressedExtra, Node* disabledExtra);
    // The holder on the normal picture.
    Node* getExtraHolder() const;
    // Set only by createWithExtraAbove; null for other buttons.
    Node* getExtraAboveRenderer() const { return m_extraAbove; }
    // Pressing scales the whole button by 1 + zoom (true) or only the picture (false).
    void SetScaleBtnNode(bool wholeNode) { m_scaleWholeNode = wholeNode; }
    bool isScaleBtnNode() const { return m_scaleWholeNode; }

    void setOpacity(uint8_t opacity) override;
    // The normal picture's size, else that of a non-empty title.
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "Button"; }

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    void flipRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // Shared by the three load methods; writes the flag and size through its last two arguments.
    void loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType type, bool& loaded,
                  Size& textureSize);
    void layoutRenderers();
    // Tells a new press from a repeated one by m_pressScaled, so handlers may call it again in the
    // same state.
    void applyPressScale(bool pressed);
    void updateExtraOpacity();

    // Null until init, then set for the button's life. They are protected children, and the
    // destructor does not delete them.
    Scale9Sprite* m_normalRenderer = nullptr;
    Scale9Sprite* m_pressedRenderer = nullptr;
    Scale9Sprite* m_disabledRenderer = nullptr;
    // Null until a title is first needed, so code that only reads must test it.
    Label* m_titleRenderer = nullptr;
    Node* m_extraHolder = nullptr;
    Node* m_extraAbove = nullptr;

    // Kept so that a clone can load the same pictures.
    std::string m_normalFile, m_pressedFile, m_disabledFile;
    TextureResType m_normalType = TextureResType::LOCAL;
    TextureResType m_pressedType = TextureResType::LOCAL;
    TextureResType m_disabledType = TextureResType::LOCAL;
    // While false, the pressed and disabled states show the normal picture instead.
    bool m_normalLoaded = false, m_pressedLoaded = false, m_disabledLoaded = false;
    // Sizes of the pictures as loaded, from which each layout fits them to the content size.
    Size m_normalTextureSize, m_pressedTextureSize, m_disabledTextureSize;
    Rect m_capInsetsNormal, m_capInsetsPressed, m_capInsetsDisabled;

    std::string m_titleText;
    // Empty means that Arial is used.
    std::string m_titleFontName;
    float m_titleFontSize = 14;
    Color3B m_titleColor = Color3B::WHITE;

    float m_zoomScale = 0.1f;
    bool m_pressedActionEnabled = false;
    bool m_scaleWholeNode = false;
    // The button's own scale before a whole-node press, restored on release; meaningful only while
    // m_pressScaled is true.
    float m_baseScaleX = 1, m_baseScaleY = 1;
    // True from a zoomed press until release; layoutRenderers reads it to keep the zoom across a
    // size change.
    bool m_pressScaled = false;
};

} // namespace eng::ui
