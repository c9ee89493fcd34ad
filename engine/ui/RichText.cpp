#include "engine/ui/RichText.h"

#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextMetrics.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/ui/RichTextRenderers.h"

namespace eng::ui {

// ---------------------------------------------------------------- elements

bool RichElement::init(int tag, const Color3B& color, uint8_t opacity)
{
    m_tag = tag;
    m_color = color;
    m_opacity = opacity;
    return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                         const std::string& fontName, float fontSize)
{
    return createAutoreleased<RichElementText>(tag, color, opacity, text, fontName, fontSize);
}

bool RichElementText::init(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize)
{
    RichElement::init(tag, color, opacity);
    m_type = Type::TEXT;
    m_text = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    return true;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, uint8_t opacity,
                                           const std::string& filePath, Widget::TextureResType type)
{
    return createAutoreleased<RichElementImage>(tag, color, opacity, filePath, type);
}

bool RichElementImage::init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath,
                            Widget::TextureResType type)
{
    RichElement::init(tag, color, opacity);
    m_type = Type::IMAGE;
    m_filePath = filePath;
    m_texType = type;
    if (type == Widget::TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(filePath))
            m_size = frame->getOriginalSize();
        else
            log("RichElementImage: no sprite frame \"%s\"", filePath.c_str());
    } else if (Texture2D* texture = TextureCache::getInstance()->addImage(filePath)) {
        m_size = texture->getContentSize();
    }
    return true;
}

RichElementNewLine* RichElementNewLine::create(int tag, const Color3B& color, uint8_t opacity)
{
    return createAutoreleased<RichElementNewLine>(tag, color, opacity);
}

bool RichElementNewLine::init(int tag, const Color3B& color, uint8_t opacity)
{
    RichElement::init(tag, color, opacity);
    m_type = Type::NEWLINE;
    return true;
}

// ---------------------------------------------------------------- rich text

struct RichText::Flow {
    float width = 0;
    float x = 0;
    float lineHeight = 0;
    float lastHeight = 0;
    bool lineOpen = false;
    std::vector<Run> runs;
    std::vector<float> heights;
    std::vector<float> widths;

    void add(std::size_t element, const std::string& text, float w, float h)
    {
        Run run;
        run.element = element;
        run.text = text;
        run.rect = Rect(x, 0, w, h);
        run.line = heights.size();
        runs.push_back(run);
        x += w;
        lineHeight = std::max(lineHeight, h);
        lastHeight = h;
        lineOpen = true;
    }
    void newLine()
    {
        heights.push_back(lineHeight > 0 ? lineHeight : lastHeight);
        widths.push_back(x);
        x = 0;
        lineHeight = 0;
        lineOpen = false;
    }
};

RichText::RichText() = default;

RichText* RichText::create()
{
    return createAutoreleased<RichText>();
}

bool RichText::init()
{
    if (!Widget::init())
        return false;
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

void RichText::pushBackElement(RichElement* element)
{
    if (!element)
        return;
    m_elements.pushBack(element);
    markFormatDirty();
}

void RichText::insertElement(RichElement* element, int index)
{
    if (!element)
        return;
    std::size_t at = static_cast<std::size_t>(std::max(0, std::min(index, static_cast<int>(m_elements.size()))));
    m_elements.insert(at, element);
    markFormatDirty();
}

void RichText::removeElement(int index)
{
    if (index < 0 || index >= static_cast<int>(m_elements.size()))
        return;
    m_elements.erase(static_cast<std::size_t>(index));
    markFormatDirty();
}

void RichText::removeElement(RichElement* element)
{
    m_elements.eraseObject(element);
    markFormatDirty();
}

void RichText::setVerticalSpace(float space)
{
    m_verticalSpace = space;
    markFormatDirty();
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    markFormatDirty();
}

void RichText::onSizeChanged()
{
    Widget::onSizeChanged();
    if (!m_formatting)
        markFormatDirty();
}

const Size& RichText::getContentSize() const
{
    if (m_formatDirty && !m_formatting)
        const_cast<RichText*>(this)->formatText();
    return Widget::getContentSize();
}

void RichText::prepareVisit()
{
    if (m_formatDirty)
        formatText();
}

void RichText::flowText(Flow& flow, std::size_t index, const RichElementText* element)
{
    TextStyle style;
    style.fontSize = element->getFontSize();
    float lineHeight = TextMetrics::lineHeightFor(style.fontSize);
    std::string rest = element->getText();
    while (!rest.empty()) {
        float remaining = flow.width - flow.x;
        style.dimensions = Size(flow.width > 0 ? std::max(remaining, 0.0f) : 0.0f, 0);
        TextLayout layout = TextMetrics::measure(rest, style);
        if (layout.lines.empty())
            break;
        const TextLine& first = layout.lines[0];
        if (flow.width > 0 && flow.x > 0 && first.width > remaining + 1e-3f) {
            // Does not fit behind what is already on the line.
            flow.newLine();
            continue;
        }
        flow.add(index, rest.substr(first.begin, first.end - first.begin), first.width, lineHeight);
        if (layout.lines.size() < 2)
            break;
        std::size_t next = layout.lines[1].begin;
        if (next == 0)
            next = std::max<std::size_t>(1, utf8::decode(rest, 0).length);
        flow.newLine();
        rest = rest.substr(std::min(next, rest.size()));
        if (rest.empty())
            flow.lastHeight = lineHeight;
    }
}

void RichText::flowImage(Flow& flow, std::size_t index, const RichElementImage* element)
{
    const Size& size = element->getSize();
    if (flow.width > 0 && flow.x > 0 && flow.x + size.width > flow.width + 1e-3f)
        flow.newLine();
    flow.add(index, std::string(), size.width, size.height);
}

void RichText::formatText()
{
    m_formatting = true;
    Flow flow;
    flow.width = m_ignoreSize ? 0.0f : m_customSize.width;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        RichElement* element = m_elements.at(i);
        switch (element->getType()) {
        case RichElement::Type::TEXT:
            flowText(flow, i, static_cast<RichElementText*>(element));
            break;
        case RichElement::Type::IMAGE:
            flowImage(flow, i, static_cast<RichElementImage*>(element));
            break;
        case RichElement::Type::NEWLINE:
            flow.newLine();
            break;
        }
    }
    if (flow.lineOpen)
        flow.newLine();

    float height = 0;
    for (std::size_t i = 0; i < flow.heights.size(); ++i)
        height += flow.heights[i] + (i > 0 ? m_verticalSpace : 0);
    float width = 0;
    for (float w : flow.widths)
        width = std::max(width, w);
    if (!m_ignoreSize)
        width = m_customSize.width;

    // Runs sit on the bottom of their line; lines go down from the top.
    std::vector<float> bottoms(flow.heights.size());
    float top = height;
    for (std::size_t i = 0; i < flow.heights.size(); ++i) {
        bottoms[i] = top - flow.heights[i];
        top = bottoms[i] - m_verticalSpace;
    }
    for (Run& run : flow.runs)
        run.rect.origin.y = run.line < bottoms.size() ? bottoms[run.line] : 0;

    m_runs = std::move(flow.runs);
    m_lineHeights = std::move(flow.heights);
    Node::setContentSize(Size(width, height));
    m_formatDirty = false;
    rebuildRenderers();
    m_formatting = false;
}

void RichText::rebuildRenderers()
{
    removeAllProtectedChildren();
    for (const Run& run : m_runs) {
        RichElement* element = m_elements.at(run.element);
        Node* renderer = createRichTextRenderer(element, run.text);
        if (!renderer)
            continue;
        renderer->setAnchorPoint(Vec2(0, 0));
        renderer->setPosition(run.rect.origin);
        renderer->setColor(element->getColor());
        renderer->setOpacity(element->getOpacity());
        addProtectedChild(renderer);
    }
}

// ---------------------------------------------------------------- clone

Widget* RichText::createCloneInstance()
{
    return RichText::create();
}

void RichText::copySpecialProperties(Widget* model)
{
    auto* rich = dynamic_cast<RichText*>(model);
    if (!rich)
        return;
    m_elements = rich->m_elements;
    m_verticalSpace = rich->m_verticalSpace;
    markFormatDirty();
}

} // namespace eng::ui
