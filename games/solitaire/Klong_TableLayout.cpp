/*
 * Builds and places the pieces around the card area from sizes measured at call time.
 * BuildTitleBar makes the bar with its children and hands the three text labels back through
 * TitleLabels; the other functions compute positions or swap the background. Sizes come from the
 * Director and the centre from GameSceneBase on each call and nothing is cached, so callers must
 * ask again after a rotation or a resize.
 */
#include "games/solitaire/Klong_TableLayout.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "games/solitaire/Klong_Res.h"
#include "scene/GameSceneBase.h"

namespace ns_klong {

namespace Klong_TableLayout {

namespace {

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

} // namespace

eng::Sprite* BuildTitleBar(int bestScore, float scoreScale, TitleLabels& labels)
{
    eng::Sprite* bar = KlSprite("ZZ_game_title_bg_01.png");
    bar->setAnchorPoint(eng::Vec2(0, 0));
    const eng::Size size = bar->getContentSize();
    const float w = size.width;
    // Half the bar's height, so h + 21 below means 21 above the bar's middle and h - 40 means 40
    // under it, while w is the full width.
    const float h = size.height / 2;
    struct Item {
        const char* frame;
        eng::Vec2 anchor;
        eng::Vec2 at;
        int z;
    };
    // The order values matter in the middle column, where pieces overlap: the plate is at 1 and
    // hangs from its top edge, the icon at 2, the score caption and score label at 3.
    const Item items[] = {{"ZZ_game_top_highest.png", {0.5f, 0.5f}, {3 * w / 4, h + 21}, 1},
                          {"ZZ_game_top_time.png", {0.5f, 0.5f}, {w / 4, h + 21}, 1},
                          {"ZZ_game_title_bg_02.png", {0.5f, 1}, {w / 2, h + 46}, 1},
                          {"ZZ_game_title_icon.png", {0.5f, 0.5f}, {w / 2, h + 13}, 2},
                          {"ZZ_game_top_score.png", {0.5f, 0.5f}, {w / 2, h - 10}, 3}};
    for (const Item& item : items) {
        eng::Sprite* sprite = KlSprite(item.frame);
        sprite->setAnchorPoint(item.anchor);
        sprite->setPosition(item.at);
        bar->addChild(sprite, item.z);
    }
    char best[32];
    std::snprintf(best, sizeof best, "%d", bestScore);
    struct Text {
        const char* name;
        const char* font;
        std::string text;
        float scale;
        eng::Vec2 at;
        int z;
        // Points at the TitleLabels member that receives the label built from this row.
        eng::Label** out;
    };
    const Text texts[] = {{"timelabel", "fnt/ZZ_game_num_02.fnt", "00:00", 0.9f, {w / 4, h - 18}, 0, &labels.time},
                          {"highestlabel", "fnt/ZZ_game_num_02.fnt", best, 0.9f, {3 * w / 4, h - 18}, 0, &labels.best},
                          {"scorelabel", "fnt/ZZ_game_num_01.fnt", "0", scoreScale, {w / 2, h - 40}, 3, &labels.score}};
    for (const Text& text : texts) {
        eng::Label* label = KlFontLabel(text.font, text.text);
        label->setScale(text.scale);
        label->setPosition(text.at);
        bar->addChild(label, text.z, text.name);
        *text.out = label;
    }
    return bar;
}

eng::Vec2 TitleBarPosition(const eng::Sprite* bar, bool portrait)
{
    const eng::Size size = visibleSize();
    const eng::Size own = bar->getContentSize();
    // With H = 1560 and a bar 200 high, y is 1370, and 1330 in portrait because (1560 - 1280) / 2
    // = 140 is cut to 40. At H = 1300 the drop is 10; below 1280 the term turns negative and lifts
    // the bar.
    float y = size.height - own.height + 10;
    if (portrait)
        y -= std::min(40.0f, (size.height - 1280) / 2);
    return eng::Vec2(GameSceneBase::m_ptSceneMid.x - own.width / 2, y);
}

// At H = 1560 y is 0; at H = 1280 it is -140.
eng::Vec2 BottomBarPosition() { return eng::Vec2(0, (visibleSize().height - 1560) / 2); }

float BarButtonX(int index)
{
    const float width = visibleSize().width;
    // W = 720 gives 139, 288, 432 and 581. An index outside 0 to 3 is clamped to the nearest
    // button, so the array is not read out of range.
    const float xs[4] = {width / 5 - 5, 2 * width / 5, 3 * width / 5, 4 * width / 5 + 5};
    return xs[std::clamp(index, 0, 3)];
}

eng::Vec2 SideButtonPosition(int index)
{
    const float height = visibleSize().height;
    const float ys[4] = {height - 20, height - 132, height - 244, height - 350};
    // A window 1920 wide counts as 1680, which gives x = 1625.
    const float x = std::min(eng::Director::getInstance()->getWinSize().width, 1680.0f) - 55;
    return eng::Vec2(x, ys[std::clamp(index, 0, 3)]);
}

// The caller must keep the returned pointer and pass it as old next time, or the earlier picture
// stays on the table.
eng::Sprite* ReplaceBackground(eng::Node* table, eng::Sprite* old, const std::string& portrait,
                               const std::string& landscape, bool isPortrait)
{
    if (old)
        old->removeFromParent();
    const eng::Size size = visibleSize();
    eng::Sprite* background = KlSprite(isPortrait ? portrait : landscape);
    background->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    table->addChild(background, -1);
    return background;
}

} // namespace Klong_TableLayout

} // namespace ns_klong
