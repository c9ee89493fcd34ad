#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/Texture2D.h"

namespace eng {

class Sprite;

// Groups sprites that share one texture. Only sprites with its texture are accepted as children.
class SpriteBatchNode : public Node {
public:
    static constexpr int DEFAULT_CAPACITY = 29;

    // Null when the picture is missing.
    static SpriteBatchNode* create(const std::string& filename, int capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, int capacity = DEFAULT_CAPACITY);

    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;
    bool initWithTexture(Texture2D* texture, int capacity);
    bool initWithFile(const std::string& filename, int capacity);

    Texture2D* getTexture() const { return m_texture; }
    // Children keep sharing it: they all take the new texture.
    void setTexture(Texture2D* texture);
    // Grows when more children are added than it was made for.
    int getCapacity() const { return m_capacity; }

    using Node::addChild;
    // Sprites with another texture (and nodes that are not sprites) are refused with a log line.
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

private:
    Sprite* acceptChild(Node* child);

    Texture2D* m_texture = nullptr;
    int m_capacity = DEFAULT_CAPACITY;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace eng
