/*
 * Draws one line reward: a plate, the prop picture, the amount and an overlay for a paid line. The
 * constructor copies the record, and the widgets are built when the cell enters the scene.
 * ReadReward turns the reward text into m_iPropID and m_iPropNum, from which the picture and the
 * amount are then made. Later changes of state come in through UpdateRewardUi.
 */
#include "lobby/activities/LobbyBingoRewardItem.h"

#include <climits>
#include <vector>

#include "backend/GameConfModel.h"
#include "engine/2d/Label.h"
#include "engine/ui/ImageView.h"
#include "framework/BaseFunc.h"
#include "lobby/activities/BingoRecord.h"

namespace {
using eng::ui::ImageView;
using eng::ui::Widget;

ImageView* nineSlice(const char* frame, const eng::Size& size)
{
    ImageView* image = ImageView::create(frame, Widget::TextureResType::PLIST);
    image->setScale9Enabled(true);
    image->setContentSize(size);
    return image;
}

// Limits instead of wrapping: 3000000000 becomes INT_MAX, 2147483647, where a plain cast would not
// keep the value.
int clampedInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
} // namespace

LobbyBingoRewardItem::LobbyBingoRewardItem(UserBingoTaskInfo& info, float width) : m_fWidth(width), m_taskInfo(info)
{
    init();
}

void LobbyBingoRewardItem::onEnter()
{
    TKGameLayer::onEnter();
    InitUi();
}

void LobbyBingoRewardItem::onExit() { TKGameLayer::onExit(); }

void LobbyBingoRewardItem::InitUi()
{
    const eng::Size size(m_fWidth, kHeight);
    setContentSize(size);
    ImageView* plate = nineSlice("bingo_zhezhao1.png", size);
    plate->setName("rewardPlate");
    addChild(plate);
    // Has to precede the next two calls, which read the id and the amount it stores.
    ReadReward();
    AddPicture();
    AddAmount();
    m_pFinishMask = nineSlice("bingo_zhezhao2.png", size);
    m_pFinishMask->setName("finishMask");
    ImageView* stamp = ImageView::create("bingo_yinhua2.png", Widget::TextureResType::PLIST);
    stamp->setName("finishStamp");
    stamp->setPosition(eng::Vec2(m_fWidth / 2, 50));
    m_pFinishMask->addChild(stamp);
    // State 1 means paid. The overlay sits at order 2, above the picture and amount at 1 and the
    // plate at 0.
    m_pFinishMask->setVisible(m_taskInfo.iState == 1);
    addChild(m_pFinishMask, 2);
}

// The first entry of "item#amount;...".
void LobbyBingoRewardItem::ReadReward()
{
    // From "2#500;1#100" only "2#500" is used, giving prop 2 and amount 500.
    const std::vector<std::string> entries = BaseFunc::stringSplit(bingo::Text(m_taskInfo.szReward), ";");
    if (entries.empty())
        return;
    const std::vector<std::string> fields = BaseFunc::stringSplit(entries[0], "#");
    if (!fields.empty())
        m_iPropID = clampedInt(bingo::Number(fields[0]));
    // A missing amount leaves m_iPropNum at 0.
    if (fields.size() > 1)
        m_iPropNum = clampedInt(bingo::Number(fields[1]));
}

void LobbyBingoRewardItem::AddPicture()
{
    // Ids 2 and 1 have fixed pictures, and other ids go through the prop lookup. If that finds
    // nothing, the cell shows the amount alone.
    eng::Node* picture = nullptr;
    if (m_iPropID == 2) {
        picture = ImageView::create("bingo_jq_icon.png", Widget::TextureResType::PLIST);
    } else if (m_iPropID == 1) {
        picture = ImageView::create("images/lobby_shop/icon_gold_02.png", Widget::TextureResType::PLIST);
        picture->setScale(0.75f);
    } else if ((picture = BaseFunc::GetPropItemByID(m_iPropID))) {
        const int type = GameConfModel::getInstance()->GetPropInfoByID(m_iPropID).prop_type;
        // Props of types 1 to 3 are scaled down much further than the rest.
        picture->setScale(type >= 1 && type <= 3 ? 0.3f : 0.75f);
    }
    if (!picture)
        return;
    picture->setName("prop");
    // A quarter of the width left of the centre, so -35.75 in a cell 143 wide and -42.5 in one 170
    // wide.
    picture->setPosition(eng::Vec2(-m_fWidth / 4, 0));
    addChild(picture, 1);
}

void LobbyBingoRewardItem::AddAmount()
{
    eng::Label* amount = eng::Label::createWithBitmapFont("images/lobby_font/Vexa_shop_num1.fnt",
                                                          BaseFunc::GetMoneyString(m_iPropNum, 0));
    if (!amount)
        return;
    amount->setName("rewardAmount");
    amount->setAdditionalKerning(-9);
    amount->setScale(0.6f);
    // Anchored at its right end, so longer amounts grow to the left. That end stays 8 inside the
    // cell: x = 77 for a width of 170.
    amount->setAnchorPoint(eng::Vec2(1, 0.5f));
    amount->setPosition(eng::Vec2(m_fWidth / 2 - 8, 0));
    addChild(amount, 1);
}

void LobbyBingoRewardItem::UpdateRewardUi(const UserBingoTaskInfo& info)
{
    // Does nothing until the cell has entered, since the overlay is created then. m_taskInfo is
    // not touched, so GetTaskInfo still returns the earlier state.
    if (m_pFinishMask)
        m_pFinishMask->setVisible(info.iState == 1);
}
