/*
 * Tests the window that lists a finished game's results row by row. The fixture writes seats and
 * result entries straight into the table model, then open() creates the window, adds it to the
 * host scene, shows the result and runs one frame. The checks walk the panel's tree by node name
 * and compare texts, pictures and positions. Entries go into the model before open(), and their
 * order there decides the rows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "games/vudu_plus/VuduPlus_ResultDetail.h"
#include "tests/games/vudu_plus/VuduPlusLayerFixture.h"

using ns_vudu_plus::VuduPlus_ResultDetail;
using ns_vudu_plus::VuduPlusResultItem;
using vuduplayers::Card;

namespace {

// Passes a null parent through as null, so lookups can be nested and a missing node shows up in
// the final check.
eng::Node* in(eng::Node* parent, const std::string& name) { return parent ? parent->getChildByName(name) : nullptr; }

std::string textOf(eng::Node* node)
{
    auto* text = dynamic_cast<eng::ui::Text*>(node);
    return text ? text->getString() : "<none>";
}

// Compares frame pointers with the cache's entry, so the sprite sheet loaded in the fixture's
// constructor has to be in the cache first.
bool showsFrame(eng::Sprite* sprite, const std::string& frame)
{
    return sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

// The card sprites of a row's hand, in order.
std::vector<eng::Sprite*> cardsOf(eng::Node* row)
{
    std::vector<eng::Sprite*> sprites;
    // A missing hand node gives an empty list, the same as a hand without cards.
    if (eng::Node* cards = in(in(row, "imgHand"), "cardRow"))
        for (eng::Node* c : cards->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(c))
                sprites.push_back(sprite);
    return sprites;
}

// The player at server seat 0 and the table model's sorted result list.
class ResultDetailTest : public vuduplayers::VuduPlusLayerFixture {
protected:
    ResultDetailTest()
    {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/vudu_result_card.plist");
        info->SetTablePlayerMax(4);
        info->m_iMyServerPos = 0;
    }
    void seat(int serverSeat, int userId, const char* nick)
    {
        QZA_PlayerNode& node = info->m_PlayerNode[serverSeat];
        node.iUserID = userId;
        node.iServerPos = serverSeat;
        std::strncpy(node.szNickName, nick, sizeof(node.szNickName) - 1);
        info->SetClientTablePlayer(serverSeat);
    }
    void entry(int serverSeat, int score, long long change, const std::vector<signed char>& cards)
    {
        VuduPlusResultItem item;
        item.uSeat = uint32_t(serverSeat);
        item.iScore = score;
        item.lWinCoins = change;
        // Slots past the given cards stay -1, which stands for no card, so an empty list makes a
        // hand without sprites. The copy below stops at the array's size.
        std::memset(item.cCards, -1, sizeof(item.cCards));
        for (std::size_t i = 0; i < cards.size() && i < sizeof(item.cCards); ++i)
            item.cCards[i] = cards[i];
        info->m_vcResult.push_back(item);
    }
    VuduPlus_ResultDetail* open(bool won)
    {
        detail = VuduPlus_ResultDetail::create();
        held = eng::RefPtr<VuduPlus_ResultDetail>(detail); // it removes itself when closed
        host.add(detail, 150);
        detail->showResult(won);
        host.step();
        return detail;
    }
    // The number is the place in the result list counted from 0, not the server seat. A removed
    // row gives null.
    eng::Node* row(int i) const { return in(detail->GetPanel(), "img_Rank_" + std::to_string(i)); }

    VuduPlus_ResultDetail* detail = nullptr;
    eng::RefPtr<VuduPlus_ResultDetail> held;
};

TEST_F(ResultDetailTest, TwoPlayersFillTwoRowsAndTheOthersGo)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    // The rival's entry is pushed first, so server seat 1 lands in row 0 and the player in row 1.
    entry(1, 0, 2400, {});
    entry(0, 17, -2400, {Card(0, 5), Card(2, 9)});
    open(false);
    ASSERT_NE(nullptr, row(0));
    ASSERT_NE(nullptr, row(1));
    EXPECT_EQ(nullptr, row(2)) << "a row without an entry is removed";
    EXPECT_EQ(nullptr, row(3));
    EXPECT_EQ("Rival", textOf(in(row(0), "txtName")));
    // Changes carry a sign and are shortened from thousands: 2400 becomes +2.4K.
    EXPECT_EQ("+2.4K", textOf(in(row(0), "txtCoin")));
    EXPECT_FLOAT_EQ(23, dynamic_cast<eng::ui::Text*>(in(row(0), "txtCoin"))->getFontSize());
    EXPECT_EQ("-2.4K", textOf(in(row(1), "txtCoin")));
    EXPECT_EQ("17", textOf(in(row(1), "txtScore")));
    EXPECT_FALSE(in(row(0), "imgMineBg")->isVisible());
    EXPECT_TRUE(in(row(1), "imgMineBg")->isVisible()) << "the own row is marked";
    EXPECT_EQ("Vudu_Fail_detail_select.png",
              dynamic_cast<eng::ui::ImageView*>(in(row(1), "imgMineBg"))->getTextureFile());
    // The losing look covers the whole window: row 0 gained 2400 and still gets the Fail picture,
    // because open(false) speaks of the player's own result.
    EXPECT_EQ("Vudu_Fail_detail_list.png",
              dynamic_cast<eng::ui::ImageView*>(in(row(0), "imgDefaultBg"))->getTextureFile());
    const eng::Color4B lost = dynamic_cast<eng::ui::Text*>(in(row(0), "txtName"))->getTextColor();
    EXPECT_EQ(22, lost.r);
    EXPECT_EQ(138, lost.b);
    EXPECT_NE(nullptr, in(in(row(0), "imgPlyIcon"), "UserIcon"));
}

TEST_F(ResultDetailTest, HandsShowAtMostTwentyFourCardsHighestFirst)
{
    seat(0, 5001, "Me");
    seat(1, 6002, "Rival");
    seat(2, 6003, "Third");
    std::vector<signed char> thirty;
    // Gives the odd values 1 to 59. With the 90 pushed later the hand holds 31 cards, seven more
    // than are shown.
    for (int i = 0; i < 30; ++i)
        thirty.push_back(static_cast<signed char>(i * 2 + 1));
    std::vector<signed char> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(static_cast<signed char>(12 - i));
    entry(0, 0, 500, {});
    entry(1, 44, -200, twelve);
    thirty.push_back(90); // a VUDU bomb shows the VUDU picture
    entry(2, 90, -300, thirty);
    open(true);

    EXPECT_TRUE(in(row(0), "imgCheckUp")->isVisible()) << "a hand score of 0 shows the check mark";
    EXPECT_TRUE(cardsOf(row(0)).empty());

    const std::vector<eng::Sprite*> one = cardsOf(row(1));
    ASSERT_EQ(12u, one.size());
    for (std::size_t j = 0; j < one.size(); ++j) {
        EXPECT_FLOAT_EQ(0.6f, one[j]->getScale());
        EXPECT_FLOAT_EQ(0, one[j]->getPositionY());
        EXPECT_FLOAT_EQ(20.0f * float(j), one[j]->getPositionX());
    }
    EXPECT_TRUE(showsFrame(one[0], "vudu_result_card12.png"));

    const std::vector<eng::Sprite*> two = cardsOf(row(2));
    ASSERT_EQ(24u, two.size());
    // The 90 was added last and still comes first, so the hand is sorted before it is cut to 24
    // cards.
    EXPECT_TRUE(showsFrame(two[0], "vudu_result_card70.png")) << "the bomb sorts first";
    EXPECT_TRUE(showsFrame(two[1], "vudu_result_card59.png"));
    for (std::size_t j = 0; j < two.size(); ++j) {
        SCOPED_TRACE(j);
        EXPECT_FLOAT_EQ(0.5f, two[j]->getScale());
        EXPECT_FLOAT_EQ(j < 12 ? 12.0f : -12.0f, two[j]->getPositionY());
        // Two lines of twelve: card 13 has 13 % 12 = 1, so it sits at x 20 on the lower line, y
        // -12.
        EXPECT_FLOAT_EQ(20.0f * float(j % 12), two[j]->getPositionX());
    }
}

TEST_F(ResultDetailTest, TheMaskFadesInAndCloseRemovesTheWindow)
{
    seat(0, 5001, "Me");
    entry(0, 0, 100, {});
    open(true);
    EXPECT_EQ(-1, detail->GetMask()->getLocalZOrder());
    // Only the one frame of open() has run, so the fade has not reached its end value yet.
    EXPECT_LT(detail->GetMask()->getOpacity(), 150);
    host.stepSeconds(0.3);
    EXPECT_EQ(150, detail->GetMask()->getOpacity());
    auto* close = dynamic_cast<eng::ui::Button*>(in(detail->GetPanel(), "btnClose"));
    ASSERT_NE(nullptr, close);
    ASSERT_TRUE(host.click(close));
    // held still owns a reference after the window has removed itself, so its parent can be asked
    // here.
    EXPECT_EQ(nullptr, detail->getParent());
}

} // namespace
