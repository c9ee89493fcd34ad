#pragma once

#include <string>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"

namespace eng {
class EventCustom;
class EventListenerCustom;
} // namespace eng

// A sprite cut by a freely placed mask: the child `m_pMaskNode` stands for the mask, and its
// position, anchor, scale, rotation and flips move, turn and stretch the mask over the picture.
// The public options take effect at the next UpdateAllUniforms.
class VexaSpriteClipEx : public eng::Sprite {
public:
    static const char* const kClipExFragmentShader;

    static VexaSpriteClipEx* create(const char* picture, const char* mask);
    VexaSpriteClipEx();
    ~VexaSpriteClipEx() override;

    void setStencil(const char* mask, bool rebuild);
    using eng::Sprite::initWithTexture;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;
    void initProgram();
    void listenToBackground(eng::EventCustom* event);
    void listenToForeground(eng::EventCustom* event);

    virtual void setDebug(bool show);
    virtual void UpdateAllUniforms();
    virtual void _shceduleUpdateAllUniforms(float dt);

    void setMaskTexParameters(const eng::Texture2D::TexParams& params);
    void shceduleUpdateAllUniforms();
    void unshceduleUpdateAllUniforms();

    eng::Sprite* GetMaskNode() const { return m_pMaskNode; }
    eng::Texture2D* GetMaskTexture() const { return m_pMaskTexture; }

    int m_iInverse = 0;
    int m_iOutOfMaskType = 0; // outside the mask: 0 nothing, 1 the picture, 2 the mask's edge
    bool m_bMaskFitClip = true;
    int m_iRvsTexType = 0;
    bool m_bScale9 = false;
    eng::Size m_sizeCapInsets;
    eng::Size m_sizeScale9Real;

private:
    void buildProgram();

    eng::Sprite* m_pMaskNode = nullptr;
    bool m_bTexType = false;
    eng::Texture2D* m_pMaskTexture = nullptr;
    eng::Texture2D::TexParams m_texParams;
    bool m_bDebug = false;
    std::string m_strMaskFile;
    eng::EventListenerCustom* m_pBackgroundListener = nullptr;
    eng::EventListenerCustom* m_pForegroundListener = nullptr;
};
