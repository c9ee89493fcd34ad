/*
 * Shows the result of a TriPeaks game and lets its figures count up from zero. initGameWinLayer
 * stores the six figures first; onEnter then builds five rows and the total bar, works out a step
 * for each figure and starts update, which raises the labels frame by frame. Labels, targets,
 * shown values and steps are parallel vectors, so one index must mean the same figure in all four.
 * The best score is compared and stored while the total bar is built, not when the counting ends.
 */
#include "games/solitaire/Klong_TripeaksWinLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_Res.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_klong {

namespace {

constexpr int kGame = 2;
constexpr float kPanelWidth = 508;
const eng::Vec2 kPanelAt(0, -20);

// The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes are enough.
std::string number(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

} // namespace

Klong_TripeaksWinLayer* Klong_TripeaksWinLayer::create()
{
    auto* layer = new Klong_TripeaksWinLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// Large figures therefore finish in about 50 frames: 5000 moves by 100. 149 gives 2 and takes 75
// frames, 99 gives 1 and takes 99. Zero and negative values also get 1, so the step is never 0.
int Klong_TripeaksWinLayer::StepOf(int value)
{
    const int step = value / 50;
    return step >= 2 ? step : 1;
}

void Klong_TripeaksWinLayer::initGameWinLayer(Klong_TripeaksCallBack* callBack, int base, int bonus, int boards,
                                              int run, int peaks, int score)
{
    m_pTriCallBack = callBack;
    // The first five follow the captions in BuildRows from top to bottom. The score must stay
    // last, as BuildTotalBar takes it with back().
    m_vcTargetNum = {base, bonus, boards, run, peaks, score};
}

void Klong_TripeaksWinLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    const bool landscape = LandscapeFrame();
    const float offset = landscape ? -110 : 0;
    const float spread = landscape ? 135 : 125;
    const float scale = landscape ? 0.94f : 1.0f;
    const float buttonY = landscape ? -60 : -70;
    eng::Node* panel = AddWinPanel(offset, scale, 342, m_pWinSpine);
    m_vcNumLab.clear();
    // The rows must be built before the total bar: both append to m_vcNumLab, and the total's
    // label has to land at index 5 to match its target.
    BuildRows(panel);
    BuildTotalBar(panel);
    m_pBtnBack = KlButton("ZZ_btn_g.png", "ZZ_btn_g_back.png", [this] { onBtnBack(); });
    m_pBtnNew = KlButton("ZZ_btn_y.png", "ZZ_btn_y_retry.png", [this] { onBtnNewGame(); });
    m_pBtnBack->setPosition(eng::Vec2(kPanelWidth / 2 - spread, buttonY));
    m_pBtnNew->setPosition(eng::Vec2(kPanelWidth / 2 + spread, buttonY));
    for (eng::ui::Button* button : {m_pBtnBack, m_pBtnNew}) {
        // Dividing by the panel's scale cancels it out. In landscape 0.8 / 0.94 is about 0.85, and
        // inside the holder scaled by 0.94 the button is 0.8 again.
        button->setScale(0.8f / scale);
        panel->addChild(button, 100);
    }
    // Guarantees six targets even if initGameWinLayer was not called; the added ones are 0.
    m_vcTargetNum.resize(kValues, 0);
    m_vcShowNum.assign(kValues, 0);
    m_vcStepNum.clear();
    for (int value : m_vcTargetNum)
        m_vcStepNum.push_back(StepOf(value));
    InstallSwallowingTouches();
    scheduleUpdate();
}

void Klong_TripeaksWinLayer::BuildRows(eng::Node* panel)
{
    eng::Scale9Sprite* box = KlSlice("ZZ_sl_02.png", 464, 180);
    box->setAnchorPoint(eng::Vec2(0, 0));
    // The left edge is at 0 + 254 - 232 = 22, which centres the 464 wide box in the 508 wide
    // panel.
    box->setPosition(eng::Vec2(kPanelAt.x + 254 - 232, kPanelAt.y + 140));
    panel->addChild(box, 0);
    eng::Sprite* line = KlSprite("ZZ_sl_02_line.png");
    line->setPosition(eng::Vec2(232, 95));
    line->setScale(50, 2);
    box->addChild(line, 0);
    const char* const captions[5] = {"ZZ_sl_word_yxfs_big.png", "ZZ_sl_word_ljjl.png", "ZZ_sl_word_wcpzs.png",
                                     "ZZ_sl_word_zglj.png", "ZZ_sl_word_wcsf.png"};
    const eng::Size size = box->getContentSize();
    float y = size.height + 15;
    for (int row = 0; row < 5; ++row) {
        // Starting 15 above the box, a height of 180 gives rows at 155, 115, 75, 46 and 17. The
        // last two are closer together, in line with their smaller numbers.
        y -= row < 3 ? 40 : 29;
        eng::Sprite* caption = KlSprite(captions[row]);
        caption->setAnchorPoint(eng::Vec2(0, 0.5f));
        caption->setPosition(eng::Vec2(20, y));
        box->addChild(caption, 1);
        eng::Label* label = NumberLabel("fnt/ZZ_sl_word_num.fnt");
        label->setAnchorPoint(eng::Vec2(1, 0.5f));
        label->setPosition(eng::Vec2(size.width - 20, y));
        label->setScale(row < 2 ? 1.0f : 0.74f);
        box->addChild(label, 1);
        m_vcNumLab.push_back(label);
    }
}

void Klong_TripeaksWinLayer::BuildTotalBar(eng::Node* panel)
{
    eng::Sprite* bar = KlSprite("ZZ_sl_01.png");
    bar->setAnchorPoint(eng::Vec2(0, 0.5f));
    const eng::Vec2 at(kPanelAt.x + 254 - 232, kPanelAt.y + 155 - 63);
    bar->setPosition(at);
    panel->addChild(bar, 100);
    const eng::Size size = bar->getContentSize();
    eng::Sprite* caption = KlSprite("ZZ_sl_word_zfs.png");
    caption->setAnchorPoint(eng::Vec2(0, 0.5f));
    caption->setPosition(eng::Vec2(at.x + 10, size.height / 2));
    bar->addChild(caption, 200);
    eng::Label* total = NumberLabel("fnt/ZZ_sl_word_zfs_num.fnt");
    total->setAnchorPoint(eng::Vec2(1, 0.5f));
    total->setPosition(eng::Vec2(at.x + size.width - 50, size.height / 2));
    bar->addChild(total, 200);
    m_vcNumLab.push_back(total);
    // back() on an empty vector is undefined, so the score is used only when all six figures are
    // there, and is 0 otherwise.
    const int score = m_vcTargetNum.size() == kValues ? m_vcTargetNum.back() : 0;
    m_pBestMark = nullptr;
    // The old best has to be read before the new one is written below, or no score would ever beat
    // it. Equalling the best gives neither a mark nor a write.
    if (Klong_DataManage::ReadMaxScore(kGame) < score) {
        m_pBestMark = KlSprite("ZZ_sl_best.png");
        m_pBestMark->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        m_pBestMark->setPosition(eng::Vec2(at.x + size.width - 40, size.height / 2 + 40));
        bar->addChild(m_pBestMark, 100);
        Klong_DataManage::GS_LocalValue(kGame, Klong_DataManage::ms_KEY_KLONG_MAX_SCORE, score, 0);
    }
}

void Klong_TripeaksWinLayer::update(float)
{
    // The shortest of the four vectors sets the limit, so no index runs past the end if their
    // lengths differ.
    const std::size_t count = std::min({m_vcNumLab.size(), m_vcShowNum.size(), m_vcTargetNum.size(),
                                        m_vcStepNum.size()});
    for (std::size_t i = 0; i < count; ++i) {
        // With target 120 and step 2, a shown 118 leaves 2, which is within the step, so 120 is
        // set and then kept. A negative target is never shown: the difference is below the step at
        // once and max keeps the 0.
        const int target = m_vcTargetNum[i];
        const int shown = m_vcShowNum[i];
        // Raised without passing the target, also near the int limit.
        m_vcShowNum[i] = target - shown <= m_vcStepNum[i] ? std::max(shown, target) : shown + m_vcStepNum[i];
        m_vcNumLab[i]->setString(number(m_vcShowNum[i]));
    }
}

void Klong_TripeaksWinLayer::onExit()
{
    // Stops the frame updates before the labels and numbers they work on are dropped.
    unscheduleUpdate();
    m_vcNumLab.clear();
    m_vcTargetNum.clear();
    m_vcShowNum.clear();
    m_vcStepNum.clear();
    m_pWinSpine = nullptr;
    m_pBestMark = nullptr;
    m_pBtnBack = m_pBtnNew = nullptr;
    Klong_WindowLayer::onExit();
}

void Klong_TripeaksWinLayer::onBtnBack()
{
    // Played before the callback, which may take this window off the table: onExit clears
    // m_pTriCallBack, and ClickSound uses that pointer to choose the game whose sound is played.
    ClickSound();
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBackToLobby(false, false);
}

void Klong_TripeaksWinLayer::onBtnNewGame()
{
    ClickSound();
    // The first argument asks for a new game; it is the only difference from onBtnBack.
    if (m_pTriCallBack)
        m_pTriCallBack->CallBackBackToLobby(true, false);
}

} // namespace ns_klong
