#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "lobby/profile/LobbyBuyPropLayer.h"
#include "lobby/profile/LobbyDecorateLayer.h"
#include "lobby/profile/LobbyPropRules.h"
#include "support/Host.h"
#include "support/Recorders.h"
#include "support/ReplyBytes.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// Reply bytes of the decoration messages.
namespace propreplies {
using eng::test::i32;
inline std::string text(const std::string& value, std::size_t width)
{
    std::string out = value.substr(0, width);
    out.resize(width, '\0');
    return out;
}
// Reply 86 of a result: the request's kind and prop id, and a granted expiry.
inline std::string use(int result, int kind, int propId, int expiry = 0)
{
    return i32(result) + i32(kind) + i32(propId) + i32(expiry);
}
// Reply 85 of result 0 with the new expiry, count and balances.
inline std::string buy(int propId, int expiry, int count, const std::string& coins, const std::string& vouchers)
{
    return i32(0) + i32(propId) + i32(expiry) + i32(count) + text(coins, 20) + text(vouchers, 20);
}
} // namespace propreplies

// The shipped prop catalogue, the loopback back end, the lobby's real creators and a player
// whose decorations the test sets.
class DecorateFixture : public LobbyPopupFixture {
protected:
    static constexpr int kDay = 86400;

    DecorateFixture()
    {
        GameConfModel::getInstance()->ReadPropConf();
        // Running and expired read the device clock, the tags the server time: one time for both.
        setServerTime(static_cast<int>(eng::Clock::getInstance().nowTimeT()));
        LobbyServices::Get().sendToChatUpdateUserShowPropID = [this](int bubble, int frame) {
            chat.push_back({bubble, frame});
        };
    }

    static UserInfoModel* user() { return UserInfoModel::getInstance(); }
    static int now() { return BaseFunc::getInstance()->GetCurrentServerTime(); }

    // One decoration of the player, completed with its catalogue record.
    static VexaPropInfo& own(int id, int expiry, int buyType = 0, const std::string& prices = std::string(),
                             int count = 1)
    {
        VexaPropInfo prop;
        prop.iPropID = id;
        prop.iCount = count;
        prop.iBuyType = buyType;
        prop.iExpireTime = expiry;
        prop.strPriceInfo = prices;
        prop.stConf = GameConfModel::getInstance()->GetPropInfoByID(id);
        user()->m_vcProps.push_back(prop);
        return user()->m_vcProps.back();
    }
    static void wear(int id) { user()->AddEquippedProp(id); }

    LobbyDecorateLayer* openTab(int page = 0)
    {
        tab = LobbyDecorateLayer::create();
        scene()->addChild(tab);
        if (page != 0)
            tab->ChangePage(page);
        host.step();
        return tab;
    }
    // The prop ids of the tab's list, in listed order.
    std::vector<int> listed() const
    {
        std::vector<int> ids;
        for (eng::Node* item : tab->GetPropItems())
            ids.push_back(item->getTag());
        return ids;
    }
    // A listed decoration (the list view keeps its rows out of the plain child lists).
    eng::Node* item(int propId) const
    {
        for (eng::Node* node : tab->GetPropItems())
            if (node->getTag() == propId)
                return node;
        return nullptr;
    }
    // The text of a decoration's state tag ("Wearing", "Owned", a price, "Event only"), "" without.
    std::string tagOf(int propId) const
    {
        eng::Node* tag = item(propId) ? item(propId)->getChildByName("sprTag") : nullptr;
        auto* label = tag ? dynamic_cast<eng::Label*>(tag->getChildByName("txtTag")) : nullptr;
        return label ? label->getString() : "";
    }
    bool tap(eng::Node* root, const std::string& name)
    {
        auto* widget = dynamic_cast<eng::ui::Widget*>(eng::test::findOne(root, name));
        if (!widget)
            return false;
        const bool taken = host.click(widget);
        host.step();
        return taken;
    }
    // Touches a listed decoration's button where the screen shows it; true when it is selected.
    bool select(int propId)
    {
        eng::Node* button = item(propId) ? item(propId)->getChildByName("btnProp") : nullptr;
        if (!button)
            return false;
        host.step(); // the list lays its rows out
        const eng::Rect area = eng::test::worldRect(button);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        host.step();
        return tab->GetSelectedPropID() == propId;
    }
    static std::string textOf(eng::Node* root, const std::string& name)
    {
        eng::Node* node = eng::test::findOne(root, name);
        if (auto* text = dynamic_cast<eng::ui::Text*>(node))
            return text->getString();
        if (auto* bitmap = dynamic_cast<eng::ui::TextBMFont*>(node))
            return bitmap->getString();
        if (auto* label = dynamic_cast<eng::Label*>(node))
            return label->getString();
        return node ? "<not a text>" : "<none>";
    }
    static bool shown(eng::Node* root, const std::string& name)
    {
        eng::Node* node = eng::test::findOne(root, name);
        return node && node->isVisible();
    }
    // The records of the requests of a message id, body only (after the 148-byte head).
    std::vector<std::string> bodiesOf(int msgType) const
    {
        std::vector<std::string> bodies;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                bodies.push_back(request.record.substr(148));
        return bodies;
    }
    static int i32At(const std::string& bytes, std::size_t offset)
    {
        return eng::test::WebApiBackEnd::I32At(bytes, offset);
    }

    struct Shown {
        int bubble;
        int frame;
        bool operator==(const Shown& other) const { return bubble == other.bubble && frame == other.frame; }
    };
    std::vector<Shown> chat;
    LobbyDecorateLayer* tab = nullptr;
    eng::test::LogRecorder log;
};

} // namespace lobbytest
