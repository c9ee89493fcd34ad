/*
 * Draws a short text as a row of sprites cut from one strip picture. SetString alone lays out the
 * sprites; the number and rolling methods format their value and go through it. Text set before
 * the label first enters the screen is only stored, and onEnter then builds the batch and shows
 * it. A roll needs one ShowRollingNum and then repeated UpdateRolling calls, since nothing here
 * schedules them. m_szShowChars records what each position shows, so an unchanged glyph keeps its
 * cell.
 */
#include "scene/LabelAsciiEx.h"

#include <cstdio>
#include <cstring>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteBatchNode.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"

namespace {
// Cuts the text to fit and always ends it; null gives an empty string. The source must not overlap
// dest, so callers that may pass a stored buffer back to itself compare the pointers first.
void copyText(char* dest, std::size_t capacity, const char* text)
{
    std::snprintf(dest, capacity, "%s", text ? text : "");
}
} // namespace

LabelAsciiEx::LabelAsciiEx(const char* image, const char* chars, int alignment) : m_iAlignment(alignment)
{
    copyText(m_szImageFile, sizeof(m_szImageFile), image);
    copyText(m_szCharList, sizeof(m_szCharList), chars);
}

LabelAsciiEx* LabelAsciiEx::CreateLableAscIIEx(const char* image, const char* chars)
{
    // The literal 0 matches the int overload exactly, so it isn't taken as a null widths pointer.
    return CreateLableAscIIEx(image, chars, 0, ALIGN_CENTER);
}

LabelAsciiEx* LabelAsciiEx::CreateLableAscIIEx(const char* image, const char* chars, const int* widths,
                                               int alignment)
{
    auto* label = new LabelAsciiEx(image, chars, alignment);
    label->init();
    // widths needs an entry for each character kept in the list; null leaves the extra widths at
    // 0.
    for (int i = 0; widths && i < label->listLength(); ++i)
        label->m_iCharSpace[i] = widths[i];
    label->autorelease();
    return label;
}

LabelAsciiEx* LabelAsciiEx::CreateLableAscIIEx(const char* image, const char* chars, int width, int alignment)
{
    auto* label = new LabelAsciiEx(image, chars, alignment);
    label->init();
    for (int i = 0; i < label->listLength(); ++i)
        label->m_iCharSpace[i] = width;
    label->autorelease();
    return label;
}

int LabelAsciiEx::listLength() const { return static_cast<int>(std::strlen(m_szCharList)); }

int LabelAsciiEx::indexOf(char ch) const
{
    if (ch == 0)
        return -1;
    const char* found = std::strchr(m_szCharList, ch);
    return found ? static_cast<int>(found - m_szCharList) : -1;
}

void LabelAsciiEx::onEnter()
{
    eng::Node::onEnter();
    // The new batch starts without sprites, so the record of shown characters must start empty
    // too.
    std::memset(m_szShowChars, 0, sizeof(m_szShowChars));
    eng::Sprite* picture = eng::Sprite::create(m_szImageFile);
    if (!picture || listLength() == 0)
        return;
    const eng::Size size = picture->getContentSize();
    m_sizeChar = eng::Size(size.width / static_cast<float>(listLength()), size.height);
    // A new entry replaces the batch of an earlier one.
    if (m_pBatchNode)
        m_pBatchNode->removeFromParent();
    m_pBatchNode = eng::SpriteBatchNode::createWithTexture(picture->getTexture(), kBatchCapacity);
    addChild(m_pBatchNode);
    if (m_szPendingText[0])
        SetString(m_szPendingText);
    else
        SetNum(m_iCurNum, nullptr, false);
}

int LabelAsciiEx::GetWordRectInImg(char ch, eng::Rect& rect) const
{
    const int index = indexOf(ch);
    if (index >= 0)
        rect = eng::Rect(static_cast<float>(index) * m_sizeChar.width, 0, m_sizeChar.width, m_sizeChar.height);
    return index;
}

float LabelAsciiEx::GetStringPosX(float width) const
{
    if (m_iAlignment == ALIGN_LEFT)
        return 0;
    if (m_iAlignment == ALIGN_RIGHT)
        return -width;
    return -width / 2;
}

void LabelAsciiEx::SetString(const char* text)
{
    if (!text)
        text = "";
    // Kept also while shown, so that entering the screen again shows the latest text.
    if (text != m_szPendingText)
        copyText(m_szPendingText, sizeof(m_szPendingText), text);
    if (!m_pBatchNode)
        return;
    m_fTotalWidth = 0;
    float cursor = 0;
    bool ended = false;
    for (int i = 0; i < kMaxChars - 1; ++i) {
        const char c = ended ? 0 : text[i];
        // Nothing past the end of the text is read, yet the loop runs on to hide sprites left from
        // a longer text.
        ended = ended || c == 0;
        eng::Sprite* sprite = m_pBatchNode->getChildByTag<eng::Sprite*>(i);
        eng::Rect cell;
        const int j = GetWordRectInImg(c, cell);
        if (j < 0) {
            // Past the end, or a character without a cell: the position shows nothing.
            if (m_szShowChars[i] != 0 && sprite)
                sprite->setVisible(false);
            m_szShowChars[i] = 0;
            continue;
        }
        if (m_szShowChars[i] != c || !sprite) {
            m_szShowChars[i] = c;
            if (sprite) {
                sprite->setTextureRect(cell);
                sprite->setVisible(true);
            } else {
                // A new sprite takes the stored colour and opacity, so values set before it
                // existed still apply. Its tag is its position, by which later calls find it.
                sprite = eng::Sprite::createWithTexture(m_pBatchNode->getTexture(), cell);
                sprite->setColor(m_color);
                sprite->setOpacity(m_opacity);
                sprite->setOpacityModifyRGB(m_bOpacityModifyRGB);
                m_pBatchNode->addChild(sprite, 0, i);
            }
        }
        // Half of the cell and extra width goes on each side of the glyph. With cells of 20 and an
        // extra 4, two glyphs sit at 12 and 36 and the cursor ends at 48, so centring puts the
        // batch at -24.
        const float half = m_sizeChar.width / 2 + static_cast<float>(m_iCharSpace[j] / 2);
        cursor += half;
        sprite->setPosition(cursor, 0);
        cursor += half;
        m_fTotalWidth += m_sizeChar.width + static_cast<float>(m_iCharSpace[j]);
    }
    const float x = m_iAlignment == ALIGN_LEFT ? 0 : m_iAlignment == ALIGN_RIGHT ? -cursor : -cursor / 2;
    m_pBatchNode->setPosition(x, 0);
}

const char* LabelAsciiEx::storedFormat() const { return std::strlen(m_szNumFormat) >= 2 ? m_szNumFormat : nullptr; }

// A stored format of two or more characters wins over plusSign, and null clears the stored one.
// The format must take exactly one int. Setting m_iRollTo as well ends any roll.
void LabelAsciiEx::SetNum(int n, const char* format, bool plusSign)
{
    if (format != m_szNumFormat)
        copyText(m_szNumFormat, sizeof(m_szNumFormat), format);
    const char* used = storedFormat();
    if (!used)
        used = plusSign && n >= 1 ? "+%d" : "%d";
    char buffer[20];
    std::snprintf(buffer, sizeof(buffer), used, n);
    SetString(buffer);
    m_iCurNum = n;
    m_iRollTo = n;
}

// Unlike in SetNum, a null format keeps the earlier one. From 0 to 105 in 20 frames at 2 per step
// makes 10 steps of 10, and UpdateRolling covers the remaining 5. With fewer frames than one step
// needs, the end value shows at once.
void LabelAsciiEx::ShowRollingNum(int from, int to, int framesPerStep, int frames, const char* format)
{
    if (format)
        copyText(m_szNumFormat, sizeof(m_szNumFormat), format);
    char buffer[20];
    std::snprintf(buffer, sizeof(buffer), storedFormat() ? m_szNumFormat : "%d", from);
    SetString(buffer);
    m_iCurNum = from;
    m_iRollTo = to;
    m_iRollFramesPerStep = framesPerStep < 1 ? 1 : framesPerStep;
    const int steps = frames / m_iRollFramesPerStep;
    if (steps != 0) {
        m_iRollStep = static_cast<int>((static_cast<long long>(to) - from) / steps);
        return;
    }
    m_iCurNum = to;
    SetNum(to, m_szNumFormat, false);
}

int LabelAsciiEx::UpdateRolling()
{
    ++m_uRollFrame;
    if (m_iCurNum == m_iRollTo)
        return ROLL_END;
    if (m_uRollFrame % static_cast<uint32_t>(m_iRollFramesPerStep) != 0)
        return ROLL_WAIT;
    // A step that would pass the target lands on it: 100 + 10 becomes 105. A step of 0, from a
    // range smaller than the number of steps, goes straight to the target. The wide sum can't
    // overflow near the int limits.
    const long long next = static_cast<long long>(m_iCurNum) + m_iRollStep;
    if (m_iRollStep == 0 || (m_iRollStep > 0 && next > m_iRollTo) || (m_iRollStep < 0 && next < m_iRollTo))
        m_iCurNum = m_iRollTo;
    else
        m_iCurNum = static_cast<int>(next);
    // SetNum sets m_iRollTo to the number shown, which would end the roll after one step, so the
    // target is put back.
    const int target = m_iRollTo;
    SetNum(m_iCurNum, m_szNumFormat, false);
    m_iRollTo = target;
    return ROLL_STEPPED;
}

float LabelAsciiEx::GetWidth()
{
    // Off the screen the laid-out width may be missing or out of date, so it is worked out from
    // the picture and the stored text.
    if (isRunning() || !m_szPendingText[0])
        return m_fTotalWidth;
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(m_szImageFile);
    if (!texture || listLength() == 0)
        return 0;
    const float cell = texture->getContentSize().width / static_cast<float>(listLength());
    float width = 0;
    for (const char* c = m_szPendingText; *c; ++c) {
        const int j = indexOf(*c);
        if (j >= 0)
            width += cell + static_cast<float>(m_iCharSpace[j]);
    }
    return width;
}

void LabelAsciiEx::forEachGlyph(const std::function<void(eng::Node*)>& fn) const
{
    if (!m_pBatchNode)
        return;
    for (int i = 0; i < kMaxChars; ++i) {
        eng::Node* sprite = m_pBatchNode->getChildByTag(i);
        if (m_szShowChars[i] != 0 && sprite)
            fn(sprite);
    }
}

// Also works before there is a batch: the stored colour is then given to the sprites as SetString
// creates them.
void LabelAsciiEx::setColor(const eng::Color3B& color)
{
    m_color = color;
    forEachGlyph([&](eng::Node* sprite) { sprite->setColor(color); });
}

void LabelAsciiEx::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    forEachGlyph([&](eng::Node* sprite) { sprite->setOpacity(opacity); });
}

void LabelAsciiEx::setOpacityModifyRGB(bool value)
{
    m_bOpacityModifyRGB = value;
    forEachGlyph([&](eng::Node* sprite) { sprite->setOpacityModifyRGB(value); });
}

// A character without a cell counts as an empty position: "1,2" with no comma in the list gives
// "1".
std::string LabelAsciiEx::GetShownText() const
{
    std::string out;
    for (int i = 0; i < kMaxChars && m_szShowChars[i]; ++i)
        out += m_szShowChars[i];
    return out;
}
