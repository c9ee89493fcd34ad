/*
 * Implements the panel: background settings, an optional background picture, and the pass that
 * applies percent sizes and positions to child widgets. Picture settings are stored whether or not
 * a picture exists, and setBackGroundImage applies them when it creates the renderer. A resize
 * updates the children at once through onSizeChanged, while other layout requests set
 * m_doLayoutDirty and wait for prepareVisit.
 */
#include "engine/ui/Layout.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/UIPicture.h"

namespace eng::ui {

Layout::Layout() = default;
Layout::~Layout()
{
    // Gives back the reference taken when setBackGroundImage created the renderer.
    if (m_bgImage)
        m_bgImage->release();
}

Layout* Layout::create()
{
    return createAutoreleased<Layout>();
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(false);
    setAnchorPoint(Vec2(0, 0));
    return true;
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end)
{
    m_bgColor = start;
    m_bgEndColor = end;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type)
{
    if (name.empty()) {
        removeBackGroundImage();
        return;
    }
    // The renderer is created once and reused for later pictures, so only its creation has to
    // apply the stored mode, colour and opacity; afterwards the setters write to it directly.
    if (!m_bgImage) {
        m_bgImage = createPictureRenderer();
        m_bgImage->retain();
        addProtectedChild(m_bgImage, -1);
        m_bgImage->setScale9Enabled(m_bgScale9);
        m_bgImage->setColor(m_bgImageColor);
        m_bgImage->setOpacity(m_bgImageOpacity);
    }
    m_bgImageFile = name;
    m_bgImageType = type;
    loadPicture(m_bgImage, name, type, m_bgTextureSize);
    if (m_bgScale9)
        m_bgImage->setCapInsets(m_bgCapInsets);
    // The picture has to be centred and, in nine-slice mode, stretched to the panel; the same call
    // updates the child widgets as well.
    onSizeChanged();
}

void Layout::removeBackGroundImage()
{
    if (!m_bgImage)
        return;
    // Detached first, while the panel's own reference still keeps the object valid. Clearing the
    // pointer afterwards lets a later setBackGroundImage build a new renderer.
    removeProtectedChild(m_bgImage, true);
    m_bgImage->release();
    m_bgImage = nullptr;
    m_bgImageFile.clear();
    m_bgTextureSize = Size();
}

bool Layout::hasBackGroundImage() const
{
    // The renderer stays in place once created, so its presence alone does not prove that a
    // picture was loaded.
    return m_bgImage && m_bgTextureSize != Size();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled)
{
    m_bgScale9 = enabled;
    if (m_bgImage) {
        m_bgImage->setScale9Enabled(enabled);
        if (enabled)
            m_bgImage->setCapInsets(m_bgCapInsets);
        onSizeChanged();
    }
}

void Layout::setBackGroundImageCapInsets(const Rect& insets)
{
    m_bgCapInsets = insets;
    if (m_bgImage && m_bgScale9)
        m_bgImage->setCapInsets(insets);
}

void Layout::setBackGroundImageColor(const Color3B& color)
{
    m_bgImageColor = color;
    if (m_bgImage)
        m_bgImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity)
{
    m_bgImageOpacity = opacity;
    if (m_bgImage)
        m_bgImage->setOpacity(opacity);
}

void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    const Size& size = getContentSize();
    if (m_bgImage) {
        m_bgImage->setPosition(Vec2(size.width / 2, size.height / 2));
        if (m_bgScale9)
            m_bgImage->setContentSize(size);
    }
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child))
            widget->updateSizeAndPosition(size);
    }
}

void Layout::doLayout()
{
    // Cleared before the work, so a request made while a child updates stays pending for the next
    // visit.
    m_doLayoutDirty = false;
    const Size& size = getContentSize();
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child))
            widget->updateSizeAndPosition(size);
    }
}

void Layout::forceDoLayout()
{
    m_doLayoutDirty = true;
    doLayout();
}

void Layout::prepareVisit()
{
    if (m_doLayoutDirty)
        doLayout();
}

Widget* Layout::createCloneInstance()
{
    return Layout::create();
}

void Layout::copySpecialProperties(Widget* model)
{
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout)
        return;
    setLayoutType(layout->m_layoutType);
    setBackGroundColorType(layout->m_colorType);
    setBackGroundColor(layout->m_bgColor, layout->m_bgEndColor);
    setBackGroundColorOpacity(layout->m_bgOpacity);
    setBackGroundColorVector(layout->m_bgVector);
    // Written straight to the members because a new clone has no renderer yet; setBackGroundImage
    // below reads them when it creates one, so they must be set before it.
    m_bgImageColor = layout->m_bgImageColor;
    m_bgImageOpacity = layout->m_bgImageOpacity;
    m_bgCapInsets = layout->m_bgCapInsets;
    m_bgScale9 = layout->m_bgScale9;
    if (!layout->m_bgImageFile.empty())
        setBackGroundImage(layout->m_bgImageFile, layout->m_bgImageType);
    setClippingEnabled(layout->m_clipping);
    setClippingType(layout->m_clippingType);
}

} // namespace eng::ui
