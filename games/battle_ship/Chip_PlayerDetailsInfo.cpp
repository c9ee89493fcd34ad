/*
 * Shows one player's details on a card beside a seat, using a single shared layer that moves from
 * parent to parent instead of being made anew. ShowPlayerDetailsInfo takes the layer off its old
 * parent, adds it to the new one, records the seat and user, and has BuildContent fill a new
 * background from the player node. Adding it to a running parent enters the layer, which registers
 * the touch listener whose handler closes the card. Leaving the scene clears the background, the
 * parent and the user id, so code that runs after a close cannot rely on them.
 */
#include "games/battle_ship/Chip_PlayerDetailsInfo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "scene/VexaUserIcon.h"

namespace ns_battle_ship {

Chip_PlayerDetailsInfo* g_pPlayerDetailsInfo = nullptr;

namespace {
const eng::Color3B kTitle(228, 72, 18);
const eng::Color3B kCoin(0, 139, 247);
const eng::Color3B kFigure(225, 124, 34);
constexpr int kTextGames = 13;
constexpr int kTextWinRate = 14;

eng::Label* arial(const std::string& text, float size, const eng::Color3B& colour, const eng::Vec2& anchor)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", size);
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    return label;
}

// A sprite of the sheets, or an empty one of no size when the frame is missing.
eng::Sprite* picture(const char* frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : eng::Sprite::create();
}

// The text may fill its array with no terminating zero, so strnlen stops at the array's size.
std::string textOf(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
} // namespace

Chip_PlayerDetailsInfo::Chip_PlayerDetailsInfo() = default;

Chip_PlayerDetailsInfo* Chip_PlayerDetailsInfo::sharePlayerDetailsInfo()
{
    // No autorelease follows, unlike in Chip_PlayerInfo::create, so the reference from new is kept
    // and taking the card off its parent does not destroy it.
    if (!g_pPlayerDetailsInfo) {
        g_pPlayerDetailsInfo = new Chip_PlayerDetailsInfo();
        g_pPlayerDetailsInfo->init();
    }
    return g_pPlayerDetailsInfo;
}

// Integer division drops the fraction: 2 wins in 3 games give 200 / 3 = 66. The test for less than
// one game also keeps a zero out of the division.
int Chip_PlayerDetailsInfo::WinRate(int played, int won) { return played < 1 ? 0 : won * 100 / played; }

void Chip_PlayerDetailsInfo::onEnter()
{
    TKGameLayer::onEnter();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) { return onTouchBegan(touch, event); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// m_iSeat keeps its old value here; ShowPlayerDetailsInfo compares it only while the card is on
// screen, so a stale seat cannot block the next showing.
void Chip_PlayerDetailsInfo::onExit()
{
    TKGameLayer::onExit();
    m_pBackground = nullptr;
    m_pParent = nullptr;
    m_iUserID = 0;
}

void Chip_PlayerDetailsInfo::ClosePlayerDetailsInfo(bool)
{
    if (getParent() && isRunning())
        removeFromParent();
}

void Chip_PlayerDetailsInfo::ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent,
                                                   Chip_GameCallBack* callback, int seat, const eng::Vec2& pos, bool,
                                                   int z)
{
    if (!player)
        return;
    if (isRunning() && getParent()) {
        // The card already up for this seat stays as it was built; a repeated call does not redraw
        // changed figures.
        if (seat == m_iSeat)
            return;
        removeFromParent();
    }
    // Set after the removal above, because that runs onExit, which nulls m_pParent. If the new
    // parent is null or not running, the old card is already gone and no new one appears.
    m_pParent = parent;
    if (!parent || !parent->isRunning())
        return;
    parent->addChild(this, z);
    eng::Vec2 place = pos;
    // The point (0, 0) means that the caller leaves the place to the seat. Seat 1 gives (-288 +
    // 260, -555 + 30) = (-28, -525) from the middle of the scene, seat 0 gives (-28, 546).
    if (pos == eng::Vec2(0, 0))
        place = Chip_PlayerInfo::GetPosition(seat) + eng::Vec2(260, seat == 1 ? 30.0f : -30.0f);
    setPosition(place);
    m_pCallBack = callback;
    m_iSeat = seat;
    m_iUserID = player->iUserID;

    m_pBackground = eng::Scale9Sprite::createWithSpriteFrameName("battleship_grxx_bg_01.png");
    if (!m_pBackground)
        return;
    m_pBackground->setPreferredSize(eng::Size(440, 190));
    addChild(m_pBackground);
    eng::Node* content = eng::Node::create();
    content->setName("content");
    content->setPosition(eng::Vec2(25, 20));
    m_pBackground->addChild(content);
    BuildContent(player, content);
}

void Chip_PlayerDetailsInfo::BuildContent(QZA_PlayerNode* player, eng::Node* content)
{
    eng::Sprite* frame = picture("battleship_grxx_profile.png");
    frame->setName("profile");
    frame->setPosition(eng::Vec2(80, 92));
    content->addChild(frame);
    // This is zero by zero when picture fell back to an empty sprite; the avatar and the ID then
    // gather around the frame's origin.
    const eng::Size frameSize = frame->getContentSize();
    VexaUserIcon* avatar = VexaUserIcon::create();
    avatar->initUserIcon(player->iUserID, textOf(player->szHeadUrl, sizeof player->szHeadUrl).c_str(),
                         player->iHeadType, eng::Size(110, 110), player->cVipLevel, player->iAvatarFrame);
    avatar->setPosition(eng::Vec2(frameSize.width / 2, frameSize.height / 2));
    frame->addChild(avatar);

    // The logged-in user sees the full ID; for another player the text comes from HideUserID.
    const bool own = player->iUserID == UserInfoModel::getInstance()->m_iUserID;
    char id[64];
    if (own)
        std::snprintf(id, sizeof id, "ID:%d", player->iUserID);
    else
        std::snprintf(id, sizeof id, "ID:%s", BaseFunc::HideUserID(player->iUserID).c_str());
    eng::Label* idLabel = arial(id, 20, kTitle, eng::Vec2(0.5f, 0.5f));
    idLabel->setName("id");
    idLabel->setPosition(eng::Vec2(frameSize.width * 0.5f, -15));
    frame->addChild(idLabel);

    eng::Sprite* gender = picture(player->cSex != 0 ? "battleship_grxx_game_female.png" : "battleship_grxx_game_man.png");
    gender->setName("gender");
    gender->setAnchorPoint(eng::Vec2(0, 0.5f));
    gender->setScale(0.7f);
    gender->setPosition(eng::Vec2(160, 128));
    content->addChild(gender);

    eng::Label* name = arial(textOf(player->szNickName, sizeof player->szNickName), 24, kTitle, eng::Vec2(0, 0.5f));
    // The name starts at 25 + 200 = 225 on the 440 wide background, so a cut at 170 ends it by
    // 395.
    BaseGlobal::CutTTFWidth(name, 170);
    name->setName("name");
    name->setPosition(eng::Vec2(200, 128));
    content->addChild(name);

    eng::Sprite* bar = picture("battleship_grxx_bg_02.png");
    bar->setName("coinbar");
    bar->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar->setPosition(eng::Vec2(173, 90));
    content->addChild(bar);
    eng::Sprite* coin = picture("common_icon_coin01.png");
    coin->setScale(0.9f);
    coin->setPosition(eng::Vec2(4, 15));
    bar->addChild(coin);
    eng::Label* coins = arial(BaseGlobal::GetMonyString(player->lCoins, 0, false), 20, kCoin, eng::Vec2(0, 0.5f));
    coins->setName("coins");
    coins->setPosition(eng::Vec2(34, bar->getContentSize().height * 0.5f));
    bar->addChild(coins);

    struct Line {
        int text;
        std::string figure;
        float y;
        const char* name;
    };
    // Room enough for the longest int: 11 characters, the percent sign and the terminating zero
    // make 13.
    char rate[16];
    std::snprintf(rate, sizeof rate, "%d%s", WinRate(player->iPlayNum, player->iWinNum), "%");
    const Line lines[] = {{kTextGames, std::to_string(player->iPlayNum), 55, "games"}, {kTextWinRate, rate, 19, "winrate"}};
    for (const Line& line : lines) {
        eng::Label* caption = arial(QZGameBaseText::GetText(line.text), 24, kTitle, eng::Vec2(0, 0.5f));
        caption->setPosition(eng::Vec2(166, line.y));
        content->addChild(caption);
        eng::Label* figure = arial(line.figure, 24, kFigure, eng::Vec2(0, 0.5f));
        figure->setName(line.name);
        // The caption's width depends on its text, so the figure is placed from the measured
        // width: a caption 100 wide puts it at 100 + 166 + 6 = 272.
        figure->setPosition(eng::Vec2(caption->getContentSize().width + 166 + 6, line.y));
        content->addChild(figure);
    }
}

// Any touch closes the card; a touch outside it goes no further.
bool Chip_PlayerDetailsInfo::onTouchBegan(eng::Touch* touch, eng::Event* event)
{
    if (!m_pBackground)
        return true;
    const float scale = eng::Director::getInstance()->getContentScaleFactor();
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation()) * scale;
    const bool inside = m_pBackground->getBoundingBox().containsPoint(point);
    // The hit test has to come before this call, since closing runs onExit, which nulls
    // m_pBackground.
    ClosePlayerDetailsInfo(false);
    // Inside the card, returning true claims the touch and the listener swallows it. Outside, the
    // false result would let it travel on, so it is stopped by hand.
    if (!inside && event)
        event->stopPropagation();
    return inside;
}

} // namespace ns_battle_ship
