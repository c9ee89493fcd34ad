/*
 * Fills the result screen from the results in the shared table object. onEnter finds the common
 * nodes and then splits by mode: mode 1 fills the offline ranking directly, while otherwise the
 * base class runs the online page through the overrides defined here. On both paths the own entry
 * and m_bWin have to be settled first, because colours, pictures, titles and the crown all depend
 * on them. The page is left by "again" or by the mode selection, and both handlers keep the layer
 * alive until the tap has been handled.
 */
#include "games/vudu_classic/DevaDariviz_ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_ResultDetail.h"
#include "games/vudu_common/VuduResultCards.h"
#include "games/vudu_common/VuduResultText.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_classic {

namespace ui = ns_vudu_common::ui;

// Index 0 colours the names, index 1 the scores and the column headers.
const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcSPWinColor = {{141, 34, 15}, {141, 34, 15}};
const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcSPLoseColor = {{22, 55, 138}, {22, 55, 138}};

namespace {

using ui::child;
using ui::showNode;
using ui::nickName;
using ui::showFrame;

using ui::childAs;
using ui::numbered;
using ui::paint;


} // namespace

DevaDariviz_ResultLayer::DevaDariviz_ResultLayer() : VuduResultScreen(100, kLayout, nullptr)
{
    m_fBingoIconY = 20;
}

// The layer comes back autoreleased; the parent it is added to keeps it alive.
DevaDariviz_ResultLayer* DevaDariviz_ResultLayer::create()
{
    auto* layer = new DevaDariviz_ResultLayer();
    layer->autorelease();
    return layer;
}

std::string DevaDariviz_ResultLayer::CardPicture(int card) { return ns_vudu_common::ResultCardPicture(card); }

eng::Node* DevaDariviz_ResultLayer::CreateCardRow(std::vector<signed char> cards, std::size_t maxCards)
{
    return ns_vudu_common::CreateResultCardRow(std::move(cards), maxCards);
}

QZA_TableInfo* DevaDariviz_ResultLayer::ResultTable() const { return DevaDariviz_TableInfo::sharedVuduCTableInfo(); }

void DevaDariviz_ResultLayer::sendLog(const char* event, int value) const
{
    // The local string must outlive the call below, which gets a bare pointer into it.
    const std::string games = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    HttpMgr::getInstance()->SendBehaviourLog(event, 202, 100, value, 0, "", games.c_str(), "", "", "");
}

void DevaDariviz_ResultLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    // The nodes must be found before either page is filled; the page methods work on the pointers
    // set here.
    initCommonUI();
    showEnterAni();
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    if (table->m_iMode == 1) {
        showSingleResult();
        return;
    }
    showOnlineResult();
    initBingoButton();
}

void DevaDariviz_ResultLayer::initCommonUI()
{
    m_pNodeOnline = child(m_pImgCenter, "nodeOnline");
    m_pNodeSingle = child(m_pImgCenter, "nodeSingle");
    // Both pages start hidden, and the one that fits the mode is switched on later by initSingleUI
    // or initOlineUI.
    showNode(m_pNodeOnline, false);
    showNode(m_pNodeSingle, false);
    findCommonNodes();
    m_pBtnAgainSingle = childAs<eng::ui::Button>(m_pImgCenter, "btnPlayAgainSingle");
    m_pBtnModeSingle = childAs<eng::ui::Button>(m_pImgCenter, "btnSelectModeSingle");
    m_pBtnExit = childAs<eng::ui::Button>(m_pImgRightTop, "btnExit");
    if (m_pBtnAgainSingle)
        m_pBtnAgainSingle->addClickEventListener([this](eng::Ref* sender) { onBtnClickAgain(sender); });
    if (m_pBtnModeSingle)
        m_pBtnModeSingle->addClickEventListener([this](eng::Ref* sender) { onBtnClickModeSelect(sender); });
    // A button that the layout lacks stays null and is skipped, here and in the loop below.
    for (eng::ui::Button* button : {m_pBtnAgain, m_pBtnAgainSingle, m_pBtnModeSingle, m_pBtnExit})
        if (button)
            button->setPressedActionEnabled(true);
    for (eng::ui::Button* button : {m_pBtnAgainSingle, m_pBtnModeSingle})
        if (button)
            button->setLocalZOrder(999);
}

void DevaDariviz_ResultLayer::findOwnResult()
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    // Cleared first, so that an entry from an earlier search cannot survive when no match is
    // found.
    m_stOwnResult = VuduResultItem();
    // A watcher has no entry: the all-zero copy stands for it.
    for (const VuduResultItem& item : table->m_vcResult) {
        // Results carry server seats; after conversion the own player is client seat 1.
        if (table->GetClientPosFormMyServerPos(int(item.uSeat)) == 1) {
            m_stOwnResult = item;
            return;
        }
    }
}

// ---------------------------------------------------------------- offline page

void DevaDariviz_ResultLayer::showSingleResult()
{
    showNode(child(m_pImgLeftBottom, "btnExchange"), false);
    // The own entry comes first, since m_bWin is derived from it and everything below picks its
    // look by m_bWin. With no own entry the rank is 0 and the page takes the defeat look.
    findOwnResult();
    m_bWin = m_stOwnResult.iRank == 1;
    initSingleUI();
    initSpineNode();
    playLayoutTimeline(kLayout);
    if (m_bWin)
        initSPWinStyle();
    else
        initSPLoseStyle();
    playResultVoice();
    if (m_pTitleSpine) {
        // Old tracks are dropped, then the title plays once and its second animation is queued to
        // loop.
        m_pTitleSpine->clearTracks();
        m_pTitleSpine->setAnimation(0, m_bWin ? "victory_title" : "fail_title", false);
        m_pTitleSpine->addAnimation(0, m_bWin ? "victory_title2" : "fail_title2", true);
        m_pTitleSpine->setVisible(true);
    }
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcSPWinColor : m_vcSPLoseColor;
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    // The row count is capped at the table's limit, however many results are stored.
    const int rows = int(std::min<std::size_t>(table->m_vcResult.size(), DevaDariviz_TableInfo::kMaxResultEntries));
    int previousScore = 0;
    int rank = 0;
    for (int r = 1; r <= rows; ++r) {
        const VuduResultItem& item = table->m_vcResult[std::size_t(r - 1)];
        fillSingleRow(r, item);
        // Equal neighbouring scores share a rank and the next score takes the following number: 0,
        // 5, 5, 12 gives ranks 1, 2, 2, 3. This relies on equal scores standing next to each other
        // in the list; the entry's own iRank is not used for the picture.
        if (r > 1 && item.iScore == previousScore)
            rank = previousScore == 0 ? 1 : rank;
        else
            ++rank;
        previousScore = item.iScore;
        showFrame(child(m_pNodeSingle, numbered("sprRank%d", r)), numbered("Vudu_Victory_rank0%d.png", rank));
    }
    // Hides the unused rows: with two results, rows 3 and 4 and their rank pictures disappear.
    for (int r = rows + 1; r <= 4; ++r) {
        showNode(child(m_pNodeSingle, numbered("nodePlayerInfo%d", r)), false);
        showNode(child(m_pNodeSingle, numbered("sprRank%d", r)), false);
    }
    for (const char* header : {"Rank", "Name", "Score", "Cards"})
        paint(childAs<eng::ui::Text>(m_pNodeSingle, header), colours[1], false);
    for (int i = 1; i <= 3; ++i) {
        eng::Node* line = child(m_pNodeSingle, numbered("line%d", i));
        // The third separator is dropped in a two-player game.
        const bool shown = i < 3 || table->m_iSinglePlayerNum != 2;
        showNode(line, shown);
        if (shown)
            showFrame(line, m_bWin ? "Vudu_Victory_line01.png" : "Vudu_Fail_line01.png");
    }
    showExitButton();
    // The online "again" button gives way to the two buttons of the offline page.
    showNode(m_pBtnAgain, false);
    showNode(m_pBtnAgainSingle, true);
    showNode(m_pBtnModeSingle, true);
}

void DevaDariviz_ResultLayer::initSingleUI()
{
    showNode(m_pNodeSingle, true);
    showNode(m_pNodeOnline, false);
}

// Fills one row of the offline ranking with avatar, name, score and left-over cards. The row
// number is 1-based and m_bWin must already be set, as it selects colours and frames.
void DevaDariviz_ResultLayer::fillSingleRow(int r, const VuduResultItem& item)
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcSPWinColor : m_vcSPLoseColor;
    eng::Node* row = child(m_pNodeSingle, numbered("nodePlayerInfo%d", r));
    if (!row)
        return;
    const QZA_PlayerNode* player =
        table->GetClientPlayer(table->GetClientPosFormMyServerPos(int(item.uSeat)));
    // An empty seat is treated like user id 0 and gets the name "User".
    const int userId = player ? player->iUserID : 0;
    eng::Node* head = child(row, "nodeHead");
    if (head) {
        // Clears whatever the head node held, so filling the row again does not stack avatars.
        head->removeAllChildren();
        // A robot's avatar is put together from local sprites: frame, mask, then the robot icon on
        // top. A sprite whose frame is not found is left out.
        if (userId == kRobotUserId) {
            for (const auto& part : {std::make_pair(m_bWin ? "Vudu_Victory_rank_bk.png" : "Vudu_Fail_rank_bk.png", 0.6f),
                                     std::make_pair("Vudu_game_head_mask.png", 0.5f)}) {
                if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(part.first)) {
                    sprite->setScale(part.second);
                    head->addChild(sprite);
                }
            }
            if (eng::Sprite* robot = eng::Sprite::createWithSpriteFrameName("Vudu_game_icon_robot.png")) {
                robot->setScale(0.33f);
                const eng::Size size = head->getContentSize();
                // The icon sits in the middle of the head node, 3 units lower.
                robot->setPosition(eng::Vec2(size.width / 2, size.height / 2 - 3));
                head->addChild(robot);
            }
        } else {
            ui::addUserIcon(head, player, 55, m_bWin ? "Vudu_Victory_tx_bk.png" : "Vudu_Fail_tx_bk.png", 10.0f / 21);
        }
    }
    if (auto* name = childAs<eng::ui::Text>(row, "textName")) {
        std::string text = userId == 0 ? "User" : userId == kRobotUserId ? "Robot" : nickName(player);
        // The fixed names "User" and "Robot" are exempt from shortening; only real nicknames are
        // cut.
        if (userId != 0 && userId != kRobotUserId)
            text = BaseFunc::getInstance()->CutTextNum(text, 6);
        name->setString(text);
        paint(name, colours[0], false);
    }
    if (auto* score = childAs<eng::ui::Text>(row, "textScore")) {
        score->setString(std::to_string(item.iScore));
        paint(score, colours[1], false);
    }
    const std::vector<signed char> cards = ns_vudu_common::SortedResultCards(item.cCards, 24);
    eng::Node* cardNode = child(row, "nodeCard");
    // The first row with no cards left shows the check-up tag in place of a card row. Any other
    // row gets a card row, even for an empty hand.
    if (r == 1 && cards.empty()) {
        if (eng::Node* tag = child(row, "sprCheckUpTag")) {
            showFrame(tag, "Vudu_checkup.png");
            tag->setVisible(true);
        }
    } else if (cardNode) {
        eng::Node* cardRow = CreateCardRow(cards, 24);
        cardRow->setName("cardRow");
        cardNode->addChild(cardRow);
    }
    row->setVisible(true);
}

// ---------------------------------------------------------------- online page

int64_t DevaDariviz_ResultLayer::findOwnChange()
{
    // Besides returning the coin change this stores the own entry, which playCommonEnterAni and
    // playKingAni read later.
    findOwnResult();
    return m_stOwnResult.lWinCoins;
}

void DevaDariviz_ResultLayer::fillOnlinePanels()
{
    // Number of the next free panel for another player. fillOnlineHead advances it, but not for
    // the own entry: with the own player second of three, the others take panels 1 and 2 and the
    // loop below hides panel 3.
    int head = 1;
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::size_t entries = std::min<std::size_t>(table->m_vcResult.size(), DevaDariviz_TableInfo::kMaxResultEntries);
    for (std::size_t i = 0; i < entries; ++i)
        fillOnlineHead(head, table->m_vcResult[i]);
    for (int h = head; h <= 3; ++h)
        showNode(child(m_pNodeOnline, numbered("nodeHead%d", h)), false);
}

void DevaDariviz_ResultLayer::onOnlineResultShown()
{
    showNode(m_pBtnAgainSingle, false);
    showNode(m_pBtnModeSingle, false);
    // The crown was created invisible while the panels were filled; it appears now that the page
    // is up.
    playKingAni();
}

void DevaDariviz_ResultLayer::initOlineUI()
{
    showNode(m_pNodeOnline, true);
    showNode(m_pNodeSingle, false);
    // The button and the two coin labels stay null until this runs. fillOnlineHead, applyStyle and
    // playBgEnterAni skip missing labels, so the page has to be set up before they are of use.
    m_pBtnDetail = childAs<eng::ui::Button>(m_pNodeOnline, "btnDetail");
    if (m_pBtnDetail) {
        m_pBtnDetail->setPressedActionEnabled(true);
        m_pBtnDetail->addClickEventListener([this](eng::Ref* sender) { onBtnClickDetail(sender); });
    }
    m_pSelfCoin = childAs<eng::ui::TextBMFont>(m_pNodeOnline, "fntSelfCoin");
    m_pSelfCoinUp = childAs<eng::ui::TextBMFont>(m_pNodeOnline, "fntSelfCoinUp");
    initExchangeButton();
}

// Fills the own panel or the next side panel with one result. h is the number of the side panel to
// use and moves on when another player has been placed.
void DevaDariviz_ResultLayer::fillOnlineHead(int& h, const VuduResultItem& item)
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcOLWinColor : m_vcOLLoseColor;
    const int clientSeat = table->GetClientPosFormMyServerPos(int(item.uSeat));
    const bool own = clientSeat == 1;
    const QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    eng::Node* head = own ? child(m_pNodeOnline, "nodeSelfHead") : child(m_pNodeOnline, numbered("nodeHead%d", h));
    // A missing panel skips the entry and leaves h unchanged.
    if (!head)
        return;
    if (own)
        showNode(child(m_pNodeOnline, "nodeSelfKing"), m_bWin);
    else
        head->setVisible(true);
    const char* frame = own ? (m_bWin ? "Vudu_Victory_tx_bk.png" : "Vudu_Fail_tx_bk.png")
                            : (m_bWin ? "Vudu_Victory_rank_bk.png" : "Vudu_Fail_rank_bk.png");
    ui::addUserIcon(own ? head : child(head, "nodeHead"), player, own ? 114 : 88, frame, 1);
    // The own score and check-up tag hang directly under the online page, those of the others
    // inside their panel.
    auto* score = childAs<eng::ui::Text>(own ? m_pNodeOnline : head, own ? "txtSelfScore" : "textScore");
    eng::Node* checkUp = child(own ? m_pNodeOnline : head, "sprCheckUp");
    // A score of 0 is shown as the check-up tag instead of a number, so exactly one of the two is
    // visible.
    if (item.iScore != 0) {
        if (score) {
            score->setVisible(true);
            score->setString(std::to_string(item.iScore));
            paint(score, own ? colours[0] : colours[2], !own);
        }
        showNode(checkUp, false);
    } else {
        showNode(score, false);
        showNode(checkUp, true);
    }
    const std::string change = BaseFunc::GetMoneyString(item.lWinCoins, 0, true, ',');
    if (own) {
        // Both labels carry the same text.
        for (eng::ui::TextBMFont* label : {m_pSelfCoin, m_pSelfCoinUp})
            if (label)
                label->setString(change);
    } else {
        if (auto* coin = childAs<eng::ui::TextBMFont>(head, "fntCoin")) {
            coin->setString(change);
            coin->setColor(colours[3]);
        }
        if (auto* name = childAs<eng::ui::Text>(head, "textName")) {
            name->setString(nickName(player));
            // Limits the nickname to a width of 113, so it must come after the text has been set.
            BaseFunc::CutTTFWidth(name, 113);
            paint(name, colours[1], true);
        }
        showFrame(child(head, "imgLine"), m_bWin ? "Vudu_Victory_line01.png" : "Vudu_Fail_line01.png");
    }
    // One crown at most is placed: on the own head after a victory, otherwise on side panel 1 if
    // that player has rank 1. A winner in panel 2 or 3 gets none.
    if (item.iRank == 1) {
        if (m_bWin && own)
            setSpineKingNode(child(m_pNodeOnline, "nodeSelfKing"));
        else if (!m_bWin && !own && h == 1)
            setSpineKingNode(child(head, "nodeHeadKing"));
    }
    // Stays last, because the crown check above still needs the number of the panel just filled.
    if (!own)
        ++h;
}

void DevaDariviz_ResultLayer::setSpineKingNode(eng::Node* node)
{
    if (!node)
        return;
    // There is one crown on the page, so an earlier one is taken off before the new one is made.
    if (m_pKingSpine)
        m_pKingSpine->removeFromParent();
    m_pKingSpine = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, false);
    if (!m_pKingSpine)
        return;
    m_pKingSpine->setName("kingSpine");
    m_pKingSpine->clearTracks();
    // Hidden until playKingAni starts it. The node it is added to holds it; m_pKingSpine is just a
    // pointer to it.
    m_pKingSpine->setVisible(false);
    node->addChild(m_pKingSpine);
}

void DevaDariviz_ResultLayer::showDetailButton()
{
    // The picture follows m_bWin, so the outcome must be known by now.
    showFrame(child(m_pBtnDetail, "sprDetail"), m_bWin ? "Vudu_Victory_detail.png" : "Vudu_Fail_detail.png");
    showNode(m_pBtnDetail, true);
}

// ---------------------------------------------------------------- styles and skeletons

void DevaDariviz_ResultLayer::applyStyle(bool online, bool win)
{
    // The offline page is done after its background; the coin fonts below belong to labels of the
    // online page.
    applyBackgroundStyle(win, online ? "bg01.png" : "bg02.png");
    if (!online)
        return;
    const char* font = win ? "images/font/Vudu_gold_num2.fnt" : "images/font/Vudu_gold_num1.fnt";
    for (eng::ui::TextBMFont* label : {m_pSelfCoin, m_pSelfCoinUp})
        if (label)
            label->setFntFile(font);
}

// The two online variants are hooks of the base class; the two offline ones are called by
// showSingleResult.
void DevaDariviz_ResultLayer::initOLWinStyle() { applyStyle(true, true); }
void DevaDariviz_ResultLayer::initOLLoseStyle() { applyStyle(true, false); }
void DevaDariviz_ResultLayer::initSPWinStyle() { applyStyle(false, true); }
void DevaDariviz_ResultLayer::initSPLoseStyle() { applyStyle(false, false); }

void DevaDariviz_ResultLayer::playCommonEnterAni()
{
    playBgEnterAni();
    // A match that is not won but costs no coins gets the draw title: a change of -50 gives
    // "fail_title", a change of 0 "draw_title".
    playCommonSpines(m_bWin ? "victory_title" : m_stOwnResult.lWinCoins < 0 ? "fail_title" : "draw_title");
}

void DevaDariviz_ResultLayer::playBgEnterAni()
{
    playLayoutTimeline(kLayout);
    eng::Node* gold = child(m_pNodeOnline, "sprGold");
    if (!gold)
        return;
    // Default place, used when there is no coin label to align with.
    eng::Vec2 target(110, 98);
    if (m_pSelfCoin)
        target.x = m_pSelfCoin->getPositionX() - m_pSelfCoin->getContentSize().width / 2 - 30 -
                   gold->getContentSize().width / 2;
    gold->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::MoveTo::create(0, target)));
}

void DevaDariviz_ResultLayer::playKingAni()
{
    // No crown animation when the own coins did not change, which includes a watcher, or when no
    // crown was placed.
    if (m_stOwnResult.lWinCoins == 0 || !m_pKingSpine)
        return;
    m_pKingSpine->setScale(m_stOwnResult.lCoins < 0 ? 0.7f : 1.0f);
    // The opening animation plays once, then "king" loops.
    m_pKingSpine->setAnimation(0, "king2", false);
    m_pKingSpine->addAnimation(0, "king", true);
    m_pKingSpine->setVisible(true);
}

// ---------------------------------------------------------------- buttons

void DevaDariviz_ResultLayer::onBtnClickAgain(eng::Ref*)
{
    // Lets the first tap through alone, so the callback cannot start the next match twice.
    if (m_bContinued)
        return;
    m_bContinued = true;
    AudioMgr::getInstance()->playButton(0);
    // Holds the layer through the callback and the removal, either of which could release the last
    // reference while this method still runs. The autorelease at the end balances it.
    retain();
    if (m_pCallBack)
        m_pCallBack->CallBackContinue();
    removeFromParent();
    autorelease(); // the pressed button is a child: the layer goes once the tap is handled
}

void DevaDariviz_ResultLayer::onBtnClickModeSelect(eng::Ref*)
{
    // The same hold as in onBtnClickAgain: the event's listeners and the removal may both let go
    // of the layer.
    retain();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("VuducShowSingleSelect", nullptr);
    removeFromParent();
    autorelease(); // the pressed button is a child: the layer goes once the tap is handled
}

void DevaDariviz_ResultLayer::onBtnClickDetail(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_matchinfo", 0);
    // The countdown is stopped before the table opens, so it cannot run out underneath while the
    // player is reading.
    stopCountdown();
    auto* detail = DevaDariviz_ResultDetail::create();
    // The table is autoreleased, and adding it here is what keeps it alive.
    addChild(detail);
    detail->showResult(m_bWin);
}

} // namespace ns_vudu_classic
