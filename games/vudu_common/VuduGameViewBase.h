#pragma once

#include <initializer_list>

#include "engine/2d/Director.h"

#include "games/table_frame/QZA_GameView.h"
#include "scene/SceneServices.h"

namespace eng {
namespace ui {
class Text;
} // namespace ui
} // namespace eng

namespace ns_vudu_common {

class VuduSeatWidget;

// What the views of the two Vudu games do alike: the start of the screen (texts, orientation,
// sheets, the layout), the seat widgets' removal, the result screen's hold on the resets and
// the game's behaviour log.
class VuduGameViewBase : public QZA_GameView {
public:
    static constexpr const char* kPlayerDetailName = "PlayerDetail";
    static constexpr const char* kSettingName = "SettingLayer";
    static constexpr int kVuduPlusGameId = 101;

    // Both games play at tables of four and authenticate with game version 5.
    VuduGameViewBase(GameSceneBase* scene, TKLoadingBase* loading, int gameId, QZA_TableInfo* table);

    // Makes the scene's factory create a `View` for `gameId`.
    template <class View>
    static void RegisterView(int gameId)
    {
        GameViewFactory::Register(gameId, [](GameSceneBase* scene, int) -> GameViewBase* {
            auto* view = new View(scene, nullptr);
            view->init();
            return view;
        });
    }

    void CallBackGameEnterForeGround() override;
    // No reset while the result screen is up.
    bool IfResetAllGameInfo() override;
    void ShowPlayerMyFace(int face, int seat) override;
    // The table's base point on the info node.
    void HandleGameInfoRes(char* msg, int length) override;
    void CallBackClosePlayerDetails() override;
    // The game's music follows the music switch.
    void CallBackChangeMusicState() override;
    void PlayBKMusic() override;
    // The frame's in-game settings pop-up.
    void CallBackShowSetLayer() override;
    void CallBackSitDown(int table, int clientSeat) override;
    // 1 opens the daily tasks, 0 closes the open layers.
    void CallBackCommEvent(int kind, int, int, int, long long, long long) override;

protected:
    // The name of the game's result screen among the view's children.
    virtual const char* ResultLayerName() const = 0;
    // The widget of a client seat; null for an empty or unknown seat.
    virtual VuduSeatWidget* SeatWidget(int seat) const = 0;
    // Puts a player's detail window beside the seat on `side` of the table.
    static void PlaceBesideSeat(eng::Node* detail, int side);

    // The common first half of onEnter: the game's texts, the orientation, the frame's enter,
    // the music and the sprite sheets.
    void EnterTable(const char* logName, std::initializer_list<const char*> sheets);
    // Puts the layout in the middle of the window and finds the info node and its base point.
    // Whether the layout was there.
    bool LoadLayout(const char* layout);
    // Back to the table for the next match: a sit request unless only watching.
    void ContinueAtTable();
    // Leaving: not while playing (a toast says so); a player who sat without a match is logged.
    void QuitTable(bool guide);
    void RaiseLock();
    // Shakes the table: a hold on or a suspension hits, a general market is handed out.
    void ShakeScreen();
    void RemoveChildNamed(const char* name);
    void LogGameEvent(const char* event, int value1, int value2);
    // The server's test cards and their request: outside release and with the debug setting on.
    static bool IsDebugTable();

    // Takes the seat widgets off the view; the own seat (1) stays unless `all`.
    template <class Seat>
    static void RemoveSeats(Seat* (&seats)[4], bool all)
    {
        for (int seat = 0; seat < 4; ++seat) {
            if (!all && seat == 1)
                continue;
            if (seats[seat] && seats[seat]->getParent())
                seats[seat]->removeFromParent();
            seats[seat] = nullptr;
        }
    }

    // Makes the match layers that are not there yet: the hand, the pile, the effects (in the
    // middle of the window), the card record and the task bars.
    template <class Hand, class Table, class Effect, class Record, class Task>
    void AddMatchLayers(Hand*& hand, Table*& table, Effect*& effect, Record*& record, Task*& task)
    {
        if (!hand) {
            hand = Hand::create();
            hand->initSelfHandCard(this);
            addChild(hand, kMatchHandZ);
        }
        if (!table) {
            table = Table::create();
            table->initTableCard(this);
            addChild(table, kMatchTableZ);
        }
        if (!effect) {
            effect = Effect::create();
            effect->initCallback(this);
            const eng::Size window = eng::Director::getInstance()->getWinSize();
            effect->setPosition(eng::Vec2(window.width / 2, window.height / 2));
            addChild(effect, kMatchEffectZ);
        }
        if (!record) {
            record = Record::create();
            record->m_pCallBack = this;
            addChild(record, kMatchRecordZ);
        }
        if (!task) {
            task = Task::create();
            task->initCallback(this);
            addChild(task, kMatchTaskZ);
        }
    }

    // Readies the match layers for the next match and lets the result screen go at the next frame.
    template <class Hand, class Table, class Effect, class Record, class Task>
    void ResetMatchLayers(Hand* hand, Table* table, Effect* effect, Record* record, Task* task)
    {
        if (hand)
            hand->OneGameReset();
        if (table)
            table->OneGameReset();
        if (effect)
            effect->OneGameReset();
        if (eng::Node* result = getChildByName(ResultLayerName()))
            result->scheduleOnce([result](float) { result->removeFromParent(); }, 0.0f, "RemoveSelf");
        if (record)
            record->OneGameReset();
        if (task) {
            task->OneGameReset();
            reorderChild(task, kMatchTaskZ);
        }
    }

    // Z-orders of the match layers.
    enum : int {
        kMatchTaskZ = 3,
        kMatchTableZ = 5,
        kMatchHandZ = 10,
        kMatchRecordZ = 15,
        kMatchEffectZ = 20,
    };

    eng::Node* m_pRoot = nullptr;
    eng::Node* m_pInfoNode = nullptr;
    eng::ui::Text* m_pBasePointText = nullptr;

private:
    int m_iVuduGameId;
    QZA_TableInfo* m_pVuduTable;
};

} // namespace ns_vudu_common
