/*
 * Declares a widget that keeps an integer percentage and reports changes and ball touches through
 * one callback. The bar, the progress picture and the three ball pictures each have their own
 * nine-slice renderer, with file name and texture type stored beside it. Input arrives through the
 * touch overrides, and percentFromWorldPoint gives the link from a touch position to a value. The
 * press-state overrides and the clone hooks plug the slider into the Widget base class.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace eng {
class Scale9Sprite;
}

namespace eng::ui {

// Horizontal slider: a bar, a progress picture over its left part and a draggable ball.
class Slider : public Widget {
public:
    Slider();
    // The listener receives one of these together with the sender as a Ref pointer, so one
    // function can serve several sliders and tell them apart by the pointer.
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    // The single type argument covers both names, so bar and ball come from the same kind of
    // source here; the separate load methods take a type per picture.
    static Slider* create(const std::string& bar, const std::string& ball, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Pressed and disabled default to an empty name, so a caller can pass the normal picture
    // alone. One type applies to the three names; use the single-picture loaders below to mix
    // files and sprite frames.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getBarFile() const { return m_barFile; }
    const std::string& getProgressBarFile() const { return m_progressFile; }
    // Index 0 of the ball arrays is the normal state.
    const std::string& getBallNormalFile() const { return m_ballFiles[0]; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setCapInsets(const Rect& insets);
    void setCapInsetsBarRenderer(const Rect& insets);
    void setCapInsetProgressBarRenderer(const Rect& insets);
    // Bar and progress picture keep separate insets, because the two pictures can have different
    // borders. The reference points into the slider and is valid as long as the slider lives.
    const Rect& getCapInsetsBarRenderer() const { return m_barInsets; }
    const Rect& getCapInsetsProgressBarRenderer() const { return m_progressInsets; }

    void setMaxPercent(int percent);
    int getMaxPercent() const { return m_maxPercent; }
    // Clamped to [0, max percent].
    void setPercent(int percent);
    // Whole numbers only: a slider that needs finer steps than the default maximum of 100 gives
    // needs a larger maximum.
    int getPercent() const { return m_percent; }

    // Holds one listener: a second call replaces the first, and an empty function removes it.
    void addEventListener(const ccSliderCallback& callback) { m_sliderCallback = callback; }

    Scale9Sprite* getBarRenderer() const { return m_barRenderer; }
    Scale9Sprite* getProgressBarRenderer() const { return m_progressRenderer; }
    // Returns the holder node rather than one of the three ball sprites, so callers get the same
    // node whichever state is showing.
    Node* getSlidBallRenderer() const { return m_ballHolder; }
    // Percent the bar position under a world point stands for.
    int percentFromWorldPoint(const Vec2& worldPoint) const;

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    std::string getDescription() const override { return "Slider"; }

protected:
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void placeBallAndProgress();
    void showBall(int state);
    void raise(EventType type);

    Scale9Sprite* m_barRenderer = nullptr;
    Scale9Sprite* m_progressRenderer = nullptr;
    Node* m_ballHolder = nullptr;
    // These three slots run parallel to m_ballFiles and m_ballTypes: the same index must mean the
    // same state in each of them.
    Scale9Sprite* m_ballRenderers[3] = {nullptr, nullptr, nullptr};
    std::string m_barFile, m_progressFile;
    std::string m_ballFiles[3];
    TextureResType m_barType = TextureResType::LOCAL;
    TextureResType m_progressType = TextureResType::LOCAL;
    TextureResType m_ballTypes[3] = {TextureResType::LOCAL, TextureResType::LOCAL, TextureResType::LOCAL};
    Size m_barTextureSize, m_progressTextureSize;
    Rect m_barInsets, m_progressInsets;
    int m_maxPercent = 100;
    int m_percent = 0;
    ccSliderCallback m_sliderCallback;
};

} // namespace eng::ui
