#include "games/vudu_classic/DevaDariviz_ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/table_frame/QZIGameCallBack.h"
#include "games/vudu_classic/DevaDariviz_ResultDetail.h"
#include "games/vudu_classic/DevaDariviz_UiHelpers.h"
#include "lobby/LobbyServices.h"
#include "scene/QZ_CommonRedPoint.h"
#include "scene/SkeletonAnimationExtends.h"
#include "scene/VexaUserIcon.h"

namespace ns_vudu_classic {

const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcOLWinColor = {
    {141, 34, 15}, {128, 28, 11}, {217, 33, 25}, {64, 104, 214}};
const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcOLLoseColor = {
    {22, 55, 138}, {22, 55, 138}, {217, 33, 25}, {64, 104, 214}};
const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcSPWinColor = {{141, 34, 15}, {141, 34, 15}};
const std::vector<eng::Color3B> DevaDariviz_ResultLayer::m_vcSPLoseColor = {{22, 55, 138}, {22, 55, 138}};

namespace {

constexpr float kCountTxtX = 173;

using ui::child;
using ui::showFrame;

template <typename T>
T* childAs(eng::Node* parent, const std::string& name)
{
    return dynamic_cast<T*>(child(parent, name));
}

std::string numbered(const char* format, int n)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, n);
    return text;
}

eng::Color4B opaque(const eng::Color3B& c) { return eng::Color4B(c.r, c.g, c.b, 255); }

void paint(eng::ui::Text* text, const eng::Color3B& colour, bool shadow)
{
    if (!text)
        return;
    text->setTextColor(opaque(colour));
    if (shadow)
        text->enableShadow(opaque(colour), eng::Size(0.5f, 0.5f), 0);
}

void showNode(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// The card bytes of an entry up to the first negative one, highest first.
std::vector<signed char> sortedCards(const VuduResultItem& item, std::size_t maxBytes)
{
    std::vector<signed char> cards;
    for (std::size_t i = 0; i < maxBytes && i < sizeof(item.cCards); ++i) {
        if (item.cCards[i] < 0)
            break;
        cards.push_back(item.cCards[i]);
    }
    std::sort(cards.begin(), cards.end(), std::greater<signed char>());
    return cards;
}

std::string nickName(const QZA_PlayerNode* player)
{
    if (!player)
        return std::string();
    return std::string(player->szNickName, strnlen(player->szNickName, sizeof(player->szNickName)));
}

void fadeInLater(eng::Node* node)
{
    node->setOpacity(0);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeIn::create(1.0f / 6)));
}

} // namespace

DevaDariviz_ResultLayer::DevaDariviz_ResultLayer()
{
    init();
    AddPlist(kWinSheet);
    AddPlist(kLoseSheet);
    loadCsb(kLayout);
}

DevaDariviz_ResultLayer* DevaDariviz_ResultLayer::create()
{
    auto* layer = new DevaDariviz_ResultLayer();
    layer->autorelease();
    return layer;
}

eng::Node* DevaDariviz_ResultLayer::FindNode(const std::string& name) const { return ui::findNode(m_pRootNode, name); }

std::string DevaDariviz_ResultLayer::CardPicture(int card)
{
    return numbered("vudu_result_card%d.png", card >= 71 ? 70 : card);
}

eng::Node* DevaDariviz_ResultLayer::CreateCardRow(std::vector<signed char> cards, std::size_t maxCards)
{
    if (cards.size() > maxCards)
        cards.resize(maxCards);
    auto* row = eng::Node::create();
    const bool twoRows = cards.size() > 12;
    for (std::size_t k = 0; k < cards.size(); ++k) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(CardPicture(cards[k]));
        if (!sprite)
            continue;
        sprite->setScale(twoRows ? 0.5f : 0.6f);
        const float y = twoRows ? (k < 12 ? 12.0f : -12.0f) : 0.0f;
        sprite->setPosition(eng::Vec2(float(k % 12) * 20, y));
        row->addChild(sprite);
    }
    return row;
}

void DevaDariviz_ResultLayer::sendLog(const char* event, int value) const
{
    const std::string games = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    HttpMgr::getInstance()->SendBehaviourLog(event, 202, 100, value, 0, "", games.c_str(), "", "", "");
}

void DevaDariviz_ResultLayer::onEnter()
{
    BaseView::onEnter(ViewData());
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

void DevaDariviz_ResultLayer::onExit()
{
    if (eng::Node* bingo = getChildByName(kBingoName)) {
        if (LobbyServices::Get().closeBingo)
            LobbyServices::Get().closeBingo(bingo);
        else
            bingo->removeFromParent();
    }
    BaseView::onExit();
}

void DevaDariviz_ResultLayer::initCommonUI()
{
    m_pNodeOnline = child(m_pImgCenter, "nodeOnline");
    m_pNodeSingle = child(m_pImgCenter, "nodeSingle");
    showNode(m_pNodeOnline, false);
    showNode(m_pNodeSingle, false);
    m_pLeftBg = child(m_pImgCenter, "vuduLeftBg");
    m_pImgRole = childAs<eng::ui::ImageView>(m_pLeftBg, "imgRole");
    m_pImgDescLine = childAs<eng::ui::ImageView>(m_pLeftBg, "imgDescLIne");
    for (eng::ui::ImageView* image : {m_pImgRole, m_pImgDescLine})
        if (image)
            image->ignoreContentAdaptWithSize(true);
    m_pRightBg = child(m_pImgCenter, "vuduRightBg");
    m_pRightBottomBg = child(m_pRightBg, "vuduRightBottomBg");
    m_pTitleHolder = child(m_pImgCenter, "nodeTitleSpine");
    m_pLightBg = child(m_pImgCenter, "vuduLightBg");
    m_pLeftLightNode = child(m_pImgLeftTop, "nodeLeftLight");
    m_pRightLightNode = child(m_pImgRightTop, "nodeRightLight");
    m_pBtnAgain = childAs<eng::ui::Button>(m_pImgCenter, "btnPlayAgain");
    m_pCountLabel = childAs<eng::ui::TextBMFont>(child(m_pBtnAgain, "sprCountTime"), "fntCountTime");
    m_pBtnAgainSingle = childAs<eng::ui::Button>(m_pImgCenter, "btnPlayAgainSingle");
    m_pBtnModeSingle = childAs<eng::ui::Button>(m_pImgCenter, "btnSelectModeSingle");
    m_pBtnExit = childAs<eng::ui::Button>(m_pImgRightTop, "btnExit");
    if (m_pBtnAgain)
        m_pBtnAgain->addClickEventListener([this](eng::Ref* sender) { onClickAgain(sender); });
    if (m_pBtnAgainSingle)
        m_pBtnAgainSingle->addClickEventListener([this](eng::Ref* sender) { onBtnClickAgain(sender); });
    if (m_pBtnModeSingle)
        m_pBtnModeSingle->addClickEventListener([this](eng::Ref* sender) { onBtnClickModeSelect(sender); });
    for (eng::ui::Button* button : {m_pBtnAgain, m_pBtnAgainSingle, m_pBtnModeSingle, m_pBtnExit})
        if (button)
            button->setPressedActionEnabled(true);
    for (eng::ui::Button* button : {m_pBtnAgainSingle, m_pBtnModeSingle})
        if (button)
            button->setLocalZOrder(999);
}

void DevaDariviz_ResultLayer::showEnterAni()
{
    m_pDimLayer = ui::createDimLayer("dimLayer", 0);
    addChild(m_pDimLayer, -1);
    m_pDimLayer->runAction(eng::FadeTo::create(2.0f / 15, 180));
}

void DevaDariviz_ResultLayer::findOwnResult()
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    m_stOwnResult = VuduResultItem();
    // A watcher has no entry: the all-zero copy stands for it.
    for (const VuduResultItem& item : table->m_vcResult) {
        if (table->GetClientPosFormMyServerPos(int(item.uSeat)) == 1) {
            m_stOwnResult = item;
            return;
        }
    }
}

void DevaDariviz_ResultLayer::playResultVoice()
{
    const int n = std::rand() % 2 + 1;
    AudioMgr::getInstance()->playVoiceEffect(numbered(m_bWin ? "voice_vudu_win%d.mp3" : "voice_vudu_lose%d.mp3", n));
}

// ---------------------------------------------------------------- offline page

void DevaDariviz_ResultLayer::showSingleResult()
{
    showNode(child(m_pImgLeftBottom, "btnExchange"), false);
    findOwnResult();
    m_bWin = m_stOwnResult.iRank == 1;
    initSingleUI();
    initSpineNode();
    if (m_pRootNode) {
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
            m_pRootNode->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
        }
    }
    if (m_bWin)
        initSPWinStyle();
    else
        initSPLoseStyle();
    playResultVoice();
    if (m_pTitleSpine) {
        m_pTitleSpine->clearTracks();
        m_pTitleSpine->setAnimation(0, m_bWin ? "victory_title" : "fail_title", false);
        m_pTitleSpine->addAnimation(0, m_bWin ? "victory_title2" : "fail_title2", true);
        m_pTitleSpine->setVisible(true);
    }
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcSPWinColor : m_vcSPLoseColor;
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const int rows = int(std::min<std::size_t>(table->m_vcResult.size(), DevaDariviz_TableInfo::kMaxResultEntries));
    int previousScore = 0;
    int rank = 0;
    for (int r = 1; r <= rows; ++r) {
        const VuduResultItem& item = table->m_vcResult[std::size_t(r - 1)];
        fillSingleRow(r, item);
        if (r > 1 && item.iScore == previousScore)
            rank = previousScore == 0 ? 1 : rank;
        else
            ++rank;
        previousScore = item.iScore;
        showFrame(child(m_pNodeSingle, numbered("sprRank%d", r)), numbered("Vudu_Victory_rank0%d.png", rank));
    }
    for (int r = rows + 1; r <= 4; ++r) {
        showNode(child(m_pNodeSingle, numbered("nodePlayerInfo%d", r)), false);
        showNode(child(m_pNodeSingle, numbered("sprRank%d", r)), false);
    }
    for (const char* header : {"Rank", "Name", "Score", "Cards"})
        paint(childAs<eng::ui::Text>(m_pNodeSingle, header), colours[1], false);
    for (int i = 1; i <= 3; ++i) {
        eng::Node* line = child(m_pNodeSingle, numbered("line%d", i));
        const bool shown = i < 3 || table->m_iSinglePlayerNum != 2;
        showNode(line, shown);
        if (shown)
            showFrame(line, m_bWin ? "Vudu_Victory_line01.png" : "Vudu_Fail_line01.png");
    }
    showExitButton();
    showNode(m_pBtnAgain, false);
    showNode(m_pBtnAgainSingle, true);
    showNode(m_pBtnModeSingle, true);
}

void DevaDariviz_ResultLayer::showExitButton()
{
    if (!m_pBtnExit)
        return;
    m_pBtnExit->setVisible(true);
    m_pBtnExit->addClickEventListener([this](eng::Ref* sender) { onBtnClickReturn(sender); });
}

void DevaDariviz_ResultLayer::initSingleUI()
{
    showNode(m_pNodeSingle, true);
    showNode(m_pNodeOnline, false);
}

void DevaDariviz_ResultLayer::fillSingleRow(int r, const VuduResultItem& item)
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcSPWinColor : m_vcSPLoseColor;
    eng::Node* row = child(m_pNodeSingle, numbered("nodePlayerInfo%d", r));
    if (!row)
        return;
    const QZA_PlayerNode* player =
        table->GetClientPlayer(table->GetClientPosFormMyServerPos(int(item.uSeat)));
    const int userId = player ? player->iUserID : 0;
    eng::Node* head = child(row, "nodeHead");
    if (head) {
        head->removeAllChildren();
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
                robot->setPosition(eng::Vec2(size.width / 2, size.height / 2 - 3));
                head->addChild(robot);
            }
        } else {
            ui::addUserIcon(head, player, 55, m_bWin ? "Vudu_Victory_tx_bk.png" : "Vudu_Fail_tx_bk.png", 10.0f / 21);
        }
    }
    if (auto* name = childAs<eng::ui::Text>(row, "textName")) {
        std::string text = userId == 0 ? "User" : userId == kRobotUserId ? "Robot" : nickName(player);
        if (userId != 0 && userId != kRobotUserId)
            text = BaseFunc::getInstance()->CutTextNum(text, 6);
        name->setString(text);
        paint(name, colours[0], false);
    }
    if (auto* score = childAs<eng::ui::Text>(row, "textScore")) {
        score->setString(std::to_string(item.iScore));
        paint(score, colours[1], false);
    }
    const std::vector<signed char> cards = sortedCards(item, 24);
    eng::Node* cardNode = child(row, "nodeCard");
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

void DevaDariviz_ResultLayer::showOnlineResult()
{
    findOwnResult();
    m_bWin = m_stOwnResult.lWinCoins >= 1;
    const bool draw = m_stOwnResult.lWinCoins == 0;
    initOlineUI();
    initSpineNode();
    sendLog("over_result", m_bWin ? 1 : draw ? 2 : 0);
    if (m_bWin)
        initOLWinStyle();
    else
        initOLLoseStyle();
    playResultVoice();

    int head = 1;
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::size_t entries = std::min<std::size_t>(table->m_vcResult.size(), DevaDariviz_TableInfo::kMaxResultEntries);
    for (std::size_t i = 0; i < entries; ++i)
        fillOnlineHead(head, table->m_vcResult[i]);
    for (int h = head; h <= 3; ++h)
        showNode(child(m_pNodeOnline, numbered("nodeHead%d", h)), false);

    showExitButton();
    showNode(m_pBtnAgain, true);
    showNode(m_pBtnAgainSingle, false);
    showNode(m_pBtnModeSingle, false);
    if (m_bAutoContinue) {
        m_iCountdown = kCountdownSeconds;
        if (m_pCountLabel)
            m_pCountLabel->setString(BaseFunc::GetMoneyString(m_iCountdown, 0, false, ','));
        SetTimer(kCountdownTimer, 1.0f, -1);
    } else {
        stopCountdown();
    }
    showDetailButton();
    playCommonEnterAni();
    playKingAni();
}

void DevaDariviz_ResultLayer::initOlineUI()
{
    showNode(m_pNodeOnline, true);
    showNode(m_pNodeSingle, false);
    m_pBtnDetail = childAs<eng::ui::Button>(m_pNodeOnline, "btnDetail");
    if (m_pBtnDetail) {
        m_pBtnDetail->setPressedActionEnabled(true);
        m_pBtnDetail->addClickEventListener([this](eng::Ref* sender) { onBtnClickDetail(sender); });
    }
    m_pSelfCoin = childAs<eng::ui::TextBMFont>(m_pNodeOnline, "fntSelfCoin");
    m_pSelfCoinUp = childAs<eng::ui::TextBMFont>(m_pNodeOnline, "fntSelfCoinUp");
    initExchangeButton();
}

void DevaDariviz_ResultLayer::fillOnlineHead(int& h, const VuduResultItem& item)
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcOLWinColor : m_vcOLLoseColor;
    const int clientSeat = table->GetClientPosFormMyServerPos(int(item.uSeat));
    const bool own = clientSeat == 1;
    const QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    eng::Node* head = own ? child(m_pNodeOnline, "nodeSelfHead") : child(m_pNodeOnline, numbered("nodeHead%d", h));
    if (!head)
        return;
    if (own)
        showNode(child(m_pNodeOnline, "nodeSelfKing"), m_bWin);
    else
        head->setVisible(true);
    const char* frame = own ? (m_bWin ? "Vudu_Victory_tx_bk.png" : "Vudu_Fail_tx_bk.png")
                            : (m_bWin ? "Vudu_Victory_rank_bk.png" : "Vudu_Fail_rank_bk.png");
    ui::addUserIcon(own ? head : child(head, "nodeHead"), player, own ? 114 : 88, frame, 1);
    auto* score = childAs<eng::ui::Text>(own ? m_pNodeOnline : head, own ? "txtSelfScore" : "textScore");
    eng::Node* checkUp = child(own ? m_pNodeOnline : head, "sprCheckUp");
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
            BaseFunc::CutTTFWidth(name, 113);
            paint(name, colours[1], true);
        }
        showFrame(child(head, "imgLine"), m_bWin ? "Vudu_Victory_line01.png" : "Vudu_Fail_line01.png");
    }
    if (item.iRank == 1) {
        if (m_bWin && own)
            setSpineKingNode(child(m_pNodeOnline, "nodeSelfKing"));
        else if (!m_bWin && !own && h == 1)
            setSpineKingNode(child(head, "nodeHeadKing"));
    }
    if (!own)
        ++h;
}

void DevaDariviz_ResultLayer::setSpineKingNode(eng::Node* node)
{
    if (!node)
        return;
    if (m_pKingSpine)
        m_pKingSpine->removeFromParent();
    m_pKingSpine = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, false);
    if (!m_pKingSpine)
        return;
    m_pKingSpine->setName("kingSpine");
    m_pKingSpine->clearTracks();
    m_pKingSpine->setVisible(false);
    node->addChild(m_pKingSpine);
}

void DevaDariviz_ResultLayer::showDetailButton()
{
    showFrame(child(m_pBtnDetail, "sprDetail"), m_bWin ? "Vudu_Victory_detail.png" : "Vudu_Fail_detail.png");
    showNode(m_pBtnDetail, true);
}

void DevaDariviz_ResultLayer::stopCountdown()
{
    KillTimer(kCountdownTimer);
    showNode(child(m_pBtnAgain, "sprCountTime"), false);
    if (eng::Node* txt = child(m_pBtnAgain, "txt"))
        txt->setPositionX(kCountTxtX);
}

// ---------------------------------------------------------------- styles and skeletons

void DevaDariviz_ResultLayer::applyStyle(bool online, bool win)
{
    const char* look = win ? "Vudu_Victory_" : "Vudu_Fail_";
    const std::string prefix(look);
    showFrame(m_pLeftBg, prefix + "bg.png");
    showFrame(m_pRightBottomBg, prefix + "bg03.png");
    showFrame(m_pImgRole, prefix + "role.png");
    showFrame(m_pImgDescLine, prefix + "line.png");
    showFrame(m_pRightBg, prefix + (online ? "bg01.png" : "bg02.png"));
    initResultBGLightSprite(win);
    showNode(m_pLeftLightNode, win);
    showNode(m_pRightLightNode, win);
    if (!online)
        return;
    const char* font = win ? "images/font/Vudu_gold_num2.fnt" : "images/font/Vudu_gold_num1.fnt";
    for (eng::ui::TextBMFont* label : {m_pSelfCoin, m_pSelfCoinUp})
        if (label)
            label->setFntFile(font);
}

void DevaDariviz_ResultLayer::initOLWinStyle() { applyStyle(true, true); }
void DevaDariviz_ResultLayer::initOLLoseStyle() { applyStyle(true, false); }
void DevaDariviz_ResultLayer::initSPWinStyle() { applyStyle(false, true); }
void DevaDariviz_ResultLayer::initSPLoseStyle() { applyStyle(false, false); }

void DevaDariviz_ResultLayer::initResultBGLightSprite(bool win)
{
    showFrame(m_pLightBg, win ? "Vudu_Victory_light01.png" : "Vudu_Fail_light01.png");
}

SkeletonAnimationExtends* DevaDariviz_ResultLayer::createSpine(eng::Node* parent, const eng::Vec2& position)
{
    if (!parent)
        return nullptr;
    SkeletonAnimationExtends* spine = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, false);
    if (!spine)
        return nullptr;
    spine->setPosition(position);
    spine->setVisible(false);
    parent->addChild(spine);
    return spine;
}

void DevaDariviz_ResultLayer::initSpineNode()
{
    const eng::Vec2 glow(0, 25);
    if (!m_pTitleSpine)
        m_pTitleSpine = createSpine(m_pTitleHolder, eng::Vec2(0, 0));
    if (!m_pGlowSpine)
        m_pGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pLeftGlowSpine)
        m_pLeftGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pRightGlowSpine)
        m_pRightGlowSpine = createSpine(m_pImgCenter, glow);
    if (!m_pBurstSpine)
        m_pBurstSpine = createSpine(m_pImgCenter, glow);
    if (!m_pRightLightSpine)
        m_pRightLightSpine = createSpine(m_pRightLightNode, eng::Vec2(94, 0));
    if (!m_pLeftLightSpine) {
        m_pLeftLightSpine = createSpine(m_pLeftLightNode, eng::Vec2(94, 0));
        if (m_pLeftLightNode)
            m_pLeftLightNode->setScaleX(-1);
    }
    const float width = eng::Director::getInstance()->getWinSize().width;
    if (m_pImgCenter && width < kWideWindow)
        m_pImgCenter->setScale(width / kWideWindow);
}

void DevaDariviz_ResultLayer::playCommonEnterAni()
{
    playBgEnterAni();
    playTitleAni();
    playHighLightAni();
    playBombAni();
    runAction(eng::Sequence::create(eng::DelayTime::create(2.0f / 15),
                                    eng::CallFunc::create([this]() { playLightAni(); })));
}

void DevaDariviz_ResultLayer::playBgEnterAni()
{
    if (m_pRootNode) {
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
            m_pRootNode->runAction(timeline);
            timeline->gotoFrameAndPlay(0, false);
        }
    }
    eng::Node* gold = child(m_pNodeOnline, "sprGold");
    if (!gold)
        return;
    eng::Vec2 target(110, 98);
    if (m_pSelfCoin)
        target.x = m_pSelfCoin->getPositionX() - m_pSelfCoin->getContentSize().width / 2 - 30 -
                   gold->getContentSize().width / 2;
    gold->runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::MoveTo::create(0, target)));
}

void DevaDariviz_ResultLayer::playTitleAni()
{
    if (!m_pTitleSpine)
        return;
    const char* first = m_bWin ? "victory_title" : m_stOwnResult.lWinCoins < 0 ? "fail_title" : "draw_title";
    m_pTitleSpine->clearTracks();
    m_pTitleSpine->setAnimation(0, first, false);
    m_pTitleSpine->addAnimation(0, std::string(first) + "2", true);
    m_pTitleSpine->setVisible(true);
}

void DevaDariviz_ResultLayer::playHighLightAni()
{
    if (!m_bWin)
        return;
    for (SkeletonAnimationExtends* light : {m_pLeftLightSpine, m_pRightLightSpine}) {
        if (!light)
            continue;
        light->setAnimation(0, "deng", false);
        light->setVisible(true);
    }
}

void DevaDariviz_ResultLayer::playBombAni()
{
    if (!m_pBurstSpine)
        return;
    m_pBurstSpine->clearTracks();
    m_pBurstSpine->setAnimation(0, m_bWin ? "victory_Up" : "fail_Up", false);
    m_pBurstSpine->setVisible(true);
}

void DevaDariviz_ResultLayer::playLightAni()
{
    const std::string look = m_bWin ? "victory_g" : "fail_g";
    const std::pair<SkeletonAnimationExtends*, std::string> glows[] = {
        {m_pGlowSpine, look}, {m_pLeftGlowSpine, look + "_L"}, {m_pRightGlowSpine, look + "_R"}};
    for (const auto& glow : glows) {
        if (!glow.first)
            continue;
        glow.first->clearTracks();
        glow.first->setAnimation(0, glow.second, glow.first == m_pGlowSpine);
        glow.first->setVisible(true);
    }
}

void DevaDariviz_ResultLayer::playKingAni()
{
    if (m_stOwnResult.lWinCoins == 0 || !m_pKingSpine)
        return;
    m_pKingSpine->setScale(m_stOwnResult.lCoins < 0 ? 0.7f : 1.0f);
    m_pKingSpine->setAnimation(0, "king2", false);
    m_pKingSpine->addAnimation(0, "king", true);
    m_pKingSpine->setVisible(true);
}

// ---------------------------------------------------------------- bingo and exchange

void DevaDariviz_ResultLayer::initBingoButton()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    m_pBtnBingo = eng::ui::Button::create("images/null.png", "", "");
    m_pBtnBingo->setName(kBingoButtonName);
    m_pBtnBingo->setScale9Enabled(true);
    m_pBtnBingo->setContentSize(eng::Size(76, 76));
    m_pBtnBingo->setPressedActionEnabled(true);
    m_pBtnBingo->setTitleText("");
    m_pBtnBingo->setPosition(eng::Vec2(-81, 70));
    m_pBtnBingo->addClickEventListener([this](eng::Ref* sender) { onClickBingo(sender); });
    if (m_pImgRightBottom)
        m_pImgRightBottom->addChild(m_pBtnBingo);
    else
        addChild(m_pBtnBingo);
    if (auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/bingo/eff_spine_a_bingo.skel",
                                                                     "lobby/bingo/eff_spine_a_bingo.atlas", 1, false)) {
        spine->setPosition(eng::Vec2(40, 42));
        spine->setAnimation(0, "bingo", true);
        m_pBtnBingo->addChild(spine, -1);
    }
    m_pBingoRedPoint = QZ_CommonRedPoint::create(-1, user->IfShowBingoRedPoint());
    m_pBingoRedPoint->setPosition(eng::Vec2(74, 68));
    m_pBtnBingo->addChild(m_pBingoRedPoint);
    if (eng::Sprite* icon = eng::Sprite::create("images/lobby_main/lobby_icon_bingo.png")) {
        icon->setPosition(eng::Vec2(40, 20));
        m_pBtnBingo->addChild(icon);
    }
    m_pBtnBingo->setVisible(user->m_iBingoSwitch == 1);
    fadeInLater(m_pBtnBingo);
    if (user->IfShowBingoRedPoint()) {
        onClickBingo(m_pBtnBingo);
        m_bBingoAuto = true;
    }
    if (user->HasCompletedDailyTask(100) && !m_bBingoAuto && m_pCallBack)
        m_pCallBack->CallBackCommEvent(1, 0, 0, 0, 0, 0);
}

void DevaDariviz_ResultLayer::onClickBingo(eng::Ref*)
{
    stopCountdown();
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    UserInfoModel* user = UserInfoModel::getInstance();
    if (QZA_PlayerNode* self = table->GetClientPlayer(1)) {
        user->m_lCoins = self->lCoins;
        user->m_iVoucher = int32_t(self->lVouchers);
    }
    HttpMgr::getInstance()->SendBehaviourLog("bingo_pop", 26, 999, 1, 0, "", "", "", "", "");
    AudioMgr::getInstance()->playButton(1);
    if (LobbyServices::Get().openBingo)
        LobbyServices::Get().openBingo(this, [this]() { onBingoClosed(); });
}

void DevaDariviz_ResultLayer::onBingoClosed()
{
    DevaDariviz_TableInfo* table = DevaDariviz_TableInfo::sharedVuduCTableInfo();
    UserInfoModel* user = UserInfoModel::getInstance();
    if (QZA_PlayerNode* self = table->GetClientPlayer(1)) {
        self->lCoins = user->m_lCoins;
        self->lVouchers = user->m_iVoucher;
    }
    if (m_pBingoRedPoint)
        m_pBingoRedPoint->setRedPointActive(user->IfShowBingoRedPoint());
    if (user->HasCompletedDailyTask(100) && m_bBingoAuto) {
        m_bBingoAuto = false;
        if (m_pCallBack)
            m_pCallBack->CallBackCommEvent(1, 0, 0, 0, 0, 0);
    }
}

void DevaDariviz_ResultLayer::initExchangeButton()
{
    auto* button = childAs<eng::ui::Button>(m_pImgLeftBottom, "btnExchange");
    if (!button)
        return;
    if (!GameConfModel::getInstance()->GetGameConfFlag(3)) {
        button->setVisible(false);
        return;
    }
    button->setVisible(true);
    button->addClickEventListener([this](eng::Ref* sender) { onClickExchange(sender); });
    button->setPressedActionEnabled(true);
    button->setZoomScale(0);
    if (eng::Node* word = button->getChildByName("imgWord"))
        word->setLocalZOrder(1);
    if (auto* spine = SkeletonAnimationExtends::createWithBinaryFile("lobby/icon/eff_spine_a_exchange.skel",
                                                                     "lobby/icon/eff_spine_a_exchange.atlas", 1, false)) {
        spine->setPosition(eng::Vec2(43, 42));
        spine->setAnimation(0, "exchange", true);
        button->addChild(spine);
    }
    fadeInLater(button);
    const int threshold = GameConfModel::getInstance()->m_iVoucherThreshold;
    const int vouchers = UserInfoModel::getInstance()->m_iVoucher;
    auto* tip = childAs<eng::ui::ImageView>(button, "Image_1");
    auto* text = childAs<eng::ui::Text>(tip, "Text_1");
    if (vouchers >= threshold || !tip || !text)
        return;
    char line[128];
    std::snprintf(line, sizeof(line), "Win %d more vouchers to start \n earning! Keep going!", threshold - vouchers);
    text->setFontName("arial");
    text->setString(line);
    tip->setAnchorPoint(eng::Vec2(0, 0));
    tip->setContentSize(eng::Size(text->getContentSize().width + 40, 101));
    tip->setPosition(eng::Vec2(105, -12));
}

// ---------------------------------------------------------------- countdown and buttons

void DevaDariviz_ResultLayer::OnTimer(int id)
{
    if (id != kCountdownTimer)
        return;
    --m_iCountdown;
    if (m_pCountLabel)
        m_pCountLabel->setString(BaseFunc::GetMoneyString(m_iCountdown, 0, false, ','));
    if (m_iCountdown <= 0) {
        KillTimer(kCountdownTimer);
        onClickAgain(m_pBtnAgain);
    }
}

void DevaDariviz_ResultLayer::onClickAgain(eng::Ref*)
{
    if (m_bContinued)
        return;
    m_bContinued = true;
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_again", 0);
    if (m_pCallBack)
        m_pCallBack->CallBackContinue();
}

void DevaDariviz_ResultLayer::onBtnClickAgain(eng::Ref*)
{
    if (m_bContinued)
        return;
    m_bContinued = true;
    AudioMgr::getInstance()->playButton(0);
    retain();
    if (m_pCallBack)
        m_pCallBack->CallBackContinue();
    removeFromParent();
    autorelease(); // the pressed button is a child: the layer goes once the tap is handled
}

void DevaDariviz_ResultLayer::onBtnClickModeSelect(eng::Ref*)
{
    retain();
    eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("VuducShowSingleSelect", nullptr);
    removeFromParent();
    autorelease(); // the pressed button is a child: the layer goes once the tap is handled
}

void DevaDariviz_ResultLayer::onBtnClickReturn(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_exit", 0);
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

void DevaDariviz_ResultLayer::onBtnClickDetail(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_matchinfo", 0);
    stopCountdown();
    auto* detail = DevaDariviz_ResultDetail::create();
    addChild(detail);
    detail->showResult(m_bWin);
}

void DevaDariviz_ResultLayer::onClickExchange(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (LobbyServices::Get().setExchangeEventAuto)
        LobbyServices::Get().setExchangeEventAuto();
    if (m_pCallBack)
        m_pCallBack->CallBackQuitGame();
}

} // namespace ns_vudu_classic
