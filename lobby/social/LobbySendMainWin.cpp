/*
 * Runs a window with three pages for giving coins to another player: search and recent partners,
 * history, and the send form. Requests go through HttpMgr, and results are picked up by custom
 * events whose handlers read the user model or the record the event carries. A row's send button
 * raises an event that copies its record into m_stReceiver and opens the form. There the amount
 * moves in whole steps, and m_lAmount, m_lFee and the slider must change together. Confirming
 * stores the gift in the user model and sends the request.
 */
#include "lobby/social/LobbySendMainWin.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "backend/WebRecord.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/LobbySendAllowance.h"
#include "lobby/social/LobbySendItem.h"
#include "scene/VexaUserIcon.h"

namespace {
// Null parent, missing child and wrong type all end in nullptr, which lets the code below bind
// optional nodes without separate checks.
template <typename T>
T* childOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<T*>(parent->getChildByName(name)) : nullptr;
}

void setText(eng::Node* parent, const char* name, const std::string& text)
{
    if (auto* label = childOf<eng::ui::Text>(parent, name))
        label->setString(text);
}

void onClick(eng::Node* parent, const char* name, const std::function<void(eng::Ref*)>& action)
{
    if (auto* button = childOf<eng::ui::Button>(parent, name))
        button->addClickEventListener(action);
}

std::string money(long long value) { return BaseFunc::GetMoneyString(value, 0); }

UserInfoModel* user() { return UserInfoModel::getInstance(); }

// Empty text is refused as well, because all_of alone would accept it. Signs, which a phone
// keyboard offers, do not pass.
bool allDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The event's data is an untyped pointer, so the cast relies on the sender passing a
// LobbySendMoneyGoldInfo. Use it only for events that carry one; the history and recent events are
// handled without it.
const LobbySendMoneyGoldInfo* infoOf(eng::EventCustom* event)
{
    return event ? static_cast<const LobbySendMoneyGoldInfo*>(event->getUserData()) : nullptr;
}
} // namespace

LobbySendMainWin::LobbySendMainWin() : BasePopView(true)
{
    m_bNotifyLobbyOnClose = false;
    init();
    loadCsb(kLayout);
}

LobbySendMainWin::~LobbySendMainWin() = default;

void LobbySendMainWin::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

eng::Node* LobbySendMainWin::MainChild(const char* name) const { return childOf<eng::Node>(m_pMainWin, name); }

void LobbySendMainWin::onEnter()
{
    // The cast names the overload that takes a ViewData pointer.
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // The pages and lists are bound before the listeners are registered, so a handler finds them
    // in place.
    InitUI();
    onAddLocalEventListener("EVENT_SEND_SEARCH_USER", [this](eng::EventCustom* event) { GetSendInfo(event); });
    onAddLocalEventListener("EVENT_SEND_SEARCH_USER_FINISH", [this](eng::EventCustom* event) { GetSearchInfo(event); });
    onAddLocalEventListener("EVENT_SEND_HISTORY_FINISH", [this](eng::EventCustom* event) { GetHistoryInfo(event); });
    onAddLocalEventListener("EVENT_SEND_RECENT_FINISH", [this](eng::EventCustom* event) { GetRecentInfo(event); });
}

void LobbySendMainWin::onExit()
{
    BasePopView::onExit();
    // The listeners capture this window, so they must be gone before it is destroyed.
    onRemoveLocalLogicEventListener();
}

// Order matters here: the pages are found first because the texts, the ID box and the buttons are
// looked up below m_pMainWin, and m_pSendList is set before LoadRecentList fills it. The send form
// is only hidden; its controls are bound when it is opened.
void LobbySendMainWin::InitUI()
{
    // Falls back to the root when there is no centre image, so the pages are then looked up
    // directly below the root.
    eng::Node* center = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : m_pRootNode;
    m_pMainWin = childOf<eng::ui::ImageView>(center, "mainWin");
    m_pHistoryWin = childOf<eng::ui::ImageView>(center, "historyWin");
    m_pSendWin = childOf<eng::ui::ImageView>(center, "sendWin");
    if (m_pMainWin)
        m_pMainWin->setCascadeOpacityEnabled(true);
    if (m_pHistoryWin)
        m_pHistoryWin->setVisible(false);
    if (m_pSendWin)
        m_pSendWin->setVisible(false);
    onClick(center, "btnClose", [this](eng::Ref* sender) { onBtnCloseClick(sender); });
    m_pTitleImg = childOf<eng::Sprite>(center, "titleImg");
    onUpdateRecent();
    CreateIdBox(MainChild("inputBg"));
    onClick(m_pMainWin, "findBtn", [this](eng::Ref* sender) { onBtnSearchClick(sender); });
    onClick(m_pMainWin, "refreshBtn", [this](eng::Ref* sender) { onRefreshClick(sender); });
    onClick(m_pMainWin, "recordBtn", [this](eng::Ref* sender) { onRecordClick(sender); });
    m_pSendList = childOf<eng::ui::ListView>(m_pMainWin, "sendList");
    if (m_pSendList) {
        m_pSendList->setScrollBarEnabled(false);
        m_pSendList->setCascadeOpacityEnabled(true);
        m_pSendList->setClippingEnabled(true);
    }
    LoadRecentList();
}

void LobbySendMainWin::CreateIdBox(eng::Node* background)
{
    // A second call keeps the existing box and the text in it.
    if (!background || m_pIdBox)
        return;
    const eng::Size size = background->getContentSize();
    auto* plate = eng::Scale9Sprite::create("images/null.png");
    plate->setContentSize(eng::Size(300, 54));
    m_pIdBox = eng::ui::EditBox::create(size, plate);
    m_pIdBox->setName("idBox");
    m_pIdBox->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    m_pIdBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pIdBox->setInputMode(eng::ui::EditBox::InputMode::PHONE_NUMBER);
    m_pIdBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    m_pIdBox->setPlaceHolder("Input ID");
    m_pIdBox->setPlaceholderFontSize(26);
    m_pIdBox->setPlaceholderFontColor(eng::Color4B(174, 169, 210, 255));
    m_pIdBox->setFontSize(26);
    m_pIdBox->setFontColor(eng::Color4B(48, 46, 140, 255));
    m_pIdBox->setMaxLength(kMaxIdCharacters);
    m_pIdBox->setCascadeOpacityEnabled(true);
    m_pIdBox->SetGravity(1);
    background->addChild(m_pIdBox);
}

// Shows the given page, hides the other two and records whether it is a sub-page, which decides
// what the close button does. The title picture is left to the callers.
void LobbySendMainWin::ShowPage(eng::Node* page)
{
    for (eng::Node* each : {static_cast<eng::Node*>(m_pMainWin), static_cast<eng::Node*>(m_pHistoryWin),
                            static_cast<eng::Node*>(m_pSendWin)})
        if (each)
            each->setVisible(each == page);
    m_bSubPage = page != m_pMainWin;
}

// ---- lists ----

void LobbySendMainWin::LoadRecentList()
{
    if (!m_pSendList)
        return;
    // Cleared first, as this also runs on refresh and after a recent-partners event; otherwise
    // rows would be doubled. It also drops the single row of a search.
    m_pSendList->removeAllItems();
    const std::vector<LobbySendMoneyGoldInfo>& recent = user()->m_vcRecentPartners;
    for (const LobbySendMoneyGoldInfo& row : recent) {
        LobbySendItem* item = LobbySendItem::create();
        item->setTag(kRowTag);
        m_pSendList->pushBackCustomItem(item);
        // The row loads its layout itself if it has to, so it can be filled whether or not it has
        // entered the scene.
        item->SetSendItemUi(row, LobbySendItem::kRecentKind);
    }
    m_pSendList->setTouchEnabled(true);
    if (eng::Node* none = MainChild("imgNoRecord"))
        none->setVisible(recent.empty());
}

// Shows what is left today and, beside it, sent today against the limit. Above the limit the first
// number stays at 0 while the second still shows the real total.
void LobbySendMainWin::onUpdateRecent()
{
    setText(m_pMainWin, "availableNumTxt", money(LobbySendAllowance::Available()));
    setText(m_pMainWin, "limitNumTxt", money(user()->m_lSentToday) + "/" + money(user()->m_lSendLimit));
}

// The event's argument is not used: the rows and the totals are read again from the user model.
void LobbySendMainWin::GetRecentInfo(eng::EventCustom*)
{
    eng::log("LoadRecentList");
    LoadRecentList();
    onUpdateRecent();
}

// Replaces the recent partners in the same list with the one player found. The row is of the
// recent kind, so it has a working send button. onRefreshClick brings the partners back.
void LobbySendMainWin::GetSearchInfo(eng::EventCustom* event)
{
    const LobbySendMoneyGoldInfo* found = infoOf(event);
    // Released before the record is checked, so a search event without a result does not leave the
    // screen blocked.
    BaseFunc::getInstance()->unBlockUI();
    if (!found || !m_pSendList)
        return;
    m_pSendList->removeAllItems();
    LobbySendItem* item = LobbySendItem::create();
    item->setTag(kRowTag);
    m_pSendList->pushBackCustomItem(item);
    item->SetSendItemUi(*found, LobbySendItem::kRecentKind);
    m_pSendList->jumpToItem(0, eng::Vec2(0.5f, 0.5f), eng::Vec2(0.5f, 0.5f));
    m_pSendList->setTouchEnabled(true);
    if (eng::Node* none = MainChild("imgNoRecord"))
        none->setVisible(false);
}

// A signal only; the rows come from the user model's gift history.
void LobbySendMainWin::GetHistoryInfo(eng::EventCustom*) { InitHistoryUI(); }

// Rebuilds the list from scratch, so a repeated history event does not add the same gifts twice.
void LobbySendMainWin::InitHistoryUI()
{
    auto* list = childOf<eng::ui::ListView>(m_pHistoryWin, "historyList");
    if (list) {
        list->setScrollBarEnabled(false);
        list->setClippingEnabled(true);
        list->removeAllItems();
        for (const LobbySendMoneyGoldInfo& row : user()->m_vcGiftHistory) {
            LobbySendItem* item = LobbySendItem::create();
            item->setTag(kRowTag);
            list->pushBackCustomItem(item);
            item->SetSendItemUi(row, LobbySendItem::kHistoryKind);
        }
    }
    // Ends the block set by onRecordClick, and stands outside the list check so that it also runs
    // when the layout has no list.
    BaseFunc::getInstance()->unBlockUI();
}

// ---- buttons of the main page ----

void LobbySendMainWin::onBtnSearchClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (!m_pIdBox)
        return;
    const std::string digits = BaseFunc::remove_all_space(m_pIdBox->getText());
    // The cleaned text goes back into the field, so the user sees exactly what is being searched.
    m_pIdBox->setText(digits);
    // Ten digits fit the field but not every such number is an id.
    if (digits.size() < kMinIdCharacters || !allDigits(digits) || std::strtoll(digits.c_str(), nullptr, 10) > INT32_MAX) {
        // Reached for text that is too short or holds other characters, and for numbers above
        // 2147483647: 3000000000 has ten digits but does not fit the int that the request takes.
        // No request is sent and the screen is not blocked.
        ShowIdRefusal();
        return;
    }
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    // The range check above makes the cast exact. GetSearchInfo lifts the block when the search
    // event arrives.
    HttpMgr::getInstance()->SearchUserInfoById(static_cast<int>(std::strtoll(digits.c_str(), nullptr, 10)), 0);
}

void LobbySendMainWin::ShowIdRefusal()
{
    QZMessageBox::getInstance()->showMessage(MESSAGE_TYPE_ONE_BUTTON, "User does not exist", this, nullptr, nullptr,
                                             "TIP", "", "Confirm", kBoxZOrder);
}

// Clears the search field and shows the recent partners again from the user model. No request is
// sent, so blocking and unblocking both happen within this call.
void LobbySendMainWin::onRefreshClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_pIdBox)
        m_pIdBox->setText("");
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    LoadRecentList();
    BaseFunc::getInstance()->unBlockUI();
}

// The page is shown at once, while its rows are filled by InitHistoryUI when the history event
// arrives. The screen is blocked until then, for at most the time given to BlockUI.
void LobbySendMainWin::onRecordClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    if (m_pTitleImg)
        m_pTitleImg->setSpriteFrame("Send_title02.png");
    HttpMgr::getInstance()->GetHistoryInfo();
    ShowPage(m_pHistoryWin);
}

// One button with two meanings. On the history page or the send form it goes back to the main page
// and restores the title; on the main page it logs and closes the window.
void LobbySendMainWin::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_bSubPage) {
        ShowPage(m_pMainWin);
        if (m_pTitleImg)
            m_pTitleImg->setSpriteFrame("Send_title01.png");
        return;
    }
    if (m_pSendList)
        m_pSendList->setVisible(false);
    HttpMgr::getInstance()->SendBehaviourLog("send_pop", 27, 999, 0, 0, "", "", "", "", "");
    CloseLayer(true);
}

// ---- the send form ----

void LobbySendMainWin::GetSendInfo(eng::EventCustom* event)
{
    if (const LobbySendMoneyGoldInfo* info = infoOf(event)) {
        // Copied first, because the sender's record may live only as long as the event. LoadSendUi
        // then works on the copy.
        m_stReceiver = *info;
        LoadSendUi(m_stReceiver);
    }
}

// Opens the form afresh for one receiver and runs at each opening, so nothing from the previous
// gift may remain: players, rate, amount and slider are all set again. FillRates and the lookup of
// sendMoneyText must come before SetSendUiText, which writes to the labels they bind.
void LobbySendMainWin::LoadSendUi(const LobbySendMoneyGoldInfo& info)
{
    ShowPage(m_pSendWin);
    eng::Node* form = m_pSendWin;
    FillPlayers(form, info);
    FillRates(form);
    m_pSendMoneyText = childOf<eng::ui::Text>(form, "sendMoneyText");
    // Starts at one step, which matches the slider position 0 that SetUpSlider sets.
    m_lAmount = LobbySendAllowance::Step();
    m_lFee = LobbySendAllowance::FeeOf(m_lAmount);
    char keep[96];
    std::snprintf(keep, sizeof keep, "Keep at least %s after send", money(user()->m_lSendKeepMin).c_str());
    setText(form, "Text_8", keep);
    const std::string step = money(LobbySendAllowance::Step());
    onClick(form, "reduceBtn", [this](eng::Ref* sender) { onReduceClick(sender); });
    setText(childOf<eng::Node>(form, "reduceBtn"), "reduceBtnTxt", "-" + step);
    onClick(form, "addBtn", [this](eng::Ref* sender) { onAddClick(sender); });
    setText(childOf<eng::Node>(form, "addBtn"), "addBtnTxt", "+" + step);
    onClick(form, "sendButton", [this](eng::Ref* sender) { onSendMoneyClick(sender); });
    SetUpSlider(form);
    setText(form, "availableTxt", money(LobbySendAllowance::Available()));
    m_iReceiverID = info.iUserID;
    m_stReceiver = info;
    SetSendUiText();
}

// Fills both sides from one table, the user's from the user model and the other from the record,
// so that both go through the same steps.
void LobbySendMainWin::FillPlayers(eng::Node* form, const LobbySendMoneyGoldInfo& info)
{
    const UserInfoModel* self = user();
    struct Side {
        const char* head;
        const char* name;
        int id;
        // Held as strings in the table so that the pointer from c_str stays valid while the icon
        // is set up.
        std::string picture;
        int headIndex;
        int vip;
        int frame;
        std::string nick;
        float frameScale;
    };
    const Side sides[] = {
        {"selfHeadImg", "selfNameTxt", self->m_iUserID, WebRecord::FieldText(self->m_szHeadUrl), self->m_iHeadIndex,
         self->m_iVipLevel, self->m_iEquippedFrame, WebRecord::FieldText(self->m_szNickName), 0.82f},
        {"otherHeadImg", "otherNameTxt", info.iUserID, WebRecord::FieldText(info.szHeadUrl), info.iHeadIndex,
         info.iVipLevel, info.iFramePropID, WebRecord::FieldText(info.szNickName), 0.9f},
    };
    for (const Side& side : sides) {
        if (eng::Node* holder = childOf<eng::Node>(form, side.head)) {
            // The form is reused for each receiver, so the icon of the last one has to go first.
            holder->removeAllChildren();
            VexaUserIcon* icon = VexaUserIcon::create();
            icon->initUserIcon(side.id, side.picture.c_str(), side.headIndex, eng::Size(90, 90), side.vip, side.frame);
            icon->SetDefaultFrame("Send_tx_bg.png", 1);
            if (eng::Sprite* frame = icon->GetDefaultFrame())
                frame->setScale(side.frameScale);
            holder->addChild(icon);
        }
        if (auto* name = childOf<eng::ui::Text>(form, side.name)) {
            name->setString(side.nick);
            BaseFunc::CutTTFWidth(name, 125);
        }
    }
    setText(form, "selfMoney", money(self->m_lCoins));
    setText(form, "otherUserId", "(" + std::to_string(info.iUserID) + ")");
}

// Writes the current rate with up to one decimal and the original rate with up to two. At 250 the
// current rate reads "2.5%", at 300 it reads "3%".
void LobbySendMainWin::FillRates(eng::Node* form)
{
    eng::Node* rate = childOf<eng::Node>(form, "rateFntText");
    if (!rate)
        return;
    const std::string shown = LobbySendAllowance::RateText(user()->m_iSendFee, 1);
    if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(rate))
        bitmap->setString(shown);
    else if (auto* plain = dynamic_cast<eng::ui::Text*>(rate))
        plain->setString(shown);
    // Read after the text is set, because the note beside the rate is placed 10 past the label's
    // new width.
    const eng::Size size = rate->getContentSize();
    if (eng::Node* limited = rate->getChildByName("limitedTxt")) {
        limited->setPosition(size.width + 10, size.height / 2 - 5);
        m_pRateMoneyText = childOf<eng::ui::Text>(limited->getChildByName("common_icon_coin01_18"), "rateMoneyText");
    }
    if (auto* origin = childOf<eng::ui::Text>(rate, "originRateTxt")) {
        origin->setString(LobbySendAllowance::RateText(user()->m_iSendFeeOrigin, 2));
        // The line is made as wide as the text just written, so it has to follow setString.
        if (eng::Node* line = origin->getChildByName("originRateTxtLine"))
            line->setContentSize(eng::Size(origin->getContentSize().width, 2));
    }
}

// Maps slider positions to whole steps, where position p stands for p + 1 steps. With 5000
// available and a step of 1000 there are 5 steps, so the maximum is 4 and positions 0 to 4 mean
// 1000 to 5000.
void LobbySendMainWin::SetUpSlider(eng::Node* form)
{
    // Looks and listener are set up once; later openings only reset the position and the range.
    if (!m_pSlider) {
        m_pSlider = childOf<eng::ui::Slider>(form, "moneySlider");
        if (!m_pSlider)
            return;
        m_pSlider->setScale9Enabled(true);
        m_pSlider->setCapInsetsBarRenderer(eng::Rect(22, 0, 1, 28));
        m_pSlider->setCapInsetProgressBarRenderer(eng::Rect(22, 0, 1, 20));
        m_pSlider->addEventListener([this](eng::Ref*, eng::ui::Slider::EventType type) {
            if (type == eng::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
                SetSliderText();
        });
    }
    m_pSlider->setPercent(0);
    const long long available = LobbySendAllowance::Available();
    const long long step = LobbySendAllowance::Step();
    // No division by a step of 0 or less: the allowance counts as used up.
    const bool none = available <= 0 || step <= 0;
    const long long steps = none ? 0 : available / step;
    if (steps > 1) {
        // Held at the int limit because the slider takes an int while the number of steps is a
        // long long.
        m_pSlider->setMaxPercent(static_cast<int>(std::min<long long>(steps - 1, INT32_MAX)));
        m_pSlider->setEnabled(true);
    } else {
        // With one step or none there is nothing to choose, so the slider is locked at position 0.
        // A maximum above 0 is still set.
        m_pSlider->setMaxPercent(none ? 100 : 1);
        m_pSlider->setEnabled(false);
    }
}

// Shows the stored amount and fee without working them out, so both must be up to date before the
// call.
void LobbySendMainWin::SetSendUiText()
{
    if (m_pSendMoneyText)
        m_pSendMoneyText->setString(money(m_lAmount));
    if (m_pRateMoneyText)
        m_pRateMoneyText->setString(money(m_lFee));
}

// The one path by which slider and buttons change the amount, which keeps the fee and both labels
// in line with it. A product too large for the type is held at its end.
void LobbySendMainWin::SetAmountSteps(long long steps)
{
    m_lAmount = SaturatingMul<long long>(steps, LobbySendAllowance::Step());
    m_lFee = LobbySendAllowance::FeeOf(m_lAmount);
    SetSendUiText();
}

void LobbySendMainWin::SetSliderText()
{
    const int position = m_pSlider ? m_pSlider->getPercent() : 0;
    char line[48];
    std::snprintf(line, sizeof line, "Slider percent:%d", position);
    eng::log("%s", line);
    // Position 0 already means one step, so the lowest amount the slider can give is a single
    // step.
    SetAmountSteps(static_cast<long long>(position) + 1);
}

// Stops at one step. From 3000 with a step of 1000 the amount goes to 2 steps, 2000, and the
// slider from position 2 to 1. The check for a step of 0 or less also guards the division.
void LobbySendMainWin::onReduceClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const long long step = LobbySendAllowance::Step();
    if (step <= 0 || m_lAmount <= step)
        return;
    SetAmountSteps(m_lAmount / step - 1);
    if (m_pSlider)
        m_pSlider->setPercent(m_pSlider->getPercent() - 1);
}

// Refuses a step that would pass the day's allowance: at 2000 with a step of 1000 and 2500
// available nothing changes. The sum saturates, so a huge amount cannot wrap around and slip under
// the limit.
void LobbySendMainWin::onAddClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const long long step = LobbySendAllowance::Step();
    if (step <= 0 || SaturatingAdd<long long>(m_lAmount, step) > LobbySendAllowance::Available())
        return;
    SetAmountSteps(m_lAmount / step + 1);
    if (m_pSlider)
        m_pSlider->setPercent(m_pSlider->getPercent() + 1);
}

// Checks that amount and fee leave the minimum balance, then asks for confirmation. Nothing is
// sent from here; ConfirmSend runs from the box's confirm button.
void LobbySendMainWin::onSendMoneyClick(eng::Ref*)
{
    if (!LobbySendAllowance::KeepsMinimum(m_lAmount, m_lFee)) {
        // Logged with a last value of 1, while LobbySendItem logs a used-up allowance with 2 under
        // the same event name.
        HttpMgr::getInstance()->SendBehaviourLog("send_product", 27, 999, 0, 1, "", "", "", "", "");
        BaseLogic::getInstance()->ShowToast("You don't have enough gold coins");
        return;
    }
    const std::string text = "Are you Sure you Want to send " + money(m_lAmount) + " to '" +
                             WebRecord::FieldText(m_stReceiver.szNickName) + "' (" + std::to_string(m_iReceiverID) + ")";
    QZMessageBox::getInstance()->showMessage(
        MESSAGE_TYPE_TWO_BUTTONS, text, this, [this](eng::Ref*) { ConfirmSend(); }, nullptr, "TIP", "Cancel",
        "Confirm", kBoxZOrder, nullptr, "Custom Service");
}

// Puts the amount into the receiver's record as text, the form in which such records carry it, and
// stores it as the pending gift before the request goes out, so the record is in place when the
// result is handled. The window returns to the main page without waiting for the reply.
void LobbySendMainWin::ConfirmSend()
{
    WebRecord::SetField(m_stReceiver.szAmount, std::to_string(m_lAmount));
    user()->m_stPendingGift = m_stReceiver;
    HttpMgr::getInstance()->SendMoneyRq(m_iReceiverID, m_lAmount);
    ShowPage(m_pMainWin);
}
