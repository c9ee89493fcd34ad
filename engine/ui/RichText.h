#pragma once

#include <string>
#include <vector>

#include "engine/ui/Widget.h"

namespace eng::ui {

// One piece of rich text.
class RichElement : public Ref {
public:
    enum class Type { TEXT, IMAGE, NEWLINE };

    bool init(int tag, const Color3B& color, uint8_t opacity);
    Type getType() const { return m_type; }
    int getTag() const { return m_tag; }
    const Color3B& getColor() const { return m_color; }
    uint8_t getOpacity() const { return m_opacity; }

protected:
    Type m_type = Type::TEXT;
    int m_tag = 0;
    Color3B m_color = Color3B::WHITE;
    uint8_t m_opacity = 255;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
              const std::string& fontName, float fontSize);
    const std::string& getText() const { return m_text; }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }

private:
    std::string m_text;
    std::string m_fontName;
    float m_fontSize = 12;
};

class RichElementImage : public RichElement {
public:
    // The picture's size comes from the file (or sprite frame); a missing picture has size 0 (logged).
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                                    Widget::TextureResType type = Widget::TextureResType::LOCAL);
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
              Widget::TextureResType type);
    const std::string& getFilePath() const { return m_filePath; }
    Widget::TextureResType getTextureType() const { return m_texType; }
    void setWidth(float width) { m_size.width = width; }
    void setHeight(float height) { m_size.height = height; }
    const Size& getSize() const { return m_size; }

private:
    std::string m_filePath;
    Widget::TextureResType m_texType = Widget::TextureResType::LOCAL;
    Size m_size;
};

class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const Color3B& color, uint8_t opacity);
    bool init(int tag, const Color3B& color, uint8_t opacity);
};

// Text runs, pictures and line breaks flowed into lines. With ignoreContentAdaptWithSize(false)
// the width is fixed (the custom width) and formatText() gives the height from the text model.
class RichText : public Widget {
public:
    // One laid-out run: part of a text element or a picture, in content coordinates.
    struct Run {
        std::size_t element = 0;
        std::string text;
        Rect rect;
        std::size_t line = 0;
    };

    RichText();
    static RichText* create();
    bool init() override;

    void pushBackElement(RichElement* element);
    void insertElement(RichElement* element, int index);
    void removeElement(int index);
    void removeElement(RichElement* element);
    const Vector<RichElement*>& getElements() const { return m_elements; }

    void setVerticalSpace(float space);
    float getVerticalSpace() const { return m_verticalSpace; }
    // Lays the elements out now (also done before the next visit when something changed).
    void formatText();
    const std::vector<Run>& getRuns() const { return m_runs; }
    std::size_t getLineCount() const { return m_lineHeights.size(); }

    const Size& getContentSize() const override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    std::string getDescription() const override { return "RichText"; }

protected:
    // Laid out again at its next visit (which cannot be a steady one) or size query.
    void markFormatDirty()
    {
        m_formatDirty = true;
        m_flags.worldDirty = true;
    }
    // Runs a pending layout.
    void prepareVisit() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void onSizeChanged() override;

    struct Flow;
    void flowText(Flow& flow, std::size_t index, const RichElementText* element);
    void flowImage(Flow& flow, std::size_t index, const RichElementImage* element);
    void rebuildRenderers();

    Vector<RichElement*> m_elements;
    float m_verticalSpace = 0;
    bool m_formatDirty = true;
    bool m_formatting = false;
    std::vector<Run> m_runs;
    std::vector<float> m_lineHeights;
};

} // namespace eng::ui
