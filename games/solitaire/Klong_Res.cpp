/*
 * Wraps the engine's factories so that screens can place and size widgets without null checks, and
 * adds the sound shortcut and a shared text buffer.
 */
#include "games/solitaire/Klong_Res.h"

#include <cstring>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"

namespace ns_klong {

eng::Sprite* KlSprite(const std::string& frame)
{
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    // An empty sprite keeps callers such as the card face working when a frame is missing; they
    // read its size and add it as a child straight away.
    return eng::Sprite::create();
}

eng::Label* KlFontLabel(const std::string& font, const std::string& text)
{
    eng::Label* label = eng::Label::createWithBitmapFont(font, text);
    if (!label)
        label = eng::Label::createWithSystemFont(text, "Arial", 24);
    return label;
}

eng::Scale9Sprite* KlSlice(const std::string& frame, float width, float height)
{
    eng::Scale9Sprite* slice = nullptr;
    // The frame is looked up first, so creation by name is tried only for one that is in the
    // cache.
    if (eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        slice = eng::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!slice)
        slice = eng::Scale9Sprite::create();
    // Set for the empty fallback too, so layouts that measure the panel get the requested size
    // either way.
    slice->setContentSize(eng::Size(width, height));
    return slice;
}

eng::ui::Button* KlButton(const std::string& frame, const std::string& above, const std::function<void()>& onClick)
{
    using eng::ui::Button;
    Button* button = above.empty()
                         ? Button::create(frame, "", "", Button::TextureResType::PLIST)
                         : Button::createWithExtraAbove(frame, "", "", above, Button::TextureResType::PLIST);
    // An empty function gets no listener, since calling it on a click would throw. The listener
    // holds its own copy, so the caller's may go.
    if (onClick)
        button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
    return button;
}

void KlPlaySound(const std::string& name) { AudioMgr::getInstance()->playEffect("sound/" + name + ".mp3"); }

char g_szResContent[kResContentSize] = {};
int g_iResContentLen = 0;

void ResetResContent()
{
    // The array's size is known here, so sizeof covers the whole buffer and not just a pointer.
    std::memset(g_szResContent, 0, sizeof g_szResContent);
    g_iResContentLen = 0;
}

} // namespace ns_klong
