/*
 * Fills a list with one row per game from the user model's map when the view is entered. onEnter
 * loads the sprite sheets first, because MakeRow looks up each icon by frame name, then has a
 * template item cloned for every entry that qualifies. The placeholder depends on whether a row
 * was added, not on whether the map had entries. Nothing here listens for later changes, so the
 * rows show the map as it stood on entry.
 */
#include "lobby/profile/LobbyGameHistoryLayer.h"

#include <climits>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"

namespace {
constexpr const char* kIconMask = "images/lobby_person/profile_zhanjiicon_zhezhao.png";
constexpr const char* kIconFrame = "images/lobby_person/profile_zhanjiicon_biank.png";
const eng::Size kClipSize(90, 84);

void setText(eng::Node* row, const char* name, const std::string& text)
{
    // A child that is missing or is not a Text is skipped, so a changed layout loses one figure
    // and the rest of the row still fills.
    if (auto* label = dynamic_cast<eng::ui::Text*>(row->getChildByName(name)))
        label->setString(text);
}
// The coins won, a decimal text of at most its field's width; 0 when it does not read.
long long winCoins(const WebUserGameInfo& info)
{
    // strnlen stops at the field's width, so a field filled to its last byte without a terminator
    // is not read past its end.
    const std::string text(info.szWinCoins, strnlen(info.szWinCoins, sizeof info.szWinCoins));
    long long value = 0;
    for (char c : text) {
        // The limit is tested before multiplying, so the sum cannot overflow. With value
        // 922337203685477580 a next digit 7 passes and gives LLONG_MAX, while an 8 lowers the
        // limit to 922337203685477579 and the result is 0. A sign, space or decimal point also
        // gives 0.
        if (c < '0' || c > '9' || value > (LLONG_MAX - (c - '0')) / 10)
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

LobbyGameHistoryLayer::LobbyGameHistoryLayer() : BaseView(true)
{
    init();
    loadCsb(kLayout);
}

LobbyGameHistoryLayer* LobbyGameHistoryLayer::create()
{
    // The layer is returned autoreleased, so the caller has to add it to a parent or retain it
    // before the pool is next drained.
    auto* layer = new LobbyGameHistoryLayer();
    layer->autorelease();
    return layer;
}

LobbyGameHistoryLayer::~LobbyGameHistoryLayer() = default;

void LobbyGameHistoryLayer::FormatLog(const std::string& text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyGameHistoryLayer::onEnter()
{
    FormatLog("onEnter");
    BaseView::onEnter(ViewData());
    AddPlist(kIconSheet);
    AddPlist(kMainSheet);
    if (!m_pRootNode)
        return;
    auto* list = dynamic_cast<eng::ui::ListView*>(m_pRootNode->getChildByName("lvGame"));
    auto* item = dynamic_cast<eng::ui::Widget*>(m_pRootNode->getChildByName("nodeItem"));
    eng::Node* empty = m_pRootNode->getChildByName("sprEmpty");
    const std::map<int, WebUserGameInfo>& games = UserInfoModel::getInstance()->m_mapGameInfo;
    if (list) {
        list->setScrollBarEnabled(false);
        if (games.empty())
            list->setVisible(false);
    }
    bool added = false;
    for (const auto& entry : games) {
        // Without the list or the template no row can be made, and the view falls through to the
        // placeholder.
        eng::ui::Widget* row = list && item ? MakeRow(item, entry.second) : nullptr;
        if (!row)
            continue;
        list->pushBackCustomItem(row);
        added = true;
    }
    if (item)
        item->setVisible(false);
    if (empty)
        empty->setVisible(!added);
}

eng::ui::Widget* LobbyGameHistoryLayer::MakeRow(eng::ui::Widget* item, const WebUserGameInfo& info) const
{
    const std::string icon = "lobby_game_icon_history_" + std::to_string(info.iGameID) + ".jpg";
    // The play count check also protects the division for the win rate below from a zero divisor.
    if (!eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(icon) || info.iPlayNum < 1)
        return nullptr;
    eng::ui::Widget* row = item->clone();
    row->setPosition(eng::Vec2(0, 0));
    // Set explicitly because the clone copies the template's visibility, and onEnter hides the
    // template.
    row->setVisible(true);
    AddIcon(row, icon);
    setText(row, "txtNum", std::to_string(info.iPlayNum));
    // Widened before the multiplication so that times 100 is done in 64 bits. The division drops
    // the fraction: 2 wins in 3 games is 200 / 3, shown as 66%.
    const long long rate = static_cast<long long>(info.iWinNum) * 100 / info.iPlayNum;
    setText(row, "txtRate", std::to_string(rate) + "%");
    setText(row, "txtWinMoney", BaseFunc::GetMoneyString(winCoins(info), 0));
    return row;
}

void LobbyGameHistoryLayer::AddIcon(eng::ui::Widget* row, const std::string& iconName)
{
    const eng::Vec2 centre(kClipSize.width / 2, kClipSize.height / 2);
    eng::Sprite* stencil = eng::Sprite::create(kIconMask);
    // A mask image that fails to load gives null, so an empty sprite stands in and the calls below
    // still have a stencil to work on.
    if (!stencil)
        stencil = eng::Sprite::create();
    stencil->setPosition(centre);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setName("clipIcon");
    clip->setContentSize(kClipSize);
    // With a threshold of 0 the mask's fully transparent pixels cut the icon away; at the default
    // of 1 the alpha test is off and the mask's whole rectangle would let it through.
    clip->setAlphaThreshold(0);
    clip->setPosition(eng::Vec2(26, 13));
    if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(iconName)) {
        icon->setName("sprIcon");
        icon->setPosition(centre);
        icon->setScale(0.45f);
        clip->addChild(icon);
    }
    row->addChild(clip);
    // The clip sits at (26, 13) and is 90 by 84, so its centre is (26 + 45, 13 + 42) = (71, 55),
    // the frame's position. Move the two together. The frame is added after the clip so that it
    // draws over the icon's edge.
    if (eng::Sprite* frame = eng::Sprite::create(kIconFrame)) {
        frame->setPosition(eng::Vec2(71, 55));
        row->addChild(frame);
    }
}

void LobbyGameHistoryLayer::onExit()
{
    FormatLog("onExit");
    BaseView::onExit();
}
