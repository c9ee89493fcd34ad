/*
 * Draws past crash multipliers, newest first, from the history kept in the shared
 * CrashGameRoomInfo, as chips in a short strip and in a fold-out panel. onEnter builds the fixed
 * children and onExit forgets them, so the fill methods have an effect only between the two and
 * must be called again after a new entry. SetSmallHistoryUi lays out the strip and then refreshes
 * the panel through SetDetailHistorUi. Ratios are whole hundredths, so 153 reads as 1.53.
 */
#include "games/crash/CrashGameHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "games/crash/CrashGameRoomInfo.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

namespace {
using Res = eng::ui::Widget::TextureResType;
// In hundredths, so shown multipliers stop at 5000; the stored history is not changed.
constexpr int kRatioCap = 500000;
eng::Size Window() { return eng::Director::getInstance()->getWinSize(); }
const std::vector<int32_t>& History() { return CrashGameRoomInfo::shareCGRoomInfo()->m_vcHistory; }
} // namespace

CrashGameHistory* CrashGameHistory::create()
{
    auto* layer = new CrashGameHistory();
    layer->init();
    layer->autorelease();
    return layer;
}

std::string CrashGameHistory::RatioText(int ratio)
{
    const int m = std::min(ratio, kRatioCap);
    char text[32];
    // Decimals are dropped from 100 upwards, which holds a positive ratio to five characters: 9999
    // gives 99.99, 10000 gives 100 and 12345 gives 123. The abs keeps a second minus sign out of
    // the decimals of a negative ratio.
    if (m <= 9999)
        std::snprintf(text, sizeof text, "%d.%02d", m / 100, std::abs(m % 100));
    else
        std::snprintf(text, sizeof text, "%d", m / 100);
    return text;
}

std::string CrashGameHistory::ChipPicture(int ratio)
{
    // The bounds belong to the higher colour: 199 is blue, 200 and 999 are green, 1000 is gold.
    if (ratio < 200)
        return "Crash_add_blue.png";
    return ratio < 1000 ? "Crash_add_green.png" : "Crash_add_gold.png";
}

int CrashGameHistory::StripCount(float width)
{
    if (width >= 1680)
        return kMaxChips;
    // One chip goes at once below 1680 and six more for each 400 of missing width. At 1280 that is
    // floor(6 + 1) = 7, leaving 6 chips; at 800 it is 14, more than there are, so the floor of one
    // chip applies.
    const int count = kMaxChips - static_cast<int>(std::floor((1680 - width) / 400 * 6 + 1));
    return std::max(count, 1);
}

void CrashGameHistory::onEnter()
{
    TKGameLayer::onEnter();
    // m_pBtnMore stands for the whole set of children: while it is set they exist, and building
    // again would double them.
    if (m_pBtnMore)
        return;
    AddPlist("images/crash_game_history.plist");
    const eng::Size w = Window();
    m_pBtnMore = eng::ui::Button::create("Crash_add_more.png", "", "", Res::PLIST);
    m_pBtnMore->setName("btnMore");
    m_pBtnMore->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pBtnMore->setPosition(eng::Vec2(100, -36));
    m_pBtnMore->addClickEventListener([this](eng::Ref*) { OnClickDetailBtn(); });
    addChild(m_pBtnMore, 1);
    m_pBtnClose = eng::ui::Button::create();
    m_pBtnClose->setName("btnCloseDetail");
    // The button has no picture to take a size from, so its size is set by hand to cover the
    // window.
    m_pBtnClose->ignoreContentAdaptWithSize(false);
    m_pBtnClose->setContentSize(w);
    m_pBtnClose->setPosition(eng::Vec2(0, -w.height / 2));
    m_pBtnClose->setVisible(false);
    m_pBtnClose->addClickEventListener([this](eng::Ref*) { OnClickCloseDetailBtn(); });
    // Above the more button and below the panel, so that the panel is drawn over it.
    addChild(m_pBtnClose, 2);
    m_pPanel = eng::Sprite::createWithSpriteFrameName("Crash_tips_bg.png");
    if (!m_pPanel)
        m_pPanel = eng::Sprite::create();
    m_pPanel->setName("sprDetail");
    m_pPanel->setAnchorPoint(eng::Vec2(0.5f, 1));
    m_pPanel->setPosition(eng::Vec2(w.width <= 1280 ? 40 : 155, -55));
    m_pPanel->setScale(std::min(w.width / 1680, 1.0f));
    m_pPanel->setVisible(false);
    addChild(m_pPanel, 3);
    m_pChipsNode = eng::Node::create();
    m_pChipsNode->setPosition(eng::Vec2(45, 230));
    m_pPanel->addChild(m_pChipsNode);
    m_pMax1 = FontLabel("images/font/Crash_add_num2.fnt", "00.00X");
    m_pMax1->setName("lblMax1");
    m_pMax1->setScale(0.6f);
    m_pMax1->setColor(eng::Color3B(239, 68, 25));
    m_pMax1->setPosition(eng::Vec2(750, 320));
    m_pPanel->addChild(m_pMax1);
    m_pMax2 = FontLabel("images/font/Crash_add_num2.fnt", "00.00X");
    m_pMax2->setName("lblMax2");
    m_pMax2->setScale(0.6f);
    m_pMax2->setColor(eng::Color3B(39, 60, 229));
    m_pMax2->setPosition(eng::Vec2(260, 320));
    m_pPanel->addChild(m_pMax2);
}

void CrashGameHistory::onExit()
{
    TKGameLayer::onExit(); // removes the buttons, the panel and the strip's chips
    m_pBtnMore = m_pBtnClose = nullptr;
    m_pPanel = nullptr;
    m_pChipsNode = nullptr;
    m_pMax1 = m_pMax2 = nullptr;
    m_vcStrip.clear();
    m_vcPanel.clear();
}

eng::Sprite* CrashGameHistory::Chip(int ratio, float fontSize)
{
    // A missing frame yields an empty sprite instead of null, so the text, the name and the
    // callers' layout still work.
    eng::Sprite* chip = eng::Sprite::createWithSpriteFrameName(ChipPicture(ratio));
    if (!chip)
        chip = eng::Sprite::create();
    chip->setName(ChipPicture(ratio));
    chip->setAnchorPoint(eng::Vec2(0, 0.5f));
    eng::Label* text = eng::Label::createWithSystemFont(RatioText(ratio), "Arial", fontSize);
    text->setName("txtRatio");
    text->setPosition(eng::Vec2(chip->getContentSize().width / 2, chip->getContentSize().height / 2));
    chip->addChild(text);
    return chip;
}

void CrashGameHistory::SetSmallHistoryUi()
{
    const auto& history = History();
    // An empty history leaves the chips already shown in place. Past this test at least one chip
    // is made, since StripCount returns one or more, and back() below relies on that.
    if (history.empty() || !m_pBtnMore)
        return;
    for (eng::Sprite* chip : m_vcStrip)
        chip->removeFromParent();
    m_vcStrip.clear();
    const int count = StripCount(Window().width);
    for (auto it = history.rbegin(); it != history.rend() && static_cast<int>(m_vcStrip.size()) < count; ++it) {
        eng::Sprite* chip = Chip(*it, 22);
        addChild(chip);
        m_vcStrip.push_back(chip);
    }
    const int n = static_cast<int>(m_vcStrip.size());
    const int b = (n + 1) / 2;
    // Positions wait until the number of chips is known, as it sets the left edge. With 6 chips b
    // is 3, so they run from 100 - 216 = -116 to 244 and the more button follows at 316.
    for (int j = 0; j < n; ++j)
        m_vcStrip[j]->setPosition(eng::Vec2(100 - kChipStep * b + kChipStep * j, -36));
    m_pBtnMore->setPosition(eng::Vec2(m_vcStrip.back()->getPositionX() + kChipStep, -36));
    SetDetailHistorUi();
}

void CrashGameHistory::SetDetailHistorUi()
{
    const auto& history = History();
    if (history.empty() || !m_pChipsNode)
        return;
    // The node owns the chips and m_vcPanel only points at them, so both are emptied together.
    m_pChipsNode->removeAllChildren();
    m_vcPanel.clear();
    int i = 0;
    for (auto it = history.rbegin(); it != history.rend(); ++it, ++i) {
        eng::Sprite* chip = Chip(*it, 20);
        chip->setAnchorPoint(eng::Vec2(0, 1));
        // The integer division gives the row: chip 12 ends the first row, chip 13 starts the
        // second at x 0, y -38.
        chip->setPosition(eng::Vec2(kChipStep * (i % kMaxChips), -38.0f * (i / kMaxChips)));
        m_pChipsNode->addChild(chip);
        m_vcPanel.push_back(chip);
    }
}

void CrashGameHistory::SetMaxRatio(int m1, int m2)
{
    auto text = [](int m) {
        if (m == 0)
            return std::string("00.00x");
        const int capped = std::min(m, kRatioCap);
        char out[32];
        // Unlike RatioText this keeps the decimals at any size: 12345 gives 123.45x.
        std::snprintf(out, sizeof out, "%d.%02dx", capped / 100, std::abs(capped % 100));
        return std::string(out);
    };
    if (m_pMax1)
        m_pMax1->setString(text(m1));
    if (m_pMax2)
        m_pMax2->setString(text(m2));
}

void CrashGameHistory::OnClickDetailBtn()
{
    AudioMgr::getInstance()->playButton();
    if (!m_pPanel)
        return;
    // The panel and the close button are built and dropped together, so the test above covers
    // both. The button copies the panel's new state, which keeps the two in step.
    m_pPanel->setVisible(!m_pPanel->isVisible());
    m_pBtnClose->setVisible(m_pPanel->isVisible());
}

// Defined here because the header only forward-declares Sprite, and turning it into a Node pointer
// needs the full class.
eng::Node* CrashGameHistory::GetPanel() const { return m_pPanel; }

void CrashGameHistory::OnClickCloseDetailBtn()
{
    if (m_pBtnClose)
        m_pBtnClose->setVisible(false);
    if (m_pPanel)
        m_pPanel->setVisible(false);
}

} // namespace ns_crash_game
