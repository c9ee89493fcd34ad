/*
 * Shows progress as a number of lit segments. SetProgressBG lays out the background segments,
 * onEnter puts a hidden fill into each, and SetProgress shows the first ones. The segments and the
 * fill picture must therefore be set before the node enters.
 */
#include "scene/VexaProgressBar2.h"

#include "engine/2d/Scale9Sprite.h"

VexaProgressBar2* VexaProgressBar2::create()
{
    auto* bar = new VexaProgressBar2();
    bar->init();
    bar->autorelease();
    return bar;
}

void VexaProgressBar2::SetProgressBG(const std::string& frame, const eng::Rect& capInsets, const eng::Size& size,
                                     int n)
{
    for (eng::Scale9Sprite* segment : m_vcProgressBG)
        segment->removeFromParent();
    m_vcProgressBG.clear();
    m_iSegmentCount = n > 0 ? n : 0;
    if (m_iSegmentCount == 0)
        return;
    // Each share of the width gives up one gap: 100 points in 5 segments makes them 18 wide,
    // starting at 0, 20, 40, 60 and 80. The last gap stays empty, so the row ends at 98.
    m_sizeSegment = eng::Size(size.width / static_cast<float>(n) - kSegmentGap, size.height);
    for (int i = 0; i < n; ++i) {
        eng::Scale9Sprite* segment = eng::Scale9Sprite::createWithSpriteFrameName(frame, capInsets);
        if (!segment)
            segment = eng::Scale9Sprite::create(); // a missing picture still keeps the layout
        segment->setAnchorPoint(eng::Vec2(0, 0.5f));
        segment->setPreferredSize(m_sizeSegment);
        segment->setPosition((m_sizeSegment.width + kSegmentGap) * static_cast<float>(i), 0);
        addChild(segment, 0);
        m_vcProgressBG.push_back(segment);
    }
}

void VexaProgressBar2::SetProgressRes(const std::string& frame, const eng::Rect& capInsets)
{
    m_strProgressRes = frame;
    m_rectCapInsets = capInsets;
}

// Rebuilds the fills on each entry, all hidden, so SetProgress has to be called again afterwards.
void VexaProgressBar2::onEnter()
{
    eng::Node::onEnter();
    for (eng::Scale9Sprite* fill : m_vcProgress)
        fill->removeFromParent();
    m_vcProgress.clear();
    for (eng::Scale9Sprite* segment : m_vcProgressBG) {
        eng::Scale9Sprite* fill = eng::Scale9Sprite::createWithSpriteFrameName(m_strProgressRes, m_rectCapInsets);
        if (!fill)
            fill = eng::Scale9Sprite::create();
        fill->setAnchorPoint(eng::Vec2(0, 0));
        // Together with the position (2, 4) this leaves a margin of 2 at the left, right and top
        // and 4 at the bottom.
        fill->setPreferredSize(eng::Size(m_sizeSegment.width - 4, m_sizeSegment.height - 6));
        fill->setPosition(2, 4);
        fill->setVisible(false);
        segment->addChild(fill, 1);
        m_vcProgress.push_back(fill);
    }
}

void VexaProgressBar2::SetProgress(int k)
{
    for (std::size_t i = 0; i < m_vcProgress.size(); ++i)
        m_vcProgress[i]->setVisible(static_cast<int>(i) < k);
}

void VexaProgressBar2::SetProgressGray(bool gray)
{
    for (eng::Scale9Sprite* fill : m_vcProgress)
        fill->setState(gray ? eng::Scale9Sprite::State::GRAY : eng::Scale9Sprite::State::NORMAL);
}
