/*
 * Declares a widget that displays a single picture, plain or nine-sliced. The source, load result
 * and size are remembered next to the renderer, so a clone can load the same picture again.
 */
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Scale9Sprite;
}

namespace eng::ui {

// A picture widget; the content size follows the picture unless a custom size is used.
class ImageView : public Widget {
public:
    ImageView();
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // A missing picture leaves the view without picture (logged).
    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return m_textureFile; }
    TextureResType getTextureType() const { return m_textureType; }
    bool hasTexture() const { return m_loaded; }
    const Size& getTextureSize() const { return m_textureSize; }
    void setTextureRect(const Rect& rect);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return m_capInsets; }

    Scale9Sprite* getRenderer() const { return m_renderer; }
    // Reports the stored texture size, which stays the same when the widget is stretched.
    Size getVirtualRendererSize() const override { return m_textureSize; }
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "ImageView"; }

protected:
    void onSizeChanged() override;
    void flipRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // Null until init has run. No extra reference is taken, so it lives as long as the protected
    // child entry keeps it.
    Scale9Sprite* m_renderer = nullptr;
    std::string m_textureFile;
    TextureResType m_textureType = TextureResType::LOCAL;
    // Result of the latest load; m_textureFile holds the requested name even when that load
    // failed.
    bool m_loaded = false;
    Size m_textureSize;
    Rect m_capInsets;
};

} // namespace eng::ui
