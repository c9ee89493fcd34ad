#pragma once

#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "framework/TKConf.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_CatchLayer.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_RowCards.h"
#include "support/CongklakMessages.h"
#include "support/HostFixture.h"
#include "support/SheetFrames.h"

namespace congklaktest {

inline double now() { return eng::Clock::getInstance().getEngineTime(); }

// The game view as the Congklak layers see it: the hand is filled as the view fills it, and
// every report is written down with the engine time it came at.
class CongklakRecorder : public ns_mancala::Mancala_GameCallBack {
public:
    void CallBackParentPtrToNull(int) override {}
    void CallBackMatchSuccessful() override { note("matched"); }
    void CallBackGameStart() override { note("start"); }
    void CallBackLeaveGame() override { note("leave"); }
    void CallBackNewPlayerGuideEnd() override { note("guideEnd"); }
    void CallBackHideHead() override { note("hideHead"); }
    void CallBackHeadMoveEnd() override {}
    void CallBackCatchCard(int pit) override { note("pick:" + std::to_string(pit)); }
    void CallBackForceEndGame() override { note("forceEnd"); }
    void CallBackPlayerNewStep() override { note("A014"); }
    void CallBackSendStepReq() override { note("A016"); }
    void CallBackGameAniError() override { note("aniError"); }
    void CallBackKickout() override { note("kickout"); }
    void CallBackRfreshCardNum(char, char) override { ++refreshes; }
    void CallBackRfFlyCardNum(char row, char count) override
    {
        note("fly:" + std::to_string(row) + ":" + std::to_string(count));
    }
    void CallBackAddToCatchLayer(int row, char pit) override
    {
        catchLayer->LiftPitToHand(row == 1 ? static_cast<ns_mancala::MancalaSpriteCardManage*>(self)
                                           : static_cast<ns_mancala::MancalaSpriteCardManage*>(other),
                                  row, pit);
    }
    void CallBackAddChessToCatchLayer(int row, char pit, char colour0, char colour1) override
    {
        catchLayer->AddSeedsToHand(row, pit, static_cast<unsigned char>(colour0), static_cast<unsigned char>(colour1));
    }

    int count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
    double timeOf(const std::string& call, int nth = 0) const
    {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call && nth-- == 0)
                return times[i];
        return -1;
    }

    ns_mancala::Mancala_CatchLayer* catchLayer = nullptr;
    ns_mancala::Mancala_SelfCard* self = nullptr;
    ns_mancala::Mancala_OtherCard* other = nullptr;
    std::vector<std::string> calls;
    std::vector<double> times;
    int refreshes = 0;

private:
    void note(const std::string& call)
    {
        calls.push_back(call);
        times.push_back(now());
    }
};

// Both row layers and the sowing layer on the screen centre, the shipped board's positions
// loaded and the seed pictures in the frame cache. The own player sits on server seat 0, so
// server row 0 is client row 1.
class CongklakLayerFixture : public eng::test::HostFixture {
protected:
    CongklakLayerFixture()
    {
        ResetConfState();
        eng::test::addSheets({"CKK_baseui.plist"});
        ns_mancala::MancalaPT::GetPositionInfo((eng::test::Host::resDir() + "congklak_chess_pos.conf").c_str());
        ns_mancala::MancalaPT::SeedRandom(11);
        const eng::Vec2 centre(640, 360);
        recorder.self = ns_mancala::Mancala_SelfCard::create();
        recorder.other = ns_mancala::Mancala_OtherCard::create();
        recorder.catchLayer = ns_mancala::Mancala_CatchLayer::create();
        recorder.self->initSelfHandCard(nullptr, &recorder);
        recorder.catchLayer->initLayer(&recorder);
        for (eng::Node* layer : {static_cast<eng::Node*>(recorder.other), static_cast<eng::Node*>(recorder.self),
                                 static_cast<eng::Node*>(recorder.catchLayer)}) {
            layer->setPosition(centre);
            host.add(layer, 10);
        }
    }
    ~CongklakLayerFixture() override
    {
        ns_mancala::MancalaPT::resetPositonInfo();
        ResetConfState();
    }

    static int clientRow(int serverRow) { return serverRow == 0 ? 1 : 0; }
    ns_mancala::MancalaSpriteCardManage* layerOf(int serverRow)
    {
        return clientRow(serverRow) == 1 ? static_cast<ns_mancala::MancalaSpriteCardManage*>(recorder.self)
                                         : static_cast<ns_mancala::MancalaSpriteCardManage*>(recorder.other);
    }

    // Seeds of a model board put into the row layers, each on a free slot as the view places them.
    void place(const eng::test::congklak::Board& board)
    {
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < 8; ++p)
                for (int c = 0; c < 2; ++c)
                    for (int n = 0; n < board.at(s, p, c); ++n) {
                        const char row = static_cast<char>(clientRow(s));
                        const eng::Vec2 pos = ns_mancala::MancalaPT::RandChessPosIndex(row, p);
                        ns_mancala::MancalaPT::RomvePos(row, p, pos);
                        layerOf(s)->AddCard(static_cast<char>(p), static_cast<char>(c), pos, false);
                    }
    }

    // The board as the layers hold it, in the model's server rows.
    eng::test::congklak::Board held()
    {
        eng::test::congklak::Board board;
        for (int s = 0; s < 2; ++s) {
            int8_t counts[8][2] = {};
            layerOf(s)->GetCardsArr(counts);
            for (int p = 0; p < 8; ++p)
                for (int c = 0; c < 2; ++c)
                    board.at(s, p, c) = counts[p][c];
        }
        return board;
    }

    // Frames until the step has ended (0xA014), at most `seconds` of engine time.
    void runStep(float seconds = 30)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60) && recorder.count("A014") == 0; ++i)
            step();
    }

    CongklakRecorder recorder;
};

} // namespace congklaktest
