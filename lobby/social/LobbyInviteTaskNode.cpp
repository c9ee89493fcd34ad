/*
 * Shows one invitation task as a row and reports presses on its button through two callbacks.
 * UpdateInfo stores the task at any time, but the widgets exist only after the first onEnter has
 * run Build, which then replays a task stored earlier. Each refresh removes the changing children
 * by name and creates new ones, so repeated updates do not pile up. The row never changes its own
 * state on a press; its owner does so through UpdateInfo or UpdateState.
 */
#include "lobby/social/LobbyInviteTaskNode.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "lobby/social/InviteWidgets.h"
#include "scene/VexaProgressBar.h"

namespace {
const eng::Size kRowSize(530, 95);
const eng::Vec2 kButtonPlace(450, 47.5f);
const eng::Vec2 kRewardPlace(328, 55);
constexpr int kStateReady = 1;
constexpr int kStateDone = 2;
constexpr int kExchangeReward = 2;

// Progress in per cent of the target; 0 without a target.
int percentOf(int progress, int target)
{
    // Avoids a division by zero for a task that has no target.
    if (target == 0)
        return 0;
    // The product is taken in 64 bits because 30,000,000 * 100 no longer fits an int. 3 of 5 gives
    // 60; 7 of 5 gives 140 and is held at 100.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(progress) * 100 / target, 0, 100));
}
} // namespace

LobbyInviteTaskNode* LobbyInviteTaskNode::create() { return eng::createAutoreleased<LobbyInviteTaskNode>(); }

void LobbyInviteTaskNode::onEnter()
{
    eng::ui::Layout::onEnter();
    Build();
}

void LobbyInviteTaskNode::onExit() { eng::ui::Layout::onExit(); }

void LobbyInviteTaskNode::Build()
{
    // The row can enter the scene more than once; its children stay from the first time and must
    // not be added again.
    if (m_bBuilt)
        return;
    // Must be set before the UpdateInfo call at the end, which returns early while the row is not
    // built.
    m_bBuilt = true;
    setContentSize(kRowSize);
    // Lets the children follow the row's opacity, so that the row fades as a whole.
    setCascadeOpacityEnabled(true);
    eng::Sprite* plate = InviteWidgets::Picture("images/lobby_invite/lobby_newvoyage_db_2.png");
    plate->setPosition(eng::Vec2(kRowSize.width / 2, kRowSize.height / 2));
    addChild(plate);
    m_pTitle = eng::Label::createWithSystemFont("Invite 5 friends.", "arial", 28, eng::Size(295, 70),
                                                eng::TextHAlignment::LEFT, eng::TextVAlignment::CENTER);
    m_pTitle->setName("txtTitle");
    m_pTitle->setAnchorPoint(eng::Vec2(0, 0.5f));
    m_pTitle->setPosition(eng::Vec2(18, 65));
    addChild(m_pTitle);
    m_pProgress = VexaProgressBar::create();
    m_pProgress->setName("progress");
    m_pProgress->SetProgressBG("vexa_task_progress_1.png", eng::Rect(25, 0, 1, 30), eng::Size(258, 30));
    m_pProgress->SetProgressRes("vexa_task_progress_2.png", eng::Rect(25, 0, 1, 30));
    m_pProgress->SetBaseWidth(258, 51);
    m_pProgress->CreateLabelFnt("font/reward_btn_2.fnt", 1.0f);
    m_pProgress->SetLabelPosition(eng::Vec2(122, 2));
    m_pProgress->setPosition(eng::Vec2(15, 30));
    m_pProgress->SetProgress(0);
    m_pProgress->SetLabelString("");
    addChild(m_pProgress);
    // A row filled before it was built shows its task now.
    if (m_bFilled)
        UpdateInfo(InvitationActTaskClient(m_stTask));
}

// Build hands in a temporary copy of the stored task, so the assignment below does not copy
// m_stTask onto itself.
void LobbyInviteTaskNode::UpdateInfo(const InvitationActTaskClient& task)
{
    m_stTask = task;
    m_bFilled = true;
    if (!m_bBuilt)
        return;
    m_pTitle->setString(task.strTitle);
    m_pProgress->SetProgress(percentOf(task.iCount, task.iTarget));
    char progress[32];
    // The count is capped at the target, so 7 of 5 reads "5/5". Two ints of up to 11 characters,
    // the slash and the final zero need 24 bytes at most.
    std::snprintf(progress, sizeof progress, "%d/%d", std::min(task.iCount, task.iTarget), task.iTarget);
    m_pProgress->SetLabelString(progress);
    // Has to run before the button or done mark is made, since it removes both by name.
    ShowReward();
    // State 2 and above shows the done mark. State 1 offers Collect once the count has reached the
    // target, with the pointing finger only on the task whose iOrder is 1; 3 of 5 in state 1 still
    // shows Invite.
    if (task.iState >= kStateDone)
        ShowDone();
    else if (task.iState == kStateReady && task.iCount >= task.iTarget)
        ShowButton(true, task.iOrder == 1);
    else
        ShowButton(false, false);
}

void LobbyInviteTaskNode::ShowReward()
{
    InviteWidgets::RemoveChild(this, kButtonName);
    InviteWidgets::RemoveChild(this, kDoneName);
    InviteWidgets::RemoveChild(this, "sprReward");
    InviteWidgets::RemoveChild(this, "txtReward");
    // lNumber3 selects the kind of reward and lNumber4 holds its amount; a kind other than 2 is
    // drawn as coins.
    const bool exchange = m_stTask.lNumber3 == kExchangeReward;
    eng::Sprite* icon = InviteWidgets::Picture(exchange ? "common_icon_exchange.png" : "common_icon_coin02.png");
    if (!exchange)
        icon->setScale(0.7f);
    icon->setName("sprReward");
    icon->setPosition(kRewardPlace);
    addChild(icon);
    eng::Label* amount = InviteWidgets::FontLabel("font/reward_btn_1.fnt", InviteWidgets::Amount(m_stTask.lNumber4));
    amount->setAdditionalKerning(-5);
    amount->setName("txtReward");
    amount->setPosition(eng::Vec2(kRewardPlace.x, kRewardPlace.y - 25));
    addChild(amount);
}

// Replaces only the button or done mark and keeps title, progress and reward as UpdateInfo left
// them. The new state is also stored, so GetTask returns it.
void LobbyInviteTaskNode::UpdateState(int state)
{
    m_stTask.iState = state;
    InviteWidgets::RemoveChild(this, kButtonName);
    InviteWidgets::RemoveChild(this, kDoneName);
    if (state != 0)
        ShowDone();
    else
        ShowButton(m_stTask.iCount >= m_stTask.iTarget, false);
}

// Sits at the same place as the button, so callers remove the old button and mark first.
void LobbyInviteTaskNode::ShowDone()
{
    eng::Sprite* done = InviteWidgets::Picture("images/lobby_invite/lobby_newvoyage_lingqu.png");
    done->setName(kDoneName);
    done->setPosition(kButtonPlace);
    addChild(done);
}

void LobbyInviteTaskNode::ShowButton(bool collect, bool finger)
{
    auto* button = eng::ui::Button::create(collect ? "common_btn_yellow2.png" : "common_btn_green2.png", "", "",
                                           eng::ui::Widget::TextureResType::PLIST);
    button->setName(kButtonName);
    button->SetScaleBtnNode(true);
    button->setScale(0.52f, 0.6f);
    button->setPosition(kButtonPlace);
    eng::Label* label = InviteWidgets::FontLabel(
        collect ? "images/lobby_font/common_btn_02.fnt" : "images/lobby_font/common_btn_05.fnt", collect ? "Collect" : "Invite");
    label->setName("txt");
    // Offsets the button's uneven scale: 0.52 * 1.32 and 0.6 * 1.14 both come to about 0.68, so
    // the text is not stretched.
    label->setScale(1.32f, 1.14f);
    label->setPosition(eng::Vec2(130, 54));
    button->addChild(label);
    if (collect)
        button->addClickEventListener([this](eng::Ref* sender) { OnClickCollect(sender); });
    else
        button->addClickEventListener([this](eng::Ref* sender) { OnClickInvite(sender); });
    if (finger)
        if (eng::Node* hand = InviteWidgets::Finger()) {
            hand->setPosition(eng::Vec2(108, 40));
            // A global order above 0 draws the finger over nodes left at the default order,
            // wherever they are in the tree.
            hand->setGlobalZOrder(2);
            button->addChild(hand);
        }
    addChild(button);
}

// The finger goes at the first press, while the button itself stays until the owner updates the
// row. Without a callback the press only plays the sound.
void LobbyInviteTaskNode::OnClickCollect(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    if (auto* button = dynamic_cast<eng::Node*>(sender))
        InviteWidgets::RemoveChild(button, kFingerName);
    if (m_collectCallback)
        m_collectCallback(m_stTask.iTaskID);
}

void LobbyInviteTaskNode::OnClickInvite(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_inviteCallback)
        m_inviteCallback();
}
