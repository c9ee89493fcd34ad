#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/2d/GLView.h"
#include "engine/base/Types.h"
#include "support/TempDir.h"

namespace eng {
class Node;
class Scene;
namespace ui {
class EditBox;
class ListView;
class PageView;
class ScrollView;
class Slider;
class TextField;
class WebView;
class Widget;
} // namespace ui
} // namespace eng

namespace eng::test {

// Headless engine set up for one test: a view with a design size, a running empty scene, a
// temporary writable folder, the repository's res/ and tests/fixtures/ as resource roots and
// in-memory stored settings. Destruction (or reset) drops every engine singleton.
class Host {
public:
    explicit Host(Size frameSize = {1280, 720}, Size designSize = {1280, 720},
                  ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Clears scenes, caches, listeners, schedules and engine singletons, then sets up again.
    void reset();
    // A fresh fake Java side, device, credential store and native callbacks (reset does it too).
    static void resetPlatform();

    static std::string sourceDir();
    static std::string resDir();
    static std::string fixturesDir();
    const std::string& writablePath() const { return m_temp.path(); }
    std::string writableFile(const std::string& relative) const { return m_temp.file(relative); }

    Scene* scene() const;
    // Adds a node to the running scene.
    void add(Node* node, int z = 0);

    // Frames.
    void step(int frames = 1, float dt = 1.0f / 60.0f);
    // Steps frames of 1/60 s until at least `seconds` have passed (the last frame is shortened).
    void stepSeconds(double seconds);
    // Steps until the predicate holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& predicate, int maxFrames = 600, float dt = 1.0f / 60.0f);
    // Steps with dt 0 (simulated time stands still) while real workers finish; the real-time
    // limit only ends a wait that is failing, so it leaves room for a loaded machine.
    bool pumpUntil(const std::function<bool()>& predicate,
                   std::chrono::milliseconds realTimeout = std::chrono::milliseconds(20000));

    // Clock and random.
    void setWall(double epochSeconds);
    void setTimeZoneOffset(int seconds);
    void seedAll(unsigned int seed);

    // Input in world (design) points.
    void press(int id, Vec2 point);
    void move(int id, Vec2 point);
    void release(int id, Vec2 point);
    void cancel(int id);
    // Press and release at one point, then a frame.
    void tap(Vec2 point);
    // Taps the centre of a node found by path from the scene; false when it is not hit-testable there.
    bool tapNode(const std::string& path, Node* root = nullptr);
    // A tap as a finger gives it: presses at the point and releases there (then a frame) when a
    // touch listener of `target` or of a node inside it took the press; when another node took
    // it first (or nothing did) the touch is cancelled and the answer is false.
    bool tapAt(Vec2 point, Node* target);
    // tapAt at the centre of the node's drawn rectangle.
    bool tapOn(Node* target);
    // Press, moves in `steps` increments with a frame between each, release.
    void swipe(Vec2 from, Vec2 to, int steps = 10);
    void keyBack();

    // Lifecycle: through the live eng::Application when there is one, else the engine's custom
    // events "event_come_to_background" / "event_come_to_foreground". With contextLost the
    // application's context-loss handler runs (without an application the textures are reread).
    void enterBackground();
    void enterForeground(bool contextLost = false);
    bool isInBackground() const;

    // The simulated phone turns (platform::SimulatedDevice::kPortrait or kLandscape); the view's
    // frame follows (width and height swap) and the design size is applied again.
    void turnTo(int orientation);
    // The network the device reports ("WIFI", "NO NETWORK", "4G" ...).
    void setNetwork(const std::string& name);

    // Widgets. click taps the centre of the widget; false when another widget (or none) would
    // take the touch there.
    bool click(ui::Widget* widget);
    // Typing appends (starting the edit session); return ends it the way the keyboard does.
    void type(ui::EditBox* box, const std::string& text);
    void pressReturn(ui::EditBox* box);
    void type(ui::TextField* field, const std::string& text);
    // A text field has no return key action of its own: the keyboard goes away (detach).
    void pressReturn(ui::TextField* field);
    // Drags the ball from where it is to the point of the percent; returns the slider's percent.
    int dragSlider(ui::Slider* slider, int percent, int steps = 5);
    // Swipes from the view's centre by delta (world points), then steps until it stops moving.
    void scrollBy(ui::ScrollView* view, Vec2 delta, int steps = 10);
    // Taps the item's centre; true when the list then has it selected.
    bool selectItem(ui::ListView* list, long index);
    // Swipes one page width towards page current + delta and lets it settle; the new index.
    long turnPage(ui::PageView* pages, int delta);
    // Steps (at most maxFrames) until the view no longer scrolls by itself.
    bool settle(ui::ScrollView* view, int maxFrames = 600);
    // Web pages: a navigation (true when it starts loading) and a page message.
    bool navigate(ui::WebView* view, const std::string& url);
    void pageMessage(ui::WebView* view, const std::string& url);

private:
    void setUp();
    void tearDown();

    TempDir m_temp;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy;
    bool m_inBackground = false;
};

// Finding nodes. Paths name children one level at a time: "imgCenter/imgShopItem/imgItem_1".
Node* find(Node* root, const std::string& path);
std::vector<Node*> findAll(Node* root, const std::string& name);
// The one node of a name in the subtree; null when there is none or more than one.
Node* findOne(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);
Rect worldRect(Node* node);
// Visible with every ancestor, and attached to the running scene.
bool isEffectivelyVisible(Node* node);
// Takes the node off its parent and puts it back at the same order (its exit, then its entry);
// false when it has no parent.
bool reenter(Node* node);
// The widget that would take a touch at the point (front-most first), or null.
ui::Widget* topHit(Vec2 worldPoint);
// A stable text of the tree: one line per node, "type name tag (x,y) [w x h]" with indentation.
std::string dumpTree(Node* root);

} // namespace eng::test
