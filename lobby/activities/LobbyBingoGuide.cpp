// The bingo window's newbie guide: a pointing hand and a dark mask with a hole over the first ready
// cell, then a second mask over the line rewards.
#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/DrawNode.h"
#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "framework/QZGameBaseText.h"
#include "lobby/activities/BingoRecord.h"
#include "lobby/activities/LobbyBingoLayer.h"
#include "lobby/activities/LobbyBingoTaskItem.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
using eng::ui::ImageView;
using eng::ui::Widget;

const eng::Color4B kGuideTextColor(48, 46, 140, 255);
} // namespace

// Starts the guide while no cell is claimed and ends its first step after the first claim. It can
// be called repeatedly: an existing hand stops a second guide from being built.
void LobbyBingoLayer::CheckTaskHandTips()
{
    bool anyClaimed = false;
    for (int i = 0; i < bingo::kCells; ++i)
        anyClaimed = anyClaimed || IsClaimedAt(i);
    if (anyClaimed) {
        // Hiding the hand along with starting the timer makes this happen once, however many
        // claims follow.
        if (m_pHandAni && m_pHandAni->isVisible()) {
            SetTimer(kGuideTimer, 0.5f, 1);
            m_pHandAni->setVisible(false);
        }
        return;
    }
    if (m_pHandAni || !m_pImgCenterBg)
        return;
    for (int i = 0; i < bingo::kCells; ++i) {
        LobbyBingoTaskItem* cell = GetTaskItem(i);
        // A visible claim mark means the cell is ready; the lowest such index gets the guide.
        if (!cell || !cell->GetClaimMark() || !cell->GetClaimMark()->isVisible())
            continue;
        m_pHandAni = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_shouzhi.skel",
                                                                    "lobby/bingo/eff_spine_a_shouzhi.atlas");
        if (!m_pHandAni)
            return;
        m_pHandAni->setName("guideHand");
        m_pHandAni->setAnimation(0, "wait", true);
        // Cell and hand have different parents, so the position goes through world space into that
        // of the hand's parent.
        m_pHandAni->setPosition(
            m_pImgCenterBg->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition())));
        m_pImgCenterBg->addChild(m_pHandAni, 100);
        // Must be set before InitNewBieUI, which finds the guided cell through this index.
        m_iGuideCellIndex = i;
        // The global orders lift the cell above nodes of lower order, with the hand at 110 over
        // the cell at 100.
        cell->setGlobalZOrder(100);
        m_pHandAni->setGlobalZOrder(110);
        InitNewBieUI();
        return;
    }
}

// Given in the space of m_pImgLeftBottom, the node that also holds the masks, so a hole can be
// placed from it directly. The origin stands for a missing cell or node.
eng::Vec2 LobbyBingoLayer::GuideCellPosition() const
{
    LobbyBingoTaskItem* cell = GetTaskItem(m_iGuideCellIndex);
    if (!cell || !m_pImgLeftBottom)
        return eng::Vec2();
    return m_pImgLeftBottom->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()));
}

eng::ui::Button* LobbyBingoLayer::ClearButton(const eng::Size& size, const char* name)
{
    auto* button = eng::ui::Button::create("images/null.png", "", "");
    button->setName(name);
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setAnchorPoint(eng::Vec2(0, 0));
    // Touches stop here, so nothing beneath the button reacts. With the anchor at its lower left
    // corner, the button can be placed at a hole's origin and cover it exactly.
    button->setSwallowTouches(true);
    return button;
}

// The stencil is inverted, so the dark layer is drawn everywhere except in the hole.
// m_pImgLeftBottom must exist; both guide steps check it before calling.
eng::ClippingNode* LobbyBingoLayer::MakeGuideMask(const eng::Rect& hole)
{
    const eng::Size area = VisibleArea();
    eng::DrawNode* stencil = eng::DrawNode::create();
    stencil->setName("maskHole");
    stencil->drawSolidRect(hole.origin, eng::Vec2(hole.getMaxX(), hole.getMaxY()), eng::Color4F(1, 1, 1, 1));
    eng::ClippingNode* mask = eng::ClippingNode::create(stencil);
    mask->setName("guideMask");
    mask->setInverted(true);
    mask->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 180), area.width, area.height));
    m_pImgLeftBottom->addChild(mask, 99);
    return mask;
}

void LobbyBingoLayer::AddGuideTexts(int first, int count)
{
    const eng::Size area = VisibleArea();
    if (!m_pGuideImg) {
        m_pGuideImg = ImageView::create("Vexa_game_guide.png", Widget::TextureResType::PLIST);
        m_pGuideImg->setName("guideImg");
        m_pGuideImg->setAnchorPoint(eng::Vec2(0, 0));
        m_pImgLeftBottom->addChild(m_pGuideImg, 100);
        // Addresses of the member pointers, so that the loop fills the members themselves; the
        // three lines end up at heights 120, 80 and 40.
        eng::Label** labels[] = {&m_pGuideText1, &m_pGuideText2, &m_pGuideText3};
        for (int i = 0; i < 3; ++i) {
            *labels[i] = eng::Label::createWithSystemFont("", "Arial", 26);
            (*labels[i])->setName("guideText" + std::to_string(i + 1));
            (*labels[i])->setTextColor(kGuideTextColor);
            (*labels[i])->setAnchorPoint(eng::Vec2(0, 0.5f));
            (*labels[i])->setPosition(eng::Vec2(30, 120 - 40.0f * i));
            m_pGuideImg->addChild(*labels[i]);
        }
    }
    m_pGuideImg->setPosition(eng::Vec2(area.width / 2 - 46, 150));
    m_pGuideImg->setVisible(true);
    eng::Label* labels[] = {m_pGuideText1, m_pGuideText2, m_pGuideText3};
    // Lines beyond the count are blanked: the first step shows texts 603 and 604 with an empty
    // third line, the second shows 605 to 607.
    for (int i = 0; i < 3; ++i)
        labels[i]->setString(i < count ? QZGameBaseText::GetText(first + i) : "");
}

void LobbyBingoLayer::InitNewBieUI()
{
    LobbyBingoTaskItem* cell = GetTaskItem(m_iGuideCellIndex);
    if (!cell || !m_pImgLeftBottom)
        return;
    const eng::Vec2 at = GuideCellPosition();
    const eng::Rect hole(at.x - kCellWidth / 2, at.y - kCellHeight / 2, kCellWidth, kCellHeight);
    m_pGuideMask = MakeGuideMask(hole);
    AddGuideTexts(603, 2);
    // Added before the hole's button, which therefore lies on top: a tap in the hole reaches the
    // cell and a tap elsewhere is swallowed.
    m_pGuideMask->addChild(ClearButton(VisibleArea(), "guideBlock"));
    eng::ui::Button* tap = ClearButton(hole.size, "guideHole");
    tap->setPosition(hole.origin);
    tap->addClickEventListener([this](eng::Ref*) {
        // The cell is looked up when the tap comes, so no pointer to it is held in the meantime.
        if (LobbyBingoTaskItem* guided = GetTaskItem(m_iGuideCellIndex))
            guided->ClickFinishTask();
    });
    m_pGuideMask->addChild(tap);
}

void LobbyBingoLayer::SetNewBieStep2()
{
    if (!m_pImgLeftBottom)
        return;
    // Takes the first step's two buttons away with their mask; the text image is a sibling and is
    // reused.
    if (m_pGuideMask)
        m_pGuideMask->removeFromParent();
    const eng::Size area = VisibleArea();
    // A band of 700 by 118 centred on the guided cell's height; in an area 1280 wide it runs from
    // x = 90 to 790.
    const eng::Rect hole(area.width / 2 - 550, GuideCellPosition().y - 59, 700, 118);
    m_pGuideMask = MakeGuideMask(hole);
    AddGuideTexts(605, 3);
    // Covers the whole area, so a tap anywhere, the hole included, hides the mask and texts and
    // ends the guide.
    eng::ui::Button* done = ClearButton(area, "guideContinue");
    done->addClickEventListener([this](eng::Ref*) {
        m_pGuideMask->setVisible(false);
        m_pGuideImg->setVisible(false);
    });
    m_pGuideMask->addChild(done);
    ImageView* next = ImageView::create("common_continue.png", Widget::TextureResType::PLIST);
    next->setName("guideContinueImg");
    next->setPosition(eng::Vec2(area.width / 2, 70));
    m_pGuideMask->addChild(next);
}
