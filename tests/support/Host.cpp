/*
 * Runs the engine for tests without a device: it builds a view with an empty running scene, moves
 * time on by calling the director's main loop, and injects touches, back-key events and lifecycle
 * changes. Engine state sits in process-wide singletons, so setUp and tearDown form a pair, and
 * reset runs one after the other to start again within a test. The single touch calls only pass on
 * to TouchInput, while tap and swipe also step frames so the engine can react. The free functions
 * search and describe the node tree; tapNode relies on find, worldRect and topHit to choose its
 * point and to refuse a covered widget.
 */
#include "support/Host.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "engine/2d/Application.h"
#include "engine/2d/Director.h"
#include "engine/audio/AudioDurations.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/TouchInput.h"
#include "engine/events/TouchManager.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "engine/network/HttpClient.h"
#include "engine/ui/Widget.h"
#include "platform/CredentialStore.h"
#include "platform/JavaBridge.h"
#include "platform/NativeCallbacks.h"
#include "platform/SimulatedDevice.h"

namespace eng::test {

// The temporary folder is a member and so exists before this body runs; setUp needs its path.
Host::Host(Size frameSize, Size designSize, ResolutionPolicy policy)
    : m_frameSize(frameSize), m_designSize(designSize), m_policy(policy)
{
    setUp();
}

Host::~Host() { tearDown(); }

// The same temporary folder is used again, and nothing here empties it. Node pointers taken before
// the call belong to the old scene and must be fetched again through scene().
void Host::reset()
{
    tearDown();
    setUp();
}

std::string Host::sourceDir()
{
    // The environment variable wins when it is set and not empty; otherwise the compile-time macro
    // of the same name is used. With "/src" as the value, resDir gives "/src/res/".
    const char* env = std::getenv("RAVENMOOR_SOURCE_DIR");
    return env && *env ? env : RAVENMOOR_SOURCE_DIR;
}

std::string Host::resDir() { return sourceDir() + "/res/"; }
std::string Host::fixturesDir() { return sourceDir() + "/tests/fixtures/"; }

void Host::setUp()
{
    m_inBackground = false;
    Clock::getInstance().reset();
    Files* files = Files::getInstance();
    files->setWritablePath(m_temp.path());
    files->setSearchPaths({resDir(), fixturesDir()});
    Settings::getInstance()->setInMemory(true);

    Director* director = Director::getInstance();
    GLView* view = GLView::create("Ravenmoor");
    view->setFrameSize(m_frameSize.width, m_frameSize.height);
    view->setDesignResolutionSize(m_designSize.width, m_designSize.height, m_policy);
    director->setOpenGLView(view);
    director->runWithScene(Scene::create());
    // Drains the autorelease pool so that references left in it by the setup are gone before the
    // test body runs.
    AutoreleasePool::getInstance().clear();
}

void Host::tearDown()
{
    // Workers hand results to the director: stop them first.
    HttpClient::destroyInstance();
    TouchInput::reset();
    Director::destroyInstance();
    // The pool is drained right after the director goes and again near the end, because destroying
    // the later singletons may put more objects in it.
    AutoreleasePool::getInstance().clear();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    TouchManager::destroyInstance();
    NotificationCenter::destroyInstance();
    ProgramCache::destroyInstance();
    AudioEngine::destroyInstance();
    AudioPlayer::destroyInstance();
    AudioDurations::destroyInstance();
    AudioLog::destroyInstance();
    resetPlatform();
    Settings::destroyInstance();
    Files::destroyInstance();
    AutoreleasePool::getInstance().clear();
    Clock::getInstance().reset();
    resetReports();
}

void Host::resetPlatform()
{
    platform::JavaBridge::destroyInstance();
    platform::SimulatedDevice::destroyInstance();
    platform::CredentialStore::destroyInstance();
    platform::NativeCallbacks::reset();
}

// Asks the director on each call, so the answer follows a scene change; the pointer HostFixture
// stores is the one from construction.
Scene* Host::scene() const { return Director::getInstance()->getRunningScene(); }

void Host::add(Node* node, int z) { scene()->addChild(node, z); }

void Host::step(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        Director::getInstance()->mainLoop(dt);
}

// The end time is fixed once, so the frames add up to the request: 0.04 s gives two frames of 1/60
// s and a last one of about 0.0067 s. The loop ends only because mainLoop moves engine time on.
void Host::stepSeconds(double seconds)
{
    const double frame = 1.0 / 60.0;
    double end = Clock::getInstance().getEngineTime() + seconds;
    // The tolerance absorbs the rounding from narrowing a step to float, which could otherwise
    // leave a sliver of time and cost an extra, nearly empty frame.
    while (Clock::getInstance().getEngineTime() + 1e-9 < end) {
        double left = end - Clock::getInstance().getEngineTime();
        Director::getInstance()->mainLoop(static_cast<float>(std::min(frame, left)));
    }
}

// The predicate is tested before each frame, so one that already holds costs no frame.
bool Host::runUntil(const std::function<bool()>& predicate, int maxFrames, float dt)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate())
            return true;
        Director::getInstance()->mainLoop(dt);
    }
    // The last frame may have made the predicate true, so it is tested once more; with maxFrames 0
    // this is the only test.
    return predicate();
}

bool Host::pumpUntil(const std::function<bool()>& predicate, std::chrono::milliseconds realTimeout)
{
    // The steady clock measures real time and is untouched by setWall or by changes to the system
    // time.
    auto deadline = std::chrono::steady_clock::now() + realTimeout;
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A frame of zero length still lets the director take in what workers have handed over,
        // without moving timers on.
        Director::getInstance()->mainLoop(0);
        std::this_thread::yield();
    }
    return true;
}

void Host::setWall(double epochSeconds) { Clock::getInstance().setWall(epochSeconds); }
void Host::setTimeZoneOffset(int seconds) { Clock::getInstance().setTimeZoneOffset(seconds); }

void Host::seedAll(unsigned int seed)
{
    eng::seed(seed);
    eng::csrand(seed);
}

void Host::press(int id, Vec2 point) { TouchInput::begin(id, point); }
void Host::move(int id, Vec2 point) { TouchInput::move(id, point); }
void Host::release(int id, Vec2 point) { TouchInput::end(id, point); }
void Host::cancel(int id) { TouchInput::cancel(id); }

// Uses finger 0, as swipe and tapAt do, so a test that holds a finger down meanwhile should give
// it another id. No frame passes between press and release.
void Host::tap(Vec2 point)
{
    press(0, point);
    release(0, point);
    step();
}

// The path starts at root, or at the running scene when root is null. True means that the touch
// was sent, not that anything reacted to it.
bool Host::tapNode(const std::string& path, Node* root)
{
    Node* node = find(root ? root : scene(), path);
    if (!node)
        return false;
    Rect r = worldRect(node);
    Vec2 centre(r.getMidX(), r.getMidY());
    auto* widget = dynamic_cast<ui::Widget*>(node);
    // Only widgets are checked for being front-most; any other node is tapped at its centre
    // without such a test.
    if (widget && topHit(centre) != widget)
        return false;
    tap(centre);
    return true;
}

// Each move is followed by a frame. From (0,0) to (100,0) in 4 steps the moves go to x = 25, 50,
// 75 and 100, and six frames pass in all, counting those after the press and the release.
void Host::swipe(Vec2 from, Vec2 to, int steps)
{
    // Guarantees at least one move and keeps the division below from being by zero.
    steps = std::max(steps, 1);
    press(0, from);
    step();
    for (int i = 1; i <= steps; ++i) {
        move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        step();
    }
    release(0, to);
    step();
}

// Sends both events directly to the dispatcher and steps no frame. The events are locals, so a
// listener must not keep a pointer to them.
void Host::keyBack()
{
    const EventKeyboard::KeyCode code = EventKeyboard::KeyCode::KEY_BACK;
    EventKeyboard pressed(code, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&pressed);
    EventKeyboard released(code, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
}

void Host::enterBackground()
{
    m_inBackground = true;
    if (Application* app = Application::getInstance()) {
        app->enterBackground();
        return;
    }
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_come_to_background");
}

void Host::enterForeground(bool contextLost)
{
    m_inBackground = false;
    if (Application* app = Application::getInstance()) {
        app->enterForeground(contextLost);
        return;
    }
    // Textures are read again before the event goes out, so listeners already find them reloaded.
    if (contextLost)
        TextureCache::getInstance()->reloadAllTextures();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_come_to_foreground");
}

// A live application is the authority; the flag answers only when there is none, though it is kept
// up to date in both cases.
bool Host::isInBackground() const
{
    Application* app = Application::getInstance();
    return app ? app->isInBackground() : m_inBackground;
}

void Host::turnTo(int orientation)
{
    // The device is told first, so it has the new orientation even when there is no view or the
    // frame needs no swap.
    platform::SimulatedDevice::getInstance()->requestOrientation(orientation);
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view)
        return;
    Size frame = view->getFrameSize();
    bool portrait = frame.width <= frame.height;
    // Swaps only when the frame's shape disagrees with the request: 1280x720 turned to portrait
    // becomes 720x1280, and asking for portrait again changes nothing. A square frame counts as
    // portrait, and every value other than kPortrait as landscape.
    if (portrait == (orientation == platform::SimulatedDevice::kPortrait))
        return;
    view->setFrameSize(frame.height, frame.width);
    // Takes the design size from the view rather than from the constructor's value, so a size set
    // later by a test survives the turn.
    Size design = view->getRequestedDesignSize();
    view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
}

void Host::setNetwork(const std::string& name) { platform::SimulatedDevice::getInstance()->setNetworkName(name); }

// Walks one path part per level and gives null as soon as a part has no match. Empty parts are
// skipped, so "a//b" and "/a/b/" lead to the same node as "a/b", and an empty path gives root
// itself.
Node* find(Node* root, const std::string& path)
{
    Node* node = root;
    std::size_t start = 0;
    // Equality is allowed for a trailing slash: after "a/" start is 2, the size of the path, and
    // substr yields an empty part there.
    while (node && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty())
            node = node->getChildByName(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return node;
}

// Depth-first search that lists a node before its descendants and goes on below a match. The
// starting node itself is not tested, so the finders built on this never return their root.
static void collect(Node* node, const std::function<bool(Node*)>& match, std::vector<Node*>& out)
{
    for (Node* child : node->getChildren()) {
        if (match(child))
            out.push_back(child);
        collect(child, match, out);
    }
}

std::vector<Node*> findAll(Node* root, const std::string& name)
{
    std::vector<Node*> out;
    if (root)
        collect(root, [&](Node* n) { return n->getName() == name; }, out);
    return out;
}

Node* findOne(Node* root, const std::string& name)
{
    const std::vector<Node*> all = findAll(root, name);
    return all.size() == 1 ? all.front() : nullptr;
}

bool reenter(Node* node)
{
    Node* parent = node ? node->getParent() : nullptr;
    if (!parent)
        return false;
    // The parent may hold the only reference, so the node is kept alive while it has no parent.
    RefPtr<Node> hold(node);
    const int z = node->getLocalZOrder();
    node->removeFromParent();
    parent->addChild(node, z);
    return true;
}

// Takes the first match in depth-first order, unlike findOne, which refuses duplicates.
Node* findByTag(Node* root, int tag)
{
    std::vector<Node*> out;
    if (root)
        collect(root, [&](Node* n) { return n->getTag() == tag; }, out);
    return out.empty() ? nullptr : out.front();
}

// Maps the box from (0,0) to the content size through the node's full transform, so the scale and
// offset of its ancestors count.
Rect worldRect(Node* node)
{
    const Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().applyRect(Rect(0, 0, size.width, size.height));
}

// Climbs from the node to the running scene. A chain that ends elsewhere gives false, as do a null
// node and a missing scene.
bool isEffectivelyVisible(Node* node)
{
    Scene* running = Director::getInstance()->getRunningScene();
    for (Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
        if (n == running)
            return true;
    }
    return false;
}

// Gathers the widgets of the running scene, drops those that are disabled for touch, missed by the
// point, clipped away or hidden, and keeps the front-most of the rest.
ui::Widget* topHit(Vec2 worldPoint)
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    std::vector<Node*> all;
    collect(running, [](Node* n) { return dynamic_cast<ui::Widget*>(n) != nullptr; }, all);
    ui::Widget* best = nullptr;
    for (Node* n : all) {
        auto* widget = static_cast<ui::Widget*>(n);
        if (!widget->isTouchEnabled() || !widget->hitTest(worldPoint) ||
            !widget->isClippingParentContainsPoint(worldPoint) || !isEffectivelyVisible(widget))
            continue;
        // Global z order decides first, and draw order only breaks a tie: z 1 with draw order 2
        // beats z 0 with draw order 9. When both are equal the widget found earlier stays.
        if (!best || widget->getGlobalZOrder() > best->getGlobalZOrder() ||
            (widget->getGlobalZOrder() == best->getGlobalZOrder() &&
             widget->getDrawOrder() > best->getDrawOrder()))
            best = widget;
    }
    return best;
}

static std::string typeName(const Node* node)
{
    // Dereferencing the node gives its dynamic type, so a subclass appears under its own name.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller must release with free. On failure
    // the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

// Prints the node before its children, two spaces per level, as in: eng::Node "btn" tag=3 (10,20)
// [100x40] hidden. The position is relative to the parent, unlike worldRect.
static void dump(Node* node, int depth, std::ostringstream& out)
{
    const Vec2& p = node->getPosition();
    const Size& s = node->getContentSize();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << typeName(node) << " \"" << node->getName()
        << "\" tag=" << node->getTag() << " (" << p.x << "," << p.y << ") [" << s.width << "x" << s.height << "]"
        << (node->isVisible() ? "" : " hidden") << "\n";
    for (Node* child : node->getChildren())
        dump(child, depth + 1, out);
}

std::string dumpTree(Node* root)
{
    std::ostringstream out;
    if (root)
        dump(root, 0, out);
    return out.str();
}

} // namespace eng::test
