/*
 * Lets the player pick a pit and shows the seed counts of the board. Build creates the buttons and
 * labels on the first entry, setCardLeftNum feeds the counts, and setMancalaBtnEnabled uses the
 * counts of row 1 to decide which pits can be pressed. A press goes through onTouchCatch to the
 * game callback as a pit number.
 */
#include "games/congklak/Mancala_TableLayer.h"

#include <string>

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_GameCallBack.h"

namespace ns_mancala {

namespace {

bool ValidCell(int row, int pit) { return (row == 0 || row == 1) && pit >= 0 && pit < 8; }

// Pit 7 is the store: row 0 has it at the right end, row 1 at the left. Other counts take the x of
// their pit and a fixed height per row.
eng::Vec2 LabelPlace(int row, int pit)
{
    if (pit == 7)
        return row == 0 ? eng::Vec2(530, -162) : eng::Vec2(-530, -162);
    if (row == 0)
        return eng::Vec2(MancalaPT::m_vcOtherMidPosInfo[pit].x, 180);
    return eng::Vec2(MancalaPT::m_vcSelfMidPosInfo[pit].x, -162);
}

} // namespace

Mancala_TableLayer* Mancala_TableLayer::create() { return eng::createAutoreleased<Mancala_TableLayer>(); }

Mancala_TableLayer::~Mancala_TableLayer() = default;

void Mancala_TableLayer::onEnter()
{
    TKGameLayer::onEnter();
    for (auto& row : m_iNum)
        for (int32_t& count : row)
            count = 0;
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    if (!m_pBtn[0])
        Build();
    // Runs after the counts were zeroed, so the buttons start disabled and dark.
    setMancalaBtnEnabled(false);
}

void Mancala_TableLayer::Build()
{
    for (int p = 0; p < 7; ++p) {
        // No picture is given, so only the touch area of 113 by 138 exists; the highlight is its
        // one visible part.
        eng::ui::Button* button = eng::ui::Button::create();
        button->setScale9Enabled(true);
        button->setContentSize(eng::Size(113, 138));
        button->setZoomScale(0);
        button->setTag(kPitTag + p);
        button->setName("pit" + std::to_string(p));
        button->setPosition(MancalaPT::m_vcSelfMidPosInfo[p]);
        addChild(button);
        eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("CKK_game_glk.png");
        if (!light)
            light = eng::Sprite::create();
        light->setPosition(eng::Vec2(113 / 2.0f, 138 / 2.0f + 10));
        light->setVisible(false);
        light->setName("LightSpr");
        button->addChild(light);
        button->addClickEventListener([this](eng::Ref* sender) { onTouchCatch(sender); });
        m_pBtn[p] = button;
    }
    for (int row = 0; row < 2; ++row)
        for (int pit = 0; pit < 8; ++pit) {
            eng::Label* label = eng::Label::createWithBitmapFont("fnt/CKK_game_qp_num.fnt", "0");
            if (!label)
                label = eng::Label::create();
            label->setPosition(LabelPlace(row, pit));
            addChild(label);
            m_pNum[row][pit] = label;
        }
}

void Mancala_TableLayer::setMancalaBtnEnabled(bool enabled)
{
    for (int p = 0; p < 7; ++p) {
        if (!m_pBtn[p])
            continue;
        // Reads the stored counts, so they must be set before enabling; a later setCardLeftNum
        // does not switch a button by itself.
        const bool on = enabled && m_iNum[1][p] >= 1;
        m_pBtn[p]->setEnabled(on);
        m_pBtn[p]->setTouchEnabled(on);
        if (eng::Node* light = m_pBtn[p]->getChildByName("LightSpr"))
            light->setVisible(on);
    }
}

void Mancala_TableLayer::HideBtnLight(float)
{
    for (eng::ui::Button* button : m_pBtn)
        if (button)
            if (eng::Node* light = button->getChildByName("LightSpr"))
                light->setVisible(false);
}

void Mancala_TableLayer::setCardLeftNum(char row, char pit, int count)
{
    if (!ValidCell(row, pit))
        return;
    // The label is shown again here, because Reset hides it.
    if (eng::Label* label = m_pNum[static_cast<int>(row)][static_cast<int>(pit)]) {
        label->setString(std::to_string(count));
        label->setVisible(true);
    }
    m_iNum[static_cast<int>(row)][static_cast<int>(pit)] = count;
}

// Hides the labels but keeps the numbers in m_iNum.
void Mancala_TableLayer::Reset()
{
    setMancalaBtnEnabled(false);
    for (auto& row : m_pNum)
        for (eng::Label* label : row)
            if (label)
                label->setVisible(false);
}

void Mancala_TableLayer::onTouchCatch(eng::Ref* sender)
{
    auto* button = dynamic_cast<eng::ui::Button*>(sender);
    if (!button)
        return;
    // The tag carries the pit: 2003 gives pit 3. A sender with a tag outside the seven pits is not
    // reported.
    const int pit = button->getTag() - kPitTag;
    if (m_pGameCallBack && pit >= 0 && pit < 7)
        m_pGameCallBack->CallBackCatchCard(pit);
    HideBtnLight();
}

eng::Label* Mancala_TableLayer::GetCountLabel(int row, int pit) const
{
    // Cells outside the board give null here and 0 in GetCount.
    return ValidCell(row, pit) ? m_pNum[row][pit] : nullptr;
}

int Mancala_TableLayer::GetCount(int row, int pit) const { return ValidCell(row, pit) ? m_iNum[row][pit] : 0; }

} // namespace ns_mancala
