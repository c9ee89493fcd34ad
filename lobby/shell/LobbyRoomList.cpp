/*
 * Builds a row of room cards by cloning one template widget from the layout, and handles the
 * clicks on them. On entering, BindButtons looks up the widgets and stores the list and the coin
 * text, after which onUpdateUserInfo and initRoomListView fill them. A widget that the layout
 * lacks is skipped by null checks instead of stopping the screen. Clicks add a step of their own,
 * a guide check or a card animation, and then go on to BaseRoomLayer.
 */
#include "lobby/shell/LobbyRoomList.h"

#include <algorithm>
#include <cstdio>

#include "backend/DataModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"
#include "scene/QZSpineCache.h"

namespace {
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

template <typename T>
T* widgetOf(eng::Node* parent, const char* name)
{
    return dynamic_cast<T*>(childOf(parent, name));
}

// The pattern must hold exactly one conversion for an int. Results longer than 95 characters are
// cut off.
std::string format(const char* pattern, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}
} // namespace

LobbyRoomList::LobbyRoomList(int gameId) : BaseRoomLayer(gameId, true) { loadCsb(kLayout); }

LobbyRoomList::~LobbyRoomList()
{
    // Balances the retain in onEnter; the pointer is null if the view was never entered or the
    // timeline could not be created.
    if (m_pTimeline)
        m_pTimeline->release();
}

void LobbyRoomList::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyRoomList::onEnter()
{
    BaseView::onEnter(ViewData());
    AddPlist(kSheet);
    ListenForUserInfo();
    // Must come before the next two calls: it sets m_pCoinText and m_pRoomList, and both calls
    // return quietly without them, which would leave the coins and the cards unfilled.
    BindButtons();
    onUpdateUserInfo();
    initRoomListView();
    // Created on the first entry and reused on later ones. The retain keeps the timeline alive
    // while no node is running it.
    if (!m_pTimeline) {
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayout);
        if (m_pTimeline)
            m_pTimeline->retain();
    }
    if (m_pTimeline && m_pRootNode) {
        // Taken off first, so that entering again does not run the same action object on the node
        // twice.
        m_pRootNode->stopAction(m_pTimeline);
        m_pRootNode->runAction(m_pTimeline);
        m_pTimeline->play("appear", false);
    }
    AudioMgr::getInstance()->playEffect(kPickRoomSound);
}

void LobbyRoomList::onExit() { BaseView::onExit(); }

void LobbyRoomList::BindButtons()
{
    if (m_pRootNode)
        if (auto* bg = widgetOf<eng::ui::ImageView>(m_pRootNode, "imgBg"))
            BaseFunc::ChangeImageByDownloadRes(bg, "room_bg.jpg");
    eng::Node* backBg = childOf(m_pImgLeftTop, "imgBackBg");
    if (auto* back = widgetOf<eng::ui::Button>(backBg, "btnBack")) {
        back->SetScaleBtnNode(true);
        back->addClickEventListener([this](eng::Ref* sender) { onBtnBackClick(sender); });
    }
    // Ids other than 100 and 101 keep the title text of the layout.
    auto* title = widgetOf<eng::ui::TextBMFont>(backBg, "txtBMFontTitle");
    if (title && m_iGameId == 100)
        title->setString("VUDU CLASSIC");
    else if (title && m_iGameId == 101)
        title->setString("VUDU PLUS");
    if (auto* help = widgetOf<eng::ui::Button>(backBg, "btnHelp")) {
        // Placed 10 to the right of the title. This relies on the title string being set above,
        // since the text decides the width.
        if (title)
            help->setPositionX(title->getPositionX() + title->getContentSize().width + 10);
        help->addClickEventListener([this](eng::Ref* sender) { onBtnHelpClick(sender); });
    }
    eng::Node* coinBg = childOf(m_pImgRightTop, "imgCoinBg");
    if (auto* buy = widgetOf<eng::ui::Button>(coinBg, "btnBuy"))
        buy->addClickEventListener([this](eng::Ref* sender) { onBtnBuyClick(sender); });
    m_pCoinText = widgetOf<eng::ui::Text>(coinBg, "txtCoinNum");
    if (auto* quick = widgetOf<eng::ui::Button>(m_pImgRightBottom, "btnQuickStart")) {
        quick->SetScaleBtnNode(true);
        quick->setCoolTime(500);
        quick->addClickEventListener([this](eng::Ref* sender) { onBtnQuickStartClick(sender); });
    }
    m_pRoomList = widgetOf<eng::ui::ListView>(childOf(m_pImgCenter, "imgRoomListLayer"), "lvRoomList");
    if (m_pRoomList)
        m_pRoomList->setScrollBarEnabled(false);
}

void LobbyRoomList::onUpdateUserInfo()
{
    if (m_pCoinText)
        m_pCoinText->setString(CoinText(UserInfoModel::getInstance()->m_lCoins));
}

void LobbyRoomList::initRoomListView()
{
    // The template is a sibling of the list, not one of its items, so emptying the list further
    // down leaves it available for cloning.
    auto* model = widgetOf<eng::ui::ImageView>(childOf(m_pImgCenter, "imgRoomListLayer"), "itemRoom");
    if (!m_pRoomList || !model)
        return;
    std::vector<RoomInfo> rooms = RoomsWithServer(m_iGameId);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The list is as wide as its cards until it meets the window limit. On a window 1280 wide,
    // three rooms give 3 * 303 + 30 = 939, while four would give 1242 and are held to 1100, so the
    // row scrolls.
    const float width = std::min(kCardWidth * static_cast<float>(rooms.size()) + 30, win.width - 180);
    m_pRoomList->removeAllItems();
    m_pRoomList->setContentSize(eng::Size(width, win.height));
    // An empty first item that keeps the first card 20 away from the left edge of the list.
    auto* spacer = eng::ui::Widget::create();
    spacer->setContentSize(eng::Size(20, 10));
    m_pRoomList->pushBackCustomItem(spacer);
    // Sorted before the cards are built, because the look of a card follows from its place in the
    // row: the lowest base point gets look 1. Rooms with equal base points have no fixed order
    // between them.
    std::sort(rooms.begin(), rooms.end(),
              [](const RoomInfo& a, const RoomInfo& b) { return a.iBasePoint < b.iBasePoint; });

    int built = 0;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const RoomInfo room = rooms[i];
        if (room.iGameId == 0)
            continue;
        // Looks are numbered 1 to 4, and cards after the fourth reuse look 4. The count is of
        // cards really built, so a skipped room does not use up a look.
        const int look = std::min(built + 1, 4);
        auto* card = dynamic_cast<eng::ui::ImageView*>(model->clone());
        if (!card)
            continue;
        card->setTouchEnabled(true);
        // The room is captured by value, since the vector it comes from is gone when this method
        // returns.
        card->addClickEventListener([this, room](eng::Ref* sender) { onRoomItemClick(sender, room); });
        char name[48];
        std::snprintf(name, sizeof name, "ROOM_%d_%d", room.iGameId, room.iRoomId);
        card->setName(name);
        if (auto* bg = widgetOf<eng::ui::ImageView>(card, "NodeBG")) {
            bg->setCascadeOpacityEnabled(true);
            bg->loadTexture(format("images/lobby_room/lobby_room_text_bg%d.png", look),
                            eng::ui::Widget::TextureResType::PLIST);
            if (eng::Sprite* titleSprite =
                    eng::Sprite::createWithSpriteFrameName(format("images/lobby_room/lobby_room_title_%d.png", look))) {
                titleSprite->setPosition(168.75f, 462.36f);
                bg->addChild(titleSprite);
            }
        }
        if (QZSpineCache* cache = QZSpineCache::GetInstance())
            if (eng::spine::SkeletonAnimation* light = cache->getSpine(kSpineAtlas, kSpineSkel)) {
                light->setName("AniLight");
                const eng::Size size = card->getContentSize();
                light->setPosition(size.width / 2 - 7, size.height / 2 - 5);
                // The entry animation plays once, then the queued one loops. Both names carry the
                // look number, for example in2 followed by wait2.
                light->setAnimation(0, format("in%d", look), false);
                light->addAnimation(0, format("wait%d", look), true);
                card->addChild(light);
            }
        if (auto* players = widgetOf<eng::ui::Text>(card, "txtPlyNum")) {
            players->setString(std::to_string(DataModel::getInstance()->GetGameOnLineDisplayNum(room.iRoomId, true)));
            players->setVisible(true);
        }
        const long long minCoins = RoomCoins(room.szMinMoney);
        const long long maxCoins = RoomCoins(room.szMaxMoney);
        // A maximum at or above kOpenEndedMax counts as no upper limit and is shown as the minimum
        // with a plus sign; otherwise both ends of the range are shown.
        if (auto* limit = widgetOf<eng::ui::Text>(card, "txtCoinLimit"))
            limit->setString(maxCoins >= kOpenEndedMax ? CoinText(minCoins) + "+"
                                                       : CoinText(minCoins) + "-" + CoinText(maxCoins));
        if (auto* stake = widgetOf<eng::ui::TextBMFont>(card, "txtBMFDesc")) {
            // The first card keeps the font of the template, and the cards after it switch to the
            // other one.
            if (built > 0)
                stake->setFntFile(kLaterCardFont);
            stake->setString(CoinText(room.iBasePoint));
        }
        // Touch stays off while the card flies in; the sequence below turns it on again.
        card->setTouchEnabled(false);
        card->setVisible(true);
        m_pRoomList->pushBackCustomItem(card);
        card->setCascadeOpacityEnabled(true);
        card->setOpacity(0);
        // Cards start one after another: the first waits about 0.1 seconds and each later index
        // adds about 0.033, so index 3 waits about 0.2.
        const float wait = static_cast<float>(i) * 0.033333333333f + 0.099999999999f;
        // The card, still transparent, jumps 700 to the right in no time, then slides back while
        // fading in. After that it accepts touches and drifts 10 further, so it comes to rest 10
        // to the right of where it started.
        card->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait), eng::MoveBy::create(0, eng::Vec2(700, 0)),
            eng::Spawn::create(eng::EaseCubicActionOut::create(eng::MoveBy::create(7.0f / 30.0f, eng::Vec2(-700, 0))),
                               eng::FadeIn::create(1.0f / 6.0f)),
            eng::CallFunc::create([card] { card->setTouchEnabled(true); }),
            eng::MoveBy::create(1.0f / 6.0f, eng::Vec2(10, 0))));
        ++built;
    }
}

void LobbyRoomList::onBtnQuickStartClick(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    LobbyLogic* logic = LobbyLogic::getInstance();
    // Each game id asks just its own guide check. When the check says yes, the game is entered
    // directly, with the newbie flag set and room and center left at 0, and the base class's quick
    // start is skipped.
    if ((m_iGameId == 100 && logic->checkGameVuduNewbieGuide()) ||
        (m_iGameId == 101 && logic->checkGameVuduPlusNewbieGuide())) {
        logic->EnterAGame(m_iGameId, 0, 0, 1, true, false, true);
        return;
    }
    BaseRoomLayer::onBtnQuickStartClick(sender);
}

void LobbyRoomList::onRoomItemClick(eng::Ref* sender, RoomInfo room)
{
    // Finds the light by the name that initRoomListView gave it. A sender that is no node, or a
    // card without a light, goes straight on to the base handler.
    if (auto* card = dynamic_cast<eng::Node*>(sender))
        if (auto* light = dynamic_cast<eng::spine::SkeletonAnimation*>(card->getChildByName("AniLight"))) {
            light->setAnimation(0, "dianji", false);
            light->addAnimation(0, "wait", true);
        }
    BaseRoomLayer::onRoomItemClick(sender, room);
}
