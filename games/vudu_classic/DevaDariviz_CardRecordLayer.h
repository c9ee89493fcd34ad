#pragma once

#include <string>

#include "scene/BaseView.h"

class QZIGameCallBack;

namespace eng {
class EventCustom;
namespace ui {
class Button;
class ImageView;
class Layout;
} // namespace ui
} // namespace eng

namespace ns_vudu_classic {

// The card counter: a button that opens a panel with one marker per card of the deck; a
// marker stays visible while the player has not seen its card (own hand, plays, own draws).
class DevaDariviz_CardRecordLayer : public BaseView {
public:
    static constexpr const char* kLayout = "csb/VuduC_CardRecordLayer.csb";

    DevaDariviz_CardRecordLayer();
    static DevaDariviz_CardRecordLayer* create();

    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;
    const char* GetLogClassName() const override { return "DevaDariviz_CardRecordLayer"; }

    virtual void loadRes() {}
    virtual void setShowLayer();
    virtual void setHideLayer();
    virtual void onRefreshCardNums(eng::EventCustom*) {}
    virtual void refreshAllCard();
    virtual void setCardNums(int card, int count);
    virtual void adaptUI();
    virtual void initPanelCard();
    virtual void initMaskLayer();
    virtual void onHideLayer(eng::Ref* sender);

    void OnClickRecord(eng::Ref* sender);
    void onEventHideLayer(eng::EventCustom* event);
    void AddEventListener() {}
    void OneGameReset();

    // The marker of a card, or null when the grid has none.
    eng::Node* GetMarker(int card) const;
    bool IsOpen() const;
    eng::ui::Button* GetRecordButton() const { return m_pBtnRecord; }
    eng::ui::ImageView* GetPanel() const { return m_pImgRecord; }

    QZIGameCallBack* m_pCallBack = nullptr;

private:
    eng::ui::Button* m_pBtnRecord = nullptr;
    eng::ui::ImageView* m_pImgRecord = nullptr;
    eng::ui::Layout* m_pPanelCard = nullptr;
    eng::ui::Button* m_pMask = nullptr;
};

} // namespace ns_vudu_classic
