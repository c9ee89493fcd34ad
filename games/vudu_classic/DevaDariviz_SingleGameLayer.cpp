/*
 * Drives the menu in which an offline match is set up: two or four players and one of three robot
 * levels. A click on a choice updates the pictures and writes the value straight into the shared
 * table model, from which the start button saves it to the settings and launches the game through
 * the callback. On entry the saved choices are put back. In the test environment, extra input
 * boxes also let the deck be preset.
 */
#include "games/vudu_classic/DevaDariviz_SingleGameLayer.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/BaseLogic.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"

namespace ns_vudu_classic {

namespace {
constexpr int kTestEnv = 0;
constexpr std::size_t kMaxCardsText = 255;

DevaDariviz_TableInfo* table() { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

void showFrame(eng::Sprite* sprite, const char* frame)
{
    if (!sprite)
        return;
    // If the frame is not in the cache, the sprite keeps its current picture.
    if (eng::SpriteFrame* picture = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        sprite->setSpriteFrame(picture);
}

void moveSelector(eng::Node* selector, float x)
{
    if (selector)
        selector->setPosition(x, -3.39f);
}

// A missing box, an empty text or one that does not begin with a number gives 0, which for the
// preset switch means off.
int boxNumber(eng::ui::EditBox* box) { return box ? std::atoi(box->getText().c_str()) : 0; }
} // namespace

DevaDariviz_SingleGameLayer::DevaDariviz_SingleGameLayer()
{
    init();
    m_bAnimated = false;
}

DevaDariviz_SingleGameLayer* DevaDariviz_SingleGameLayer::create()
{
    auto* layer = new DevaDariviz_SingleGameLayer();
    layer->autorelease();
    return layer;
}

// Does nothing if the parent is null, or the child is missing or not a button, so onEnter can pass
// on layout nodes without checking them first.
void DevaDariviz_SingleGameLayer::BindButton(eng::Node* parent, const char* name, const std::function<void()>& action)
{
    if (auto* button = dynamic_cast<eng::ui::Button*>(parent ? parent->getChildByName(name) : nullptr))
        button->addClickEventListener([action](eng::Ref*) { action(); });
}

// The placeholder also serves as the node's name. m_pImgRightTop must exist, which onEnter checks
// before it calls this.
eng::ui::EditBox* DevaDariviz_SingleGameLayer::AddEditBox(const char* placeholder, eng::Vec2 position)
{
    auto* box = eng::ui::EditBox::create(eng::Size(50, 50), "images/null.png");
    box->setName(placeholder);
    box->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    box->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    box->setPlaceHolder(placeholder);
    box->setPosition(position);
    m_pImgRightTop->addChild(box);
    return box;
}

void DevaDariviz_SingleGameLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // The layout is loaded once; when the layer is entered again, the nodes already there are
    // used.
    if (!m_pRootNode) {
        AddPlist("images/vudu_chat.plist");
        loadCsb(kLayout);
    }
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (m_pImgRightMiddle) {
        if (eng::Node* background = m_pImgRightMiddle->getChildByName("sprBG")) {
            // The background is laid out for a width of 1680 and follows the window: at 1260 it is
            // scaled to 0.75.
            background->setScale(win.width / 1680);
            background->runAction(eng::MoveTo::create(0.3f, eng::Vec2(0, 24)));
            BindButton(background, "btnStart", [this] { OnClickBtnStart(nullptr); });
            eng::Node* players = background->getChildByName("nodePlayer");
            eng::Node* modes = background->getChildByName("nodeMode");
            BindButton(players, "btn2", [this] { OnClickPlayer2Btn(); });
            BindButton(players, "btn4", [this] { OnClickPlayer4Btn(); });
            BindButton(modes, "btn0", [this] { OnClickEasyModeBtn(); });
            BindButton(modes, "btn1", [this] { OnClickNormalModeBtn(); });
            BindButton(modes, "btn2", [this] { OnClickHardModeBtn(); });
            if (players) {
                m_pSpr2Players = dynamic_cast<eng::Sprite*>(players->getChildByName("spr2Players"));
                m_pSpr4Players = dynamic_cast<eng::Sprite*>(players->getChildByName("spr4Players"));
                m_pSprPlayerSelect = players->getChildByName("sprSelect");
            }
            if (modes) {
                m_pSprMode0 = dynamic_cast<eng::Sprite*>(modes->getChildByName("spr0"));
                m_pSprMode1 = dynamic_cast<eng::Sprite*>(modes->getChildByName("spr1"));
                m_pSprMode2 = dynamic_cast<eng::Sprite*>(modes->getChildByName("spr2"));
                m_pSprModeSelect = modes->getChildByName("sprSelect");
            }
        }
    }
    if (m_pImgRightTop) {
        if (eng::Node* exit = m_pImgRightTop->getChildByName("btnExit")) {
            BindButton(m_pImgRightTop, "btnExit", [this] { OnClickBtnExit(nullptr); });
            // The exit button starts invisible and fades in after 0.3 s, just when the background
            // has finished its slide.
            exit->setOpacity(0);
            exit->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::FadeIn::create(0.3f)));
        }
    }

    eng::Settings* settings = eng::Settings::getInstance();
    // A key that was not saved yet reads as 0. The defaults, two players and level 1, then go only
    // to the table model, and pictures and selectors stay as the layout has them.
    const int players = settings->getIntegerForKey(kPlayerNumKey, 0);
    if (players < 1)
        table()->m_iSinglePlayerNum = 2;
    else
        SetPlayerNumUi(players);
    const int mode = settings->getIntegerForKey(kModeKey, 0);
    if (mode < 1)
        table()->m_iSingleMode = 1;
    else
        SetModeUi(mode);

    // The check of m_pEditPresetOn keeps a second entry from adding another set of boxes.
    if (BaseLogic::getInstance()->getEnv() == kTestEnv && m_pImgRightTop && !m_pEditPresetOn) {
        m_pEditPresetOn = AddEditBox("open_setting", eng::Vec2(-1000, -50));
        m_pEditPresetOnly = AddEditBox("remove", eng::Vec2(-800, -50));
        m_pEditPresetCards = AddEditBox("card", eng::Vec2(-200, -50));
    }
}

void DevaDariviz_SingleGameLayer::onExit() { BasePopView::onExit(); }

// Lights up the chosen number, dims the other and moves the selector. A number other than 2 or 4
// leaves the pictures alone but is still stored in the table, so a saved 3 would be used for the
// match.
void DevaDariviz_SingleGameLayer::SetPlayerNumUi(int n)
{
    if (n == 2) {
        showFrame(m_pSpr2Players, "Vudu_offline_text01.png");
        showFrame(m_pSpr4Players, "Vudu_offline_text09.png");
        moveSelector(m_pSprPlayerSelect, -207.6f);
    } else if (n == 4) {
        showFrame(m_pSpr2Players, "Vudu_offline_text08.png");
        showFrame(m_pSpr4Players, "Vudu_offline_text02.png");
        moveSelector(m_pSprPlayerSelect, 218.4f);
    }
    table()->m_iSinglePlayerNum = n;
}

// Whatever is not 1 or 2 is shown as the hard level, while the table receives m unchanged.
void DevaDariviz_SingleGameLayer::SetModeUi(int m)
{
    if (m == 1) {
        showFrame(m_pSprMode0, "Vudu_offline_text03.png");
        showFrame(m_pSprMode1, "Vudu_offline_text12.png");
        showFrame(m_pSprMode2, "Vudu_offline_text11.png");
        moveSelector(m_pSprModeSelect, -283.6f);
    } else if (m == 2) {
        showFrame(m_pSprMode0, "Vudu_offline_text10.png");
        showFrame(m_pSprMode1, "Vudu_offline_text05.png");
        showFrame(m_pSprMode2, "Vudu_offline_text11.png");
        moveSelector(m_pSprModeSelect, 2.4f);
    } else {
        showFrame(m_pSprMode0, "Vudu_offline_text10.png");
        showFrame(m_pSprMode1, "Vudu_offline_text12.png");
        showFrame(m_pSprMode2, "Vudu_offline_text04.png");
        moveSelector(m_pSprModeSelect, 288.4f);
    }
    table()->m_iSingleMode = m;
}

// The order matters: the presets and choices are in the table and the settings before the callback
// starts the game, and the layer closes last.
void DevaDariviz_SingleGameLayer::OnClickBtnStart(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    DevaDariviz_TableInfo* info = table();
    if (BaseLogic::getInstance()->getEnv() == kTestEnv && m_pEditPresetOn) {
        info->m_iPresetOn = boxNumber(m_pEditPresetOn);
        info->m_iPresetOnly = boxNumber(m_pEditPresetOnly);
        // Caps the text at 255 characters, which can cut the last number of a longer list short.
        const std::string cards = m_pEditPresetCards->getText().substr(0, kMaxCardsText);
        std::vector<int> numbers;
        BaseGlobal::StringToIntAarry(cards.c_str(), numbers, ",");
        // Replaces the earlier presets, so an emptied box does not leave old cards behind.
        info->m_vcPresetCards.assign(numbers.begin(), numbers.end());
    }
    char line[64];
    std::snprintf(line, sizeof line, "SetVuduMode PlayNum:%d, Mode:%d", info->m_iSinglePlayerNum, info->m_iSingleMode);
    FormatLog(line);
    eng::Settings* settings = eng::Settings::getInstance();
    // In this layer the choices are saved only on start; leaving through the exit button keeps the
    // earlier saved values.
    settings->setIntegerForKey(kPlayerNumKey, info->m_iSinglePlayerNum);
    settings->setIntegerForKey(kModeKey, info->m_iSingleMode);
    if (m_pCallBack)
        m_pCallBack->CallBackGameStart();
    CloseLayer(true);
}

// Only passes the wish to quit to the callback; unlike the start button, it does not close the
// layer itself.
void DevaDariviz_SingleGameLayer::OnClickBtnExit(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

} // namespace ns_vudu_classic
