/*
 * Runs rows of picture reels, each made of three stacked sprites that slide down and wrap around.
 * A scroller builds its columns side by side and passes the timing on to them. Each column builds
 * its list of frame names, then its sprites, and schedules its own update; it stands still until
 * initOrther gives it a speed. From then on update moves the sprites, and each time a full spacing
 * has been covered RecycleNext lifts the lowest one to the top with the next picture.
 */
#include "games/table_frame/HeadIconReel.h"

#include <cstdio>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/layout/LayoutLoader.h"

namespace {

std::string pictureName(const std::string& pattern, int index)
{
    // A pattern without "%d" is one fixed name, so every entry of the list becomes the same
    // picture.
    if (pattern.find("%d") == std::string::npos)
        return pattern;
    char name[256];
    std::snprintf(name, sizeof(name), pattern.c_str(), index);
    return name;
}

eng::Sprite* spriteOf(const std::string& name)
{
    eng::Sprite* sprite = nullptr;
    // The cache is asked first, and an unknown frame ends in an empty sprite, so the caller gets a
    // sprite to place even without its picture.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

} // namespace

HeadIconColumn::~HeadIconColumn() = default;

HeadIconColumn* HeadIconColumn::create(int spacing, int names, const HeadIconReelStyle& style)
{
    auto* column = new HeadIconColumn();
    if (column->init(spacing, names, style)) {
        column->autorelease();
        return column;
    }
    // A failed init has not reached autorelease, so the object is deleted here directly.
    delete column;
    return nullptr;
}

bool HeadIconColumn::init(int spacing, int names, const HeadIconReelStyle& style)
{
    if (!TKGameLayer::init() || names < 0)
        return false;
    addChild(eng::Node::create());
    m_iSpacing = spacing;
    // The sheet and the names must be in place before AddSprites, which looks the first three
    // pictures up in the frame cache.
    if (!style.sheet.empty())
        AddPlist(style.sheet.c_str());
    for (int i = 0; i < names; ++i)
        m_vcNames.push_back(pictureName(style.picture, i));
    AddSprites(style);
    m_iNameCount = names;
    schedule(ENG_SCHEDULE_SELECTOR(HeadIconColumn::update), kStep);
    return true;
}

// A list shorter than three leaves the sprites without a picture.
void HeadIconColumn::AddSprites(const HeadIconReelStyle& style)
{
    eng::Node* layout = style.layout.empty() ? nullptr : eng::LayoutLoader::createNode(style.layout);
    for (int i = 0; i < kSprites; ++i) {
        const std::string name = std::size_t(i) < m_vcNames.size() ? m_vcNames[std::size_t(i)] : std::string();
        eng::Sprite* sprite = nullptr;
        if (layout) {
            sprite = dynamic_cast<eng::Sprite*>(layout->getChildByName("Sprite_" + std::to_string(i)));
            if (sprite) {
                // Leaving the layout drops the parent's reference. The extra retain keeps the
                // sprite alive through that, and autorelease gives it back once addChild below
                // holds its own.
                sprite->retain();
                sprite->removeFromParent();
                sprite->autorelease();
            }
        }
        if (!sprite)
            sprite = name.empty() ? eng::Sprite::create() : spriteOf(name);
        sprite->setPosition(eng::Vec2(0, float(i * m_iSpacing)));
        const float height = sprite->getContentSize().height;
        // Scales width and height alike: spacing 120 and a picture 96 high give 1.25. An empty
        // sprite has height 0 and is left alone, which avoids the division.
        if (style.scaleToSpacing && height > 0)
            sprite->setScale(float(m_iSpacing) / height);
        addChild(sprite);
        m_vcSprites.push_back(sprite);
        // Entry i here belongs to entry i of m_vcSprites; RecycleNext relies on the two lists
        // staying parallel.
        m_vcShown.push_back(name);
    }
}

void HeadIconColumn::initOrther(int number, float time, bool flag)
{
    m_fTime = time;
    m_iNumber = number;
    m_bFlag = flag ? 1 : 0;
    m_iNext = 0;
    m_iCursor = 0;
    // The three-sprite stack passes once in the given time: spacing 100 and 2 seconds give 150 per
    // second, or 15 per 0.1-second step. At 0.2 seconds it would be 1500, so the limit below
    // brings it down to 1000, one spacing per step.
    m_fSpeed = time > 0 ? 3.0f * float(m_iSpacing) / time : 0.0f;
    // One step never moves more than one spacing, so no sprite misses its turn at the top.
    if (time <= 0 || double(m_fSpeed) * 0.1 > double(m_iSpacing))
        m_fSpeed = float(m_iSpacing / 0.1);
}

void HeadIconColumn::update(float dt)
{
    const float step = m_fSpeed * dt;
    for (eng::Sprite* sprite : m_vcSprites)
        sprite->setPositionY(sprite->getPositionY() - step);
    m_fMoved += step;
    // While the speed is 0 nothing accumulates, so with a positive spacing the column returns
    // here.
    if (m_fMoved < float(m_iSpacing) || m_vcSprites.empty())
        return;
    RecycleNext();
}

// Sliding keeps the creation order cyclic, so the sprite at m_iNext is the lowest. With spacing
// 100, the stack 0, 100, 200 has become -100, 0, 100, and the first sprite goes back to 200.
void HeadIconColumn::RecycleNext()
{
    if (m_iNext < 0 || std::size_t(m_iNext) >= m_vcSprites.size())
        m_iNext = 0;
    const std::size_t index = std::size_t(m_iNext);
    eng::Sprite* sprite = m_vcSprites[index];
    sprite->setPositionY(float((int(m_vcSprites.size()) - 1) * m_iSpacing));
    m_iNext = int32_t(index) + 1;
    // The cursor runs three behind the name index, as the first three names are already on the
    // sprites. With five names the picks are 3, 4, then the cursor drops to -3 and they go on 0,
    // 1, 2, 3, 4. An empty list fails the range check below and changes no picture.
    if (m_iCursor + 3 >= int(m_vcNames.size()))
        m_iCursor = -3;
    const int name = m_iCursor + 3;
    if (name >= 0 && std::size_t(name) < m_vcNames.size()) {
        const std::string& picture = m_vcNames[std::size_t(name)];
        // A picture the loaded sheets do not hold keeps the sprite's previous one.
        if (!picture.empty() && eng::SpriteFrameCache::getInstance()->hasSpriteFrame(picture)) {
            sprite->setSpriteFrame(picture);
            m_vcShown[index] = picture;
        }
    }
    ++m_iCursor;
    m_fMoved = 0;
}

HeadIconScroller::~HeadIconScroller()
{
    // Balances the retain in init, also for a scroller deleted after only some columns were built.
    for (HeadIconColumn* column : m_vcColumns)
        column->release();
}

HeadIconScroller* HeadIconScroller::create(int columns, int width, int spacing, int gap, int names,
                                           const HeadIconReelStyle& style)
{
    auto* scroller = new HeadIconScroller();
    if (scroller->init(columns, width, spacing, gap, names, style)) {
        scroller->autorelease();
        return scroller;
    }
    delete scroller;
    return nullptr;
}

bool HeadIconScroller::init(int columns, int width, int spacing, int gap, int names, const HeadIconReelStyle& style)
{
    if (!TKGameLayer::init())
        return false;
    m_iColumns = columns;
    m_iWidth = width;
    m_iSpacing = spacing;
    m_iGap = gap;
    m_pContainer = eng::Node::create();
    for (int i = 0; i < columns; ++i) {
        HeadIconColumn* column = HeadIconColumn::create(spacing, names, style);
        if (!column)
            return false;
        column->retain();
        m_vcColumns.push_back(column);
        // Columns start one width plus gap apart: 90 and 10 put them at 0, 100, 200.
        column->setPosition(eng::Vec2(float(i * (width + gap)), 0));
        m_pContainer->addChild(column);
    }
    addChild(m_pContainer);
    return true;
}

void HeadIconScroller::initOrther(int number, float time, bool flag)
{
    m_iNumber = number;
    // Whole seconds only, so 1.5 is kept as 1. The bounds keep the conversion within int32_t; the
    // columns still get the exact time.
    m_iTime = time > 0 && time < 2.0e9f ? int32_t(time) : 0;
    m_bFlag = flag ? 1 : 0;
    for (HeadIconColumn* column : m_vcColumns)
        column->initOrther(number, time, flag);
}
