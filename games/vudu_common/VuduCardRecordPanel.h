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

namespace ns_vudu_common {

// The card counter of a Vudu table: a button that opens a panel with one marker per card of the
// deck; a marker stays visible while the player has not seen its card.
class VuduCardRecordPanel : public BaseView {
public:
    explicit VuduCardRecordPanel(const std::string& layout);

    void onEnter() override;
    void onExit() override;
    using BaseView::FormatLog;
    void FormatLog(const std::string& text) override;

    virtual void loadRes() {}
    virtual void setShowLayer();
    virtual void setHideLayer();
    virtual void onRefreshCardNums(eng::EventCustom*) {}
    virtual void refreshAllCard() = 0;
    virtual void setCardNums(int card, int count);
    virtual void adaptUI();
    virtual void initPanelCard();
    virtual void initMaskLayer();
    virtual void onHideLayer(eng::Ref* sender);

    void OnClickRecord(eng::Ref* sender);
    void onEventHideLayer(eng::EventCustom* event);
    void AddEventListener() {}
    // Every marker of the grid shows again.
    void OneGameReset();

    // The marker of a card, or null when the grid has none.
    eng::Node* GetMarker(int card) const;
    // A marker of the grid by its name.
    eng::Node* GetMarker(const std::string& name) const;
    bool IsOpen() const;
    eng::ui::Button* GetRecordButton() const { return m_pBtnRecord; }
    eng::ui::ImageView* GetPanel() const { return m_pImgRecord; }

    QZIGameCallBack* m_pCallBack = nullptr;

protected:
    // The name of the marker of a card byte.
    virtual std::string MarkerName(int card) const { return "cardnum_" + std::to_string(card); }
    // The behaviour log of a tap on the record button.
    virtual void LogRecordTap(bool opening) = 0;
    // The record button gets press scaling.
    virtual bool ScalesRecordButton() const { return false; }

private:
    std::string m_strLayout;
    eng::ui::Button* m_pBtnRecord = nullptr;
    eng::ui::ImageView* m_pImgRecord = nullptr;
    eng::ui::Layout* m_pPanelCard = nullptr;
    eng::ui::Button* m_pMask = nullptr;
};

} // namespace ns_vudu_common
