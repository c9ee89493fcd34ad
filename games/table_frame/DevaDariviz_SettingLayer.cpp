/*
 * Shows four on/off rows in a pop-up and writes each change straight to AudioMgr, which holds the
 * state; the layer keeps no copy of it. On entering, the content panel is looked up in the loaded
 * layout first, since the rows and the version line are found under it. A click on a row stores
 * the new value, redraws the row from what was stored and then, for music, starts or stops
 * playback. Leaving clears the pointers into the layout, after which row lookups find nothing.
 */
#include "games/table_frame/DevaDariviz_SettingLayer.h"

#include <cstdio>

#include "backend/HttpMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/IGameBaseCallBack.h"

namespace {
const eng::Color4B kSelectedColor(154, 65, 188, 255);
const eng::Color4B kPlainColor(182, 102, 228, 255);
constexpr int kLogEventType = 201;
constexpr int kLogGameId = 100;

// Null when the content is missing or has no such child; callers test the result, so an incomplete
// layout only loses that row.
eng::Node* rowNode(eng::Node* content, int index)
{
    // Room for "item_", ten digits and the terminator, so any index from 0 up fits:
    // "item_2147483647" takes 15 characters.
    char name[16];
    std::snprintf(name, sizeof name, "item_%d", index);
    return content ? content->getChildByName(name) : nullptr;
}

// Draws one half of a switch as chosen or not. Half, mark and text are each optional, and a
// missing one is skipped.
void showHalf(eng::Node* half, bool selected)
{
    if (!half)
        return;
    if (eng::Node* mark = half->getChildByName("imgSelect"))
        mark->setVisible(selected);
    if (auto* text = dynamic_cast<eng::ui::Text*>(half->getChildByName("txtDesc")))
        text->setTextColor(selected ? kSelectedColor : kPlainColor);
}
} // namespace

DevaDariviz_SettingLayer::DevaDariviz_SettingLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
}

DevaDariviz_SettingLayer* DevaDariviz_SettingLayer::create()
{
    auto* layer = new DevaDariviz_SettingLayer();
    layer->autorelease();
    return layer;
}

VuduPlus_SettingLayer* VuduPlus_SettingLayer::create()
{
    auto* layer = new VuduPlus_SettingLayer();
    layer->autorelease();
    return layer;
}

void DevaDariviz_SettingLayer::onEnter()
{
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    setName(kName);
    // Has to run before initOnOffButton, which searches the rows under m_pImgContent.
    resetUI();
    initOnOffButton();
    if (m_pImgContent) {
        eng::Node* item = m_pImgContent->getChildByName("itemContent");
        if (auto* version = dynamic_cast<eng::ui::Text*>(item ? item->getChildByName("txtVersion") : nullptr))
            version->setString("GameVersion: v" + BaseFunc::getShowVersion());
    }
    eng::Node* root = getRootNode();
    if (auto* close = dynamic_cast<eng::ui::Button*>(root ? root->getChildByName("btnClose") : nullptr))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
}

void DevaDariviz_SettingLayer::onExit()
{
    BasePopView::onExit(); // removes the layout
    // The base class has just removed the layout, so neither pointer into it may be kept.
    m_pRootNode = nullptr;
    initBaseInfo();
}

void DevaDariviz_SettingLayer::resetUI()
{
    eng::Node* root = getRootNode();
    m_pImgContent = root ? root->getChildByName("imgContentBg") : nullptr;
}

void DevaDariviz_SettingLayer::initBaseInfo() { m_pImgContent = nullptr; }

// Vibration and language come back as AudioMgr gives them, music and sound are turned into 1 or 0.
// An unknown row reads as off.
int DevaDariviz_SettingLayer::SwitchState(int index)
{
    AudioMgr* audio = AudioMgr::getInstance();
    switch (index) {
    case ROW_VIBRATION:
        return audio->m_iVibrationFlag;
    case ROW_MUSIC:
        return audio->getMusicStatus() ? 1 : 0;
    case ROW_SOUND:
        return audio->getSoundStatus() ? 1 : 0;
    case ROW_LANGUAGE:
        return audio->getLangStatus();
    default:
        return 0;
    }
}

void DevaDariviz_SettingLayer::ShowRowState(int index)
{
    eng::Node* row = rowNode(m_pImgContent, index);
    eng::Node* onOff = row ? row->getChildByName("imgItemOnOff") : nullptr;
    if (!onOff)
        return;
    // Exactly 1 counts as on. With music on, row 1 gets "imgItemOn" marked in the selected colour
    // and "imgItemOff" unmarked in the plain one.
    const bool on = SwitchState(index) == 1;
    showHalf(onOff->getChildByName("imgItemOn"), on);
    showHalf(onOff->getChildByName("imgItemOff"), !on);
}

void DevaDariviz_SettingLayer::initOnOffButton()
{
    for (int index = 0; index < ROW_COUNT; ++index) {
        ShowRowState(index);
        auto* row = dynamic_cast<eng::ui::Widget*>(rowNode(m_pImgContent, index));
        if (!row)
            continue;
        row->setTouchEnabled(true);
        // The index is captured by value, because the loop variable is gone when the click
        // arrives.
        row->addClickEventListener([this, index](eng::Ref* sender) { onChangeOnOffStatus(sender, index); });
    }
}

bool DevaDariviz_SettingLayer::ToggleSwitch(int index)
{
    AudioMgr* audio = AudioMgr::getInstance();
    const int old = SwitchState(index);
    switch (index) {
    case ROW_VIBRATION:
        // This flag and the language flag are written directly, so SaveSettings has to follow;
        // music and sound go through setters instead.
        audio->m_iVibrationFlag = old ? 0 : 1;
        audio->SaveSettings();
        return true;
    case ROW_MUSIC:
        audio->SetMusicState(old ? 0 : 1);
        return true;
    case ROW_SOUND:
        audio->SetSoundState(old ? 0 : 1);
        return true;
    case ROW_LANGUAGE:
        audio->m_iLangFlag = old ? 0 : 1;
        audio->SaveSettings();
        return true;
    default:
        return false;
    }
}

void DevaDariviz_SettingLayer::onChangeOnOffStatus(eng::Ref*, int index)
{
    if (!ToggleSwitch(index))
        return;
    // Reads the state back from AudioMgr, so it must come after the toggle.
    ShowRowState(index);
    onSwitchFun(index);
}

void DevaDariviz_SettingLayer::onSwitchFun(int index)
{
    // Music is the one row that acts on playback here. Switched off while playing, it stops;
    // switched on while silent, the game view is asked to start it, and without a callback nothing
    // starts.
    if (index != ROW_MUSIC)
        return;
    AudioMgr* audio = AudioMgr::getInstance();
    const bool playing = audio->isMusicPlaying();
    const bool on = audio->getMusicStatus();
    if (playing && !on)
        audio->stopMusic(false);
    else if (!playing && on && m_pCallBack)
        m_pCallBack->CallBackChangeMusicState();
}

void DevaDariviz_SettingLayer::onBtnCloseClick(eng::Ref*) { RemoveSelf(nullptr); }

void DevaDariviz_SettingLayer::RemoveSelf(eng::EventCustom*)
{
    // Logged before the removal, which can drop the last reference to the layer; nothing may use
    // the layer after that.
    HttpMgr::getInstance()->SendBehaviourLog("match_setting", kLogEventType, kLogGameId, 0, 0, "", "", "", "", "");
    removeFromParent();
}

void DevaDariviz_SettingLayer::onUpdateOperate(int value)
{
    FormatLog("onUpdateOperate=" + std::to_string(value));
}
