/*
 * Declares a bar whose progress is a count of lit segments, not a percentage. Fills exist once the
 * node has entered, and SetProgress and SetProgressGray act on those.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"

namespace eng {
class Scale9Sprite;
}

// A segmented bar: n equal background segments 2 points apart; progress k lights the first k.
class VexaProgressBar2 : public eng::Node {
public:
    static constexpr float kSegmentGap = 2;

    static VexaProgressBar2* create();

    void onEnter() override;

    void SetProgressBG(const std::string& frame, const eng::Rect& capInsets, const eng::Size& size, int n);
    void SetProgressRes(const std::string& frame, const eng::Rect& capInsets);
    void SetProgress(int k);
    void SetProgressGray(bool gray);

    int GetSegmentCount() const { return m_iSegmentCount; }
    const std::vector<eng::Scale9Sprite*>& GetProgress() const { return m_vcProgress; }
    const std::vector<eng::Scale9Sprite*>& GetProgressBG() const { return m_vcProgressBG; }

private:
    int m_iSegmentCount = 0;
    // In segment order: onEnter makes entry i a child of m_vcProgressBG[i].
    std::vector<eng::Scale9Sprite*> m_vcProgress;
    std::vector<eng::Scale9Sprite*> m_vcProgressBG;
    std::string m_strProgressRes;
    eng::Rect m_rectCapInsets;
    // Size of one segment with the gap already taken off; onEnter derives the fill size from it.
    eng::Size m_sizeSegment;
};
