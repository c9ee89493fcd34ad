#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLayer.h"
#include "lobby/social/SocialRankRegistration.h"
#include "support/Host.h"
#include "support/SocialReplies.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// The real lobby screen with the leaderboard, the rank badge and the send-coins window built,
// the loopback back end behind the web API and the other windows as placeholders.
class LobbyRankFixture : public LobbyPopupFixture {
protected:
    LobbyRankFixture()
    {
        RegisterRankAndSendWindows();
        GameConfModel::getInstance()->SetGameConfFlag(1, true);
        GameConfModel::getInstance()->SetGameConfFlag(5, true);
        std::snprintf(UserInfoModel::getInstance()->m_szNickName, 32, "%s", "me");
    }
    ~LobbyRankFixture() override
    {
        if (screen)
            screen->removeFromParent();
    }

    // A new lobby screen on the scene, its pop-up chain held.
    LobbyLayer* enter()
    {
        if (screen)
            screen->removeFromParent();
        screen = new LobbyLayer();
        scene()->addChild(screen);
        screen->release();
        host.step();
        screen->KillTimer(LobbyLayer::kChainTimer);
        screen->ShowMaskLayout(false);
        return screen;
    }

    // The first node of that name under `root` (the lobby screen by default).
    eng::Node* named(const std::string& name, eng::Node* root = nullptr) const
    {
        const std::vector<eng::Node*> all = eng::test::findAll(root ? root : screen, name);
        return all.empty() ? nullptr : all.front();
    }
    // A touch on the middle of a shown widget; false when there is none. The lobby menu's
    // full-window catcher lies over the screen without swallowing, so the touch goes through
    // as on the device.
    bool tap(const std::string& name, eng::Node* root = nullptr)
    {
        auto* widget = dynamic_cast<eng::ui::Widget*>(named(name, root));
        if (!widget || !eng::test::isEffectivelyVisible(widget))
            return false;
        const eng::Rect area = eng::test::worldRect(widget);
        host.tap(eng::Vec2(area.getMidX(), area.getMidY()));
        return true;
    }
    static std::string textOf(eng::Node* node)
    {
        if (auto* text = dynamic_cast<eng::ui::Text*>(node))
            return text->getString();
        return "<no text>";
    }
    std::string textOf(const std::string& name, eng::Node* root) const { return textOf(named(name, root)); }
    // The sprite shows the frame of that name.
    static bool showsFrame(eng::Node* node, const std::string& frame)
    {
        auto* sprite = dynamic_cast<eng::Sprite*>(node);
        eng::SpriteFrame* cached = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        return sprite && cached && sprite->getSpriteFrame() == cached;
    }
    // The window of a type on the lobby screen; null when none.
    template <typename Window>
    Window* windowOnScreen() const
    {
        if (!screen)
            return nullptr;
        for (eng::Node* child : screen->getChildren())
            if (auto* window = dynamic_cast<Window*>(child))
                if (window->isRunning())
                    return window;
        return nullptr;
    }

    // Answers one web request of the type with `reply` and lets it be handled.
    void answerOnce(int msgType, const std::string& reply, const std::function<void()>& send)
    {
        backEnd.queueAnswer(msgType, reply);
        send();
        settleWeb();
    }

    LobbyLayer* screen = nullptr;
};

} // namespace lobbytest
