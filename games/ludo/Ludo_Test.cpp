/*
 * Turns button clicks on the test layout into test commands sent through the game view. Entering
 * loads the layout first and then binds two groups of buttons: the command panel, whose text
 * fields supply the numbers, and the quick dice row. Both groups identify a button by its tag when
 * clicked and end in Send, which does nothing until Init has supplied a view.
 */
#include "games/ludo/Ludo_Test.h"

#include <cstdio>
#include <cstdlib>

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "games/ludo/Ludo_Messages.h"
#include "games/table_frame/QZA_GameView.h"

namespace ns_ludo {

namespace {

// One text field to build: marker names the layout child it is placed beside, and offsetX moves it
// right of that child's position.
struct FieldSetup {
    const char* marker;
    float offsetX;
    const char* placeholder;
};
constexpr FieldSetup kFields[Ludo_Test::kFieldCount] = {
    {"Image_1", 40, "Piece ID(0-3)"},
    {"Image_2", 60, "Dice Num(0-6)"},
    {"Image_3", 40, "Piece ID(0-3)"},
    {"Image_4", 60, "Pos(0-56)"},
};
const eng::Size kFieldSize(200, 50);

void OnClick(eng::Node* node, const std::function<void(eng::Ref*)>& handler)
{
    // The cast gives null for a missing child as well as for a node that is no button, so callers
    // can pass a lookup result unchecked.
    if (auto* button = dynamic_cast<eng::ui::Button*>(node))
        button->addClickEventListener(handler);
}

} // namespace

Ludo_Test::Ludo_Test() : BaseView(false) {}

Ludo_Test::~Ludo_Test() = default;

void Ludo_Test::onEnter()
{
    BaseView::onEnter(ViewData());
    loadCsb(kLayout);
    BindCommandPanel();
    BindQuickDice();
}

void Ludo_Test::onExit() { BaseView::onExit(); }

void Ludo_Test::BindCommandPanel()
{
    if (!m_pImgCenterTop)
        return;
    m_pPanel = m_pImgCenterTop->getChildByName("Node_1");
    if (m_pPanel)
        m_pPanel->setVisible(false);
    // Bound before the panel check: without a panel the button still takes clicks, and OnClickShow
    // ignores them.
    OnClick(m_pImgCenterTop->getChildByName("Button_GM"), [this](eng::Ref* sender) { OnClickShow(sender); });
    if (!m_pPanel)
        return;
    for (int i = 1; i <= 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", i);
        // The four buttons share one handler. Their tags are not set here, so the tags 1-4 that
        // OnClickTest switches on have to come from the layout.
        OnClick(m_pPanel->getChildByName(name), [this](eng::Ref* sender) { OnClickTest(sender); });
    }
    for (int i = 0; i < kFieldCount; ++i) {
        // A missing marker leaves its slot in m_pField null without shifting the others, so an
        // index always means the same field.
        eng::Node* marker = m_pPanel->getChildByName(kFields[i].marker);
        if (!marker)
            continue;
        auto* field = eng::ui::EditBox::create(kFieldSize, eng::Scale9Sprite::create("images/null.png"));
        if (!field)
            continue;
        // Anchored at the middle of its left edge, so the field starts exactly offsetX points
        // right of the marker, whatever its width.
        field->setAnchorPoint(eng::Vec2(0, 0.5f));
        field->setPosition(marker->getPosition() + eng::Vec2(kFields[i].offsetX, 0));
        field->setFontSize(20);
        field->setFontColor(eng::Color3B(0, 0, 0));
        field->setInputMode(eng::ui::EditBox::InputMode::NUMERIC);
        field->setPlaceholderFontSize(20);
        field->setPlaceHolder(kFields[i].placeholder);
        m_pPanel->addChild(field);
        m_pField[i] = field;
    }
}

void Ludo_Test::BindQuickDice()
{
    if (!m_pImgCenterBottom)
        return;
    for (int value = 1; value <= 6; ++value) {
        char name[16];
        std::snprintf(name, sizeof name, "Button_%d", value);
        eng::Node* button = m_pImgCenterBottom->getChildByName(name);
        if (!button)
            continue;
        // The tag carries the dice value: Button_5 gets tag 5, and OnClickRoll then sends command
        // 3 with value 5, as the panel does for a typed 5.
        button->setTag(value);
        OnClick(button, [this](eng::Ref* sender) { OnClickRoll(sender); });
    }
}

eng::ui::EditBox* Ludo_Test::GetField(int index) const
{
    return index >= 0 && index < kFieldCount ? m_pField[index] : nullptr;
}

void Ludo_Test::OnClickShow(eng::Ref*)
{
    if (m_pPanel)
        m_pPanel->setVisible(!m_pPanel->isVisible());
}

void Ludo_Test::OnClickHide(eng::Ref*)
{
    if (m_pPanel)
        m_pPanel->setVisible(false);
}

void Ludo_Test::OnClickTest(eng::Ref* button)
{
    auto* node = dynamic_cast<eng::Node*>(button);
    if (!node)
        return;
    // number dereferences the field without a check, so it may be called only after filled has
    // answered true for the same index.
    auto filled = [this](int i) { return m_pField[i] && !m_pField[i]->getText().empty(); };
    auto number = [this](int i) { return std::atoi(m_pField[i]->getText().c_str()); };
    switch (node->getTag()) {
    case 1:
        Send(1, 0, 0);
        break;
    case 2:
        if (filled(0))
            Send(2, number(0), 0);
        break;
    case 3:
        if (filled(1))
            Send(3, number(1), 0);
        break;
    case 4:
        // This command needs both a piece and a position; with either field empty nothing is sent.
        if (filled(2) && filled(3))
            Send(4, number(2), number(3));
        break;
    default:
        break;
    }
}

void Ludo_Test::OnClickRoll(eng::Ref* button)
{
    if (auto* node = dynamic_cast<eng::Node*>(button))
        Send(3, node->getTag(), 0);
}

void Ludo_Test::Send(int command, int value, int position)
{
    if (!m_pGameView)
        return;
    std::vector<char> message = GmCommand(command, value, position);
    m_pGameView->SendMsgToMainSocket(message.data(), kLudoGmCommand, static_cast<int>(message.size()));
}

} // namespace ns_ludo
