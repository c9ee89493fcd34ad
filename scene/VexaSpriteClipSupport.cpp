/*
 * Holds the listener pair and the mask texture of a clip sprite in variables that belong to the
 * caller and come in by reference. A non-null pointer there is the only record that a listener is
 * registered or a texture retained, so callers must start them at null and change them through
 * these functions.
 */
#include "scene/VexaSpriteClipSupport.h"

#include "engine/2d/Director.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

namespace {
eng::EventDispatcher* dispatcher()
{
    eng::Director* director = eng::Director::peekInstance();
    return director ? director->getEventDispatcher() : nullptr;
}
} // namespace

void AddClipListeners(eng::Node* sprite, eng::EventListenerCustom*& background, eng::EventListenerCustom*& foreground,
                      const std::function<void(eng::EventCustom*)>& onBackground,
                      const std::function<void(eng::EventCustom*)>& onForeground)
{
    eng::EventDispatcher* events = dispatcher();
    // One pointer already set refuses the pair, since overwriting it would lose the listener that
    // RemoveClipListeners has to take off.
    if (!events || background || foreground)
        return;
    background = eng::EventListenerCustom::create("event_come_to_background", onBackground);
    foreground = eng::EventListenerCustom::create("event_come_to_foreground", onForeground);
    events->addEventListenerWithSceneGraphPriority(background, sprite);
    events->addEventListenerWithSceneGraphPriority(foreground, sprite);
}

void RemoveClipListeners(eng::EventListenerCustom*& background, eng::EventListenerCustom*& foreground)
{
    eng::EventDispatcher* events = dispatcher();
    if (events) {
        if (background)
            events->removeEventListener(background);
        if (foreground)
            events->removeEventListener(foreground);
    }
    background = nullptr;
    foreground = nullptr;
}

bool SwapClipMask(const char* mask, std::string& maskFile, eng::Texture2D*& maskTexture)
{
    if (!mask || !*mask || maskFile == mask)
        return false;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(mask);
    // Null equals null here: a failed load while no mask is held returns with the name unstored,
    // so a later call with that name tries the load again.
    if (texture == maskTexture)
        return false;
    maskFile = mask;
    if (maskTexture)
        maskTexture->release();
    maskTexture = texture;
    if (maskTexture)
        maskTexture->retain();
    return true;
}
