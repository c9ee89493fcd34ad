/*
 * Declares the dialog that chooses the player count and robot level for an offline match. Each
 * pair or trio of choice buttons funnels into one setter, SetPlayerNumUi or SetModeUi, so a choice
 * has a single place where it takes effect.
 */
#pragma once

#include <functional>

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace eng {
class Sprite;
namespace ui {
class EditBox;
}
} // namespace eng

namespace ns_vudu_classic {

// Before an offline match: two or four players and the robots' level, remembered in the stored
// settings; in the test environment also a preset deck.
class DevaDariviz_SingleGameLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "csb/VuduC_SingleGameLayer.csb";
    // A stored value is found only under the exact string it was saved with, so changing either
    // key loses the choices players already have.
    static constexpr const char* kPlayerNumKey = "VUDU_SINGLE_GAME_PLAYERNUM";
    static constexpr const char* kModeKey = "VUDU_SINGLE_GAME_MODE";

    DevaDariviz_SingleGameLayer();
    static DevaDariviz_SingleGameLayer* create();

    // The pointer is kept as given; until this call it is null.
    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_SingleGameLayer"; }

    void OnClickPlayer2Btn() { SetPlayerNumUi(2); }
    void OnClickPlayer4Btn() { SetPlayerNumUi(4); }
    // Levels run from 1 to 3, as in m_iSingleMode of the table info, while the mode sprites below
    // count from 0.
    void OnClickEasyModeBtn() { SetModeUi(1); }
    void OnClickNormalModeBtn() { SetModeUi(2); }
    void OnClickHardModeBtn() { SetModeUi(3); }
    void SetPlayerNumUi(int n);
    void SetModeUi(int m);
    void OnClickBtnStart(eng::Ref* sender);
    void OnClickBtnExit(eng::Ref* sender);

    eng::ui::EditBox* GetPresetOnBox() const { return m_pEditPresetOn; }
    eng::ui::EditBox* GetPresetOnlyBox() const { return m_pEditPresetOnly; }
    eng::ui::EditBox* GetPresetCardsBox() const { return m_pEditPresetCards; }

private:
    void BindButton(eng::Node* parent, const char* name, const std::function<void()>& action);
    eng::ui::EditBox* AddEditBox(const char* placeholder, eng::Vec2 position);

    // These are plain pointers that start as null, and this class declares no destructor to delete
    // what they point at.
    QZIGameCallBack* m_pCallBack = nullptr;
    eng::Sprite* m_pSpr2Players = nullptr;
    eng::Sprite* m_pSpr4Players = nullptr;
    eng::Node* m_pSprPlayerSelect = nullptr;
    eng::Sprite* m_pSprMode0 = nullptr;
    eng::Sprite* m_pSprMode1 = nullptr;
    eng::Sprite* m_pSprMode2 = nullptr;
    eng::Node* m_pSprModeSelect = nullptr;
    eng::ui::EditBox* m_pEditPresetOn = nullptr;
    eng::ui::EditBox* m_pEditPresetOnly = nullptr;
    eng::ui::EditBox* m_pEditPresetCards = nullptr;
};

} // namespace ns_vudu_classic
