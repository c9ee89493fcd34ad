/*
 * Cuts a sprite by a mask that can be moved, turned, scaled, flipped and stretched in nine slices.
 * An extra child sprite, m_pMaskNode, carries the mask's placement, and UpdateAllUniforms converts
 * it into shader values. setStencil and initWithTexture lead to buildProgram once a mask exists,
 * which ends by updating the uniforms. They are a snapshot, so a later change to the mask node
 * shows only after another update, by hand or through the scheduled one.
 */
#include "scene/VexaSpriteClipEx.h"

#include <cmath>

#include "engine/2d/TextureCache.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramState.h"
#include "scene/VexaSpriteClipSupport.h"

namespace {
constexpr float kPi = 3.1415926f;
}

// Maps each picture position into the mask: subtract the offset, rotate, scale, add the anchor,
// then flip. Outside the mask the factor is transparent, with i_OutOfMaskType 1 opaque white, and
// with 2 the mask is sampled anyway, so the texture's wrap setting decides. nineSlice maps an edge
// share c of the drawn mask to an edge share r of its texture; with c 0.25 and r 0.1, 0.25 becomes
// 0.1 and 0.5 stays 0.5.
const char* const VexaSpriteClipEx::kClipExFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "uniform sampler2D u_mask;\n"
    "uniform int tex_type;\n"
    "uniform int i_inverse;\n"
    "uniform int i_OutOfMaskType;\n"
    "uniform int i_have_mask;\n"
    "uniform int i_RvsTexType;\n"
    "uniform float f_rotate;\n"
    "uniform vec2 v_texCordScale;\n"
    "uniform vec2 v_texCordOffSet;\n"
    "uniform vec2 v_mask_archor;\n"
    "uniform int i_scale9;\n"
    "uniform vec2 v_cap_insets;\n"
    "uniform vec2 v_cap_insets_real;\n"
    "uniform int i_flipX;\n"
    "uniform int i_flipY;\n"
    "float nineSlice(float x, float c, float r)\n"
    "{\n"
    "    if (x < c) return x * r / c;\n"
    "    if (x > 1.0 - c) return 1.0 - (1.0 - x) * r / c;\n"
    "    return (x - c) * (1.0 - 2.0 * r) / (1.0 - 2.0 * c) + r;\n"
    "}\n"
    "void main()\n"
    "{\n"
    "    vec4 t = texture2D(CC_Texture0, v_texCoord);\n"
    "    vec4 k = i_OutOfMaskType == 1 ? vec4(1.0) : vec4(0.0);\n"
    "    if (i_have_mask != 0) {\n"
    "        vec2 p = vec2(v_texCoord.x, 1.0 - v_texCoord.y) - v_texCordOffSet;\n"
    "        float cf = cos(f_rotate);\n"
    "        float sf = sin(f_rotate);\n"
    "        p = vec2(p.x * cf + p.y * sf, p.y * cf - p.x * sf);\n"
    "        p = p * v_texCordScale + v_mask_archor;\n"
    "        if (i_flipY == 0) p.y = 1.0 - p.y;\n"
    "        if (i_flipX != 0) p.x = 1.0 - p.x;\n"
    "        bool outside = p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0;\n"
    "        if (i_scale9 != 0 && !outside) {\n"
    "            p.x = nineSlice(p.x, v_cap_insets.x, v_cap_insets_real.x);\n"
    "            p.y = nineSlice(p.y, v_cap_insets.y, v_cap_insets_real.y);\n"
    "        }\n"
    "        if (!outside || i_OutOfMaskType == 2) k = texture2D(u_mask, p);\n"
    "        if (i_RvsTexType == 1) { vec4 s = k; k = t; t = s; }\n"
    "        if (i_inverse != 0) k.a = 1.0 - k.a;\n"
    "        k.rgb = tex_type != 0 ? vec3(k.a) : vec3(1.0);\n"
    "    } else if (i_inverse != 0) {\n"
    "        k = vec4(1.0);\n"
    "    }\n"
    "    gl_FragColor = v_fragmentColor * t * k;\n"
    "}\n";

VexaSpriteClipEx* VexaSpriteClipEx::create(const char* picture, const char* mask)
{
    return CreateClipSprite<VexaSpriteClipEx>(picture, mask);
}

VexaSpriteClipEx::VexaSpriteClipEx()
{
    // The reference from new is kept until the destructor, besides the one the parent holds, so
    // the pointer stays valid even if the node is removed as a child.
    m_pMaskNode = new eng::Sprite();
    m_pMaskNode->init();
    m_pMaskNode->setAnchorPoint(eng::Vec2(0, 0));
    m_pMaskNode->setVisible(m_bDebug);
    addChild(m_pMaskNode);
}

VexaSpriteClipEx::~VexaSpriteClipEx()
{
    if (m_pMaskTexture)
        m_pMaskTexture->release();
    if (m_pMaskNode)
        m_pMaskNode->release();
    RemoveClipListeners(m_pBackgroundListener, m_pForegroundListener);
}

void VexaSpriteClipEx::setStencil(const char* mask, bool rebuild)
{
    if (!SwapClipMask(mask, m_strMaskFile, m_pMaskTexture))
        return;
    if (m_pMaskTexture) {
        // The parameters belong to the texture object, so a newly loaded mask needs them applied
        // again.
        m_pMaskTexture->setTexParameters(m_texParams);
        // UpdateAllUniforms reads the mask's size from this node, so it has to be set before
        // buildProgram.
        m_pMaskNode->setContentSize(m_pMaskTexture->getContentSize());
    }
    if (rebuild && m_pMaskTexture)
        buildProgram();
}

bool VexaSpriteClipEx::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated)
{
    if (!eng::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    AddClipListeners(
        this, m_pBackgroundListener, m_pForegroundListener, [this](eng::EventCustom* e) { listenToBackground(e); },
        [this](eng::EventCustom* e) { listenToForeground(e); });
    // Read by UpdateAllUniforms as tex_type, hence set before buildProgram runs.
    m_bTexType = texture && texture->getPixelFormat() == eng::PixelFormat::RGBA8888;
    if (m_pMaskTexture)
        buildProgram();
    return true;
}

// Makes a new program and state for this sprite instead of sharing them through the cache, because
// placement uniforms differ between sprites. If compiling fails, the current state stays.
void VexaSpriteClipEx::buildProgram()
{
    eng::Program* program =
        eng::Program::createWithByteArrays(eng::ccPositionTextureColor_noMVP_vert, kClipExFragmentShader);
    if (!program)
        return;
    setProgramState(eng::ProgramState::create(program));
    UpdateAllUniforms();
}

void VexaSpriteClipEx::initProgram()
{
    if (m_pMaskTexture)
        buildProgram();
}

// Nothing to drop here, since buildProgram puts no program into the cache.
void VexaSpriteClipEx::listenToBackground(eng::EventCustom*) {}

void VexaSpriteClipEx::listenToForeground(eng::EventCustom*) { initProgram(); }

void VexaSpriteClipEx::setDebug(bool show)
{
    m_bDebug = show;
    m_pMaskNode->setVisible(show);
}

// Stored as well as applied, so that setStencil can give them to a later mask.
void VexaSpriteClipEx::setMaskTexParameters(const eng::Texture2D::TexParams& params)
{
    m_texParams = params;
    if (m_pMaskTexture)
        m_pMaskTexture->setTexParameters(params);
}

// Refreshes the uniforms every frame, for a mask node that is moving; a still one needs no more
// than a single UpdateAllUniforms.
void VexaSpriteClipEx::shceduleUpdateAllUniforms()
{
    schedule(ENG_SCHEDULE_SELECTOR(VexaSpriteClipEx::_shceduleUpdateAllUniforms));
}

void VexaSpriteClipEx::unshceduleUpdateAllUniforms()
{
    unschedule(ENG_SCHEDULE_SELECTOR(VexaSpriteClipEx::_shceduleUpdateAllUniforms));
}

void VexaSpriteClipEx::_shceduleUpdateAllUniforms(float) { UpdateAllUniforms(); }

void VexaSpriteClipEx::UpdateAllUniforms()
{
    eng::ProgramState* state = getProgramState();
    if (!state)
        return;
    state->setUniformInt("tex_type", m_bTexType ? 1 : 0);
    state->setUniformInt("i_inverse", m_iInverse);
    state->setUniformInt("i_OutOfMaskType", m_iOutOfMaskType);
    // The shader's branch without a mask reads none of the placement uniforms, so they can be left
    // unset.
    if (!m_pMaskTexture) {
        state->setUniformInt("i_have_mask", 0);
        return;
    }
    state->setUniformInt("i_have_mask", 1);
    state->setUniformTexture("u_mask", m_pMaskTexture);
    state->setUniformInt("i_RvsTexType", m_iRvsTexType);

    const eng::Size clip = getContentSize();
    const eng::Size mask = m_pMaskNode->getContentSize();
    // The real size is a divisor further down, so a zero in it turns nine-slice off.
    const bool scale9 = m_bScale9 && m_sizeCapInsets.width != 0 && m_sizeCapInsets.height != 0 &&
                        m_sizeScale9Real.width != 0 && m_sizeScale9Real.height != 0;

    const float a = m_pMaskNode->getRotation() / 180.0f * kPi;
    eng::Vec2 direction(std::cos(a), std::sin(a));
    // The shader rotates in coordinates where each mask side has length 1, so the angle is
    // adjusted to the mask's proportions. For a 200 by 100 mask at 45 degrees, x is halved and the
    // angle becomes about 63.4 degrees.
    if (mask.width != 0)
        direction.x *= mask.height / mask.width;
    direction = direction.getNormalized();
    float b = std::atan2(direction.y, direction.x);
    if (direction.x < 0)
        b += kPi;
    state->setUniformFloat("f_rotate", -b);

    float sx = m_pMaskNode->getScaleX();
    float sy = m_pMaskNode->getScaleY();
    // Without fitting, the mask keeps its own size: 50 points on a 200 point sprite give 0.25.
    // Nine-slice puts the real size in place of the texture's, so a real width of 100 gives 0.5.
    // With fitting, scale 1 covers the whole sprite.
    if (!m_bMaskFitClip && clip.width != 0 && clip.height != 0) {
        sx *= mask.width / clip.width;
        sy *= mask.height / clip.height;
        if (scale9 && mask.width != 0 && mask.height != 0) {
            sx *= m_sizeScale9Real.width / mask.width;
            sy *= m_sizeScale9Real.height / mask.height;
        }
    }
    // Inverted because the shader goes from sprite to mask: a mask covering 0.25 of the width
    // needs a factor of 4. A zero scale sends 0 instead of dividing by it.
    state->setUniformVec2("v_texCordScale", eng::Vec2(sx != 0 ? 1 / sx : 0, sy != 0 ? 1 / sy : 0));
    const eng::Vec2 position = m_pMaskNode->getPosition();
    // Expressed as a share of the sprite's size: x 50 on a width of 200 becomes 0.25.
    state->setUniformVec2("v_texCordOffSet", eng::Vec2(clip.width != 0 ? position.x / clip.width : 0,
                                                       clip.height != 0 ? position.y / clip.height : 0));
    state->setUniformVec2("v_mask_archor", m_pMaskNode->getAnchorPoint());
    state->setUniformInt("i_scale9", scale9 ? 1 : 0);
    if (scale9) {
        // The same cap measured twice, against the stretched size and then against the texture. A
        // cap of 10 with a real width of 100 and a mask width of 40 gives 0.1 and 0.25.
        state->setUniformVec2("v_cap_insets", eng::Vec2(m_sizeCapInsets.width / m_sizeScale9Real.width,
                                                        m_sizeCapInsets.height / m_sizeScale9Real.height));
        state->setUniformVec2("v_cap_insets_real",
                              eng::Vec2(mask.width != 0 ? m_sizeCapInsets.width / mask.width : 0,
                                        mask.height != 0 ? m_sizeCapInsets.height / mask.height : 0));
    }
    state->setUniformInt("i_flipX", m_pMaskNode->isFlippedX() ? 1 : 0);
    state->setUniformInt("i_flipY", m_pMaskNode->isFlippedY() ? 1 : 0);
}
