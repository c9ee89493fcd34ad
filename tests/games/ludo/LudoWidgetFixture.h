#pragma once

#include <string>
#include <vector>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "framework/BaseFunc.h"
#include "games/ludo/Ludo_CallBack.h"
#include "games/ludo/Ludo_TableInfo.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/QZSpineCache.h"
#include "tests/games/table_frame/TableWidgetFixture.h"

namespace ludotest {

// The game view as the Ludo widgets see it: every report, with the engine time it came at.
class LudoRecorder : public ns_ludo::Ludo_CallBack {
public:
    void CallBackGameStartAnimEnd() override { note("startEnd"); }
    void CallBackSelectPiece(int piece) override { note("select:" + std::to_string(piece)); }
    void CallBackPlayRollAnimEnd() override { note("rollEnd"); }
    void CallBackPlayMoveAnimEnd(int seat, int piece) override
    {
        note("moveEnd:" + std::to_string(seat) + ":" + std::to_string(piece));
    }
    void CallBackPlayDieAnimEnd() override { note("dieEnd"); }
    void CallBackLeaveTable() override { note("leave"); }
    void CallBackPlayAgain() override { note("again"); }
    void CallBackRoll() override { note("roll"); }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    // The engine time of the first report of that call, -1 when none came.
    double timeOf(const std::string& call) const
    {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return times[i];
        return -1;
    }

    std::vector<std::string> calls;
    std::vector<double> times;

private:
    void note(const std::string& call)
    {
        calls.push_back(call);
        times.push_back(eng::Clock::getInstance().getEngineTime());
    }
};

inline double now() { return eng::Clock::getInstance().getEngineTime(); }

// A portrait table (in a landscape window 720 high) with the Ludo sheets loaded, every Ludo sound present, the vibrator
// counted and a fresh Ludo table model of four seats with the own server seat 1 (so client
// seats equal server seats).
class LudoWidgetFixture : public tablewidgets::TableWidgetFixture {
protected:
    LudoWidgetFixture() : m_savedServices(BaseFunc::getServices())
    {
        // Ludo runs in portrait.
        GameSceneBase::m_iGameOrientation = 1;
        BaseView::s_designSize = eng::Size(720, 1280);
        BaseView::s_maxSize = eng::Size(720, 1680);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ludo_main.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/ludo_touzi.plist");
        table = ns_ludo::Ludo_TableInfo::sharedLudoTableInfo();
        table->SetTablePlayerMax(4);
        table->m_iMyServerPos = 1;
        BaseFuncServices services = m_savedServices;
        services.getVibrationSwitch = [] { return 1; };
        services.vibrator = [this](int ms) { vibrations.push_back(ms); };
        BaseFunc::setServices(services);
        provideSounds({"sounds/game_ludo_depart.mp3", "sounds/game_ludo_move.mp3", "sounds/game_ludo_arrive.mp3",
                       "sounds/game_ludo_safe.mp3", "sounds/game_ludo_eat.mp3"});
    }
    ~LudoWidgetFixture() override
    {
        BaseFunc::setServices(m_savedServices);
        QZSpineCache::destroyInstance();
    }

    // Steps frames of 1/60 s until the recorder has the call or the seconds are over.
    bool stepUntil(const std::string& call, double seconds)
    {
        const double end = now() + seconds;
        while (recorder.count(call) == 0 && now() < end)
            host.step();
        return recorder.count(call) > 0;
    }

    ns_ludo::Ludo_TableInfo* table = nullptr;
    LudoRecorder recorder;
    std::vector<int> vibrations;

private:
    BaseFuncServices m_savedServices;
};

} // namespace ludotest
