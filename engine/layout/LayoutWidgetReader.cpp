/*
 * Creates the node or widget a layout's "type" names and applies its JSON keys. The reader calls
 * createLayoutTypedNode for the type's own keys, then applyLayoutCommonKeys for those shared by
 * all nodes, and applyLayoutSizedKeys last, once the node has its size. A key that is missing or
 * of the wrong type is skipped, leaving the widget's default. Locals are reused between keys,
 * which works because each setter runs only after a successful read.
 */
#include "engine/layout/LayoutWidgetReader.h"

#include <algorithm>
#include <utility>

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutPicture.h"
#include "engine/layout/LayoutTags.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"

namespace eng {

namespace lj = layoutjson;
using JsonValue = rapidjson::Value;
using ResType = ui::Widget::TextureResType;

namespace {

// Reads a picture key, loads its sheet and hands (name, type) to the loader function.
template <typename Load>
bool withPicture(const JsonValue& json, const char* key, Load&& load)
{
    LayoutPicture picture;
    if (!lj::readPicture(json, key, picture))
        return false;
    // The sheet must be in the cache before load looks the frame up by name. Whether the picture
    // exists is not checked here; that is left to the widget's loader.
    loadLayoutPictureSheet(picture);
    load(picture.name(), picture.isFrame() ? ResType::PLIST : ResType::LOCAL);
    return true;
}

uint8_t clampByte(int value)
{
    // 300 becomes 255 and -5 becomes 0; a bare cast would wrap 300 to 44.
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// --- Sprite ---

Node* createSprite(const JsonValue& json)
{
    Sprite* sprite = nullptr;
    LayoutPicture picture;
    // A missing picture falls through to an empty sprite, so the node, its other keys and its
    // children are still built.
    if (lj::readPicture(json, "image", picture) && layoutPictureExists(picture))
        sprite = picture.isFrame() ? Sprite::createWithSpriteFrameName(picture.frame) : Sprite::create(picture.file);
    if (!sprite)
        sprite = Sprite::create();
    const JsonValue* blend = lj::member(json, "blend");
    double factors[2];
    // Numbers arrive as doubles, and converting one outside the range of unsigned is undefined
    // behaviour. The test also rejects NaN, and fractions are cut: 1.9 becomes 1. If either factor
    // fails, the sprite keeps its default blending.
    auto isFactor = [](double f) { return f >= 0 && f <= 4294967295.0; };
    if (blend && lj::toNumbers(*blend, factors, 2) && isFactor(factors[0]) && isFactor(factors[1]))
        sprite->setBlendFunc(BlendFunc{static_cast<unsigned>(factors[0]), static_cast<unsigned>(factors[1])});
    return sprite;
}

// --- ImageView, Button ---

Node* createImageView(const JsonValue& json)
{
    ui::ImageView* image = ui::ImageView::create();
    withPicture(json, "image", [&](const std::string& name, ResType type) { image->loadTexture(name, type); });
    Rect insets;
    bool scale9 = false;
    if (lj::readBool(json, "scale9", scale9))
        image->setScale9Enabled(scale9);
    if (lj::readRect(json, "capInsets", insets))
        image->setCapInsets(insets);
    return image;
}

void applyButtonTitle(ui::Button* button, const JsonValue& json)
{
    std::string text;
    float size = 0;
    Color4B color;
    if (lj::readString(json, "titleFont", text))
        button->setTitleFontName(text);
    if (lj::readFloat(json, "titleSize", size))
        button->setTitleFontSize(size);
    // The title colour has no alpha, so a fourth component in the JSON is dropped here.
    if (lj::readColor(json, "titleColor", color))
        button->setTitleColor(Color3B(color.r, color.g, color.b));
    if (lj::readString(json, "title", text))
        button->setTitleText(text);
}

Node* createButton(const JsonValue& json)
{
    ui::Button* button = ui::Button::create();
    withPicture(json, "normal", [&](const std::string& n, ResType t) { button->loadTextureNormal(n, t); });
    withPicture(json, "pressed", [&](const std::string& n, ResType t) { button->loadTexturePressed(n, t); });
    withPicture(json, "disabled", [&](const std::string& n, ResType t) { button->loadTextureDisabled(n, t); });
    bool flag = false;
    if (lj::readBool(json, "scale9", flag))
        button->setScale9Enabled(flag);
    Rect insets;
    if (lj::readRect(json, "capInsets", insets))
        button->setCapInsets(insets);
    // The title is styled before its string is set.
    applyButtonTitle(button, json);
    float zoom = 0;
    if (lj::readFloat(json, "zoom", zoom))
        button->setZoomScale(zoom);
    if (lj::readBool(json, "pressedAction", flag))
        button->setPressedActionEnabled(flag);
    return button;
}

// --- Text ---

bool readAlignment(const JsonValue& json, const char* key, int& out)
{
    // Horizontal and vertical names share one table because both enums are filled by a cast from
    // 0, 1 or 2; their enumerators must keep that order. "right" and "bottom" both give 2. It also
    // means "top" is accepted for "hAlign" and acts as "left".
    static const std::pair<const char*, int> names[] = {
        {"left", 0}, {"top", 0}, {"center", 1}, {"right", 2}, {"bottom", 2},
    };
    std::string name;
    if (!lj::readString(json, key, name))
        return false;
    for (const auto& entry : names) {
        if (name == entry.first) {
            out = entry.second;
            return true;
        }
    }
    // An unknown name counts as absent: out is untouched and the caller skips its setter.
    return false;
}

void applyTextEffects(ui::Text* text, const JsonValue& json)
{
    Color4B color = Color4B::BLACK;
    const JsonValue* shadow = lj::member(json, "shadow");
    // An empty object is enough to turn the shadow on, with the defaults black, offset 2, -2 and
    // blur 0. Each key replaces just its own default.
    if (shadow && shadow->IsObject()) {
        Vec2 offset(2, -2);
        int blur = 0;
        lj::readColor(*shadow, "color", color);
        lj::readVec2(*shadow, "offset", offset);
        lj::readInt(*shadow, "blur", blur);
        text->enableShadow(color, Size(offset.x, offset.y), blur);
    }
    const JsonValue* outline = lj::member(json, "outline");
    if (outline && outline->IsObject()) {
        int size = 1;
        // color may still hold the shadow's colour, which an outline without its own "color" would
        // otherwise take over.
        color = Color4B::BLACK;
        lj::readColor(*outline, "color", color);
        lj::readInt(*outline, "size", size);
        text->enableOutline(color, size);
    }
}

Node* createText(const JsonValue& json)
{
    ui::Text* text = ui::Text::create();
    std::string s;
    float size = 0;
    Color4B color;
    Size area;
    int align = 0;
    if (lj::readString(json, "font", s))
        text->setFontName(s);
    if (lj::readFloat(json, "fontSize", size))
        text->setFontSize(size);
    if (lj::readColor(json, "textColor", color))
        text->setTextColor(color);
    if (readAlignment(json, "hAlign", align))
        text->setTextHorizontalAlignment(static_cast<TextHAlignment>(align));
    if (readAlignment(json, "vAlign", align))
        text->setTextVerticalAlignment(static_cast<TextVAlignment>(align));
    if (lj::readSize(json, "area", area))
        text->setTextAreaSize(area);
    applyTextEffects(text, json);
    // s held the font name until here; the string is set last, after font, area and effects.
    if (lj::readString(json, "text", s))
        text->setString(s);
    return text;
}

Node* createBitmapText(const JsonValue& json)
{
    ui::TextBMFont* text = ui::TextBMFont::create();
    std::string s;
    // The font file is set before the string that is drawn with it.
    if (lj::readString(json, "fnt", s))
        text->setFntFile(s);
    if (lj::readString(json, "text", s))
        text->setString(s);
    return text;
}

Node* createTextField(const JsonValue& json)
{
    ui::TextField* field = ui::TextField::create();
    std::string s;
    float size = 0;
    Color4B color;
    int value = 0;
    bool flag = false;
    Size area;
    if (lj::readString(json, "font", s))
        field->setFontName(s);
    if (lj::readFloat(json, "fontSize", size))
        field->setFontSize(size);
    if (lj::readColor(json, "textColor", color))
        field->setTextColor(color);
    if (lj::readColor(json, "placeholderColor", color))
        field->setPlaceHolderColor(color);
    if (readAlignment(json, "hAlign", value))
        field->setTextHorizontalAlignment(static_cast<TextHAlignment>(value));
    if (readAlignment(json, "vAlign", value))
        field->setTextVerticalAlignment(static_cast<TextVAlignment>(value));
    // Zero or a negative value leaves the limit as the widget has it, instead of enabling one of
    // no length.
    if (lj::readInt(json, "maxLength", value) && value > 0) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(value);
    }
    if (lj::readBool(json, "password", flag))
        field->setPasswordEnabled(flag);
    // Unlike in createText, "area" here sets the region that reacts to touches, not a text area.
    if (lj::readSize(json, "area", area)) {
        field->setTouchAreaEnabled(true);
        field->setTouchSize(area);
    }
    if (lj::readString(json, "placeholder", s))
        field->setPlaceHolder(s);
    // Set after the length limit and password mode, so both are in force when the initial string
    // arrives.
    if (lj::readString(json, "text", s))
        field->setString(s);
    return field;
}

// --- panels and scroll containers ---

void applyPanel(ui::Layout* panel, const JsonValue& json)
{
    const JsonValue* background = lj::member(json, "background");
    if (background && background->IsObject()) {
        std::string type;
        Color4B color;
        int opacity = 255;
        lj::readString(*background, "type", type);
        // Any type but "solid", and a background without one, gives NONE, even when a colour is
        // present. The colour and opacity are still passed on.
        panel->setBackGroundColorType(type == "solid" ? ui::Layout::BackGroundColorType::SOLID
                                                      : ui::Layout::BackGroundColorType::NONE);
        if (lj::readColor(*background, "color", color))
            panel->setBackGroundColor(Color3B(color.r, color.g, color.b));
        // An opacity outside 0 to 255 is clamped; when the key is absent the setter is not called,
        // so the panel's own default stays.
        if (lj::readInt(*background, "opacity", opacity))
            panel->setBackGroundColorOpacity(clampByte(opacity));
    }
    // "image" is read from the panel itself, not from its "background" object, so a panel can have
    // either or both.
    withPicture(json, "image", [&](const std::string& n, ResType t) { panel->setBackGroundImage(n, t); });
    bool flag = false;
    if (lj::readBool(json, "scale9", flag))
        panel->setBackGroundImageScale9Enabled(flag);
    Rect insets;
    if (lj::readRect(json, "capInsets", insets))
        panel->setBackGroundImageCapInsets(insets);
    if (lj::readBool(json, "clipping", flag))
        panel->setClippingEnabled(flag);
}

void applyDirection(ui::ScrollView* scroll, const JsonValue& json)
{
    std::string name;
    if (!lj::readString(json, "direction", name))
        return;
    using D = ui::ScrollView::Direction;
    // An unknown name matches no branch and keeps the widget's default direction.
    if (name == "vertical")
        scroll->setDirection(D::VERTICAL);
    else if (name == "horizontal")
        scroll->setDirection(D::HORIZONTAL);
    else if (name == "both")
        scroll->setDirection(D::BOTH);
    else if (name == "none")
        scroll->setDirection(D::NONE);
}

void applyScroll(ui::ScrollView* scroll, const JsonValue& json)
{
    // The panel types build on one another: a list applies the scroll keys, which in turn apply
    // the panel keys, so a key added to applyPanel reaches all four containers.
    applyPanel(scroll, json);
    applyDirection(scroll, json);
    bool bounce = false;
    if (lj::readBool(json, "bounce", bounce))
        scroll->setBounceEnabled(bounce);
}

void applyList(ui::ListView* list, const JsonValue& json)
{
    applyScroll(list, json);
    float margin = 0;
    if (lj::readFloat(json, "margin", margin))
        list->setItemsMargin(margin);
    static const std::pair<const char*, ui::ListView::Gravity> names[] = {
        {"left", ui::ListView::Gravity::LEFT},
        {"right", ui::ListView::Gravity::RIGHT},
        {"centerHorizontal", ui::ListView::Gravity::CENTER_HORIZONTAL},
        {"top", ui::ListView::Gravity::TOP},
        {"bottom", ui::ListView::Gravity::BOTTOM},
        {"centerVertical", ui::ListView::Gravity::CENTER_VERTICAL},
    };
    std::string gravity;
    // A name not in the table changes nothing.
    if (lj::readString(json, "gravity", gravity))
        for (const auto& entry : names)
            if (gravity == entry.first)
                list->setGravity(entry.second);
}

// T is both the class created and the parameter type of apply, so a function for a more specific
// widget cannot be paired with a plainer one.
template <typename T>
Node* createPanelOf(const JsonValue& json, void (*apply)(T*, const JsonValue&))
{
    T* panel = T::create();
    apply(panel, json);
    return panel;
}

void applyPage(ui::PageView* page, const JsonValue& json)
{
    // Uses the panel keys and the direction but not applyScroll, so "bounce" has no effect on a
    // page view.
    applyPanel(page, json);
    applyDirection(page, json);
}

// --- Slider ---

Node* createSlider(const JsonValue& json)
{
    ui::Slider* slider = ui::Slider::create();
    bool flag = false;
    if (lj::readBool(json, "scale9", flag))
        slider->setScale9Enabled(flag);
    withPicture(json, "bar", [&](const std::string& n, ResType t) { slider->loadBarTexture(n, t); });
    withPicture(json, "progress", [&](const std::string& n, ResType t) { slider->loadProgressBarTexture(n, t); });
    withPicture(json, "ball", [&](const std::string& n, ResType t) { slider->loadSlidBallTextureNormal(n, t); });
    withPicture(json, "ballPressed",
                [&](const std::string& n, ResType t) { slider->loadSlidBallTexturePressed(n, t); });
    withPicture(json, "ballDisabled",
                [&](const std::string& n, ResType t) { slider->loadSlidBallTextureDisabled(n, t); });
    Rect insets;
    if (lj::readRect(json, "capInsets", insets))
        slider->setCapInsets(insets);
    int percent = 0;
    // The maximum goes first so that the position is set against the right range: with maxPercent
    // 200 and percent 150, the slider already runs to 200 when 150 arrives.
    if (lj::readInt(json, "maxPercent", percent))
        slider->setMaxPercent(percent);
    if (lj::readInt(json, "percent", percent))
        slider->setPercent(percent);
    return slider;
}

// --- common keys ---

bool followsOwnSize(const Node* node)
{
    // These take their size from their content: the rendered text, or a sprite's texture. A sprite
    // without a texture has nothing to measure and accepts the "size" key.
    if (dynamic_cast<const ui::Text*>(node) || dynamic_cast<const ui::TextBMFont*>(node))
        return true;
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && sprite->getTexture();
}

void applySize(Node* node, const JsonValue& json)
{
    Size size;
    if (!lj::readSize(json, "size", size) || followsOwnSize(node))
        return;
    // Turns off sizing by content first, so that the size set next is the one the widget keeps.
    if (auto* widget = dynamic_cast<ui::Widget*>(node))
        widget->ignoreContentAdaptWithSize(false);
    node->setContentSize(size);
}

void applyScale(Node* node, const JsonValue& json)
{
    float scale = 1;
    Vec2 scales;
    // One number scales both axes. An array fails readFloat and is tried as a pair, so [1, 0.5]
    // halves the height only.
    if (lj::readFloat(json, "scale", scale))
        node->setScale(scale);
    else if (lj::readVec2(json, "scale", scales))
        node->setScale(scales.x, scales.y);
}

void applyFlips(Node* node, const JsonValue& json)
{
    bool flip = false;
    auto* sprite = dynamic_cast<Sprite*>(node);
    auto* widget = dynamic_cast<ui::Widget*>(node);
    if (lj::readBool(json, "flipX", flip)) {
        // Sprite and Widget each have their own flip setters, hence the two casts. On any other
        // node the key is ignored.
        if (sprite)
            sprite->setFlippedX(flip);
        else if (widget)
            widget->setFlippedX(flip);
    }
    if (lj::readBool(json, "flipY", flip)) {
        if (sprite)
            sprite->setFlippedY(flip);
        else if (widget)
            widget->setFlippedY(flip);
    }
}

void applyLook(Node* node, const JsonValue& json)
{
    bool flag = true;
    int value = 0;
    Color4B color;
    if (lj::readBool(json, "visible", flag))
        node->setVisible(flag);
    // Clamped, because the JSON may hold any int.
    if (lj::readInt(json, "opacity", value))
        node->setOpacity(clampByte(value));
    if (lj::readColor(json, "color", color))
        node->setColor(Color3B(color.r, color.g, color.b));
    // The reader passes this order on when it adds the node to its parent, so it has to be set
    // before then.
    if (lj::readInt(json, "z", value))
        node->setLocalZOrder(value);
    if (lj::readBool(json, "cascadeOpacity", flag))
        node->setCascadeOpacityEnabled(flag);
    if (lj::readBool(json, "cascadeColor", flag))
        node->setCascadeColorEnabled(flag);
}

void applyTouch(Node* node, const JsonValue& json)
{
    auto* widget = dynamic_cast<ui::Widget*>(node);
    bool flag = false;
    // Plain nodes and sprites have no touch settings; their "touch" and "swallow" keys are
    // ignored.
    if (!widget)
        return;
    if (lj::readBool(json, "touch", flag))
        widget->setTouchEnabled(flag);
    if (lj::readBool(json, "swallow", flag))
        widget->setSwallowTouches(flag);
}

} // namespace

Node* createLayoutTypedNode(const std::string& type, const JsonValue& json)
{
    if (type == "Node")
        return Node::create();
    if (type == "Sprite")
        return createSprite(json);
    if (type == "ImageView")
        return createImageView(json);
    if (type == "Button")
        return createButton(json);
    if (type == "Text")
        return createText(json);
    if (type == "BitmapText")
        return createBitmapText(json);
    if (type == "TextField")
        return createTextField(json);
    if (type == "Panel")
        return createPanelOf<ui::Layout>(json, applyPanel);
    if (type == "ScrollView")
        return createPanelOf<ui::ScrollView>(json, applyScroll);
    if (type == "ListView")
        return createPanelOf<ui::ListView>(json, applyList);
    if (type == "PageView")
        return createPanelOf<ui::PageView>(json, applyPage);
    if (type == "Slider")
        return createSlider(json);
    // Null tells the reader the type is unknown, and it puts a plain Node in place. "Nested" never
    // gets here from readNode, which handles it first.
    return nullptr;
}

// Also run on the root of a nested layout that already has the values of its own file. As absent
// keys change nothing, the outer layout overrides just the keys it names.
void applyLayoutCommonKeys(Node* node, const JsonValue& json)
{
    std::string name;
    int tag = 0;
    Vec2 v;
    float f = 0;
    if (lj::readString(json, "name", name))
        node->setName(name);
    if (lj::readInt(json, "tag", tag))
        node->setTag(tag);
    if (lj::readVec2(json, "anchor", v))
        node->setAnchorPoint(v);
    // The size goes in after the anchor and before the position and transform.
    applySize(node, json);
    if (lj::readVec2(json, "position", v))
        node->setPosition(v);
    applyScale(node, json);
    if (lj::readFloat(json, "rotation", f))
        node->setRotation(f);
    if (lj::readVec2(json, "skew", v)) {
        node->setSkewX(v.x);
        node->setSkewY(v.y);
    }
    applyLook(node, json);
    applyFlips(node, json);
    applyTouch(node, json);
}

void applyLayoutSizedKeys(Node* node, const JsonValue& json)
{
    auto* scroll = dynamic_cast<ui::ScrollView*>(node);
    Size inner;
    // Runs as a separate step because the inner container is sized after the scroll view itself
    // got its "size" from the common keys. Page views are left out although they pass the
    // ScrollView cast.
    if (scroll && !dynamic_cast<ui::PageView*>(node) && lj::readSize(json, "innerSize", inner))
        scroll->setInnerContainerSize(inner);
}

} // namespace eng
