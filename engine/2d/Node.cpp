/*
 * Implements the scene tree's base node: children and their order, transforms, cascaded opacity
 * and colour, enter and exit hooks, and the frame visit that draws the tree. Geometry setters mark
 * transforms dirty, while opacity and colour are pushed down the tree at once. A visit refreshes
 * whatever is flagged, then draws children with negative z, the node itself and the other
 * children. Hooks may edit the tree during a walk, so walks use retained copies or lists that hold
 * still, and removed children are released when the frame visit ends. Schedules, actions and event
 * listeners are handed to the director's services.
 */
#include "engine/2d/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "engine/2d/ActionManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/layout/LayoutTags.h"
#include "engine/renderer/ProgramState.h"

namespace eng {

uint64_t Node::s_treeEdits = 0;
// Depth of nested frame visits. While it is above zero, removed children are queued instead of
// released.
int Node::s_visitDepth = 0;
// Above zero while a parent's value is being passed down, which tells the updateDisplayed methods
// that no later tint check is needed.
int Node::s_tintCascades = 0;
int Node::s_drawCounter = 0;
// Grows with each insertion and breaks ties between children of equal z order.
uint64_t Node::s_arrivalCounter = 0;
// Each entry owns one reference, which endFrameVisit gives back.
std::vector<Node*> Node::s_deferredReleases;
// One stack shared by the child walks: a nested walk appends above the outer walk's part and cuts
// back to its own base when done.
std::vector<Node*> Node::s_walked;

namespace {

AffineTransform makeTransform(float a, float b, float c, float d, float tx, float ty)
{
    AffineTransform t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.tx = tx;
    t.ty = ty;
    return t;
}

// Multiplies two channels with 255 standing for one, rounding down: 128 by 128 gives 64, while a
// parent of 255 leaves the value unchanged.
uint8_t mulChannel(uint8_t value, uint8_t parent)
{
    return static_cast<uint8_t>(static_cast<unsigned>(value) * parent / 255u);
}

Color3B mulColor(const Color3B& c, const Color3B& p)
{
    return Color3B(mulChannel(c.r, p.r), mulChannel(c.g, p.g), mulChannel(c.b, p.b));
}

// Under the address sanitizer nodes come from the heap, so that it checks their memory.
#if defined(__SANITIZE_ADDRESS__)
#define ENG_NODE_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_NODE_POOL 0
#endif
#endif
#ifndef ENG_NODE_POOL
#define ENG_NODE_POOL 1
#endif

// Nodes are carved one after another out of large blocks (advised for huge pages), so that a
// big tree's visit walks few pages; freed slots are reused by nodes of the same slot size.
class NodePool {
public:
    // Slots are multiples of this, so addresses carved from an aligned block stay aligned, and
    // slot / kAlign gives the index of the free list.
    static constexpr std::size_t kAlign = 64;
    static constexpr std::size_t kLargest = 4096; // bigger nodes come from the heap
    static constexpr std::size_t kBlockSize = std::size_t(2) << 20;

    // Reuses the slot of this size that was freed last, or carves a fresh one from the current
    // block. A request for 100 bytes takes a 128-byte slot from list 2. The size must not exceed
    // kLargest, because m_free has no list beyond it.
    void* allocate(std::size_t size)
    {
        std::size_t slot = slotSize(size);
        std::lock_guard<std::mutex> lock(m_mutex);
        FreeSlot*& head = m_free[slot / kAlign];
        if (head) {
            FreeSlot* reused = head;
            head = reused->next;
            return reused;
        }
        // Before the first block both pointers are null and the difference is 0, so the first
        // request adds a block.
        if (static_cast<std::size_t>(m_end - m_cursor) < slot)
            addBlock();
        void* fresh = m_cursor;
        m_cursor += slot;
        return fresh;
    }

    // The size must round to the same slot size as at allocation, since it alone selects the list.
    // The link to the next free slot is written into the freed memory, so free lists need no
    // storage of their own.
    void release(void* p, std::size_t size)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FreeSlot*& head = m_free[slotSize(size) / kAlign];
        head = new (p) FreeSlot{head};
    }

    static std::size_t slotSize(std::size_t size) { return (size + kAlign - 1) / kAlign * kAlign; }

private:
    struct FreeSlot {
        FreeSlot* next;
    };

    void addBlock()
    {
        // aligned_alloc wants a size that is a multiple of the alignment; using the block size for
        // both meets that.
        void* block = std::aligned_alloc(kBlockSize, kBlockSize);
        if (!block)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        madvise(block, kBlockSize, MADV_HUGEPAGE);
#endif
        m_blocks.push_back(block);
        m_cursor = static_cast<char*>(block);
        m_end = m_cursor + kBlockSize;
    }

    std::mutex m_mutex;
    // One list per slot size. 4096 / 64 + 1 makes 65 entries, so that index 64, the largest slot,
    // is valid; index 0 belongs to size zero.
    std::array<FreeSlot*, kLargest / kAlign + 1> m_free{};
    std::vector<void*> m_blocks; // kept for the process lifetime
    char* m_cursor = nullptr;
    char* m_end = nullptr;
};

// Never destroyed: nodes may still be released during static destruction.
NodePool& nodePool()
{
    static NodePool* pool = new NodePool();
    return *pool;
}

// Allocation and release both ask this, so they must pass the same size or memory would go back to
// the wrong allocator.
bool pooled(std::size_t size) { return ENG_NODE_POOL && size <= NodePool::kLargest; }

// Child lists come from the pool too, so a node made in a steady frame takes the room of a
// gone node's list. The capacity fills the slot.
std::size_t listCapacity(std::size_t wanted)
{
    // With eight-byte pointers, 3 wanted entries need 24 bytes, which take a 64-byte slot, so the
    // capacity becomes 8. Lists too big for the pool keep the wanted count.
    const std::size_t bytes = wanted * sizeof(Node*);
    return pooled(bytes) ? NodePool::slotSize(bytes) / sizeof(Node*) : wanted;
}

Node** allocateList(std::size_t capacity)
{
    const std::size_t bytes = capacity * sizeof(Node*);
    if (pooled(bytes))
        return static_cast<Node**>(nodePool().allocate(bytes));
    return new Node*[capacity];
}

// The capacity must be the one the block was allocated with: it decides between pool and heap and
// picks the free list. A null block, as in a node that never needed one, is ignored.
void releaseList(Node** block, std::size_t capacity)
{
    const std::size_t bytes = capacity * sizeof(Node*);
    if (!block)
        return;
    if (pooled(bytes))
        nodePool().release(block, bytes);
    else
        delete[] block;
}

} // namespace

// Derived classes without their own operator new use this too, so the size is that of the whole
// object and may exceed the pool's limit. The heap path keeps the pool's alignment.
void* Node::operator new(std::size_t size)
{
    if (pooled(size))
        return nodePool().allocate(size);
    return ::operator new(size, std::align_val_t(NodePool::kAlign));
}

// The destructor is virtual, so deleting through a base pointer still passes the size of the real
// class, matching the one given to operator new.
void Node::operator delete(void* p, std::size_t size)
{
    if (!p)
        return;
    if (pooled(size))
        nodePool().release(p, size);
    else
        ::operator delete(p, std::align_val_t(NodePool::kAlign));
}

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node()
{
    if (m_layoutData)
        forgetLayoutData(this);
    releaseList(m_sortedStore.block, m_sortedStore.capacity);
    releaseList(m_afterStore.block, m_afterStore.capacity);
    // A child held elsewhere can outlive this node, so its parent pointer must not keep pointing
    // here.
    for (Node* child : m_children)
        child->setParent(nullptr);
    if (m_userObject)
        m_userObject->release();
    if (m_programState)
        m_programState->release();
    // The services may be gone before the last nodes are, so each is tested for null. Those still
    // there must forget this address before the memory is reused.
    if (Scheduler* scheduler = Director::currentScheduler())
        scheduler->unscheduleAllForTarget(this);
    if (ActionManager* actions = Director::currentActionManager())
        actions->removeAllActionsFromTarget(this);
    if (EventDispatcher* dispatcher = Director::currentEventDispatcher())
        dispatcher->removeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    addChild(child, localZOrder, child->m_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    // Tested before the tag is written, so a refused child keeps its old tag.
    if (child->m_parent || child == this) {
        log("Node::addChild: child '%s' already has a parent, ignored", child->m_name.c_str());
        return;
    }
    child->m_tag = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) {
        log("Node::addChild: null child ignored");
        return;
    }
    if (child->m_parent || child == this) {
        log("Node::addChild: child '%s' already has a parent, ignored", child->m_name.c_str());
        return;
    }
    child->m_name = name;
    insertChild(child, localZOrder);
}

// Links the child before anything reads its parent: the cascades below take their values through
// m_parent. Under a running node the child enters at once; if this node's own transition has not
// finished, the second hook reaches the child later through onEnterTransitionDidFinish.
void Node::insertChild(Node* child, int z)
{
    m_children.pushBack(child);
    child->setParent(this);
    child->m_localZOrder = z;
    // A child that is removed and added again gets a new number and so goes behind its siblings of
    // equal z.
    child->m_orderOfArrival = ++s_arrivalCounter;
    m_flags.reorderChildDirty = true;
    if (m_cascadeOpacityEnabled)
        child->updateCascadeOpacity();
    if (m_cascadeColorEnabled)
        child->updateCascadeColor();
    if (m_running) {
        child->onEnter();
        if (m_transitionFinished && child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->m_parent != this)
        return;
    detachChild(child, cleanup);
}

// Runs the child's exit hooks while it is still linked, then cleans it up if asked, and unlinks it
// last.
void Node::detachChild(Node* child, bool cleanup)
{
    // This reference keeps the child alive through its own hooks and the erase below;
    // releaseAfterVisit takes it over.
    child->retain();
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // A hook may have removed the child already, so the link is tested again before it is undone.
    if (child->m_parent == this) {
        child->setParent(nullptr);
        m_children.eraseObject(child);
        m_flags.reorderChildDirty = true;
    }
    releaseAfterVisit(child);
}

// Takes over one reference to the node. During a frame visit the sorted lists may still hold a raw
// pointer to it, so the release waits for endFrameVisit.
void Node::releaseAfterVisit(Node* node)
{
    if (s_visitDepth > 0)
        s_deferredReleases.push_back(node);
    else
        node->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
    else
        log("Node::removeChildByName: no child named '%s'", name.c_str());
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The list is swapped out before any hook runs, so children that a hook adds land in the fresh
    // list and do not disturb this loop.
    Vector<Node*> old;
    old.swap(m_children);
    m_flags.reorderChildDirty = true;
    for (Node* child : old) {
        if (m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup)
            child->cleanup();
        child->setParent(nullptr);
        // The local list lets go of the children on return. During a frame visit each one
        // therefore gets a further reference, which keeps pointers in the sorted list valid until
        // the visit ends.
        if (s_visitDepth > 0) {
            child->retain();
            s_deferredReleases.push_back(child);
        }
    }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->m_parent != this)
        return;
    // The arrival number is left alone, so among children of equal z the order of insertion still
    // decides.
    child->m_localZOrder = localZOrder;
    m_flags.reorderChildDirty = true;
}

void Node::setLocalZOrder(int z)
{
    if (z == m_localZOrder)
        return;
    // Going through the parent also flags its sorted list; without a parent there is no list to
    // rebuild.
    if (m_parent)
        m_parent->reorderChild(this, z);
    else
        m_localZOrder = z;
}

// Rebuilds the list of visible children, ordered by z and then by arrival. During a walk over that
// list nothing is done and the flag stays set, so a later visit sorts. m_children itself is not
// reordered.
void Node::sortAllChildren()
{
    if (!m_flags.reorderChildDirty || m_visitingChildren)
        return;
    const std::vector<Node*>& children = m_children.data();
    assignList(m_sorted, m_sortedCount, m_sortedStore, children.data(), children.size());
    Node** first = const_cast<Node**>(sortedBegin());
    const auto before = [](const Node* a, const Node* b) {
        if (a->m_localZOrder != b->m_localZOrder)
            return a->m_localZOrder < b->m_localZOrder;
        return a->m_orderOfArrival < b->m_orderOfArrival;
    };
    // Children come in arrival order, mostly sorted already: a short list is sorted by insertion.
    constexpr uint32_t kInsertionSortMost = 32;
    // Arrival numbers differ between siblings, so the comparison leaves no ties and std::sort
    // needs no stability to give a fixed order.
    if (m_sortedCount > kInsertionSortMost) {
        std::sort(first, first + m_sortedCount, before);
    } else {
        for (uint32_t i = 1; i < m_sortedCount; ++i) {
            Node* node = first[i];
            uint32_t j = i;
            // Shifts the nodes that sort after this one to the right. A node already in place
            // costs one comparison.
            for (; j > 0 && before(node, first[j - 1]); --j)
                first[j] = first[j - 1];
            first[j] = node;
        }
    }
    m_flags.reorderChildDirty = false;
}

// Keeps the shown ones of the nodes, in their order: a hidden node's line stays out of the walks.
void Node::assignList(ListHead& head, uint32_t& count, ListStore& store, Node* const* nodes, std::size_t all)
{
    const auto shown = [](const Node* node) { return node->m_flags.visible; };
    const std::size_t size = static_cast<std::size_t>(std::count_if(nodes, nodes + all, shown));
    if (size <= 1) {
        Node* const* one = std::find_if(nodes, nodes + all, shown);
        head.one = size ? *one : nullptr;
        count = static_cast<uint32_t>(size);
        return;
    }
    // Grows to at least double, so repeated additions seldom allocate: 9 nodes with a capacity of
    // 8 ask for 16. The old entries are not copied, because the list is filled anew below.
    if (size > store.capacity) {
        const std::size_t capacity = listCapacity(std::max(size, std::size_t(store.capacity) * 2));
        Node** block = allocateList(capacity);
        releaseList(store.block, store.capacity);
        store.block = block;
        store.capacity = static_cast<uint32_t>(capacity);
    }
    std::copy_if(nodes, nodes + all, store.block, shown);
    head.many = store.block;
    count = static_cast<uint32_t>(size);
}

void Node::shownOrHidden()
{
    // The moves above a hidden node were not followed down to it.
    if (m_flags.visible)
        m_flags.worldDirty = true;
    if (!m_parent)
        return;
    // Both lists leave hidden nodes out, so a change of visibility alters who belongs in them, not
    // just the order.
    m_parent->m_flags.reorderChildDirty = true;
    m_parent->m_afterDirty = true;
}

// Keeps a pointer to the source, not a copy, so the source must stay alive while it is set here.
// Later edits to it show up in the visited list after a refresh. Null empties the list.
void Node::setVisitedAfterChildren(const Vector<Node*>* source)
{
    m_afterSource = source;
    visitedAfterChildrenChanged();
}

void Node::visitedAfterChildrenChanged()
{
    // A walk over the list is under way and holds pointers into it, so the rebuild is left to a
    // later visit.
    if (m_visitingAfter) {
        m_afterDirty = true;
        return;
    }
    refreshAfterChildren();
}

void Node::refreshAfterChildren()
{
    const std::vector<Node*>* nodes = m_afterSource ? &m_afterSource->data() : nullptr;
    assignList(m_after, m_afterCount, m_afterStore, nodes ? nodes->data() : nullptr, nodes ? nodes->size() : 0);
    m_afterDirty = false;
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children)
        if (child->m_tag == tag)
            return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children)
        if (child->m_name == name)
            return child;
    return nullptr;
}

void Node::setUserObject(Ref* object)
{
    // Retained before the old object is released, so setting the same object again cannot destroy
    // it in between.
    if (object)
        object->retain();
    if (m_userObject)
        m_userObject->release();
    m_userObject = object;
}

void Node::setProgram(Program* program)
{
    setProgramState(ProgramState::getOrCreateWithProgram(program));
}

Program* Node::getProgram() const
{
    return m_programState ? m_programState->getProgram() : nullptr;
}

void Node::setProgramState(ProgramState* state)
{
    // The new state is retained first here too, which makes setting the current state again
    // harmless.
    if (state)
        state->retain();
    if (m_programState)
        m_programState->release();
    m_programState = state;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    markTransformDirty();
}

void Node::getPosition(float* x, float* y) const
{
    if (x)
        *x = m_position.x;
    if (y)
        *y = m_position.y;
}

void Node::setNormalizedPosition(const Vec2& position)
{
    // The fraction is turned into points at once and not kept: in a parent of 200 by 100, (0.5,
    // 0.5) becomes (100, 50). A later resize of the parent needs a new call.
    Size parentSize = m_parent ? m_parent->getContentSize() : Size();
    setPosition(Vec2(position.x * parentSize.width, position.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    m_anchorPoint = anchor;
    const Size& size = getContentSize();
    // Depends on anchor and size alike, so setContentSize recomputes it as well. The AR
    // conversions read it.
    m_anchorPointInPoints = Vec2(size.width * anchor.x, size.height * anchor.y);
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees)
{
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees)
{
    m_skewY = degrees;
    markTransformDirty();
}

// Returns the cached matrix until a setter marks it dirty. The reference is to the member itself,
// so its contents change with the next rebuild.
const AffineTransform& Node::getNodeToParentTransform() const
{
    if (!m_transformDirty)
        return m_transform;
    // Layout-driven subclasses may compute the content size lazily.
    const Size& size = getContentSize();
    Vec2 anchor(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    float x = m_position.x;
    float y = m_position.y;
    // Here the position means the node's corner rather than its anchor. Adding the anchor cancels
    // its subtraction at scale 1, while rotation and scale still pivot on the anchor.
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // translate(x, y) * rotate(clockwise) * skew * scale * translate(-anchor). Unrotated and
    // unskewed, that is the scale moved to (x, y) less the scaled anchor.
    m_transformDirty = false;
    // At (100, 50) with a size of 40 by 20, anchor 0.5 each way and scale 2, the offset is 100 - 2
    // * 20 = 60 and 50 - 2 * 10 = 30. The exact comparisons with 0 spare such nodes the
    // trigonometry.
    if (m_rotation == 0 && m_skewX == 0 && m_skewY == 0) {
        m_transform = makeTransform(m_scaleX, 0, 0, m_scaleY, x - m_scaleX * anchor.x, y - m_scaleY * anchor.y);
        return m_transform;
    }
    AffineTransform t = makeTransform(1, 0, 0, 1, x, y);
    if (m_rotation != 0) {
        float r = degreesToRadians(m_rotation);
        float cr = std::cos(r);
        float sr = std::sin(r);
        t = t.concat(makeTransform(cr, -sr, sr, cr, 0, 0));
    }
    if (m_skewX != 0 || m_skewY != 0) {
        float kx = std::tan(degreesToRadians(m_skewX));
        float ky = std::tan(degreesToRadians(m_skewY));
        t = t.concat(makeTransform(1, ky, kx, 1, 0, 0));
    }
    t = t.concat(makeTransform(m_scaleX, 0, 0, m_scaleY, 0, 0));
    m_transform = t.concat(makeTransform(1, 0, 0, 1, -anchor.x, -anchor.y));
    return m_transform;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().invert(); }

// Multiplies local transforms up to the root, each ancestor on the left. It does not read
// m_worldTransform, which dates from the last visit, so moves made since then count; the cost
// grows with depth.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().invert(); }

// The node's own content rectangle in its parent's space; children reaching beyond it are not
// included.
Rect Node::getBoundingBox() const
{
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyRect(Rect(0, 0, size.width, size.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor instead of the corner: with a size of 40 by 20 and anchor 0.5 each way,
// the node's centre gives (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    // The anchor offset is in node space, so it is added before the conversion.
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Vec2 Node::convertTouchToNodeSpaceAR(Touch* touch) const
{
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2();
}

// ---------------------------------------------------------------- opacity and colour

void Node::setOpacity(uint8_t opacity)
{
    m_real.opacity = opacity;
    updateCascadeOpacity();
}

// Takes what the parent shows if the parent cascades, otherwise 255, which leaves this node's own
// opacity unchanged.
void Node::updateCascadeOpacity()
{
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->isCascadeOpacityEnabled())
        parentOpacity = m_parent->getDisplayedOpacity();
    cascadeOpacityTo(this, parentOpacity);
}

// Shown opacity is the node's own times the parent's: 200 under 128 gives 100. Where this node
// cascades, the result goes on to its children, so a whole subtree can be updated by one call.
void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    m_displayed.opacity = mulChannel(m_real.opacity, parentOpacity);
    // Called outside a cascade, the given value may differ from what the parent shows, so the next
    // visit must check it.
    if (s_tintCascades == 0)
        m_flags.tintDirty = true;
    updateColor();
    if (m_cascadeOpacityEnabled)
        for (Node* child : m_children)
            cascadeOpacityTo(child, m_displayed.opacity);
}

// The value passed is what `node`'s parent shows (or 255 where it does not cascade): the node and
// those under it need no tint check at their next visit. A stale parent is itself checked then,
// and passes its new value down.
void Node::cascadeOpacityTo(Node* node, uint8_t parentOpacity)
{
    ++s_tintCascades;
    node->updateDisplayedOpacity(parentOpacity);
    --s_tintCascades;
}

void Node::cascadeColorTo(Node* node, const Color3B& parentColor)
{
    ++s_tintCascades;
    node->updateDisplayedColor(parentColor);
    --s_tintCascades;
}

// What the children should show changes with the setting. Enabling recomputes this node and passes
// its value down; disabling hands each child 255, as from a parent that does not cascade. The
// children are flagged first, so their next visit checks them.
void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (m_cascadeOpacityEnabled == enabled)
        return;
    m_cascadeOpacityEnabled = enabled;
    markChildrenTintDirty();
    if (enabled) {
        updateCascadeOpacity();
        return;
    }
    for (Node* child : m_children)
        child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color)
{
    m_real.color = color;
    updateCascadeColor();
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled())
        parentColor = m_parent->getDisplayedColor();
    cascadeColorTo(this, parentColor);
}

// Works like updateDisplayedOpacity, channel by channel: (255, 128, 0) under a parent of (128,
// 128, 128) shows (128, 64, 0).
void Node::updateDisplayedColor(const Color3B& parentColor)
{
    m_displayed.color = mulColor(m_real.color, parentColor);
    if (s_tintCascades == 0)
        m_flags.tintDirty = true;
    updateColor();
    if (m_cascadeColorEnabled)
        for (Node* child : m_children)
            cascadeColorTo(child, m_displayed.color);
}

void Node::markChildrenTintDirty()
{
    for (Node* child : m_children)
        child->m_flags.tintDirty = true;
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (m_cascadeColorEnabled == enabled)
        return;
    m_cascadeColorEnabled = enabled;
    markChildrenTintDirty();
    if (enabled) {
        updateCascadeColor();
        return;
    }
    // White is the neutral colour in the multiplication, so each child shows its own colour again.
    for (Node* child : m_children)
        child->updateDisplayedColor(Color3B::WHITE);
}

// ---------------------------------------------------------------- lifecycle

// Children added meanwhile are not walked; removed ones stay alive to the end of the walk. The
// walk's part of s_walked is released in order and dropped at its end, as a copy would be.
template <typename Visit>
void Node::walkChildren(Visit visit)
{
    // The release sits in a destructor so that it also happens if a visit throws.
    struct Held {
        std::size_t base, end;
        ~Held()
        {
            for (std::size_t i = base; i < end; ++i)
                s_walked[i]->release();
            s_walked.resize(base);
        }
    };
    // Indices are kept instead of pointers, because a nested walk may grow the shared vector and
    // move its storage.
    Held held{s_walked.size(), s_walked.size()};
    for (Node* child : m_children) {
        child->retain();
        s_walked.push_back(child);
        ++held.end;
    }
    for (std::size_t i = held.base; i < held.end; ++i)
        visit(s_walked[i]);
}

// The node is running and resumed before its children enter, so a child added by a hook enters
// through insertChild. The walk then skips children that already run or have been moved away
// meanwhile.
void Node::onEnter()
{
    m_transitionFinished = false;
    m_running = true;
    resume();
    walkChildren([this](Node* child) {
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish()
{
    m_transitionFinished = true;
    walkChildren([this](Node* child) {
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    });
}

void Node::onExitTransitionDidStart()
{
    m_transitionFinished = false;
    walkChildren([this](Node* child) {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    });
}

// Children leave first, while this node still counts as running. Its schedules, actions and
// listeners are then paused, not removed, so that entering again resumes them.
void Node::onExit()
{
    walkChildren([this](Node* child) {
        if (child->m_parent == this && child->m_running)
            child->onExit();
    });
    pause();
    m_running = false;
}

// Unlike onExit, this drops actions and schedules for good in the whole subtree. Event listeners
// are left in place.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    walkChildren([](Node* child) { child->cleanup(); });
}

// ---------------------------------------------------------------- visit

void Node::beginFrameVisit()
{
    // Only the outermost frame visit restarts the draw counter.
    if (s_visitDepth++ > 0)
        return;
    s_drawCounter = 0;
}

void Node::endFrameVisit()
{
    // A call without an open visit does nothing, and an inner end merely lowers the depth.
    if (s_visitDepth == 0 || --s_visitDepth > 0)
        return;
    // The queue is emptied before the releases, so destructors run with the shared list already
    // clear.
    std::vector<Node*> released;
    released.swap(s_deferredReleases);
    for (Node* node : released)
        node->release();
}

void Node::visit(const AffineTransform& parentToWorld, bool parentTransformChanged)
{
    visitNode(parentToWorld, parentTransformChanged);
}

// Brings the node up to date and then draws it with its children. The transform and tint must be
// refreshed before the children are visited, since those build on them, and the list must be
// sorted before it is walked.
void Node::visitChanged(const AffineTransform& parentToWorld, bool parentTransformChanged)
{
    if (!(m_plainCalls & kPlainCallsFound))
        findPlainCalls();
    if (m_plainCalls & kOwnPrepare) {
        prepareVisit();
        // prepareVisit may have hidden the node, in which case nothing below it is visited either.
        if (!m_flags.visible)
            return;
    }
    // A moved parent moves the whole subtree, so the result is also handed to the children, whose
    // own flags may be clear.
    const bool changed = parentTransformChanged || m_flags.worldDirty;
    if (changed)
        refreshWorldTransform(parentToWorld);
    if (m_flags.tintDirty)
        refreshTint();
    if (m_flags.reorderChildDirty)
        sortAllChildren();
    if (m_afterDirty && !m_visitingAfter)
        refreshAfterChildren();
    if (m_sortedCount == 0)
        drawSelf();
    else
        visitSortedChildren(changed);
    if (m_afterCount != 0)
        visitAfter(changed);
}

// A steady frame's walk calls visit and draw only for the classes that have their own: the
// class's table is one more line per class to fetch. Found with GCC's bound member functions;
// elsewhere every call goes through the table.
void Node::findPlainCalls()
{
    // The found bit is part of the result, so visitChanged does not repeat the search for this
    // node.
    uint8_t calls = kPlainCallsFound;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using VisitFn = void (*)(Node*, const AffineTransform&, bool);
    using PlainFn = void (*)(Node*);
    // Binding to this resolves the virtual call to the function that would really run. If that is
    // Node's own, the class does not override it and a direct call does the same.
    if (reinterpret_cast<VisitFn>(this->*(&Node::visit)) == reinterpret_cast<VisitFn>(&Node::visit))
        calls |= kPlainVisit;
    if (reinterpret_cast<PlainFn>(this->*(&Node::draw)) == reinterpret_cast<PlainFn>(&Node::draw))
        calls |= kPlainDraw;
    if (reinterpret_cast<PlainFn>(this->*(&Node::prepareVisit)) != reinterpret_cast<PlainFn>(&Node::prepareVisit))
        calls |= kOwnPrepare;
#pragma GCC diagnostic pop
#else
    // Without the test, an own prepareVisit is assumed, which costs one virtual call; assuming the
    // opposite would skip an override.
    calls |= kOwnPrepare;
#endif
    m_plainCalls = calls;
}

void Node::refreshWorldTransform(const AffineTransform& parentToWorld)
{
    m_worldTransform = parentToWorld.concat(getNodeToParentTransform());
    m_flags.worldDirty = false;
}

// A set flag means that the values may be stale, not that they are. Comparing first spares
// unchanged nodes the updateColor call and the cascade to their children.
void Node::refreshTint()
{
    if (!displayedValuesCurrent())
        refreshDisplayedValues();
    m_flags.tintDirty = false;
}

// True when the displayed opacity and colour are what the parent's cascading makes of the real
// ones.
bool Node::displayedValuesCurrent() const
{
    const bool cascadeOpacity = m_parent && m_parent->m_cascadeOpacityEnabled;
    const bool cascadeColor = m_parent && m_parent->m_cascadeColorEnabled;
    // Reads the parent's displayed value directly. That works in a visit because a node refreshes
    // its own tint before it visits its children.
    const uint8_t opacity = cascadeOpacity ? mulChannel(m_real.opacity, m_parent->m_displayed.opacity) : m_real.opacity;
    if (m_displayed.opacity != opacity)
        return false;
    return m_displayed.color == (cascadeColor ? mulColor(m_real.color, m_parent->m_displayed.color) : m_real.color);
}

// Displayed opacity and colour as the parent's cascading makes them.
void Node::refreshDisplayedValues()
{
    const bool cascadeOpacity = m_parent && m_parent->m_cascadeOpacityEnabled;
    const bool cascadeColor = m_parent && m_parent->m_cascadeColorEnabled;
    uint8_t parentOpacity = cascadeOpacity ? m_parent->m_displayed.opacity : 255;
    // Opacity and colour are tested apart, so a change in one does not cascade the other.
    if (m_displayed.opacity != mulChannel(m_real.opacity, parentOpacity))
        updateDisplayedOpacity(parentOpacity);
    Color3B parentColor = cascadeColor ? m_parent->m_displayed.color : Color3B::WHITE;
    if (m_displayed.color != mulColor(m_real.color, parentColor))
        updateDisplayedColor(parentColor);
}

// Large trees are bound by memory latency: a child's line is fetched this many children ahead.
constexpr std::size_t kVisitAhead = 16;

// Children with a negative z are drawn (and so touched) behind their parent. The sorted list
// holds still meanwhile: children added wait for the next frame, removed ones stay alive until
// the end of the visit and are skipped.
void Node::visitSortedChildren(bool changed)
{
    // The old value is restored at the end instead of false, so a nested visit of the same node
    // does not lift the outer walk's guard against sorting.
    const bool nested = m_visitingChildren;
    m_visitingChildren = true;
    Node* const* it = sortedBegin();
    Node* const* const end = it + m_sortedCount;
    // Fetches the first children up front; the loop below then stays kVisitAhead ahead of itself.
    if (m_sortedCount > 1)
        for (std::size_t i = 0; i < std::min(std::size_t(m_sortedCount), kVisitAhead); ++i)
            __builtin_prefetch(it[i]);
    bool drawn = false;
    for (; it != end; ++it) {
        // The test keeps the index inside the list: with 20 children, the first four steps fetch
        // indices 16 to 19 and the rest fetch nothing.
        if (end - it > static_cast<std::ptrdiff_t>(kVisitAhead))
            __builtin_prefetch(it[kVisitAhead]);
        Node* child = *it;
        // The list rises by z, so the first child at 0 or above marks the node's own turn. With z
        // orders -1, 0 and 2, the node is drawn after the first child.
        if (!drawn && child->m_localZOrder >= 0) {
            drawSelf();
            drawn = true;
        }
        // A child removed or moved to another parent during the walk is still in the list, but no
        // longer belongs here.
        if (child->m_parent == this)
            child->visitAsChild(m_worldTransform, changed);
    }
    // All visited children had a negative z, so the node comes last.
    if (!drawn)
        drawSelf();
    m_visitingChildren = nested;
}

// The list visited after the children holds still while it is visited: nodes added wait for
// the next visit, removed ones (alive until the end of the frame visit) are still visited.
// Outside a frame visit a removed node goes at once, so a holding copy of the source is visited.
void Node::visitAfterChildren(bool changed)
{
    if (!isVisiting()) {
        if (m_afterSource) {
            Vector<Node*> snapshot = *m_afterSource;
            for (Node* node : snapshot)
                node->visit(m_worldTransform, changed);
        }
        return;
    }
    if (m_afterDirty && !m_visitingAfter)
        refreshAfterChildren();
    // Restoring the previous value keeps the list still for an outer walk when the visit is
    // nested.
    const bool nested = m_visitingAfter;
    m_visitingAfter = true;
    // These pointers stay valid through the loop, because changes made meanwhile set m_afterDirty
    // instead of rebuilding the list.
    Node* const* const first = listBegin(m_after, m_afterCount);
    Node* const* const end = first + m_afterCount;
    for (Node* const* it = first; it != end; ++it)
        __builtin_prefetch(*it);
    for (Node* const* it = first; it != end; ++it)
        (*it)->visitAsChild(m_worldTransform, changed);
    m_visitingAfter = nested;
}

// ---------------------------------------------------------------- schedules

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

void Node::update(float) {}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    // Registered as paused while the node is not running; the resume in onEnter then starts it.
    // The other schedule calls pass the same state.
    getScheduler()->scheduleUpdate(this, priority, !m_running);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, Scheduler::kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    schedule(selector, interval, Scheduler::kRepeatForever, 0.0f);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
{
    getScheduler()->schedule(selector, this, interval, repeat, delay, !m_running);
}

// A repeat count of 0 means a single call, made after the delay.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

// The key identifies the callback for unschedule and isScheduled, since two std::function objects
// cannot be compared with each other.
void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key)
{
    getScheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

// Holds schedules, actions and listeners together, so a node outside the running scene neither
// updates nor reacts to events. The scheduler and action manager must exist; the event dispatcher
// may be null.
void Node::pause()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->pauseEventListenersForTarget(this);
}

// Mirrors pause for the same three services. Calling it on a node that is not running also starts
// whatever was registered as paused.
void Node::resume()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    if (EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher())
        dispatcher->resumeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action)
{
    if (!action) {
        log("Node::runAction: null action ignored");
        return nullptr;
    }
    // Like a schedule, an action added before the node runs waits until onEnter resumes it.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { getActionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

} // namespace eng
