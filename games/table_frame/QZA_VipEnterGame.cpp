/*
 * Runs a queue of entrance banners with one current at a time. InsertAniInfo adds a copy and
 * starts playing if idle; StartPlayAni takes entries until PlayCurrent succeeds with one; the
 * lower animation's "hit" event then leads through OnLowerEvent to the next. m_bPlaying stays true
 * from the first start until the queue runs dry, and it keeps a new entry from interrupting the
 * current banner. The layer must have been entered before players are inserted, as entries are
 * dropped while there is no container.
 */
#include "games/table_frame/QZA_VipEnterGame.h"

#include <cstdio>

#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "framework/BaseGlobal.h"
#include "scene/VexaUserIcon.h"

namespace {
const eng::Color4B kNameColor(252, 235, 139, 255);
constexpr float kNameWidth = 200;
constexpr float kFontSize = 28;
constexpr float kHeadSize = 106;

// Half 1 is the upper animation and 2 the lower: level 3 gives "v3_1" and "v3_2".
std::string vipAnimation(int level, int half)
{
    char name[32];
    std::snprintf(name, sizeof name, "v%d_%d", level, half);
    return name;
}

SkeletonAnimationExtends* makeWordAnimation(const char* name)
{
    SkeletonAnimationExtends* ani =
        SkeletonAnimationExtends::createWithBinaryFile(QZA_VipEnterGame::kSkeleton, QZA_VipEnterGame::kAtlas, 1, true);
    // Creation can give null, which is passed on; PlayCurrent checks both halves for it.
    if (ani)
        ani->setName(name);
    return ani;
}
} // namespace

QZA_VipEnterGame::QZA_VipEnterGame() : TKGameLayer(nullptr) {}

QZA_VipEnterGame* QZA_VipEnterGame::create()
{
    auto* layer = new QZA_VipEnterGame();
    layer->init();
    layer->autorelease();
    return layer;
}

void QZA_VipEnterGame::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist(kSheet);
    if (!m_pContainer) {
        m_pContainer = eng::Node::create();
        addChild(m_pContainer);
    }
}

void QZA_VipEnterGame::onExit()
{
    // Leaving the screen removes the animations; the entrances still waiting go with them.
    TKGameLayer::onExit();
    // Cleared so that the next onEnter creates a container again.
    m_pContainer = nullptr;
    m_pUpAni.reset();
    m_pDownAni.reset();
    m_vcQueue.clear();
    m_bPlaying = false;
}

void QZA_VipEnterGame::InsertAniInfo(const QZA_PlayerNode* player)
{
    if (!player)
        return;
    m_vcQueue.push_back(*player);
    if (!m_bPlaying) {
        // Set before the call because StartPlayAni puts it back to false when nothing could be
        // played; setting it afterwards would leave the queue waiting for a "hit" that never
        // comes.
        m_bPlaying = true;
        StartPlayAni();
    }
}

void QZA_VipEnterGame::StartPlayAni()
{
    // Entries without a player, or that cannot be shown, are passed over so that they never
    // hold back the ones behind them.
    while (!m_vcQueue.empty()) {
        m_CurPlayer = m_vcQueue.front();
        // Taken out before it is tried, so an entry that fails is not tried again and the loop
        // ends.
        m_vcQueue.pop_front();
        if (m_CurPlayer.iUserID == 0) {
            FormatLog("entrance without a player skipped");
            continue;
        }
        if (PlayCurrent())
            return;
    }
    m_bPlaying = false;
}

eng::Node* QZA_VipEnterGame::MakeNameNode() const
{
    eng::Node* words = eng::Node::create();
    QZA_PlayerNode player = m_CurPlayer;
    // Ends the text in a copy, since this method is const and the label reads up to a zero byte.
    player.szNickName[sizeof(player.szNickName) - 1] = 0;
    eng::Label* name = eng::Label::createWithSystemFont(player.szNickName, "Arial", kFontSize);
    name->setAnchorPoint(eng::Vec2(0, 0.5f));
    name->setTextColor(kNameColor);
    name->setPosition(-150, 5);
    // Must come before the width is read for the second label, which is placed by the shortened
    // name.
    BaseGlobal::CutTTFWidth(name, kNameWidth);
    name->setName("txtName");
    words->addChild(name);
    eng::Label* join = eng::Label::createWithSystemFont("join game", "Arial", kFontSize);
    // The name starts at -150, so its right edge is at width - 150 and this point lies 70 beyond
    // it: a width of 200 gives 120.
    join->setPosition(name->getContentSize().width - 80, 5);
    join->setName("txtJoin");
    words->addChild(join);
    return words;
}

bool QZA_VipEnterGame::PlayCurrent()
{
    if (!m_pContainer)
        return false; // not on the screen
    // The former pair may still be running after its "hit"; hiding it keeps two banners from
    // overlapping.
    if (m_pUpAni)
        m_pUpAni->setVisible(false);
    if (m_pDownAni)
        m_pDownAni->setVisible(false);
    const int level = m_CurPlayer.cVipLevel;
    // The lower half is made and tested first, before anything joins the container, so a failure
    // leaves nothing on screen. The upper half is optional.
    m_pDownAni.reset(makeWordAnimation("DownAni"));
    if (!m_pDownAni || !m_pDownAni->setAnimation(0, vipAnimation(level, 2), false)) {
        // Without the lower animation no "hit" would ever start the next entrance.
        FormatLog(("entrance of VIP level " + std::to_string(level) + " cannot play").c_str());
        m_pUpAni.reset();
        m_pDownAni.reset();
        return false;
    }
    m_pUpAni.reset(makeWordAnimation("UpAni"));
    if (m_pUpAni) {
        m_pContainer->addChild(m_pUpAni.get());
        m_pUpAni->setAnimation(0, vipAnimation(level, 1), false);
    }
    m_pContainer->addChild(m_pDownAni.get());

    QZA_PlayerNode player = m_CurPlayer;
    player.szHeadUrl[sizeof(player.szHeadUrl) - 1] = 0;
    VexaUserIcon* icon = VexaUserIcon::create();
    icon->initUserIcon(player.iUserID, player.szHeadUrl, player.iHeadType, eng::Size(kHeadSize, kHeadSize),
                       player.cVipLevel, player.iAvatarFrame);
    // The avatar and the words hang on slots of the lower skeleton, so they move with its
    // animation.
    m_pDownAni->addSlotExAttachment("tx", icon, false, false, false, false, false, false, false);
    m_pDownAni->addSlotExAttachment("zi", MakeNameNode(), false, false, false, false, false, false, false);
    // Set before the first update so that an event raised there is received too. The listener
    // holds a bare pointer to this layer, which must outlive the animation's events; a null event
    // becomes an empty name and is ignored.
    m_pDownAni->setEventListener([this](eng::spine::TrackEntry*, eng::spine::Event* event) {
        OnLowerEvent(event ? event->getName() : std::string());
    });
    m_pDownAni->update(0);
    return true;
}

void QZA_VipEnterGame::OnLowerEvent(const std::string& name)
{
    eng::log("QZA_VipEnterGame event = %s", name.c_str());
    if (name != "hit")
        return;
    // Nothing waits, so the layer becomes idle and lets go of its references; the next
    // InsertAniInfo starts at once, even if this banner is still finishing.
    if (m_vcQueue.empty()) {
        m_bPlaying = false;
        m_pUpAni.reset();
        m_pDownAni.reset();
        return;
    }
    StartPlayAni();
}
