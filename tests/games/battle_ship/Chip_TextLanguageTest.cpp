// The game's texts follow the language of the scene's game info, not the device's.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/files/Files.h"
#include "engine/ui/Text.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "support/TempDir.h"
#include "tests/games/battle_ship/ChipMatchFixture.h"

namespace chipmatch {
namespace {

using ns_battle_ship::Chip_GameTopLayer;

// The game's texts in language 1 only: text n reads "language 1 text n".
class ChipTextLanguageTest : public ChipMatchFixture {
protected:
    // The file is closed first so that its contents are on disk, then its folder joins the search
    // paths. File lookups cached earlier and texts already loaded are dropped, or the next read
    // could still return the old ones.
    void SetUp() override
    {
        std::ofstream out(texts.file("game_text_103_1.conf"), std::ios::binary);
        for (int n = 1; n <= 40; ++n)
            out << "language 1 text " << n << "\n";
        out.close();
        eng::Files::getInstance()->addSearchPath(texts.path(), true);
        eng::Files::getInstance()->purgeCachedEntries();
        QZGameText::getInstance()->ClearTextByGameID(103);
        GameSceneBase::m_GlobalGameInfo.iLanguage = 1;
    }
    // Undoes the set-up while the temporary folder still exists, and clears the loaded texts again
    // so that later tests do not get the "language 1" lines.
    void TearDown() override
    {
        GameSceneBase::m_GlobalGameInfo.iLanguage = language;
        QZGameText::getInstance()->ClearTextByGameID(103);
        eng::Files::getInstance()->removeSearchPath(texts.path());
        eng::Files::getInstance()->purgeCachedEntries();
    }
    // Returns the first label in the bubble's background. A missing tip, background or label gives
    // an empty string, which the caller sees as a mismatch.
    static std::string labelText(eng::Node* tip)
    {
        eng::Node* bg = tip ? tip->getChildByName("bg") : nullptr;
        if (!bg)
            return std::string();
        for (eng::Node* child : bg->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                return label->getString();
        return std::string();
    }

    // Captured at construction, before SetUp switches the global to 1.
    const int language = GameSceneBase::m_GlobalGameInfo.iLanguage;
    eng::test::TempDir texts;
};

// The expected strings exist only in the language 1 file, so a screen that asks for another
// language cannot show them.
TEST_F(ChipTextLanguageTest, TheViewAndTheRulesReadTheGameInfosLanguage)
{
    ASSERT_NO_FATAL_FAILURE(playIntoTheAttackPhase());
    EXPECT_EQ(labelText(view()->GetPurseTip()), "language 1 text 13");

    // The rules read the table themselves when it is gone.
    QZGameText::getInstance()->ClearTextByGameID(103);
    Chip_GameTopLayer* top = view()->GetGameTopLayer();
    ASSERT_NE(top, nullptr);
    // The rules open through the menu, whose button is looked up after 0.3 s.
    ASSERT_TRUE(host.tapOn(top->GetMenuButton()));
    host.stepSeconds(0.3);
    auto* rule = dynamic_cast<eng::ui::Widget*>(
        eng::test::findOne(top->getChildByName(Chip_GameTopLayer::kGameMenu), "btn_rule"));
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(host.tapOn(rule));
    host.step();
    eng::Node* rules = top->getChildByName(Chip_GameTopLayer::kRuleLayer);
    ASSERT_NE(rules, nullptr);
    auto* first = dynamic_cast<eng::ui::Text*>(eng::test::findOne(rules, "Text_1"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "language 1 text 19");
}

} // namespace
} // namespace chipmatch
