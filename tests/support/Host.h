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
class Widget;
}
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
    // Steps with dt 0 (simulated time stands still) while real workers finish.
    bool pumpUntil(const std::function<bool()>& predicate,
                   std::chrono::milliseconds realTimeout = std::chrono::milliseconds(5000));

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
    // Press, moves in `steps` increments with a frame between each, release.
    void swipe(Vec2 from, Vec2 to, int steps = 10);
    void keyBack();

private:
    void setUp();
    void tearDown();

    TempDir m_temp;
    Size m_frameSize;
    Size m_designSize;
    ResolutionPolicy m_policy;
};

// Finding nodes. Paths name children one level at a time: "imgCenter/imgShopItem/imgItem_1".
Node* find(Node* root, const std::string& path);
std::vector<Node*> findAll(Node* root, const std::string& name);
Node* findByTag(Node* root, int tag);
Rect worldRect(Node* node);
// Visible with every ancestor, and attached to the running scene.
bool isEffectivelyVisible(Node* node);
// The widget that would take a touch at the point (front-most first), or null.
ui::Widget* topHit(Vec2 worldPoint);
// A stable text of the tree: one line per node, "type name tag (x,y) [w x h]" with indentation.
std::string dumpTree(Node* root);

} // namespace eng::test
