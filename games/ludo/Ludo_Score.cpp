/*
 * Shows the current standing as up to four rows, rebuilt from the shared table each time the node
 * enters the scene or UpdateScore is called. No score is kept here, so a caller refreshes the view
 * by calling UpdateScore after the table has changed.
 */
#include "games/ludo/Ludo_Score.h"

#include <cstdio>

#include "engine/layout/LayoutLoader.h"
#include "framework/BaseFunc.h"
#include "games/ludo/LudoRankList.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/ludo/Ludo_Tools.h"

namespace ns_ludo {

namespace {
constexpr float kNameWidth = 125;

// Corner 2 gives ludo_zjm_pawn_2.png; the buffer has room for any int.
std::string pawnFrame(int uiPos)
{
    char name[48];
    std::snprintf(name, sizeof name, "ludo_zjm_pawn_%d.png", uiPos);
    return name;
}
} // namespace

Ludo_Score::~Ludo_Score() = default;

// If init fails, the node is not yet in the autorelease pool, so it is deleted directly and the
// caller gets null.
Ludo_Score* Ludo_Score::create()
{
    auto* score = new Ludo_Score();
    if (!score->init()) {
        delete score;
        return nullptr;
    }
    score->autorelease();
    return score;
}

void Ludo_Score::onEnter()
{
    eng::Node::onEnter();
    // The layout is loaded on the first entry only; later entries reuse it and just refresh the
    // rows.
    if (!m_pRootNode) {
        m_pRootNode = eng::LayoutLoader::createNode(kLayout);
        if (m_pRootNode)
            addChild(m_pRootNode);
    }
    UpdateScore();
}

void Ludo_Score::onExit() { eng::Node::onExit(); }

void Ludo_Score::UpdateScore()
{
    Ludo_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
    const std::vector<LudoPlayerInfo*> list = BuildRankList(table);
    // Hidden on every update and shown again only if a listed player holds place 1.
    eng::Node* first = ui::findNode(m_pRootNode, "Image_First");
    if (first)
        first->setVisible(false);
    for (int i = 0; i < kRows; ++i) {
        eng::Node* row = ui::findNode(m_pRootNode, "Panel_" + std::to_string(i));
        if (!row)
            continue;
        // Two players leave Panel_2 and Panel_3 hidden.
        const bool shown = std::size_t(i) < list.size();
        row->setVisible(shown);
        if (!shown)
            continue;
        const LudoPlayerInfo& record = *list[std::size_t(i)];
        if (record.cFinishPlace == 1 && first)
            first->setVisible(true);
        // A negative corner has no pawn frame, so the icon keeps the one it has.
        const int uiPos = Ludo_Tools::GetUIPos(record.cClientPos, table->m_iTablePlayerMax);
        if (uiPos >= 0)
            ui::showFrame(ui::child(row, "Image_Icon"), pawnFrame(uiPos));
        if (auto* name = ui::childAs<eng::ui::Text>(row, "Text_Name")) {
            name->setString(ui::textOf(record.szName, sizeof record.szName));
            BaseFunc::CutTTFWidth(name, kNameWidth);
        }
        ui::setText(ui::child(row, "Text_Kill"), std::to_string(record.iKills));
        ui::setText(ui::child(row, "Text_Die"), std::to_string(record.iDies));
        ui::setText(ui::child(row, "Text_Six"), std::to_string(record.iSixes));
    }
}

} // namespace ns_ludo
