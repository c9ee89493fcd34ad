/*
 * Follows a shader program from its source text to the node that uses it. A Program is built from
 * two source strings, ProgramCache keeps programs by key, a ProgramState holds uniform values for
 * one program, and a node holds a state. Many checks are reference counts: the tests keep objects
 * in a RefPtr and clear the autorelease pool first, so that what remains is the test's own
 * reference plus those of the engine objects under test.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "support/Host.h"
#include "support/Recorders.h"

using namespace eng;

namespace {

// Declares four uniforms, whose order the name and location checks depend on. Only u_mask and
// u_strength are used in main(), yet all four are expected in the list, so a declaration alone is
// enough. u_mode carries a precision qualifier before its type, which must not be taken for the
// type or the name.
const char* kGreyFragment =
    "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_mask;\n"
    "uniform float u_strength;\n"
    "uniform vec2 u_center;\n"
    "uniform lowp int u_mode;\n"
    "void main() { gl_FragColor = texture2D(u_mask, v_texCoord) * u_strength; }\n";

class ProgramTest : public ::testing::Test {
protected:
    // gtest calls this before it destroys the fixture, so host still exists while the pooled
    // objects and the cache go. Destroying the cache keeps programs and shared states from
    // reaching the next test.
    void TearDown() override
    {
        AutoreleasePool::getInstance().clear();
        ProgramCache::destroyInstance();
    }

    test::Host host;
};

} // namespace

TEST_F(ProgramTest, SourcesAreKeptAndEmptyOnesFail)
{
    Program* program = Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kGreyFragment);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getVertexSource(), ccPositionTextureColor_noMVP_vert);
    EXPECT_EQ(program->getFragmentSource(), kGreyFragment);
    // Names are listed in the order of their declarations in the source.
    EXPECT_EQ(program->getUniformNames(),
              (std::vector<std::string>{"u_mask", "u_strength", "u_center", "u_mode"}));
    EXPECT_EQ(program->getAttributeNames(), (std::vector<std::string>{"a_position", "a_texCoord", "a_color"}));
    // The location equals the position in the list above, counted from 0; an unknown name gives
    // -1.
    EXPECT_EQ(program->getUniformLocation("u_center"), 2);
    EXPECT_EQ(program->getUniformLocation("u_absent"), -1);
    // The built-in vertex source has no model-view-projection matrix.
    EXPECT_EQ(std::string(ccPositionTextureColor_noMVP_vert).find("MVP"), std::string::npos);

    test::LogRecorder logs;
    // An empty string and a null pointer are refused alike: no program is returned and a message
    // names the stage that was empty.
    EXPECT_EQ(Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, ""), nullptr);
    EXPECT_EQ(Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, nullptr), nullptr);
    EXPECT_EQ(Program::createWithByteArrays("", kGreyFragment), nullptr);
    EXPECT_TRUE(logs.contains("empty fragment shader"));
    EXPECT_TRUE(logs.contains("empty vertex shader"));
}

TEST_F(ProgramTest, CacheHoldsProgramsByKey)
{
    ProgramCache* cache = ProgramCache::getInstance();
    // The built-in programs are there without a call to loadDefaultPrograms().
    Program* builtIn = cache->getProgram(Program::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->getVertexSource(), ccPositionTextureColor_noMVP_vert);

    // Two programs from the same sources, so the pointer comparisons below can tell which one the
    // key holds.
    Program* grey = Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kGreyFragment);
    Program* other = Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kGreyFragment);
    // Both must be held before the pool is cleared, or the clear would drop their last references.
    RefPtr<Program> heldGrey(grey);
    RefPtr<Program> heldOther(other);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(grey->getReferenceCount(), 1u);

    cache->addProgram(grey, "grey");
    EXPECT_EQ(cache->getProgram("grey"), grey);
    EXPECT_EQ(grey->getReferenceCount(), 2u);
    cache->addProgram(grey, "grey"); // again: still one reference from the cache
    EXPECT_EQ(grey->getReferenceCount(), 2u);
    // A different program under a used key replaces the old one, and grey's count falls from 2 to
    // 1 as the cache lets go.
    cache->addProgram(other, "grey");
    EXPECT_EQ(cache->getProgram("grey"), other);
    EXPECT_EQ(grey->getReferenceCount(), 1u);
    // Adding null is ignored and does not empty the key.
    cache->addProgram(nullptr, "grey");
    EXPECT_EQ(cache->getProgram("grey"), other);

    cache->removeProgram("grey");
    // The second removal finds nothing and must not release again: other stays at 1, the reference
    // in heldOther.
    cache->removeProgram("grey");
    EXPECT_EQ(cache->getProgram("grey"), nullptr);
    EXPECT_EQ(other->getReferenceCount(), 1u);
    EXPECT_EQ(cache->getProgram("never added"), nullptr);

    cache->removeAllPrograms();
    // A lookup does not bring a removed built-in program back; only the explicit load below does.
    EXPECT_EQ(cache->getProgram(Program::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), nullptr);
    cache->loadDefaultPrograms();
    EXPECT_NE(cache->getProgram(Program::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP), nullptr);
}

TEST_F(ProgramTest, StateKeepsUniformsReadable)
{
    Program* program = Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kGreyFragment);
    ProgramState* state = ProgramState::getOrCreateWithProgram(program);
    ASSERT_NE(state, nullptr);
    // Repeated calls for one program give the same shared state, while create() below makes a
    // separate one each time.
    EXPECT_EQ(ProgramState::getOrCreateWithProgram(program), state);
    EXPECT_EQ(state->getProgram(), program);
    EXPECT_EQ(ProgramState::getOrCreateWithProgram(nullptr), nullptr);
    RefPtr<ProgramState> own(ProgramState::create(program));
    ASSERT_NE(own.get(), nullptr);
    EXPECT_NE(own.get(), state);

    Texture2D* mask = Texture2D::create("mask", 64, 64);
    RefPtr<Texture2D> heldMask(mask);
    // From here heldMask is the only owner of the texture, so a count of 2 means that the state
    // holds it too. The shared state needs no RefPtr, as the cache keeps it alive.
    AutoreleasePool::getInstance().clear();
    state->setUniformInt("u_mode", 3);
    state->setUniformFloat("u_strength", 0.75f);
    state->setUniformVec2("u_center", Vec2(0.5f, 0.25f));
    state->setUniformTexture("u_mask", mask);
    EXPECT_EQ(mask->getReferenceCount(), 2u);

    EXPECT_EQ(state->getUniformInt("u_mode"), 3);
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_strength"), 0.75f);
    EXPECT_EQ(state->getUniformVec2("u_center"), Vec2(0.5f, 0.25f));
    EXPECT_EQ(state->getUniformTexture("u_mask"), mask);
    EXPECT_EQ(state->getUniformTextureName("u_mask"), mask->getName());
    EXPECT_EQ(state->getUniformCount(), 4u);
    // The description is sorted by uniform name, not by the order of the setters, which began with
    // u_mode.
    EXPECT_EQ(state->describeUniforms(),
              "u_center=(0.5,0.25); u_mask=texture " + std::to_string(mask->getName()) +
                  "; u_mode=3; u_strength=0.75");
    // Unset names and other types give the fallback.
    EXPECT_EQ(state->getUniformInt("u_strength", -1), -1);
    EXPECT_FLOAT_EQ(state->getUniformFloat("u_unknown", 9), 9);
    EXPECT_EQ(state->getUniformType("u_center"), ProgramState::UniformType::VEC2);
    // Values belong to a state, not to its program: own uses the same program but never saw
    // u_mode.
    EXPECT_FALSE(own->hasUniform("u_mode"));

    // Replacing or clearing a texture uniform gives its reference back.
    state->setUniformTexture("u_mask", mask);
    EXPECT_EQ(mask->getReferenceCount(), 2u);
    // Storing a float under the same name replaces the texture and releases it.
    state->setUniformFloat("u_mask", 1);
    EXPECT_EQ(mask->getReferenceCount(), 1u);
    state->setUniformTexture("u_mask", mask);
    // A null texture removes the uniform altogether, as hasUniform() confirms, rather than storing
    // an empty one.
    state->setUniformTexture("u_mask", static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(mask->getReferenceCount(), 1u);
    EXPECT_FALSE(state->hasUniform("u_mask"));
    state->setUniformTexture("u_mask", mask);
    ProgramCache::destroyInstance(); // the shared state goes with the cache
    // The state pointer must not be used after this point, since its state was destroyed with the
    // cache.
    EXPECT_EQ(mask->getReferenceCount(), 1u);
}

TEST_F(ProgramTest, NodesHoldTheirState)
{
    Program* program = Program::createWithByteArrays(ccPositionTextureColor_noMVP_vert, kGreyFragment);
    ProgramState* shared = ProgramState::getOrCreateWithProgram(program);
    Sprite* icon = Sprite::create();
    RefPtr<Sprite> heldIcon(icon);
    // Setting a program gives the node that program's shared state, so nodes with the same program
    // see the same uniform values.
    icon->setProgram(program);
    EXPECT_EQ(icon->getProgramState(), shared);
    EXPECT_EQ(icon->getProgram(), program);
    EXPECT_EQ(icon->getGLProgramState(), shared);
    EXPECT_EQ(shared->getReferenceCount(), 2u); // cache and sprite

    ProgramState* own = ProgramState::create(program);
    RefPtr<ProgramState> heldOwn(own);
    // Leaves heldIcon as the sprite's only owner, so that the reset() further down really destroys
    // it.
    AutoreleasePool::getInstance().clear();
    icon->setProgramState(own);
    EXPECT_EQ(shared->getReferenceCount(), 1u);
    EXPECT_EQ(own->getReferenceCount(), 2u);
    // Set after the state was attached, to show that the sprite refers to this very object and not
    // to a copy.
    own->setUniformFloat("u_strength", 0.5f);
    EXPECT_FLOAT_EQ(icon->getProgramState()->getUniformFloat("u_strength"), 0.5f);

    heldIcon.reset();
    EXPECT_EQ(own->getReferenceCount(), 1u);

    Node* plain = Node::create();
    plain->setGLProgram(ProgramCache::getInstance()->getProgram(Program::SHADER_NAME_POSITION_TEXTURE_COLOR));
    EXPECT_NE(plain->getProgramState(), nullptr);
    // Null clears both the program and its state.
    plain->setProgram(nullptr);
    EXPECT_EQ(plain->getProgramState(), nullptr);
    EXPECT_EQ(plain->getProgram(), nullptr);
}
