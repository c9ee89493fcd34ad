#pragma once

// The two-seat table views of the fuzz targets (battle ship, snakes and ladders): built once per
// process on the app's scene with both players seated and the match running, reset to that state
// after each input, and fed messages as the main socket hands them over, frames stepped until the
// queue is empty and the lock let go. A game names its view, its table model and its seating in
// a small traits struct (ChipFuzzTable.h, SnakeFuzzTable.h).
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/2d/Director.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/TableFuzzGlobals.h"
#include "net/SocketFrameHead.h"
#include "scene/GameScene.h"

namespace tablefuzz {

// A game's `kDrawReset`: whether the reset's last frame draws the table it put back (true when
// the game names none).
template <class Game, class = void>
struct DrawsReset : std::true_type {};
template <class Game>
struct DrawsReset<Game, std::void_t<decltype(Game::kDrawReset)>> : std::bool_constant<Game::kDrawReset> {};

// One game's table: `Game` gives `View` (built with the scene and no loading layer), `Model`,
// `model()`, `registerView()`, `prepare(model)` (the table values before seating), `sitDown(view)`
// (what the view does when the own seat is taken), the own server seat `kOwnServerSeat`, the
// length of a stepped frame, `kStep`, the frames a message may take, `kMaxFrames`, the names of
// what a match may leave on the view that the view's own resets keep, `kLeftovers`,
// `endMatch(view)`, what ends a match before the view is reset, `resetInPlace(view)`, what puts
// back as built what the resets left up, `handOver(done, next)`, what a view that left the scene
// gives the one built after it, and `holdSheets()`, what the run keeps loaded for the views built
// after the first (and, if it likes, `kDrawReset`).
template <class Game>
struct FuzzTable {
    using View = typename Game::View;
    using Model = typename Game::Model;

    struct Table {
        View* view = nullptr;
    };

    static GameScene* scene() { return fuzz::runningScene(Game::registerView); }

    // The table of a running match: both seated with their panels, the game playing.
    static void seatBoth(View* view)
    {
        Model* model = Game::model();
        Game::prepare(model);
        model->m_iMyServerPos = Game::kOwnServerSeat;
        model->m_iMinPlayer = 2;
        seat(model, Game::kOwnServerSeat, kOwnUserId);
        seat(model, 1 - Game::kOwnServerSeat, kOtherUserId);
        Game::sitDown(view);
        view->AddPlayerToTable(1);
        view->AddPlayerToTable(0);
        model->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    }

    static void reset(Table& table)
    {
        drawPending();
        Game::model()->Reset();
        table.view->CloseAllSocketConnect(false);
        serverPorts().releaseAll();
        table.view->ClearDataBeforeEnter();
        table.view->CloseShowLayer();
        // The match's own end, then what it left on the view that the view's resets keep.
        Game::endMatch(table.view);
        for (const char* name : Game::kLeftovers)
            while (eng::Node* screen = table.view->getChildByName(name))
                screen->removeFromParent();
        table.view->ResetAllGameInfo();
        table.view->KillAllTimer();
        table.view->AddGameElement();
        Game::resetInPlace(table.view);
        table.view->ResetLockTally();
        seatBoth(table.view);
        if (DrawsReset<Game>::value)
            draw();
        else
            fuzz::stepUndrawn(scene(), 0.0f);
    }

    static bool resettable(const Table& table)
    {
        return table.view && table.view->getParent() == scene() &&
               eng::Director::getInstance()->getRunningScene() == scene();
    }

    static Table& table()
    {
        static Table t;
        View* done = nullptr;
        if (t.view && !resettable(t)) {
            drawDue() = false;
            t.view->removeFromParent();
            done = t.view;
            t.view = nullptr;
            if (eng::Director::getInstance()->getRunningScene() != scene())
                eng::Director::getInstance()->replaceScene(scene());
            eng::Director::getInstance()->mainLoop(0.0f);
        }
        if (!t.view) {
            setGlobals();
            Game::model()->Reset();
            t.view = new View(scene(), nullptr);
            if (done) {
                Game::handOver(done, t.view);
                done->release();
            }
            t.view->init();
            scene()->addChild(t.view);
            static const bool held = (Game::holdSheets(), true);
            (void)held;
            eng::Director::getInstance()->mainLoop(0.0f);
            t.view->AddGameElement();
            seatBoth(t.view);
        }
        return t;
    }

    // A frame of `Game::kStep` seconds, not drawn.
    static void step() { fuzz::stepUndrawn(scene(), Game::kStep); }
    // A frame of 0 s that draws the scene.
    static void draw() { eng::Director::getInstance()->mainLoop(0.0f); }
    // The drawn frame of what the input's messages and frames left, one per input: the reset
    // draws it before it puts the table back. A draw after each message took up to a third of
    // the time (the battle-ship boards) and reached no more.
    static bool& drawDue()
    {
        static bool due = false;
        return due;
    }
    static void drawLater() { drawDue() = true; }
    static void drawPending()
    {
        if (drawDue())
            draw();
        drawDue() = false;
    }

    // Frames until the queue is empty and the lock let go, at most `kMaxFrames`; the state they
    // left is drawn with the input's end.
    static void settle(const Table& table)
    {
        for (int frame = 0; frame < Game::kMaxFrames; ++frame) {
            if (table.view->GetQueuedMsgCount() == 0 && idle())
                break;
            step();
        }
        drawLater();
    }

    // True while the lock is held after the last message's frames (they stop early only once it
    // is let go): a message handed now waits behind it, and frames would change nothing for it.
    static bool blocked() { return !idle(); }

    // A whole message (head included) handed over as the main socket does, nothing stepped.
    static void hand(const Table& table, std::string& bytes)
    {
        SocketFrameHead::write(&bytes[0], static_cast<int>(bytes.size()));
        table.view->CallbackTCPReadData(0, &bytes[0], static_cast<int>(bytes.size()));
    }

    // `hand`, then frames until the queue is empty and the lock let go (none for a message that
    // waits behind a held lock); the state is drawn with the input's end. A result that holds
    // the lock gets a short settle (its transition, `Game::kResultFrames`) and false: the match
    // is over and takes no more messages.
    static bool deliver(const Table& table, std::string& bytes)
    {
        const bool wait = blocked();
        hand(table, bytes);
        if (wait) {
            drawLater();
            return true;
        }
        bool open = true;
        for (int frame = 0; frame < Game::kMaxFrames; ++frame) {
            if (table.view->GetQueuedMsgCount() == 0 && idle())
                break;
            if (table.view->GetQueuedMsgCount() == 0 && frame >= Game::kResultFrames &&
                messageId(bytes) == Game::kResultId && GameViewBase::m_iLockMainMsgCount > 0) {
                open = false;
                break;
            }
            step();
        }
        drawLater();
        return open;
    }
};

} // namespace tablefuzz
