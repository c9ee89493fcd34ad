/*
 * Checks the shader programs and uniforms of two sprites that are cut out by a mask picture. The
 * first keeps its programs in the shared program cache, one for a mask and picture kind, and
 * records them in a static map. The second works out how the mask lies over the picture from a
 * mask node and public fields, and passes the result to the shader as uniforms. The tests read
 * back cache, map and program state, also after the host has gone to the background and returned.
 * Picture files are written anew for each test with sizes on which the expected numbers depend.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/2d/TextureCache.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "scene/VexaSpriteClip.h"
#include "scene/VexaSpriteClipEx.h"
#include "support/Host.h"
#include "support/ImageFixtures.h"

namespace {

class SpriteClipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The map is static and outlives the host, so its entries would describe programs from an
        // earlier test.
        VexaSpriteClip::m_s_mapSaveProgram.clear();
        ASSERT_TRUE(eng::test::writeJpegFile(file("head.jpg"), 120, 120));
        ASSERT_TRUE(eng::test::writePngFile(file("head.png"), 120, 120));
        ASSERT_TRUE(eng::test::writePngFile(file("mask.png"), 50, 50));
        // The sizes enter the expected uniforms below: masks of 50 x 50 and 100 x 50 over a clip
        // of 200 x 100.
        ASSERT_TRUE(eng::test::writePngFile(file("wide_mask.png"), 100, 50));
        ASSERT_TRUE(eng::test::writePngFile(file("clip.png"), 200, 100));
    }
    void TearDown() override { VexaSpriteClip::m_s_mapSaveProgram.clear(); }

    std::string file(const std::string& name) const { return host.writableFile(name); }
    // Follows the cache's naming: the path of the mask, an underscore, then 0 for JPEG or 1 for
    // PNG.
    std::string key(int isPng) const { return file("mask.png") + "_" + std::to_string(isPng); }
    VexaSpriteClip* head(const std::string& name)
    {
        VexaSpriteClip* sprite = VexaSpriteClip::create(file(name).c_str(), file("mask.png").c_str());
        EXPECT_NE(nullptr, sprite);
        host.add(sprite);
        return sprite;
    }

    eng::test::Host host;
};

TEST_F(SpriteClipTest, OneCachedProgramPerMaskAndPictureKind)
{
    eng::ProgramCache* cache = eng::ProgramCache::getInstance();
    // The engine has programs of its own in the cache, so only the growth is compared: two after a
    // JPEG and a PNG head, and still two after another JPEG head with the same mask.
    const std::size_t builtIn = cache->getProgramCount();
    VexaSpriteClip* jpeg = head("head.jpg");
    VexaSpriteClip* png = head("head.png");
    EXPECT_EQ(0, jpeg->IsPng());
    EXPECT_EQ(1, png->IsPng());
    EXPECT_EQ(builtIn + 2, cache->getProgramCount());
    ASSERT_NE(nullptr, cache->getProgram(key(0)));
    ASSERT_NE(nullptr, cache->getProgram(key(1)));
    EXPECT_EQ(cache->getProgram(key(0)), jpeg->getProgram());
    EXPECT_TRUE(VexaSpriteClip::m_s_mapSaveProgram[key(0)]);

    VexaSpriteClip* again = head("head.jpg");
    EXPECT_EQ(jpeg->getProgram(), again->getProgram());
    EXPECT_EQ(builtIn + 2, cache->getProgramCount());

    eng::ProgramState* state = jpeg->getProgramState();
    // The second argument is returned when the uniform was not set, so -1 separates that from a
    // real 0.
    EXPECT_EQ(0, state->getUniformInt("isPng", -1));
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey(file("mask.png")),
              state->getUniformTexture("tex_mask"));
    EXPECT_EQ(1, png->getProgramState()->getUniformInt("isPng", -1));
    // The JPEG head takes its alpha from the picture times the mask, the PNG head every channel.
    const std::string fragment = jpeg->getProgram()->getFragmentSource();
    EXPECT_NE(std::string::npos, fragment.find("c.a * m.a * v_fragmentColor.a"));
    EXPECT_NE(std::string::npos, fragment.find("c * m.a * v_fragmentColor"));
}

TEST_F(SpriteClipTest, StencilChangesOnlyForANewMask)
{
    VexaSpriteClip* sprite = head("head.png");
    eng::Program* program = sprite->getProgram();
    // The mask already in use, an empty name and a null name all leave mask and program as they
    // are.
    sprite->setStencil(file("mask.png").c_str(), true);
    sprite->setStencil("", true);
    sprite->setStencil(nullptr, true);
    EXPECT_EQ(program, sprite->getProgram());
    EXPECT_EQ(file("mask.png"), sprite->GetMaskFile());

    // The mask path is part of the program's key, so another mask brings another program, and the
    // new program state needs the new texture.
    sprite->setStencil(file("wide_mask.png").c_str(), true);
    EXPECT_EQ(file("wide_mask.png"), sprite->GetMaskFile());
    EXPECT_NE(program, sprite->getProgram());
    EXPECT_EQ(sprite->GetMaskTexture(), sprite->getProgramState()->getUniformTexture("tex_mask"));

    VexaSpriteClip* plain = VexaSpriteClip::create(file("head.png").c_str(), nullptr);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->getProgramState()) << "without a mask the default program draws";
    // A picture that cannot be loaded gives no sprite, whereas a missing mask name above still
    // gives one.
    EXPECT_EQ(nullptr, VexaSpriteClip::create(file("none.png").c_str(), file("mask.png").c_str()));
}

TEST_F(SpriteClipTest, BackFromTheBackgroundTheProgramIsBuiltAgain)
{
    VexaSpriteClip* sprite = head("head.png");
    eng::ProgramCache* cache = eng::ProgramCache::getInstance();
    // Going to the background takes the program out of the cache and sets its map entry to false,
    // which marks it as to be built again.
    host.enterBackground();
    EXPECT_EQ(nullptr, cache->getProgram(key(1)));
    EXPECT_FALSE(VexaSpriteClip::m_s_mapSaveProgram[key(1)]);
    host.enterForeground(true);
    ASSERT_NE(nullptr, cache->getProgram(key(1)));
    EXPECT_EQ(cache->getProgram(key(1)), sprite->getProgram());
    EXPECT_TRUE(VexaSpriteClip::m_s_mapSaveProgram[key(1)]);
    // The rebuilt program needs its uniforms set again, or the sprite would draw without picture
    // kind and mask.
    EXPECT_EQ(1, sprite->getProgramState()->getUniformInt("isPng", -1));
    EXPECT_EQ(sprite->GetMaskTexture(), sprite->getProgramState()->getUniformTexture("tex_mask"));

    VexaSpriteClip::ReleaseAllSaveProgram();
    EXPECT_EQ(nullptr, cache->getProgram(key(1)));
    // Releasing removes the program but keeps the key in the map. The check uses count() because
    // operator[] would insert a missing key itself.
    EXPECT_EQ(1u, VexaSpriteClip::m_s_mapSaveProgram.count(key(1)));
}

// Reuses the files of the base fixture and adds readers for single uniforms. Their fallback of -99
// is not an expected value anywhere below, so a uniform that was not set makes the comparison
// fail.
class SpriteClipExTest : public SpriteClipTest {
protected:
    VexaSpriteClipEx* clip(const std::string& mask = "mask.png")
    {
        VexaSpriteClipEx* sprite = VexaSpriteClipEx::create(file("clip.png").c_str(), file(mask).c_str());
        EXPECT_NE(nullptr, sprite);
        host.add(sprite);
        return sprite;
    }
    static eng::Vec2 vec(VexaSpriteClipEx* sprite, const char* name)
    {
        return sprite->getProgramState()->getUniformVec2(name, eng::Vec2(-99, -99));
    }
    static int integer(VexaSpriteClipEx* sprite, const char* name)
    {
        return sprite->getProgramState()->getUniformInt(name, -99);
    }
};

TEST_F(SpriteClipExTest, UniformsPlaceTheMaskOverTheClip)
{
    // A fitted mask gives 1 / scale, so scale 2 gives 0.5. A mask in its own size gives clip size
    // over mask size: 200 / 50 = 4 and 100 / 50 = 2. The offset is the node position over the clip
    // size: 20 / 200 = 0.1 and 50 / 100 = 0.5.
    struct Case {
        const char* what;
        float scale;
        bool fit;
        bool flipY;
        eng::Vec2 position;
        eng::Vec2 texScale;
        eng::Vec2 offset;
    } cases[] = {
        {"scale 1 covers the clip", 1, true, false, {0, 0}, {1, 1}, {0, 0}},
        {"scale 2 covers twice the clip", 2, true, false, {0, 0}, {0.5f, 0.5f}, {0, 0}},
        {"own size in points", 1, false, false, {0, 0}, {4, 2}, {0, 0}},
        {"moved and flipped", 1, true, true, {20, 50}, {1, 1}, {0.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        // A fresh sprite for each case keeps scale, position and flip from carrying over.
        VexaSpriteClipEx* sprite = clip();
        EXPECT_EQ(eng::Size(50, 50), sprite->GetMaskNode()->getContentSize());
        sprite->GetMaskNode()->setScale(c.scale);
        sprite->GetMaskNode()->setPosition(c.position);
        sprite->GetMaskNode()->setFlippedY(c.flipY);
        sprite->m_bMaskFitClip = c.fit;
        // The node and the fields are only read here, so this call has to follow the changes.
        sprite->UpdateAllUniforms();
        EXPECT_EQ(1, integer(sprite, "i_have_mask")) << c.what;
        EXPECT_EQ(1, integer(sprite, "tex_type")) << c.what;
        EXPECT_EQ(c.texScale, vec(sprite, "v_texCordScale")) << c.what;
        EXPECT_EQ(c.offset, vec(sprite, "v_texCordOffSet")) << c.what;
        EXPECT_EQ(eng::Vec2(0, 0), vec(sprite, "v_mask_archor")) << c.what;
        EXPECT_EQ(c.flipY ? 1 : 0, integer(sprite, "i_flipY")) << c.what;
        EXPECT_EQ(0, integer(sprite, "i_flipX")) << c.what;
        EXPECT_EQ(0, integer(sprite, "i_scale9")) << c.what;
        EXPECT_FLOAT_EQ(0, sprite->getProgramState()->getUniformFloat("f_rotate", -99)) << c.what;
        EXPECT_EQ(sprite->GetMaskTexture(), sprite->getProgramState()->getUniformTexture("u_mask")) << c.what;
    }
}

TEST_F(SpriteClipExTest, RotationNineSliceAndOptions)
{
    VexaSpriteClipEx* sprite = clip("wide_mask.png");
    sprite->GetMaskNode()->setRotation(45);
    sprite->m_bMaskFitClip = false;
    sprite->m_bScale9 = true;
    sprite->m_sizeCapInsets = eng::Size(10, 10);
    sprite->m_sizeScale9Real = eng::Size(200, 100);
    sprite->m_iInverse = 1;
    sprite->m_iOutOfMaskType = 2;
    sprite->m_iRvsTexType = 1;
    sprite->UpdateAllUniforms();
    // (cos 45, sin 45) with x times 50 / 100, normalised: atan2 gives 1.10715.
    EXPECT_NEAR(-std::atan2(2.0, 1.0), sprite->getProgramState()->getUniformFloat("f_rotate"), 1e-5);
    // 1 x 100 / 200 x 200 / 100 = 1 and 1 x 50 / 100 x 100 / 50 = 1.
    EXPECT_EQ(eng::Vec2(1, 1), vec(sprite, "v_texCordScale"));
    EXPECT_EQ(1, integer(sprite, "i_scale9"));
    // The caps of 10 are given as fractions twice: of 200 x 100, which is 0.05 and 0.1, and of the
    // 100 x 50 mask, which is 0.1 and 0.2.
    EXPECT_EQ(eng::Vec2(0.05f, 0.1f), vec(sprite, "v_cap_insets"));
    EXPECT_EQ(eng::Vec2(0.1f, 0.2f), vec(sprite, "v_cap_insets_real"));
    EXPECT_EQ(1, integer(sprite, "i_inverse"));
    EXPECT_EQ(2, integer(sprite, "i_OutOfMaskType"));
    EXPECT_EQ(1, integer(sprite, "i_RvsTexType"));

    // A cap of 0 turns nine-slice off.
    sprite->m_sizeCapInsets = eng::Size(0, 10);
    sprite->UpdateAllUniforms();
    EXPECT_EQ(0, integer(sprite, "i_scale9"));
}

TEST_F(SpriteClipExTest, ScheduledUniformsFollowTheMaskNodeAndForegroundBuildsAfresh)
{
    VexaSpriteClipEx* sprite = clip();
    sprite->shceduleUpdateAllUniforms();
    sprite->GetMaskNode()->setPosition(100, 25);
    host.step(2);
    // 100 / 200 and 25 / 100, taken over by the scheduled update without a call from the test.
    EXPECT_EQ(eng::Vec2(0.5f, 0.25f), vec(sprite, "v_texCordOffSet"));
    sprite->unshceduleUpdateAllUniforms();
    sprite->GetMaskNode()->setPosition(0, 0);
    host.step(2);
    // The node has moved to 0, 0, but without the schedule the last values stay.
    EXPECT_EQ(eng::Vec2(0.5f, 0.25f), vec(sprite, "v_texCordOffSet"));

    eng::Program* before = sprite->getProgram();
    host.enterBackground();
    // Unlike the cached programs of the other sprite, this one stays in place in the background
    // and is replaced on return.
    EXPECT_EQ(before, sprite->getProgram());
    host.enterForeground(true);
    EXPECT_NE(before, sprite->getProgram());
    // Building the program anew also reads the mask node, so its move to 0, 0 shows now although
    // the schedule is off.
    EXPECT_EQ(eng::Vec2(0, 0), vec(sprite, "v_texCordOffSet"));

    sprite->setDebug(true);
    EXPECT_TRUE(sprite->GetMaskNode()->isVisible());
    eng::Texture2D::TexParams params;
    params.wrapS = eng::Texture2D::GL_REPEAT;
    sprite->setMaskTexParameters(params);
    EXPECT_EQ(params, sprite->GetMaskTexture()->getTexParameters());
}

} // namespace
