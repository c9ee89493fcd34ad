/*
 * Implements a slider whose integer percent, from 0 to a maximum, sets the length of a progress
 * picture and the place of a ball over a bar. Touches are turned into a percent by
 * percentFromWorldPoint, stored by setPercent and shown by placeBallAndProgress, which also runs
 * when the size, the progress texture or the nine-slice mode changes. Listeners are told from the
 * touch handlers only, so a percent set in code stays silent. Three ball pictures share one holder
 * node, and the press state decides which is visible.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Scale9Sprite.h"
#include "engine/events/Touch.h"
#include "engine/ui/UIPicture.h"

namespace eng::ui {

Slider::Slider() = default;

Slider* Slider::create()
{
    return createAutoreleased<Slider>();
}

Slider* Slider::create(const std::string& bar, const std::string& ball, TextureResType type)
{
    Slider* slider = create();
    slider->loadBarTexture(bar, type);
    slider->loadSlidBallTextureNormal(ball, type);
    return slider;
}

bool Slider::init()
{
    if (!Widget::init())
        return false;
    m_ignoreSize = true;
    m_barRenderer = createPictureRenderer();
    m_progressRenderer = createPictureRenderer();
    // Anchored at its left edge, the progress picture grows to the right as its width changes.
    m_progressRenderer->setAnchorPoint(Vec2(0, 0.5f));
    // Lower values are drawn first, so the bar lies under the progress picture and both lie under
    // the ball.
    addProtectedChild(m_barRenderer, -2);
    addProtectedChild(m_progressRenderer, -1);
    // One holder is moved for all three balls, so a change of state needs no repositioning.
    m_ballHolder = Node::create();
    for (Scale9Sprite*& ball : m_ballRenderers) {
        ball = createPictureRenderer();
        m_ballHolder->addChild(ball);
    }
    showBall(0);
    addProtectedChild(m_ballHolder, 1);
    setTouchEnabled(true);
    return true;
}

// ---------------------------------------------------------------- pictures

void Slider::loadBarTexture(const std::string& name, TextureResType type)
{
    m_barFile = name;
    m_barType = type;
    loadPicture(m_barRenderer, name, type, m_barTextureSize);
    // The stored insets are applied again after a load, so insets set before the texture still
    // take effect.
    m_barRenderer->setCapInsets(m_barInsets);
    updateContentSizeWithTextureSize(m_barTextureSize);
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type)
{
    m_progressFile = name;
    m_progressType = type;
    loadPicture(m_progressRenderer, name, type, m_progressTextureSize);
    m_progressRenderer->setCapInsets(m_progressInsets);
    placeBallAndProgress();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type)
{
    loadSlidBallTextureNormal(normal, type);
    loadSlidBallTexturePressed(pressed, type);
    loadSlidBallTextureDisabled(disabled, type);
}

void Slider::loadSlidBallTextureNormal(const std::string& name, TextureResType type)
{
    // Filled by loadPicture but not kept: the ball's size plays no part in the slider's own size.
    Size size;
    m_ballFiles[0] = name;
    m_ballTypes[0] = type;
    loadPicture(m_ballRenderers[0], name, type, size);
}

void Slider::loadSlidBallTexturePressed(const std::string& name, TextureResType type)
{
    Size size;
    m_ballFiles[1] = name;
    m_ballTypes[1] = type;
    loadPicture(m_ballRenderers[1], name, type, size);
}

void Slider::loadSlidBallTextureDisabled(const std::string& name, TextureResType type)
{
    Size size;
    m_ballFiles[2] = name;
    m_ballTypes[2] = type;
    loadPicture(m_ballRenderers[2], name, type, size);
}

void Slider::setScale9Enabled(bool enabled)
{
    if (m_scale9Enabled == enabled)
        return;
    m_scale9Enabled = enabled;
    m_barRenderer->setScale9Enabled(enabled);
    m_progressRenderer->setScale9Enabled(enabled);
    applyScale9SizeRule();
    placeBallAndProgress();
}

void Slider::setCapInsets(const Rect& insets)
{
    setCapInsetsBarRenderer(insets);
    setCapInsetProgressBarRenderer(insets);
}

void Slider::setCapInsetsBarRenderer(const Rect& insets)
{
    m_barInsets = insets;
    m_barRenderer->setCapInsets(insets);
}

void Slider::setCapInsetProgressBarRenderer(const Rect& insets)
{
    m_progressInsets = insets;
    m_progressRenderer->setCapInsets(insets);
}

Size Slider::getVirtualRendererSize() const
{
    return m_barTextureSize;
}

Node* Slider::getVirtualRenderer()
{
    return m_barRenderer;
}

// ---------------------------------------------------------------- percent

void Slider::setMaxPercent(int percent)
{
    // At least 1, since placeBallAndProgress divides by it. setPercent then clamps again: percent
    // 80 under a new maximum of 50 becomes 50.
    m_maxPercent = std::max(1, percent);
    setPercent(m_percent);
}

void Slider::setPercent(int percent)
{
    m_percent = std::max(0, std::min(percent, m_maxPercent));
    placeBallAndProgress();
}

int Slider::percentFromWorldPoint(const Vec2& worldPoint) const
{
    float width = getContentSize().width;
    if (width <= 0)
        return 0;
    float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest step: at width 200 and maximum 10, x = 95 gives 4.75, so 5. A touch
    // left of the bar at x = -40 gives -2, which the clamp below turns into 0.
    int percent = static_cast<int>(std::lround(x / width * static_cast<float>(m_maxPercent)));
    return std::max(0, std::min(percent, m_maxPercent));
}

void Slider::onSizeChanged()
{
    Widget::onSizeChanged();
    placeBallAndProgress();
}

void Slider::placeBallAndProgress()
{
    if (!m_barRenderer)
        return;
    const Size& size = getContentSize();
    fitPicture(m_barRenderer, m_barTextureSize, size, m_scale9Enabled);
    m_barRenderer->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_barRenderer->setPosition(Vec2(size.width / 2, size.height / 2));
    // Percent 25 of 100 at width 200 gives 0.25, so the progress picture is 50 wide and the ball
    // holder sits at x = 50.
    float fraction = static_cast<float>(m_percent) / static_cast<float>(m_maxPercent);
    fitPicture(m_progressRenderer, m_progressTextureSize, Size(size.width * fraction, size.height), m_scale9Enabled);
    m_progressRenderer->setPosition(Vec2(0, size.height / 2));
    m_ballHolder->setPosition(Vec2(size.width * fraction, size.height / 2));
}

// ---------------------------------------------------------------- touch

bool Slider::hitTest(const Vec2& worldPoint) const
{
    if (Widget::hitTest(worldPoint))
        return true;
    // The ball can reach past the bar at either end, so its own rectangle is tested too, in its
    // local space. The normal ball is used whichever one is visible.
    const Scale9Sprite* ball = m_ballRenderers[0];
    const Size& ballSize = ball->getContentSize();
    Vec2 local = ball->convertToNodeSpace(worldPoint);
    return Rect(0, 0, ballSize.width, ballSize.height).containsPoint(local);
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    if (!Widget::onTouchBegan(touch, event))
        return false;
    retain();
    // The ball jumps to the touched point at once; ON_PERCENTAGE_CHANGED follows even if the
    // percent stays the same.
    setPercent(percentFromWorldPoint(touch->getLocation()));
    raise(EventType::ON_SLIDEBALL_DOWN);
    raise(EventType::ON_PERCENTAGE_CHANGED);
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    Widget::onTouchMoved(touch, event);
    int percent = percentFromWorldPoint(touch->getLocation());
    // Movement within the same step raises no event.
    if (percent == m_percent)
        return;
    setPercent(percent);
    raise(EventType::ON_PERCENTAGE_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event)
{
    // Taken before the Widget call, so the slider still exists for the raise after it.
    retain();
    Widget::onTouchEnded(touch, event);
    raise(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event)
{
    retain();
    Widget::onTouchCancelled(touch, event);
    raise(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

void Slider::raise(EventType type)
{
    if (m_sliderCallback)
        m_sliderCallback(this, type);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(type));
}

// ---------------------------------------------------------------- states

void Slider::showBall(int state)
{
    if (!m_ballRenderers[0])
        return;
    for (int i = 0; i < 3; ++i)
        m_ballRenderers[i]->setVisible(i == state);
}

void Slider::onPressStateChangedToNormal()
{
    showBall(0);
}

void Slider::onPressStateChangedToPressed()
{
    // Without a pressed picture the normal ball stays visible, so the ball doesn't vanish.
    showBall(m_ballFiles[1].empty() ? 0 : 1);
}

void Slider::onPressStateChangedToDisabled()
{
    showBall(m_ballFiles[2].empty() ? 0 : 2);
}

// ---------------------------------------------------------------- clone

Widget* Slider::createCloneInstance()
{
    return Slider::create();
}

void Slider::copySpecialProperties(Widget* model)
{
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider)
        return;
    m_prevIgnoreSize = slider->m_prevIgnoreSize;
    setScale9Enabled(slider->m_scale9Enabled);
    // Insets are stored before the textures load, because each load applies the stored ones.
    setCapInsetsBarRenderer(slider->m_barInsets);
    setCapInsetProgressBarRenderer(slider->m_progressInsets);
    loadBarTexture(slider->m_barFile, slider->m_barType);
    loadProgressBarTexture(slider->m_progressFile, slider->m_progressType);
    for (int i = 0; i < 3; ++i) {
        Size size;
        m_ballFiles[i] = slider->m_ballFiles[i];
        m_ballTypes[i] = slider->m_ballTypes[i];
        loadPicture(m_ballRenderers[i], m_ballFiles[i], m_ballTypes[i], size);
    }
    // The maximum goes first: setPercent clamps, so 150 out of 200 would be cut under a smaller
    // maximum.
    setMaxPercent(slider->m_maxPercent);
    setPercent(slider->m_percent);
    // The clone reports to the same listener, which can tell the sliders apart by the sender.
    m_sliderCallback = slider->m_sliderCallback;
}

} // namespace eng::ui
