/*
 * Draws a sprite through a shader that multiplies it by a mask's alpha. initWithTexture notes the
 * picture's pixel format, and initProgram fetches or compiles the program for that format and
 * mask, then hands both to the shader. The background listener drops the program from the shared
 * cache and the foreground listener runs initProgram again.
 */
#include "scene/VexaSpriteClip.h"

#include "engine/2d/Director.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "scene/VexaSpriteClipSupport.h"

// True once this class has cached a program under the key, false after listenToBackground removed
// it.
std::map<std::string, bool> VexaSpriteClip::m_s_mapSaveProgram;

// Picture times the mask's alpha; a picture with alpha is premultiplied, so every channel
// takes the mask's alpha.
const char* const VexaSpriteClip::kClipFragmentShader =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "uniform sampler2D tex_mask;\n"
    "uniform int isPng;\n"
    "void main()\n"
    "{\n"
    "    vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
    "    vec4 m = texture2D(tex_mask, v_texCoord);\n"
    "    if (isPng != 0) {\n"
    "        gl_FragColor = c * m.a * v_fragmentColor;\n"
    "    } else {\n"
    "        vec4 v = c * v_fragmentColor;\n"
    "        gl_FragColor = vec4(v.rgb, c.a * m.a * v_fragmentColor.a);\n"
    "    }\n"
    "}\n";

VexaSpriteClip* VexaSpriteClip::create(const char* picture, const char* mask)
{
    return CreateClipSprite<VexaSpriteClip>(picture, mask);
}

VexaSpriteClip::~VexaSpriteClip()
{
    if (m_pMaskTexture)
        m_pMaskTexture->release();
    // The listeners' callbacks capture this object, so they must not outlive it.
    RemoveClipListeners(m_pBackgroundListener, m_pForegroundListener);
}

// With rebuild false just the mask is swapped; the sprite keeps its present program and mask
// uniform until initProgram runs.
void VexaSpriteClip::setStencil(const char* mask, bool rebuild)
{
    if (SwapClipMask(mask, m_strMaskFile, m_pMaskTexture) && rebuild)
        initProgram();
}

bool VexaSpriteClip::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated)
{
    if (!eng::Sprite::initWithTexture(texture, rect, rotated))
        return false;
    registerListeners();
    // Must be set before initProgram, which uses it both in the cache key and as the isPng
    // uniform.
    m_iIsPng = texture && texture->getPixelFormat() == eng::PixelFormat::RGBA8888 ? 1 : 0;
    initProgram();
    return true;
}

void VexaSpriteClip::registerListeners()
{
    AddClipListeners(
        this, m_pBackgroundListener, m_pForegroundListener, [this](eng::EventCustom* e) { listenToBackground(e); },
        [this](eng::EventCustom* e) { listenToForeground(e); });
}

// A mask "round.png" gives "round.png_1" for an RGBA8888 picture and "round.png_0" for other
// formats.
std::string VexaSpriteClip::ProgramKey() const { return m_strMaskFile + "_" + std::to_string(m_iIsPng); }

void VexaSpriteClip::initProgram()
{
    // Without a mask the sprite keeps the program it has.
    if (!m_pMaskTexture)
        return;
    const std::string key = ProgramKey();
    eng::ProgramCache* cache = eng::ProgramCache::getInstance();
    eng::Program* program = cache->getProgram(key);
    if (!program) {
        program = eng::Program::createWithByteArrays(eng::ccPositionTextureColor_noMVP_vert, kClipFragmentShader);
        if (program) {
            cache->addProgram(program, key);
            m_s_mapSaveProgram[key] = true;
        }
    }
    if (!program)
        return;
    setProgram(program);
    // Read after setProgram, so the uniforms go to the state that belongs to the new program.
    eng::ProgramState* state = getProgramState();
    state->setUniformInt("isPng", m_iIsPng);
    state->setUniformTexture("tex_mask", m_pMaskTexture);
}

void VexaSpriteClip::listenToBackground(eng::EventCustom*)
{
    const std::string key = ProgramKey();
    eng::ProgramCache::getInstance()->removeProgram(key);
    m_s_mapSaveProgram[key] = false;
}

// Among sprites with the same key, the first to get here compiles the program again and the later
// ones find it in the cache.
void VexaSpriteClip::listenToForeground(eng::EventCustom*) { initProgram(); }

// Skips keys marked false, whose programs listenToBackground has already removed.
void VexaSpriteClip::ReleaseAllSaveProgram()
{
    for (const auto& entry : m_s_mapSaveProgram)
        if (entry.second && !entry.first.empty())
            eng::ProgramCache::getInstance()->removeProgram(entry.first);
}
