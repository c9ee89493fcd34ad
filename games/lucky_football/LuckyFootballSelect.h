#pragma once

#include "scene/BaseView.h"

namespace eng::ui {
class Button;
class ImageView;
} // namespace eng::ui

namespace ns_lucky_football {

// The mode chooser: a button that opens a panel with the three goal sizes; the chosen mode goes
// into the room model and the stored settings.
class LuckyFootballSelect : public BaseView {
public:
    static constexpr const char* kLayout = "csb/LuckyFootBallSelectLayer.csb";
    static constexpr const char* kRefusedText = "Cannot change game modes during the game";

    LuckyFootballSelect();
    static LuckyFootballSelect* create();
    const char* GetLogClassName() const override { return "LuckyFootballSelect"; }

    void onEnter() override;
    void onExit() override;

    void OnBtnSelect();
    void OnBtnStandard();
    void OnBtnChallenge();
    void OnBtnHard();
    void OnCloseSelecBG();
    void SetSelectBtnEnable(bool enable);
    void SetBtnChoose();
    void SetChallenge();
    void SetHard();

    bool IsSelectOpen() const { return m_bSelectOpen; }
    bool IsSelectEnable() const { return m_bSelectEnable; }
    eng::ui::ImageView* GetDoorImg() const { return m_pDoorImg; }
    // The goal picture that "imgDoor" shows now.
    const std::string& GetDoorPicture() const { return m_szDoorPicture; }

private:
    void ShowDoor(const char* picture, const char* marker);
    void ChooseMode(int mode);
    void ShowPanel(bool open);

    eng::ui::Button* m_pSelectBtn = nullptr;
    eng::ui::ImageView* m_pSelectBG = nullptr;
    eng::ui::Button* m_pStandardBtn = nullptr;
    eng::ui::Button* m_pChallengeBtn = nullptr;
    eng::ui::Button* m_pHardBtn = nullptr;
    eng::ui::Button* m_pCloseBtn = nullptr;
    eng::ui::ImageView* m_pDoorImg = nullptr;
    std::string m_szDoorPicture;
    bool m_bSelectOpen = false;
    bool m_bSelectEnable = true;
    bool m_bBuilt = false;
};

} // namespace ns_lucky_football
