/*
 * Runs a settings panel whose choices end up in the shared LuckyFootballRoomInfo. Entering loads
 * the layout if needed, binds the buttons and builds the spot pages; leaving drops every pointer
 * into that layout. Clicks change the two counters or the shoot plan, and the counter handlers
 * then refresh text and button states. m_vcAimBtn and m_vcShootPlan run in parallel, indexed by
 * page. Starting copies the settings to the room info and then posts an event, as closing does.
 */
#include "games/lucky_football/LuckyFootballAuto.h"

#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "games/betting_frame/QZB_WidgetTools.h"
#include "games/lucky_football/LuckyFootballRoomInfo.h"

namespace ns_lucky_football {

namespace {

using ns_bgame_qz_game::FindAs;
using Res = eng::ui::Widget::TextureResType;

constexpr const char* kRoundFont = "images/font/Soccer_round_num.fnt";
constexpr const char* kAimPicture = "Soccer_aim.png";
constexpr float kSpotWidth = 88;
constexpr float kSpotHeight = 70;
constexpr int kRows = 3;
constexpr int kMaxRounds = 5;
// Kept in m_iTimes itself, so code that counts with m_iTimes must treat this value apart.
constexpr int kNoLimit = -1;
// The picture's size when the sheet lacks it: the spot grid with a margin.
constexpr float kFallbackHeight = 230;

// Listeners run before dispatchCustomEvent returns, so whatever they read must be written before
// the call.
void Post(const char* event) { eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

// Six columns without a sheet frame give 89 * 6 + 19 = 553 by 230.
eng::Size PictureSize(const char* picture, int columns)
{
    if (eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture))
        return frame->getOriginalSize();
    return eng::Size(89.0f * static_cast<float>(columns) + 19.0f, kFallbackHeight);
}

// These names are set when the pages are built, and GetSpotButton looks spots up by the same
// SpotName.
std::string PageName(int page) { return "page" + std::to_string(page); }
std::string SpotName(int spot) { return "btnSpot" + std::to_string(spot); }

} // namespace

LuckyFootballAuto::LuckyFootballAuto() { loadCsb(kLayout); }

// The window is autoreleased: the caller must add it to a parent or retain it to keep it.
LuckyFootballAuto* LuckyFootballAuto::create()
{
    auto* window = new LuckyFootballAuto();
    window->init();
    window->autorelease();
    return window;
}

// Spot counts must be multiples of kRows, as InitPageView derives the columns by division: 18, 15
// and 12 spots give 6, 5 and 4 columns.
LuckyFootballAuto::PageGrid LuckyFootballAuto::GridOf(int mode)
{
    switch (mode) {
    case kDoorStandard:
        return {"Soccer_door_scope_L.png", 18};
    case kDoorChallenge:
        return {"Soccer_door_scope_M.png", 15};
    case kDoorHard:
        return {"Soccer_door_scope_S.png", 12};
    default:
        return {"", 0};
    }
}

// Spots are numbered row by row from the top left, while y grows upwards. With 6 columns, spot 8
// is column 2, row 1, at (89 * 2 + 54, 179 - 68) = (232, 111). The guard also keeps a zero column
// count out of the division.
eng::Vec2 LuckyFootballAuto::SpotCentre(int columns, int spot)
{
    if (columns <= 0 || spot < 0)
        return eng::Vec2(0, 0);
    const int column = spot % columns;
    const int row = spot / columns;
    return eng::Vec2(89.0f * static_cast<float>(column) + 54.0f, 179.0f - 68.0f * static_cast<float>(row));
}

// Returns null when the layout has no such button, and the click is then simply not bound. The
// listener holds its own copy of the callback, so the argument may be a temporary.
eng::ui::Button* LuckyFootballAuto::Bind(const char* name, const std::function<void()>& click)
{
    auto* button = FindAs<eng::ui::Button>(m_pRootNode, name);
    if (button)
        button->addClickEventListener([click](eng::Ref*) { click(); });
    return button;
}

void LuckyFootballAuto::onEnter()
{
    if (!m_pRootNode)
        loadCsb(kLayout); // the layout went with the last exit
    BaseView::onEnter();
    // A second entry without an exit between them must not add another backdrop or reset the
    // choices; onExit clears the flag.
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    // Each rebuild starts from these defaults, so counters chosen before an exit are not kept.
    m_iTimes = 100;
    m_iRounds = 1;
    if (!m_pRootNode)
        return;
    eng::ui::Button* backdrop = eng::ui::Button::create();
    backdrop->setName("btnAutoBackdrop");
    backdrop->setScale9Enabled(true);
    backdrop->ignoreContentAdaptWithSize(false);
    backdrop->setContentSize(eng::Director::getInstance()->getWinSize());
    backdrop->setScale(3);
    backdrop->addClickEventListener([](eng::Ref*) { Post("EVENT_LF_CLOSE_AUTO_LAYER"); });
    // Order -1 puts the backdrop behind the layout's other children, so it gets the clicks they
    // don't take. Its click only posts the event; the window is not closed here.
    m_pRootNode->addChild(backdrop, -1);

    m_pDoorPage = FindAs<eng::ui::PageView>(m_pRootNode, "doorPage");
    // Needs m_pDoorPage set first, otherwise no pages are built and the plan stays empty.
    InitPageView();
    m_pRoundText = FindAs<eng::ui::Text>(m_pRootNode, "txtRound");
    m_pTimesText = FindAs<eng::ui::Text>(m_pRootNode, "txtTimes");

    const struct {
        const char* name;
        int times;
    } choices[] = {{"btnTimes50", 50}, {"btnTimes100", 100}, {"btnTimes200", 200}, {"btnTimes500", 500}};
    for (const auto& choice : choices) {
        // The lambda outlives the local choices array, so it captures this copy by value.
        const int times = choice.times;
        Bind(choice.name, [this, times] { OnClickSetTimes(times); });
    }
    if (eng::ui::Button* max = Bind("btnTimesMax", [this] { OnClickSetTimes(kNoLimit); }))
        m_szMaxTitle = max->getTitleText().substr(0, kMaxTitleLength);
    Bind("reduceTimesBtn", [this] { OnClickReduceTimes(); });
    Bind("addTimesBtn", [this] { OnClickAddTimes(); });
    Bind("reduceRoundBtn", [this] { OnClickReduceRounds(); });
    Bind("addRoundBtn", [this] { OnClickAddRounds(); });
    Bind("btnLastRound", [this] { OnClickLastRoundPage(); });
    Bind("btnNextRound", [this] { OnClickNextRoundPage(); });
    Bind("StartBtn", [this] { OnClickStartGame(); });
    ShowRounds();
    ShowTimes();
    SetAllBtnEnable();
}

// The layout's widgets are not owned by this class, so the raw pointers to them are cleared once
// the layout is gone. m_vcShootPlan keeps its values until InitPageView next clears it.
void LuckyFootballAuto::onExit()
{
    BaseView::onExit(); // removes the layout: the next entry loads and builds it again
    ForgetLayout();
    m_pDoorPage = nullptr;
    m_pRoundText = m_pTimesText = nullptr;
    m_vcAimBtn.clear();
    m_iPageMode = -1;
    m_bBuilt = false;
}

// Rebuilds all pages for the room's current door mode and discards every chosen spot. Without a
// page view both vectors stay empty, so OnClickShootBtn rejects any page.
void LuckyFootballAuto::InitPageView()
{
    m_iPageMode = LuckyFootballRoomInfo::shareLFRoomInfo()->m_iDoorMode;
    const PageGrid grid = GridOf(m_iPageMode);
    const int columns = grid.spots / kRows;
    m_vcAimBtn.clear();
    m_vcShootPlan.clear();
    if (!m_pDoorPage)
        return;
    const eng::Size size = PictureSize(grid.picture, columns);
    m_pDoorPage->setContentSize(size);
    m_pDoorPage->setClippingEnabled(true);
    m_pDoorPage->setScrollBarEnabled(false);
    m_pDoorPage->removeAllPages();
    for (int page = 0; page < kPages; ++page) {
        eng::ui::Layout* layout = eng::ui::Layout::create();
        layout->setName(PageName(page));
        layout->setContentSize(size);
        eng::ui::ImageView* picture = eng::ui::ImageView::create(grid.picture, Res::PLIST);
        picture->setName("imgScope");
        picture->ignoreContentAdaptWithSize(false);
        picture->setContentSize(size);
        picture->setAnchorPoint(eng::Vec2(0, 1));
        // With its anchor at the top left corner, the picture placed at full height covers the
        // layout exactly.
        picture->setPosition(eng::Vec2(0, size.height));
        layout->addChild(picture);
        eng::ui::Button* first = nullptr;
        for (int spot = 0; spot < grid.spots; ++spot) {
            eng::ui::Button* button = eng::ui::Button::create();
            button->setName(SpotName(spot));
            button->setScale9Enabled(true);
            // The button has no texture to take a size from, so adapting must be off for the click
            // area set below to hold.
            button->ignoreContentAdaptWithSize(false);
            button->setContentSize(eng::Size(kSpotWidth, kSpotHeight));
            button->setPosition(SpotCentre(columns, spot));
            // The captured button owns this listener, so the pointer stays valid as long as the
            // listener does.
            button->addClickEventListener(
                [this, page, spot, button](eng::Ref* sender) { OnClickShootBtn(sender, page, spot, button); });
            picture->addChild(button);
            if (!first)
                first = button;
        }
        // The first spot is only a placeholder: it has no marker yet, and the plan's -1 says
        // nothing is chosen. A grid without spots stores null here.
        m_vcAimBtn.push_back(first);
        m_vcShootPlan.push_back(-1);
        eng::Label* round = ns_bgame_qz_game::FontLabel(kRoundFont, "");
        char text[16];
        // Pages count from 0 but titles from 1: page 0 reads "ROUND 1".
        std::snprintf(text, sizeof text, "ROUND %d", page + 1);
        round->setString(text);
        round->setName("lblRound");
        round->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        picture->addChild(round);
        m_pDoorPage->insertPage(layout, page);
    }
    m_pDoorPage->setCurrentPageIndex(0);
}

// The same mode keeps the chosen spots. A new mode must drop them because a number then means
// another place: spot 8 is row 1, column 2 with 6 columns, but row 2, column 0 with 4.
void LuckyFootballAuto::UpdatePageView()
{
    if (LuckyFootballRoomInfo::shareLFRoomInfo()->m_iDoorMode != m_iPageMode)
        InitPageView();
}

eng::ui::Button* LuckyFootballAuto::GetSpotButton(int page, int spot) const
{
    if (!m_pDoorPage)
        return nullptr;
    eng::ui::Widget* layout = m_pDoorPage->getPage(page);
    return layout ? FindAs<eng::ui::Button>(layout, SpotName(spot)) : nullptr;
}

void LuckyFootballAuto::ShowTimes()
{
    if (m_pTimesText)
        m_pTimesText->setString(m_iTimes == kNoLimit ? m_szMaxTitle : std::to_string(m_iTimes));
}

void LuckyFootballAuto::ShowRounds()
{
    if (m_pRoundText)
        m_pRoundText->setString(std::to_string(m_iRounds));
}

void LuckyFootballAuto::SetButtonEnabled(const char* name, bool enabled)
{
    if (auto* button = FindAs<eng::ui::Button>(m_pRootNode, name))
        button->setEnabled(enabled);
}

void LuckyFootballAuto::OnClickSetTimes(int times)
{
    m_iTimes = times;
    ShowTimes();
    SetAllBtnEnable();
}

// The count stops at 1, and kNoLimit is left alone because it is also below 2.
void LuckyFootballAuto::OnClickReduceTimes()
{
    if (m_iTimes < 2)
        return;
    --m_iTimes;
    ShowTimes();
    SetAllBtnEnable();
}

void LuckyFootballAuto::OnClickAddTimes()
{
    // Leaving kNoLimit restarts the count at 1: -1 becomes 0, then 1. The next check prevents
    // signed overflow.
    if (m_iTimes < 0)
        m_iTimes = 0;
    if (m_iTimes < INT32_MAX)
        ++m_iTimes;
    ShowTimes();
    SetAllBtnEnable();
}

void LuckyFootballAuto::OnClickReduceRounds()
{
    if (m_iRounds == 1)
        return;
    // A value of 0 or less is brought to 1, others go down by one, so 3 becomes 2.
    m_iRounds = m_iRounds <= 0 ? 1 : m_iRounds - 1;
    if (m_iRounds <= 1)
        SetButtonEnabled("reduceRoundBtn", false);
    ShowRounds();
    SetAllBtnEnable();
}

void LuckyFootballAuto::OnClickAddRounds()
{
    if (m_iRounds == kMaxRounds)
        return;
    // A value above the limit is pulled back to 5, others go up by one.
    m_iRounds = m_iRounds > kMaxRounds ? kMaxRounds : m_iRounds + 1;
    if (m_iRounds >= kMaxRounds)
        SetButtonEnabled("addRoundBtn", false);
    ShowRounds();
    SetAllBtnEnable();
}

void LuckyFootballAuto::OnClickLastRoundPage()
{
    if (m_pDoorPage && m_pDoorPage->getCurrentPageIndex() > 0)
        m_pDoorPage->scrollToPage(m_pDoorPage->getCurrentPageIndex() - 1);
}

void LuckyFootballAuto::OnClickNextRoundPage()
{
    // The page view holds a scroll past its last page on page 4.
    if (m_pDoorPage && m_pDoorPage->getCurrentPageIndex() < kPages)
        m_pDoorPage->scrollToPage(m_pDoorPage->getCurrentPageIndex() + 1);
}

// Toggles or moves the page's aim marker. Clicking spot 8 marks it and sets the plan to 8;
// clicking 8 again removes the marker and restores -1; clicking 3 instead moves the marker to 3.
// The size check on the plan also covers m_vcAimBtn, since both grow together.
void LuckyFootballAuto::OnClickShootBtn(eng::Ref*, int page, int spot, eng::ui::Button* button)
{
    if (page < 0 || page >= static_cast<int>(m_vcShootPlan.size()) || !button)
        return;
    if (eng::ui::Button* aimed = m_vcAimBtn[page]) {
        if (aimed->getChildByName(kAimName)) {
            // The old marker goes before a new one is added, so a page shows one at most.
            aimed->removeChildByName(kAimName);
            if (m_vcShootPlan[page] == spot) {
                m_vcShootPlan[page] = -1;
                return;
            }
        }
    }
    eng::Scale9Sprite* aim = eng::Scale9Sprite::createWithSpriteFrameName(kAimPicture);
    if (!aim)
        aim = eng::Scale9Sprite::create();
    aim->setName(kAimName);
    aim->setContentSize(button->getContentSize());
    aim->setPosition(eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    button->addChild(aim);
    m_vcAimBtn[page] = button;
    m_vcShootPlan[page] = spot;
    // Reached only when a spot was chosen; taking a choice back returns earlier and leaves the
    // page where it is.
    SetTimer(kPageTimer, kPageDelay, 1);
}

void LuckyFootballAuto::OnTimer(int id)
{
    if (id == kPageTimer) {
        if (m_pDoorPage)
            m_pDoorPage->scrollToPage(m_pDoorPage->getCurrentPageIndex() + 1);
        return;
    }
    BaseView::OnTimer(id);
}

void LuckyFootballAuto::OnClickStartGame()
{
    LuckyFootballRoomInfo* room = LuckyFootballRoomInfo::shareLFRoomInfo();
    room->m_AutoBetInfo.m_iTimes = m_iTimes;
    room->m_AutoBetInfo.m_iRounds = m_iRounds;
    // Mode and bet are read from the room at the moment of the click. The plan belongs to
    // m_iPageMode, so UpdatePageView must have run after a mode change.
    room->m_AutoBetInfo.m_iDoorMode = room->m_iDoorMode;
    room->m_AutoBetInfo.m_iBetMoney = room->m_iBetMoney;
    room->m_vcShootPlan.assign(m_vcShootPlan.begin(), m_vcShootPlan.end());
    // The unlimited choice is passed on twice: as this flag and as -1 in m_AutoBetInfo.m_iTimes.
    room->m_bAutoMax = m_iTimes == kNoLimit;
    room->m_bAutoBet = true;
    eng::log("football auto bet start: times %d rounds %d", m_iTimes, m_iRounds);
    Post("EVENT_LF_START_AUTO_BET");
}

// Derives the four step buttons from the counters, so it must run after each change to them. At
// 100 times and 1 round only reduceRoundBtn is off; at 5 rounds only addRoundBtn of the round pair
// is. With kNoLimit both times buttons are off, and another times choice turns them on again.
void LuckyFootballAuto::SetAllBtnEnable()
{
    if (m_iTimes == 1) {
        SetButtonEnabled("reduceTimesBtn", false);
        SetButtonEnabled("addTimesBtn", true);
    } else if (m_iTimes >= 2) {
        SetButtonEnabled("reduceTimesBtn", true);
        SetButtonEnabled("addTimesBtn", true);
    } else if (m_iTimes == kNoLimit) {
        SetButtonEnabled("reduceTimesBtn", false);
        SetButtonEnabled("addTimesBtn", false);
    }
    if (m_iRounds == 1) {
        SetButtonEnabled("reduceRoundBtn", false);
        SetButtonEnabled("addRoundBtn", true);
    } else {
        SetButtonEnabled("reduceRoundBtn", true);
        SetButtonEnabled("addRoundBtn", m_iRounds != kMaxRounds);
    }
}

} // namespace ns_lucky_football
