#pragma once

#include "scene/BaseView.h"

class QZA_GameView;

namespace eng {
class Ref;
namespace ui {
class EditBox;
}
} // namespace eng

namespace ns_ludo {

// The testers' panel over the board (test environment only): sends the game server's test
// commands 0xA020 with a piece, a dice value or a piece and its step. The server decides what
// a command does.
class Ludo_Test : public BaseView {
public:
    static constexpr const char* kLayout = "csb/Ludo_Test.csb";
    static constexpr int kFieldCount = 4;

    Ludo_Test();
    ~Ludo_Test() override;

    using BaseView::onEnter;
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "Ludo_Test"; }

    void Init(QZA_GameView* view) { m_pGameView = view; }
    void OnClickShow(eng::Ref* sender);
    void OnClickHide(eng::Ref* sender);
    void OnClickTest(eng::Ref* button);
    void OnClickRoll(eng::Ref* button);

    eng::ui::EditBox* GetField(int index) const;

private:
    void BindCommandPanel();
    void BindQuickDice();
    void Send(int command, int value, int position);

    QZA_GameView* m_pGameView = nullptr;
    eng::Node* m_pPanel = nullptr;
    eng::ui::EditBox* m_pField[kFieldCount] = {};
};

} // namespace ns_ludo
