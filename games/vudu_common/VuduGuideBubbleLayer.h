#pragma once

#include <string>
#include <vector>

#include "scene/BaseView.h"

namespace eng::ui {
class ImageView;
class Text;
} // namespace eng::ui

namespace ns_vudu_common {

// The speech bubble of a Vudu newbie guide: a figure ("imgPosRole" in "imgStep_1") with lines
// of text ("txtDesc_<n>" in "imgPosWord") that slides in from the right while it fades in.
class VuduGuideBubbleLayer : public BaseView {
public:
    static constexpr float kRoleX = 586;
    static constexpr float kSlideSeconds = 0.2f;

    explicit VuduGuideBubbleLayer(const std::string& layout);

    eng::ui::ImageView* GetRole() const { return m_pImgRole; }
    // The n-th line of the bubble; null when the layout has none.
    eng::ui::Text* GetDesc(std::size_t n) const { return n < m_vcDesc.size() ? m_vcDesc[n] : nullptr; }

protected:
    // Finds the bubble (hidden) and its first `lines` texts; false without a bubble.
    bool FindBubble(std::size_t lines);
    // The bubble shows and slides in from the right, transparent at first.
    void SlideInBubble();
    void SetDesc(std::size_t n, const std::string& text);

    eng::ui::ImageView* m_pImgRole = nullptr;
    std::vector<eng::ui::Text*> m_vcDesc;
};

} // namespace ns_vudu_common
