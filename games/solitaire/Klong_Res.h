#pragma once

#include <functional>
#include <string>

namespace eng {
class Label;
class Node;
class Sprite;
class Scale9Sprite;
namespace ui {
class Button;
}
} // namespace eng

namespace ns_klong {

// Building blocks of the solitaire's screens from the sprite sheets: a missing frame gives an
// empty node of the same kind instead of a null one.
eng::Sprite* KlSprite(const std::string& frame);
eng::Scale9Sprite* KlSlice(const std::string& frame, float width, float height);
// A label in a bitmap font, or in the system font when the font cannot be read.
eng::Label* KlFontLabel(const std::string& font, const std::string& text);
// A button from a frame; `above` (may be empty) is drawn above it.
eng::ui::Button* KlButton(const std::string& frame, const std::string& above, const std::function<void()>& onClick);
// Plays "sound/<name>.mp3" through the app's audio front.
void KlPlaySound(const std::string& name);

// A resource text buffer the solitaire carries; cleared to zeros by ResetResContent.
constexpr int kResContentSize = 4096;
extern char g_szResContent[kResContentSize];
extern int g_iResContentLen;
void ResetResContent();

} // namespace ns_klong
