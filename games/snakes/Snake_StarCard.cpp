/*
 * Builds one event card and plays its turn from back to face. The event type, 7 to 20, selects
 * what is shown: GetGroup turns it into a row of artwork and colours, while the picture and texts
 * are found from the type itself. onEnter hangs the face layout and the back on one slot of the
 * card skeleton and freezes it. ShowFanPaiAction later brings the card to the middle and ends in
 * ShowAni, which lets the skeletons run and uncovers the face. The type has to be set before the
 * card enters the scene, since the face is filled there.
 */
#include "games/snakes/Snake_StarCard.h"

#include "games/snakes/GameTool.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/Skeleton.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/BaseGlobal.h"
#include "framework/QZGameText.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_snake_chess {

namespace {

constexpr const char* kSkeleton = "sal_eff_game_snake_yxn";
constexpr const char* kAtlas = "spine/sal_eff_game_snake_yxn.atlas";
constexpr const char* kSkel = "spine/sal_eff_game_snake_yxn.skel";
constexpr const char* kCardSlot = "sal_game_eff_kapai_pb";

// face, corner and label are sprite frame names for LoadFrame; back is a picture path loaded
// without a sheet.
struct Group {
    const char* face;
    const char* corner;
    const char* label;
    const char* back;
    eng::Color3B title;
    eng::Color3B text;
};

// Indexed by GetGroup. Row 0 is empty for types outside 7 to 20, so the getters need no range
// check and the loading code tests for an empty name instead.
const Group kGroups[] = {
    {"", "", "", "", eng::Color3B(0, 0, 0), eng::Color3B(0, 0, 0)},
    {"sal_game_cardface_yellow.png", "sal_game_horn_yellow.png", "sal_game_label_yellow.png",
     "gameui/sal_game_cardback_yellow.png", eng::Color3B(240, 113, 74), eng::Color3B(249, 125, 69)},
    {"sal_game_cardface_purple.png", "sal_game_horn_purple.png", "sal_game_label_purple.png",
     "gameui/sal_game_cardback_purple.png", eng::Color3B(198, 80, 248), eng::Color3B(221, 69, 254)},
    {"sal_game_cardface_colorful.png", "sal_game_horn_colorful.png", "sal_game_label_colorful.png",
     "gameui/sal_game_cardback_colorful.png", eng::Color3B(140, 64, 255), eng::Color3B(147, 32, 255)},
};

// Indexed by type - 7: type 7 takes the first entry and type 20 the last of the 14. A new type has
// to be added here, in Known and in GetGroup together.
const char* const kPictures[] = {
    "sal_game_pic_st.png",   "sal_game_pic_add1.png", "sal_game_pic_jh.png",         "sal_game_pic_x.png",
    "sal_game_pic_sj.png",   "sal_game_pic_qs.png",   "sal_game_pic_zzz.png",        "sal_game_pic_kong.png",
    "sal_game_pic_exit.png", "sal_game_pic_cc.png",   "sal_game_pic_jc.png",         "sal_game_pic_oddnumber.png",
    "sal_game_pic_evennumber.png", "sal_game_pic_cb.png",
};

bool Known(int type) { return type >= 7 && type <= 20; }

// Tries the data cached under the skeleton's name, then the atlas and skeleton files. The result
// is null when neither gives data, so callers check it.
SkeletonAnimationExtends* NewAni()
{
    QZSpineCache* cache = QZSpineCache::GetInstance();
    eng::spine::SkeletonData* data = cache->getSkeletonData(kSkeleton);
    if (!data)
        data = cache->getSkeletonData(kAtlas, kSkel);
    return data ? SkeletonAnimationExtends::createWithData(data) : nullptr;
}

// Leaves the layout's own picture in place when the node is missing or no image view, the name is
// empty, or no such frame is loaded.
void LoadFrame(eng::Node* node, const std::string& frame)
{
    auto* image = dynamic_cast<eng::ui::ImageView*>(node);
    if (image && !frame.empty() && eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        image->loadTexture(frame, eng::ui::Widget::TextureResType::PLIST);
}

eng::ui::Text* TextOf(eng::Node* parent, const char* name)
{
    return parent ? dynamic_cast<eng::ui::Text*>(parent->getChildByName(name)) : nullptr;
}

eng::Vec2 Middle(eng::Node* card)
{
    eng::Node* parent = card->getParent();
    return parent ? parent->convertToNodeSpace(GameSceneBase::m_ptSceneMid) : GameSceneBase::m_ptSceneMid;
}

eng::Color4B Opaque(const eng::Color3B& c) { return eng::Color4B(c.r, c.g, c.b, 255); }

} // namespace

Snake_StarCard* Snake_StarCard::create()
{
    auto* card = new Snake_StarCard();
    card->autorelease();
    return card;
}

// Types 7 to 15 give 1, 16 to 19 give 2, 20 gives 3 and the rest 0; type 18, for example, takes
// the purple row.
int Snake_StarCard::GetGroup() const
{
    if (m_iEventType >= 7 && m_iEventType <= 15)
        return 1;
    if (m_iEventType >= 16 && m_iEventType <= 19)
        return 2;
    return m_iEventType == 20 ? 3 : 0;
}

std::string Snake_StarCard::GetImgBg() const { return kGroups[GetGroup()].face; }
std::string Snake_StarCard::GetImgKuang() const { return kGroups[GetGroup()].corner; }
std::string Snake_StarCard::GetImgTitleFlag() const { return kGroups[GetGroup()].label; }
std::string Snake_StarCard::GetCardBack() const { return kGroups[GetGroup()].back; }
eng::Color3B Snake_StarCard::GetTextColor() const { return kGroups[GetGroup()].title; }
eng::Color3B Snake_StarCard::GetTextColor2() const { return kGroups[GetGroup()].text; }

std::string Snake_StarCard::GetImgInfoPng() const { return Known(m_iEventType) ? kPictures[m_iEventType - 7] : ""; }

std::string Snake_StarCard::GetText1() const
{
    if (!Known(m_iEventType)) {
        eng::log("m_iEventType= [%d]", m_iEventType);
        return "12312213";
    }
    // Each type has two neighbouring lines: type 7 uses 28 for the title and 29 for the text, type
    // 20 uses 54 and 55.
    return QZGameText::getInstance()->GetTextString(102, 2 * m_iEventType + 14);
}

std::string Snake_StarCard::GetText2() const
{
    return Known(m_iEventType) ? QZGameText::getInstance()->GetTextString(102, 2 * m_iEventType + 15) : "";
}

std::vector<std::string> Snake_StarCard::getSpineSlotsName(SkeletonAnimationExtends* ani)
{
    return GameTool::getSpineSlotsName(ani);
}

void Snake_StarCard::onEnter()
{
    eng::Node::onEnter();
    if (m_pCardAni)
        return; // built once
    m_pLightAni = NewAni();
    if (m_pLightAni)
        addChild(m_pLightAni, 1);
    m_pCardAni = NewAni();
    m_pCardBase = eng::Node::create();
    m_pCardBase->setName("pBaseNode");
    if (m_pCardAni) {
        m_pCardAni->setName("pAni");
        m_pCardAni->addSlotExAttachment(kCardSlot, m_pCardBase, false, true, true, true, true, true, false);
        addChild(m_pCardAni);
    }
    // This has to follow the slot attachment, because it tells from the part's parent whether the
    // slot took it.
    KeepOnCard(m_pCardBase);
    // The face lies at -2 and the back at -1, so the back covers the face until ShowAni hides it.
    m_pCardBase->setLocalZOrder(-2);
    m_pCardLayout = eng::LayoutLoader::createNode(kLayout);
    if (m_pCardLayout) {
        m_pCardBase->addChild(m_pCardLayout);
        m_pCardLayout->setVisible(false);
        FillFace();
    }
    m_pCardBack = eng::ui::ImageView::create("gameui/sal_game_cardback_colorful.png");
    // An unknown type has no back of its own and keeps the colourful one loaded above.
    if (!GetCardBack().empty())
        m_pCardBack->loadTexture(GetCardBack());
    if (m_pCardAni)
        m_pCardAni->addSlotExAttachment(kCardSlot, m_pCardBack, false, true, true, true, true, true, false);
    KeepOnCard(m_pCardBack);
    m_pCardBack->setLocalZOrder(-1);
    m_pCardBack->setVisible(false);
    for (SkeletonAnimationExtends* ani : {m_pLightAni, m_pCardAni}) {
        if (!ani)
            continue;
        // Time scale 0 holds both animations at their start until ShowAni sets it to 1.
        ani->setTimeScale(0);
        ani->setAnimation(0, ani == m_pLightAni ? "kapai_light" : "kapai_light_chacao", false);
    }
    m_pCardBack->setVisible(true);
}

// A part the card animation could not carry (no animation, or no card slot) stays on the card.
void Snake_StarCard::KeepOnCard(eng::Node* part)
{
    if (part->getParent())
        return;
    eng::log("ERROR::Snake_StarCard slot [%s] missing", kCardSlot);
    if (m_pCardAni)
        m_pCardAni->addChild(part);
    else
        addChild(part);
}

void Snake_StarCard::FillFace()
{
    eng::Node* holder = m_pCardLayout->getChildByName("Node_1");
    if (!holder)
        return;
    LoadFrame(holder->getChildByName("Image_1"), GetImgBg());
    LoadFrame(holder->getChildByName("img_pnginfo"), GetImgInfoPng());
    eng::Node* corner = holder->getChildByName("img_top_jiao");
    // Type 20 gets an extra animation behind the corner picture, 68 below its centre: a corner of
    // 100 by 60 puts it at (50, -38).
    if (m_iEventType == 20 && corner) {
        if (SkeletonAnimationExtends* crazy = NewAni()) {
            crazy->setAnimation(0, "crazy_paimian", false);
            const eng::Size size = corner->getContentSize();
            crazy->setPosition(eng::Vec2(size.width / 2, size.height / 2 - 68));
            crazy->setName("crazy_paimian");
            corner->addChild(crazy, -1);
        }
    }
    LoadFrame(corner, GetImgKuang());
    LoadFrame(holder->getChildByName("img_flag"), GetImgTitleFlag());
    eng::ui::Text* title = TextOf(holder, "Txt_title");
    eng::ui::Text* line1 = TextOf(holder, "Text_1");
    eng::ui::Text* line2 = TextOf(holder, "Text_2");
    if (title) {
        title->setTextColor(Opaque(GetTextColor()));
        title->setString(GetText1());
    }
    if (line1)
        line1->setTextColor(Opaque(GetTextColor2()));
    if (line2)
        line2->setTextColor(Opaque(GetTextColor2()));
    const std::string text = GetText2();
    // A !@ mark splits the text over the two lines. Only a split into exactly two parts is used;
    // otherwise the layout's strings stay. Without the mark the whole text goes to the first line
    // and the second is cleared.
    if (text.find("!@") != std::string::npos) {
        std::vector<std::string> parts;
        BaseGlobal::CutString(parts, text, "!@");
        if (parts.size() == 2) {
            if (line1)
                line1->setString(parts[0]);
            if (line2)
                line2->setString(parts[1]);
        }
    } else {
        if (line1)
            line1->setString(text);
        if (line2)
            line2->setString("");
    }
}

// The card should already have its parent, because Middle(this) is worked out at this call and not
// after the delay. pos is in the parent's coordinates.
void Snake_StarCard::ShowFanPaiAction(float delay, eng::Vec2 pos)
{
    runAction(eng::Sequence::create(
        eng::DelayTime::create(delay), eng::CallFunc::create([this, pos] {
            eng::Node* parent = getParent();
            // A missing parent or skeleton skips only the burst; the sequence still goes on to
            // show, move and turn the card.
            eng::spine::SkeletonAnimation* burst = QZSpineCache::GetInstance()->getSpine(kAtlas, kSkel);
            if (!parent || !burst)
                return;
            burst->setAnimation(0, "star_light", false);
            burst->setName("star_light");
            // As a sibling one order above the card, the burst stays at pos while the card moves
            // and scales; it removes itself after one run.
            parent->addChild(burst, getLocalZOrder() + 1);
            burst->setPosition(pos);
            const float d = QZSpineCache::getSpineAniDuration(burst, "star_light");
            burst->runAction(eng::Sequence::create(eng::DelayTime::create(d), eng::RemoveSelf::create()));
        }),
        eng::Show::create(), eng::Spawn::create(eng::MoveTo::create(0.2f, Middle(this)), eng::ScaleTo::create(0.2f, 1)),
        eng::CallFunc::create([this] { ShowAni(); })));
}

void Snake_StarCard::ShowAni()
{
    eng::log("ShowAni");
    for (SkeletonAnimationExtends* ani : {m_pLightAni, m_pCardAni}) {
        if (!ani)
            continue;
        ani->setTimeScale(1);
        ani->setAnimation(0, ani == m_pLightAni ? "kapai_light" : "kapai_light_chacao", false);
    }
    if (m_pCardBack) {
        // Showing the back again first makes a repeated call start from the covered card.
        m_pCardBack->setVisible(true);
        if (!GetCardBack().empty())
            m_pCardBack->loadTexture(GetCardBack());
    }
    if (!m_pCardLayout)
        return;
    m_pCardLayout->setVisible(true);
    eng::ui::ImageView* back = m_pCardBack;
    eng::Node* layout = m_pCardLayout;
    // The face is already visible but lies under the back; hiding the back after kTurnTime is what
    // reveals it. Without a face layout this point isn't reached and the back stays up.
    m_pCardLayout->runAction(eng::Sequence::create(eng::DelayTime::create(kTurnTime), eng::CallFunc::create([back, layout] {
                                                       if (back)
                                                           back->setVisible(false);
                                                       layout->setVisible(true);
                                                   })));
}

} // namespace ns_snake_chess
