/*
 * Shows a pop-up and records under a key of the current user the local day on which it appeared.
 * ShouldShowToday compares that record with today's date, and onEnter writes it, so the caller has
 * to ask before opening the window. The two buttons are wired on entry and lead to closing or to a
 * quick match.
 */
#include "lobby/activities/LobbyTaskGuide.h"

#include <cstdio>
#include <ctime>
#include <functional>

#include "backend/UserInfoModel.h"
#include "engine/base/Clock.h"
#include "engine/files/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
void bind(eng::Node* panel, const char* name, const std::function<void(eng::Ref*)>& onClick)
{
    // A missing panel, a missing child or a child that is no button leaves the click unbound
    // without failing.
    if (auto* button = panel ? dynamic_cast<eng::ui::Button*>(panel->getChildByName(name)) : nullptr)
        button->addClickEventListener(onClick);
}
} // namespace

LobbyTaskGuide::LobbyTaskGuide() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
}

std::string LobbyTaskGuide::ShownKey()
{
    return std::to_string(UserInfoModel::getInstance()->m_iUserID) + "_" + kShownKey;
}

std::string LobbyTaskGuide::Today()
{
    const std::tm now = eng::Clock::getInstance().localNow();
    char date[16];
    // tm_year counts from 1900 and tm_mon from 0, so 7 March 2025 gives "20250307". The remainders
    // keep each part within its digits.
    std::snprintf(date, sizeof date, "%04d%02d%02d", (now.tm_year + 1900) % 10000, (now.tm_mon + 1) % 100,
                  now.tm_mday % 100);
    return date;
}

bool LobbyTaskGuide::ShouldShowToday()
{
    // A user without a record gets the empty default, which never equals a date, so the answer is
    // yes.
    return eng::Settings::getInstance()->getStringForKey(ShownKey(), std::string()) != Today();
}

void LobbyTaskGuide::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyTaskGuide::onEnter()
{
    FormatLog("onEnter");
    // The typed null picks the base overload that takes view data.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    AudioMgr::PlayPopLayerSound(2);
    eng::Node* panel = m_pImgCenter ? m_pImgCenter->getChildByName("Image_4") : nullptr;
    bind(panel, "btnClose", [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    bind(panel, "btnGotoGame", [this](eng::Ref* sender) { onBtnGotoClick(sender); });
    // Written on showing, not on closing, and flushed at once, so the day counts even if the
    // program ends while the pop-up is open.
    eng::Settings::getInstance()->setStringForKey(ShownKey(), Today());
    eng::Settings::getInstance()->flush();
}

void LobbyTaskGuide::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LobbyTaskGuide::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    CloseLayer(false);
}

void LobbyTaskGuide::onBtnGotoClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnGotoClick");
    LobbyLogic::getInstance()->quickMatchWithGameID(kVuduPlusGameId, 1);
}
