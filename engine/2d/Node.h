#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace eng {

class Action;
class ActionManager;
class Program;
class ProgramState;
class Scheduler;
class Touch;

using SEL_SCHEDULE = void (Ref::*)(float);
#define ENG_SCHEDULE_SELECTOR(fn) static_cast<::eng::SEL_SCHEDULE>(&fn)

// Base of everything in the scene graph. Cache-line aligned so that the fields the frame visit
// reads share one line.
class alignas(64) Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    Node();
    static Node* create();
    // Nodes live in blocks of their own, one after another.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    virtual bool init();
    ~Node() override;

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    // Re-sorts this child among its siblings after a z change.
    virtual void reorderChild(Node* child, int localZOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const { return static_cast<T>(getChildByName(name)); }
    template <typename T>
    T getChildByTag(int tag) const { return static_cast<T>(getChildByTag(tag)); }
    // Insertion order.
    const Vector<Node*>& getChildren() const { return m_children; }
    Vector<Node*>& getChildren() { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Sorts the draw order of the children by (local z, arrival) when it changed; while the
    // children are being visited, at this node's next visit.
    virtual void sortAllChildren();

    // --- identity ---
    virtual void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // --- shader (recorded only) ---
    // Uses the program's shared state (null clears).
    void setProgram(Program* program);
    Program* getProgram() const;
    // Retained.
    void setProgramState(ProgramState* state);
    ProgramState* getProgramState() const { return m_programState; }
    void setGLProgram(Program* program) { setProgram(program); }
    Program* getGLProgram() const { return getProgram(); }
    void setGLProgramState(ProgramState* state) { setProgramState(state); }
    ProgramState* getGLProgramState() const { return m_programState; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    virtual void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    virtual void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Position as a fraction of the parent's content size.
    virtual void setNormalizedPosition(const Vec2& position);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (meaningful when x and y are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Clockwise, degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // In the parent's space.
    virtual Rect getBoundingBox() const;

    virtual const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(Touch* touch) const;

    // --- z order ---
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Alias of setLocalZOrder.
    virtual void setZOrder(int z) { setLocalZOrder(z); }
    int getZOrder() const { return m_localZOrder; }
    // Higher global z is drawn later and touched first.
    virtual void setGlobalZOrder(float z) { m_globalZOrder = z; }
    float getGlobalZOrder() const { return m_globalZOrder; }
    // Arrival stamp used to break local z ties.
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    // Order in which the last visit reached this node (-1 before the first visit).
    int getDrawOrder() const { return m_drawOrder; }

    // --- visibility, opacity, colour ---
    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }

    virtual void setOpacity(uint8_t opacity);
    virtual uint8_t getOpacity() const { return m_real.opacity; }
    virtual uint8_t getDisplayedOpacity() const { return m_displayed.opacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool enabled);

    virtual void setColor(const Color3B& color);
    virtual const Color3B& getColor() const { return m_real.color; }
    virtual const Color3B& getDisplayedColor() const { return m_displayed.color; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool enabled);

    virtual void setOpacityModifyRGB(bool value) { m_opacityModifyRGB = value; }
    virtual bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }

    // --- lifecycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules, recursively.
    virtual void cleanup();
    bool isRunning() const { return m_running; }

    // Called by visit for visible nodes, after sorting the children.
    virtual void draw() {}
    // Sorts, updates world transform, displayed values and draw order, draws, then the children.
    virtual void visit(const AffineTransform& parentToWorld, bool parentTransformChanged);
    // Transform computed by the last visit.
    const AffineTransform& getVisitedWorldTransform() const { return m_worldTransform; }

    // --- schedules ---
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                  float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    // Pauses or resumes schedules, actions and listeners.
    virtual void pause();
    virtual void resume();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // Frame visit bookkeeping (the director calls these around the scene visit).
    static void beginFrameVisit();
    static void endFrameVisit();
    static bool isVisiting() { return s_visitDepth > 0; }

protected:
    // Opacity and colour in four bytes, so that real and displayed values compare at once.
    struct Tint {
        uint8_t opacity = 255;
        Color3B color = Color3B::WHITE;
    };

    // Called when displayed opacity or colour changed.
    virtual void updateColor() {}
    void setParent(Node* parent) { m_parent = parent; }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Drops a reference once the frame visit under way is over (at once outside a visit).
    static void releaseAfterVisit(Node* node);
    void markTransformDirty() { m_transformDirty = true; m_worldDirty = true; }
    void updateCascadeOpacity();
    void updateCascadeColor();
    // A shown leaf that nothing moved or tinted: its visit only draws it.
    bool isSteadyLeaf(bool parentTransformChanged) const;
    // The whole visit: hidden, moved, tinted or with children.
    void visitChanged(const AffineTransform& parentToWorld, bool parentTransformChanged);
    void refreshWorldTransform(const AffineTransform& parentToWorld);
    bool displayedValuesCurrent() const;
    void refreshDisplayedValues();
    // Takes the next draw order and draws.
    void drawSelf();
    // The children behind, this node, then the children in front.
    void visitSortedChildren(bool changed);

    // What every frame's visit reads of an unchanged node fits the node's first cache line
    // (after the Ref header): parent, z, draw order, opacity and colour, flags, and the start of
    // the sorted children.
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    int m_drawOrder = -1;
    Tint m_real;
    Tint m_displayed;
    bool m_visible = true;
    bool m_worldDirty = true;
    bool m_reorderChildDirty = false;
    bool m_cascadeOpacityEnabled = false;
    bool m_cascadeColorEnabled = false;
    bool m_running = false;
    bool m_visitingChildren = false; // the sorted list holds still meanwhile
    std::vector<Node*> m_sortedChildren;

    // What a changed node's visit reads and writes comes next.
    mutable bool m_transformDirty = true;
    bool m_ignoreAnchorPointForPosition = false;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    float m_skewX = 0, m_skewY = 0;
    mutable AffineTransform m_transform;
    AffineTransform m_worldTransform;

    Vector<Node*> m_children;

    std::string m_name;
    int m_tag = INVALID_TAG;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
    ProgramState* m_programState = nullptr;

    float m_globalZOrder = 0;
    uint64_t m_orderOfArrival = 0;
    bool m_opacityModifyRGB = false;
    bool m_transitionFinished = false;

private:
    static int s_visitDepth;
    static int s_drawCounter;
    static uint64_t s_arrivalCounter;
    static std::vector<Node*> s_deferredReleases;
};

} // namespace eng
