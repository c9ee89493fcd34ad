/*
 * Runs the settings window: four on/off rows, a version text and a set of buttons. The state of
 * the rows is not kept in the window but read from AudioMgr through SwitchState. A tap flips that
 * state, logs it, repaints the row and then lets onSwitchFun bring the music in line. Nearly all
 * widgets are found below m_pContentBg, so resetUI has to run before the other setup steps in
 * onEnter.
 */
#include "lobby/shell/LobbySetting.h"

#include <cstdio>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/WebViewMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyText.h"

namespace {
// Indexed by row number, so the order has to match the cases in SwitchState and
// onChangeOnOffStatus.
const char* const kSwitchLogs[LobbySetting::kSwitchCount] = {"setting_shake", "setting_music", "setting_sound",
                                                              "setting_lang"};
const eng::Color4B kBright(183, 89, 255, 255);
const eng::Color4B kDeep(141, 43, 188, 255);

void settingLog(const char* name, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(name, 6, 999, value, 0, "", "", "", "", "", true);
}

eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

// A page address of the game configuration, cut to the window's field.
std::string pageAddress(const std::string& address)
{
    // The buffer has one character more than the limit passed to the copy and starts zero-filled,
    // which leaves room for the end of the text. Longer addresses are cut.
    char field[LobbySetting::kAddressLimit + 1] = {};
    LobbyCopyText(field, address.c_str(), LobbySetting::kAddressLimit);
    return field;
}
} // namespace

LobbySetting::LobbySetting() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
}

void LobbySetting::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

// Both callers compare the result with 1, so any other value of the vibration or language flag
// counts as off. An unknown index gives 0.
int LobbySetting::SwitchState(int index)
{
    AudioMgr* audio = AudioMgr::getInstance();
    switch (index) {
    case 0:
        return audio->m_iVibrationFlag;
    case 1:
        return audio->getMusicStatus() ? 1 : 0;
    case 2:
        return audio->getSoundStatus() ? 1 : 0;
    case 3:
        return audio->getLangStatus();
    default:
        return 0;
    }
}

void LobbySetting::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    AddPlist(kSheet);
    // Sets m_pContentBg, on which the rows, the version text and the buttons below depend. While
    // it is null, all those lookups find nothing.
    resetUI();
    initOnOffButton();
    settingLog("setting_pop", 1);
    if (auto* version = dynamic_cast<eng::ui::TextBMFont*>(childOf(childOf(m_pContentBg, "itemContent"), "txtVersion"))) {
        // The limit passed is 49, one less than the buffer, so a longer version text is shortened
        // and still ends properly.
        char text[50] = {};
        LobbyCopyText(text, BaseFunc::getShowVersion().c_str(), sizeof text - 1);
        version->setString(std::string("Game Version: V") + text);
    }
    BindButtons();
}

void LobbySetting::onExit() { BasePopView::onExit(); }

void LobbySetting::resetUI() { m_pContentBg = childOf(m_pImgCenter, "imgContentBg"); }

// Rows 0 to 2 show one text at a time: txtDescOff while the switch is on and txtDescOn while it is
// off. Row 3 leaves the visibility of both texts alone and marks the choice by colour, the deep
// one being on the text of the current state.
void LobbySetting::PaintSwitch(eng::Node* row, int index, bool on)
{
    eng::Node* onOff = childOf(row, "imgItemOnOff");
    if (!onOff)
        return;
    if (eng::Node* image = childOf(onOff, "imgItemOn"))
        image->setVisible(on);
    if (eng::Node* image = childOf(onOff, "imgItemOff"))
        image->setVisible(!on);
    auto* descOff = dynamic_cast<eng::ui::Text*>(childOf(onOff, "txtDescOff"));
    auto* descOn = dynamic_cast<eng::ui::Text*>(childOf(onOff, "txtDescOn"));
    if (descOff) {
        descOff->setTextColor(on ? kBright : kDeep);
        if (index < 3)
            descOff->setVisible(on);
    }
    if (descOn) {
        descOn->setTextColor(on ? kDeep : kBright);
        if (index < 3)
            descOn->setVisible(!on);
    }
}

void LobbySetting::initOnOffButton()
{
    for (int i = 0; i < kSwitchCount; ++i) {
        char name[16];
        // Rows are found by name, item_0 to item_3. A missing row is skipped and the numbering of
        // the others does not shift.
        std::snprintf(name, sizeof name, "item_%d", i);
        auto* row = dynamic_cast<eng::ui::Widget*>(childOf(m_pContentBg, name));
        if (!row)
            continue;
        row->setTouchEnabled(true);
        // The row number is captured by value, so each listener keeps its own index after the loop
        // has moved on.
        row->addClickEventListener([this, i](eng::Ref* sender) { onChangeOnOffStatus(sender, i); });
        PaintSwitch(row, i, SwitchState(i) == 1);
    }
}

void LobbySetting::onChangeOnOffStatus(eng::Ref* row, int index)
{
    if (index < 0 || index >= kSwitchCount)
        return;
    AudioMgr* audio = AudioMgr::getInstance();
    // Anything other than 1 turns into 1, so a flag holding an unexpected value is back to 0 or 1
    // after one tap.
    const int state = SwitchState(index) == 1 ? 0 : 1;
    switch (index) {
    case 0:
        // Written straight into the field, so SaveSettings has to be called here, as for the
        // language flag; music and sound go through setter methods instead.
        audio->m_iVibrationFlag = state;
        audio->SaveSettings();
        break;
    case 1:
        audio->SetMusicState(state);
        break;
    case 2:
        audio->SetSoundState(state);
        break;
    // Reached by index 3 alone, because the check at the top has already turned away everything
    // outside 0 to 3.
    default:
        audio->m_iLangFlag = state;
        audio->SaveSettings();
        break;
    }
    settingLog(kSwitchLogs[index], state);
    // A sender that is not a node becomes null here, and PaintSwitch then returns without
    // painting.
    PaintSwitch(dynamic_cast<eng::Node*>(row), index, state == 1);
    // Comes after the new state is stored, because onSwitchFun reads the music status back from
    // AudioMgr.
    onSwitchFun(index);
}

void LobbySetting::onSwitchFun(int index)
{
    AudioMgr* audio = AudioMgr::getInstance();
    audio->playEffect(kSwitchSound);
    // The other switches need nothing beyond the sound effect.
    if (index != 1)
        return;
    const bool playing = audio->isMusicPlaying();
    const bool on = audio->getMusicStatus();
    // Acts just when playback and setting disagree: playing while off stops the music, silent
    // while on starts the lobby track. If they agree, the current track is not restarted.
    if (playing && !on)
        audio->stopMusic(true);
    else if (!playing && on)
        audio->playMusic(kLobbyMusic, true);
}

void LobbySetting::BindButtons()
{
    eng::Node* content = childOf(m_pContentBg, "itemContent");
    // Each entry pairs a parent and a child name with a member function. The update button sits
    // one level deeper than the rest, inside itemContent.
    const struct {
        eng::Node* parent;
        const char* name;
        void (LobbySetting::*handler)(eng::Ref*);
    } buttons[] = {
        {content, "btnUpdate", &LobbySetting::onBtnUpdateClick},
        {m_pContentBg, "btnProxy", &LobbySetting::onBtnProxyClick},
        {m_pContentBg, "btnPrivacyPolicy", &LobbySetting::onBtnPrivacyPolicyClick},
        {m_pContentBg, "btnDelete", &LobbySetting::onBtnDeleteClick},
        {m_pContentBg, "btnLogout", &LobbySetting::onBtnLogoutClick},
        {m_pContentBg, "btnClose", &LobbySetting::onBtnCloseClick},
    };
    for (const auto& entry : buttons) {
        auto* button = dynamic_cast<eng::ui::Button*>(childOf(entry.parent, entry.name));
        if (!button)
            continue;
        // Copied out of the table, since the table is a local that no longer exists when the
        // button is clicked.
        const auto handler = entry.handler;
        button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
        if (handler == &LobbySetting::onBtnLogoutClick)
            button->SetScaleBtnNode(true);
    }
}

void LobbySetting::onBtnUpdateClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const VerCheckInfo info = DataModel::getInstance()->getVerCheckData();
    settingLog("check_version", 0);
    // Any update level other than 0 leads to the update; 0 means there is nothing newer and just
    // shows the toast.
    if (info.iUpdateLevel != 0)
        LobbyLogic::getInstance()->gotoUpdate();
    else
        LobbyLogic::getInstance()->ShowToast("Latest Version", 0);
}

void LobbySetting::onBtnProxyClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // The string from pageAddress is a temporary that lives until this statement ends, so the
    // pointer is valid during the call but not afterwards.
    WebViewMgr::getInstance()->showWebView(pageAddress(GameConfModel::getInstance()->m_strAgentUrl).c_str(), 2);
}

void LobbySetting::onBtnPrivacyPolicyClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    WebViewMgr::getInstance()->showWebView(pageAddress(GameConfModel::getInstance()->m_strPrivacyUrl).c_str(), 1);
}

void LobbySetting::onBtnDeleteClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    settingLog("setting_delete", 0);
    // Opened outside the app unless it would read or run something on the phone itself.
    WebViewMgr::getInstance()->openUrl(pageAddress(GameConfModel::getInstance()->m_strThirdUrl).c_str());
}

void LobbySetting::onBtnLogoutClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    settingLog("setting_logout", 0);
    LobbyLogic::getInstance()->onLogout();
}

void LobbySetting::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    // Counterpart of the value 1 logged in onEnter: the same name with 0 marks the closing by this
    // button.
    settingLog("setting_pop", 0);
    CloseLayer(true);
}
