#pragma once

#include <functional>
#include <string>

#include "framework/TKGameLayer.h"
#include "net/ICommonImgDownInterface.h"

namespace eng {
namespace ui {
class Button;
class ScrollView;
class Text;
} // namespace ui
} // namespace eng

// The body of one bulletin: its picture (downloaded once into "bulletin_file/"), shown alone or
// as a long picture in a scroll view, its title, and an invisible action button over a
// rectangle of the picture. Built on nodes of the bulletin window's layout.
class QZ_BullContentLayer : public TKGameLayer, public ICommonImgDownInterface {
public:
    static constexpr const char* kFolder = "bulletin_file/";
    enum ContentKind { kLongPicture = 1, kSinglePicture = 2 };
    enum State { kWaiting = 0, kFailed = 1, kShown = 2 };

    QZ_BullContentLayer(eng::Node* pictureHolder, eng::Node* textHolder, eng::ui::ScrollView* textScroll,
                        eng::Node* buttonHolder);

    void onExit() override;
    const char* GetLogClassName() const override { return "QZ_BullContentLayer"; }
    using TKGameLayer::FormatLog;
    void FormatLog(const char* text) override;
    void FormatLog(const std::string& text) { FormatLog(text.c_str()); }

    void CallBackCommonImgDown(int result, std::string fileName, char* path) override;

    void SetImageContainer(eng::Node* node) { m_pImageContainer = node; }
    void SetTextNode(eng::Node* node) { m_pTextNode = node; }
    void SetTextContainer(eng::ui::ScrollView* view) { m_pTextContainer = view; }
    void SetContentType(int kind);
    void SetStrNoticeUrl(const std::string& text) { m_strNoticeUrl = text; }
    void SetStrContentUrl(const std::string& text) { m_strContentUrl = text; }
    void SetStrBtnInfo(const std::string& text) { m_strBtnInfo = text; }
    void SetStrTitle(const std::string& text) { m_strTitle = text; }
    void SetContentInfo(int kind, const std::string& noticeUrl, const std::string& contentUrl,
                        const std::string& clickArea, const std::string& title);
    void RemoveImgContainer();
    void RemoveTextContainer();
    void RemoveAllContainer();
    void DrawContent();
    void DrawImageContent();
    void DrawTextContent();
    void DrawTextTitle();
    void SetClickRect();
    void SetState(int state) { m_iState = state; }
    void AddImageContent();
    void AddTextContent();
    void OnBtnGoto(eng::Ref* sender);

    void SetGotoCallback(const std::function<void()>& callback) { m_gotoCallback = callback; }
    int GetState() const { return m_iState; }
    int GetContentType() const { return m_iContentType; }
    eng::ui::Button* GetGotoButton() const { return m_pBtnGoto; }
    eng::Node* GetImageInner() const { return m_pImageInner; }
    // The name the picture is stored under; empty when the downloader would refuse it.
    std::string PictureName() const;

private:
    // Starts the download of the current picture; false when it cannot be queued.
    bool QueueDownload();
    // The stored picture of the current address, or "" when there is no such file.
    std::string StoredPicture() const;

    eng::Node* m_pImageContainer = nullptr;
    eng::Node* m_pTextNode = nullptr;
    eng::ui::Text* m_pTextTitle = nullptr;
    eng::ui::ScrollView* m_pTextContainer = nullptr;
    eng::Node* m_pBtnContainer = nullptr;
    eng::ui::Button* m_pBtnGoto = nullptr;
    eng::Node* m_pImageInner = nullptr;
    int m_iContentType = 0;
    std::string m_strBtnInfo;
    std::string m_strNoticeUrl;
    std::string m_strContentUrl;
    std::string m_strTitle;
    int m_iClickRect[4] = {0, 0, 0, 0};
    bool m_bImageShown = false;
    int m_iState = kWaiting;
    std::function<void()> m_gotoCallback;
};
