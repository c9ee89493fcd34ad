/*
 * Builds the strip of enemy ship miniatures and repaints it to show which ships are down.
 * AddMiniChip places one small ship layout per marker node and ends by calling UpdateMiniChip,
 * which can be called again by itself whenever the list of sunk ships changes. Both take ship ids
 * from the table's own fleet, and slot i stands for the same ship in the fleet, in the miniature
 * array and in the numbered layout nodes.
 */
#include "games/battle_ship/Chip_MapTitle.h"

#include <cstdio>
#include <string>

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Text.h"
#include "games/battle_ship/Chip_TableInfo.h"

namespace ns_battle_ship {

namespace {
constexpr const char* kSunk = "battleship_game_enemyfleet_02.png";
constexpr const char* kAfloat = "battleship_game_enemyfleet_03.png";

std::string numbered(const char* pattern, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// The count beside a miniature: a bitmap-font label in the layout, or a plain text.
void setCount(eng::Node* node, const char* text)
{
    // A node that is missing or of neither type fails both casts, and the count is then skipped.
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(node))
        bitmap->setString(text);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(node))
        plain->setString(text);
}
} // namespace

Chip_MapTitle* Chip_MapTitle::create()
{
    auto* title = new Chip_MapTitle();
    if (title->init()) {
        title->autorelease();
        return title;
    }
    delete title;
    return nullptr;
}

bool Chip_MapTitle::init()
{
    if (!eng::Node::init())
        return false;
    m_pRoot = eng::LayoutLoader::createNode(kLayout);
    // init still succeeds without the layout; Panel then returns null and no miniatures are added
    // or updated.
    if (m_pRoot)
        addChild(m_pRoot);
    return true;
}

void Chip_MapTitle::SetTarget(Chip_GameMapCallBack* view, Chip_GameMap* map)
{
    if (view)
        m_pView = view;
    if (map)
        m_pMap = map;
}

eng::Node* Chip_MapTitle::Panel() const { return m_pRoot ? m_pRoot->getChildByName("Panel_1") : nullptr; }

void Chip_MapTitle::AddMiniChip()
{
    eng::Node* panel = Panel();
    const std::vector<BattleChip>& fleet = Chip_TableInfo::sharedChessTableInfo()->m_vcSelfChip;
    for (int i = 0; i < kShips && panel; ++i) {
        // A fleet shorter than kShips gives id 0 for the remaining slots, and their markers stay
        // empty.
        const int id = i < static_cast<int>(fleet.size()) ? fleet[i].GetType() : 0;
        eng::Node* marker = panel->getChildByName(numbered("Node_%d", i + 1));
        if (id == 0 || !marker)
            continue;
        eng::Node* mini = eng::LayoutLoader::createNode(numbered("BattleChip_Small_%d.csb", id));
        if (!mini)
            continue;
        mini->setPosition(marker->getPosition());
        panel->addChild(mini);
        m_pMiniChip[i] = mini;
    }
    UpdateMiniChip();
}

void Chip_MapTitle::UpdateMiniChip()
{
    eng::Node* panel = Panel();
    if (!panel)
        return;
    Chip_TableInfo* table = Chip_TableInfo::sharedChessTableInfo();
    const std::vector<BattleChip>& fleet = table->m_vcSelfChip;
    for (int i = 0; i < static_cast<int>(fleet.size()) && i < kShips; ++i) {
        const bool sunk = table->HasSinkChip(fleet[i].GetType());
        if (eng::Node* mini = m_pMiniChip[i]) {
            // The number of images in a miniature is not fixed here: names are tried from Image_0
            // until one is missing, so a gap in the numbering would leave later images unpainted.
            for (int n = 0;; ++n) {
                auto* image = dynamic_cast<eng::ui::ImageView*>(mini->getChildByName(numbered("Image_%d", n)));
                if (!image)
                    break;
                image->loadTexture(sunk ? kSunk : kAfloat, eng::ui::Widget::TextureResType::PLIST);
            }
        }
        setCount(panel->getChildByName(numbered("chip_num%d", i + 1)), sunk ? "0" : "1");
    }
}

} // namespace ns_battle_ship
