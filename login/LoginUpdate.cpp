/*
 * Runs the update prompt from entry to one of its ways out. Entering looks up the content panel
 * first, since the buttons, the message list and the countdown label are all found beneath it,
 * then wires the buttons, fills the list and starts the countdown. The countdown and the update
 * button both end in LoginLogic's gotoUpdate, and both stop the counting so that the address is
 * not opened again by a later tick. The level in the version check data decides whether the player
 * may close the prompt.
 */
#include "login/LoginUpdate.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLogic.h"
#include "login/LoginLogic.h"

namespace {
// Gives null for a null parent, a missing child or a child of another type, so lookups can be
// nested and checked once at the end.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}
} // namespace

LoginUpdate::LoginUpdate() : BasePopView(false)
{
    init();
    setName("LoginUpdate");
    m_bAnimated = true;
    loadCsb(kLayout);
    FormatLog("initBaseInfo");
    m_pImgContentBg = nullptr;
    m_pTxtBMFontCount = nullptr;
}

LoginUpdate::~LoginUpdate() = default;

void LoginUpdate::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "LOGIN", "views", "LoginUpdate", text.c_str());
}

// Finds nothing until resetUI has set m_pImgContentBg.
eng::ui::Button* LoginUpdate::ContentButton(const char* name) const
{
    return childOf<eng::ui::Button>(m_pImgContentBg, name);
}

void LoginUpdate::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    resetUI();
    // At the forced level the close and cancel buttons are hidden and the update button moves to
    // kForcedUpdateX.
    const bool forced = DataModel::getInstance()->getVerCheckData().iUpdateLevel == LoginLogic::kUpdateForced;
    for (const char* name : {"btnClose", "btnCancel"}) {
        eng::ui::Button* button = ContentButton(name);
        if (!button)
            continue;
        if (button->getName() == "btnCancel")
            button->SetScaleBtnNode(true);
        button->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
        if (forced)
            button->setVisible(false);
    }
    eng::ui::Button* update = ContentButton("btnUpdate");
    if (update) {
        update->SetScaleBtnNode(true);
        update->addClickEventListener([this](eng::Ref* sender) { onBtnUpdateClick(sender); });
        if (forced)
            update->setPositionX(kForcedUpdateX);
    }
    // The label sits in the badge on the update button. If a link of that chain is missing the
    // pointer stays null and startCount does nothing, so the prompt then waits for a click.
    m_pTxtBMFontCount = childOf<eng::ui::TextBMFont>(childOf<eng::Node>(update, "imgCount"), "txtBMFontCount");
    AddSideButton(kOfflinePicture, true, kOfflineTopInset, "btnOffline", &LoginUpdate::onBtnStartGameClick);
    AddSideButton(kServicePicture, false, kServiceTopInset, "btnService", &LoginUpdate::onBtnService);
    initListView();
    startCount();
}

void LoginUpdate::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

void LoginUpdate::resetUI()
{
    FormatLog("resetUI");
    m_pImgContentBg = childOf<eng::ui::ImageView>(m_pImgCenter, "imgContentBg");
}

void LoginUpdate::AddSideButton(const char* picture, bool withDisabled, float topInset, const char* name,
                                void (LoginUpdate::*handler)(eng::Ref*))
{
    // The name check keeps a second entry of the prompt from stacking another button on the same
    // splash.
    if (!m_pSplash || m_pSplash->getChildByName(name))
        return;
    auto* button = eng::ui::Button::create(picture, picture, withDisabled ? picture : "");
    button->setName(name);
    button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size backdrop = m_pSplash->getContentSize();
    // The button keeps to the right edge of the visible area, but no further out than a 1680 wide
    // view allows. On a backdrop 2000 wide, a view of 1400 gives x = 1000 + 700 - 72 = 1628; a
    // view of 2000 is cut to 1680 and gives 1768.
    const float visibleWidth = std::min(VisibleArea().width, kMaxVisibleWidth);
    button->setPosition(eng::Vec2(backdrop.width / 2 + visibleWidth / 2 - kSideButtonInset, backdrop.height - topInset));
    button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    m_pSplash->addChild(button);
}

void LoginUpdate::initListView()
{
    auto* list = childOf<eng::ui::ListView>(m_pImgContentBg, "lvContent");
    auto* model = childOf<eng::ui::ImageView>(m_pImgContentBg, "imgItemContent");
    if (!list || !model)
        return;
    auto* item = dynamic_cast<eng::ui::ImageView*>(model->clone());
    auto* text = childOf<eng::ui::Text>(item, "txtContent");
    if (!item || !text)
        return;
    item->setScale9Enabled(true);
    text->setString(DataModel::getInstance()->getVerCheckData().strUpdateMsg);
    // The width measured here becomes the wrap width. The height is read only after the area has
    // been set with height 0, then padded: a text 200 high makes an item 230 high, and text area
    // and item share that height so the centring fits.
    const float width = text->getContentSize().width;
    text->setTextAreaSize(eng::Size(width, 0));
    const float height = text->getContentSize().height + kItemPadding;
    text->setTextAreaSize(eng::Size(width, height));
    text->setTextVerticalAlignment(eng::TextVAlignment::CENTER);
    const eng::Size itemSize(item->getContentSize().width, height);
    item->setContentSize(itemSize);
    text->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    text->setPosition(eng::Vec2(itemSize.width / 2, itemSize.height / 2));
    item->setVisible(true);
    list->pushBackCustomItem(item);
}

void LoginUpdate::startCount()
{
    if (!m_pTxtBMFontCount)
        return;
    // The tag lets StopCount find the action. kCountSteps must not be below the label's starting
    // number: from 15, fourteen ticks lead down to 1 and the fifteenth opens the update.
    auto* tick = eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { CountDownStep(); }));
    auto* countdown = eng::Repeat::create(tick, kCountSteps);
    countdown->setTag(kCountActionTag);
    m_pTxtBMFontCount->runAction(countdown);
}

void LoginUpdate::CountDownStep()
{
    // The label's own text is the counter, with no separate field behind it. A text that is no
    // number reads as 0 and ends the countdown at the first tick.
    const int shown = std::atoi(m_pTxtBMFontCount->getString().c_str());
    if (shown > 1) {
        m_pTxtBMFontCount->setString(std::to_string(shown - 1));
        return;
    }
    m_pTxtBMFontCount->setString("0");
    // Cancels the ticks still left in the repeat, which would otherwise call gotoUpdate again.
    StopCount();
    ShowCaptionAlone();
    LoginLogic::getInstance()->gotoUpdate();
}

void LoginUpdate::StopCount()
{
    if (m_pTxtBMFontCount)
        m_pTxtBMFontCount->stopActionByTag(kCountActionTag);
}

void LoginUpdate::ShowCaptionAlone()
{
    eng::ui::Button* update = ContentButton("btnUpdate");
    if (!update)
        return;
    if (eng::Node* badge = update->getChildByName("imgCount"))
        badge->setVisible(false);
    if (eng::Node* caption = update->getChildByName("txtUpdate")) {
        // The x below is the button's middle, so it centres the caption only with a middle anchor.
        caption->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        caption->setPositionX(update->getContentSize().width / 2);
    }
}

// The value tells choices under one event name apart: update_pop carries 1 for closing and 0 for
// updating.
void LoginUpdate::SendPromptLog(const char* event, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, 1, 999, value, 0, "", "", "", "", "");
}

void LoginUpdate::onBtnCloseClick(eng::Ref*)
{
    FormatLog("onBtnCloseClick");
    AudioMgr::getInstance()->playButton(0);
    // Login resumes from here only when the auto login status is 0.
    if (DataModel::getInstance()->getAutoLoginStatus() == 0)
        LoginLogic::getInstance()->goOnLogin();
    CloseLayer(true);
    // Static, so it needs nothing from the prompt, which has just been told to close.
    SendPromptLog("update_pop", 1);
}

void LoginUpdate::onBtnUpdateClick(eng::Ref*)
{
    FormatLog("onBtnUpdateClick");
    AudioMgr::getInstance()->playButton(0);
    ShowCaptionAlone();
    LoginLogic::getInstance()->gotoUpdate();
    StopCount();
    SendPromptLog("update_pop", 0);
}

void LoginUpdate::onBtnStartGameClick(eng::Ref*)
{
    FormatLog("onBtnStartGameClick");
    AudioMgr::getInstance()->playButton(0);
    SendPromptLog("click_offline", 0);
    UserInfoModel::destroyInstance();
    // Holds the prompt across EnterGame, so that removeFromParent still acts on a live object if
    // entering the game takes the login screen down.
    retain();
    LobbyLogic::getInstance()->EnterGame(kOfflineGameId, 0, 0, 0, false, true, true);
    removeFromParent();
    release();
}

void LoginUpdate::onBtnService(eng::Ref*)
{
    FormatLog("onBtnService");
    AudioMgr::getInstance()->playButton(0);
    SendPromptLog("service_click", 0);
    LoginLogic::OpenOutsideUrl(GameConfModel::getInstance()->m_strServiceUrl);
}
