/*
 * Fills one row of a ranking list from a ranking entry and the open tab. The layout is loaded on
 * first need, either when the row enters the scene or when SetInfo is called, whichever comes
 * first. SetInfo then writes place, name, icon and badge and leaves the coin or VIP number to
 * SetNumber. The user's own row takes its picture, value and VIP level from the user's side rather
 * than from the entry.
 */
#include "lobby/social/LobbyRankItem.h"

#include <string>

#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "scene/VexaUserIcon.h"

namespace {
constexpr const char* kOwnRowFrame = "images/lobby_rank/rank_fenshut_3.png";
constexpr const char* kIconFrame = "images/lobby_rank/rank_txk2.png";
constexpr float kNameWidth = 196;
constexpr float kVipNumberWidth = 140;
constexpr float kIconSide = 64;

// A null parent, an absent child and a child of another type all give nullptr, so lookups can be
// chained and the result tested once.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

// Tries the two label types in turn; a null label fails both casts and nothing happens.
void setLabel(eng::Node* label, const std::string& text)
{
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(label))
        bitmap->setString(text);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(label))
        plain->setString(text);
}
} // namespace

// The new item belongs to the autorelease pool, so the caller has to add it to a parent to keep
// it.
LobbyRankItem* LobbyRankItem::create()
{
    auto* item = new LobbyRankItem();
    item->init();
    item->autorelease();
    return item;
}

void LobbyRankItem::onEnter()
{
    eng::ui::Widget::onEnter();
    LoadLayout();
}

// Safe to repeat: a loaded root ends the call at once, while a failed load leaves the pointer null
// and is tried again next time.
void LobbyRankItem::LoadLayout()
{
    if (m_pRootNode)
        return;
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode)
        return;
    m_pRootNode->setName("rootNode");
    addChild(m_pRootNode);
}

// Expects one call per fresh row. The icon is added without clearing the head, and the own-row
// background is not set back for another player.
void LobbyRankItem::SetInfo(const LobbyRankInfo& entry, LobbyRankType tab)
{
    LoadLayout();
    eng::Node* gold = childOf<eng::Node>(m_pRootNode, "nodeGold");
    eng::Node* vip = childOf<eng::Node>(m_pRootNode, "nodeVip");
    if (gold)
        gold->setVisible(tab == LOBBY_RANK_COIN);
    if (vip)
        vip->setVisible(tab == LOBBY_RANK_VIP);
    // The row's size is set here, not in create, and the background is stretched to the same 770
    // by 90.
    setContentSize(eng::Size(kWidth, kHeight));
    auto* background = childOf<eng::ui::ImageView>(m_pRootNode, "imgBG");
    if (background)
        background->setContentSize(getContentSize());
    if (auto* place = childOf<eng::ui::Text>(m_pRootNode, "labelRank"))
        place->setString(std::to_string(entry.iPlace));
    const bool own = LobbyRankEntry::IsUser(entry);
    // PLIST means the name is looked up among loaded sprite frames, not as a file on disk.
    if (own && background)
        background->loadTexture(kOwnRowFrame, eng::ui::Widget::TextureResType::PLIST);
    if (auto* name = childOf<eng::ui::Text>(m_pRootNode, "txtName")) {
        name->setString(LobbyRankEntry::NickName(entry));
        BaseFunc::CutTTFWidth(name, kNameWidth);
    }
    if (eng::Node* head = childOf<eng::Node>(m_pRootNode, "nodeHead")) {
        VexaUserIcon* icon = own ? LobbyRankEntry::UserIcon(kIconSide) : LobbyRankEntry::EntryIcon(entry, kIconSide);
        icon->SetDefaultFrame(kIconFrame, 1);
        head->addChild(icon);
    }
    SetNumber(gold, vip, entry, tab);
    const int level = own ? UserInfoModel::getInstance()->m_iVipLevel : LobbyRankEntry::VipLevel(entry);
    if (auto* badge = childOf<eng::Sprite>(m_pRootNode, "sprVipIcon"))
        badge->setSpriteFrame(BaseFunc::GetSmallVipIconName(level));
}

// Writes under the node that SetInfo has just made visible for this tab. A missing node or label
// is skipped. Only another player's VIP number is fitted to a width.
void LobbyRankItem::SetNumber(eng::Node* gold, eng::Node* vip, const LobbyRankInfo& entry, LobbyRankType tab)
{
    const bool own = LobbyRankEntry::IsUser(entry);
    const long long value = own ? LobbyRankEntry::UserValue(tab) : LobbyRankEntry::Value(entry);
    eng::Node* label = childOf<eng::Node>(tab == LOBBY_RANK_COIN ? gold : vip, "labelNum");
    setLabel(label, BaseFunc::GetMoneyString(value, 1));
    if (!own && tab == LOBBY_RANK_VIP)
        LobbyRankEntry::FitWidth(label, kVipNumberWidth);
}
