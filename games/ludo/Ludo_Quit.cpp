/*
 * Wires up the leave dialog on entering, then counts down once a second on the OK button's own
 * label. The OK button and the expired countdown take the same way out, CallBackLeaveTable, while
 * the two closing buttons only dismiss the dialog. Init has to supply the callback first; without
 * one, neither way out does anything.
 */
#include "games/ludo/Ludo_Quit.h"

#include "framework/BaseFunc.h"
#include "games/ludo/LudoUi.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/table_frame/QZA_TableInfo.h"

namespace ns_ludo {

Ludo_Quit::Ludo_Quit() : BasePopView(false) { init(); }

Ludo_Quit::~Ludo_Quit() = default;

Ludo_Quit* Ludo_Quit::create()
{
    auto* layer = new Ludo_Quit();
    layer->autorelease();
    return layer;
}

void Ludo_Quit::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    loadCsb(kLayout);
    ui::onClick(ui::child(m_pImgCenter, "Button_Close"), [this](eng::Ref* sender) { OnClickClose(sender); });
    ui::onClick(ui::child(m_pImgCenter, "Button_Cancel"), [this](eng::Ref* sender) { OnClickClose(sender); });
    eng::Node* ok = ui::child(m_pImgCenter, "Button_OK");
    ui::onClick(ok, [this](eng::Ref* sender) { OnClickQuit(sender); });
    const QZA_TableInfo* table = QZA_TableInfo::sharedTableInfo();
    // With no table the stake reads as 0.
    ui::setText(ui::findNode(m_pImgCenter, "BMP_Num"),
                BaseFunc::GetMoneyString(table ? table->m_lRoomStake : 0, 1, false, ','));
    m_pTextTime = ui::childAs<eng::ui::Text>(ok, "Text_Time");
    m_iSeconds = kSeconds;
    ui::setText(m_pTextTime, std::to_string(m_iSeconds));
    SetTimer(kTimerCountDown, 1.0f, -1);
}

void Ludo_Quit::onExit()
{
    KillTimer(kTimerCountDown);
    // The label is a node of the layout, so the pointer is dropped before the base class exits.
    m_pTextTime = nullptr;
    BasePopView::onExit();
}

void Ludo_Quit::OnTimer(int id)
{
    if (id != kTimerCountDown)
        return BasePopView::OnTimer(id);
    // From 10, the tenth tick shows 0 and leaves.
    --m_iSeconds;
    ui::setText(m_pTextTime, std::to_string(m_iSeconds));
    if (m_iSeconds > 0)
        return;
    // Stopped before the callback, so the countdown asks to leave only once.
    KillTimer(kTimerCountDown);
    if (m_pCallBack)
        m_pCallBack->CallBackLeaveTable();
}

// The countdown stops as the closing starts: a tick during the closing animation never leaves.
void Ludo_Quit::OnClickClose(eng::Ref*)
{
    KillTimer(kTimerCountDown);
    CloseLayer(true);
}

void Ludo_Quit::OnClickQuit(eng::Ref*)
{
    if (m_pCallBack)
        m_pCallBack->CallBackLeaveTable();
}

} // namespace ns_ludo
