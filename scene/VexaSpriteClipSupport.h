#pragma once

#include <functional>
#include <string>

namespace eng {
class EventCustom;
class EventListenerCustom;
class Node;
class Texture2D;
} // namespace eng

// Shared steps of the two clipping sprites.

// Creates the clip: mask first, then the picture; null (nothing kept) when the picture cannot
// be loaded.
template <typename Clip>
Clip* CreateClipSprite(const char* picture, const char* mask)
{
    auto* sprite = new Clip();
    sprite->setStencil(mask, false);
    if (!picture || !sprite->initWithFile(picture)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// Takes a new mask picture into the engine's texture cache: false (nothing changed) for a null
// or empty name, the name in use or the texture already held; else the name is stored and the
// texture swapped (the old released, the new retained, possibly null when it cannot be loaded).
bool SwapClipMask(const char* mask, std::string& maskFile, eng::Texture2D*& maskTexture);

// The graphics-context events of the clipping sprites: "event_come_to_background" and
// "event_come_to_foreground", registered once with the sprite's scene-graph priority.
void AddClipListeners(eng::Node* sprite, eng::EventListenerCustom*& background, eng::EventListenerCustom*& foreground,
                      const std::function<void(eng::EventCustom*)>& onBackground,
                      const std::function<void(eng::EventCustom*)>& onForeground);
void RemoveClipListeners(eng::EventListenerCustom*& background, eng::EventListenerCustom*& foreground);
