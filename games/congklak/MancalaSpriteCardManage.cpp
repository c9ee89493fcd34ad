/*
 * Holds the seeds of one layer as a list of records, each paired with a sprite that is a child of
 * the layer. AddCard creates both halves and each removal goes through Erase, which drops both, so
 * list and children stay in step. Callers get raw pointers that are valid until their seed is
 * removed. The order of the list matters to callers that work from its front, and GetPaiXuAllCard
 * can change it.
 */
#include "games/congklak/MancalaSpriteCardManage.h"

#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

namespace ns_mancala {

MancalaSpriteCardManage::~MancalaSpriteCardManage() = default;

std::string MancalaSpriteCardManage::CardFrame(char colour, bool large)
{
    if (colour == 1)
        return large ? "CKK_game_chess_gr.png" : "CKK_chess_gr.png";
    return large ? "CKK_game_chess_red.png" : "CKK_chess_red.png";
}

eng::Sprite* MancalaSpriteCardManage::CreateCardSprite(char colour, bool large)
{
    const std::string frame = CardFrame(colour, large);
    if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame))
        return sprite;
    eng::log("MancalaSpriteCardManage: frame %s missing, empty seed", frame.c_str());
    return eng::Sprite::create();
}

MancalaSpriteCard* MancalaSpriteCardManage::AddCard(char pit, char colour, eng::Vec2 pos, bool large)
{
    auto card = std::make_unique<MancalaSpriteCard>();
    card->pit = static_cast<int8_t>(pit);
    card->colour = static_cast<int8_t>(colour);
    card->frame = CardFrame(colour, large);
    card->sprite = CreateCardSprite(colour, large);
    card->sprite->setRotation(0);
    addChild(card->sprite);
    // The record stays at this address when the list grows, because only the owning pointer moves.
    MancalaSpriteCard* raw = card.get();
    m_vcCards.push_back(std::move(card));
    // Runs last, when the seed is listed and its sprite attached. The base version ignores pos, so
    // placing the sprite is up to an override.
    setUpPos(raw, pos);
    return raw;
}

std::vector<MancalaSpriteCard*> MancalaSpriteCardManage::GetAllCard() const
{
    std::vector<MancalaSpriteCard*> cards;
    GetAllCard(cards);
    return cards;
}

// Appends to out without clearing it. The result is a snapshot: seeds added later are missing and
// removed ones leave dangling pointers.
void MancalaSpriteCardManage::GetAllCard(std::vector<MancalaSpriteCard*>& out) const
{
    for (const auto& card : m_vcCards)
        out.push_back(card.get());
}

std::vector<MancalaSpriteCard*> MancalaSpriteCardManage::GetPaiXuAllCard(bool sort)
{
    if (sort) {
        // Reorders the held list itself, so later GetAllCard calls see the new order. Seeds of one
        // colour keep their relative order.
        std::stable_sort(m_vcCards.begin(), m_vcCards.end(),
                         [](const auto& a, const auto& b) { return a->colour < b->colour; });
    }
    return GetAllCard();
}

int MancalaSpriteCardManage::GetCardCountByIndex(int pit) const
{
    return static_cast<int>(std::count_if(m_vcCards.begin(), m_vcCards.end(),
                                          [pit](const auto& card) { return card->pit == pit; }));
}

void MancalaSpriteCardManage::GetCardsArr(int8_t (*board)[2]) const
{
    for (const auto& card : m_vcCards) {
        if (card->pit >= 0 && card->pit < 8 && card->colour >= 0 && card->colour < 2)
            ++board[card->pit][card->colour];
    }
}

// Takes the first match in list order; without one nothing happens.
void MancalaSpriteCardManage::RemoveCard(char pit, char colour)
{
    for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
        if (m_vcCards[i]->pit == pit && m_vcCards[i]->colour == colour) {
            Erase(i);
            return;
        }
    }
}

// Compares addresses only, so null or a seed of another layer changes nothing.
void MancalaSpriteCardManage::RemoveCard(MancalaSpriteCard* card)
{
    for (std::size_t i = 0; i < m_vcCards.size(); ++i) {
        if (m_vcCards[i].get() == card) {
            Erase(i);
            return;
        }
    }
}

void MancalaSpriteCardManage::RemoveAllCard()
{
    while (!m_vcCards.empty())
        Erase(m_vcCards.size() - 1);
}

bool MancalaSpriteCardManage::Holds(const MancalaSpriteCard* card) const
{
    return std::any_of(m_vcCards.begin(), m_vcCards.end(), [card](const auto& c) { return c.get() == card; });
}

void MancalaSpriteCardManage::StopCardActions()
{
    for (const auto& card : m_vcCards)
        card->sprite->stopAllActions();
}

void MancalaSpriteCardManage::Erase(std::size_t index)
{
    // The record is moved out first because erasing the list entry would otherwise destroy it
    // before its sprite could be detached.
    std::unique_ptr<MancalaSpriteCard> card = std::move(m_vcCards[index]);
    m_vcCards.erase(m_vcCards.begin() + static_cast<std::ptrdiff_t>(index));
    card->sprite->removeFromParent();
}

void MancalaSpriteCardManage::onExit()
{
    RemoveAllCard();
    TKGameLayer::onExit();
}

} // namespace ns_mancala
