/*
 * Shows a card with one player's picture, ID, name, coins and figures beside that player's seat. A
 * single shared object serves all seats: a show call moves it to the given parent, places it and
 * rebuilds its content from the player's data. Entering the screen loads the picture sheets and
 * turns on touch, and a touch closes the card again. The stored client seat tells a repeated
 * request from one for another seat.
 */
#include "games/congklak/Mancala_PlayerDetailsInfo.h"

#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "scene/VexaUserIcon.h"

namespace ns_mancala {

namespace {

constexpr float kHeadSide = 110;
constexpr float kNameWidth = 170;
constexpr int kPlayedText = 13;
constexpr int kWinRateText = 14;
const eng::Color3B kTextColour(255, 248, 174);
const eng::Color3B kValueColour(188, 255, 100);

Mancala_PlayerDetailsInfo* g_pDetails = nullptr;

// Falls back to an empty sprite, so the layout code can use the result without a null check.
eng::Sprite* FrameSprite(const char* name)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : eng::Sprite::create();
}

eng::Scale9Sprite* FramePlate(const char* name, const eng::Size& size)
{
    eng::Scale9Sprite* plate = eng::Scale9Sprite::createWithSpriteFrameName(name);
    if (!plate)
        plate = eng::Scale9Sprite::create();
    plate->setPreferredSize(size);
    return plate;
}

// Left-anchored text starts at the given x and grows to the right; passing false centres it on the
// point instead.
eng::Label* Text(eng::Node* parent, const std::string& text, int size, eng::Vec2 at, eng::Color3B colour,
                 bool leftAnchored = true)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, "Arial", size);
    if (leftAnchored)
        label->setAnchorPoint(eng::Vec2(0, 0.5f));
    label->setPosition(at);
    label->setColor(colour);
    parent->addChild(label);
    return label;
}

// A line past the end of the table, or one with a null entry, gives an empty string; line must not
// be negative.
std::string BaseText(int line)
{
    const auto& texts = QZGameBaseText::g_szGameText;
    return line < static_cast<int>(texts.size()) && texts[line] ? texts[line] : "";
}

// A caption with its value 6 points after it.
void Figure(eng::Node* parent, int captionLine, const std::string& value, float y)
{
    eng::Label* caption = Text(parent, BaseText(captionLine), 20, eng::Vec2(166, y), kTextColour);
    // The value follows the measured caption, whatever its length in the current language: a
    // caption 80 wide puts it at 166 + 80 + 6 = 252.
    Text(parent, value, 20, eng::Vec2(166 + caption->getContentSize().width + 6, y), kValueColour);
}

// Shifts the card away from the player's head, by a different amount for each seat; seats other
// than 1 to 3 share the default.
eng::Vec2 DetailsOffset(int clientSeat)
{
    switch (clientSeat) {
    case 1:
        return eng::Vec2(100, 150);
    case 2:
        return eng::Vec2(-260, 0);
    case 3:
        return eng::Vec2(120, -140);
    default:
        return eng::Vec2(-40, -170);
    }
}

} // namespace

Mancala_PlayerDetailsInfo* Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()
{
    if (!g_pDetails) {
        g_pDetails = new Mancala_PlayerDetailsInfo();
        g_pDetails->init();
    }
    return g_pDetails;
}

void Mancala_PlayerDetailsInfo::destroyInstance()
{
    if (!g_pDetails)
        return;
    // Detached while the shared pointer is still set; the release then gives up the reference held
    // since creation.
    g_pDetails->removeFromParent();
    g_pDetails->release();
    g_pDetails = nullptr;
}

Mancala_PlayerDetailsInfo::~Mancala_PlayerDetailsInfo() = default;

// Multiplies before dividing, as integer division would otherwise give 0 for any rate below 100
// percent: 2 wins of 3 give 200 / 3 = 66, rounded down. No games played gives 0 and avoids a
// division by zero.
int Mancala_PlayerDetailsInfo::WinRate(int wins, int played) { return played >= 1 ? wins * 100 / played : 0; }

void Mancala_PlayerDetailsInfo::onEnter()
{
    AddPlist("PV_game_userinfo_res.plist");
    AddPlist("CKK_game_userinfo_res.plist");
    TKGameLayer::onEnter();
    // In this mode touches arrive through onTouchesBegan, the handler that closes the card.
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
}

// Leaving the screen takes the content with it.
void Mancala_PlayerDetailsInfo::onExit()
{
    TKGameLayer::onExit();
    // With the pointer null, the next BuildContent starts afresh and does not try to detach an old
    // background.
    m_pBackground = nullptr;
}

void Mancala_PlayerDetailsInfo::ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent,
                                                      QZIGameCallBack* game, int clientSeat, eng::Vec2 point, bool,
                                                      int zOrder)
{
    if (!player)
        return;
    // A repeated request for the seat on screen leaves the card as it is; for another seat the
    // card must leave its parent before it can be added again.
    if (isRunning()) {
        if (clientSeat == m_iClientSeat)
            return;
        removeFromParent();
    }
    m_pParent = parent;
    // A card shown for another seat has already been removed here, so this return leaves none on
    // screen.
    if (!parent || !parent->isRunning())
        return;
    // The parent is running, so adding the card also runs onEnter, which loads the picture sheets
    // that BuildContent needs below.
    parent->addChild(this, zOrder);
    // A zero point means the place is worked out from the seat: for seat 1 it is the head position
    // plus (100, 150).
    if (point == eng::Vec2::ZERO)
        point = Mancala_PlayerInfo::GetPosition(clientSeat, 0) + DetailsOffset(clientSeat);
    setPosition(point);
    m_pGameCallBack = game;
    m_iClientSeat = clientSeat;
    m_iUserID = player->iUserID;
    BuildContent(*player);
}

void Mancala_PlayerDetailsInfo::BuildContent(const QZA_PlayerNode& player)
{
    // Removing the background takes the former player's pictures and texts with it, since they all
    // hang below it.
    if (m_pBackground)
        m_pBackground->removeFromParent();
    m_pBackground = FramePlate("CKK_grxx_bg_1.png", eng::Size(420, 160));
    addChild(m_pBackground);
    eng::Scale9Sprite* inner = FramePlate("CKK_grxx_bg_2.png", eng::Size(404, 146));
    inner->setPosition(208, 85);
    m_pBackground->addChild(inner);

    eng::Sprite* headBg = FrameSprite("CKK_grxx_headbg.png");
    headBg->setPosition(80, 82);
    inner->addChild(headBg);
    const eng::Size headSize = headBg->getContentSize();
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player.iUserID, player.szHeadUrl, player.iHeadType, eng::Size(kHeadSide, kHeadSide),
                       player.cVipLevel, player.iAvatarFrame);
    icon->setPosition(headSize.width / 2, headSize.height / 2);
    headBg->addChild(icon);
    // Only the local user sees the full ID; others go through HideUserID. Without a user model
    // each player counts as another, and the check order avoids asking for an instance that does
    // not exist.
    const bool own = UserInfoModel::hasInstance() && UserInfoModel::getInstance()->m_iUserID == player.iUserID;
    const std::string id = own ? "ID:" + std::to_string(player.iUserID) : "ID:" + BaseFunc::HideUserID(player.iUserID);
    Text(headBg, id, 18, eng::Vec2(headSize.width / 2, -10), eng::Color3B(206, 223, 88), false)->setName("txtID");

    eng::Sprite* sex = FrameSprite(player.cSex ? "CKK_grxx_game_female.png" : "CKK_grxx_game_man.png");
    sex->setName(player.cSex ? "sprFemale" : "sprMale");
    sex->setAnchorPoint(eng::Vec2(0, 0.5f));
    sex->setPosition(160, 118);
    sex->setScale(0.7f);
    inner->addChild(sex);
    // An empty nickname falls back to the user name.
    eng::Label* name =
        Text(inner, player.szNickName[0] ? player.szNickName : player.szUserName, 20, eng::Vec2(200, 118), kTextColour);
    name->setName("txtName");
    // Cut after the label exists, because the limit is a drawn width and not a number of
    // characters.
    BaseGlobal::CutTTFWidth(name, kNameWidth);

    eng::Sprite* coins = FrameSprite("CKK_grxx_hb.png");
    coins->setAnchorPoint(eng::Vec2(0, 0.5f));
    coins->setPosition(160, 84);
    inner->addChild(coins);
    // The amount is a child of the coin picture, so its position counts from that picture's corner
    // and half its height centres the text on it.
    Text(coins, BaseGlobal::GetMonyString(player.lCoins, 0, false), 20,
         eng::Vec2(44, coins->getContentSize().height / 2), kTextColour)
        ->setName("txtCoins");
    Figure(inner, kPlayedText, std::to_string(player.iPlayNum), 52);
    Figure(inner, kWinRateText, std::to_string(WinRate(player.iWinNum, player.iPlayNum)) + "%", 24);
}

void Mancala_PlayerDetailsInfo::ClosePlayerDetailsInfo(bool)
{
    // Closing a card that is not on screen does nothing, so repeated calls are harmless.
    if (getParent() && isRunning())
        removeFromParent();
}

void Mancala_PlayerDetailsInfo::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    ClosePlayerDetailsInfo(false);
}

} // namespace ns_mancala
