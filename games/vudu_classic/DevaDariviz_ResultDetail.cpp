#include "games/vudu_classic/DevaDariviz_ResultDetail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_classic/DevaDariviz_UiHelpers.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_classic {

namespace {

const eng::Color4B kRowColour(22, 55, 138, 255);
const eng::Color4B kHeaderColour(151, 208, 255, 255);

using ui::child;

std::string numbered(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}

void shade(eng::Node* node, const eng::Color4B& colour)
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(node)) {
        text->setTextColor(colour);
        text->enableShadow(colour, eng::Size(0.5f, 0.5f), 0);
    }
}

// Swaps the picture of a nine-slice image and keeps its cap insets.
void repaint(eng::Node* node, const std::string& frame)
{
    auto* image = dynamic_cast<eng::ui::ImageView*>(node);
    if (!image)
        return;
    const eng::Rect insets = image->getCapInsets();
    image->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
    image->setCapInsets(insets);
}

} // namespace

DevaDariviz_ResultDetail::DevaDariviz_ResultDetail()
{
    init();
    loadRes();
    initMaskLayer();
    FormatLog("initBaseInfo");
}

DevaDariviz_ResultDetail* DevaDariviz_ResultDetail::create()
{
    auto* detail = new DevaDariviz_ResultDetail();
    detail->autorelease();
    return detail;
}

void DevaDariviz_ResultDetail::FormatLog(const std::string& text)
{
    eng::log("[%s][%s][%s] %s", "GAME", "VUDU", "DevaDariviz_ResultDetail", text.c_str());
}

void DevaDariviz_ResultDetail::loadRes()
{
    FormatLog("loadRes");
    loadCsb(kLayout);
}

void DevaDariviz_ResultDetail::initMaskLayer()
{
    m_pMaskLayer = ui::createDimLayer("maskLayer", 150);
    addChild(m_pMaskLayer, -1);
}

void DevaDariviz_ResultDetail::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
}

void DevaDariviz_ResultDetail::onExit() { BaseView::onExit(); }

eng::Node* DevaDariviz_ResultDetail::GetPanel() const { return child(m_pImgCenter, "imgContentBg"); }

void DevaDariviz_ResultDetail::showResult(bool win)
{
    FormatLog("showResult");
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
            shade(child(title, numbered("txtTitleName_%d", i)), kHeaderColour);
            if (auto* line = dynamic_cast<eng::ui::ImageView*>(child(title, numbered("imgLine_%d", i))))
                line->loadTexture("Vudu_Fail_detail_line.png", eng::ui::Widget::TextureResType::PLIST);
        }
    }
    showRank();
    showEnterAni();
}

void DevaDariviz_ResultDetail::showRank()
{
    FormatLog("showRank");
    eng::Node* panel = GetPanel();
    if (!m_bWin) {
        if (auto* background = dynamic_cast<eng::ui::ImageView*>(child(panel, "imgDetailBg"))) {
            repaint(background, "Vudu_Fail_detail_bg.png");
            background->setContentSize(eng::Size(936, 520));
        }
    }
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    for (int i = 0; i <= 3; ++i) {
        eng::Node* row = child(panel, numbered("img_Rank_%d", i));
        if (!row)
            continue;
        if (table->m_vcResult.size() < std::size_t(i + 1)) {
            row->setVisible(false);
            row->removeFromParent();
            continue;
        }
        const VuduResultItem& item = table->m_vcResult[std::size_t(i)];
        row->setVisible(true);
        row->setCascadeOpacityEnabled(true);
        const int clientSeat = table->GetClientPosFormMyServerPos(int(item.uSeat));
        const QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
        ui::addUserIcon(child(row, "imgPlyIcon"), player, 66,
                        m_bWin ? "Vudu_Victory_rank_bk.png" : "Vudu_Fail_rank_bk.png", 0.79f, -1);
        if (auto* name = dynamic_cast<eng::ui::Text*>(child(row, "txtName"))) {
            name->setString(player ? std::string(player->szNickName,
                                                 strnlen(player->szNickName, sizeof(player->szNickName)))
                                   : std::string());
            BaseFunc::CutTTFWidth(name, 170);
        }
        if (auto* coin = dynamic_cast<eng::ui::Text*>(child(row, "txtCoin")))
            coin->setString(BaseFunc::GetMoneyString(item.lWinCoins, 0, true, ','));
        if (auto* score = dynamic_cast<eng::ui::Text*>(child(row, "txtScore")))
            score->setString(numbered("%d", item.iScore));
        if (!m_bWin) {
            for (const char* text : {"txtName", "txtCoin", "txtScore"})
                shade(child(row, text), kRowColour);
            repaint(child(row, "imgDefaultBg"), "Vudu_Fail_detail_list.png");
        }
        if (clientSeat == 1) {
            eng::Node* mine = child(row, "imgMineBg");
            if (!m_bWin)
                repaint(mine, "Vudu_Fail_detail_select.png");
            if (mine)
                mine->setVisible(true);
        }
        eng::Node* hand = child(row, "imgHand");
        if (hand) {
            hand->setCascadeColorEnabled(true);
            hand->setCascadeOpacityEnabled(true);
        }
        if (item.iScore != 0) {
            std::vector<signed char> cards;
            for (signed char card : item.cCards) {
                if (card < 0)
                    break;
                cards.push_back(card);
            }
            std::sort(cards.begin(), cards.end(), std::greater<signed char>());
            if (hand) {
                eng::Node* cardRow = DevaDariviz_ResultLayer::CreateCardRow(cards, 24);
                cardRow->setName("cardRow");
                hand->addChild(cardRow);
            }
        } else if (eng::Node* checkUp = child(row, "imgCheckUp")) {
            checkUp->setVisible(true);
        }
    }
}

void DevaDariviz_ResultDetail::showEnterAni()
{
    m_pMaskLayer->setOpacity(0);
    m_pMaskLayer->runAction(eng::FadeTo::create(1.0f / 6, 150));
    if (!m_pRootNode)
        return;
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
        m_pRootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void DevaDariviz_ResultDetail::onBtnClickClose(eng::Ref*)
{
    FormatLog("onBtnClickClose");
    removeFromParent();
}

} // namespace ns_vudu_classic
