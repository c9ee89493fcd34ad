/*
 * Lets the player type a referrer code and binds it after a warning. onEnter builds the widgets
 * once, OnClickConfirm rejects an empty code and opens the question, and the box's callback runs
 * SendBinding, which blocks the UI and sends the request. The reply arrives in
 * CallBackAsyncHttpRes, which lifts the block and, on success, stores the referrer id, announces
 * the change and closes the window. After a failed reply the window stays open with the code still
 * in the box.
 */
#include "lobby/social/LobbyKOLInviteLayer.h"

#include <algorithm>
#include <cstdio>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/QZOsApiBase.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameBaseText.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/QZMessageBox.h"
#include "lobby/social/InviteWidgets.h"

LobbyKOLInviteLayer::LobbyKOLInviteLayer() : BasePopView(true)
{
    init();
    ShowSplash(true);
    m_bNotifyLobbyOnClose = false;
}

LobbyKOLInviteLayer::~LobbyKOLInviteLayer() = default;

void LobbyKOLInviteLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

std::string LobbyKOLInviteLayer::WarningText(const std::string& code)
{
    char text[1024];
    // snprintf cuts the text at the buffer's end; the edit box's limit of 8 characters keeps it
    // far below that.
    std::snprintf(text, sizeof text,
                  "Referrer ID:%s \nYou CANNOT change your binding \nReferrer once confirmed.\nWould you like to "
                  "confirm?",
                  code.c_str());
    return text;
}

void LobbyKOLInviteLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    eng::Node* content = m_pContentNode ? m_pContentNode : this;
    if (content->getChildByName("sprBg"))
        return; // entered before: the box keeps what was typed
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/vexa_task.plist");
    eng::Sprite* picture = eng::Sprite::create("images/lobby_bg/KOL_bg.png");
    // An empty sprite stands in for a missing picture, so that "sprBg" exists in any case and the
    // check above still recognises a second entry.
    if (!picture)
        picture = eng::Sprite::create();
    picture->setName("sprBg");
    content->addChild(picture);
    auto* close = eng::ui::Button::create("common_close_02.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    close->setName("btnClose");
    close->setPosition(eng::Vec2(452, 220));
    close->SetScaleBtnNode(true);
    close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
    // Order 10 keeps the close button above the siblings added with the default order 0.
    content->addChild(close, 10);
    MakeCodeBox(content);
    auto* confirm = eng::ui::Button::create("common_btn_yellow2.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    confirm->setName("btnConfirm");
    confirm->setPosition(eng::Vec2(27, -110));
    confirm->addClickEventListener([this](eng::Ref* sender) { OnClickConfirm(sender); });
    eng::Label* label =
        InviteWidgets::FontLabel("images/lobby_font/common_btn_02.fnt", QZGameBaseText::GetText(kConfirmText));
    label->setName("txt");
    label->setPosition(eng::Vec2(130, 54));
    confirm->addChild(label);
    content->addChild(confirm);
}

void LobbyKOLInviteLayer::MakeCodeBox(eng::Node* content)
{
    m_pEditBox = eng::ui::EditBox::create(eng::Size(380, 58), "images/null.png");
    m_pEditBox->setName("editCode");
    m_pEditBox->setPosition(eng::Vec2(30, 10));
    m_pEditBox->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_pEditBox->setReturnType(eng::ui::EditBox::KeyboardReturnType::DONE);
    m_pEditBox->setFont("arial-bold", 32);
    m_pEditBox->setFontColor(eng::Color4B(126, 95, 157, 255));
    m_pEditBox->setPlaceholderFontSize(32);
    m_pEditBox->setPlaceholderFontColor(eng::Color4B(213, 185, 142, 255));
    m_pEditBox->setPlaceHolder(QZGameBaseText::GetText(kPlaceholderText));
    m_pEditBox->setInputMode(eng::ui::EditBox::InputMode::SINGLE_LINE);
    m_pEditBox->setInputFlag(eng::ui::EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    m_pEditBox->setMaxLength(kMaxCodeChars);
    m_pEditBox->setDelegate(this);
    m_pEditBox->SetGravity(1);
    content->addChild(m_pEditBox);
    // Fills in the installation's code as a suggestion; the player can edit or clear it before
    // confirming.
    m_pEditBox->setText(QZOsApiBase::current()->GetSpreaderCode());
}

// Removes line breaks that get into the single-line box, for example by pasting: "AB\r\n12"
// becomes "AB12". Text without a break returns at once, so a further change event caused by
// setText ends there instead of looping.
void LobbyKOLInviteLayer::editBoxTextChanged(eng::ui::EditBox* box, const std::string& text)
{
    if (!box || text.empty() || text.find_first_of("\r\n") == std::string::npos)
        return;
    std::string cleaned = text;
    cleaned.erase(std::remove_if(cleaned.begin(), cleaned.end(), [](char c) { return c == '\r' || c == '\n'; }),
                  cleaned.end());
    box->setText(cleaned);
}

void LobbyKOLInviteLayer::OnClickConfirm(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    const std::string code = m_pEditBox ? m_pEditBox->getText() : std::string();
    // An empty box ends in a toast, so neither the warning nor the request is reached without a
    // code.
    if (code.empty()) {
        BaseLogic::getInstance()->ShowToast(QZGameBaseText::GetText(kEmptyText));
        return;
    }
    eng::log("code = [%s]", code.c_str());
    // Nothing is sent here; the request depends on the callback given to the box. Without a box
    // instance the press ends after the log line.
    if (QZMessageBox* box = QZMessageBox::getInstance())
        box->showMessage(0, WarningText(code), this, [this](eng::Ref*) { SendBinding(); }, QZMessageBox::Callback(),
                         "TIP", "Cancel", "Confirm", kTopZOrder, QZMessageBox::Callback(), "Custom Service");
}

void LobbyKOLInviteLayer::SendBinding()
{
    // The block comes before the request, so the unblocking in the reply handler cannot run ahead
    // of it. It also keeps the player from confirming twice while the request is under way.
    BaseFunc::getInstance()->BlockUI(kBlockSeconds);
    // The code is read again from the edit box, not carried over from OnClickConfirm.
    const std::string code = m_pEditBox ? m_pEditBox->getText() : std::string();
    HttpMgr::getInstance()->SendBindSpreaderID(code.c_str(), this);
}

void LobbyKOLInviteLayer::CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code)
{
    BasePopView::CallBackAsyncHttpRes(reply, length, url, msgType, code);
    // Replies to other messages go to the base class only and must not lift the block set for this
    // request.
    if (msgType != kBindMsg)
        return;
    // Comes before all checks, so a failed or short reply also gives the UI back.
    BaseFunc::getInstance()->unBlockUI();
    if (code != 0)
        return;
    // The reply starts with a 4-byte result. On 0 a 4-byte referrer id follows, otherwise an error
    // text from byte 4. Result 0 followed by 1234 stores 1234 as the id, while a reply of 3 bytes
    // is dropped before anything is read.
    HttpReplyReader reader(reply, length);
    if (!reader.has(0, 4)) {
        FormatLog("short spreader reply [" + std::to_string(length) + "] dropped");
        return;
    }
    const int result = reader.i32(0);
    if (result != 0) {
        eng::log("HandleBindSpreaderID Error[%d]  [%s]", result, reader.tailText(4).c_str());
        return;
    }
    // A zero result alone is not enough: without the id there is nothing to store, so no success
    // is shown.
    if (!reader.has(4, 4)) {
        FormatLog("spreader reply without its id dropped");
        return;
    }
    // Stored before the refresh event, so that listeners reading the model find the new id.
    UserInfoModel::getInstance()->m_iReferrerID = reader.i32(4);
    BaseLogic::getInstance()->ShowToast("Success");
    BaseLogic::getInstance()->DispatchRefreshUserinfoEvent();
    CloseLayer(true);
}

// Closes without sending a request.
void LobbyKOLInviteLayer::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

void LobbyKOLInviteLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}
