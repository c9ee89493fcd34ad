/*
 * Shows one player's details as a card that is emptied and built anew for each showing.
 * sharePlayerDetailsInfo hands out the single node, and ShowPlayerDetailsInfo attaches it to the
 * given layer before Build adds the contents. Entering the scene loads the sprite sheet and turns
 * touches on, so that step has to precede Build. Closing detaches the node from the remembered
 * parent but keeps the object for the next showing.
 */
#include "games/snakes/Snake_PlayerDetailsInfo.h"

#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Widget.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameBaseText.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "games/table_frame/TableUi.h"
#include "scene/VexaUserIcon.h"

namespace ns_snake_chess {

Snake_PlayerDetailsInfo* g_pPlayerDetailsInfo = nullptr;

namespace {

const eng::Color3B kIdColor(177, 80, 46);
const eng::Color3B kTitleColor(219, 123, 89);
const eng::Color3B kCoinColor(247, 122, 0);
const eng::Color3B kFigureColor(177, 80, 46);

eng::Sprite* frameSprite(const char* name)
{
    // An unknown frame name gives an empty sprite, so Build can place it and add children to it
    // without a null test.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name))
        return eng::Sprite::createWithSpriteFrameName(name);
    return eng::Sprite::create();
}

eng::Scale9Sprite* frameScale9(const char* name, eng::Size size)
{
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::createWithSpriteFrameName(name);
    if (!sprite)
        sprite = eng::Scale9Sprite::create();
    sprite->setPreferredSize(size);
    return sprite;
}

eng::Label* label(eng::Node* parent, const std::string& name, const std::string& text, float size, eng::Color3B color,
                  eng::Vec2 at, eng::Vec2 anchor)
{
    eng::Label* l = eng::Label::createWithSystemFont(text, "Arial", size);
    l->setName(name);
    l->setTextColor(eng::Color4B(color.r, color.g, color.b, 255));
    l->setAnchorPoint(anchor);
    l->setPosition(at);
    parent->addChild(l);
    return l;
}

} // namespace

Snake_PlayerDetailsInfo::Snake_PlayerDetailsInfo() : TKGameLayer(nullptr) {}

Snake_PlayerDetailsInfo* Snake_PlayerDetailsInfo::sharePlayerDetailsInfo()
{
    if (!g_pPlayerDetailsInfo) {
        g_pPlayerDetailsInfo = new Snake_PlayerDetailsInfo();
        g_pPlayerDetailsInfo->init(); // the process keeps the one reference
    }
    return g_pPlayerDetailsInfo;
}

int Snake_PlayerDetailsInfo::WinRate(int won, int played)
{
    // The product is widened to 64 bits because won * 100 leaves the int range above about 21
    // million wins. The division cuts the fraction: 2 of 3 gives 66.
    return played < 1 ? 0 : int(int64_t(won) * 100 / played);
}

void Snake_PlayerDetailsInfo::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist(kSheet);
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
}

void Snake_PlayerDetailsInfo::onTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*)
{
    ClosePlayerDetailsInfo(false);
}

void Snake_PlayerDetailsInfo::ClosePlayerDetailsInfo(bool)
{
    // The stored parent is a plain pointer that does not keep the layer alive, so it is used here
    // only once it proves to be the node's current parent. The reference held since creation keeps
    // this object alive after the removal.
    if (m_pParent && isRunning() && getParent() == m_pParent)
        m_pParent->removeChild(this, true);
}

void Snake_PlayerDetailsInfo::ShowPlayerDetailsInfo(QZA_PlayerNode* player, TKGameLayer* parent, QZIGameCallBack* cb,
                                                    int seat, eng::Vec2 pos, bool, int z)
{
    if (!player || !parent)
        return;
    if (isRunning()) {
        // A card already open for this seat is left as it stands, with no rebuild. For another
        // seat it is closed first and then shown again below.
        if (seat == m_iSeat)
            return;
        ClosePlayerDetailsInfo(false);
    }
    m_pParent = parent;
    // In a parent that is not running, addChild would not trigger onEnter, so the sheet would not
    // be loaded by the time Build asks for its frames.
    if (!parent->isRunning())
        return;
    // The card can still hang on a layer that has stopped running, which the branch above does not
    // cover. A node can have only one parent, so it is detached before addChild.
    if (getParent())
        removeFromParentAndCleanup(true);
    // Build only adds children, so the previous player's card has to go first. This also destroys
    // the old background, and m_pBackground is set again in Build.
    removeAllChildren();
    parent->addChild(this, z);
    setPosition(pos);
    m_pCallBack = cb;
    m_iSeat = seat;
    m_iUserId = player->iUserID;
    Build(*player);
}

void Snake_PlayerDetailsInfo::Build(const QZA_PlayerNode& player)
{
    m_pBackground = frameScale9("userinfo/sal_grxx_bg_1.png", eng::Size(468, 191));
    addChild(m_pBackground);
    eng::Scale9Sprite* inner = frameScale9("userinfo/sal_grxx_bg_2.png", eng::Size(450, 162));
    inner->setName("inner");
    // The centre comes to (234, 99), 3.5 points above the middle of the 191 point high background.
    inner->setPosition(eng::Vec2(468 * 0.5f, 162 * 0.5f + 26 - 8));
    m_pBackground->addChild(inner);
    eng::Sprite* frame = frameSprite("userinfo/sal_grxx_headbg.png");
    frame->setName("headbg");
    frame->setPosition(eng::Vec2(80, 93));
    inner->addChild(frame);
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player.iUserID, tableui::textOf(player.szHeadUrl, sizeof player.szHeadUrl).c_str(),
                       player.iHeadType, eng::Size(110, 110), player.cVipLevel, player.iAvatarFrame);
    icon->setName("head");
    icon->setPosition(eng::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2));
    frame->addChild(icon);
    // The logged-in user sees the full ID on their own card; other players' IDs pass through
    // HideUserID.
    const bool own = player.iUserID == UserInfoModel::getInstance()->m_iUserID;
    label(frame, "id", own ? "ID:" + std::to_string(player.iUserID) : "ID:" + BaseFunc::HideUserID(player.iUserID), 18,
          kIdColor, eng::Vec2(frame->getContentSize().width * 0.5f, -18), eng::Vec2(0.5f, 0.5f));
    eng::Sprite* gender = frameSprite(player.cSex ? "userinfo/sal_grxx_game_female.png" : "userinfo/sal_grxx_game_man.png");
    gender->setName(player.cSex ? "female" : "male");
    gender->setAnchorPoint(eng::Vec2(0, 0.5f));
    gender->setScale(0.7f);
    gender->setPosition(eng::Vec2(160, 129));
    inner->addChild(gender);
    eng::Label* name = label(inner, "name", tableui::textOf(player.szNickName, sizeof player.szNickName), 20, kTitleColor,
                             eng::Vec2(200, 129), eng::Vec2(0, 0.5f));
    // Has to follow the text and font size, as the cut works on the finished label.
    BaseGlobal::CutTTFWidth(name, 170);
    eng::Sprite* bar = frameSprite("userinfo/sal_grxx_hb.png");
    bar->setAnchorPoint(eng::Vec2(0, 0.5f));
    bar->setPosition(eng::Vec2(160, 95));
    inner->addChild(bar);
    label(bar, "coins", BaseGlobal::GetMonyString(player.lCoins, 0, false), 20, kCoinColor,
          eng::Vec2(44, bar->getContentSize().height * 0.5f), eng::Vec2(0, 0.5f));
    const struct {
        int text;
        float y;
        std::string figure;
        const char* name;
    } rows[2] = {{13, 63, std::to_string(player.iPlayNum), "games"},
                 {14, 35, std::to_string(WinRate(player.iWinNum, player.iPlayNum)) + "%", "rate"}};
    for (const auto& row : rows) {
        eng::Label* caption = label(inner, std::string(row.name) + "_caption", QZGameBaseText::GetText(row.text), 20,
                                    kTitleColor, eng::Vec2(166, row.y), eng::Vec2(0, 0.5f));
        // The figure starts 6 points after its caption, whose width depends on the text: a caption
        // 80 wide from x 166 puts the figure at 252.
        label(inner, row.name, row.figure, 20, kFigureColor,
              eng::Vec2(caption->getContentSize().width + 166 + 6, row.y), eng::Vec2(0, 0.5f));
    }
}

} // namespace ns_snake_chess
