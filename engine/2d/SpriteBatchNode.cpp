/*
 * Ties a group of child sprites to one retained texture. Both addChild overloads check the node
 * with acceptChild, link it through Node and then give the sprite its batch pointer; removal, bulk
 * removal and destruction clear that pointer again. Replacing the texture also hands the new one
 * to the children, so the group keeps sharing one.
 */
#include "engine/2d/SpriteBatchNode.h"

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, int capacity)
{
    return createWithTexture(TextureCache::getInstance()->addImage(filename), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, int capacity)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    if (batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

SpriteBatchNode::~SpriteBatchNode()
{
    // Children can outlive the batch when something else retains them, so their back pointers are
    // cleared before it goes.
    for (Node* child : getChildren()) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    if (m_texture) m_texture->release();
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, int capacity)
{
    if (texture == nullptr || !Node::init()) return false;
    m_capacity = capacity > 0 ? capacity : DEFAULT_CAPACITY;
    setTexture(texture);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& filename, int capacity)
{
    return initWithTexture(TextureCache::getInstance()->addImage(filename), capacity);
}

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    // Null is ignored, so a batch that has been initialised keeps a texture until it is destroyed.
    if (texture == nullptr || texture == m_texture) return;
    texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    // The blend mode follows the texture, so a value given earlier through setBlendFunc is
    // overwritten here.
    m_blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                   : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    for (Node* child : getChildren()) static_cast<Sprite*>(child)->setTexture(texture);
}

Sprite* SpriteBatchNode::acceptChild(Node* child)
{
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (sprite == nullptr) {
        log("SpriteBatchNode: only sprites can be added");
        return nullptr;
    }
    if (sprite->getTexture() != m_texture) {
        log("SpriteBatchNode: the sprite does not use the batch's texture");
        return nullptr;
    }
    return sprite;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag)
{
    Sprite* sprite = acceptChild(child);
    if (sprite == nullptr || sprite->getParent()) return;
    Node::addChild(sprite, localZOrder, tag);
    // Capacity then grows in integer steps until it covers the children: from 29, the 30th child
    // gives 29 * 4 / 3 + 1 = 39. The + 1 keeps small values growing, as 1 * 4 / 3 is still 1.
    sprite->setBatchNode(this);
    while (static_cast<int>(getChildrenCount()) > m_capacity) m_capacity = m_capacity * 4 / 3 + 1;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name)
{
    Sprite* sprite = acceptChild(child);
    if (sprite == nullptr || sprite->getParent()) return;
    Node::addChild(sprite, localZOrder, name);
    sprite->setBatchNode(this);
    while (static_cast<int>(getChildrenCount()) > m_capacity) m_capacity = m_capacity * 4 / 3 + 1;
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup)
{
    if (child == nullptr || child->getParent() != this) return;
    // Cleared first, because Node::removeChild may drop the last reference to the sprite.
    static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    for (Node* child : getChildren()) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

} // namespace eng
