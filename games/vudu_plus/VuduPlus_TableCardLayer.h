#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "games/vudu_common/VuduPileLayer.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

// The middle of the table: the draw pile with its count, the card on top of the played pile,
// cards flying between the seats and the pile, the requested shape in place of a VUDU, the
// VUDU bomb lying and blowing, and the hint over the pile when the player has to draw.
class VuduPlus_TableCardLayer : public ns_vudu_common::VuduPileLayer {
public:
    static constexpr const char* kLayout = "csb/VuduC_TableCardLayer.csb";
    static constexpr const char* kCardSkeleton = "spine/eff_spine_a_pai.skel";
    static constexpr const char* kCardAtlas = "spine/eff_spine_a_pai.atlas";
    static constexpr const char* kPilePicture = "vudu_card_pile.png";
    static constexpr const char* kBombPilePicture = "vudu_card_pile_bomb.png";
    static constexpr const char* kTopName = "skeletonAni";
    static constexpr const char* kFlyingBombName = "skeletonBombAni";
    static constexpr const char* kBombName = "bombCard";
    static constexpr const char* kGoldName = "goldWhold";

    VuduPlus_TableCardLayer();
    ~VuduPlus_TableCardLayer() override;
    static VuduPlus_TableCardLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_TableCardLayer"; }

    void OnClickPile(eng::Ref* sender) override;
    void OneGameReset();
    void ShowBaseCard(char card, bool animate, char shape, bool gold);
    void PlayGetCardAni(int count, eng::Vec2 target, bool report);
    void AddSendCard(char card, eng::Vec2 origin, VUDUP_PLAYER_DIRECTION side, bool gameOver, bool gold);
    void AddLastCard(char card, eng::Vec2 origin);
    void ChangeSendCardToColor(char shape);
    void SetVuduBombCard();
    void PlayVuduBombCardAni(bool fly);
    void PlayVuduBombBlowAni(int value);
    void PlayGoldVuduSendCardAni(char card, eng::Vec2 origin, float delay, bool last, VUDUP_PLAYER_DIRECTION side);
    bool CheckBombCard() const { return m_bBomb; }
    void ShowGetCardTip(bool show);
    void StartResult();
    void ShowNewBiePieMask(bool show);

    // The card skeleton shared with the own hand. The skin of a card byte: itself in decimal,
    // "70" for every VUDU, "84" for every VUDU bomb.
    static std::string CardSkin(signed char card);
    static std::string GoldVuduSkin();
    static std::string ShapeSkin(int shape);
    // A card skeleton anchored at its middle with the skin (empty: the card's back). Without the
    // skeleton files a plain node stands in, which never completes an animation.
    static eng::Node* CreateCardAni(const std::string& skin, bool autoRemove);
    // Starts the animation on track 0 and poses it; false when nothing plays.
    static bool PlayAni(eng::Node* card, const std::string& animation, bool loop = false);
    static void QueueAni(eng::Node* card, const std::string& animation, float delay);
    // `done` once when the started animation `animation` completes; false when there is none.
    static bool OnAniComplete(eng::Node* card, const std::string& animation, const std::function<void()>& done);
    // `fn` wrapped so that it runs at most once.
    static std::function<void()> Once(const std::function<void()>& fn);
    // A card leaves the pile: the table's count never goes below 0.
    static void LowerLeftCardNum();

    eng::Node* GetPileMark() const { return m_pImgVudu; }
    eng::Node* GetTopCard() const { return m_pTopCard; }
    eng::Node* GetBombCard() const { return m_pBombCard; }
    const std::string& GetPilePicture() const { return m_strPilePicture; }

private:
    eng::Node* AddCardToNode(const std::string& skin, const std::string& name, eng::Vec2 origin, int z = 0);
    // Removes the first child of the card node with the name; the top card is forgotten with it.
    void RemoveFirstNamed(const std::string& name);
    void SetPilePicture(const std::string& frame);
    void HidePileCount();

    eng::Node* m_pTopCard = nullptr;
    eng::Node* m_pBombCard = nullptr;
    bool m_bBomb = false;
    std::string m_strPilePicture;
};

} // namespace ns_vudu_plus
