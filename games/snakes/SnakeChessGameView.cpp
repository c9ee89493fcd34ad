/*
 * Runs the two-seat snakes board: it builds the screen from a layout, then reacts to table events,
 * timers and clicks passed in by the base view and by its child layers. Table state lives in the
 * Snake_TableInfo singleton, which is reset when a view is built; the view itself holds pointers
 * to the panels, top layer and search screen. Those pointers are set to null when their node is
 * removed, and handlers test them before use. The logged-in user is looked for at seat 1 and the
 * opponent at seat 0. Lookups in the layout tolerate missing nodes.
 */
#include "games/snakes/SnakeChessGameView.h"

#include <cstdlib>
#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "framework/AudioMgr.h"
#include "framework/TKDebugSetting.h"
#include "framework/BaseFunc.h"
#include "framework/BaseGlobal.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "games/snakes/GameTool.h"
#include "games/snakes/Snake_ChessNode.h"
#include "games/snakes/Snake_Data.h"
#include "games/snakes/Snake_GameResult.h"
#include "games/snakes/Snake_GameTopLayer.h"
#include "games/snakes/Snake_GameWordTips.h"
#include "games/snakes/Snake_MapLayer.h"
#include "games/snakes/Snake_PlayerDetailsInfo.h"
#include "games/snakes/Snake_PlayerNode.h"
#include "games/snakes/Snake_SearchPlayer.h"
#include "games/snakes/Snake_TableInfo.h"
#include "games/snakes/Snake_TipsNode.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZChatData.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SceneServices.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

constexpr const char* kDecoAtlas = "spine/sal_eff_game_bg.atlas";
constexpr const char* kDecoSkel = "spine/sal_eff_game_bg.skel";
// The index ties together the panel "Panel_<i>", its animation and the click tag handled in
// onTouchAni.
const char* const kDecoAnis[4] = {"wdt_eye", "wdt_hua", "wdt_jinbi", "wdt_yezi"};

// Accepts a null parent, so lookups can be nested and checked once at the end.
eng::Node* FindIn(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

} // namespace

// Hands the factory a function that builds a view for this game's ID; the function's second
// argument is not used.
void SnakeChessGameView::RegisterGameView()
{
    GameViewFactory::Register(kGameId, [](GameSceneBase* scene, int) -> GameViewBase* {
        auto* view = new SnakeChessGameView(scene, nullptr);
        view->init();
        return view;
    });
}

SnakeChessGameView::SnakeChessGameView(GameSceneBase* scene, TKLoadingBase* loading) : QZA_GameView(scene, loading)
{
    // The table is shared and outlives a view, so what an earlier game left there is cleared
    // before the new values are set.
    Snake_TableInfo* table = Snake_TableInfo::GetInstance();
    table->Reset();
    table->SetTablePlayerMax(2);
    table->m_iGameID = kGameId;
    m_cNowGameVer = 1;
    m_strMusicName = kMusic;
}

SnakeChessGameView::~SnakeChessGameView() = default;

Snake_TableInfo* SnakeChessGameView::GetTable() const { return Snake_TableInfo::GetInstance(); }

// The seat check comes before the array access; an invalid seat gives null, as an empty one does.
Snake_PlayerNode* SnakeChessGameView::GetPlayerNode(int seat)
{
    return Snake_TableInfo::IsSeat(seat) ? m_pPlayerNode[seat] : nullptr;
}

// Looks the screen up by name on each call, so no pointer is left behind when the screen is
// removed elsewhere.
Snake_GameResult* SnakeChessGameView::GetResultScreen() const
{
    return dynamic_cast<Snake_GameResult*>(getChildByName(kResultName));
}

// Sprite sheets and game texts are loaded before initView(), which builds the layout and reads
// those texts for the rules and the bubbles.
void SnakeChessGameView::onEnter()
{
    static const char* const sheets[] = {
        "setting/setting.plist",       "gameresult/Snake_result.plist", "PV_comm_kuang_res.plist",
        "PV_result_res.plist",         "PV_word_res.plist",             "match/Snake_match.plist",
        "gameui/GameUI.plist",         "chat/SnakeChat.plist",          "common/common.plist",
        "gameui/QuanPlist.plist",      "userinfo/sal_game_userinfo_res.plist", "PV_VIP_res.plist",
        "snake_event.plist",           "snake_kapai.plist",             "snake_chat_img.plist",
        "snake_word2.plist",
    };
    for (const char* sheet : sheets)
        AddPlist(sheet);
    QZA_GameView::onEnter();
    QZChatData::GetInstance()->LoadLocalQuickText(BaseFunc::getInstance()->getSysLangType(), kGameId);
    QZGameText::getInstance()->ReadGameText(kGameId, GameSceneBase::m_GlobalGameInfo.iLanguage);
    // Entering the scene a second time keeps the view already built.
    if (!m_pRootNode)
        initView();
}

void SnakeChessGameView::onExit()
{
    static const char* const sheets[] = {"setting/setting.plist", "gameresult/Snake_result.plist",
                                         "PV_comm_kuang_res.plist", "PV_result_res.plist", "PV_word_res.plist",
                                         "match/Snake_match.plist", "gameui/GameUI.plist", "gameui/QuanPlist.plist"};
    for (const char* sheet : sheets)
        RemovePlist(sheet);
    // The flag set by MySelfAgainBack() must not carry over into the next view, since the table is
    // shared.
    GetTable()->SetAgainBack(false);
    QZA_GameView::onExit();
    // Destroyed last, after the base view has finished its own exit.
    Snake_Data::Destory();
}

eng::Node* SnakeChessGameView::RootChild(const char* name) const { return FindIn(m_pRootNode, name); }

// A node's position is relative to its parent, so the parent does the conversion. A missing node
// gives (0, 0).
eng::Vec2 SnakeChessGameView::RootWorld(const char* name) const
{
    eng::Node* node = RootChild(name);
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : eng::Vec2();
}

// Builds the view in a fixed order: the root first, because the later steps look their nodes up in
// it, and the decorations before RunEyeAction(), which uses the first of them.
void SnakeChessGameView::initView()
{
    m_fSideMargin = GameTool::GetScreenSubWidth();
    m_pRootNode = eng::LayoutLoader::createNode(kLayout);
    if (!m_pRootNode) {
        eng::log("ERROR::SnakeChessGameView layout [%s] missing", kLayout);
        // An empty root keeps the steps below working: their lookups find nothing and they skip
        // the parts concerned.
        m_pRootNode = eng::Node::create();
    }
    addChild(m_pRootNode);
    // Centres the design-width layout on a wider window. Code that mixes root and view coordinates
    // has to allow for this shift.
    m_pRootNode->setPositionX(m_fSideMargin);
    UpdateBg();
    InitDecorations();
    RunEyeAction();
    NewMapLayer();
    InitRule();
    InitBubbles();
    InitPropPicker();
    if (auto* touch = dynamic_cast<eng::ui::Widget*>(RootChild("Panel_touch"))) {
        touch->setTouchEnabled(true);
        // The touch goes on to what lies under the panel, so closing the bubble does not cost the
        // player a click.
        touch->setSwallowTouches(false);
        touch->addClickEventListener([this](eng::Ref*) {
            if (m_pCoinTips && m_pCoinTips->isVisible())
                m_pCoinTips->setVisible(false);
        });
    }
}

// Static, so the choice outlasts a view. -1 stands for no choice, because 0 is one of the valid
// tags.
int SnakeChessGameView::s_iChosenProp = -1;

void SnakeChessGameView::InitPropPicker()
{
    // A debug tool: the test environment and the debug setting both.
    if (BaseLogic::getInstance()->getEnv() != 0 || !TKDebugSetting::IsOn() ||
        !eng::Files::getInstance()->isFileExist("Snake_SelectPropNode.csb"))
        return;
    // Keeps a repeated call from stacking two pickers.
    if (eng::Node* old = getChildByName("pSelectNode"))
        old->removeFromParent();
    eng::Node* picker = eng::LayoutLoader::createNode("csb/Snake_SelectPropNode.csb");
    if (!picker)
        picker = eng::LayoutLoader::createNode("Snake_SelectPropNode.csb");
    if (!picker)
        return;
    addChild(picker, 120);
    picker->setName("pSelectNode");
    picker->setPosition(GameSceneBase::m_ptSceneMid + eng::Vec2(0, 300));
    eng::Node* panel = FindIn(picker, "Panel_4");
    // Image_1 gets the first value, 16, and Image_14 the last, 0. The tag carries the value to
    // OnPickProp().
    static const int props[14] = {16, 17, 18, 19, 15, 13, 12, 7, 9, 20, 10, 11, 8, 0};
    for (int i = 0; i < 14; ++i) {
        auto* image = dynamic_cast<eng::ui::Widget*>(FindIn(panel, ("Image_" + std::to_string(i + 1)).c_str()));
        if (!image)
            continue;
        image->setTouchEnabled(true);
        image->setTag(props[i]);
        // panel cannot be null here, as FindIn would have found no image in it.
        image->addClickEventListener([this, panel](eng::Ref* sender) { OnPickProp(panel, static_cast<eng::Node*>(sender)); });
    }
}

// A second click on the chosen image cancels it: with 16 chosen, clicking 16 stores -1, while
// clicking 17 stores 17. Either way the new value is sent on.
void SnakeChessGameView::OnPickProp(eng::Node* panel, eng::Node* picked)
{
    s_iChosenProp = picked->getTag() == s_iChosenProp ? -1 : picked->getTag();
    for (eng::Node* image : panel->getChildren()) {
        // The previous choice may be halfway through its blink, so all images stop and return to
        // full opacity before the new one starts.
        image->stopAllActions();
        image->setOpacity(255);
    }
    if (s_iChosenProp != -1)
        picked->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
    SendBoardMsg(PropChoiceRequest(s_iChosenProp), kMsgPropChoice);
}

// Creates the four background animations, each centred in its own panel, and makes the panels
// clickable. Missing skeleton data leaves null entries, which the users of m_pDecoAni test for,
// while the panels still take clicks.
void SnakeChessGameView::InitDecorations()
{
    eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kDecoAtlas, kDecoSkel);
    for (int i = 0; i < 4; ++i) {
        SkeletonAnimationExtends* ani = data ? SkeletonAnimationExtends::createWithData(data) : nullptr;
        m_pDecoAni[i] = ani;
        // All loop but the first: RunEyeAction() replays the eye from time to time.
        if (ani)
            ani->setAnimation(0, kDecoAnis[i], i != 0);
        auto* panel = dynamic_cast<eng::ui::Widget*>(RootChild(("Panel_" + std::to_string(i)).c_str()));
        if (!panel)
            continue;
        if (ani) {
            const eng::Size size = panel->getContentSize();
            ani->setPosition(eng::Vec2(size.width / 2, size.height / 2));
            panel->addChild(ani);
        }
        panel->setTag(i);
        panel->setTouchEnabled(true);
        panel->setSwallowTouches(false);
        panel->addClickEventListener([this](eng::Ref* sender) { onTouchAni(sender); });
    }
    eng::Node* coins = RootChild("Panel_2");
    m_pMoneyLabel = FindIn(coins, "money");
    if (m_pMoneyLabel) {
        if (auto* text = dynamic_cast<eng::ui::TextBMFont*>(m_pMoneyLabel))
            text->setString("");
        m_pMoneyLabel->setLocalZOrder(2);
        // Removing the label from its parent could drop its last reference, so it is held until
        // its new owner has it.
        m_pMoneyLabel->retain();
        m_pMoneyLabel->removeFromParent();
        // Attaches the label to a slot of the coin animation, so the number moves with it; without
        // that animation it becomes a plain child of the view.
        if (auto* ani = dynamic_cast<SkeletonAnimationExtends*>(m_pDecoAni[2]))
            ani->addSlotExAttachment("sal_bg_box_shuzi", m_pMoneyLabel, true, true, true, true, true, true, false);
        else
            addChild(m_pMoneyLabel);
        m_pMoneyLabel->release();
    }
}

// Moves the rule picture from the layout to the view, so that it is drawn above the view's
// children of lower order, then fills in its texts and animation. It stays hidden until
// CallBackShowRule().
void SnakeChessGameView::InitRule()
{
    m_pRuleImage = dynamic_cast<eng::ui::ImageView*>(RootChild("img_rule"));
    if (!m_pRuleImage)
        return;
    m_pRuleImage->setVisible(false);
    // Must be read before the picture leaves its parent, because the conversion goes through that
    // parent.
    m_ptRulePos = RootWorld("img_rule");
    m_pRuleImage->retain();
    m_pRuleImage->removeFromParent();
    addChild(m_pRuleImage, 110);
    m_pRuleImage->release();
    m_pRuleImage->setPosition(convertToNodeSpace(m_ptRulePos));
    for (int i = 1; i <= 4; ++i) {
        eng::Node* tips = FindIn(m_pRuleImage, ("tips" + std::to_string(i)).c_str());
        // tips1 to tips4 take the game texts 7 to 10.
        if (auto* text = dynamic_cast<eng::ui::Text*>(FindIn(tips, "Text_2")))
            text->setString(QZGameText::getInstance()->GetTextString(kGameId, 6 + i));
    }
    if (eng::Node* holder = FindIn(m_pRuleImage, "Node_6")) {
        if (eng::spine::SkeletonAnimation* rules =
                QZSpineCache::GetInstance()->getSpine("spine/sal_eff_game_rules.atlas", "spine/sal_eff_game_rules.skel")) {
            rules->setAnimation(0, "rules", true);
            holder->addChild(rules);
        }
    }
}

// Creates the coin bubble, the "here" bubble and the burst animation up front, all hidden, so that
// later events only have to show them.
void SnakeChessGameView::InitBubbles()
{
    QZGameText* texts = QZGameText::getInstance();
    m_pCoinTips = Snake_TipsNode::CreateTipsNodeWithCsb(texts->GetTextString(kGameId, 6), 0, 22, 300);
    if (m_pCoinTips) {
        m_pCoinTips->setVisible(false);
        addChild(m_pCoinTips, 15);
        eng::Node* anchor = FindIn(RootChild("Panel_2"), "Node_1");
        // The anchor lies deeper in the layout while the bubble is a child of the view, so the
        // position goes through world space.
        if (anchor)
            m_pCoinTips->setPosition(convertToNodeSpace(anchor->getParent()->convertToWorldSpace(anchor->getPosition())));
    }
    m_pHereTips = Snake_TipsNode::CreateTipsNodeWithCsb(texts->GetTextString(kGameId, 23), 1, 22, 300);
    if (m_pHereTips) {
        m_pHereTips->setVisible(false);
        m_pRootNode->addChild(m_pHereTips, 10);
        // Bubble and marker share the root as parent, so the position needs no conversion.
        if (eng::Node* pos = RootChild("Node_pos1"))
            m_pHereTips->setPosition(pos->getPosition() + eng::Vec2(0, 100));
    }
    eng::Node* holder = FindIn(RootChild("Panel_2"), "ani");
    if (holder) {
        holder->setLocalZOrder(4);
        SkeletonAnimationExtends* burst =
            SkeletonAnimationExtends::createWithJsonFile("eff_spine_gjtq_jbd.json", "eff_spine_gjtq_jbd.atlas");
        if (burst) {
            burst->setName("baodian");
            burst->setVisible(false);
            holder->addChild(burst);
            m_pBaoDianAni = burst;
        }
    }
}

// The layout's own picture stays when the image node or the configured file is missing.
void SnakeChessGameView::UpdateBg()
{
    const SnakeMapConf conf = Snake_Data::getInstance()->FindBgConf();
    auto* map = dynamic_cast<eng::ui::ImageView*>(RootChild("Image_chess_map"));
    if (!map || !eng::Files::getInstance()->isFileExist(conf.strFile))
        return;
    map->loadTexture(eng::Files::getInstance()->fullPathForFilename(conf.strFile));
}

// Takes the map number from the same configuration as UpdateBg(), so the board logic and the
// picture match. Without "Panel_Map" the root serves as the panel.
void SnakeChessGameView::NewMapLayer()
{
    eng::Node* panel = RootChild("Panel_Map");
    m_pMapLayer = Snake_MapLayer::create(panel ? panel : m_pRootNode);
    m_pMapLayer->SetData(this, Snake_Data::getInstance()->FindBgConf().iBgNum);
    m_pRootNode->addChild(m_pMapLayer);
}

void SnakeChessGameView::RunEyeAction()
{
    eng::spine::SkeletonAnimation* eye = m_pDecoAni[0];
    if (!eye)
        return;
    // Without this a second call would leave two replay loops running on the same animation.
    eye->stopAllActions();
    // One replay every 20 s; between them the eye holds still, as the animation does not loop.
    eye->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(20), eng::CallFunc::create([eye] { eye->setAnimation(0, "wdt_eye", false); }))));
}

// The panel's tag, set in InitDecorations(), selects the reaction. Tag 3 has none and falls
// through to the default.
void SnakeChessGameView::onTouchAni(eng::Ref* sender)
{
    auto* panel = static_cast<eng::Node*>(sender);
    AudioMgr* audio = AudioMgr::getInstance();
    switch (panel->getTag()) {
    case 0: {
        audio->playEffect("sound/sal_paida.mp3", false);
        eng::spine::SkeletonAnimation* eye = m_pDecoAni[0];
        if (!eye)
            break;
        // Ends the replay loop while the eye is hidden; RunEyeAction() starts it again when the
        // eye comes back.
        eye->stopAllActions();
        eye->setVisible(false);
        eng::Node* holder = FindIn(panel, "Node_3");
        if (!holder)
            holder = panel;
        // A hand still on screen from an earlier tap is reused, and its 5 s start anew, so quick
        // taps do not pile up several hands.
        auto* hand = holder->getChildByName<eng::spine::SkeletonAnimation*>("pAni1_xz");
        if (!hand) {
            eng::spine::SkeletonData* data = QZSpineCache::GetInstance()->getSkeletonData(kDecoAtlas, kDecoSkel);
            hand = data ? SkeletonAnimationExtends::createWithData(data) : nullptr;
            if (!hand)
                break;
            hand->setName("pAni1_xz");
            holder->addChild(hand);
        }
        hand->stopAllActions();
        hand->setAnimation(0, "jh_hand", false);
        // After 5 s the eye returns first and the hand removes itself last.
        hand->runAction(eng::Sequence::create(eng::DelayTime::create(5), eng::CallFunc::create([this, eye] {
                                                  eye->setVisible(true);
                                                  RunEyeAction();
                                              }),
                                              eng::RemoveSelf::create()));
        break;
    }
    case 1:
        audio->playEffect("sound/sal_shuye.mp3", false);
        // Counts taps in quick succession: the first plays "jh_hua_dj", the third "jh_hua_hb", and
        // the second and those after the third let the running animation go on.
        if (m_pDecoAni[1] && (m_iTouchCount == 0 || m_iTouchCount == 2)) {
            m_pDecoAni[1]->setAnimation(0, m_iTouchCount == 0 ? "jh_hua_dj" : "jh_hua_hb", false);
            // Queued behind the one-time animation, so the idle loop resumes by itself.
            m_pDecoAni[1]->addAnimation(0, "wdt_hua", true);
        }
        ++m_iTouchCount;
        // Each tap restarts the 0.3 s; the count drops back to 0 only after a pause that long.
        KillTimer(kFlowerTimer);
        SetTimer(kFlowerTimer, 0.3f, -1);
        break;
    case 2:
        audio->playEffect("sound/sal_jinbi.mp3", false);
        if (m_pDecoAni[2]) {
            m_pDecoAni[2]->setAnimation(0, "jh_jinbi", false);
            m_pDecoAni[2]->addAnimation(0, "wdt_jinbi", true);
        }
        if (m_pCoinTips) {
            m_pCoinTips->setVisible(true);
            // A repeated tap cancels the earlier hide, so the bubble stays for 3 s from the last
            // tap.
            m_pCoinTips->stopAllActions();
            m_pCoinTips->runAction(eng::Sequence::create(eng::DelayTime::create(3), eng::Hide::create()));
        }
        break;
    default: break;
    }
}

// Handles the view's two timers and passes other IDs to the base. Both are stopped on their first
// tick, so they act once per start.
void SnakeChessGameView::OnTimer(int id)
{
    eng::log("SnakeChessGameView::OnTimer %d", id);
    switch (id) {
    case kFlowerTimer:
        KillTimer(id);
        m_iTouchCount = 0;
        break;
    // Starts the next round: clears the finished one, replaces the search screen and puts both
    // seats into it.
    case kContinueTimer: {
        KillTimer(id);
        OneGameResetGameInfo();
        // Must come before AddSearch(), which overwrites m_pSearchPlayer; the old screen could no
        // longer be removed through it.
        RemoveSearch();
        AddSearch();
        m_pSearchPlayer->AddPlayer(1);
        m_pSearchPlayer->AddPlayer(0);
        break;
    }
    default: QZA_GameView::OnTimer(id); break;
    }
}

// Slides the rules in from the right while fading them in. The call is ignored while the picture
// is closing, so the two animations do not fight over it.
void SnakeChessGameView::CallBackShowRule()
{
    if (!m_pRuleImage || m_pRuleImage->getActionByTag(kRuleCloseTag))
        return;
    m_pRuleImage->stopAllActions();
    m_pRuleImage->setVisible(true);
    m_pRuleImage->setOpacity(50);
    // Starts from the stored position, so repeated opening does not let the picture drift. With a
    // margin of 160 it begins 80 to the right of that position and ends at 70.
    m_pRuleImage->setPositionX(m_ptRulePos.x + m_fSideMargin / 2);
    m_pRuleImage->setLocalZOrder(110);
    m_pRuleImage->runAction(eng::Spawn::create(
        eng::FadeIn::create(0.35f), eng::MoveTo::create(0.2f, m_pRuleImage->getPosition() - eng::Vec2(10, 0))));
}

// Ignored when the picture is hidden or already closing. The tag marks the closing phase for this
// check and for the one in CallBackShowRule().
void SnakeChessGameView::CloseRule()
{
    if (!m_pRuleImage || m_pRuleImage->getActionByTag(kRuleCloseTag) || !m_pRuleImage->isVisible())
        return;
    eng::Action* close = eng::Sequence::create(
        eng::Spawn::create(eng::FadeOut::create(0.35f),
                           eng::MoveTo::create(0.2f, m_pRuleImage->getPosition() + eng::Vec2(10, 0))),
        eng::Hide::create());
    close->setTag(kRuleCloseTag);
    m_pRuleImage->runAction(close);
}

void SnakeChessGameView::ShowHereNode()
{
    if (!m_pHereTips)
        return;
    // An earlier run may have been cut off in mid-bounce, so the bubble goes back to its start
    // before it moves again.
    if (eng::Node* pos = RootChild("Node_pos1"))
        m_pHereTips->setPosition(pos->getPosition() + eng::Vec2(0, 100));
    m_pHereTips->setVisible(true);
    m_pHereTips->stopAllActions();
    m_pHereTips->setScale(0.8f);
    eng::Vector<eng::FiniteTimeAction*> steps;
    steps.pushBack(eng::ScaleTo::create(0.2f, 1.1f));
    steps.pushBack(eng::ScaleTo::create(0.15f, 0.9f));
    steps.pushBack(eng::ScaleTo::create(0.1f, 1.0f));
    // Eight moves of 10, up and down in turn, last 4 s and cancel out. With the 0.45 s of scaling
    // the bubble hides after about 4.45 s.
    for (int i = 0; i < 8; ++i)
        steps.pushBack(eng::MoveBy::create(0.5f, eng::Vec2(0, i % 2 == 0 ? 10.0f : -10.0f)));
    steps.pushBack(eng::Hide::create());
    m_pHereTips->runAction(eng::Sequence::create(steps));
}

// Overwrites the pointer without removing an earlier screen, so call it only when there is none.
void SnakeChessGameView::AddSearch()
{
    m_pSearchPlayer = Snake_SearchPlayer::create();
    m_pSearchPlayer->initGameResult(this, this);
    addChild(m_pSearchPlayer, Snake_SearchPlayer::kZOrder);
}

void SnakeChessGameView::PlayerReadyOK(int) { eng::log("SnakeChessGameView::PlayerReadyOK"); }

void SnakeChessGameView::PlayBKMusic() { AudioMgr::getInstance()->playMusic(kMusic, true); }

void SnakeChessGameView::PlayerSitDownOK(char result)
{
    QZA_GameView::PlayerSitDownOK(result);
    eng::log("SnakeChessGameView::PlayerSitDownOK = cResult[%d]", result);
    // A second sit-down message keeps the search screen that is already up.
    if (!m_pSearchPlayer)
        AddSearch();
}

// Returns the seat's panel and creates it on first use as a direct child of the view. The seat is
// not checked, so it must be a valid index.
Snake_PlayerNode* SnakeChessGameView::EnsurePanel(int seat)
{
    if (m_pPlayerNode[seat])
        return m_pPlayerNode[seat];
    Snake_PlayerNode* panel = Snake_PlayerNode::create();
    m_pPlayerNode[seat] = panel;
    panel->initPlayerInfo(seat, 1, this, this);
    addChild(panel, 13);
    return panel;
}

// Tells the search screen about the new player, then updates the seat's panel or creates one. A
// repeated call for the same seat therefore refreshes the panel instead of adding another.
void SnakeChessGameView::AddPlayerToTable(int seat)
{
    QZA_GameView::AddPlayerToTable(seat);
    if (!Snake_TableInfo::IsSeat(seat))
        return;
    if (m_pSearchPlayer)
        m_pSearchPlayer->AddPlayer(seat);
    Snake_TableInfo* table = GetTable();
    QZA_PlayerNode* player = table->GetClientPlayer(seat);
    if (m_pPlayerNode[seat]) {
        m_pPlayerNode[seat]->SetPlayer(player);
    } else {
        Snake_PlayerNode* panel = Snake_PlayerNode::create();
        // Seat 1 alone is not enough: somebody else may sit there while the user watches, so the
        // user ID is compared too.
        const bool own = seat == 1 && player && player->iUserID == m_GlobalInfo.m_iUserID;
        panel->initPlayerInfo(own ? 1 : seat, own ? 1 : 0, this, this);
        if (eng::Node* holder = RootChild(("Node_pos" + std::to_string(seat)).c_str()))
            holder->addChild(panel);
        else
            addChild(panel, 13);
        m_pPlayerNode[seat] = panel;
        panel->SetPlayer(player);
        const int state = table->m_iTableState;
        // Someone who joins in table state 2 or 3 without being ready is marked as watching.
        if ((state == 3 || state == 2) && player && !player->cReady)
            panel->ShowWatch(true);
    }
    // Comes after the panel is stored, since the icons depend on which seats have a panel.
    ResetShowSeatIcon();
}

// While the user watches, an empty seat shows the waiting icon and a taken one hides it. In other
// states the icon is only cleared from taken seats, and empty seats stay as they are.
void SnakeChessGameView::ResetShowSeatIcon()
{
    if (!m_pSnakeTop)
        return;
    const bool watching = GetTable()->m_iTableState == QZA_TableInfo::TABLE_WATCHING;
    for (int seat = 0; seat < 2; ++seat) {
        if (watching)
            m_pSnakeTop->ShowWaitIntoIcon(seat, !m_pPlayerNode[seat]);
        else if (m_pPlayerNode[seat])
            m_pSnakeTop->ShowWaitIntoIcon(seat, false);
    }
}

// Undoes AddPlayerToTable(): the search screen, result screen, details pop-up and seat panel each
// let go of the player. Only seat 0, the opponent, is taken out of the search screen.
void SnakeChessGameView::SubPlayerToTable(int seat)
{
    QZA_GameView::SubPlayerToTable(seat);
    if (seat == 0 && m_pSearchPlayer)
        m_pSearchPlayer->RemovePlayer();
    if (Snake_GameResult* result = GetResultScreen())
        result->PlayerLeave(seat);
    CallBackClosePlayerDetails();
    Snake_TableInfo* table = GetTable();
    if (Snake_TableInfo::IsSeat(seat) && m_pPlayerNode[seat]) {
        m_pPlayerNode[seat]->removeFromParent();
        // Cleared at once, because the icon update below reads the pointer to tell whether the
        // seat is empty.
        m_pPlayerNode[seat] = nullptr;
        if (m_pSnakeTop && table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
            m_pSnakeTop->ShowWaitIntoIcon(seat, true);
        ResetShowSeatIcon();
    }
    StopStartBelowMinimum();
}

// The panel shows the mark for any state above 0, while the top layer reacts to state 1 alone:
// state 2 marks the panel but passes false to the top layer. The top layer is touched only for
// seat 1 and only when the table state is above 2.
void SnakeChessGameView::PlayerTuoGuan(int seat, char state)
{
    eng::log("PlayerTuoGuan %d [%d]", seat, state);
    Snake_PlayerNode* panel = GetPlayerNode(seat);
    if (panel)
        panel->ShowTuoGuan(state > 0);
    if (GetTable()->m_iTableState > 2 && seat == 1) {
        if (m_pSnakeTop)
            m_pSnakeTop->ShowMyselfTuoGuan(state == 1);
        if (panel)
            panel->ShowTuoGuan(state > 0);
        if (state == 1) {
            // Open layers would cover the board once state 1 has begun for the user's seat, so
            // they are closed.
            CloseShowLayer();
            CallBackClosePlayerDetails();
        }
    }
}

void SnakeChessGameView::CallBackShowPlayerDetails(int seat)
{
    if (!Snake_TableInfo::IsSeat(seat))
        return;
    // Fallback when the layout has no marker for the seat; otherwise the pop-up opens beside the
    // marker, 300 to the right for seat 1 and 318 to the left for seat 0.
    eng::Vec2 at = GameSceneBase::m_ptSceneMid + eng::Vec2(m_fSideMargin, 0);
    if (eng::Node* pos = RootChild(("Node_pos" + std::to_string(seat)).c_str()))
        at = convertToNodeSpace(pos->getParent()->convertToWorldSpace(pos->getPosition())) +
             eng::Vec2(seat == 1 ? 300.0f : -318.0f, 0);
    Snake_TableInfo* table = GetTable();
    QZA_PlayerNode* player = table->GetClientPlayer(seat);
    Snake_PlayerDetailsInfo* details = Snake_PlayerDetailsInfo::sharePlayerDetailsInfo();
    // The user's own details are opened with true; for others the flag depends on whether the user
    // is watching.
    if (seat == 1 && player && player->iUserID == m_GlobalInfo.m_iUserID)
        details->ShowPlayerDetailsInfo(player, this, this, 1, at, true, kDetailsZ);
    else
        details->ShowPlayerDetailsInfo(player, this, this, seat, at,
                                       table->m_iTableState == QZA_TableInfo::TABLE_WATCHING, kDetailsZ);
}

void SnakeChessGameView::CallBackClosePlayerDetails()
{
    // Tests the global pointer first, so closing with no pop-up open does nothing.
    if (g_pPlayerDetailsInfo)
        g_pPlayerDetailsInfo->ClosePlayerDetailsInfo(false);
}

void SnakeChessGameView::MySelfAgainBack() { GetTable()->SetAgainBack(true); }

void SnakeChessGameView::OtherPlayerAgainBack(int seat)
{
    QZA_GameView::OtherPlayerAgainBack(seat);
    if (Snake_PlayerNode* panel = GetPlayerNode(seat))
        panel->ShowTuoGuan(0);
}

// Marks the panel with 2, where PlayerTuoGuan() uses 0 or 1; OtherPlayerAgainBack() clears it with
// 0.
void SnakeChessGameView::OtherPlayerDisconnect(int seat)
{
    QZA_GameView::OtherPlayerDisconnect(seat);
    if (Snake_PlayerNode* panel = GetPlayerNode(seat))
        panel->ShowTuoGuan(2);
}

void SnakeChessGameView::ShowWordTips(const std::string& text, int type, float seconds)
{
    Snake_GameWordTips::sharedGameWordTips()->ShowGameWordTips(text.c_str(), static_cast<GameWordTipsType>(type), this,
                                                               seconds, eng::Vec2(), kWordTipsZ, nullptr);
}

void SnakeChessGameView::SetGameEndAuto(int action)
{
    if (m_pPlayerNode[1])
        m_pPlayerNode[1]->ShowGameEndAuto(action);
    const std::vector<std::string>& texts = GameSceneBase::g_szBaseText;
    // The size check covers a text table with fewer than 51 entries; the tip is then empty.
    if (action == 1)
        ShowWordTips(texts.size() > 50 ? texts[50] : std::string(), WORD_TIPS_TYPE0, 2);
}

// Copies the coins from the table's record to the panel, so the record must be up to date before
// the call. An empty seat is skipped.
void SnakeChessGameView::RefreshMoney(int seat)
{
    QZA_PlayerNode* player = GetTable()->GetClientPlayer(seat);
    if (Snake_PlayerNode* panel = GetPlayerNode(seat); panel && player)
        panel->UpdateMoney(player->lCoins, 0);
}

void SnakeChessGameView::ShowPlayerMyFace(int face, int seat)
{
    // Only the user's own faces start the chat cool-down.
    if (seat == 1 && GetTopLayer())
        GetTopLayer()->SetChatCoolDown();
    if (Snake_PlayerNode* panel = GetPlayerNode(seat))
        panel->ShowMyFaceAni(face, true, 3.0f);
}

// A null text becomes an empty one here and in CallBackSendChatText(), since a string cannot be
// built from null.
void SnakeChessGameView::ShowPlayerChatText(const char* text, int seat)
{
    if (m_pSnakeTop)
        m_pSnakeTop->ShowChatText(seat, text ? text : "", 0, 3.0f, true);
}

void SnakeChessGameView::CallBackSendChatText(const char* text)
{
    SendBoardMsg(ChatRecord(text ? text : ""), kMsgChat);
}

// The view numbers seats from the user's side, so the seat is translated to the server's numbering
// before it is sent.
void SnakeChessGameView::CallBackSitDown(int table, int seat)
{
    SendSitReq(table, GetTable()->GetServerTablePos(seat), 0);
}

// Rolls only when it is seat 1's turn; at other times the call is just logged.
void SnakeChessGameView::CallBackAutoSendCard()
{
    eng::log("******************************SnakeChessGameView::CallBackAutoSendCard");
    if (GetTable()->GetCurTablePlayer() == 1)
        SendRandSezi();
}

// Both seats must be valid. The animation runs from the sender to the seat opposite, 1 - from, so
// a sender at seat 0 aims at Node_pos1.
void SnakeChessGameView::PlayFaceAni(int face, int from, int to)
{
    if (!Snake_TableInfo::IsSeat(from) || !Snake_TableInfo::IsSeat(to))
        return;
    // When the user is the sender, the coins on the panel are refreshed from the table record
    // first.
    if (from == 1 && m_pPlayerNode[1]) {
        if (QZA_PlayerNode* own = GetTable()->GetClientPlayer(1))
            m_pPlayerNode[1]->UpdateMoney(own->lCoins, 0);
    }
    // The markers' positions are relative to the root, which is shifted by the side margin, so the
    // margin is added back.
    const eng::Vec2 shift(m_fSideMargin, 50.36f);
    eng::Node* a = RootChild(("Node_pos" + std::to_string(from)).c_str());
    eng::Node* b = RootChild(("Node_pos" + std::to_string(1 - from)).c_str());
    ShowFaceAni(face, (a ? a->getPosition() : eng::Vec2()) + shift, (b ? b->getPosition() : eng::Vec2()) + shift, 100);
}

// Takes everything down for leaving or changing the table: top layer, both panels, map and search
// screen. AddGameElement() and AddPlayerToTable() build them again, and they rely on the pointers
// being null.
void SnakeChessGameView::ResetAllGameInfo()
{
    QZA_GameView::ResetAllGameInfo();
    CallBackClosePlayerDetails();
    eng::log("ResetAllGameInfo");
    if (m_pSnakeTop) {
        m_pSnakeTop->removeFromParent();
        m_pSnakeTop = nullptr;
    }
    // The loop variable is a reference, so setting it to null clears the array entry itself.
    for (Snake_PlayerNode*& panel : m_pPlayerNode) {
        if (panel)
            panel->removeFromParent();
        panel = nullptr;
    }
    ClearMap();
    if (m_pHereTips)
        m_pHereTips->setVisible(false);
    RemoveSearch();
}

// Clears one round but keeps the players' panels and the top layer, which is reset in place. The
// result screen is removed so that the next round starts with the board in view.
void SnakeChessGameView::OneGameResetGameInfo()
{
    QZA_GameView::OneGameResetGameInfo();
    if (m_pSnakeTop)
        m_pSnakeTop->OneGameReset();
    GetTable()->OneGameReset();
    eng::log("OneGameResetGameInfo");
    ClearMap();
    if (eng::Node* result = getChildByName(kResultName))
        result->removeFromParent();
}

void SnakeChessGameView::AddGameElement()
{
    // The top layer survives a round, so a later call must not add a second one.
    if (m_pSnakeTop)
        return;
    m_pSnakeTop = Snake_GameTopLayer::create();
    m_pSnakeTop->initGameTopLayer(this);
    addChild(m_pSnakeTop, kTopLayerZ);
}

// A search screen that leaves never ends its start sequence: the lock it held goes with it.
void SnakeChessGameView::RemoveSearch()
{
    if (m_pSearchPlayer)
        m_pSearchPlayer->removeFromParent();
    // The null pointer lets PlayerSitDownOK() create a fresh screen for the next search.
    m_pSearchPlayer = nullptr;
    ReleaseStartLock();
}

void SnakeChessGameView::CallBackLeaveGame() { QuitGame(nullptr); }

// Refuses to leave during a running game and shows a toast instead; in other table states the base
// view handles it. CallBackLeaveGame() quits without this check.
void SnakeChessGameView::CallBackQuitGame()
{
    if (GetTable()->m_iTableState == QZA_TableInfo::TABLE_PLAYING) {
        const std::vector<std::string>& texts = GameSceneBase::g_szBaseText;
        BaseLogic::getInstance()->ShowToast(texts.size() > 50 ? texts[50] : std::string());
        return;
    }
    QZA_GameView::CallBackQuitGame();
}

void SnakeChessGameView::CallBackAuthenResOK(int again)
{
    QZA_GameView::CallBackAuthenResOK(again);
    // Skin 0 is sent when nothing has been stored yet.
    const int skin = eng::Settings::getInstance()->getIntegerForKey(kChessSkinKey, 0);
    SendBoardMsg(ChessSkinRequest(skin), kMsgChessSkin);
}

void SnakeChessGameView::CallBackGetAward(int kind, long long amount)
{
    QZA_GameView::CallBackGetAward(kind, amount);
    // An award of kind 1 also moves the user to another table.
    if (kind == 1)
        CallBackChangeTable(1);
}

void SnakeChessGameView::SetGameActInfo(eng::Vec2& point, float& scale)
{
    point = GameSceneBase::m_ptSceneMid + eng::Vec2(588, 168) + GameSceneBase::m_ptLOffset * (2.0f / 3.0f);
    scale = 0;
}

void SnakeChessGameView::HideGameTips()
{
    for (Snake_PlayerNode* panel : m_pPlayerNode) {
        if (panel)
            panel->HideGameTips();
    }
}

// The rules are closed on any change, on or off, so they do not cover the board.
void SnakeChessGameView::CallBackSetTuoGuan(char on)
{
    QZA_GameView::CallBackSetTuoGuan(on);
    CloseRule();
}

// Creates a new settings layer on each call; its name lets other code find it, and this view
// receives its callbacks.
void SnakeChessGameView::CallBackShowSetLayer()
{
    DevaDariviz_SettingLayer* setting = DevaDariviz_SettingLayer::create();
    setting->SetCallBack(this);
    setting->setName(DevaDariviz_SettingLayer::kName);
    addChild(setting, kSettingZ);
}

void SnakeChessGameView::CallBackHideHead()
{
    // Hides both heads or neither: with one seat empty nothing changes.
    if (m_pPlayerNode[0] && m_pPlayerNode[1]) {
        m_pPlayerNode[0]->setVisible(false);
        m_pPlayerNode[1]->setVisible(false);
    }
}

void SnakeChessGameView::CallBackGameStart() { SendReadyReq(); }

// Gives world coordinates, so callers must convert them into their own node's space. An unknown
// seat gives (0, 0).
eng::Vec2 SnakeChessGameView::GetPlayerPosition(int seat)
{
    eng::Node* node = RootChild(("Node_pos" + std::to_string(seat)).c_str());
    return node && node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : eng::Vec2();
}

// Asks the panel of the player whose turn it is; without such a panel the result is (0, 0).
eng::Vec2 SnakeChessGameView::GetRPPosition()
{
    Snake_PlayerNode* panel = GetPlayerNode(GetTable()->GetCurTablePlayer());
    return panel ? panel->GetRPPosition() : eng::Vec2();
}

void SnakeChessGameView::ShowPropTips(const eng::Vec2& world, const std::string& text)
{
    // Closing the old bubble first keeps at most one on screen, so the lookup by name in
    // ClosePropTips() finds the right one.
    ClosePropTips();
    eng::Node* tips =
        Snake_TipsNode::CreateTipsNodeWithCsb(text, world.x < GameSceneBase::m_ptSceneMid.x ? 2 : 3, 22, 300);
    if (!tips)
        return;
    tips->setName("PropTips");
    m_pRootNode->addChild(tips, 15);
    tips->setPosition(m_pRootNode->convertToNodeSpace(world));
}

void SnakeChessGameView::ClosePropTips()
{
    if (eng::Node* tips = RootChild("PropTips"))
        tips->removeFromParent();
}

// Shows chat texts of 26 and 83 characters, one for each seat, and swaps the board picture if the
// file exists.
void SnakeChessGameView::Test()
{
    if (m_pSnakeTop) {
        m_pSnakeTop->ShowChatText(0, std::string(26, 'a'), 0, 3.0f, true);
        m_pSnakeTop->ShowChatText(1, std::string(83, 'b'), 0, 3.0f, true);
    }
    auto* map = dynamic_cast<eng::ui::ImageView*>(RootChild("Image_chess_map"));
    if (map && eng::Files::getInstance()->isFileExist("gamebg/sal_opt_game_bg_qp3.png"))
        map->loadTexture("gamebg/sal_opt_game_bg_qp3.png");
}

} // namespace ns_snake_chess
