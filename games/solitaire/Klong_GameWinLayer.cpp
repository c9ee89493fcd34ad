/*
 * Shows a finished game's result and runs its four numbers up from zero. onEnter builds the panel,
 * then asks the callback for the result through RefreshScoreData; the table answers by calling
 * SetPata, which stores the targets, and update then moves the shown values towards them frame by
 * frame. initGameWinLayer has to come before the window enters the scene, because without a
 * callback no targets arrive and the numbers stay at 0. The two buttons just pass the click on,
 * and the callback decides what happens to the window.
 */
#include "games/solitaire/Klong_GameWinLayer.h"

#include <algorithm>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_GameCallBack.h"
#include "games/solitaire/Klong_Res.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_klong {

Klong_GameWinLayer* Klong_GameWinLayer::create()
{
    auto* layer = new Klong_GameWinLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// Forgets the row widgets and zeroes targets and shown values together, so a window entered again
// counts from 0 and update finds null labels instead of old ones.
void Klong_GameWinLayer::InitInfo()
{
    m_pScoreLabel = m_pTimeBonusLabel = m_pTimeLabel = m_pTotalLabel = nullptr;
    m_pBestSprite = nullptr;
    m_iTimeTarget = m_iTimeShown = m_iTimeBonusTarget = m_iTimeBonusShown = 0;
    m_iScoreTarget = m_iScoreShown = m_iTotalTarget = m_iTotalShown = 0;
}

void Klong_GameWinLayer::onEnter()
{
    Klong_WindowLayer::onEnter();
    scheduleUpdate();
    const bool landscape = LandscapeFrame();
    const float buttonX = landscape ? 135 : 125;
    const float offset = landscape ? -110 : 0;
    const float buttonY = landscape ? -135 : -145;
    const float scale = landscape ? 0.94f : 1.0f;
    eng::Node* panel = AddWinPanel(offset, scale, 420, m_pWinAnim);

    eng::Node* rows = eng::Node::create();
    rows->setPosition(eng::Vec2(254, 80));
    panel->addChild(rows, 0);
    struct Row {
        const char* strip;
        const char* word;
        const char* font;
        // Address of the member to fill, so that the loop below can store each new label in its
        // own field.
        eng::Label** label;
        float gap;
    };
    const Row table[] = {{"ZZ_sl_02.png", "ZZ_sl_word_yxfs.png", "fnt/ZZ_sl_word_num.fnt", &m_pScoreLabel, 0},
                         {"ZZ_sl_02.png", "ZZ_sl_word_sjjl.png", "fnt/ZZ_sl_word_num.fnt", &m_pTimeBonusLabel, 2},
                         {"ZZ_sl_02.png", "ZZ_sl_word_sj.png", "fnt/ZZ_sl_word_num.fnt", &m_pTimeLabel, 2},
                         {"ZZ_sl_01.png", "ZZ_sl_word_zfs.png", "fnt/ZZ_sl_word_zfs_num.fnt", &m_pTotalLabel, 22}};
    float y = 230;
    eng::Sprite* previous = nullptr;
    // Rows hang from the one above: with strips 60 high the centres fall at 230, 168, 106 and 24,
    // the last one lower because of its gap of 22.
    for (const Row& row : table) {
        if (previous)
            y = previous->getPositionY() - previous->getContentSize().height - row.gap;
        eng::Sprite* strip = KlSprite(row.strip);
        strip->setPosition(eng::Vec2(0, y));
        rows->addChild(strip, 100);
        const float half = strip->getContentSize().width / 2;
        eng::Sprite* word = KlSprite(row.word);
        word->setAnchorPoint(eng::Vec2(0, 0.5f));
        word->setPosition(eng::Vec2(-half + 20, y));
        rows->addChild(word, 200);
        eng::Label* label = NumberLabel(row.font);
        // Anchored on the right edge, so a number that gains digits while counting grows to the
        // left and stays inside the strip.
        label->setAnchorPoint(eng::Vec2(1, 0.5f));
        label->setPosition(eng::Vec2(half - 20, y));
        rows->addChild(label, 200);
        *row.label = label;
        previous = strip;
    }
    // After the loop previous is the total's strip, so the badge is placed in that strip's own
    // coordinates and moves with it.
    m_pBestSprite = KlSprite("ZZ_sl_best.png");
    m_pBestSprite->setPosition(
        eng::Vec2(previous->getContentSize().width - 20, previous->getContentSize().height / 2 + 40));
    m_pBestSprite->setVisible(false);
    previous->addChild(m_pBestSprite, 100);

    m_pBtnBack = KlButton("ZZ_btn_g.png", "ZZ_btn_g_back.png", [this] { onBtnBack(); });
    m_pBtnNew = KlButton("ZZ_btn_y.png", "ZZ_btn_y_retry.png", [this] { onBtnNewGame(); });
    m_pBtnBack->setPosition(eng::Vec2(-buttonX, buttonY));
    m_pBtnNew->setPosition(eng::Vec2(buttonX, buttonY));
    for (eng::ui::Button* button : {m_pBtnBack, m_pBtnNew}) {
        // Dividing by the panel's scale cancels it: 0.8 / 0.94 is about 0.85 in landscape, which
        // shows as 0.8 again inside a panel drawn at 0.94.
        button->setScale(0.8f / scale);
        rows->addChild(button, 100);
    }
    // Has to follow the building of the rows and badge, since SetPata is called back from here and
    // shows the badge just if it exists.
    RefreshScoreData();
    InstallSwallowingTouches();
}

void Klong_GameWinLayer::onExit()
{
    InitInfo();
    m_pWinAnim = nullptr;
    Klong_WindowLayer::onExit();
}

void Klong_GameWinLayer::RefreshScoreData()
{
    if (m_pCallBack)
        m_pCallBack->CallBack_RefreshGameScore();
}

void Klong_GameWinLayer::SetPata(int total, int seconds, int timeBonus, int score)
{
    m_iTotalTarget = total;
    m_iTimeTarget = seconds;
    m_iTimeBonusTarget = timeBonus;
    m_iScoreTarget = score;
    // Compares with the record still in storage, so the caller must save a new one after this
    // call. A total equal to the record doesn't earn the badge.
    if (m_pBestSprite && Klong_DataManage::ReadMaxScore(1) < total)
        m_pBestSprite->setVisible(true);
}

void Klong_GameWinLayer::update(float)
{
    struct Count {
        // A reference, so that writing through the const table entry changes the member itself.
        int& shown;
        int target;
        int step;
        eng::Label* label;
    };
    const Count counts[] = {{m_iTimeShown, m_iTimeTarget, 15, m_pTimeLabel},
                            {m_iTimeBonusShown, m_iTimeBonusTarget, 35, m_pTimeBonusLabel},
                            {m_iScoreShown, m_iScoreTarget, 15, m_pScoreLabel},
                            {m_iTotalShown, m_iTotalTarget, 35, m_pTotalLabel}};
    for (const Count& count : counts) {
        // Steps are per frame, not per second. A total of 100 shows 35, 70, 100 and then stays
        // there, because min cuts the last step to the target.
        count.shown = std::min(count.target, count.shown + count.step);
        if (count.label)
            count.label->setString(std::to_string(count.shown));
    }
}

void Klong_GameWinLayer::onBtnBack()
{
    ClickSound();
    // The table removes this window during the call, so no member should be used after it.
    if (m_pCallBack)
        m_pCallBack->CallBack_GameWin_BackToGameMenu();
}

void Klong_GameWinLayer::onBtnNewGame()
{
    ClickSound();
    if (m_pCallBack)
        m_pCallBack->CallBack_GameWin_RestartGame();
}

} // namespace ns_klong
