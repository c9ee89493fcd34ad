/*
 * Builds the rules window when it enters the scene: the layout loaded in the constructor supplies
 * the panel and the close button, and onEnter stacks the paragraphs beneath one another as labels.
 * Their text comes from QZGameBaseText by id, and one of them gets its marks replaced through
 * DateText and WithDate. The start time is read from UserInfoModel during onEnter, so a value
 * stored later does not change the labels already made.
 */
#include "lobby/social/LobbyInviteHelpLayer.h"

#include <cstdio>
#include <ctime>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/QZGameBaseText.h"
#include "lobby/shell/LobbyLog.h"

namespace {
const eng::Color4B kTextColor(48, 46, 188, 255);
constexpr int kParagraphs = 5;
constexpr float kTop = 200;
} // namespace

LobbyInviteHelpLayer::LobbyInviteHelpLayer() : BasePopView(true)
{
    init();
    loadCsb(kLayout);
    m_bNotifyLobbyOnClose = false;
}

LobbyInviteHelpLayer::~LobbyInviteHelpLayer() = default;

void LobbyInviteHelpLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

std::string LobbyInviteHelpLayer::DateText(int serverSeconds)
{
    const std::tm local = eng::Clock::getInstance().localTime(static_cast<std::time_t>(serverSeconds));
    char date[64];
    // std::tm counts months from 0 and years from 1900, hence the additions: tm_mon 2, tm_mday 5,
    // tm_year 124 at 9:07 in zone 8 gives "3/5/2024 09:07(UTC+8)".
    std::snprintf(date, sizeof date, "%d/%d/%d %02d:%02d(UTC+%d)", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, BaseFunc::GetTimezone());
    return date;
}

std::string LobbyInviteHelpLayer::WithDate(const std::string& text, const std::string& date)
{
    static const std::string kMark = "xxxxx";
    std::string out = text;
    // The search resumes behind the inserted date, so inserted text is not scanned again. In "From
    // xxxxx to xxxxx" with date "3/5" the first mark is at 5 and the next search starts at 8.
    for (std::size_t at = out.find(kMark); at != std::string::npos; at = out.find(kMark, at + date.size()))
        out.replace(at, kMark.size(), date);
    return out;
}

void LobbyInviteHelpLayer::onEnter()
{
    FormatLog("onEnter");
    BasePopView::onEnter(static_cast<ViewData*>(nullptr));
    // Children are looked up by name directly under this node, and the labels share its
    // coordinates.
    eng::Node* root = m_pImgCenter ? static_cast<eng::Node*>(m_pImgCenter) : m_pRootNode;
    if (!root)
        return;
    if (auto* sample = dynamic_cast<eng::ui::Text*>(root->getChildByName("Text_1"))) {
        sample->setFontName("arial");
        sample->removeFromParent();
    }
    const std::string date = DateText(UserInfoModel::getInstance()->m_iInviteValues[0]);
    float y = kTop;
    for (int n = 1; n <= kParagraphs; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, "%d.", n);
        eng::Label* mark = eng::Label::createWithSystemFont(number, "arial", 28);
        mark->setTextColor(kTextColor);
        mark->setAnchorPoint(eng::Vec2(0, 1));
        mark->setPosition(eng::Vec2(-485, y));
        mark->setName("txtNumber" + std::to_string(n));
        root->addChild(mark);
        // Ids run from 582 for n = 1 to 586 for n = 5; n = 4 gives 585, the text that takes the
        // date.
        std::string text = QZGameBaseText::GetText(kFirstText - 1 + n);
        if (kFirstText - 1 + n == kDatedText)
            text = WithDate(text, date);
        eng::Label* paragraph = eng::Label::createWithSystemFont(text, "arial", 28);
        paragraph->setTextColor(kTextColor);
        paragraph->setOverflow(eng::Label::Overflow::RESIZE_HEIGHT);
        paragraph->setLineBreakWithoutSpace(false);
        paragraph->setMaxLineWidth(930);
        paragraph->enableWrap(true);
        paragraph->setLineSpacing(20);
        paragraph->setDimensions(920, 0);
        paragraph->setAnchorPoint(eng::Vec2(0, 1));
        paragraph->setPosition(eng::Vec2(-457, y));
        paragraph->setName("txtParagraph" + std::to_string(n));
        root->addChild(paragraph);
        // Both labels are anchored at their top left, so y is a top edge. A paragraph 60 high at
        // 200 puts the next one at 135.
        y -= paragraph->getContentSize().height + 5;
    }
    if (auto* close = dynamic_cast<eng::ui::Button*>(root->getChildByName("Button_1")))
        close->addClickEventListener([this](eng::Ref* sender) { onBtnClickClose(sender); });
}

void LobbyInviteHelpLayer::onBtnClickClose(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    FormatLog("onBtnClickClose");
    CloseLayer(true);
}

void LobbyInviteHelpLayer::onExit()
{
    FormatLog("onExit");
    BasePopView::onExit();
}
