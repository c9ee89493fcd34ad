/*
 * Lets a player tick any of four reasons and reports the ticks in one behaviour log. The
 * constructor loads the layout and finds the content node, and onEnter then wires the buttons and
 * fills in the option texts. No separate selection state is kept: the visibility of each option's
 * tick image is the selection, flipped by onItemClick and read back by onBtnSubmitClick. Submit,
 * customer service and close all end in RemoveAtOnce, except that a submit without ticks shows a
 * toast and keeps the window.
 */
#include "lobby/activities/LobbyFeedbackListLayer.h"

#include <cstdio>
#include <string>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyToast.h"

namespace {
// The position here is the number in the node name item_N and also the slot in the submitted log,
// so reordering the texts changes what the reported values mean. Fewer texts than kOptions would
// leave null entries.
const char* const kReasons[LobbyFeedbackListLayer::kOptions] = {"I lose too often.", "I want more free coins.",
                                                                 "The game lags a lot.", "Other reasons."};

eng::ui::Widget* widgetOf(eng::Node* panel, const char* name)
{
    // Returns null for a missing panel, a missing child or a child that is not a widget; each
    // caller skips the wiring then.
    return panel ? dynamic_cast<eng::ui::Widget*>(panel->getChildByName(name)) : nullptr;
}
} // namespace

LobbyFeedbackListLayer::LobbyFeedbackListLayer() : BasePopView(false)
{
    init();
    loadCsb(kLayout);
    initBaseInfo();
}

void LobbyFeedbackListLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyFeedbackListLayer::initBaseInfo()
{
    FormatLog("initBaseInfo");
    // Relies on loadCsb having run first, since m_pRootNode comes from the layout. If the content
    // node is missing, m_pContent stays null and the later lookups find nothing.
    m_pContent = m_pRootNode ? m_pRootNode->getChildByName("imgContent") : nullptr;
}

void LobbyFeedbackListLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    if (auto* close = widgetOf(m_pContent, "btnClose"))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
    if (auto* submit = widgetOf(m_pContent, "btnSubmit"))
        submit->addClickEventListener([this](eng::Ref* sender) { onBtnSubmitClick(sender); });
    if (auto* service = widgetOf(m_pContent, "btnCS"))
        service->addClickEventListener([this](eng::Ref* sender) { onBtnCSClick(sender); });
    initFeedbackList();
}

void LobbyFeedbackListLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

eng::Node* LobbyFeedbackListLayer::Option(int index) const
{
    char name[16];
    // Index 0 looks up item_0 and index 3 looks up item_3, which needs 7 of the 16 bytes.
    std::snprintf(name, sizeof name, "item_%d", index);
    return m_pContent ? m_pContent->getChildByName(name) : nullptr;
}

void LobbyFeedbackListLayer::initFeedbackList()
{
    FormatLog("initFeedbackList");
    for (int i = 0; i < kOptions; ++i) {
        eng::Node* option = Option(i);
        if (!option)
            continue;
        if (auto* text = dynamic_cast<eng::ui::Text*>(option->getChildByName("txtItemDesc")))
            text->setString(kReasons[i]);
        if (auto* area = widgetOf(option, "imgSelectBg")) {
            // The background image is made touchable so that it can receive the click; its parent
            // is the option that onItemClick looks for.
            area->setTouchEnabled(true);
            area->addClickEventListener([this](eng::Ref* sender) { onItemClick(sender); });
        }
    }
}

void LobbyFeedbackListLayer::onItemClick(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    auto* area = dynamic_cast<eng::Node*>(sender);
    // The sender is the option's background, so the tick is its sibling and is reached through the
    // parent. This way one handler serves all four options without an index.
    eng::Node* option = area ? area->getParent() : nullptr;
    if (eng::Node* tick = option ? option->getChildByName("imgItemSelect") : nullptr)
        tick->setVisible(!tick->isVisible());
}

void LobbyFeedbackListLayer::onBtnSubmitClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnSubmitClick");
    int ticks[kOptions] = {};
    bool any = false;
    for (int i = 0; i < kOptions; ++i) {
        eng::Node* option = Option(i);
        eng::Node* tick = option ? option->getChildByName("imgItemSelect") : nullptr;
        // An option or tick missing from the layout counts as not chosen.
        ticks[i] = tick && tick->isVisible() ? 1 : 0;
        any = any || ticks[i] == 1;
    }
    if (!any) {
        if (LobbyToast* toast = LobbyToast::getInstance())
            toast->show("Please select at least one option!", 0);
        return;
    }
    const std::string third = std::to_string(ticks[2]);
    const std::string fourth = std::to_string(ticks[3]);
    // The first two ticks travel as numbers and the last two as text. Ticking the first and fourth
    // options sends 1, 0, "0" and "1".
    HttpMgr::getInstance()->SendBehaviourLog("feed_num", 18, 999, ticks[0], ticks[1], third.c_str(), fourth.c_str(),
                                             "", "", "");
    RemoveAtOnce();
}

void LobbyFeedbackListLayer::onBtnCSClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCSClick");
    HttpMgr::getInstance()->SendBehaviourLog("service_click", 12, 999, 3, 0, "", "", "", "", "");
    // The address comes from the game configuration, so it is read at the moment of the click.
    LobbyLogic::OpenOutsideUrl(GameConfModel::getInstance()->m_strServiceUrl);
    RemoveAtOnce();
}

void LobbyFeedbackListLayer::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnCloseClick");
    RemoveAtOnce();
}

void LobbyFeedbackListLayer::RemoveAtOnce()
{
    // The click's caller still runs inside this window: it goes at the end of the frame.
    retain();
    // Pairs with the retain above, leaving the count balanced. Both must come before
    // removeFromParent, which could otherwise drop the last reference and destroy the window
    // inside its own click handler.
    autorelease();
    removeFromParent();
}
