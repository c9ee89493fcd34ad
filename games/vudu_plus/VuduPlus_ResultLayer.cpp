/*
 * Fills and animates the Vudu plus result screen from the results kept in the shared table. On
 * entry it first withdraws if another result screen is already open, then finds its nodes and lets
 * the shared result screen run the common steps, which use the overrides here for panels, styles
 * and buttons. The winner's panel gets a winner or all-clear picture; the others get a score bar
 * with a star that travels to the reached multiple. The own result is looked up once and kept,
 * because the title animation needs it later.
 */
#include "games/vudu_plus/VuduPlus_ResultLayer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/vudu_common/VuduResultText.h"
#include "games/vudu_common/VuduUiHelpers.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_ResultDetail.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_vudu_plus {

namespace ui = ns_vudu_common::ui;

namespace {

using namespace ns_vudu_common::ui;

// The bar's labels are numbered txtTime_0 to txtTime_5, and txtHScore likewise.
constexpr int kMultipleLabels = 6;
constexpr float kBarTime = 0.5f;
constexpr float kBarDelay[VuduPlus_ResultLayer::kPanels] = {0, 0.53f, 0.63f, 0.73f};
constexpr float kDoubleDelay[VuduPlus_ResultLayer::kPanels] = {1.2f, 1.1f, 1.0f, 0.9f};

// Gives null when the skeleton cannot be loaded, which callers check before adding it.
SkeletonAnimationExtends* resultSpine(const std::string& animation, bool loop, const std::string& name)
{
    SkeletonAnimationExtends* spine = SkeletonAnimationExtends::createWithBinaryFile(
        ns_vudu_common::VuduResultScreen::kSkeleton, ns_vudu_common::VuduResultScreen::kAtlas, 1, false);
    if (!spine)
        return nullptr;
    spine->setName(name);
    spine->setAnimation(0, animation, loop);
    return spine;
}

eng::Vec2 centreOf(eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return eng::Vec2(size.width / 2, size.height / 2);
}

// Adds a one-shot animation at the centre of a node and removes it when it has played.
void playOnce(eng::Node* node, const std::string& animation, const std::string& name, int zOrder)
{
    SkeletonAnimationExtends* spine = resultSpine(animation, false, name);
    if (!spine)
        return;
    spine->setPosition(centreOf(node));
    node->addChild(spine, zOrder);
    // The extra 0.2 seconds keeps the animation from being cut off at its last frame.
    const float length = spine->findAnimation(animation) + 0.2f;
    // The timer runs on the node and looks the animation up by name when it fires, so nothing
    // happens if it has gone by then.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(length), eng::CallFunc::create([node, name]() {
                                              if (eng::Node* shown = node->getChildByName(name))
                                                  shown->removeFromParent();
                                          })));
}

} // namespace

VuduPlus_ResultLayer::VuduPlus_ResultLayer() : VuduResultScreen(101, kLayout, kPlusSheet) {}

VuduPlus_ResultLayer* VuduPlus_ResultLayer::create()
{
    auto* layer = new VuduPlus_ResultLayer();
    layer->autorelease();
    return layer;
}

// The name is set before the layer is added to a parent, because onEnter searches for it to detect
// a screen that is already open.
VuduPlus_ResultLayer* VuduPlus_ResultLayer::CreateForView(QZIGameCallBack* callback, bool autoContinue)
{
    VuduPlus_ResultLayer* layer = create();
    layer->setName(kName);
    layer->initCallback(callback);
    layer->m_bAutoContinue = autoContinue;
    return layer;
}

// Registers a static factory through which the game view gets its result layer, so one call covers
// later views too. The view serves as the callback, and its result countdown decides about
// continuing automatically.
void VuduPlus_ResultLayer::InstallInView()
{
    VuduPlus_GameView::s_createResultLayer = [](VuduPlus_GameView* view) -> eng::Node* {
        return CreateForView(view, view->GetResultCountdown());
    };
}

QZA_TableInfo* VuduPlus_ResultLayer::ResultTable() const { return VuduPlus_TableInfo::sharedVuduPTableInfo(); }

// An unlisted multiple falls back to index 0, the first label. In a list of 1, 2, 3 the multiple 3
// gives index 2.
int VuduPlus_ResultLayer::MultipleIndex(int multiple) const
{
    const auto found = std::find(m_vcMultiples.begin(), m_vcMultiples.end(), multiple);
    return found == m_vcMultiples.end() ? 0 : int(found - m_vcMultiples.begin());
}

// The share of the bar to fill, held within 0..1: a negative score gives 0, half of kFullBarScore
// gives 0.5, and anything above it stays at 1.
float VuduPlus_ResultLayer::BarFill(int score)
{
    return std::min(std::max(float(score), 0.0f) / kFullBarScore, 1.0f);
}

// Indexes start at 0 but the layout's names at 1, so index 0 is nodePlayerInfo1.
eng::Node* VuduPlus_ResultLayer::panelAt(int index) const
{
    return child(m_pNodePlus, numbered("nodePlayerInfo%d", index + 1));
}

void VuduPlus_ResultLayer::onEnter()
{
    BaseView::onEnter(ViewData());
    // A second trigger of the same game finds the first screen open: this one goes unseen.
    eng::Node* parent = getParent();
    eng::Node* first = parent ? parent->getChildByName(kName) : nullptr;
    // The stale flag is remembered, so a layer once turned away stays hidden if it enters again.
    if (m_bStale || (first && first != this)) {
        m_bStale = true;
        setVisible(false);
        FormatLog("a result screen is already open");
        // Removal is left to an action, since the parent is still in the middle of entering this
        // child.
        runAction(eng::RemoveSelf::create());
        return;
    }
    // The nodes must be found before the calls below, which work on them.
    initCommonUI();
    showEnterAni();
    showOnlineResult();
    initBingoButton();
    if (eng::ui::Button* bingo = GetBingoButton())
        bingo->SetScaleBtnNode(true);
}

void VuduPlus_ResultLayer::initCommonUI()
{
    findCommonNodes();
    m_pNodePlus = child(m_pImgCenter, "nodePlus");
    // Stays hidden until initOlineUI shows it.
    showNode(m_pNodePlus, false);
    m_pDescTitle = child(m_pNodePlus, "imgDescTitle");
    m_pBtnDetail = childAs<eng::ui::Button>(m_pDescTitle, "btnDetail");
    for (eng::ui::Button* button : {m_pBtnAgain, m_pBtnExit}) {
        if (!button)
            continue;
        button->setPressedActionEnabled(true);
        button->SetScaleBtnNode(true);
    }
}

// The own entry is the one whose server seat maps to client seat 1. Without such an entry the last
// one stands in, and with no results at all a default item does.
void VuduPlus_ResultLayer::findOwnResult()
{
    VuduPlus_TableInfo* table = VuduPlus_TableInfo::sharedVuduPTableInfo();
    m_stOwnResult = table->m_vcResult.empty() ? VuduPlusResultItem() : table->m_vcResult.back();
    for (const VuduPlusResultItem& item : table->m_vcResult) {
        if (table->GetClientPosFormMyServerPos(int(item.uSeat)) == 1) {
            m_stOwnResult = item;
            return;
        }
    }
}

// Besides returning the coins it refreshes m_stOwnResult, which playCommonEnterAni reads to choose
// the title; it therefore has to run first.
int64_t VuduPlus_ResultLayer::findOwnChange()
{
    findOwnResult();
    return m_stOwnResult.lWinCoins;
}

// Panels follow the order of the stored results. With three results the fourth panel is hidden,
// and results beyond the fourth are not shown.
void VuduPlus_ResultLayer::fillOnlinePanels()
{
    VuduPlus_TableInfo* table = VuduPlus_TableInfo::sharedVuduPTableInfo();
    const int entries = int(std::min<std::size_t>(table->m_vcResult.size(), kPanels));
    for (int m = 0; m < kPanels; ++m) {
        if (m < entries)
            fillPanel(m, table->m_vcResult[std::size_t(m)]);
        else
            showNode(panelAt(m), false);
    }
}

void VuduPlus_ResultLayer::initOlineUI()
{
    showNode(m_pNodePlus, true);
    if (m_pBtnDetail) {
        // Without this the button would take the size of its picture instead of 48 by 48.
        m_pBtnDetail->ignoreContentAdaptWithSize(false);
        m_pBtnDetail->setContentSize(eng::Size(48, 48));
        m_pBtnDetail->setPressedActionEnabled(true);
        m_pBtnDetail->SetScaleBtnNode(true);
        m_pBtnDetail->addClickEventListener([this](eng::Ref* sender) { onBtnClickDetail(sender); });
    }
    initExchangeButton();
}

// Can run for a seat whose player is gone: the name is then empty and no avatar is added, while
// score, coins and tag still come from the result item.
void VuduPlus_ResultLayer::fillPanel(int m, const VuduPlusResultItem& item)
{
    eng::Node* panel = panelAt(m);
    if (!panel)
        return;
    panel->setVisible(true);
    VuduPlus_TableInfo* table = VuduPlus_TableInfo::sharedVuduPTableInfo();
    const std::vector<eng::Color3B>& colours = m_bWin ? m_vcOLWinColor : m_vcOLLoseColor;
    const int clientSeat = table->GetClientPosFormMyServerPos(int(item.uSeat));
    const QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    // The own row is marked only on the losing or draw look.
    showNode(child(panel, "imgBgMe"), clientSeat == 1 && !m_bWin);

    if (eng::Node* head = child(panel, "nodeHead")) {
        // The previous avatar is removed first, so that filling the panel again does not stack
        // icons.
        if (eng::Node* old = head->getChildByName("UserIcon"))
            old->removeFromParent();
        if (player) {
            auto* holder = eng::Node::create();
            holder->setName("UserIcon");
            holder->setCascadeColorEnabled(true);
            holder->setCascadeOpacityEnabled(true);
            holder->setContentSize(head->getContentSize());
            head->addChild(holder);
            VexaUserIcon* icon =
                ui::addUserIcon(holder, player, 56, m_bWin ? "Vudu_Victory_tx_bk.png" : "Vudu_Fail_tx_bk.png", 1);
            eng::Sprite* frame = icon ? icon->GetDefaultFrame() : nullptr;
            // Scales the frame to a width of 62, so one of 124 gets 0.5. The check above prevents
            // a division by zero.
            if (frame && frame->getContentSize().width > 0)
                frame->setScale(62 / frame->getContentSize().width);
        }
    }
    if (auto* name = childAs<eng::ui::Text>(panel, "textName")) {
        name->setString(player ? nickName(player) : std::string());
        // Trimming comes after the string is set, because it works on the text the label holds.
        BaseFunc::CutTTFWidth(name, 118);
        paint(name, colours[0], true);
    }
    if (auto* score = childAs<eng::ui::TextBMFont>(child(panel, "imgPointBg"), "fntScore"))
        score->setString(numbered("%d", item.iScore));

    eng::Node* allClear = child(panel, "imgAllClear");
    // A sort value of 1 marks the winner, who has no bar: an all-clear game shows that picture,
    // another win the plain winner mark.
    if (item.iSortValue == 1) {
        showNode(child(panel, "imgTimeBar"), false);
        if (eng::Node* times = child(allClear, "BMFontTimes"))
            times->setOpacity(0);
        const bool cleared = table->m_cResultFlag != 0;
        showNode(child(panel, "imgTimesWinner"), !cleared);
        showNode(allClear, cleared);
        if (cleared)
            playAllClear(panel);
    } else {
        showNode(child(panel, "imgTimeBar"), true);
        showNode(child(panel, "imgTimesWinner"), false);
        showNode(allClear, false);
        runMultipleBar(panel, m, item);
    }
    if (auto* bet = childAs<eng::ui::Text>(panel, "txtBet")) {
        // The amount belongs to the whole game, so the panels show the same figure.
        bet->setString(BaseFunc::GetMoneyString(table->m_iResultAmount, 0, false, ','));
        paint(bet, colours[0], false);
    }
    if (auto* coin = childAs<eng::ui::Text>(child(panel, "imgResult"), "txtGetCoin")) {
        coin->setString(BaseFunc::GetMoneyString(item.lWinCoins, 0, true, ','));
        // Zero coins take the same colour as a gain.
        paint(coin, item.lWinCoins < 0 ? eng::Color3B(64, 104, 214) : eng::Color3B(222, 46, 28), false);
    }
    if (eng::Node* tag = child(panel, "imgTag")) {
        tag->setVisible(item.iTag != 0);
        // Other non-zero values show the tag with the picture it already has.
        if (item.iTag == 2)
            showFrame(tag, "Vudu_bankrupt.png");
        else if (item.iTag == 1)
            showFrame(tag, "Vudu_cap.png");
    }
}

// Three animations start after the same panel delay and last equally long: the bar fills, the
// particle follows its end and the star moves to its label. Changing one duration alone would pull
// them apart.
void VuduPlus_ResultLayer::runMultipleBar(eng::Node* panel, int m, const VuduPlusResultItem& item)
{
    eng::Node* bar = child(panel, "imgTimeBar");
    if (!bar)
        return;
    const float fill = BarFill(item.iScore);
    const eng::Size size = bar->getContentSize();
    eng::ProgressTimer* progress = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("Vudu_plus_bar.png"));
    if (progress) {
        progress->setName("progressBar");
        progress->setType(eng::ProgressTimer::Type::BAR);
        // The left midpoint with a change rate along x only makes the bar grow from left to right
        // at full height.
        progress->setMidpoint(eng::Vec2(0, 0.5f));
        progress->setBarChangeRate(eng::Vec2(1, 0));
        progress->setPercentage(0);
        progress->setPosition(centreOf(bar));
        bar->addChild(progress);
        progress->runAction(eng::Sequence::create(eng::DelayTime::create(kBarDelay[m]),
                                                  eng::ProgressTo::create(kBarTime, fill * 100)));
    }
    if (SkeletonAnimationExtends* particle = resultSpine("jindu_lizi", true, "progressAni")) {
        particle->setPosition(eng::Vec2(0, 0));
        bar->addChild(particle);
        particle->runAction(eng::Sequence::create(
            eng::DelayTime::create(kBarDelay[m]),
            eng::MoveTo::create(kBarTime, eng::Vec2(fill * size.width, size.height / 2))));
    }
    char line[96];
    std::snprintf(line, sizeof(line), "realLength=%f,realHeight=%f", double(fill * size.width), double(size.height));
    FormatLog(line);
    const int k = MultipleIndex(item.iMultiple);
    // Read now and passed by value, so the delayed star does not depend on the table's later
    // state.
    const bool doubled = VuduPlus_TableInfo::sharedVuduPTableInfo()->m_cResultFlag != 0;
    bar->runAction(eng::Sequence::create(eng::DelayTime::create(kBarDelay[m]), eng::CallFunc::create([this, bar, m, k,
                                                                                                      doubled]() {
                                             runStar(bar, m, k, doubled);
                                         })));
}

// Dims the first label, moves the star sideways to label k and lights that label on arrival. When
// k is 0 both are the same label, which is dimmed first and then lit again. If one of the nodes is
// missing, nothing is animated.
void VuduPlus_ResultLayer::runStar(eng::Node* bar, int m, int k, bool doubled)
{
    eng::Node* star = child(bar, "imgStar");
    eng::Node* first = child(bar, "txtTime_0");
    eng::Node* target = child(bar, numbered("txtTime_%d", k));
    if (!star || !first || !target)
        return;
    star->runAction(eng::Sequence::create(
        eng::CallFunc::create([first]() {
            first->setPositionY(24);
            first->setOpacity(46);
        }),
        eng::MoveTo::create(kBarTime, eng::Vec2(target->getPositionX(), star->getPositionY())),
        eng::CallFunc::create([star, target]() {
            target->setPositionY(28);
            target->setOpacity(255);
            playOnce(star, "xx", "StarProgressAni", 1000);
        }),
        nullptr));
    if (!doubled)
        return;
    AudioMgr::getInstance()->playEffect(kStarSound);
    // The delayed function gets its own copy of the list and so does not need the layer's member.
    std::vector<int> multiples = m_vcMultiples;
    bar->runAction(eng::Sequence::create(
        eng::DelayTime::create(kDoubleDelay[m]), eng::CallFunc::create([bar, star, target, multiples]() {
            for (int j = 0; j < kMultipleLabels; ++j)
                if (auto* label = childAs<eng::ui::Text>(bar, numbered("txtTime_%d", j)))
                    label->setString(numbered("x%d", multiples[std::size_t(j)] * 2));
            target->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0f / 6, 1.3f),
                                                    eng::ScaleTo::create(1.0f / 6, 1.0f), nullptr));
            playOnce(star, "xx2", "StartShakeAni", 0);
        }),
        nullptr));
}

// After two seconds the multiplier appears large and shrinks quickly to 0.65, then a copy of it
// swells and fades out. Meanwhile the all-clear picture dips to 0.96 and springs back, as if
// struck.
void VuduPlus_ResultLayer::playAllClear(eng::Node* panel)
{
    eng::Node* allClear = child(panel, "imgAllClear");
    auto* times = childAs<eng::ui::TextBMFont>(allClear, "BMFontTimes");
    if (!allClear || !times)
        return;
    allClear->runAction(eng::Sequence::create(
        eng::DelayTime::create(2.0f), eng::CallFunc::create([allClear, times]() {
            times->setOpacity(255);
            times->setScale(1.3f);
            times->runAction(eng::Sequence::create(
                eng::EaseSineInOut::create(eng::ScaleTo::create(1.0f / 30, 0.65f)),
                eng::CallFunc::create([times]() {
                    auto* copy = eng::ui::TextBMFont::create(times->getString(), times->getFntFile());
                    copy->setName("allClearCopy");
                    copy->setAnchorPoint(eng::Vec2(0.5f, 0));
                    copy->setPosition(eng::Vec2(times->getContentSize().width / 2, 0));
                    // As a child the copy inherits the scale of 0.65, so its growth to 2.0 looks
                    // like 1.3 on the panel.
                    times->addChild(copy);
                    copy->runAction(eng::Sequence::create(
                        eng::EaseSineInOut::create(eng::Spawn::create(eng::ScaleTo::create(7.0f / 15, 2.0f),
                                                                      eng::FadeOut::create(7.0f / 15), nullptr)),
                        eng::RemoveSelf::create(), nullptr));
                }),
                nullptr));
            allClear->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0f / 15, 0.96f),
                                                      eng::ScaleTo::create(2.0f / 15, 1.0f), nullptr));
        }),
        nullptr));
}

// ---------------------------------------------------------------- looks

void VuduPlus_ResultLayer::initOLWinStyle() { applyOnlineStyle(true); }
void VuduPlus_ResultLayer::initOLLoseStyle() { applyOnlineStyle(false); }

// Switches pictures and colours between the winning look and the other one, which also serves a
// draw. The panels are restyled whether or not they will hold a player.
void VuduPlus_ResultLayer::applyOnlineStyle(bool win)
{
    applyBackgroundStyle(win, "bg02.png");
    if (m_pImgRole)
        m_pImgRole->setPositionY(43);
    for (int i = 1; i <= 3; ++i)
        showFrame(child(m_pNodePlus, numbered("imgLine_%d", i)), win ? "Vudu_Victory_line02.png" : "Vudu_Fail_line02.png");
    const eng::Color3B titles = win ? eng::Color3B(228, 136, 61) : eng::Color3B(64, 104, 214);
    for (int i = 0; i <= 4; ++i)
        paint(child(m_pDescTitle, numbered("txtTitle_%d", i)), titles, false);
    for (int m = 0; m < kPanels; ++m)
        applyPanelStyle(panelAt(m), win);
}

void VuduPlus_ResultLayer::applyPanelStyle(eng::Node* panel, bool win)
{
    if (!panel)
        return;
    eng::Node* pointBg = child(panel, "imgPointBg");
    showFrame(pointBg, win ? "Vudu_plus_point1.png" : "Vudu_plus_point2.png");
    if (auto* score = childAs<eng::ui::TextBMFont>(pointBg, "fntScore"))
        score->setFntFile(win ? "images/font/Vudu_plus_num02.fnt" : "images/font/Vudu_plus_num01.fnt");
    showFrame(child(panel, "imgTimesWinner"), win ? "Vudu_plus_winner1.png" : "Vudu_plus_winner2.png");
    showFrame(child(panel, "imgAllClear"), win ? "Vudu_plus_allclear1.png" : "Vudu_plus_allclear2.png");
    eng::Node* bar = child(panel, "imgTimeBar");
    showFrame(bar, win ? "Vudu_plus_bar2.png" : "Vudu_plus_bar1.png");
    showFrame(child(bar, "imgBarLine"), win ? "Vudu_plus_bar_line2.png" : "Vudu_plus_bar_line1.png");
    const eng::Color3B score = win ? eng::Color3B(141, 34, 15) : eng::Color3B(22, 55, 138);
    for (int j = 0; j < kMultipleLabels; ++j) {
        paint(child(bar, numbered("txtHScore_%d", j)), score, false);
        if (auto* label = childAs<eng::ui::Text>(bar, numbered("txtTime_%d", j))) {
            // The multiples keep one colour in both looks, whereas the score marks above follow
            // the outcome.
            paint(label, eng::Color3B(141, 34, 15), false);
            label->setFontName("images/arialbd.ttf");
        }
    }
}

void VuduPlus_ResultLayer::showDetailButton()
{
    if (!m_pBtnDetail)
        return;
    const char* picture = m_bWin ? "Vudu_Victory_detail.png" : "Vudu_Fail_detail.png";
    m_pBtnDetail->loadTextures(picture, picture, picture, eng::ui::Widget::TextureResType::PLIST);
    // The size is set again after the pictures are loaded, to hold the button at 48 by 48.
    m_pBtnDetail->setContentSize(eng::Size(48, 48));
    m_pBtnDetail->setVisible(true);
}

void VuduPlus_ResultLayer::playCommonEnterAni()
{
    playLayoutTimeline(kLayout);
    // Without a win, negative own coins give the fail title and zero or more give the draw title.
    playCommonSpines(m_bWin ? "victory_title" : m_stOwnResult.lWinCoins < 0 ? "fail_title" : "draw_title");
}

// ---------------------------------------------------------------- buttons

void VuduPlus_ResultLayer::onBtnClickDetail(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    sendLog("over_matchinfo", 0);
    // The countdown is stopped so that it does not run out while the player reads the details.
    stopCountdown();
    auto* detail = VuduPlus_ResultDetail::create();
    // The table is added to the layer before showResult is called on it.
    addChild(detail);
    detail->showResult(m_bWin);
}

} // namespace ns_vudu_plus
