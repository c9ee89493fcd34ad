#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Vector.h"

namespace eng {

class Action;
class ActionManager;
class NodeLayoutMark;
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
    virtual void setVisible(bool visible)
    {
        if (visible == m_flags.visible)
            return;
        m_flags.visible = visible;
        ++s_treeEdits;
        shownOrHidden();
    }
    virtual bool isVisible() const { return m_flags.visible; }
    // Counts the changes of any node's visibility or parent, so that what was found out about a
    // node's ancestors can be known to still hold.
    static uint64_t getTreeEditCount() { return s_treeEdits; }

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
    struct Tint {
        uint8_t opacity = 255;
        Color3B color = Color3B::WHITE;
    };
    // A list of nodes whose count is kept beside it: one node sits in the head itself, more in
    // the store's block (kept for reuse).
    union ListHead {
        Node* one;
        Node** many;
    };
    struct ListStore {
        Node** block = nullptr;
        uint32_t capacity = 0;
    };
    static Node* const* listBegin(const ListHead& head, uint32_t count) { return count > 1 ? head.many : &head.one; }
    static void assignList(ListHead& head, uint32_t& count, ListStore& store, Node* const* nodes, std::size_t all);
    Node* const* sortedBegin() const { return listBegin(m_sorted, m_sortedCount); }

    // What decides whether a visit may skip straight to drawing, read as one word.
    struct VisitFlags {
        bool visible = true;
        bool worldDirty = true;
        bool reorderChildDirty = false;
        // The displayed values may differ from what the parent's cascading makes of the real ones.
        bool tintDirty = true;
    };

    // Called when displayed opacity or colour changed.
    virtual void updateColor() {}
    // Work of the class before a shown node's visit that is not steady (a layout made again); a
    // class that needs it at a steady node's visit marks the node's world dirty.
    virtual void prepareVisit() {}
    // Its world and tint are the new parent's from its next visit.
    void setParent(Node* parent)
    {
        m_parent = parent;
        m_flags.worldDirty = true;
        m_flags.tintDirty = true;
        ++s_treeEdits;
    }
    // The node's displayed opacity and colour are checked against its parent's at its next visit.
    static void markTintDirty(Node* node) { node->m_flags.tintDirty = true; }
    // A cascade's step: `node` takes the value its parent now passes down.
    static void cascadeOpacityTo(Node* node, uint8_t parentOpacity);
    static void cascadeColorTo(Node* node, const Color3B& parentColor);
    // The parent's walks hold its shown nodes only: they are taken again at its next visit.
    void shownOrHidden();
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    // Drops a reference once the frame visit under way is over (at once outside a visit).
    static void releaseAfterVisit(Node* node);
    void markTransformDirty() { m_transformDirty = true; m_flags.worldDirty = true; }
    void updateCascadeOpacity();
    void updateCascadeColor();
    // After this node's cascading changed.
    void markChildrenTintDirty();
    // Nodes visited after this node and its children, with their world (a widget's renderers):
    // a copy of the source, taken again after each change (while the copy is being visited, at
    // this node's next visit).
    void setVisitedAfterChildren(const Vector<Node*>* source);
    void visitedAfterChildrenChanged();

    // Node's own visit, for the overrides that add to it.
    void visitNode(const AffineTransform& parentToWorld, bool parentTransformChanged)
    {
        // Most nodes of a steady frame: shown, and nothing moved, tinted or re-ordered them.
        if (__builtin_expect(isSteady(parentTransformChanged), 1)) {
            if (m_sortedCount == 0)
                drawSelf();
            else
                visitSortedChildren(false);
            if (m_afterCount != 0)
                visitAfter(false);
        } else if (!m_flags.visible) {
            // A move above a hidden node still reaches it once it shows again.
            if (parentTransformChanged)
                m_flags.worldDirty = true;
        } else {
            visitChanged(parentToWorld, parentTransformChanged);
        }
    }
    // Shown, and nothing moved, tinted or re-ordered it since its last visit.
    bool isSteady(bool parentTransformChanged) const
    {
        static_assert(sizeof(VisitFlags) == 4, "the visit flags read as one word");
        constexpr VisitFlags steady{true, false, false, false};
        uint32_t flags, expected;
        std::memcpy(&flags, &m_flags, sizeof flags);
        std::memcpy(&expected, &steady, sizeof expected);
        return flags == expected && !parentTransformChanged;
    }
    // The whole visit of a shown node: moved, tinted or re-ordered.
    void visitChanged(const AffineTransform& parentToWorld, bool parentTransformChanged);
    void refreshWorldTransform(const AffineTransform& parentToWorld);
    bool displayedValuesCurrent() const;
    void refreshDisplayedValues();
    void refreshTint();
    // Takes the next draw order and draws.
    void drawSelf()
    {
        // Written only when it moved, so that an unchanged node's line stays clean.
        if (m_drawOrder != s_drawCounter)
            m_drawOrder = s_drawCounter;
        ++s_drawCounter;
        if (!(m_plainCalls & kPlainDraw))
            draw();
    }
    // A child's visit from its parent's walk: Node's own without a look at the class's table.
    void visitAsChild(const AffineTransform& parentToWorld, bool parentTransformChanged)
    {
        if (m_plainCalls & kPlainVisit)
            visitNode(parentToWorld, parentTransformChanged);
        else
            visit(parentToWorld, parentTransformChanged);
    }
    // Which of visit and draw the node's class keeps as Node has them, and whether it has a
    // prepareVisit of its own.
    enum PlainCalls : uint8_t { kPlainVisit = 1, kPlainDraw = 2, kPlainCallsFound = 4, kOwnPrepare = 8 };
    void findPlainCalls();
    // The children behind, this node, then the children in front.
    void visitSortedChildren(bool changed);
    // A widget's one renderer, the usual list, is visited without a walk of the list: nothing
    // visited after it could join, and a change to the list made meanwhile waits for the next
    // visit as it would.
    void visitAfter(bool changed)
    {
        if (m_afterCount == 1 && !m_afterDirty && isVisiting())
            m_after.one->visitAsChild(m_worldTransform, changed);
        else
            visitAfterChildren(changed);
    }
    void visitAfterChildren(bool changed);
    void refreshAfterChildren();

    // What every frame's visit reads of an unchanged node fits the node's first cache line
    // (after the Ref header): parent, z, draw order, flags, and the sorted children and the
    // nodes visited after them (a list of one holds its node in place).
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    int m_drawOrder = -1;
    VisitFlags m_flags;
    bool m_visitingChildren = false; // the sorted list holds still meanwhile
    bool m_visitingAfter = false;    // the list visited after the children holds still meanwhile
    bool m_afterDirty = false;       // its source changed while it held still
    uint8_t m_plainCalls = 0;        // PlainCalls found at the first visit (0: call through the class)
    ListHead m_sorted{};
    ListHead m_after{};
    uint32_t m_sortedCount = 0;
    uint32_t m_afterCount = 0;

    // What a changed node's visit reads and writes comes next.
    Tint m_real;
    Tint m_displayed;
    bool m_cascadeOpacityEnabled = false;
    bool m_cascadeColorEnabled = false;
    bool m_running = false;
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
    ListStore m_sortedStore;
    ListStore m_afterStore;
    const Vector<Node*>* m_afterSource = nullptr;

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
    friend class NodeLayoutMark;
    // Layout data is kept for this node (engine/layout/LayoutTags); it goes with the node.
    bool m_layoutData = false;

    static uint64_t s_treeEdits;
    static int s_visitDepth;
    static int s_tintCascades; // cascades under way
    static int s_drawCounter;
    static uint64_t s_arrivalCounter;
    static std::vector<Node*> s_deferredReleases;
    // The children held by the lifecycle walks under way, nested walks stacked (kept for reuse).
    static std::vector<Node*> s_walked;

    // Calls visit for each child the node had at the call, each held until the walk ends.
    template <typename Visit>
    void walkChildren(Visit visit);
};

} // namespace eng
