/*
 * Runs a ticker that feeds itself: StartRolling puts an action sequence on the label, and the last
 * step of that sequence clears m_bRolling and calls StartRolling again. Entering the view and
 * kRollNoticeEvent call the same method, and m_bRolling keeps them from cutting into a running
 * notice. An empty list ends the chain until the next event or entry.
 */
#include "lobby/shell/LobbyRollNotice.h"

#include <algorithm>

#include "backend/DataModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Layout.h"

LobbyRollNotice::LobbyRollNotice() : BaseView(true) { init(); }

void LobbyRollNotice::onEnter()
{
    BaseView::onEnter(ViewData());
    // The label doubles as the mark that the bar is built, so entering again does not add a second
    // set of children.
    if (!m_pLabel)
        BuildBar();
    StartRolling();
    onAddLocalEventListener(kRollNoticeEvent, [this](eng::EventCustom*) { StartRolling(); });
}

void LobbyRollNotice::onExit() { BaseView::onExit(); }

void LobbyRollNotice::BuildBar()
{
    if (eng::Scale9Sprite* bg = eng::Scale9Sprite::createWithSpriteFrameName("images/lobby_main/lobby_tips_bg.png",
                                                                             eng::Rect(120, 0, 1, 32))) {
        bg->setPreferredSize(eng::Size(699, 32));
        bg->setPosition(0, 0);
        addChild(bg);
    }
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("images/lobby_main/lobby_trumpet.png")) {
        icon->setPosition(-276, 0);
        addChild(icon);
    }
    eng::ui::Layout* view = eng::ui::Layout::create();
    view->setName("rollView");
    view->setClippingEnabled(true);
    view->setContentSize(eng::Size(kViewWidth, 32));
    view->setPosition(eng::Vec2(-250, -16));
    addChild(view);
    m_pLabel = eng::Label::createWithSystemFont("", "arial", 22);
    m_pLabel->setAnchorPoint(eng::Vec2(0, 0));
    m_pLabel->setPositionY(2);
    view->addChild(m_pLabel);
}

void LobbyRollNotice::StartRolling()
{
    // Read afresh each time: a new list from the server takes effect with the next notice.
    const std::vector<LobbyRollMessage> notices = DataModel::getInstance()->m_vcRollMessages;
    // This also undoes the hiding done after the previous notice.
    setVisible(!notices.empty());
    if (notices.empty() || m_bRolling || !m_pLabel)
        return;
    // The index is advanced after each start and wrapped here: with three notices it reaches 3 and
    // returns to 0. The same test covers a list that has become shorter.
    if (m_iNextIndex < 0 || static_cast<std::size_t>(m_iNextIndex) >= notices.size())
        m_iNextIndex = 0;
    const LobbyRollMessage& notice = notices[static_cast<std::size_t>(m_iNextIndex)];
    m_pLabel->setPositionX(kViewWidth + 1);
    m_pLabel->setString(notice.strText);
    m_pLabel->stopAllActions();
    const float width = m_pLabel->getContentSize().width;
    const float pause = static_cast<float>(std::max(0, notice.iDelay));
    // The label starts just right of the clip and travels 520 plus its own width, ending at 1 -
    // width. A text 300 wide covers 820 in 300 / 100 + 4 = 7 seconds.
    m_pLabel->runAction(eng::Sequence::create(
        eng::MoveBy::create(width / kSpeed + kExtraSeconds, eng::Vec2(-kViewWidth - width, 0)),
        eng::CallFunc::create([this] { setVisible(false); }), eng::DelayTime::create(pause),
        eng::CallFunc::create([this] {
            m_bRolling = false;
            StartRolling();
        })));
    m_bRolling = true;
    ++m_iNextIndex;
}
