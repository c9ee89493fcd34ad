#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Types.h"
#include "engine/base/Value.h"

namespace eng::test {

// Plain files. writeText makes the missing parent folders; both false/"" on failure.
bool writeText(const std::string& path, const std::string& text);
std::string readText(const std::string& path);

// A property list written with eng::Plist.
bool writePlist(const std::string& path, const ValueMap& root);

// One frame of a sprite sheet, in sheet pixels.
struct SheetFrame {
    SheetFrame() = default;
    SheetFrame(std::string name_, Rect frame_, Vec2 offset_, Size sourceSize_, bool rotated_ = false,
               Rect sourceColorRect_ = Rect())
        : name(std::move(name_)), frame(frame_), offset(offset_), sourceSize(sourceSize_), rotated(rotated_),
          sourceColorRect(sourceColorRect_)
    {
    }

    std::string name;
    Rect frame;
    Vec2 offset;
    Size sourceSize;
    bool rotated = false;
    // Formats 1 and 2: written when it has a size.
    Rect sourceColorRect;
    // Format 3.
    std::vector<std::string> aliases;
};

// The property list of a sprite sheet in the frame formats the sprite frame cache reads:
// 0 (x, y, width, height, offsetX, offsetY, originalWidth, originalHeight), 1 and 2 (frame,
// offset, rotated, sourceColorRect, sourceSize as "{{x,y},{w,h}}" texts) and 3 (textureRect,
// spriteOffset, spriteSize, spriteSourceSize, textureRotated, aliases). The metadata names
// the format and, when given, the texture file.
ValueMap spriteSheet(const std::vector<SheetFrame>& frames, int format, const std::string& textureFileName = "");
bool writeSpriteSheet(const std::string& path, const std::vector<SheetFrame>& frames, int format,
                      const std::string& textureFileName = "");

// A particle emitter's property list: the keys as the emitter reads them
// ("maxParticles", "duration", "particleLifespan", "textureFileName" ...).
bool writeParticlePlist(const std::string& path, const ValueMap& properties);

// One glyph of a bitmap font.
struct FntGlyph {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    int xadvance = 0;
    int page = 0;
};

// The text of a bitmap font (.fnt): info, common, pages, chars and char lines.
class FntWriter {
public:
    FntWriter(const std::string& face, int size);
    // Values below 0 are left out of the line.
    FntWriter& common(int lineHeight, int base = -1, int scaleW = -1, int scaleH = -1);
    FntWriter& page(const std::string& file);
    FntWriter& glyph(const FntGlyph& glyph);
    // A glyph line with only its id and advance.
    FntWriter& advance(int id, int xadvance);
    // A line as it is (irregular spacing, unknown keys ...).
    FntWriter& raw(const std::string& line);
    std::string text() const;
    bool write(const std::string& path) const;

private:
    std::string m_info;
    std::string m_common;
    std::vector<std::string> m_pages;
    std::vector<std::string> m_chars;
};

// The sound length table ("audio_durations.txt"): "file seconds" lines.
class AudioDurationTable {
public:
    AudioDurationTable& comment(const std::string& text);
    AudioDurationTable& entry(const std::string& file, double seconds, char separator = ' ');
    AudioDurationTable& raw(const std::string& line);
    std::string text() const { return m_text; }
    bool write(const std::string& path) const;

private:
    std::string m_text;
};

} // namespace eng::test
