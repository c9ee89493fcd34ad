/*
 * Shows a two-button question and reports the answer as a number through CallBackSelectResult.
 * initGameResult must run before the layer enters the scene, because onEnter picks text and
 * buttons from the stored kind. From then on either a button, through OnButton, or the one-second
 * timer, through OnTimer, ends the question, and both finish in Close. Only a draw offer can time
 * out, which counts as a refusal; the resign question waits for a button.
 */
#include "games/battle_ship/Chip_GameTip.h"

#include <algorithm>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "games/battle_ship/Chip_GameCallBack.h"
#include "games/battle_ship/Chip_TableInfo.h"
#include "games/table_frame/TableUi.h"
#include "scene/GameSceneBase.h"

namespace ns_battle_ship {

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kTextColour(193, 60, 8);
constexpr int kNameLength = 12;

bool hasFrame(const char* name) { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame(name); }

// A width of 0 leaves the text unwrapped. The anchor is the top centre, so callers position the
// upper edge of the text and longer text grows downwards.
eng::Label* textLabel(const std::string& text, float width)
{
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, Chip_GameTip::kFontSize, eng::Size(width, 0),
                                                         eng::TextHAlignment::CENTER);
    label->setAnchorPoint(eng::Vec2(0.5f, 1));
    label->setColor(kTextColour);
    return label;
}

} // namespace

Chip_GameTip* Chip_GameTip::create()
{
    auto* tip = new Chip_GameTip();
    if (tip->init()) {
        tip->autorelease();
        return tip;
    }
    delete tip;
    return nullptr;
}

// Only stores the values. The callback is kept as a plain pointer and used when an answer is
// given, so it has to live at least as long as the question is open.
void Chip_GameTip::initGameResult(Chip_GameCallBack* callback, int kind, int seconds)
{
    m_pCallBack = callback;
    m_iType = kind;
    m_iCountdown = seconds;
}

// Plain replacement of the first marker: "%s offers a draw" with "Ann" gives "Ann offers a draw".
// Text without a marker comes back unchanged, and a "%s" inside the nickname is not expanded.
std::string Chip_GameTip::DrawOfferText(const std::string& text, const std::string& nickname)
{
    std::string out = text;
    const std::size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, nickname);
    return out;
}

void Chip_GameTip::onEnter()
{
    TKGameLayer::onEnter();
    // For any other kind no panel is built and no timer started, so the layer stays empty and
    // GetPanel returns null.
    if (m_iType != RESIGN && m_iType != DRAW_OFFERED) {
        eng::log("ERROR::Chip_GameTip kind [%d] shows nothing", m_iType);
        return;
    }
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 210), mid.x * 2, mid.y * 2));
    // The shield is larger than the scene and sits behind the panel to take touches that miss the
    // buttons; its handlers do nothing but log.
    eng::ui::Layout* shield = eng::ui::Layout::create();
    shield->setName("shield");
    shield->setContentSize(eng::Size(mid.x * 3, mid.y * 3));
    shield->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    shield->setPosition(mid);
    shield->setTouchEnabled(true);
    shield->addClickEventListener([](eng::Ref*) { eng::log("Chip_GameTip::onClick"); });
    shield->addTouchEventListener([](eng::Ref*, eng::ui::Widget::TouchEventType) { eng::log("Chip_GameTip::onClick2"); });
    addChild(shield);

    eng::Scale9Sprite* panel = hasFrame("wchess_game_tips_bg.png")
                                   ? eng::Scale9Sprite::createWithSpriteFrameName("wchess_game_tips_bg.png")
                                   : eng::Scale9Sprite::create();
    panel->setContentSize(eng::Size(kPanelWidth, kPanelHeight));
    panel->setPosition(mid);
    panel->setName("panel");
    addChild(panel);
    m_pPanel = panel;
    eng::Sprite* header = hasFrame("wchess_game_box_qz.png") ? eng::Sprite::createWithSpriteFrameName("wchess_game_box_qz.png")
                                                             : eng::Sprite::create();
    header->setAnchorPoint(eng::Vec2(0.5f, 0));
    header->setPosition(mid + eng::Vec2(0, 147));
    addChild(header);

    if (m_iType == RESIGN) {
        // The seconds passed in are dropped for this kind, and OnTimer never closes it.
        m_iCountdown = 0;
        m_strText = QZGameText::getInstance()->GetTextString(103, 22);
        AddButton("renShuN", "wchess_game_btn_yl.png", "wchess_game_btn_yl_qx.png", true);
        AddButton("renShuY", "wchess_game_btn_gr.png", "wchess_game_btn_yl_ty.png", false);
    } else {
        m_strText.clear();
        // Without a player in client seat 0 the text stays empty, but both buttons are still added
        // so the question can be answered.
        if (const QZA_PlayerNode* rival = Chip_TableInfo::sharedChessTableInfo()->GetClientPlayer(0)) {
            const std::string name = BaseGlobal::CutUTF8TextNum(
                tableui::textOf(rival->szNickName, sizeof rival->szNickName).c_str(), kNameLength);
            m_strText = DrawOfferText(QZGameText::getInstance()->GetTextString(103, 21), name);
        }
        eng::ui::Button* refuse = AddButton("tongYiQiuHeN", "wchess_game_btn_yl.png", nullptr, true);
        // The refusal caption is a separate child here, placed slightly off the button's centre,
        // while the other buttons get theirs through the extra picture.
        if (hasFrame("wchess_game_btn_yl_jj.png")) {
            eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("wchess_game_btn_yl_jj.png");
            mark->setName("mark");
            mark->setPosition(eng::Vec2(refuse->getContentSize().width / 2 - 20, refuse->getContentSize().height / 2 + 3));
            refuse->addChild(mark);
        }
        AddButton("tongYiQiuHeY", "wchess_game_btn_gr.png", "wchess_game_btn_yl_ty.png", false);
    }
    AddText(m_strText);
    SetTimer(kTimer, 1.0f, -1);
}

eng::ui::Button* Chip_GameTip::AddButton(const char* name, const char* normal, const char* extra, bool refusing)
{
    const auto plist = eng::ui::Widget::TextureResType::PLIST;
    eng::ui::Button* button = extra && hasFrame(extra)
                                  ? eng::ui::Button::createWithExtraAbove(hasFrame(normal) ? normal : "", "", "", extra, plist)
                                  : eng::ui::Button::create(hasFrame(normal) ? normal : "", "", "", plist);
    button->setName(name);
    // The offset is 0.22 * 537 + 10 = 128.14, which puts the refusing button at x 396.64 and the
    // other at 140.36 on the panel.
    const float offset = 0.22f * kPanelWidth + 10;
    button->setPosition(eng::Vec2(kPanelWidth / 2 + (refusing ? offset : -offset), kPanelHeight / 2 - 75));
    // The handler runs long after this call, so it captures its own copy of the name instead of
    // the pointer.
    const std::string id = name;
    tableui::onClick(button, [this, id](eng::Ref*) { OnButton(id); });
    m_pPanel->addChild(button);
    return button;
}

// Text containing "!@" is split there into unwrapped lines; other text becomes one label wrapped
// at kWrapWidth. Both are centred around a height derived from one measured line: for lh = 32, g
// is 155.8 and kPanelHeight - g is 142.2.
void Chip_GameTip::AddText(const std::string& text)
{
    const float lh = eng::Label::createWithSystemFont(text, kFont, kFontSize)->getContentSize().height;
    const float step = 1.1f * lh;
    const float g = 0.4f * lh + 143;
    if (text.find("!@") != std::string::npos) {
        std::vector<std::string> lines;
        BaseGlobal::CutString(lines, text, "!@");
        // The maximum with 1 keeps the unsigned subtraction from wrapping when the split yields no
        // lines. Two lines at lh = 32 make a block of 32 + 35.2 = 67.2, so the first top edge is
        // at 33.6 + 142.2 = 175.8 and the second at 140.6.
        const float block = lh + step * float(std::max<std::size_t>(lines.size(), 1) - 1);
        const float y0 = block / 2 + (kPanelHeight - g);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            eng::Label* label = textLabel(lines[i], 0);
            label->setPosition(eng::Vec2(kPanelWidth / 2, y0 - step * float(i)));
            m_pPanel->addChild(label);
        }
        return;
    }
    eng::Label* label = textLabel(text, kWrapWidth);
    const float y0 = label->getContentSize().height / 2 + (kPanelHeight - g);
    // A single text is raised by a further 0.3 * g, so its middle lies higher than that of a split
    // block.
    label->setPosition(eng::Vec2(kPanelWidth / 2, y0 + 0.3f * g));
    m_pPanel->addChild(label);
}

void Chip_GameTip::OnTimer(int id)
{
    if (id != kTimer)
        return;
    // The count drops before the test, so 3 seconds end on the third tick, and a start value of 0
    // or less ends on the first.
    --m_iCountdown;
    if (m_iCountdown > 0 || m_iType == RESIGN)
        return;
    KillTimer(kTimer);
    // Running out of time sends 3, the same answer as the refusing button.
    if (m_iType == DRAW_OFFERED && m_pCallBack)
        m_pCallBack->CallBackSelectResult(3);
    Close();
}

// The button name set in AddButton selects the answer: 0 confirms resigning, 2 accepts the draw
// and 3 refuses it. "renShuN" matches no branch, so answer stays -1 and the question closes
// without calling back.
void Chip_GameTip::OnButton(const std::string& name)
{
    AudioMgr::getInstance()->playButton(0);
    int answer = -1;
    if (name == "renShuY")
        answer = 0;
    else if (name == "qiuHeY")
        answer = 1;
    else if (name == "tongYiQiuHeY")
        answer = 2;
    else if (name == "tongYiQiuHeN")
        answer = 3;
    if (answer >= 0 && m_pCallBack)
        m_pCallBack->CallBackSelectResult(answer);
    Close();
}

// Leaving the parent can drop the last reference to this layer, so the timer is stopped first and
// callers do nothing after Close.
void Chip_GameTip::Close()
{
    KillTimer(kTimer);
    if (getParent())
        removeFromParentAndCleanup(true);
}

} // namespace ns_battle_ship
