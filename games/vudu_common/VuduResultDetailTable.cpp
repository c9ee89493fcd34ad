/*
 * Builds the detail table over a result screen and fills its row nodes from the entries a game
 * supplies through ResultRows. The constructor loads the layout and adds the dim layer; showResult
 * then stores the outcome, wires the close button and calls showRank and showEnterAni. The layout
 * carries the victory look, so the code repaints pictures and texts only for a defeat. showResult
 * has to wait until the subclass is constructed, because ResultRows is pure virtual here.
 */
#include "games/vudu_common/VuduResultDetailTable.h"

#include <cstdio>
#include <cstring>

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/vudu_common/VuduResultText.h"
#include "games/vudu_common/VuduUiHelpers.h"

namespace ns_vudu_common {

namespace {

const eng::Color3B kRowColour(22, 55, 138);
const eng::Color3B kHeaderColour(151, 208, 255);

using ui::child;
using ui::numbered;
using ui::paint;
using ui::nickName;

// Swaps the picture of a nine-slice image and keeps its cap insets.
void repaint(eng::Node* node, const std::string& frame)
{
    // The insets are read before the new picture is loaded and written back afterwards, so the
    // nine-slice borders stay the same whatever the load does to them.
    auto* image = dynamic_cast<eng::ui::ImageView*>(node);
    if (!image)
        return;
    const eng::Rect insets = image->getCapInsets();
    image->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
    image->setCapInsets(insets);
}

} // namespace

// Only the pointer to the name is kept, so the string must outlive the window. It is set before
// loadRes, which already logs with it.
VuduResultDetailTable::VuduResultDetailTable(const char* logName) : m_szLogName(logName)
{
    init();
    loadRes();
    initMaskLayer();
    FormatLog("initBaseInfo");
}

void VuduResultDetailTable::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "GAME", "VUDU", m_szLogName, text.c_str());
}

void VuduResultDetailTable::loadRes()
{
    FormatLog("loadRes");
    loadCsb(kLayout);
}

void VuduResultDetailTable::initMaskLayer()
{
    // The 150 is also the opacity that showEnterAni fades to; the order -1 keeps the layer behind
    // the layout.
    m_pMaskLayer = ui::createDimLayer("maskLayer", 150);
    addChild(m_pMaskLayer, -1);
}

void VuduResultDetailTable::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
}

void VuduResultDetailTable::onExit() { BaseView::onExit(); }

eng::Node* VuduResultDetailTable::GetPanel() const { return child(m_pImgCenter, "imgContentBg"); }

void VuduResultDetailTable::showResult(bool win)
{
    FormatLog("showResult");
    // Stored first, since showRank and fillRow pick pictures and colours by it.
    m_bWin = win;
    eng::Node* panel = GetPanel();
    if (auto* close = dynamic_cast<eng::ui::Button*>(child(panel, "btnClose"))) {
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
        if (!win) {
            if (auto* picture = dynamic_cast<eng::ui::ImageView*>(close->getChildByName("Image_2")))
                picture->loadTexture("Vudu_Fail_close.png", eng::ui::Widget::TextureResType::PLIST);
        }
    }
    if (!win) {
        eng::Node* title = child(panel, "imgTitle");
        for (int i = 0; i <= 3; ++i) {
            paint(child(title, numbered("txtTitleName_%d", i)), kHeaderColour, true);
            if (auto* line = dynamic_cast<eng::ui::ImageView*>(child(title, numbered("imgLine_%d", i))))
                line->loadTexture("Vudu_Fail_detail_line.png", eng::ui::Widget::TextureResType::PLIST);
        }
    }
    showRank();
    showEnterAni();
}

void VuduResultDetailTable::showRank()
{
    FormatLog("showRank");
    eng::Node* panel = GetPanel();
    if (!m_bWin) {
        if (auto* background = dynamic_cast<eng::ui::ImageView*>(child(panel, "imgDetailBg"))) {
            repaint(background, "Vudu_Fail_detail_bg.png");
            background->setContentSize(eng::Size(936, 520));
        }
    }
    const std::vector<VuduResultRow> rows = ResultRows();
    // Walks the row nodes, not the entries. With 3 entries img_Rank_3 is taken out of the panel,
    // and a fifth entry would not be shown. A removed node is not found again, so a later call
    // cannot bring back a row for a longer list.
    for (std::size_t i = 0; i < kMaxRows; ++i) {
        eng::Node* row = child(panel, numbered("img_Rank_%d", int(i)));
        if (!row)
            continue;
        if (i >= rows.size()) {
            row->setVisible(false);
            row->removeFromParent();
            continue;
        }
        fillRow(row, rows[i]);
    }
}

void VuduResultDetailTable::fillRow(eng::Node* row, const VuduResultRow& entry)
{
    row->setVisible(true);
    row->setCascadeOpacityEnabled(true);
    ui::addUserIcon(child(row, "imgPlyIcon"), entry.player, 66,
                    m_bWin ? "Vudu_Victory_rank_bk.png" : "Vudu_Fail_rank_bk.png", 0.79f, -1);
    if (auto* name = dynamic_cast<eng::ui::Text*>(child(row, "txtName"))) {
        name->setString(nickName(entry.player));
        BaseFunc::CutTTFWidth(name, 170);
    }
    if (auto* coin = dynamic_cast<eng::ui::Text*>(child(row, "txtCoin"))) {
        if (m_fCoinFontSize > 0)
            coin->setFontSize(m_fCoinFontSize);
        coin->setString(BaseFunc::GetMoneyString(entry.winCoins, 0, true, ','));
    }
    if (auto* score = dynamic_cast<eng::ui::Text*>(child(row, "txtScore")))
        score->setString(numbered("%d", entry.score));
    if (!m_bWin) {
        for (const char* text : {"txtName", "txtCoin", "txtScore"})
            paint(child(row, text), kRowColour, true);
        repaint(child(row, "imgDefaultBg"), "Vudu_Fail_detail_list.png");
    }
    // Client seat 1 is the own player; its marker gets the defeat picture before it is made
    // visible.
    if (entry.clientSeat == 1) {
        eng::Node* mine = child(row, "imgMineBg");
        if (!m_bWin)
            repaint(mine, "Vudu_Fail_detail_select.png");
        if (mine)
            mine->setVisible(true);
    }
    eng::Node* hand = child(row, "imgHand");
    if (hand) {
        // Card sprites are added as children below, and cascading makes them follow the tint and
        // opacity of the hand.
        hand->setCascadeColorEnabled(true);
        hand->setCascadeOpacityEnabled(true);
    }
    // The score decides, not the number of cards: a score of 0 shows the "imgCheckUp" mark and
    // adds no cards. Otherwise up to 24 cards are added, which is two full rows of 12.
    if (entry.score != 0) {
        if (hand)
            hand->addChild(CreateResultCardRow(entry.cards, kMaxShownCards));
    } else if (eng::Node* checkUp = child(row, "imgCheckUp")) {
        checkUp->setVisible(true);
    }
}

void VuduResultDetailTable::showEnterAni()
{
    // The layer was created at its final opacity, so it is set back to 0 before the fade. Without
    // a root node the fade still runs and only the layout's timeline is left out.
    m_pMaskLayer->setOpacity(0);
    m_pMaskLayer->runAction(eng::FadeTo::create(1.0f / 6, 150));
    if (!m_pRootNode)
        return;
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
        m_pRootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void VuduResultDetailTable::onBtnClickClose(eng::Ref*)
{
    FormatLog("onBtnClickClose");
    // Kept as the last step: if the parent held the last reference, this object is gone afterwards
    // and no member may be touched.
    removeFromParent();
}

} // namespace ns_vudu_common
