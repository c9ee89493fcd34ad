#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Types.h"
#include "framework/TKGameLayer.h"
#include "scene/ViewMgr.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
namespace ui {
class ImageView;
}
} // namespace eng

// Base of every window: layout loading centred on the design area, edge images pinned to the
// visible area, named custom-event listeners, the request time-out (timer 999) and the common
// first step of every web reply.
class BaseView : public TKGameLayer {
public:
    static constexpr int kRequestTimerId = 999;
    static constexpr int kTopZOrder = 10086;
    static constexpr int kLoginAgainCode = 107;
    // Result code given to a reply shorter than its 4-byte result code.
    static constexpr int kShortReplyCode = -1;

    explicit BaseView(bool keepLandscape = false);
    ~BaseView() override;

    virtual eng::Node* loadCsb(const std::string& path);
    virtual void initBaseUI();
    using TKGameLayer::onEnter;
    virtual void onEnter(ViewData data);
    virtual eng::Node* getRootNode() { return m_pRootNode; }
    virtual void FormatLog(const std::string& text);
    void FormatLog(const char* text) override { FormatLog(std::string(text ? text : "")); }
    const char* GetLogClassName() const override { return "BaseView"; }

    void onAddLocalEventListener(const std::string& name, const std::function<void(eng::EventCustom*)>& callback);
    void onRemoveLocalLogicEventListener();
    void StartRequestTimer(int seconds);

    void OnTimer(int id) override;
    void CallBackAsyncHttpRes(char* reply, int length, char* url, int msgType, int transportCode) override;
    void onExit() override;

    bool IsRequestPending() const { return m_bRequestPending; }
    void SetShowErrorToast(bool show) { m_bShowErrorToast = show; }
    std::size_t GetListenerCount() const { return m_mapLocalEventListener.size(); }

    static eng::Size s_designSize;
    static eng::Size s_maxSize;

protected:
    // The visible area on which the edge images are pinned.
    eng::Size VisibleArea() const;
    // Forgets the layout and its edge images once they left with the view's children (an exit):
    // a view that loads its layout again on entry finds none.
    void ForgetLayout();

    eng::Node* m_pRootNode = nullptr;
    eng::ui::ImageView* m_pImgLeftTop = nullptr;
    eng::ui::ImageView* m_pImgLeftMiddle = nullptr;
    eng::ui::ImageView* m_pImgLeftBottom = nullptr;
    eng::ui::ImageView* m_pImgRightTop = nullptr;
    eng::ui::ImageView* m_pImgRightMiddle = nullptr;
    eng::ui::ImageView* m_pImgRightBottom = nullptr;
    eng::ui::ImageView* m_pImgCenterBottom = nullptr;
    eng::ui::ImageView* m_pImgCenterTop = nullptr;
    eng::ui::ImageView* m_pImgCenter = nullptr;
    std::map<std::string, eng::EventListenerCustom*> m_mapLocalEventListener;
    bool m_bShowErrorToast = true;
    bool m_bRequestPending = false;
    bool m_bKeepLandscape = false;

private:
    void ShowLoginAgainBox(const std::string& text);
};
