/*
 * Draws a push button from three stacked pictures, one visible at a time, with an optional title
 * and extra nodes on top. Loading a picture records its name, type, loaded flag and texture size;
 * layoutRenderers then fits the pictures to the content size and centres them with the title. The
 * press-state handlers choose the visible picture and leave the zoom to applyPressScale, which
 * reads that visibility. The pictures are created in init, which has to run before textures,
 * insets or extras are set. A clone is built by replaying the setters with the model's stored
 * values.
 */
#include "engine/ui/Button.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/UIPicture.h"

namespace eng::ui {

namespace {

// The state pictures sit at -2, so the title draws over them and the extra picture draws over the
// title.
const int TITLE_Z = 1;
const int EXTRA_ABOVE_Z = 2;

} // namespace

Button::Button() = default;

Button::~Button() = default;

Button* Button::create()
{
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

Button* Button::createWithExtraAbove(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, const std::string& extra, TextureResType type)
{
    Button* button = create(normal, pressed, disabled, type);
    // An empty extra name, or a sprite that cannot be created below, still gives the caller the
    // plain button.
    if (!button || extra.empty())
        return button;
    // With PLIST the name is looked up as a sprite frame; with other types it is taken as an image
    // file.
    Sprite* picture = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(extra) : Sprite::create(extra);
    if (!picture)
        return button;
    const Size& size = button->getContentSize();
    picture->setPosition(Vec2(size.width / 2, size.height / 2));
    button->addProtectedChild(picture, EXTRA_ABOVE_Z);
    // The sprite is a child of the button itself, not of a state picture, so the state handlers
    // leave it visible. Keeping the pointer lets layoutRenderers centre it again after a size
    // change.
    button->m_extraAbove = picture;
    return button;
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    // Starts with the size following the content: the normal picture, or the title when no normal
    // picture is loaded.
    m_ignoreSize = true;
    m_normalRenderer = createPictureRenderer();
    m_pressedRenderer = createPictureRenderer();
    m_disabledRenderer = createPictureRenderer();
    // The button starts in the normal state, so the other two pictures stay hidden until a state
    // handler shows them.
    m_pressedRenderer->setVisible(false);
    m_disabledRenderer->setVisible(false);
    addProtectedChild(m_normalRenderer, -2);
    addProtectedChild(m_pressedRenderer, -2);
    addProtectedChild(m_disabledRenderer, -2);
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    if (!init())
        return false;
    // The pictures must exist by now, since the load methods pass them on without a null check.
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// ---------------------------------------------------------------- pictures

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// The result of loadPicture becomes the loaded flag, which later decides whether a state shows its
// own picture or falls back to the normal one.
void Button::loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType type, bool& loaded,
                      Size& textureSize)
{
    loaded = loadPicture(renderer, name, type, textureSize);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    // Name and type are stored whatever the load returns, because copySpecialProperties loads a
    // clone's pictures from them.
    m_normalFile = name;
    m_normalType = type;
    loadInto(m_normalRenderer, name, type, m_normalLoaded, m_normalTextureSize);
    // Only the normal picture feeds the button's size. The pressed and disabled ones are merely
    // fitted to the size already there.
    updateContentSizeWithTextureSize(getVirtualRendererSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    m_pressedFile = name;
    m_pressedType = type;
    loadInto(m_pressedRenderer, name, type, m_pressedLoaded, m_pressedTextureSize);
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    m_disabledFile = name;
    m_disabledType = type;
    loadInto(m_disabledRenderer, name, type, m_disabledLoaded, m_disabledTextureSize);
    layoutRenderers();
}

void Button::setScale9Enabled(bool enabled)
{
    if (m_scale9Enabled == enabled)
        return;
    m_scale9Enabled = enabled;
    for (Scale9Sprite* renderer : {m_normalRenderer, m_pressedRenderer, m_disabledRenderer})
        renderer->setScale9Enabled(enabled);
    applyScale9SizeRule();
    // The insets are applied again from the stored values, so those set before the mode was
    // switched also hold after it.
    setCapInsetsNormalRenderer(m_capInsetsNormal);
    setCapInsetsPressedRenderer(m_capInsetsPressed);
    setCapInsetsDisabledRenderer(m_capInsetsDisabled);
    layoutRenderers();
}

void Button::setCapInsets(const Rect& insets)
{
    setCapInsetsNormalRenderer(insets);
    setCapInsetsPressedRenderer(insets);
    setCapInsetsDisabledRenderer(insets);
}

void Button::setCapInsetsNormalRenderer(const Rect& insets)
{
    m_capInsetsNormal = insets;
    m_normalRenderer->setCapInsets(insets);
}

void Button::setCapInsetsPressedRenderer(const Rect& insets)
{
    m_capInsetsPressed = insets;
    m_pressedRenderer->setCapInsets(insets);
}

void Button::setCapInsetsDisabledRenderer(const Rect& insets)
{
    m_capInsetsDisabled = insets;
    m_disabledRenderer->setCapInsets(insets);
}

// The natural size comes from the normal picture first, then from a non-empty title, and is
// otherwise a default Size. Pressed and disabled pictures never count.
Size Button::getVirtualRendererSize() const
{
    if (m_normalLoaded)
        return m_normalTextureSize;
    if (m_titleRenderer && !m_titleRenderer->getString().empty())
        return m_titleRenderer->getContentSize();
    return Size();
}

Node* Button::getVirtualRenderer()
{
    if (!m_bright)
        return m_disabledRenderer;
    return m_brightStyle == BrightStyle::HIGHLIGHT ? m_pressedRenderer : m_normalRenderer;
}

void Button::onSizeChanged()
{
    Widget::onSizeChanged();
    layoutRenderers();
}

void Button::layoutRenderers()
{
    // A size change can arrive before init has created the pictures. Testing one is enough,
    // because init creates all three before anything lays them out.
    if (!m_normalRenderer)
        return;
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    fitPicture(m_normalRenderer, m_normalTextureSize, size, m_scale9Enabled);
    fitPicture(m_pressedRenderer, m_pressedTextureSize, size, m_scale9Enabled);
    fitPicture(m_disabledRenderer, m_disabledTextureSize, size, m_scale9Enabled);
    for (Scale9Sprite* renderer : {m_normalRenderer, m_pressedRenderer, m_disabledRenderer}) {
        renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        renderer->setPosition(centre);
    }
    if (m_titleRenderer)
        m_titleRenderer->setPosition(centre);
    if (m_extraAbove)
        m_extraAbove->setPosition(centre);
    // Fitting has just replaced the picture's size, so a zoom in progress is applied again. In
    // whole-node mode the zoom sits on the button's own scale, which this layout does not touch.
    if (m_pressScaled && !m_scaleWholeNode)
        applyPressScale(true);
}

void Button::flipRenderers()
{
    for (Scale9Sprite* renderer : {m_normalRenderer, m_pressedRenderer, m_disabledRenderer}) {
        renderer->setFlippedX(m_flippedX);
        renderer->setFlippedY(m_flippedY);
    }
}

// ---------------------------------------------------------------- states

void Button::onPressStateChangedToNormal()
{
    if (!m_normalRenderer)
        return;
    m_normalRenderer->setVisible(true);
    m_pressedRenderer->setVisible(false);
    m_disabledRenderer->setVisible(false);
    // Clears the gray that the disabled state puts on this picture when there is no disabled one.
    m_normalRenderer->setState(Scale9Sprite::State::NORMAL);
    applyPressScale(false);
}

// Visibility is set before applyPressScale in both branches, because that method zooms whichever
// picture it finds visible.
void Button::onPressStateChangedToPressed()
{
    if (!m_normalRenderer)
        return;
    m_normalRenderer->setState(Scale9Sprite::State::NORMAL);
    if (m_pressedLoaded) {
        m_normalRenderer->setVisible(false);
        m_pressedRenderer->setVisible(true);
        m_disabledRenderer->setVisible(false);
        // A dedicated pressed picture already shows the press, so zoom is added only on request:
        // by the pressed action or by whole-node scaling.
        applyPressScale(m_pressedActionEnabled || m_scaleWholeNode);
    } else {
        m_normalRenderer->setVisible(true);
        m_pressedRenderer->setVisible(false);
        m_disabledRenderer->setVisible(false);
        // Without a pressed picture the zoom is the only sign of the press, so it does not depend
        // on m_pressedActionEnabled.
        applyPressScale(true);
    }
}

void Button::onPressStateChangedToDisabled()
{
    if (!m_normalRenderer)
        return;
    // Ends a press that was still held when the button became disabled.
    applyPressScale(false);
    if (m_disabledLoaded) {
        m_normalRenderer->setVisible(false);
        m_disabledRenderer->setVisible(true);
    } else {
        m_normalRenderer->setVisible(true);
        // The grayed normal picture stands in for the missing disabled one. The normal and pressed
        // handlers set the state back to NORMAL.
        m_normalRenderer->setState(Scale9Sprite::State::GRAY);
        m_disabledRenderer->setVisible(false);
    }
    m_pressedRenderer->setVisible(false);
}

// Adds or removes the press zoom, either on the whole button or on the visible picture and the
// title. The factor is 1 + m_zoomScale, so 0.1 gives 1.1.
void Button::applyPressScale(bool pressed)
{
    float zoom = 1.0f + m_zoomScale;
    if (m_scaleWholeNode) {
        // The base scale is saved only on the change to pressed. A repeated press would otherwise
        // save the zoomed scale as the base: from 2 it goes to 2.2, and release must return to 2.
        if (pressed && !m_pressScaled) {
            m_baseScaleX = getScaleX();
            m_baseScaleY = getScaleY();
            Node::setScale(m_baseScaleX * zoom, m_baseScaleY * zoom);
        } else if (!pressed && m_pressScaled) {
            Node::setScale(m_baseScaleX, m_baseScaleY);
        }
        m_pressScaled = pressed;
        return;
    }
    // Set before the work below so that a later layoutRenderers knows whether to zoom again.
    m_pressScaled = pressed;
    const Size& size = getContentSize();
    // The pressed picture is zoomed only if it is loaded and showing; otherwise the normal picture
    // takes the zoom.
    Scale9Sprite* picture = m_pressedLoaded && m_pressedRenderer->isVisible() ? m_pressedRenderer : m_normalRenderer;
    const Size& texture = picture == m_pressedRenderer ? m_pressedTextureSize : m_normalTextureSize;
    // Fitting both pictures first drops an earlier zoom, so repeated calls do not add up. On
    // release this is all that the pictures need.
    fitPicture(m_normalRenderer, m_normalTextureSize, size, m_scale9Enabled);
    fitPicture(m_pressedRenderer, m_pressedTextureSize, size, m_scale9Enabled);
    if (pressed) {
        fitPicture(picture, texture, size, m_scale9Enabled);
        picture->setScale(picture->getScaleX() * zoom, picture->getScaleY() * zoom);
    }
    // The title's scale is set outright, not multiplied, so it is either the zoom factor or 1.
    if (m_titleRenderer)
        m_titleRenderer->setScale(pressed ? zoom : 1.0f);
}

// ---------------------------------------------------------------- title

Label* Button::getTitleRenderer()
{
    if (!m_titleRenderer) {
        // An empty font name means that none was chosen, and Arial is used instead.
        m_titleRenderer = Label::createWithSystemFont("", m_titleFontName.empty() ? "Arial" : m_titleFontName,
                                                      m_titleFontSize);
        m_titleRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_titleRenderer->setTextColor(Color4B(m_titleColor, 255));
        m_titleRenderer->setColor(m_titleColor);
        addProtectedChild(m_titleRenderer, TITLE_Z);
        // Centres the new label, which has no position yet.
        layoutRenderers();
    }
    return m_titleRenderer;
}

void Button::setTitleText(const std::string& text)
{
    // Clearing a title that was never created must not create a label.
    if (text.empty() && !m_titleRenderer)
        return;
    m_titleText = text;
    getTitleRenderer()->setString(text);
    // With no normal picture the title decides the size, so new text has to resize the button.
    if (m_ignoreSize && !m_normalLoaded)
        updateContentSizeWithTextureSize(getVirtualRendererSize());
    layoutRenderers();
}

std::string Button::getTitleText() const
{
    return m_titleRenderer ? m_titleRenderer->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color)
{
    // Stored before the label is requested, so a label created by this call already starts with
    // the new colour.
    m_titleColor = color;
    Label* title = getTitleRenderer();
    title->setTextColor(Color4B(color, 255));
    title->setColor(color);
}

Color3B Button::getTitleColor() const
{
    return m_titleColor;
}

void Button::setTitleFontName(const std::string& name)
{
    // The name goes into the field first, because getTitleRenderer may create the label from it.
    m_titleFontName = name;
    getTitleRenderer()->setSystemFontName(name);
}

void Button::setTitleFontSize(float size)
{
    m_titleFontSize = size;
    getTitleRenderer()->setSystemFontSize(size);
}

void Button::setTitleAlignment(int hAlignment)
{
    getTitleRenderer()->setHorizontalAlignment(static_cast<TextHAlignment>(hAlignment));
}

// ---------------------------------------------------------------- extras

void Button::AddExtraImgAboveBtn(Node* normalExtra, Node* pressedExtra, Node* disabledExtra)
{
    Scale9Sprite* renderers[3] = {m_normalRenderer, m_pressedRenderer, m_disabledRenderer};
    Node* nodes[3] = {normalExtra, pressedExtra, disabledExtra};
    // The holders show and hide with their pictures.
    for (int i = 0; i < 3; ++i) {
        // Removing the old holder makes a second call replace the extras instead of stacking them.
        renderers[i]->removeChildByTag(EXTRA_HOLDER_TAG);
        Node* holder = Node::create();
        holder->setCascadeOpacityEnabled(true);
        holder->setCascadeColorEnabled(true);
        // Gives the holder the current opacity at once; later changes reach it through
        // updateExtraOpacity.
        holder->setOpacity(getOpacity());
        renderers[i]->addChild(holder, 1, EXTRA_HOLDER_TAG);
        // A null node leaves an empty holder, so getExtraHolder still finds one after this call.
        if (nodes[i])
            holder->addChild(nodes[i]);
    }
}

Node* Button::getExtraHolder() const
{
    // Null until AddExtraImgAboveBtn has run.
    return m_normalRenderer->getChildByTag(EXTRA_HOLDER_TAG);
}

void Button::setOpacity(uint8_t opacity)
{
    Widget::setOpacity(opacity);
    updateExtraOpacity();
}

void Button::updateExtraOpacity()
{
    for (Scale9Sprite* renderer : {m_normalRenderer, m_pressedRenderer, m_disabledRenderer}) {
        if (Node* holder = renderer->getChildByTag(EXTRA_HOLDER_TAG))
            holder->setOpacity(getOpacity());
    }
}

// ---------------------------------------------------------------- clone

Widget* Button::createCloneInstance()
{
    return Button::create();
}

void Button::copySpecialProperties(Widget* model)
{
    auto* button = dynamic_cast<Button*>(model);
    // A model of another type, or null, leaves this button unchanged.
    if (!button)
        return;
    m_prevIgnoreSize = button->m_prevIgnoreSize;
    setScale9Enabled(button->m_scale9Enabled);
    loadTextureNormal(button->m_normalFile, button->m_normalType);
    loadTexturePressed(button->m_pressedFile, button->m_pressedType);
    loadTextureDisabled(button->m_disabledFile, button->m_disabledType);
    // The insets follow the textures, so they are set on pictures that are already loaded.
    setCapInsetsNormalRenderer(button->m_capInsetsNormal);
    setCapInsetsPressedRenderer(button->m_capInsetsPressed);
    setCapInsetsDisabledRenderer(button->m_capInsetsDisabled);
    // The title setters create the label, so they run only if the model has one. Otherwise the
    // clone would gain an empty title.
    if (button->m_titleRenderer) {
        setTitleFontName(button->m_titleFontName);
        setTitleFontSize(button->m_titleFontSize);
        setTitleColor(button->m_titleColor);
        setTitleText(button->getTitleText());
    }
    setZoomScale(button->m_zoomScale);
    setPressedActionEnabled(button->m_pressedActionEnabled);
    SetScaleBtnNode(button->m_scaleWholeNode);
}

} // namespace eng::ui
