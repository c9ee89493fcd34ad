/*
 * Fills the result board once, on entering the scene. The rank list gives the rows and the local
 * finish place gives both the marked row and the outcome, which ShowOutcome turns into frames, a
 * voice and skeleton animations. Rows, panel and the play-again button are staggered by action
 * delays, not by timers. The two buttons only report to the game callback; nothing here closes the
 * board.
 */
#include "games/ludo/Ludo_Result.h"

#include "engine/base/Random.h"

#include "engine/2d/Director.h"
#include "engine/2d/actions/ActionEase.h"
#include "engine/2d/actions/Actions.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "games/ludo/LudoRankList.h"
#include "games/ludo/LudoSpine.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "scene/VexaUserIcon.h"

namespace ns_ludo {

namespace {
constexpr float kNameWidth = 216;
constexpr float kGrow = 1.0f / 6.0f;
constexpr float kDrop = 2.0f / 15.0f;
const eng::Color3B kOwnColour(229, 23, 73);
const char* const kSettlement = "eff_spine_a_ludo_Settlement";

// Zero counts as a gain and gets the plus; a negative amount is passed on just as GetMonyString
// formats it.
std::string amountText(long long amount)
{
    const std::string money = BaseGlobal::GetMonyString(amount, 0, false);
    return amount >= 0 ? "+" + money : money;
}

// A null node or one that is not a Text fails the cast and is left alone, so callers need not
// check their lookups.
void setColour(eng::Node* node, const eng::Color3B& colour)
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(node))
        text->setTextColor(eng::Color4B(colour.r, colour.g, colour.b, 255));
}
} // namespace

Ludo_Result::Ludo_Result() : BaseView(false) { init(); }

Ludo_Result::~Ludo_Result() = default;

Ludo_Result* Ludo_Result::create()
{
    auto* result = new Ludo_Result();
    result->autorelease();
    return result;
}

void Ludo_Result::onEnter()
{
    BaseView::onEnter(ViewData());
    loadCsb(kLayout);
    if (eng::Node* mask = ui::child(m_pRootNode, "Panel_Mask"))
        mask->setContentSize(eng::Director::getInstance()->getWinSize());
    Ludo_TableInfo* table = Ludo_TableInfo::sharedLudoTableInfo();
    const int place = LocalFinishPlace(table);
    // Rows start hidden and are revealed by the Show action in ShowRow, so a row without a player
    // stays hidden.
    for (int i = 1; i <= kRows; ++i)
        if (eng::Node* row = ui::child(m_pImgCenter, "Panel_Player_" + std::to_string(i)))
            row->setVisible(false);
    const std::vector<LudoPlayerInfo*> list = BuildRankList(table);
    if (eng::Node* anim = ui::child(m_pImgCenter, "Image_anim")) {
        // Grows from nothing to slightly over full size, then settles at 1.0, a sixth of a second
        // for each step.
        anim->setScale(0);
        anim->runAction(eng::Sequence::create(eng::EaseCubicActionOut::create(eng::ScaleTo::create(kGrow, 1.06f)),
                                              eng::EaseQuadraticActionInOut::create(eng::ScaleTo::create(kGrow, 1.0f))));
    }
    // The place counts from 1 and j from 0: place 2 marks j = 1, which ShowRow maps to
    // Panel_Player_2. This relies on the rank list holding the local player at that index.
    for (std::size_t j = 0; j < list.size() && j < std::size_t(kRows); ++j)
        ShowRow(int(j), *list[j], int(j) == place - 1);
    if (eng::Node* again = ui::child(m_pImgCenter, "Button_Again")) {
        // Lets the button's children fade along with it. The fade starts after a third of a
        // second, just when the fourth row begins to drop in.
        again->setCascadeOpacityEnabled(true);
        again->setOpacity(0);
        again->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f / 3.0f), eng::FadeIn::create(kGrow)));
        ui::onClick(again, [this](eng::Ref* sender) { OnClickPlayAgain(sender); });
    }
    ui::onClick(ui::child(m_pImgRightTop, "Button_Quit"), [this](eng::Ref* sender) { OnClickQuit(sender); });
    // Has to be set before ShowOutcome, which picks its frames, voice and animations by it.
    m_bVictory = IsVictory(table->m_iTablePlayerMax, place);
    ShowOutcome(list.size());
}

void Ludo_Result::ShowRow(int row, const LudoPlayerInfo& record, bool own)
{
    eng::Node* panel = ui::child(m_pImgCenter, "Panel_Player_" + std::to_string(row + 1));
    if (!panel)
        return;
    auto* name = ui::childAs<eng::ui::Text>(panel, "Text_Player_Name");
    if (name) {
        name->setString(ui::textOf(record.szName, sizeof record.szName));
        BaseFunc::CutTTFWidth(name, kNameWidth);
    }
    eng::Node* money = ui::child(panel, "Text_Add_Money");
    ui::setText(money, amountText(record.lWinAmount));
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->setName("UserIcon");
    icon->initUserIcon(record.iUserID, ui::textOf(record.szHead, sizeof record.szHead).c_str(), record.iHeadType,
                       eng::Size(64, 64), record.cVipLevel, record.iAvatarFrame);
    icon->setPosition(eng::Vec2(142, 55));
    panel->addChild(icon);
    if (own) {
        ui::showFrame(ui::child(panel, "Image_Di"), "ludo_victory_di05.png");
        setColour(name, kOwnColour);
        setColour(money, kOwnColour);
    }
    // The resting position is read before the action runs, so the second move brings the row back
    // exactly to where the layout put it.
    const float y = panel->getPositionY();
    const float x = panel->getPositionX();
    // The row waits, appears, rises 13.2 while growing to 1.04, falls back while shrinking to 0.98
    // and ends at 1.0. Row index 2 waits about 0.27 seconds and then moves for 0.4.
    panel->runAction(eng::Sequence::create(
        eng::DelayTime::create(float(RowDelay(row))), eng::Show::create(),
        eng::Spawn::create(eng::ScaleTo::create(kDrop, 1.04f), eng::MoveTo::create(kDrop, eng::Vec2(x, y + 13.2f))),
        eng::Spawn::create(eng::ScaleTo::create(kDrop, 0.98f), eng::MoveTo::create(kDrop, eng::Vec2(x, y))),
        eng::ScaleTo::create(kDrop, 1.0f)));
}

void Ludo_Result::ShowOutcome(std::size_t entries)
{
    eng::Node* anim = ui::child(m_pImgCenter, "Image_anim");
    eng::Node* background = ui::child(anim, "Image_bg");
    eng::Node* frame = ui::child(background, "Image_Frame");
    ui::showFrame(background, m_bVictory ? "ludo_victory_bg.png" : "ludo_defeat_bg.png");
    ui::showFrame(frame, m_bVictory ? "ludo_victory_mask.png" : "ludo_defeat_mask.png");
    // Chooses between two recordings per outcome: a remainder of 1 on a victory gives
    // voice_vudu_win2.mp3.
    const int voice = eng::crand() % 2 + 1;
    AudioMgr::getInstance()->playVoiceEffect(std::string(m_bVictory ? "voice_vudu_win" : "voice_vudu_lose") +
                                             std::to_string(voice) + ".mp3");
    // The widget keeps a size of its own only once it stops following its texture's size. Exactly
    // two entries get the low frame, any other count the tall one.
    if (auto* image = dynamic_cast<eng::ui::Widget*>(frame)) {
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(entries == 2 ? eng::Size(560, 226) : eng::Size(560, 432));
    }
    // A victory has a third skeleton on Node_Mid that a defeat lacks.
    if (m_bVictory) {
        addSpine(ui::child(anim, "Node_Ani_Fron"), kSettlement, false, "Victory", "Victory_idle");
        addSpine(ui::child(anim, "Node_Anim_Behind"), kSettlement, false, "Victory2", "Victory_idle2");
        addSpine(ui::child(anim, "Node_Mid"), kSettlement, true, "Victory_king", "");
    } else {
        addSpine(ui::child(anim, "Node_Ani_Fron"), kSettlement, false, "Defeat", "Defeat_idle");
        addSpine(ui::child(anim, "Node_Anim_Behind"), kSettlement, false, "Defeat2", "Defeat_idle2");
    }
}

void Ludo_Result::onExit() { BaseView::onExit(); }

void Ludo_Result::OnClickPlayAgain(eng::Ref*)
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackContinue();
}

void Ludo_Result::OnClickQuit(eng::Ref*)
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackQuitGame();
}

} // namespace ns_ludo
