#pragma once

#include <string>
#include <vector>

#include "backend/QZOsApiAndroid.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Text.h"
#include "lobby/profile/LobbyBindAccount.h"
#include "lobby/profile/LobbyProfileRegistration.h"
#include "platform/CommonSdkFake.h"
#include "platform/CredentialStore.h"
#include "support/Recorders.h"
#include "tests/lobby/LobbyPopupFixture.h"

namespace lobbytest {

// The reply of web message 36: result, reward, and the nickname and head-picture address when
// given (the reply is cut after the last field given).
inline std::string BindReply(int32_t code, int32_t reward, const std::string* nickName = nullptr,
                             const std::string* headUrl = nullptr)
{
    std::string reply = eng::test::WebApiBackEnd::ResultReply(code, "");
    reply += eng::test::WebApiBackEnd::ResultReply(reward, "");
    if (nickName)
        reply += (*nickName + std::string(128, '\0')).substr(0, 128);
    if (headUrl)
        reply += (*headUrl + std::string(200, '\0')).substr(0, 200);
    return reply;
}

// The lobby screen (without its pop-up chain) with the real account windows, the Android
// bridge pumping the stand-in's Facebook answers one per frame, and the custom events that the
// windows post recorded.
class AccountFixture : public LobbyPopupFixture {
protected:
    static constexpr int kPhoneReward = 2000000;
    static constexpr int kFacebookReward = 1500;

    AccountFixture()
    {
        // The screen facts of the scene's bridge; the Facebook login of the Android bridge.
        OsApiCommon::shareOsApiCommon(&bridge);
        android()->StartEngineScheduler();
        platform::FakeFacebookLogin::instance().reset();
        platform::CredentialStore::getInstance()->clear();
        RegisterProfileServices();
        GameConfModel::getInstance()->m_lBindRewards[0] = kFacebookReward;
        GameConfModel::getInstance()->m_lBindRewards[1] = kPhoneReward;
        enterLobby();
        lobby->KillTimer(LobbyLayer::kChainTimer);
        GameSceneBase::m_pLobbyView = lobby;
        host.step();
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        listeners.push_back(events->addCustomEventListener("EVENT_LOBBY_GW_GUIDE", [this](eng::EventCustom* event) {
            guideSteps.push_back(*static_cast<int*>(event->getUserData()));
        }));
        listeners.push_back(events->addCustomEventListener("onLayerToLogicFixUserInfo",
                                                           [this](eng::EventCustom*) { ++refreshes; }));
    }
    ~AccountFixture() override
    {
        for (eng::EventListenerCustom* listener : listeners)
            eng::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        GameSceneBase::m_pLobbyView = nullptr;
        platform::FakeFacebookLogin::instance().reset();
        platform::CredentialStore::getInstance()->clear();
    }

    static QZOsApiAndroid* android() { return static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi()); }
    static platform::FakeFacebookLogin& facebook() { return platform::FakeFacebookLogin::instance(); }
    static UserInfoModel* user() { return UserInfoModel::getInstance(); }

    // The one Facebook binding sent (message 36 of kind 0 with the stand-in's id "fb-77" and
    // token "token-abc"), and the user as its accepted reply leaves him: bound, with the reply's
    // nickname and head address and 10,500 coins after the reward.
    void expectFacebookBound(const std::string& nick, const std::string& head) const
    {
        const std::vector<eng::test::WebApiBackEnd::Request> sent = requestsOfType(LobbyBindAccount::kMsg);
        ASSERT_EQ(1u, sent.size());
        const std::string& record = sent[0].record;
        ASSERT_EQ(static_cast<std::size_t>(LobbyBindAccount::kRecordSize), record.size());
        EXPECT_EQ(0, eng::test::WebApiBackEnd::I32At(record, 148));
        EXPECT_EQ(std::string("fb-77") + std::string(59, '\0'), record.substr(152, 64));
        EXPECT_EQ(std::string("token-abc") + std::string(1015, '\0'), record.substr(216, 1024));
        EXPECT_EQ(1, user()->GetFlagBind(1));
        EXPECT_EQ(nick, std::string(user()->m_szNickName));
        EXPECT_EQ(head, std::string(user()->m_szHeadUrl));
        EXPECT_EQ(head, std::string(user()->m_szOwnPhotoUrl));
        EXPECT_EQ(10500, user()->m_lCoins);
    }

    // The running window of a class on the lobby screen or the scene; null when none.
    template <typename T>
    T* find() const
    {
        for (eng::Node* parent : {static_cast<eng::Node*>(lobby), scene()})
            if (parent)
                for (eng::Node* node : parent->getChildren())
                    if (auto* found = dynamic_cast<T*>(node))
                        if (found->isRunning())
                            return found;
        return nullptr;
    }
    // Opens a window by the lobby's opener and lets it appear.
    template <typename T>
    T* opened()
    {
        host.stepSeconds(0.3);
        return find<T>();
    }
    bool tap(BaseView* window, const std::string& path) { return host.tapNode(path, window->getRootNode()); }
    void typeInto(eng::ui::EditBox* box, const std::string& text, bool withReturn = true)
    {
        ASSERT_NE(box, nullptr);
        box->setText("");
        host.type(box, text);
        if (withReturn)
            host.pressReturn(box);
        host.step();
    }

    std::vector<eng::test::WebApiBackEnd::Request> requestsOfType(int msgType) const
    {
        std::vector<eng::test::WebApiBackEnd::Request> list;
        for (const eng::test::WebApiBackEnd::Request& request : backEnd.requests())
            if (request.msgType == msgType)
                list.push_back(request);
        return list;
    }
    // Frames until the Android bridge has handed on every queued native result.
    void deliverNative() { host.step(3); }

    // The behaviour logs of a name, as "name n1 n2 n3 n4".
    std::vector<std::string> logsNamed(const std::string& name, std::size_t atLeast)
    {
        std::vector<std::string> named;
        for (const std::string& line : behaviourLogs(atLeast))
            if (line.compare(0, name.size() + 1, name + " ") == 0)
                named.push_back(line);
        return named;
    }

    // Whether a text node under `root` reads `text`.
    static bool showsText(eng::Node* root, const std::string& text)
    {
        if (!root)
            return false;
        if (auto* label = dynamic_cast<eng::ui::Text*>(root))
            if (label->getString() == text)
                return true;
        for (eng::Node* child : root->getChildren())
            if (showsText(child, text))
                return true;
        return false;
    }

    std::vector<int> guideSteps;
    int refreshes = 0;
    eng::test::LogRecorder logs;

private:
    std::vector<eng::EventListenerCustom*> listeners;
};

} // namespace lobbytest
