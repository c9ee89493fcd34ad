/*
 * Shows one picture through a renderer kept as a protected child. loadTexture stores the source,
 * fills m_textureSize and lets the widget update its content size; onSizeChanged fits and centres
 * the renderer in the content size. Nine-slice mode changes how the fit is done. init must succeed
 * first, since loadTexture and flipRenderers need m_renderer.
 */
#include "engine/ui/ImageView.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/UIPicture.h"

namespace eng::ui {

ImageView::ImageView() = default;

ImageView* ImageView::create()
{
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    return createAutoreleased<ImageView>(name, type);
}

bool ImageView::init()
{
    if (!Widget::init())
        return false;
    m_ignoreSize = true;
    m_renderer = createPictureRenderer();
    addProtectedChild(m_renderer, -1);
    return true;
}

bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!init())
        return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    m_textureFile = name;
    m_textureType = type;
    m_loaded = loadPicture(m_renderer, name, type, m_textureSize);
    m_renderer->setCapInsets(m_capInsets);
    updateContentSizeWithTextureSize(m_textureSize);
}

void ImageView::setTextureRect(const Rect& rect)
{
    if (!m_loaded)
        return;
    m_textureSize = rect.size;
    updateContentSizeWithTextureSize(m_textureSize);
}

void ImageView::setScale9Enabled(bool enabled)
{
    if (m_scale9Enabled == enabled)
        return;
    m_scale9Enabled = enabled;
    m_renderer->setScale9Enabled(enabled);
    applyScale9SizeRule();
    // Insets given while the mode was off were only stored, so they are handed to the renderer
    // now.
    setCapInsets(m_capInsets);
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets)
{
    m_capInsets = insets;
    if (m_scale9Enabled)
        m_renderer->setCapInsets(insets);
}

Node* ImageView::getVirtualRenderer()
{
    return m_renderer;
}

void ImageView::onSizeChanged()
{
    Widget::onSizeChanged();
    // A size change can arrive before init has created the renderer.
    if (!m_renderer)
        return;
    const Size& size = getContentSize();
    fitPicture(m_renderer, m_textureSize, size, m_scale9Enabled);
    m_renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the anchor in the middle, half the size centres the picture: a 200 x 100 widget puts it
    // at (100, 50).
    m_renderer->setPosition(Vec2(size.width / 2, size.height / 2));
}

void ImageView::flipRenderers()
{
    m_renderer->setFlippedX(m_flippedX);
    m_renderer->setFlippedY(m_flippedY);
}

Widget* ImageView::createCloneInstance()
{
    return ImageView::create();
}

void ImageView::copySpecialProperties(Widget* model)
{
    auto* view = dynamic_cast<ImageView*>(model);
    if (!view)
        return;
    m_prevIgnoreSize = view->m_prevIgnoreSize;
    // The mode goes before the load, so that loadTexture updates the size under the model's mode.
    setScale9Enabled(view->m_scale9Enabled);
    loadTexture(view->m_textureFile, view->m_textureType);
    setCapInsets(view->m_capInsets);
}

} // namespace eng::ui
