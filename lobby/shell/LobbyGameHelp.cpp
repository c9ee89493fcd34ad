/*
 * Runs a help window with three tabs, of which the first two hold a scrolling list with rule, fun
 * card and winning sections. Section buttons and scrolling work on the same selection: a click
 * selects a button and jumps the list, while scrolling selects a button from the marks that
 * BuildPage computed. The first page is built on entry, the second when its tab is first opened.
 * The close, guide and back handlers all end in RemoveSelf, which logs and then closes the layer.
 */
#include "lobby/shell/LobbyGameHelp.h"

#include "backend/GameConfModel.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "framework/AudioMgr.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyLogic.h"

namespace {
constexpr int kVuduPlusId = 101;
const eng::Color4B kWhite(255, 255, 255, 255);
const eng::Color4B kIdle(84, 67, 168, 255);
// The position in this array is the section number, and kSectionHandlers in BuildPage must keep
// the same order.
const char* const kSectionButtons[3] = {"btnRule", "btnFunCard", "btnWinning"};

// Passes null through, so lookups can be nested without a check at each level.
eng::Node* childOf(eng::Node* parent, const char* name) { return parent ? parent->getChildByName(name) : nullptr; }

void helpLog(int category, int gameId, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog("match_rules", category, gameId, value, 0, "", "", "", "", "", true);
}

// A section button's caption: white when selected, else the idle colour, both with a shadow.
void paintCaption(eng::ui::Button* button, bool selected)
{
    if (auto* caption = dynamic_cast<eng::ui::Text*>(childOf(button, "btnDesc"))) {
        const eng::Color4B colour = selected ? kWhite : kIdle;
        caption->setTextColor(colour);
        caption->enableShadow(colour, eng::Size(0.5f, 0.5f));
    }
}

// A missing node counts as height 0 in the marks.
float heightOf(eng::Node* node) { return node ? node->getContentSize().height : 0; }
} // namespace

LobbyGameHelp::LobbyGameHelp() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
    initBaseInfo();
}

void LobbyGameHelp::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGameHelp::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_mapPages.clear();
    m_mapTabs.clear();
    m_pSelVudu = m_pSelVuduPlus = nullptr;
    m_pVuduList = m_pVuduPlusList = nullptr;
    for (float& mark : m_fMarks)
        mark = 0;
    // This runs in the constructor, so the opener has to set m_iFromGame after creation and before
    // onEnter, where BuildPage's arguments depend on it.
    m_iFromGame = 0;
    m_isInitVuduPlusHelp = false;
    m_bVuduPlusViewed = false;
    m_iLastSectionTag = kVuduListTag;
}

void LobbyGameHelp::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    initListView();
    initLeftBtnList();
    if (auto* close = dynamic_cast<eng::ui::Button*>(childOf(childOf(m_pRootNode, "imgHelpBG"), "btnClose")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnCloseClick(sender); });
}

void LobbyGameHelp::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}

eng::Node* LobbyGameHelp::PageNode(int page) const
{
    const std::string name = "imgHelpLayer_" + std::to_string(page);
    return childOf(childOf(m_pRootNode, "imgHelpBG"), name.c_str());
}

// Wires the buttons of a page and fills its list with copies of the layout's template items. Call
// it once per page, as a second call would append the items again. The result is null if the page
// has no list, though its buttons are set up by then.
eng::ui::ListView* LobbyGameHelp::BuildPage(int page, bool newbieShown)
{
    void (LobbyGameHelp::*const kSectionHandlers[3])(eng::Ref*) = {
        &LobbyGameHelp::onBtnRuleClick, &LobbyGameHelp::onBtnFunCardClick, &LobbyGameHelp::onBtnWinningClick};
    eng::Node* pageNode = PageNode(page);
    eng::Node* top = childOf(pageNode, "imgTopBtnList");
    for (int s = 0; s < 3; ++s) {
        auto* button = dynamic_cast<eng::ui::Button*>(childOf(top, kSectionButtons[s]));
        if (!button)
            continue;
        const auto handler = kSectionHandlers[s];
        button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
        // The tag carries page and section, with sections counted from 0: section 2 of page 1 gets
        // 20002, and pageOfTag turns that back into page 1.
        button->setTag((page + 1) * 10000 + s);
        button->setZoomScale(0);
        // The selected button is the disabled one, and section 0 starts selected.
        button->setEnabled(s != 0);
        if (s == 0) {
            paintCaption(button, true);
            SelectedOf(page) = button;
        }
    }
    if (auto* newbie = dynamic_cast<eng::ui::Button*>(childOf(top, "btnNewbie"))) {
        newbie->addClickEventListener([this, page](eng::Ref* sender) {
            if (page == 0)
                onBtnVuduGuideClick(sender);
            else
                onBtnVuduPlusGuideClick(sender);
        });
        newbie->setVisible(newbieShown);
    }

    eng::Node* content = childOf(pageNode, "imgContent");
    auto* list = dynamic_cast<eng::ui::ListView*>(childOf(content, "lvRule"));
    eng::Node* rule = childOf(content, "itemRule");
    eng::Node* empty = childOf(content, "itemNull");
    eng::Node* funCard = childOf(content, "itemFunCard");
    eng::Node* winning = childOf(content, "itemWinning");
    if (!list)
        return nullptr;
    list->setCascadeOpacityEnabled(true);
    list->setVisible(true);
    list->setTag(page == 0 ? kVuduListTag : kVuduPlusListTag);
    // The spacer is added twice, which puts the sections at items 0, 2 and 4. The click handlers
    // jump to these numbers, so a change of this order must be made there too.
    for (eng::Node* item : {rule, empty, funCard, empty, winning}) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(item);
        if (!widget)
            continue;
        // Copies go into the list and the templates stay where they are, so their heights can
        // still be measured below.
        eng::ui::Widget* copy = widget->clone();
        copy->setVisible(true);
        list->pushBackCustomItem(copy);
    }
    list->addEventListener([this](eng::Ref* sender, eng::ui::ScrollView::EventType type) {
        onScrollView(sender, static_cast<int>(type));
    });
    // The layout is forced now because the marks need the inner height with the new items in it.
    list->doLayout();
    const float inner = list->getInnerContainerSize().height;
    const float half = heightOf(content) * 0.5f;
    const float r = heightOf(rule), n = heightOf(empty), f = heightOf(funCard);
    // Each mark is the scroll distance at which the border between two sections crosses the middle
    // of the content area. With an inner height of 3000, a content height of 800, and 900, 20 and
    // 700 for rule, spacer and fun card, the marks are 3000 - 920 - 400 = 1680 and 3000 - 920 -
    // 720 - 400 = 960.
    m_fMarks[page * 2] = inner - (r + n) - half;
    m_fMarks[page * 2 + 1] = inner - (r + n) - (f + n) - half;
    return list;
}

void LobbyGameHelp::initListView() { m_pVuduList = BuildPage(0, m_iFromGame != 1); }

void LobbyGameHelp::initVuduPlusListView()
{
    const GameInfoClient game = GameConfModel::getInstance()->GetGameInfo(kVuduPlusId);
    const UserInfoModel* user = UserInfoModel::getInstance();
    // Locked only while both limits are missed. With limits of 3 days and level 10, a player of 5
    // days at level 2 is not locked and can see the guide button.
    const bool locked =
        user->GetRegDays() < game.iRegDayLimit && user->m_fLevel < static_cast<float>(game.iLevelLimit);
    m_pVuduPlusList = BuildPage(1, m_iFromGame != 1 && !locked);
}

void LobbyGameHelp::initLeftBtnList()
{
    eng::Node* help = childOf(m_pRootNode, "imgHelpBG");
    eng::Node* left = childOf(help, "imgLeftBtnList");
    const char* const tabs[3] = {"btnVudu", "btnVuduPlus", "btnBaccaVudu"};
    void (LobbyGameHelp::*const handlers[3])(eng::Ref*) = {
        &LobbyGameHelp::onBtnClickVudu, &LobbyGameHelp::onBtnClickVuduPlus, &LobbyGameHelp::onBtnClickBaccaVudu};
    for (int i = 0; i < 3; ++i) {
        // Pages and tabs missing from the layout stay out of the maps, and showLayer ignores a tab
        // that isn't there.
        if (auto* page = dynamic_cast<eng::ui::ImageView*>(PageNode(i)))
            m_mapPages[i] = page;
        if (auto* tab = dynamic_cast<eng::ui::Button*>(childOf(left, tabs[i]))) {
            const auto handler = handlers[i];
            tab->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
            m_mapTabs[i] = tab;
        }
    }
    showLayer(0);
}

void LobbyGameHelp::showLayer(int tab)
{
    FormatLog("showLayer::" + std::to_string(tab) + ",m_isInitVuduPlusHelp=" + std::to_string(m_isInitVuduPlusHelp));
    // The flag keeps the second page from being filled twice. It is set after the build, so
    // onScrollView ignores scroll events of that list until its marks exist.
    if (tab == 1 && !m_isInitVuduPlusHelp) {
        initVuduPlusListView();
        m_isInitVuduPlusHelp = true;
    }
    // An unknown tab leaves the current page on screen.
    if (m_mapTabs.find(tab) == m_mapTabs.end())
        return;
    for (const auto& entry : m_mapTabs) {
        const bool chosen = entry.first == tab;
        if (eng::Node* select = childOf(entry.second, "imgSelect"))
            select->setVisible(chosen);
        if (auto* caption = dynamic_cast<eng::ui::TextBMFont*>(childOf(entry.second, "BMFontTxtDesc")))
            caption->setColor(chosen ? eng::Color3B(141, 47, 13) : eng::Color3B(84, 67, 168));
    }
    for (const auto& entry : m_mapPages)
        entry.second->setVisible(entry.first == tab);
}

void LobbyGameHelp::onBtnClickVudu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickVudu");
    showLayer(0);
}

void LobbyGameHelp::onBtnClickVuduPlus(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickVuduPlus");
    HttpMgr::getInstance()->SendBehaviourLog("match_rule", 201, kVuduPlusId, 1, 0, "", "", "", "", "", true);
    // Remembered so that closing with the close button also logs the end of this page's view.
    m_bVuduPlusViewed = true;
    showLayer(1);
}

void LobbyGameHelp::onBtnClickBaccaVudu(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickBaccaVudu");
    showLayer(2);
}

void LobbyGameHelp::SelectSection(int page, int section)
{
    auto* button =
        dynamic_cast<eng::ui::Button*>(childOf(childOf(PageNode(page), "imgTopBtnList"), kSectionButtons[section]));
    // A reference to the page's own slot, so the assignment at the end updates the member.
    eng::ui::Button*& selected = SelectedOf(page);
    // The old button is released before the new one is locked. When both are the same, it
    // therefore ends up disabled and white, as a selected button should be.
    if (selected) {
        selected->setEnabled(true);
        paintCaption(selected, false);
    }
    if (button) {
        button->setEnabled(false);
        paintCaption(button, true);
    }
    selected = button;
}

namespace {
// The page (0 Vudu, 1 Vudu Plus) of a section button's tag; -1 for another tag.
int pageOfTag(int tag)
{
    // Whole division drops the section: 10002 gives page 0, while 0 gives -1 and 30001 gives 2,
    // which is refused.
    const int page = tag / 10000 - 1;
    return page == 0 || page == 1 ? page : -1;
}
} // namespace

void LobbyGameHelp::onBtnRuleClick(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnRuleClick");
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    const int page = button ? pageOfTag(button->getTag()) : -1;
    if (page < 0)
        return;
    SelectSection(page, 0);
    if (eng::ui::ListView* list = GetList(page))
        list->jumpToItem(0, eng::Vec2(0, 0), eng::Vec2(0, 0.33f));
}

void LobbyGameHelp::onBtnFunCardClick(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    const int tag = button ? button->getTag() : 0;
    FormatLog("onBtnFunCardClick=" + std::to_string(tag));
    const int page = pageOfTag(tag);
    if (page < 0)
        return;
    SelectSection(page, 1);
    // Item 1 is the spacer, so the fun card is item 2. The last vector is tuned per page.
    if (eng::ui::ListView* list = GetList(page))
        list->jumpToItem(2, eng::Vec2(0, 0), eng::Vec2(0, page == 0 ? 0.38f : 0.57f));
}

void LobbyGameHelp::onBtnWinningClick(eng::Ref* sender)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnWinningClick");
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    const int page = button ? pageOfTag(button->getTag()) : -1;
    if (page < 0)
        return;
    SelectSection(page, 2);
    if (eng::ui::ListView* list = GetList(page))
        list->jumpToItem(4, eng::Vec2(0, 0), eng::Vec2(0, 0));
}

void LobbyGameHelp::onScrollView(eng::Ref* sender, int)
{
    auto* list = dynamic_cast<eng::ui::ListView*>(sender);
    if (!list)
        return;
    int page = -1;
    // The list's tag tells which page was scrolled; a list with another tag is ignored.
    if (list->getTag() == kVuduListTag)
        page = 0;
    else if (list->getTag() == kVuduPlusListTag && m_isInitVuduPlusHelp)
        page = 1;
    if (page < 0)
        return;
    const float y = list->getInnerContainerPosition().y;
    const int base = (page + 1) * 10000;
    // The inner position is negative at the top and rises towards 0 at the bottom, hence the
    // negated marks. With marks of 1680 and 960, -2200 selects the rules, -1000 the fun card and 0
    // the winning section.
    if (y < -m_fMarks[page * 2])
        onShowBtnTag(base + 1);
    else if (y < -m_fMarks[page * 2 + 1])
        onShowBtnTag(base + 2);
    else
        onShowBtnTag(base + 3);
}

void LobbyGameHelp::onShowBtnTag(int tag)
{
    // Scroll events come in quick succession; an unchanged section ends here without repainting
    // the buttons.
    if (tag == m_iLastSectionTag)
        return;
    FormatLog("onShowBtnTag = " + std::to_string(tag));
    // These tags count sections from 1, unlike the button tags: 20003 means page 1, section 2.
    // Values out of range are dropped before they can index kSectionButtons.
    const int page = tag / 10000 - 1;
    const int section = tag % 10000 - 1;
    if ((page != 0 && page != 1) || section < 0 || section > 2)
        return;
    SelectSection(page, section);
    m_iLastSectionTag = tag;
}

void LobbyGameHelp::onBtnVuduGuideClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnVuduGuideClick");
    LobbyLogic::getInstance()->EnterAGame(100, 0, 0, 0, true, false, true);
}

void LobbyGameHelp::onBtnVuduPlusGuideClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnVuduPlusGuideClick");
    LobbyLogic::getInstance()->EnterAGame(kVuduPlusId, 0, 0, 0, true, false, true);
}

void LobbyGameHelp::onBtnCloseClick(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    if (m_iFromGame == 1)
        helpLog(201, 100, 0);
    // Written only if the second tab was clicked during this visit.
    if (m_bVuduPlusViewed)
        helpLog(201, kVuduPlusId, 0);
    RemoveSelf();
}

void LobbyGameHelp::RemoveSelf()
{
    // The log depends on where the help was opened from, and it is sent before the layer closes.
    if (m_iFromGame == 1)
        helpLog(201, 100, 0);
    else
        helpLog(11, 999, 0);
    CloseLayer(true);
}

void LobbyGameHelp::onBtnGuideClick(eng::Ref*) { RemoveSelf(); }

void LobbyGameHelp::onClickBack(eng::Ref*) { RemoveSelf(); }
