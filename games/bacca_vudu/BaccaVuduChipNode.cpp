/*
 * Draws chips and recycles them through a shared pool. One reference travels with each chip: the
 * pool takes it when the chip is made, GetChip hands it out and AddChip takes it back, so a chip
 * outside the pool must be returned once or released.
 */
#include "games/bacca_vudu/BaccaVuduChipNode.h"

#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduUi.h"

namespace ns_bacca_vudu {

BaccaVuduChipPool* BaccaVuduChipPool::s_pBWChipPool = nullptr;

BaccaVuduChipNode::BaccaVuduChipNode(int index) : m_iIndex(index) {}

BaccaVuduChipNode* BaccaVuduChipNode::create(int index)
{
    auto* chip = new BaccaVuduChipNode(index);
    chip->init();
    chip->autorelease();
    return chip;
}

// The picture and label are rebuilt on each entry, so a reused chip shows the value the room model
// holds now.
void BaccaVuduChipNode::onEnter()
{
    eng::Node::onEnter();
    setCascadeOpacityEnabled(true);
    removeAllChildren();
    eng::Sprite* sprite = ui::FrameSprite("bacca_chips_" + std::to_string(m_iIndex) + ".png");
    sprite->setCascadeOpacityEnabled(true);
    addChild(sprite);
    eng::Label* label = ui::ChipLabel(m_iIndex, 32);
    label->setString(BaseFunc::GetMoneyString(BaccaVuduRoomInfo::shareBWRoomInfo()->ChipValue(m_iIndex), 2, false, ','));
    const eng::Size size = sprite->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 + 6);
    sprite->addChild(label);
}

void BaccaVuduChipNode::FadeOutFromParent()
{
    runAction(eng::Sequence::create(eng::FadeOut::create(1.0f / 6), eng::CallFunc::create([this] {
        // Leaving the parent drops the parent's reference, and the release below may drop the last
        // one, so this holds the chip until the callback ends. If the pool is already gone, nobody
        // else can take the travelling reference, so it is released here.
        eng::RefPtr<BaccaVuduChipNode> keep(this);
        removeFromParent();
        if (BaccaVuduChipPool::Exists())
            BaccaVuduChipPool::getInstace()->AddChip(this);
        else
            release();
    })));
}

BaccaVuduChipPool::BaccaVuduChipPool()
{
    // Makes 9 * 20 + 50 = 230 chips up front.
    for (int index = 0; index < 10; ++index) {
        const int count = index == 9 ? kOfTheBiggest : kPerIndex;
        for (int k = 0; k < count; ++k) {
            BaccaVuduChipNode* chip = BaccaVuduChipNode::create(index);
            chip->retain();
            m_mapChips[index].push_back(chip);
        }
    }
}

// Releases idle chips only; those still on the table end through FadeOutFromParent.
BaccaVuduChipPool::~BaccaVuduChipPool()
{
    for (auto& [index, chips] : m_mapChips)
        for (BaccaVuduChipNode* chip : chips)
            chip->release();
}

BaccaVuduChipPool* BaccaVuduChipPool::getInstace()
{
    if (!s_pBWChipPool)
        s_pBWChipPool = new BaccaVuduChipPool();
    return s_pBWChipPool;
}

void BaccaVuduChipPool::DestroyInstace()
{
    delete s_pBWChipPool;
    s_pBWChipPool = nullptr;
}

BaccaVuduChipNode* BaccaVuduChipPool::GetChip(int index)
{
    if (index < 0 || index > 9)
        return nullptr;
    std::deque<BaccaVuduChipNode*>& chips = m_mapChips[index];
    if (chips.empty()) {
        BaccaVuduChipNode* chip = BaccaVuduChipNode::create(index);
        chip->retain();
        return chip;
    }
    BaccaVuduChipNode* chip = chips.front();
    chips.pop_front();
    // A chip that came back through a fade has opacity 0.
    chip->setOpacity(255);
    return chip;
}

void BaccaVuduChipPool::AddChip(BaccaVuduChipNode* chip)
{
    if (!chip)
        return;
    chip->stopAllActions();
    m_mapChips[chip->GetIndex()].push_back(chip);
}

std::size_t BaccaVuduChipPool::Idle(int index) const
{
    auto it = m_mapChips.find(index);
    return it == m_mapChips.end() ? 0 : it->second.size();
}

} // namespace ns_bacca_vudu
