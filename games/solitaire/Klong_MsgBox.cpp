/*
 * Shows a modal-style message box whose life is driven by the scene. The caller configures it,
 * then adds it to a parent; onEnter closes other boxes and starts BeginShow at once or after a
 * delay, and BeginShow builds the panel, buttons and text. Presses and the countdown both end in
 * PressButton, which runs the callback and may remove the box. onExit resets everything, so a box
 * must be configured again before it is reused. Boxes on stage find each other through
 * g_vcKLAllMsgBox.
 */
#include "games/solitaire/Klong_MsgBox.h"

#include <algorithm>
#include <cstdio>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/ui/Button.h"
#include "framework/BaseFunc.h"
#include "games/solitaire/Klong_Res.h"

namespace ns_klong {

// Holds plain pointers without a reference; onExit and the destructor take the box out so that
// none is left dangling.
std::vector<Klong_MsgBox*> g_vcKLAllMsgBox;

namespace {

constexpr const char* kYes = "wb_zt_btn_yes.png";
constexpr const char* kYesSel = "wb_zt_btn_yes_selected.png";
constexpr const char* kOk = "wb_jxbx_btn2_yd_ok.png";
constexpr const char* kOkSel = "wb_jxbx_btn2_yd_ok_selected.png";
constexpr const char* kNo = "wb_zt_btn_no.png";
constexpr const char* kNoSel = "wb_zt_btn_no_selected.png";
constexpr const char* kFont = "wb_tyz.fnt";
constexpr float kButtonY = -110;
// Height that the text, the buttons and the gaps share when AddText has to rearrange a long
// message.
constexpr float kPanelTextArea = 458;

std::string number(int n)
{
    // Sixteen characters hold the longest int, eleven characters with its sign, plus the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

// A bitmap-font label at 0.875 of the font's size; the system font when the font is missing.
eng::Label* fontLabel(const std::string& text)
{
    if (eng::Label* label = eng::Label::createWithBitmapFont(kFont, text)) {
        label->setBMFontSize(label->getBMFontSize() * 0.875f);
        return label;
    }
    return eng::Label::createWithSystemFont(text, "Arial", 30);
}

// A button of a background, normal and pressed, with a picture above each of the two.
eng::ui::Button* pictureButton(const std::string& bg, const std::string& bgSel, const std::string& above,
                               const std::string& aboveSel, const std::function<void()>& onClick)
{
    using eng::ui::Button;
    Button* button = Button::create(bg, bgSel, "", Button::TextureResType::PLIST);
    eng::Node* pictures[2] = {};
    const std::string* names[2] = {&above, &aboveSel};
    eng::Scale9Sprite* renderers[2] = {button->getRendererNormal(), button->getRendererClicked()};
    for (int i = 0; i < 2; ++i) {
        // A picture whose frame isn't found stays null, and the button is still made without it.
        if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(*names[i])) {
            const eng::Size size = renderers[i]->getContentSize();
            picture->setPosition(eng::Vec2(size.width / 2, size.height / 2));
            pictures[i] = picture;
        }
    }
    button->AddExtraImgAboveBtn(pictures[0], pictures[1], nullptr);
    button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
    return button;
}

// A transparent button of the given size; `onClick` may be empty.
eng::ui::Button* blankButton(const eng::Size& size, const std::function<void()>& onClick)
{
    eng::ui::Button* button = eng::ui::Button::create();
    // Scale-9 mode lets the button take the given size instead of that of a texture, as it has
    // none.
    button->setScale9Enabled(true);
    button->setContentSize(size);
    if (onClick)
        button->addClickEventListener([onClick](eng::Ref*) { onClick(); });
    return button;
}

} // namespace

Klong_MsgBox* Klong_MsgBox::create()
{
    auto* box = new Klong_MsgBox();
    box->init();
    box->DoInit(false);
    box->autorelease();
    return box;
}

// A box that was never shown gets no onExit, so the extra nodes it retained are released here.
Klong_MsgBox::~Klong_MsgBox()
{
    g_vcKLAllMsgBox.erase(std::remove(g_vcKLAllMsgBox.begin(), g_vcKLAllMsgBox.end(), this), g_vcKLAllMsgBox.end());
    ReleaseExNodes();
}

// Serves both as the first setup and as the reset on exit; the argument is ignored. Clearing
// m_bShowBegun is what allows a later show.
void Klong_MsgBox::DoInit(bool)
{
    m_iType = kTypeDimOnly;
    m_strTipText.clear();
    m_bAutoRemoveOnConfirm = true;
    m_bAutoRemoveOnCancel = true;
    m_fnBtnCallBack = nullptr;
    m_strConfirmImg = kYes;
    m_strConfirmSelImg = kYesSel;
    m_strCancelImg = kNo;
    m_strCancelSelImg = kNoSel;
    m_fDelayTimeBeforeShow = 0;
    m_bNeedCloseOtherMsgBox = true;
    m_bTouchBlankClose = false;
    m_iCountingTime = 0;
    m_iCountingBtn = kBtnConfirm;
    m_pCountLabel = nullptr;
    m_bBtnEnabled = false;
    m_bCanCloseByOtherMsgBox = true;
    m_bShowBegun = false;
}

void Klong_MsgBox::ReleaseExNodes()
{
    for (eng::Node* node : m_vcExNode)
        node->release();
    m_vcExNode.clear();
}

bool Klong_MsgBox::IsListed() const
{
    return std::find(g_vcKLAllMsgBox.begin(), g_vcKLAllMsgBox.end(), this) != g_vcKLAllMsgBox.end();
}

// Choosing a type with buttons also resets the confirm pictures, so SetBtnTextImg for the confirm
// button has to come after SetMsgBoxInfo or SetMsgBoxType. The cancel pictures are left as they
// are.
void Klong_MsgBox::ApplyType(TYPE type)
{
    if (type < kTypeDimOnly || type > kTypeLoading) {
        FormatLog(("unknown message box type " + number(type) + ", shown as type 4").c_str());
        type = kTypeOk;
    }
    m_iType = type;
    if (type == kTypeTwoLeft || type == kTypeTwoRight) {
        m_strConfirmImg = kYes;
        m_strConfirmSelImg = kYesSel;
    } else if (type == kTypeOk) {
        m_strConfirmImg = kOk;
        m_strConfirmSelImg = kOkSel;
    }
}

// The callback can be replaced at any time, but type and text are fixed once showing has begun,
// since the contents are built from them only once.
void Klong_MsgBox::SetMsgBoxInfo(TYPE type, std::string& text, BtnCallBack callBack)
{
    m_fnBtnCallBack = std::move(callBack);
    if (m_bShowBegun)
        return;
    ApplyType(type);
    SetTipText(text);
}

void Klong_MsgBox::SetMsgBoxInfo(TYPE type, const char* text, BtnCallBack callBack)
{
    m_fnBtnCallBack = std::move(callBack);
    if (m_bShowBegun)
        return;
    ApplyType(type);
    SetTipText(text);
}

void Klong_MsgBox::SetMsgBoxType(TYPE type)
{
    if (!m_bShowBegun)
        ApplyType(type);
}

void Klong_MsgBox::SetTipText(std::string& text)
{
    if (!m_bShowBegun)
        m_strTipText = text;
}

void Klong_MsgBox::SetTipText(const char* text)
{
    if (!m_bShowBegun)
        m_strTipText = text ? text : "";
}

// Ignored once the box is on stage, because onEnter has by then acted on the delay, the blank
// button and the closing of others.
void Klong_MsgBox::SetMsgBoxExInfo(float delay, bool needCloseOther, bool touchBlankClose, bool canCloseByOther)
{
    if (isRunning())
        return;
    m_fDelayTimeBeforeShow = delay;
    m_bNeedCloseOtherMsgBox = needCloseOther;
    m_bTouchBlankClose = touchBlankClose;
    m_bCanCloseByOtherMsgBox = canCloseByOther;
}

void Klong_MsgBox::SetDelayTimeBeforShow(float delay)
{
    if (!isRunning())
        m_fDelayTimeBeforeShow = delay;
}

void Klong_MsgBox::SetNeedCloseOtherMsgBox(bool on)
{
    if (!isRunning())
        m_bNeedCloseOtherMsgBox = on;
}

void Klong_MsgBox::SetTouchBlankClose(bool on)
{
    if (!isRunning())
        m_bTouchBlankClose = on;
}

void Klong_MsgBox::SetCanCloseByOtherMsgBox(bool on)
{
    if (!isRunning())
        m_bCanCloseByOtherMsgBox = on;
}

void Klong_MsgBox::SetCountingTime(int seconds, BtnType button)
{
    if (isRunning())
        return;
    m_iCountingTime = seconds;
    m_iCountingBtn = button;
}

// Read at the moment of a press, so it can be changed while the box is open. A change made inside
// the button callback comes too late for that same press.
void Klong_MsgBox::SetBtnAutoRemoveSelf(bool onConfirm, bool onCancel)
{
    m_bAutoRemoveOnConfirm = onConfirm;
    m_bAutoRemoveOnCancel = onCancel;
}

// The names are used only when AddButtons creates the buttons, so later calls have no visible
// effect.
void Klong_MsgBox::SetBtnTextImg(BtnType button, std::string normal, std::string pressed)
{
    if (button == kBtnConfirm) {
        m_strConfirmImg = std::move(normal);
        m_strConfirmSelImg = std::move(pressed);
    } else if (button == kBtnCancel) {
        m_strCancelImg = std::move(normal);
        m_strCancelSelImg = std::move(pressed);
    }
}

// Before the contents exist, the node is retained and kept in a list without duplicates;
// afterwards it goes directly under the root. A node that already has a parent is not attached in
// either case.
void Klong_MsgBox::AddExNode(eng::Node* node)
{
    if (!node)
        return;
    if (eng::Node* root = getChildByName("root")) {
        if (node->getParent())
            return;
        root->addChild(node);
        if (getGlobalZOrder() != 0)
            BaseFunc::SetGlobalZOrder(node, static_cast<int>(getGlobalZOrder()), true);
        return;
    }
    if (std::find(m_vcExNode.begin(), m_vcExNode.end(), node) != m_vcExNode.end())
        return;
    node->retain();
    m_vcExNode.push_back(node);
}

void Klong_MsgBox::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("wb_comm_res.plist");
    AddPlist("wb_btn_res.plist");
    setName("wb_msg_box");
    if (m_bNeedCloseOtherMsgBox) {
        // Works on a copy because removing a box runs its onExit, which erases it from the global
        // list and would upset a loop over that list.
        const std::vector<Klong_MsgBox*> others = g_vcKLAllMsgBox;
        for (Klong_MsgBox* other : others)
            if (other != this && other->isRunning() && other->m_bCanCloseByOtherMsgBox)
                other->removeFromParent();
    }
    if (!IsListed())
        g_vcKLAllMsgBox.push_back(this);
    if (m_bTouchBlankClose) {
        const eng::Size window = eng::Director::getInstance()->getWinSize();
        // A press outside the panel counts as cancel. It goes through PressButton and so has no
        // effect until the buttons are open.
        eng::ui::Button* blank = blankButton(window, [this] { OnBtnClose(); });
        blank->setPosition(eng::Vec2(window.width / 2, window.height / 2));
        addChild(blank);
    }
    if (m_fDelayTimeBeforeShow <= 0.001f)
        BeginShow();
    else
        scheduleOnce([this](float dt) { ScheduleBeginShow(dt); }, m_fDelayTimeBeforeShow, "ScheduleBeginShow");
}

void Klong_MsgBox::ScheduleBeginShow(float) { BeginShow(); }

// Runs once per showing. The retain keeps the box alive if the kBtnOpened callback removes it; the
// running check then stops before anything is built. Extra nodes added in that callback still go
// through the list, as the root doesn't exist yet.
void Klong_MsgBox::BeginShow()
{
    if (m_bShowBegun)
        return;
    m_bShowBegun = true;
    retain();
    if (m_fnBtnCallBack)
        m_fnBtnCallBack(kBtnOpened, this);
    if (!isRunning()) {
        release();
        return;
    }
    BaseFunc::AddBgLayerColor(this, 180, 0.15f);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    eng::Node* root = eng::Node::create();
    root->setName("root");
    root->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    addChild(root);
    // The loading type gets no panel, text or buttons, and OpenButtons is never scheduled for it,
    // so a press on the blank area does nothing.
    if (m_iType == kTypeLoading) {
        eng::Sprite* loading = KlSprite("wb_loading_loop.png");
        loading->setScale(0.5f);
        loading->runAction(eng::RepeatForever::create(eng::RotateBy::create(3.0f, 360)));
        root->addChild(loading, -10);
    } else {
        const float delay = BaseFunc::DoPopAni(root, 0.75f, true);
        // Buttons react only after the pop-up animation, whose length DoPopAni returns.
        runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this] { OpenButtons(); })));
        for (eng::Node* node : m_vcExNode)
            if (!node->getParent())
                root->addChild(node);
        // The root now holds its own reference to the nodes it took, so the list can give up its
        // references.
        ReleaseExNodes();
        if (m_iType != kTypeDimOnly) {
            eng::Sprite* panel = KlSprite("wb_zt_bg.png");
            panel->setName("bg");
            panel->setPosition(eng::Vec2(0, -22));
            root->addChild(panel, -10);
            if (m_bTouchBlankClose) {
                const eng::Size size = panel->getContentSize();
                // Covers the panel with an inert button, so that a touch on it doesn't reach the
                // blank button behind and close the box.
                eng::ui::Button* guard = blankButton(size, nullptr);
                guard->setPosition(eng::Vec2(size.width / 2, size.height / 2));
                panel->addChild(guard);
            }
            if (m_iType != kTypePanel) {
                AddButtons(root);
                AddText(root);
            }
        }
    }
    // Comes after all the contents are in place, so that the whole tree under the root gets the
    // box's global order.
    if (getGlobalZOrder() != 0)
        BaseFunc::SetGlobalZOrder(root, static_cast<int>(getGlobalZOrder()), true);
    release();
}

void Klong_MsgBox::AddButtons(eng::Node* root)
{
    if (m_iCountingTime > 0) {
        m_pCountLabel = fontLabel(number(m_iCountingTime));
        m_pCountLabel->setPosition(eng::Vec2(270, -188));
        root->addChild(m_pCountLabel, 10);
    }
    eng::ui::Button* confirm = nullptr;
    if (m_iType == kTypeOk) {
        confirm = pictureButton("wb_jxbx_btn2_yd.png", "wb_jxbx_btn2_ydxz.png", m_strConfirmImg, m_strConfirmSelImg,
                                [this] { OnBtnConfirm(); });
        confirm->setPosition(eng::Vec2(0, kButtonY));
    } else {
        // The confirm button goes to the side the type names and cancel takes the mirrored place:
        // for kTypeTwoLeft, confirm is at -130 and cancel at 130.
        const float x = m_iType == kTypeTwoLeft ? -130 : 130;
        confirm = pictureButton("wb_zt_Lbtn_bg.png", "wb_zt_Lbtn_bg_selected.png", m_strConfirmImg,
                                m_strConfirmSelImg, [this] { OnBtnConfirm(); });
        confirm->setPosition(eng::Vec2(x, kButtonY));
        eng::ui::Button* cancel = pictureButton("wb_zt_Lbtn_bg.png", "wb_zt_Lbtn_bg_selected.png", m_strCancelImg,
                                                m_strCancelSelImg, [this] { OnBtnClose(); });
        cancel->setPosition(eng::Vec2(-x, kButtonY));
        root->addChild(cancel, 10, "btn_cancel");
    }
    root->addChild(confirm, 10, "btn_confirm");
}

// Splits at each "!@" and drops empty pieces: "ab!@c" gives "ab" and "c", "a!@!@b" gives "a" and
// "b", and an empty text gives no lines.
std::vector<std::string> Klong_MsgBox::SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = text.find("!@", from);
        const std::size_t end = at == std::string::npos ? text.size() : at;
        if (end > from)
            lines.push_back(text.substr(from, end - from));
        if (at == std::string::npos)
            break;
        from = at + 2;
    }
    return lines;
}

bool Klong_MsgBox::NeedsSystemFont(const std::string& line)
{
    for (char c : line) {
        // As signed values, bytes from 128 up turn negative, so one test catches both control
        // characters below tab and the bytes of non-ASCII UTF-8 text. For example, 0xE4 becomes
        // -28.
        const signed char b = static_cast<signed char>(c);
        if (b < 9 || b == 127)
            return true;
    }
    return false;
}

// Needs AddButtons to have run first, because a long text moves the buttons, which are looked up
// by name.
void Klong_MsgBox::AddText(eng::Node* root)
{
    std::vector<eng::Label*> labels;
    float height = 0;
    for (const std::string& line : SplitLines(m_strTipText)) {
        eng::Label* label = nullptr;
        if (NeedsSystemFont(line)) {
            label = eng::Label::createWithSystemFont(line, "Arial", 30);
            label->setColor(eng::Color3B(68, 25, 9));
            label->setOpacity(180);
        } else {
            label = fontLabel(line);
        }
        // The width is set before the height is read, since wrapping can add rows.
        label->setWidth(kLineWidth);
        label->setAlignment(eng::TextHAlignment::CENTER);
        label->setAnchorPoint(eng::Vec2(0.5f, 1));
        height += label->getContentSize().height;
        labels.push_back(label);
    }
    float textY = 90;
    if (!labels.empty() && height > kTextHeightLimit) {
        eng::Node* confirm = root->getChildByName("btn_confirm");
        const float v = confirm ? confirm->getContentSize().height : 0;
        // Spreads the leftover height over three gaps, each at least 5. Taking v = 80 and a height
        // of 300 that is over the limit, m is (458 - 80 - 300) / 3 = 26, buttonY is -226 + 26 + 40
        // = -160 and textY is -120 + 176 = 56, midway between the button's top and the upper end
        // of the area at 232.
        const float m = std::max(5.0f, (kPanelTextArea - v - height) / 3);
        const float buttonY = -226 + m + v / 2;
        for (const char* name : {"btn_confirm", "btn_cancel"})
            if (eng::Node* button = root->getChildByName(name))
                button->setPositionY(buttonY);
        textY = (buttonY + v / 2) + (kPanelTextArea - m - v) / 2;
    }
    eng::Node* block = eng::Node::create();
    block->setPosition(eng::Vec2(0, textY));
    root->addChild(block, 20, "label_node");
    float y = height / 2 + 5;
    for (eng::Label* label : labels) {
        label->setPosition(eng::Vec2(0, y));
        block->addChild(label);
        y -= label->getContentSize().height;
    }
}

// The countdown starts here and not in BeginShow, so the pop-up animation doesn't use up any of
// its seconds.
void Klong_MsgBox::OpenButtons()
{
    m_bBtnEnabled = true;
    if (m_iCountingTime > 0)
        schedule([this](float dt) { ScheduleCountTime(dt); }, 1.0f, "ScheduleCountTime");
}

void Klong_MsgBox::PressButton(BtnType button)
{
    if (!m_bBtnEnabled)
        return;
    // Read before the callback, because a callback that removes the box triggers onExit, which
    // sets both flags back to true.
    const bool autoRemove = button == kBtnConfirm ? m_bAutoRemoveOnConfirm : m_bAutoRemoveOnCancel;
    retain();
    if (m_fnBtnCallBack) {
        // The callback runs from a copy, since it may replace m_fnBtnCallBack or remove the box,
        // which clears the member while it is still executing. The retain around it keeps the box
        // itself alive.
        const BtnCallBack callBack = m_fnBtnCallBack;
        callBack(button, this);
    }
    // A box that the callback already took off stage is no longer listed and must not be removed
    // again.
    if (autoRemove && IsListed())
        removeFromParent();
    release();
}

void Klong_MsgBox::OnBtnConfirm() { PressButton(kBtnConfirm); }

void Klong_MsgBox::OnBtnClose() { PressButton(kBtnCancel); }

// Started at 3, the label shows 2, 1 and 0 on successive ticks, and the press comes with the 0.
// The timer is stopped before the press because the box may stay open when automatic removal is
// off.
void Klong_MsgBox::ScheduleCountTime(float)
{
    if (m_iCountingTime < 1)
        return;
    --m_iCountingTime;
    if (m_pCountLabel)
        m_pCountLabel->setString(number(m_iCountingTime));
    if (m_iCountingTime > 0)
        return;
    unschedule("ScheduleCountTime");
    if (m_iCountingBtn == kBtnConfirm)
        OnBtnConfirm();
    else if (m_iCountingBtn == kBtnCancel)
        OnBtnClose();
}

void Klong_MsgBox::onExit()
{
    TKGameLayer::onExit();
    // Also drops the callback and the pointer to the count label, so nothing from this showing
    // carries over into the next.
    DoInit(true);
    g_vcKLAllMsgBox.erase(std::remove(g_vcKLAllMsgBox.begin(), g_vcKLAllMsgBox.end(), this), g_vcKLAllMsgBox.end());
    ReleaseExNodes();
}

} // namespace ns_klong
