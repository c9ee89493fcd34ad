/*
 * Builds the lobby screen on entry: a title bar, a back button and three picture buttons, two of
 * which carry a name, a best score, a "RECORD" caption and an icon. The score row is laid out from
 * right to left, so it is placed again whenever a score text changes. Presses go out through the
 * callback given to initChooseLayer; leaving the scene forgets that callback and the label lists.
 */
#include "games/solitaire/Klong_ChooseLayer.h"

#include <string>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/SoundManage.h"
#include "games/solitaire/Klong_DataManage.h"
#include "games/solitaire/Klong_GameCallBack.h"
#include "games/solitaire/Klong_MainGame.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

namespace {
const eng::Color3B kWhite(255, 255, 255);

// The anchor is the upper right corner, so a longer text grows to the left and its right edge
// stays put.
eng::Label* whiteLabel(const std::string& text, float size)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", size);
    label->setAnchorPoint(eng::Vec2(1, 1));
    label->setColor(kWhite);
    return label;
}
} // namespace

Klong_ChooseLayer* Klong_ChooseLayer::create()
{
    auto* layer = new Klong_ChooseLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// Forgets the pointers without removing the nodes. The callback goes too, so it must be set again
// before the buttons can report anything.
void Klong_ChooseLayer::InitInfo()
{
    m_pCallBack = nullptr;
    m_vcScoreLabel.clear();
    m_vcRecordLabel.clear();
    m_vcBestIcon.clear();
    m_vcNameLabel.clear();
    m_vcButtons.clear();
}

void Klong_ChooseLayer::onEnter()
{
    TKGameLayer::onEnter();
    setTouchEnabled(true);
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Sprite* background = eng::Sprite::create("ZZ_lobby_bg.png");
    // An empty sprite stands in when the image cannot be loaded, so the calls below have an object
    // to work on.
    if (!background)
        background = eng::Sprite::create();
    background->setAnchorPoint(eng::Vec2(0, 0));
    addChild(background, 0);
    eng::Sprite* bar = KlSprite("ZZ_lobby_title_bg.png");
    bar->setAnchorPoint(eng::Vec2(0, 0));
    bar->setPosition(eng::Vec2(0, visible.height - bar->getContentSize().height));
    addChild(bar, 1);
    eng::Sprite* title = KlSprite("ZZ_lobby_title.png");
    title->setPosition(eng::Vec2(visible.width * 0.5f, bar->getPositionY() + title->getContentSize().height));
    addChild(title, 2);
    m_pBtnBack = KlButton("ZZ_lobby_btn_back.png", "", [this] { onQuitGame(this); });
    m_pBtnBack->setPosition(eng::Vec2(m_pBtnBack->getContentSize().width, title->getPositionY()));
    addChild(m_pBtnBack, 2);
    struct Entry {
        const char* image;
        const char* name;
        int game;
    };
    // The number decides which game a button enters, not the image name. An entry without a name
    // gets no labels, and game 0 is never passed to the callback. Named entries come first and in
    // the order 1, 2, which RefreshInfo relies on.
    const Entry entries[] = {{"ZZ_lobby_rk_spider.png", "KLONDIKE", 1},
                             {"ZZ_lobby_rk_tripeaks.png", "TRIPEAKS", 2},
                             {"ZZ_lobby_rk_klondike.png", nullptr, 0}};
    for (int i = 0; i < 3; ++i) {
        const Entry& entry = entries[i];
        // The click handler outlives this loop, so it captures a copy of the number.
        const int game = entry.game;
        eng::ui::Button* button = KlButton(entry.image, "", nullptr);
        button->addClickEventListener([this, game](eng::Ref* sender) { onBtnEnterGame(sender, game); });
        button->setScale(0.8f);
        // The buttons sit 160.4, 460.4 and 760.4 below the lower edge of the bar.
        button->setPosition(eng::Vec2(visible.width * 0.5f, bar->getPositionY() - 150.4f - 10 - 300.0f * i));
        addChild(button, 2);
        m_vcButtons.push_back(button);
        if (!entry.name)
            continue;
        eng::Label* name = whiteLabel(entry.name, 44);
        name->setPosition(eng::Vec2(kRowRight, 125));
        button->addChild(name, 1);
        m_vcNameLabel.push_back(name);
        eng::Label* score = whiteLabel(std::to_string(Klong_DataManage::ReadMaxScore(game)), 22);
        score->setPosition(eng::Vec2(kRowRight, 70));
        button->addChild(score, 1);
        eng::Label* record = whiteLabel("RECORD", 22);
        button->addChild(record, 1);
        eng::Sprite* icon = KlSprite("ZZ_lobby_icon_best.png");
        icon->setAnchorPoint(eng::Vec2(1, 1));
        icon->setColor(kWhite);
        button->addChild(icon, 1);
        m_vcScoreLabel.push_back(score);
        m_vcRecordLabel.push_back(record);
        m_vcBestIcon.push_back(icon);
        // The row can be placed once all three lists hold its entry, as PlaceRow reads each of
        // them at the same index.
        PlaceRow(m_vcScoreLabel.size() - 1);
    }
    SoundManage::shareSoundManage()->SetBackgroundMusicOpen(false);
    RefreshInfo();
}

void Klong_ChooseLayer::onExit()
{
    InitInfo();
    eng::log("Klong_ChooseLayer::onExit ");
    TKGameLayer::onExit();
}

// Works leftwards from kRowRight. With a score 60 wide and a caption 90 wide, the caption ends at
// 553 - 85 = 468 and the icon at 468 - 100 = 368.
void Klong_ChooseLayer::PlaceRow(std::size_t i)
{
    const float scoreWidth = m_vcScoreLabel[i]->getContentSize().width;
    m_vcRecordLabel[i]->setPosition(eng::Vec2(kRowRight - (scoreWidth + 25), 70));
    const float recordX = m_vcRecordLabel[i]->getPositionX();
    m_vcBestIcon[i]->setPosition(eng::Vec2(recordX - (m_vcRecordLabel[i]->getContentSize().width + 10), 70));
}

void Klong_ChooseLayer::RefreshInfo()
{
    const int scores[2] = {Klong_DataManage::ReadMaxScore(1), Klong_DataManage::ReadMaxScore(2)};
    for (std::size_t i = 0; i < m_vcScoreLabel.size() && i < 2; ++i) {
        m_vcScoreLabel[i]->setString(std::to_string(scores[i]));
        PlaceRow(i);
    }
}

void Klong_ChooseLayer::onBtnEnterGame(eng::Ref*, int game)
{
    // The click is heard when the stored effect setting reads 1, whatever the button then does.
    if (Klong_DataManage::GS_LocalValue(0, Klong_DataManage::ms_KEY_KLONG_EFFECT_SOUND, -1, 0) == 1)
        Klong_MainGame::playGameSound("klon_clickbtn");
    if (game > 0 && m_pCallBack)
        m_pCallBack->CallBack_EnterGame(game);
}

void Klong_ChooseLayer::onQuitGame(eng::Ref*)
{
    // Without a callback the press has no effect.
    if (m_pCallBack)
        m_pCallBack->CallBack_ExitLobby();
}

} // namespace ns_klong
