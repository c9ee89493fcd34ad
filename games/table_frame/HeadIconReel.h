#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/TKGameLayer.h"

namespace eng {
class Node;
class Sprite;
} // namespace eng

// What differs between the matching screens' reels: where the pictures come from.
struct HeadIconReelStyle {
    std::string sheet;    // sprite sheet the column adds, empty for none
    std::string picture;  // frame name of picture i ("%d" filled with i), or one name for all
    std::string layout;   // when set, the three sprites are its nodes "Sprite_0".."Sprite_2"
    bool scaleToSpacing = false; // each sprite scaled to the spacing in height
};

// One vertical reel of three sprites sliding down by a spacing and wrapping to the top, where
// the wrapping sprite takes the next picture of the list.
class HeadIconColumn : public TKGameLayer {
public:
    static constexpr int kSprites = 3;
    static constexpr float kStep = 0.1f;

    ~HeadIconColumn() override;
    static HeadIconColumn* create(int spacing, int names, const HeadIconReelStyle& style);
    bool init(int spacing, int names, const HeadIconReelStyle& style);

    void initOrther(int number, float time, bool flag);
    void setNumber(int number, bool) { m_iNumber = number; }
    void update(float dt) override;

    float GetSpeed() const { return m_fSpeed; }
    float GetTime() const { return m_fTime; }
    int GetSpacing() const { return m_iSpacing; }
    const std::vector<eng::Sprite*>& GetSprites() const { return m_vcSprites; }
    const std::vector<std::string>& GetNames() const { return m_vcNames; }
    // The picture each sprite shows now, bottom first in creation order.
    const std::vector<std::string>& GetShown() const { return m_vcShown; }

private:
    void AddSprites(const HeadIconReelStyle& style);
    void RecycleNext();

    int32_t m_iNext = 0;
    int32_t m_iNumber = 0;
    int32_t m_iSpacing = 0;
    float m_fTime = 1.0f;
    float m_fMoved = 0;
    float m_fSpeed = 0;
    std::vector<eng::Sprite*> m_vcSprites;
    uint8_t m_bFlag = 1;
    int32_t m_iNameCount = 0;
    std::vector<std::string> m_vcNames;
    int32_t m_iCursor = 0;
    std::vector<std::string> m_vcShown;
};

// A row of reels, each retained by the scroller.
class HeadIconScroller : public TKGameLayer {
public:
    ~HeadIconScroller() override;
    static HeadIconScroller* create(int columns, int width, int spacing, int gap, int names,
                                    const HeadIconReelStyle& style);
    bool init(int columns, int width, int spacing, int gap, int names, const HeadIconReelStyle& style);

    void initOrther(int number, float time, bool flag);
    void setNumber(int number) { m_iNumber = number; }
    int getNumber() const { return m_iNumber; }

    const std::vector<HeadIconColumn*>& GetColumns() const { return m_vcColumns; }
    int GetTime() const { return m_iTime; }

private:
    std::vector<HeadIconColumn*> m_vcColumns;
    int32_t m_iNumber = 0;
    int32_t m_iColumns = 0;
    int32_t m_iTime = 1;
    int32_t m_iWidth = 0;
    int32_t m_iSpacing = 0;
    int32_t m_iGap = 0;
    eng::Node* m_pContainer = nullptr;
    uint8_t m_bFlag = 1;
};
