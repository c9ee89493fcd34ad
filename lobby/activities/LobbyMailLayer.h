/*
 * Declares the mailbox window, whose state centres on two members: the selected row and the id of
 * the mail being collected. Both requests are sent from button handlers and answered in
 * CallBackAsyncHttpRes, which hands the reply to the handler of its message type. The selection
 * can change between request and answer, so the collect reply is matched by id. The other pointers
 * are views into the loaded layout and may be null.
 */
#pragma once

#include <string>

#include "backend/UserInfoRecords.h"
#include "scene/BasePopView.h"

class LobbyMailItem;

namespace eng {
class EventCustom;
class Ref;
class Sprite;
namespace ui {
class Button;
class ListView;
class ScrollView;
class Text;
} // namespace ui
} // namespace eng

// The mailbox: the user model's mails in a list on the left, the selected one on the right, with
// its attachments to collect (web message 40), a refresh from the server (web message 39) with a
// cool-down kept across windows, and the deletion of the mails that are done.
class LobbyMailLayer : public BasePopView {
public:
    static constexpr const char* kLayout = "interfaces/LobbyMailLayer.csb";
    static constexpr int kRefreshMsg = 39;
    static constexpr int kCollectMsg = 40;
    // Both records place a 20-byte mail id at offset 148. That ends at 168, the collect size, and
    // the refresh record adds a 4-byte number to reach 172.
    static constexpr int kRefreshSize = 172;
    static constexpr int kCollectSize = 168;
    static constexpr int kRefreshTimer = 100;
    static constexpr int kRefreshCoolDown = 30;
    // Result code of a collect reply that marks the mail as collected without crediting anything.
    static constexpr int kCollectedCode = 216;
    static constexpr float kRowPitch = 92;

    LobbyMailLayer();

    using BasePopView::onEnter;
    void onEnter() override;
    void onExit() override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int code) override;
    void OnTimer(int id) override;
    using BasePopView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "LobbyMailLayer"; }

    void onBtnCloseClick(eng::Ref* sender);
    void OnClickRefresh(eng::Ref* sender);
    void OnClickDelete(eng::Ref* sender);
    void OnClickCollect(eng::Ref* sender);
    void RefreshUI();
    void CallbackClickItem(LobbyMailItem* item);
    void RefreshContent(const LobbyMailInfo& mail);
    void ShowNodeEmpty(bool empty);
    void OnEventGetUserInfo(eng::EventCustom* event);

    LobbyMailItem* GetSelectedItem() const { return m_pSelectedItem; }
    eng::ui::ListView* GetList() const { return m_pListMail; }

    // Device clock second of the last refresh request (0: none yet).
    static int s_iLastRefreshTime;

private:
    void FindNodes();
    void BindButtons();
    void SetRefreshEnabled(bool enabled);
    void ScrollToRow(long index);
    void ShowSystemHead();
    void ShowAttachments(const LobbyMailInfo& mail);
    void ShowAttachment(eng::Node* node, const char* text);
    void ShowStatus(const LobbyMailInfo& mail, int now);
    void LayoutContent(const LobbyMailInfo& mail);
    void HandleRefreshReply(char* reply, int length, int code);
    void HandleCollectReply(const char* reply, int length, int code);
    void MarkSelectedCollected();
    void CreditCollected(const char* reply, int length);
    // With hideOnly set, a dot that should stay lit is not posted again; without it, either value
    // goes out.
    void PostMailRedPoint(bool hideOnly);
    bool IsDeletable(const LobbyMailItem* item, int now) const;

    // Not owned: the row belongs to the list, so this has to be cleared before that row is
    // removed.
    LobbyMailItem* m_pSelectedItem = nullptr;
    eng::ui::ListView* m_pListMail = nullptr;
    eng::Node* m_pImgRight = nullptr;
    eng::Node* m_pImgProp = nullptr;
    eng::Node* m_pNodeHead = nullptr;
    eng::Node* m_pNodeProp[4] = {};
    eng::Sprite* m_pSprEmpty = nullptr;
    eng::Sprite* m_pSprCollected = nullptr;
    eng::ui::Text* m_pTxtTitle = nullptr;
    eng::ui::Text* m_pTxtFrom = nullptr;
    eng::ui::Text* m_pTxtTime = nullptr;
    eng::ui::Text* m_pTxtContent = nullptr;
    eng::ui::Text* m_pTxtLeftTime = nullptr;
    eng::ui::ScrollView* m_pSvContent = nullptr;
    eng::ui::Button* m_pBtnRefresh = nullptr;
    eng::ui::Button* m_pBtnCollect = nullptr;
    // Set when a collect request goes out and compared with the selected row's mail when its reply
    // comes in.
    long long m_llCollectingId = 0;
};
