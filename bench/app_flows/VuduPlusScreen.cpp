// A Vudu plus match at four seats against the scripted game server, as its match test plays it:
// seated and dealt, a hold on and a played card answered by the server; then the table waits on
// another seat's turn.
#include "bench/app_flows/Measure.h"
#include "bench/app_flows/Screens.h"
#include "tests/games/vudu_plus/VuduPlusMatchFixture.h"

namespace appflows {
namespace {

using namespace vuduplusmatch;

class VuduPlusMatch : public VuduPlusMatchFixture {
public:
    void TestBody() override {}

    Figures measure()
    {
        const signed char cross1 = Card(kCross, 1), cross2 = Card(kCross, 2), circle9 = Card(kCircle, 9);
        const msg::Cards own = {cross1, cross2, circle9, kVudu, Card(kSquare, 11), Card(kSquare, 10)};
        serveTable({0, 2, 3}, msg::deal(4, own, Card(kCross, 3), 1, 40, 0));
        enter();
        check(settledOn(1), "Vudu plus: seated at four and dealt, the own turn");
        check(sent(QZA_GameView::kSitDownReq).size() == 1 && sent(QZA_GameView::kReadyReq).size() == 1,
              "Vudu plus: one sit-down and one ready answered");
        check(view()->GetHandLayer()->GetHandCardSize() == 6, "Vudu plus: the hand of six shown");

        server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, 1, cross1)});
        check(tapCard(cross1) && settledOn(1), "Vudu plus: the hold on played and answered");
        server.setReplies(VUDUP_MSG_SEND_CARD_REQ, {msg::play(1, 2, cross2)});
        check(tapCard(cross2) && settledOn(2), "Vudu plus: a card played, the next seat's turn");
        check(sent(VUDUP_MSG_SEND_CARD_REQ).size() == 2 && model()->m_cNowCard == cross2 && hand().size() == 4,
              "Vudu plus: both cards answered by the server");
        return steadyFrames(host, [] { return model()->m_iNowPos == 2 && view()->isRunning(); },
                            "Vudu plus: the table on another seat's turn");
    }
};

} // namespace

Screen vuduPlusScreen()
{
    return {"Vudu plus match", [] { return VuduPlusMatch().measure(); }};
}

} // namespace appflows
