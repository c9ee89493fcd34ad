/*
 * Fills one ranking row from a server record, on nodes looked up by name in a layout. The row has
 * three looks, bet, win and blank, and ShowAmounts switches between them by setting the visibility
 * of all four amount nodes at once. Rows are reused, so each update overwrites what the previous
 * bettor left.
 */
#include "games/crash/CrashGameRankItem.h"

#include <cstdio>

#include "backend/UserInfoModel.h"
#include "engine/2d/Sprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/crash/CrashUi.h"

namespace ns_crash_game {

namespace {
constexpr int64_t kLongForm = 100000000;
// The second argument changes from 0 to 2 once the amount reaches 100000000.
std::string Money(int64_t value) { return BaseFunc::GetMoneyString(value, value < kLongForm ? 0 : 2, false, ','); }
void SetText(eng::Node* node, const std::string& text)
{
    // The cast gives null both for a node the layout lacks and for one that is not a text, and
    // either is passed over.
    if (auto* label = dynamic_cast<eng::ui::Text*>(node))
        label->setString(text);
}
void Show(eng::Node* node, bool show)
{
    if (node)
        node->setVisible(show);
}
} // namespace

CrashGameRankItem* CrashGameRankItem::create()
{
    auto* item = new CrashGameRankItem();
    item->init();
    item->Build();
    item->autorelease();
    return item;
}

void CrashGameRankItem::Build()
{
    // Built on creation rather than on entry, so a row can be filled as soon as create returns.
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRoot)
        m_pRoot = eng::Node::create();
    m_pRoot->setName("rootNode");
    addChild(m_pRoot);
    m_pSelect = FindIn(m_pRoot, "imgSelect");
    m_pLine = FindIn(m_pRoot, "imgLine");
    m_pVip = FindIn(m_pRoot, "imgPlayerVip");
    m_pName = FindIn(m_pRoot, "txtPlayerName");
    m_pRatio = FindIn(m_pRoot, "txtRatio");
    m_pBet = FindIn(m_pRoot, "txtBetMoney");
    m_pResult = FindIn(m_pRoot, "txtResultMoney");
    m_pImage4 = FindIn(m_pRoot, "Image_4");
}

void CrashGameRankItem::ShowAmounts(bool bet, bool ratio, bool result, bool line)
{
    Show(m_pBet, bet);
    Show(m_pRatio, ratio);
    Show(m_pResult, result);
    Show(m_pImage4, line);
}

void CrashGameRankItem::UpdateRankItemInfo(const CrashClientRankBetInfo& row, bool resultMode)
{
    // Kept so that the ranking can later read the win back through GetInfo.
    m_stInfo = row;
    UserInfoModel* user = UserInfoModel::getInstance();
    const bool own = row.iUserID == user->m_iUserID;
    Show(m_pSelect, own);
    if (m_pVip) {
        // Removes the icon of the bettor shown before; otherwise icons would pile up.
        m_pVip->removeAllChildren();
        // The player's own level comes from the local user model, other levels from the record.
        if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(
                BaseFunc::GetSmallVipIconName(own ? user->m_iVipLevel : row.iVip))) {
            icon->setScale(0.4f);
            m_pVip->addChild(icon);
        }
    }
    if (auto* name = dynamic_cast<eng::ui::Text*>(m_pName)) {
        name->setString(ReadText(row.szName, 0, sizeof row.szName));
        BaseFunc::CutTTFWidth(name, 80);
    }
    if (resultMode) {
        // A bettor without a win keeps the name and icon but shows no amounts.
        if (row.llWin <= 0) {
            ShowAmounts(false, false, false, false);
            return;
        }
        SetText(m_pResult, Money(row.llWin));
        char text[32];
        // Hundredths again, without decimals from 100 upwards: 1234 gives x12.34 and 12345 gives
        // x123.
        if (row.iRatio > 9999)
            std::snprintf(text, sizeof text, "x%d", row.iRatio / 100);
        else
            std::snprintf(text, sizeof text, "x%d.%02d", row.iRatio / 100, std::abs(row.iRatio % 100));
        SetText(m_pRatio, text);
        ShowAmounts(false, true, true, true);
        return;
    }
    SetText(m_pBet, Money(row.llBet));
    ShowAmounts(true, false, false, true);
}

void CrashGameRankItem::InitWaitResultState() { ShowAmounts(false, false, false, false); }

void CrashGameRankItem::SetNameRed(bool red)
{
    if (m_pName)
        m_pName->setColor(red ? eng::Color3B(255, 0, 0) : eng::Color3B::WHITE);
}

} // namespace ns_crash_game
