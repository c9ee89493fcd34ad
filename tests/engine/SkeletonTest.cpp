/*
 * Checks the skeleton node from its readers to its drawing, mostly by comparing a log of callbacks
 * with the exact list expected. A builder writes a small document and atlas, a probe subclass
 * loads them and notes each callback, and the test moves time either by calling update itself or
 * by adding the node to the host's scene and stepping frames. The later tests set a node that may
 * rest between events beside a twin kept awake by handing out its bones, and ask for the same
 * callbacks, times and pose. Such twins have to receive the same changes before the same frame.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/2d/Director.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Scheduler.h"
#include "engine/files/Files.h"
#include "engine/base/Log.h"
#include "engine/spine/Animation.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/AttachmentLoader.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/SkeletonData.h"
#include "engine/spine/SkeletonReader.h"
#include "support/Host.h"
#include "support/SkeletonBuilder.h"

using namespace eng;
using namespace eng::spine;
using eng::test::SkeletonAnim;
using eng::test::SkeletonBone;
using eng::test::SkeletonBuilder;
using eng::test::SkeletonSlot;

namespace {

using Log = std::vector<std::string>;

const char* typeName(EventType type)
{
    // Indexed by the enum value, so the order of the names must be that of EventType, from start
    // at 0 to event at 5.
    static const char* names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
    return names[type];
}

// Records every callback through the overridable hook, the way the app's node extends it.
class ProbeSkeleton : public SkeletonAnimation {
public:
    static ProbeSkeleton* create(const std::string& json, const std::string& atlas, Log* log)
    {
        // The log is set before loading so that no callback can meet a null log. Until autorelease
        // hands the node to the pool this function owns it, hence the delete when loading fails;
        // afterwards the node lives only as long as the pool, a parent or another reference keeps
        // it.
        auto* node = new ProbeSkeleton();
        node->m_log = log;
        if (!node->initWithJsonFile(json, atlas)) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    ~ProbeSkeleton() override
    {
        if (destroyed)
            *destroyed = true;
    }

    void onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event) override
    {
        // Lines read "type animation", with the event's name added for events and the track number
        // put in front for tracks other than 0, as in "1:event intro a".
        std::string line = std::string(typeName(type)) + " " + entry->getAnimationName();
        if (event)
            line += " " + event->getName();
        if (entry->getTrackIndex() != 0)
            line = std::to_string(entry->getTrackIndex()) + ":" + line;
        // Noted before the base class is called, as that call runs the node's listeners. A
        // listener that removes the node or sets another animation thus does so after its cause is
        // in the log.
        m_log->push_back(line);
        SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    }

    void drawDebug(DebugRenderer* renderer, const AffineTransform& transform, uint32_t flags) override
    {
        debugFlags.push_back(flags);
        SkeletonAnimation::drawDebug(renderer, transform, flags);
    }

    bool* destroyed = nullptr;
    std::vector<uint32_t> debugFlags;

private:
    Log* m_log = nullptr;
};

class LogLines {
public:
    // The sink writes into lines, which is declared before m_id and so already exists when the
    // initialiser registers it; swapping the two members would break that. Messages are caught
    // from construction to destruction, so the object's scope decides what is counted.
    LogLines() : m_id(addLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogLines() { removeLogSink(m_id); }
    int count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    int m_id;
};

// intro: one-shot 0.5 s with "a" at 0.25; idle: 1 s loop with "tick" at 0.5.
SkeletonBuilder introIdle()
{
    // Neither animation keys a bone or slot. When idle is queued behind intro, the callbacks fall
    // at 0.25 (a), 0.5 (intro ends, idle starts), 1.0 (tick), 1.5 (loop), 2.0 (tick) and 2.5
    // (loop); several tests below count on these times.
    return SkeletonBuilder()
        .animation(SkeletonAnim("intro", 0.5f).event("a", 0.25f))
        .animation(SkeletonAnim("idle", 1.0f).event("tick", 0.5f));
}

class SkeletonTest : public ::testing::Test {
protected:
    ProbeSkeleton* load(const SkeletonBuilder& builder, const std::string& name = "hero")
    {
        // The node is not put into the scene, so its time moves only when the test calls update.
        // The files take their names from name, and a second load under the same name writes them
        // again.
        SkeletonBuilder::Paths paths = builder.write(host.writablePath(), name);
        return ProbeSkeleton::create(paths.json, paths.atlas, &log);
    }
    ProbeSkeleton* loadRunning(const SkeletonBuilder& builder)
    {
        ProbeSkeleton* node = load(builder);
        host.add(node);
        return node;
    }
    // The document's data for nodes made with it (its atlas kept by the fixture).
    std::unique_ptr<SkeletonData> loadData(const SkeletonBuilder& builder, const std::string& name)
    {
        SkeletonBuilder::Paths paths = builder.write(host.writablePath(), name);
        // The loader works from the atlas pointer, so the fixture keeps the atlas for the whole
        // test. A second call would replace it, and with it the atlas behind data loaded earlier.
        atlas.reset(Atlas::load(paths.atlas));
        AtlasAttachmentLoader loader(atlas.get());
        JsonReader reader(&loader, 1.0f);
        std::unique_ptr<SkeletonData> data(reader.readSkeletonDataFile(paths.json));
        EXPECT_TRUE(data) << reader.getError();
        return data;
    }

    test::Host host;
    Log log;
    std::unique_ptr<Atlas> atlas;
};

// --- loading ---

TEST_F(SkeletonTest, BothReadersLoadTheSameDocumentWithNamesInOrder)
{
    SkeletonBuilder builder = SkeletonBuilder()
                                  .bone(SkeletonBone("root"))
                                  .bone(SkeletonBone("arm").parent("root").length(12))
                                  .slot(SkeletonSlot("body", "root").color(255, 0, 0, 128).blend(1).attachment("body"))
                                  .slot(SkeletonSlot("weapon", "arm").blend(3))
                                  .skin("default", "body", {"body"})
                                  .animation(SkeletonAnim("walk", 0.75f))
                                  .animation(SkeletonAnim("attack", 1.25f))
                                  .animation(SkeletonAnim("die", 2));
    SkeletonBuilder::Paths paths = builder.write(host.writablePath(), "hero");
    // One document is written both as JSON and as a binary file, and the same checks run on both,
    // so a difference between the readers shows up under its trace name.
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "json");
        SkeletonAnimation* node = binary ? SkeletonAnimation::createWithBinaryFile(paths.skel, paths.atlas)
                                         : SkeletonAnimation::createWithJsonFile(paths.json, paths.atlas);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getAnimationNames(), (std::vector<std::string>{"walk", "attack", "die"}));
        EXPECT_EQ(node->getSlotNames(), (std::vector<std::string>{"body", "weapon"}));
        // This call returns the duration in seconds, not the animation, and 0 for an unknown name;
        // an existing animation of length 0 looks the same.
        EXPECT_FLOAT_EQ(node->findAnimation("attack"), 1.25f);
        EXPECT_FLOAT_EQ(node->findAnimation("missing"), 0.0f);
        Slot* body = node->findSlot("body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getColor4B(), Color4B(255, 0, 0, 128));
        EXPECT_EQ(body->getBlendMode(), BlendMode_Additive);
        EXPECT_EQ(body->getBone().getName(), "root");
        ASSERT_NE(body->getAttachment(), nullptr);
        EXPECT_TRUE(body->getAttachment()->hasRegion());
        EXPECT_EQ(node->findSlot("weapon")->getBlendMode(), BlendMode_Screen);
        EXPECT_EQ(node->findSlot("weapon")->getAttachment(), nullptr);
        EXPECT_FLOAT_EQ(node->findBone("arm")->getLength(), 12);
        EXPECT_EQ(node->findSlot("nothing"), nullptr);
        EXPECT_EQ(node->findBone("nothing"), nullptr);
        EXPECT_EQ(node->getAtlas()->getPages(), std::vector<std::string>{"hero.png"});
    }
}

TEST_F(SkeletonTest, DataLoadedByTheCallerServesSeveralNodes)
{
    SkeletonBuilder::Paths paths = introIdle().write(host.writablePath(), "hero");
    std::unique_ptr<Atlas> atlas(Atlas::load(paths.atlas));
    ASSERT_TRUE(atlas);
    AtlasAttachmentLoader loader(atlas.get());
    JsonReader reader(&loader, 2.0f);
    std::unique_ptr<SkeletonData> data(reader.readSkeletonDataFile(paths.json));
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_EQ(data->getName(), "hero");
    ASSERT_NE(data->findAnimation("idle"), nullptr);
    EXPECT_EQ(data->getAnimationNames(), (std::vector<std::string>{"intro", "idle"}));
    {
        // The nodes come from the autorelease pool, so the pool is emptied while first and second
        // still hold them. The closing brace then drops the last references, and the check after
        // it runs with both nodes destroyed and the data still in its owner's hands.
        RefPtr<SkeletonAnimation> first(SkeletonAnimation::createWithData(data.get()));
        RefPtr<SkeletonAnimation> second(SkeletonAnimation::createWithData(data.get()));
        ASSERT_TRUE(first && second);
        first->setAnimation(0, "idle", true);
        second->setAnimation(0, "intro", false);
        first->update(0.3f);
        EXPECT_FLOAT_EQ(first->getCurrent(0)->getTrackTime(), 0.3f);
        EXPECT_FLOAT_EQ(second->getCurrent(0)->getTrackTime(), 0.0f);
        AutoreleasePool::getInstance().clear();
    }
    // The nodes are gone; the data is still the caller's.
    EXPECT_EQ(data->findAnimation("intro")->getEvents().size(), 1u);
}

TEST_F(SkeletonTest, MissingOrBadFilesGiveNullAndLogOncePerName)
{
    const std::string dir = host.writablePath();
    SkeletonBuilder::Paths good = introIdle().write(dir, "good");
    test::SkeletonBuilder().write(dir, "empty_atlas");
    Files* files = Files::getInstance();
    // The write just above made a usable pair; replacing its atlas with an empty file leaves the
    // atlas as the only fault of that case.
    files->writeStringToFile("", dir + "empty_atlas.atlas");
    files->writeStringToFile("{ \"bones\": [ ", dir + "broken.json");
    struct Case {
        const char* name;
        std::string skeleton, atlas;
    };
    const Case cases[] = {
        {"missing skeleton", dir + "nothing.json", good.atlas},
        {"missing atlas", good.json, dir + "nothing.atlas"},
        {"empty atlas", dir + "empty_atlas.json", dir + "empty_atlas.atlas"},
        {"broken document", dir + "broken.json", good.atlas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture starts anew for each case and covers two attempts with the same skeleton
        // name, one per reader, of which only the first may log. As a name logs once, a new case
        // needs a skeleton path that no other case has used. The message names the skeleton even
        // when the atlas is at fault.
        LogLines lines;
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.skeleton, c.atlas), nullptr);
        EXPECT_EQ(SkeletonAnimation::createWithBinaryFile(c.skeleton, c.atlas), nullptr);
        EXPECT_EQ(lines.count("SkeletonAnimation: cannot load '" + c.skeleton + "'"), 1);
    }
    EXPECT_EQ(Atlas::load(dir + "nothing.atlas"), nullptr);
    EXPECT_EQ(Atlas::load(dir + "empty_atlas.atlas"), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}

TEST_F(SkeletonTest, ReaderNamesTheFaultOfABadDocument)
{
    struct Case {
        const char* document;
        const char* error;
    };
    // Two kinds of row are easy to misread. The bone "a" with parent "b" fails although "b"
    // exists, because a parent must stand before its child, and the blend of 1e300 is a proper
    // number, but one that no int can hold.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"bones\": []}", "'bones' is missing or empty"},
        {"{\"bones\": [{\"name\": \"a\", \"parent\": \"b\"}, {\"name\": \"b\"}]}", "bones[0]: parent 'b'"},
        {"{\"bones\": [{\"name\": \"a\"}, {\"name\": \"a\"}]}", "bones[1]: bone 'a' defined twice"},
        {"{\"bones\": [{\"name\": \"a\", \"x\": \"1\"}]}", "bones[0]: 'x' is not a number"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"z\"}]}", "slots[0]: unknown bone"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"blend\": 4}]}",
         "blend must be"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"blend\": 1e300}]}",
         "blend must be"},
        {"{\"bones\": [{\"name\": \"a\"}], \"slots\": [{\"name\": \"s\", \"bone\": \"a\", \"color\": \"red\"}]}",
         "colour 'red'"},
        {"{\"bones\": [{\"name\": \"a\"}], \"skins\": {\"default\": {\"nope\": [\"x\"]}}}",
         "skins.default.nope: unknown slot"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"name\": \"x\", \"duration\": -1}]}", "negative duration"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"name\": \"x\", \"events\": [{\"time\": 1}]}]}",
         "animations[0].events[0]: no name"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"name\": \"x\", \"bones\": {\"q\": {}}}]}",
         "animations[0].bones.q: unknown bone"},
        {"{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"name\": \"x\"}, {\"name\": \"x\"}]}",
         "animation 'x' defined twice"},
        {"{\"bones\": [", "JSON error at offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // The binary reader takes plain JSON text here. A new reader for each document makes sure
        // the error belongs to that document; only a part of the message is compared, so the
        // wording around that part may change.
        BinaryReader reader;
        EXPECT_EQ(reader.readSkeletonData(c.document), nullptr);
        EXPECT_NE(reader.getError().find(c.error), std::string::npos) << reader.getError();
    }
}

TEST_F(SkeletonTest, DocumentsNestedTooDeepGiveAnError)
{
    // Deep enough that a parser recursing without a limit would run out of stack. The three
    // documents cover closed arrays, objects left open and nesting below a known key; each must be
    // refused for its depth, not for what is missing at its end.
    const std::string deep(200000, '[');
    std::string objects;
    for (int i = 0; i < 200000; ++i)
        objects += "{\"a\":";
    const std::string cases[] = {
        deep + std::string(200000, ']'),
        objects,
        "{\"bones\": [{\"name\": \"a\"}], \"skins\": " + deep,
    };
    for (const std::string& document : cases) {
        JsonReader reader;
        EXPECT_EQ(reader.readSkeletonData(document), nullptr);
        EXPECT_NE(reader.getError().find("nested deeper than"), std::string::npos) << reader.getError();
    }
}

TEST_F(SkeletonTest, AtlasListsPagesAndRegions)
{
    // A blank line ends a page, so the next name starts a new one. Unindented lines with a colon
    // describe the page, bare names are regions, and indented lines belong to the region above;
    // the regions of both pages come out in one list.
    std::unique_ptr<Atlas> atlas(Atlas::createWithText(
        "\nhero.png\nsize: 64,64\nformat: RGBA8888\nhead\n  xy: 0, 0\nbody\n  xy: 1, 1\n\nhero2.png\nsize: 8,8\nhand\n"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getPages(), (std::vector<std::string>{"hero.png", "hero2.png"}));
    EXPECT_EQ(atlas->getRegions(), (std::vector<std::string>{"head", "body", "hand"}));
    EXPECT_TRUE(atlas->hasRegion("hand"));
    EXPECT_EQ(Atlas::createWithText("\n  \n"), nullptr);
}

// --- tracks and callbacks ---

struct FramePattern {
    // Becomes the suffix of the test's name, where gtest allows only letters, digits and
    // underscores.
    const char* name;
    std::vector<float> dts; // repeated until 2.6 s have passed
};

class SkeletonSequenceTest : public SkeletonTest, public ::testing::WithParamInterface<FramePattern> {};

TEST_P(SkeletonSequenceTest, QueuedLoopFiresCallbacksInOrderWhateverTheFrames)
{
    ProbeSkeleton* node = loadRunning(introIdle());
    node->setAnimation(0, "intro", false);
    node->addAnimation(0, "idle", true, 0);
    EXPECT_EQ(log, Log{"start intro"});
    double time = 0;
    // Steps are summed until 2.6 s, with a little slack for rounding. A pattern may overshoot, but
    // must stop before 3.0 s, where idle's third tick falls (0.5 + 2.5). For instance 0.01, 0.7
    // and 0.02 repeated stop at 2.9.
    for (std::size_t i = 0; time < 2.6 - 1e-6; ++i) {
        float dt = GetParam().dts[i % GetParam().dts.size()];
        host.step(1, dt);
        time += dt;
    }
    const Log expected = {"start intro", "event intro a", "complete intro", "interrupt intro", "end intro",
                          "dispose intro", "start idle", "event idle tick", "complete idle", "event idle tick",
                          "complete idle"};
    EXPECT_EQ(log, expected);
    ASSERT_NE(node->getCurrent(0), nullptr);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "idle");
    // The step that crosses 0.5 passes its remainder on to idle, so no time is lost at the
    // handover whatever the frame length.
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), time - 0.5, 1e-4);
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getAnimationEnd(), 1.0f);
    EXPECT_TRUE(node->getCurrent(0)->getLoop());
}

INSTANTIATE_TEST_SUITE_P(Frames, SkeletonSequenceTest,
                         ::testing::Values(FramePattern{"sixtieths", {1.0f / 60}},
                                           FramePattern{"quarters_on_the_marks", {0.25f}},
                                           FramePattern{"long_frames", {0.3f}},
                                           FramePattern{"short_and_long", {0.01f, 0.7f, 0.02f}},
                                           FramePattern{"one_step", {2.6f}}),
                         [](const ::testing::TestParamInfo<FramePattern>& info) { return info.param.name; });

TEST_F(SkeletonTest, EveryCallbackReachesEntryListenerHookThenNodeListener)
{
    ProbeSkeleton* node = load(introIdle());
    Log order;
    node->setStartListener([&](TrackEntry*) { order.push_back("node start"); });
    node->setCompleteListener([&](TrackEntry*) { order.push_back("node complete"); });
    node->setEndListener([&](TrackEntry*) { order.push_back("node end"); });
    node->setDisposeListener([&](TrackEntry*) { order.push_back("node dispose"); });
    node->setInterruptListener([&](TrackEntry*) { order.push_back("node interrupt"); });
    node->setEventListener([&](TrackEntry*, Event* e) { order.push_back("node event " + e->getName()); });
    // The start callback is delivered inside setAnimation, before the entry can be given a
    // listener; the expected list therefore begins with "node start" and has no entry line for it.
    TrackEntry* entry = node->setAnimation(0, "intro", false);
    node->setTrackEventListener(entry, [&](TrackEntry*, Event* e) { order.push_back("entry event " + e->getName()); });
    node->setTrackCompleteListener(entry, [&](TrackEntry*) { order.push_back("entry complete"); });
    node->setTrackInterruptListener(entry, [&](TrackEntry*) { order.push_back("entry interrupt"); });
    node->setTrackEndListener(entry, [&](TrackEntry*) { order.push_back("entry end"); });
    node->setTrackDisposeListener(entry, [&](TrackEntry*) { order.push_back("entry dispose"); });
    log.clear();
    node->update(0.6f);
    node->setAnimation(0, "idle", true);
    EXPECT_EQ(order, (Log{"node start", "entry event a", "node event a", "entry complete", "node complete",
                          "entry interrupt", "node interrupt", "entry end", "node end", "entry dispose",
                          "node dispose", "node start"}));
    EXPECT_EQ(log, (Log{"event intro a", "complete intro", "interrupt intro", "end intro", "dispose intro",
                        "start idle"}));
}

TEST_F(SkeletonTest, EventsCarryTheirValuesInTimeThenDocumentOrder)
{
    // Written out of time order: late comes first in the document but last in the callbacks, while
    // first and second share 0.2 and keep the document's order. after_end lies at 1.5, beyond the
    // 1 s duration, and must not fire even though the step is 3 s long.
    ProbeSkeleton* node = load(SkeletonBuilder().animation(SkeletonAnim("a", 1)
                                                               .event("late", 0.8f)
                                                               .event("first", 0.2f, 7, 1.5f, "seven")
                                                               .event("second", 0.2f)
                                                               .event("after_end", 1.5f)));
    std::vector<Event*> events;
    node->setEventListener([&](TrackEntry*, Event* e) { events.push_back(e); });
    node->setAnimation(0, "a", false);
    node->update(3);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]->getName(), "first");
    EXPECT_EQ(events[0]->getIntValue(), 7);
    EXPECT_FLOAT_EQ(events[0]->getFloatValue(), 1.5f);
    EXPECT_EQ(events[0]->getStringValue(), "seven");
    EXPECT_FLOAT_EQ(events[0]->getTime(), 0.2f);
    EXPECT_EQ(events[1]->getName(), "second");
    EXPECT_EQ(events[2]->getName(), "late");
}

TEST_F(SkeletonTest, EventWholeNumbersBeyondIntAreHeldInRange)
{
    BinaryReader reader;
    std::unique_ptr<SkeletonData> data(reader.readSkeletonData(
        "{\"bones\": [{\"name\": \"a\"}], \"animations\": [{\"name\": \"x\", \"duration\": 1, \"events\": ["
        "{\"name\": \"up\", \"time\": 0.1, \"int\": 1e300}, {\"name\": \"down\", \"time\": 0.2, \"int\": -1e20}]}]}"));
    ASSERT_NE(data, nullptr) << reader.getError();
    const Animation* animation = data->findAnimation("x");
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->getEvents().size(), 2u);
    // Converting 1e300 straight to int would be undefined behaviour; the reader has to hold such
    // values at the nearest limit, whether positive or negative.
    EXPECT_EQ(animation->getEvents()[0]->getIntValue(), INT_MAX);
    EXPECT_EQ(animation->getEvents()[1]->getIntValue(), INT_MIN);
}

TEST_F(SkeletonTest, ALongStepReplaysEveryLoop)
{
    ProbeSkeleton* node = load(
        SkeletonBuilder().animation(SkeletonAnim("spin", 0.5f).event("zero", 0).event("x", 0.1f).event("end", 0.5f)));
    node->setAnimation(0, "spin", true);
    log.clear();
    // 1.6 s is three loops of 0.5 and 0.1 of a fourth, so each full loop gives its four lines and
    // the fourth loop gives zero and, just due at 0.1, x.
    node->update(1.6f);
    const Log loop = {"event spin zero", "event spin x", "event spin end", "complete spin"};
    Log expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), loop.begin(), loop.end());
    expected.push_back("event spin zero");
    expected.push_back("event spin x");
    EXPECT_EQ(log, expected);
    log.clear();
    node->update(0.4f); // 1.6 -> 2.0: the next loop's time-0 event is due at 2.0 too
    EXPECT_EQ(log, (Log{"event spin end", "complete spin", "event spin zero"}));
}

TEST_F(SkeletonTest, AFinishedOneShotHoldsItsLastPoseAndCompletesOnce)
{
    ProbeSkeleton* node = load(SkeletonBuilder()
                                   .bone(SkeletonBone("root"))
                                   .animation(SkeletonAnim("raise", 1).rotate("root", 0, 0).rotate("root", 1, 90)));
    node->setAnimation(0, "raise", false);
    // Halfway through, the pose is 45. Five more steps bring the track time to 3.0: it runs on
    // past the end while the pose stays at 90 and complete is not fired again.
    node->update(0.5f);
    EXPECT_NEAR(node->findBone("root")->rotation, 45, 1e-4);
    for (int i = 0; i < 5; ++i)
        node->update(0.5f);
    EXPECT_EQ(log, (Log{"start raise", "complete raise"}));
    EXPECT_NEAR(node->findBone("root")->rotation, 90, 1e-4);
    ASSERT_NE(node->getCurrent(0), nullptr);
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 3.0, 1e-5);
    EXPECT_TRUE(node->getCurrent(0)->isComplete());
}

// A loop between its events steps quietly from frame to frame: its entry still answers with
// its time and takes a new speed or an end of looping at once.
TEST_F(SkeletonTest, AQuietLoopAnswersAndTakesChangesAtOnce)
{
    ProbeSkeleton* node = loadRunning(SkeletonBuilder()
                                          .bone(SkeletonBone("root"))
                                          .animation(SkeletonAnim("spin", 1).rotate("root", 0, 0).rotate("root", 1, 90)));
    TrackEntry* entry = node->setAnimation(0, "spin", true);
    // The turn is 90 degrees a second, so 0.4 s gives 36. At double speed one frame of 0.1 adds
    // 0.2, giving 0.6 and 54.
    host.step(4, 0.1f);
    EXPECT_NEAR(entry->getTrackTime(), 0.4, 1e-5);
    EXPECT_NEAR(entry->getAnimationTime(), 0.4, 1e-5);
    EXPECT_NEAR(node->findBone("root")->rotation, 36, 1e-3);

    entry->setTimeScale(2);
    host.step(1, 0.1f);
    EXPECT_NEAR(entry->getTrackTime(), 0.6, 1e-5);
    EXPECT_NEAR(node->findBone("root")->rotation, 54, 1e-3);

    // At speed 2 five frames add 1.0, from 0.6 to 1.6. With looping off the entry passes its end
    // at 1.0 once, so there is one complete line and the pose holds at 90 instead of starting
    // again.
    entry->setLoop(false);
    host.step(5, 0.1f);
    EXPECT_NEAR(entry->getTrackTime(), 1.6, 1e-5);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_NEAR(node->findBone("root")->rotation, 90, 1e-3);
    EXPECT_EQ(log, (Log{"start spin", "complete spin"}));

    TrackEntry* next = node->setAnimation(0, "spin", true);
    host.step(3, 0.1f);
    EXPECT_NEAR(next->getTrackTime(), 0.3, 1e-5);
    EXPECT_NEAR(node->findBone("root")->rotation, 27, 1e-3);
}

TEST_F(SkeletonTest, TimeZeroEventsFireOnUpdateZeroOncePerStart)
{
    ProbeSkeleton* node = load(SkeletonBuilder()
                                   .bone(SkeletonBone("root"))
                                   .animation(SkeletonAnim("hit", 1)
                                                  .event("begin", 0)
                                                  .event("middle", 0.5f)
                                                  .rotate("root", 0, 30)
                                                  .rotate("root", 1, 60)));
    ASSERT_NE(node->setAnimation(0, "hit", false), nullptr);
    EXPECT_EQ(log, Log{"start hit"});
    EXPECT_NEAR(node->findBone("root")->rotation, 0, 1e-5); // not posed before an update
    // A step of 0 still poses the skeleton and fires what is due at time 0; the second one shows
    // that the event is not given twice. Setting the animation again makes a new entry, which
    // fires it once more.
    node->update(0);
    node->update(0);
    EXPECT_EQ(log, (Log{"start hit", "event hit begin"}));
    EXPECT_NEAR(node->findBone("root")->rotation, 30, 1e-5);
    node->setAnimation(0, "hit", false);
    node->update(0);
    EXPECT_EQ(log.back(), "event hit begin");
}

TEST_F(SkeletonTest, EntriesSetDuringAFrameFirstMoveInTheNext)
{
    ProbeSkeleton* node = loadRunning(introIdle());
    node->setAnimation(0, "intro", false);
    host.step(1, 0.1f); // set between frames: moves in the first frame
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 0.1f);

    TrackEntry* replaced = nullptr;
    // The listener runs inside the node's update. At 0.55 intro is 0.05 past its end, but the
    // entry set here does not receive that remainder, unlike one queued with addAnimation: it
    // stays at 0 until the next frame.
    node->setCompleteListener([&](TrackEntry* entry) {
        if (entry->getTrackIndex() == 0 && entry->getAnimationName() == "intro")
            replaced = node->setAnimation(0, "idle", true);
    });
    host.step(1, 0.45f); // intro completes at 0.5; idle is set in this frame
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(node->getCurrent(0), replaced);
    EXPECT_FLOAT_EQ(replaced->getTrackTime(), 0.0f);
    host.step(1, 0.2f);
    EXPECT_FLOAT_EQ(replaced->getTrackTime(), 0.2f);

    // An entry set by another part of the same frame before the node's update waits too.
    int target = 0;
    bool done = false;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Priority -100 puts this before the node's own update, which is the case to test: the entry
    // exists when the node is updated and must still wait. done limits it to a single frame. The
    // address of target only serves as a key, and the callback holds references to locals, so it
    // has to be unscheduled before they go.
    scheduler->scheduleUpdate(&target, -100, false, [&](float) {
        if (!done)
            node->setAnimation(1, "intro", false);
        done = true;
    });
    host.step(1, 0.1f);
    ASSERT_NE(node->getCurrent(1), nullptr);
    EXPECT_FLOAT_EQ(node->getCurrent(1)->getTrackTime(), 0.0f);
    host.step(1, 0.1f);
    EXPECT_FLOAT_EQ(node->getCurrent(1)->getTrackTime(), 0.1f);
    scheduler->unscheduleUpdate(&target);
}

TEST_F(SkeletonTest, ListenerRemovingTheNodeStillGetsTheQueuedCallbacks)
{
    // With 0.05 the removal falls in a small step and nothing later is delivered; with 2.6 one
    // step has already queued the callbacks of the whole sequence, and those must still arrive
    // before the node is destroyed.
    for (float dt : {0.05f, 2.6f}) {
        SCOPED_TRACE(dt);
        log.clear();
        bool destroyed = false;
        ProbeSkeleton* node = loadRunning(introIdle());
        node->destroyed = &destroyed;
        node->setEventListener([&](TrackEntry*, Event* e) {
            if (e->getName() == "a")
                node->removeFromParent();
        });
        node->setAnimation(0, "intro", false);
        node->addAnimation(0, "idle", true, 0);
        host.step(int(2.6f / dt + 0.5f), dt);
        EXPECT_TRUE(destroyed);
        Log expected = {"start intro", "event intro a"};
        if (dt > 1) // the step that removed it had queued the rest
            expected.insert(expected.end(), {"complete intro", "interrupt intro", "end intro", "dispose intro",
                                             "start idle", "event idle tick", "complete idle", "event idle tick",
                                             "complete idle"});
        EXPECT_EQ(log, expected);
    }
}

TEST_F(SkeletonTest, ListenersMayClearTracksMidStep)
{
    ProbeSkeleton* node = loadRunning(introIdle());
    node->setAnimation(0, "idle", true);
    node->setAnimation(1, "intro", false);
    // The clear comes from the first complete of track 0, while later callbacks of the step are
    // still waiting. The second complete clears once more, and that must add no further lines.
    // Cleared entries get end and dispose but, unlike replaced ones, no interrupt.
    node->setCompleteListener([&](TrackEntry* entry) {
        if (entry->getTrackIndex() == 0)
            node->clearTracks();
    });
    log.clear();
    host.step(1, 2.2f);
    // Track 0 and 1 callbacks of the step were queued before the clear; the clear follows them.
    EXPECT_EQ(log, (Log{"event idle tick", "complete idle", "event idle tick", "complete idle", "1:event intro a",
                        "1:complete intro", "end idle", "dispose idle", "1:end intro", "1:dispose intro"}));
    EXPECT_EQ(node->getCurrent(0), nullptr);
    EXPECT_EQ(node->getCurrent(1), nullptr);
    log.clear();
    host.step(3, 0.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(SkeletonTest, SetAnimationAndClearTrackEndAndDisposeEntries)
{
    ProbeSkeleton* node = load(introIdle());
    node->setAnimation(0, "intro", false);
    node->addAnimation(0, "idle", true, 0);
    node->addAnimation(0, "intro", false, 0);
    // Two entries are still waiting when this call replaces the track. The playing intro gets
    // interrupt, end and dispose; the waiting ones have not started, so they get dispose alone;
    // the new start comes last.
    node->setAnimation(0, "idle", true);
    EXPECT_EQ(log, (Log{"start intro", "interrupt intro", "end intro", "dispose intro", "dispose idle",
                        "dispose intro", "start idle"}));
    log.clear();
    node->clearTrack(0);
    EXPECT_EQ(log, (Log{"end idle", "dispose idle"}));
    EXPECT_EQ(node->getCurrent(0), nullptr);
    node->clearTrack(5); // nothing there
    EXPECT_EQ(node->getCurrent(7), nullptr);
}

TEST_F(SkeletonTest, QueuedEntryStartsAtItsDelay)
{
    // intro here is a 1 s one-shot; frames of 0.05 s.
    struct Case {
        const char* name;
        // Above 0 it counts from the start of the previous entry, at 0 or below from its end. With
        // a 1 s intro, -0.25 means 0.75, and -3 would lie before the start and is held at 0.
        float delay;
        double startsAt;
    };
    const Case cases[] = {
        {"positive: after the previous start", 0.3f, 0.3},
        {"zero: at the end", 0, 1.0},
        {"negative: before the end", -0.25f, 0.75},
        {"after a held end", 1.5f, 1.5},
        {"negative beyond the start", -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        ProbeSkeleton* node = loadRunning(SkeletonBuilder()
                                              .animation(SkeletonAnim("intro", 1).event("mark", 0.9f))
                                              .animation(SkeletonAnim("idle", 1)));
        node->setAnimation(0, "intro", false);
        TrackEntry* queued = node->addAnimation(0, "idle", true, c.delay);
        ASSERT_NE(queued, nullptr);
        EXPECT_EQ(node->getCurrent(0)->getNext(), queued);
        int frames = 0;
        while (node->getCurrent(0) != queued && frames < 100) {
            host.step(1, 0.05f);
            ++frames;
        }
        // The handover can only happen in a step, so the count is rounded up and is at least 1:
        // 0.3 takes 6 frames of 0.05, while a start at 0 still takes 1. The 1e-6 keeps a quotient
        // a hair above a whole number from adding a frame.
        int expectedFrames = std::max(1, int(std::ceil(c.startsAt / 0.05 - 1e-6)));
        EXPECT_EQ(frames, expectedFrames);
        EXPECT_NEAR(queued->getTrackTime(), frames * 0.05 - c.startsAt, 1e-4);
        // Intro stops playing when idle takes over, so its event at 0.9 is heard only if the start
        // lies at or after that: yes for 1.0 and 1.5, no for 0.3, 0.75 and 0.
        bool marked = c.startsAt >= 0.9;
        EXPECT_EQ(std::count(log.begin(), log.end(), "event intro mark"), marked ? 1 : 0);
        // The cases share the host and the log; a node left in the scene would go on writing into
        // the next case's log.
        node->removeFromParent();
    }
}

TEST_F(SkeletonTest, PositiveDelayCountsFromThePreviousQueuedStart)
{
    ProbeSkeleton* node = load(SkeletonBuilder()
                                   .animation(SkeletonAnim("a", 1))
                                   .animation(SkeletonAnim("b", 1))
                                   .animation(SkeletonAnim("c", 1)));
    node->setAnimation(0, "a", false);
    node->addAnimation(0, "b", false, 0);   // at 1.0
    node->addAnimation(0, "c", false, 0.4f); // 0.4 after b started: 1.4
    node->update(1.2f);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "b");
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 0.2, 1e-5);
    node->update(0.3f);
    EXPECT_EQ(node->getCurrent(0)->getAnimationName(), "c");
    EXPECT_NEAR(node->getCurrent(0)->getTrackTime(), 0.1, 1e-5);
}

TEST_F(SkeletonTest, AddAnimationOnAnEmptyTrackStartsNowAndPlaysAfterItsDelay)
{
    ProbeSkeleton* node = load(SkeletonBuilder().animation(SkeletonAnim("a", 1).event("zero", 0)));
    TrackEntry* entry = node->addAnimation(2, "a", false, 0.5f);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(log, Log{"2:start a"});
    // The start is reported at once, but the delay is used up before the entry moves: 0.4 of the
    // 0.5 leaves the time at 0 and even the event at time 0 unheard. After 0.2 more the entry is
    // at 0.1.
    node->update(0.4f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    node->update(0.2f);
    EXPECT_EQ(log, (Log{"2:start a", "2:event a zero"}));
    EXPECT_NEAR(entry->getTrackTime(), 0.1, 1e-5);
}

TEST_F(SkeletonTest, TimeScaleZeroFreezesTheFirstPose)
{
    ProbeSkeleton* node = loadRunning(SkeletonBuilder()
                                          .bone(SkeletonBone("root").rotation(10))
                                          .animation(SkeletonAnim("turn", 1)
                                                         .event("zero", 0)
                                                         .rotate("root", 0, 5)
                                                         .rotate("root", 1, 95)));
    // A scale of 0 stops time but not posing: the frames still apply the first key and fire the
    // event at 0 once. Keys are added to the setup rotation, so 10 + 5 gives 15, and later, at
    // 0.5, the key value of 50 gives 60.
    node->setTimeScale(0);
    node->setAnimation(0, "turn", true);
    host.step(10, 0.1f);
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 0);
    EXPECT_NEAR(node->findBone("root")->rotation, 15, 1e-4);
    EXPECT_EQ(log, (Log{"start turn", "event turn zero"}));
    node->setTimeScale(2);
    host.step(1, 0.25f);
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 0.5f);
    EXPECT_NEAR(node->findBone("root")->rotation, 60, 1e-4);
}

TEST_F(SkeletonTest, UnknownAnimationGivesNullAndIsLogged)
{
    ProbeSkeleton* node = load(introIdle());
    LogLines lines;
    EXPECT_EQ(node->setAnimation(0, "jump", false), nullptr);
    EXPECT_EQ(node->addAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(lines.count("animation 'jump' not found"), 1);
    EXPECT_EQ(lines.count("animation 'fly' not found"), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getCurrent(0), nullptr);
}

// --- pose ---

TEST_F(SkeletonTest, SkinsAndAttachmentsSwitch)
{
    ProbeSkeleton* node = load(SkeletonBuilder()
                                   .slot(SkeletonSlot("body", "root").attachment("body").color(10, 20, 30, 255))
                                   .slot(SkeletonSlot("hat", "root"))
                                   .skin("default", "body", {"body", "body_hit"})
                                   .skin("default", "hat", {"cap"})
                                   .skin("gold", "body", {"body"}));
    const SkeletonData* data = node->getSkeletonData();
    int body = data->findSlotIndex("body");
    Slot* slot = node->findSlot("body");
    EXPECT_EQ(slot->getAttachment(), data->getDefaultSkin()->getAttachment(body, "body"));

    // Changing the skin swaps the shown attachment for the one of the same name in the new skin.
    // An unknown skin returns false and leaves the slot as it was.
    EXPECT_TRUE(node->setSkin("gold"));
    EXPECT_EQ(slot->getAttachment(), data->findSkin("gold")->getAttachment(body, "body"));
    EXPECT_FALSE(node->setSkin("silver"));
    EXPECT_EQ(slot->getAttachment(), data->findSkin("gold")->getAttachment(body, "body"));

    EXPECT_TRUE(node->setAttachment("body", "body_hit")); // from the default skin
    EXPECT_EQ(slot->getAttachment()->getName(), "body_hit");
    EXPECT_TRUE(node->setAttachment("hat", "cap"));
    EXPECT_FALSE(node->setAttachment("body", "wings"));
    EXPECT_FALSE(node->setAttachment("tail", "body"));
    // An empty name is a valid request that clears the slot, unlike an unknown attachment or slot,
    // which is refused.
    EXPECT_TRUE(node->setAttachment("hat", ""));
    EXPECT_EQ(node->findSlot("hat")->getAttachment(), nullptr);

    // The setup pose restores the colour and also replaces body_hit by the setup attachment,
    // looked up in the skin now set, gold, rather than in the default one.
    slot->color = Color4F(1, 1, 1, 0.5f);
    node->setSlotsToSetupPose();
    EXPECT_EQ(slot->getAttachment(), data->findSkin("gold")->getAttachment(body, "body"));
    EXPECT_EQ(slot->getColor4B(), Color4B(10, 20, 30, 255));
}

TEST_F(SkeletonTest, FindBoneGivesWorldValuesOfAChain)
{
    SkeletonBuilder builder = SkeletonBuilder()
                                  .bone(SkeletonBone("root").at(10, 20).rotation(90))
                                  .bone(SkeletonBone("arm").parent("root").at(5, 0).scale(2, 1).length(4))
                                  .bone(SkeletonBone("hand").parent("arm").at(3, 0).rotation(45))
                                  .animation(SkeletonAnim("straighten", 1).rotate("root", 0, -90));
    ProbeSkeleton* node = load(builder);
    Bone* arm = node->findBone("arm");
    Bone* hand = node->findBone("hand");
    ASSERT_TRUE(arm && hand);
    EXPECT_EQ(arm->getParent(), node->findBone("root"));
    EXPECT_EQ(hand->getParent(), arm);
    EXPECT_FLOAT_EQ(arm->getLength(), 4);
    const float h = std::sqrt(0.5f);
    struct Expect {
        Bone* bone;
        float x, y, a, b, c, d, rotation, scaleX, scaleY;
    };
    // A and C are the world direction of the bone's x axis, B and D that of its y axis. The root's
    // 90 degrees turn the arm's offset (5, 0) into (0, 5), so it lands on (10, 25). The arm's x
    // scale of 2 makes the hand's offset 6, giving (10, 31), and also skews the hand, which is why
    // its rotation is 116.57 and not 135.
    const Expect expected[] = {
        {arm, 10, 25, 0, -1, 2, 0, 90, 2, 1},
        {hand, 10, 31, -h, -h, 2 * h, -2 * h, 116.56505f, std::sqrt(2.5f), std::sqrt(2.5f)},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.bone->getName());
        EXPECT_NEAR(e.bone->getWorldX(), e.x, 1e-4);
        EXPECT_NEAR(e.bone->getWorldY(), e.y, 1e-4);
        EXPECT_NEAR(e.bone->getA(), e.a, 1e-5);
        EXPECT_NEAR(e.bone->getB(), e.b, 1e-5);
        EXPECT_NEAR(e.bone->getC(), e.c, 1e-5);
        EXPECT_NEAR(e.bone->getD(), e.d, 1e-5);
        EXPECT_NEAR(e.bone->getWorldRotationX(), e.rotation, 1e-3);
        EXPECT_NEAR(e.bone->getWorldScaleX(), e.scaleX, 1e-5);
        EXPECT_NEAR(e.bone->getWorldScaleY(), e.scaleY, 1e-5);
    }

    // The pose moves the children; the setup pose brings them back.
    node->setAnimation(0, "straighten", false);
    node->update(0);
    EXPECT_NEAR(arm->getWorldX(), 15, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 20, 1e-4);
    EXPECT_NEAR(hand->getWorldRotationX(), 26.56505f, 1e-3); // atan2(1, 2): the arm's x scale is 2
    node->clearTracks();
    // Clearing the tracks leaves the bones where they are; this call puts them back, and the world
    // values must agree as soon as they are read, without another update.
    node->setBonesToSetupPose();
    EXPECT_NEAR(arm->getWorldX(), 10, 1e-4);
    EXPECT_NEAR(arm->getWorldY(), 25, 1e-4);

    // The reader's scale multiplies positions and lengths.
    JsonReader reader(2.0f);
    std::unique_ptr<SkeletonData> data(reader.readSkeletonData(builder.json()));
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    // At scale 2 the root sits at (20, 40) and the arm's offset becomes 10, hence (20, 50). The
    // root's rotation of 90 stays as it is.
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldX(), 20, 1e-4);
    EXPECT_NEAR(skeleton.findBone("arm")->getWorldY(), 50, 1e-4);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->getLength(), 8);
}

// The world values follow bones set by hand, their parents' too, at the next world update.
TEST_F(SkeletonTest, BonesSetByHandReachTheirWorldAndTheirChildrensAtTheNextUpdate)
{
    JsonReader reader;
    std::unique_ptr<SkeletonData> data(reader.readSkeletonData(SkeletonBuilder()
                                                                    .bone(SkeletonBone("root").at(10, 20))
                                                                    .bone(SkeletonBone("arm").parent("root").at(5, 0))
                                                                    .bone(SkeletonBone("hand").parent("arm").at(3, 0))
                                                                    .json()));
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    Bone* root = skeleton.findBone("root");
    Bone* arm = skeleton.findBone("arm");
    Bone* hand = skeleton.findBone("hand");
    struct Change {
        const char* what;
        std::function<void()> change;
        float armX, armY, handX, handY;
    };
    // Rows build on each other, since the bones keep what earlier rows set, so their order is part
    // of the expected values. In the fifth the root is at (10, 0), turned by 90 and stretched by
    // 2: the arm's 6 becomes 12, and the hand adds 3 times 2 for 18.
    const Change changes[] = {
        {"the setup pose", [] {}, 15, 20, 18, 20},
        {"the root turned", [&] { root->rotation = 90; }, 10, 25, 10, 28},
        {"the arm moved out", [&] { arm->x = 6; }, 10, 26, 10, 29},
        {"nothing changed", [] {}, 10, 26, 10, 29},
        {"the root moved and scaled", [&] { root->y = 0; root->scaleX = 2; }, 10, 12, 10, 18},
        {"the hand alone", [&] { hand->x = -1; }, 10, 12, 10, 10},
        {"back to the setup pose", [&] { skeleton.setBonesToSetupPose(); }, 15, 20, 18, 20},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        skeleton.updateWorldTransform();
        EXPECT_NEAR(arm->getWorldX(), c.armX, 1e-4);
        EXPECT_NEAR(arm->getWorldY(), c.armY, 1e-4);
        EXPECT_NEAR(hand->getWorldX(), c.handX, 1e-4);
        EXPECT_NEAR(hand->getWorldY(), c.handY, 1e-4);
    }
    // One bone at a time: a child updated before its parent keeps the parent's old world.
    root->x = 0;
    arm->updateWorldTransform();
    EXPECT_NEAR(arm->getWorldX(), 15, 1e-4);
    root->updateWorldTransform();
    arm->updateWorldTransform();
    hand->updateWorldTransform();
    EXPECT_NEAR(arm->getWorldX(), 5, 1e-4);
    EXPECT_NEAR(hand->getWorldX(), 8, 1e-4);
}

// A node playing an animation that keys nothing still carries bones set by hand (on bones
// however handed out) to their world, and the children's, at its next frame; after a keyed
// pose the bones hold that pose's world.
TEST_F(SkeletonTest, BonesSetByHandReachTheirWorldUnderAnAnimationThatKeysNothing)
{
    const SkeletonBuilder builder = SkeletonBuilder()
                                        .bone(SkeletonBone("root").at(10, 20))
                                        .bone(SkeletonBone("arm").parent("root").at(5, 0))
                                        .slot(SkeletonSlot("hand", "arm"))
                                        .animation(SkeletonAnim("still", 1))
                                        .animation(SkeletonAnim("turn", 1).rotate("root", 0, 90));
    // Three ways to reach the arm's bone; one that did not make the node watch for writes would
    // leave the world values stale in the frames below.
    struct Way {
        const char* name;
        std::function<Bone*(SkeletonAnimation*)> arm;
    } ways[] = {
        {"findBone", [](SkeletonAnimation* n) { return n->findBone("arm"); }},
        {"getSkeleton", [](SkeletonAnimation* n) { return n->getSkeleton()->getBones()[1]; }},
        {"findSlot", [](SkeletonAnimation* n) { return &n->findSlot("hand")->getBone(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ProbeSkeleton* node = loadRunning(builder);
        node->setAnimation(0, "still", true);
        host.step(3, 0.25f);
        // The bone is fetched once and its parent is written twice, a frame apart, with no further
        // call on the node in between. So handing a bone out must count for later frames too, not
        // only for the next one.
        const Bone& arm = *way.arm(node);
        Bone* root = arm.getParent();
        ASSERT_TRUE(root);
        root->x = 0;
        host.step(1, 0.25f);
        EXPECT_NEAR(root->getWorldX(), 0, 1e-4);
        EXPECT_NEAR(arm.getWorldX(), 5, 1e-4);
        root->rotation = 90;
        host.step(1, 0.25f);
        EXPECT_NEAR(arm.getWorldX(), 0, 1e-4);
        EXPECT_NEAR(arm.getWorldY(), 25, 1e-4);
        node->removeFromParent();
    }
    ProbeSkeleton* node = loadRunning(builder);
    // turn keys the root at 90 from time 0. still keys nothing, so it does not undo the turn: the
    // arm stays at (10, 25), where the root's 90 degrees put its offset of 5.
    node->setAnimation(0, "turn", false);
    host.step(2, 0.25f);
    node->setAnimation(0, "still", true);
    host.step(3, 0.25f);
    const Bone& arm = *node->getSkeleton()->getBones().back();
    EXPECT_NEAR(arm.getWorldX(), 10, 1e-4);
    EXPECT_NEAR(arm.getWorldY(), 25, 1e-4);
}

// Hidden by a move under a hidden parent (no visibility of its own changed), a skeleton's bones
// kept from a read hold that read's pose until the next read.
TEST_F(SkeletonTest, AKeptBoneHoldsWhileItsSkeletonIsMovedUnderAHiddenParent)
{
    ProbeSkeleton* node = loadRunning(SkeletonBuilder().bone(SkeletonBone("root")).animation(
        SkeletonAnim("turn", 1).rotate("root", 0, 0).rotate("root", 1, 90)));
    node->setAnimation(0, "turn", true);
    // Steps of 0.0625 are exact in binary, so 6 of them give 0.375 s and 33.75 degrees with no
    // rounding built up.
    host.step(6, 0.0625f);
    Bone* root = node->findBone("root");
    EXPECT_NEAR(root->rotation, 33.75f, 1e-4); // posed every frame on screen
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    host.add(hiddenParent);
    // The extra reference keeps the node alive between the two parents, as removal gives up the
    // one the scene held; release pairs with it once the new parent has the node.
    node->retain();
    node->removeFromParentAndCleanup(true);
    hiddenParent->addChild(node);
    node->release();
    host.step(4, 0.0625f);
    // This check has to come before findBone: root is the same bone, and the read brings it from
    // 33.75 to the pose at 0.625 s, 56.25. Time went on while hidden; only the posing was put off.
    EXPECT_NEAR(root->rotation, 33.75f, 1e-4);
    EXPECT_NEAR(node->findBone("root")->rotation, 56.25f, 1e-4); // the read poses it
    node->retain();
    node->removeFromParentAndCleanup(true);
    host.add(node);
    node->release();
    host.step(2, 0.0625f);
    EXPECT_NEAR(root->rotation, 67.5f, 1e-4); // on screen again: posed every frame
}

TEST_F(SkeletonTest, KeysPoseBonesAndSlotsLinearly)
{
    ProbeSkeleton* node = load(SkeletonBuilder()
                                   .bone(SkeletonBone("root").at(1, 2).scale(2, 2))
                                   .slot(SkeletonSlot("body", "root").attachment("a"))
                                   .skin("default", "body", {"a", "b"})
                                   .animation(SkeletonAnim("move", 2)
                                                  .translate("root", 0, 0, 0)
                                                  .translate("root", 2, 10, -20)
                                                  .scale("root", 1, 1, 1)
                                                  .scale("root", 2, 3, 0.5f)
                                                  .color("body", 0, 255, 255, 255, 255)
                                                  .color("body", 2, 55, 255, 255, 55)
                                                  .attachment("body", 1, "b")
                                                  .attachment("body", 1.5f, "")));
    node->setAnimation(0, "move", false);
    struct Sample {
        float time, x, y, scaleX, scaleY;
        int red, alpha;
        const char* attachment;
    };
    // Translation adds to the setup value and scale multiplies it: at 0.5 x is 1 + 2.5, and at 1.5
    // the scale keys give 2 and 0.75, times 2 from the setup. Before the first scale key at 1 the
    // setup scale holds. Colours blend, so 255 to 55 is 205 after a quarter, but attachments
    // switch at their key, and the empty name empties the slot.
    const Sample samples[] = {
        {0.5f, 3.5f, -3, 2, 2, 205, 205, "a"},
        {1.0f, 6, -8, 2, 2, 155, 155, "b"},
        {1.5f, 8.5f, -13, 4, 1.5f, 105, 105, ""},
        {2.0f, 11, -18, 6, 1, 55, 55, ""},
    };
    float now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        node->update(s.time - now);
        now = s.time;
        Bone* root = node->findBone("root");
        EXPECT_NEAR(root->x, s.x, 1e-4);
        EXPECT_NEAR(root->y, s.y, 1e-4);
        EXPECT_NEAR(root->scaleX, s.scaleX, 1e-4);
        EXPECT_NEAR(root->scaleY, s.scaleY, 1e-4);
        Slot* body = node->findSlot("body");
        EXPECT_EQ(body->getColor4B().r, s.red);
        EXPECT_EQ(body->getColor4B().a, s.alpha);
        EXPECT_EQ(body->getAttachment() ? body->getAttachment()->getName() : "", s.attachment);
    }
}

TEST_F(SkeletonTest, DebugDrawingRunsDuringTheVisitWhenAFlagIsOn)
{
    ProbeSkeleton* node = loadRunning(SkeletonBuilder()
                                          .bone(SkeletonBone("root"))
                                          .bone(SkeletonBone("arm").parent("root").length(10))
                                          .slot(SkeletonSlot("body", "root").attachment("body"))
                                          .skin("default", "body", {"body"}));
    node->setPosition(100, 50);
    host.step(1);
    EXPECT_TRUE(node->debugFlags.empty());
    node->setDebugBonesEnabled(true);
    node->setDebugSlotsEnabled(true);
    host.step(1);
    EXPECT_EQ(node->debugFlags, std::vector<uint32_t>{DebugFlag_Slots | DebugFlag_Bones});
    const DebugRenderer& renderer = node->getDebugRenderer();
    ASSERT_EQ(renderer.getLines().size(), 2u);
    EXPECT_EQ(renderer.getLines()[1].from, Vec2(100, 50));
    EXPECT_EQ(renderer.getLines()[1].to, Vec2(110, 50));
    EXPECT_EQ(renderer.getPoints().size(), 1u);
    node->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(node->getBlendFunc(), BlendFunc::ADDITIVE);
}

} // namespace

// --- resting frames ---

namespace {

// Logs each callback with the frame it came in.
class FrameProbe : public SkeletonAnimation {
public:
    static FrameProbe* create(SkeletonData* data, Log* log)
    {
        auto* node = new FrameProbe();
        node->m_log = log;
        node->initWithData(data, false);
        node->autorelease();
        return node;
    }
    void onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event) override
    {
        // The line starts with the director's frame count, so two logs are equal only if each
        // callback came in the same frame in both.
        std::string line = std::to_string(Director::getInstance()->getTotalFrames()) + " " + typeName(type) + " " +
                           entry->getAnimationName();
        if (event)
            line += " " + event->getName();
        m_log->push_back(line);
        SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    }
    // These read the members directly, since a public call such as getSkeleton hands out the bones
    // and would itself end the resting that is being observed.
    bool resting() const { return m_resting; }
    bool skipping() const { return m_skipping; }
    // Changes with every frame that calls a resting node (a step held or a rest begun).
    std::pair<uint32_t, double> restMark() const { return {m_owedSteps, m_restLeft}; }
    // The root's world value as the last pose left it (reading it poses nothing).
    float posedRootA() const { return m_skeleton->getBones()[0]->getA(); }

private:
    Log* m_log = nullptr;
};

// rests and skips are expected outcomes, not settings: they are compared with what was seen over
// the whole run, so a case whose node stops resting by accident fails even when its callbacks are
// right.
struct RestCase {
    const char* name;
    bool hidden;
    const char* animation;
    std::vector<float> dts; // repeated
    std::function<void(FrameProbe*, Animation*, Node* parent)> change; // at frame 70
    bool rests;
    bool skips = false; // the scheduler skips some of its frames (not calling the node)
};

void noChange(FrameProbe*, Animation*, Node*) {}

// 1/60 for 75 frames (a skip runs at frame 70), then 1/30 for 5.
std::vector<float> skipThenLonger()
{
    // The longer frames arrive while a skip is under way, so a skip planned for frames of 1/60 has
    // to notice them. The test repeats the 80 values, so the short frames return at frame 80 and
    // the long ones at 155.
    std::vector<float> dts(75, 1.0f / 60);
    dts.resize(80, 1.0f / 30);
    return dts;
}

} // namespace

class SkeletonRestTest : public SkeletonTest, public ::testing::WithParamInterface<RestCase> {};

// A node that may rest against one that never does (its bones are handed out): the same
// callbacks in the same frames, the same times and pose, whatever happens mid-rest.
TEST_P(SkeletonRestTest, RestingChangesNoCallbackTimeOrPose)
{
    const RestCase& c = GetParam();
    std::unique_ptr<SkeletonData> data = loadData(
        SkeletonBuilder()
            .bone(SkeletonBone("root"))
            .animation(SkeletonAnim("idle", 1.0f).event("tick", 0.5f))
            .animation(SkeletonAnim("turn", 1.0f).event("half", 0.5f).rotate("root", 0, 0).rotate("root", 1, 90))
            .animation(SkeletonAnim("intro", 0.5f).event("a", 0.25f))
            .animation(SkeletonAnim("still", 0.8f)),
        "rest");
    ASSERT_TRUE(data);
    Log restLog, awakeLog;
    // Both nodes play from the same data, so a change to the animation reaches both. In
    // animation_shortened the change therefore runs twice on one object, which gives the same as
    // once because it sets a fixed duration.
    FrameProbe* nodes[2] = {FrameProbe::create(data.get(), &restLog), FrameProbe::create(data.get(), &awakeLog)};
    Node* parents[2];
    for (int i = 0; i < 2; ++i) {
        parents[i] = Node::create();
        parents[i]->setVisible(!c.hidden);
        parents[i]->addChild(nodes[i]);
        host.add(parents[i]);
        nodes[i]->setAnimation(0, c.animation, true);
    }
    // The result is not needed. The call hands out the bones, which might then be written at any
    // time, and that alone keeps this node from resting.
    nodes[1]->getSkeleton();
    bool rested = false;
    bool skipped = false;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 70)
            for (int i = 0; i < 2; ++i)
                c.change(nodes[i], data->findAnimation(c.animation), parents[i]);
        const bool wasSkipping = nodes[0]->skipping();
        // Taken before the step: if the node was skipping both before and after it and the mark
        // did not move, the scheduler left the node out of that frame. A mark that moved means the
        // node was called, to hold a step or to begin a rest.
        const std::pair<uint32_t, double> mark = nodes[0]->restMark();
        host.step(1, c.dts[frame % c.dts.size()]);
        rested = rested || nodes[0]->resting();
        skipped = skipped || (wasSkipping && nodes[0]->skipping() && nodes[0]->restMark() == mark);
        if (!c.hidden) { // shown, both are posed every frame
            // posedRootA is used because getSkeleton would keep the first node awake. Hidden nodes
            // are left out, as their pose may lag until it is read.
            EXPECT_EQ(nodes[0]->posedRootA(), nodes[1]->posedRootA()) << "frame " << frame;
        }
        EXPECT_FALSE(nodes[1]->resting());
    }
    EXPECT_EQ(rested, c.rests);
    EXPECT_EQ(skipped, c.skips);
    EXPECT_EQ(restLog, awakeLog);
    EXPECT_GE(restLog.size(), 4u);
    for (int track = 0; track < 2; ++track) {
        TrackEntry* rest = nodes[0]->getCurrent(track);
        TrackEntry* awake = nodes[1]->getCurrent(track);
        ASSERT_EQ(rest == nullptr, awake == nullptr);
        if (rest) {
            // Compared exactly, not within a tolerance. Steps held back during a rest must add up
            // to the very value that stepping frame by frame gives, or later events could drift
            // into another frame.
            EXPECT_EQ(rest->getTrackTime(), awake->getTrackTime());
        }
    }
    // Reads through findBone, which brings a hidden node's pose up to date first; the comparison
    // thus also covers nodes that were not posed during the run.
    EXPECT_EQ(nodes[0]->findBone("root")->rotation, nodes[1]->findBone("root")->rotation);
    EXPECT_EQ(nodes[0]->findBone("root")->getA(), nodes[1]->findBone("root")->getA());
}

// The flags after the change say what is expected: rests, then skips. A shown loop that keys bones
// does neither, as it has a new pose in each frame. Hidden, it rests but is not expected to be
// skipped, and the same goes for varying frame lengths; steady frames with an animation that keys
// nothing allow skipping too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonRestTest,
    ::testing::Values(
        RestCase{"hidden_loop", true, "idle", {1.0f / 60}, noChange, true, true},
        RestCase{"shown_loop_keying_nothing", false, "idle", {1.0f / 60}, noChange, true, true},
        RestCase{"shown_loop_keying_bones", false, "turn", {1.0f / 60}, noChange, false},
        RestCase{"hidden_loop_keying_bones", true, "turn", {1.0f / 60}, noChange, true},
        RestCase{"changing_frames", true, "idle", {0.01f, 0.03f, 0.02f}, noChange, true},
        RestCase{"bones_handed_out", false, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->findBone("root")->rotation = 30; }, true, true},
        RestCase{"time_read", true, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->getCurrent(0)->getTrackTime(); }, true, true},
        RestCase{"shown_mid_rest", true, "turn", {1.0f / 60},
                 [](FrameProbe*, Animation*, Node* parent) { parent->setVisible(true); }, true},
        RestCase{"time_scale_set", true, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->setTimeScale(0.4f); }, true, true},
        RestCase{"entry_time_scale_set", true, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->getCurrent(0)->setTimeScale(2.5f); }, true, true},
        RestCase{"animation_shortened", true, "idle", {1.0f / 60},
                 [](FrameProbe*, Animation* animation, Node*) { animation->setDuration(0.3f); }, true, true},
        RestCase{"one_shot_queued", true, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->addAnimation(0, "intro", false, 0); }, true, true},
        RestCase{"second_track_set", true, "idle", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->getState()->setAnimation(1, node->findAnimationData("intro"), false); },
                 true, true},
        // Shown and keying nothing: the scheduler skips the frames the rest holds.
        RestCase{"skipped_quiet_loop", false, "still", {1.0f / 60}, noChange, true, true},
        RestCase{"skipped_then_frame_changes", false, "still", skipThenLonger(), noChange, true, true},
        RestCase{"skipped_then_time_read", false, "still", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->getCurrent(0)->getTrackTime(); }, true, true},
        RestCase{"skipped_then_bones_handed_out", false, "still", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->findBone("root")->rotation = 30; }, true, true},
        RestCase{"skipped_then_shortened", false, "still", {1.0f / 60},
                 [](FrameProbe*, Animation* animation, Node*) { animation->setDuration(0.3f); }, true, true},
        RestCase{"skipped_then_one_shot_queued", false, "still", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->addAnimation(0, "intro", false, 0); }, true, true},
        RestCase{"skipped_then_time_scale_set", false, "still", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node*) { node->setTimeScale(2.5f); }, true, true},
        RestCase{"skipped_then_removed_and_added", false, "still", {1.0f / 60},
                 [](FrameProbe* node, Animation*, Node* parent) {
                     // The parent may hold the only reference, so without keep the removal would
                     // destroy the node before it is added again.
                     RefPtr<FrameProbe> keep(node);
                     node->removeFromParentAndCleanup(true);
                     parent->addChild(node);
                 },
                 true, true}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return info.param.name; });

namespace {

// A plain node (its completions are heard only by listeners), with a look at its rest.
class QuietProbe : public SkeletonAnimation {
public:
    // Unlike FrameProbe this class leaves onAnimationStateEvent alone: an override would hear each
    // completion, and the node could not treat it as unheard.
    static QuietProbe* create(SkeletonData* data)
    {
        auto* node = new QuietProbe();
        node->initWithData(data, false);
        node->autorelease();
        return node;
    }
    bool resting() const { return m_resting; }
};

void logAt(Log* log, const std::string& what)
{
    log->push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " " + what);
}

struct HearingCase {
    const char* name;
    const char* animation; // looping
    // Must match the animation's duration at 1/60 s a frame: 0.8 s is 48, 1 s is 60. The expected
    // counts are worked out from it.
    int loopFrames;         // frames of 1/60 a loop lasts
    std::function<void(SkeletonAnimation*, Log*)> listen; // at frame 100
};

} // namespace

class SkeletonHearingTest : public SkeletonTest, public ::testing::WithParamInterface<HearingCase> {};

// A loop whose completions nobody hears rests through its ends; a listener set mid-rest hears
// the next one in the frame a node that never rests does.
TEST_P(SkeletonHearingTest, UnheardLoopEndsRestUntilAListenerComes)
{
    const HearingCase& c = GetParam();
    std::unique_ptr<SkeletonData> data = loadData(SkeletonBuilder()
                                                      .bone(SkeletonBone("root"))
                                                      .animation(SkeletonAnim("idle", 1.0f).event("tick", 0.5f))
                                                      .animation(SkeletonAnim("still", 0.8f)),
                                                  "hearing");
    ASSERT_TRUE(data);
    Log logs[2];
    QuietProbe* nodes[2] = {QuietProbe::create(data.get()), QuietProbe::create(data.get())};
    for (int i = 0; i < 2; ++i) {
        host.add(nodes[i]);
        nodes[i]->setAnimation(0, c.animation, true);
        Log* log = &logs[i];
        nodes[i]->setEventListener([log](TrackEntry*, Event* event) { logAt(log, event->getName()); });
    }
    nodes[1]->getSkeleton(); // bones handed out: it never rests
    int restingAtLoopEnds = 0;
    for (int frame = 0; frame < 220; ++frame) {
        if (frame == 100)
            for (int i = 0; i < 2; ++i)
                c.listen(nodes[i], &logs[i]);
        host.step(1, 1.0f / 60);
        // frame counts from 0, so after this step frame + 1 frames have passed: before the
        // listener comes, still ends its loops in the passes with frame 47 and 95, idle in the one
        // with 59.
        const bool loopEnded = (frame + 1) % c.loopFrames == 0;
        if (loopEnded && frame < 100)
            restingAtLoopEnds += nodes[0]->resting();
        EXPECT_FALSE(nodes[1]->resting());
    }
    // In whole numbers 100 / 48 is 2 and 100 / 60 is 1: the node must have been resting at each of
    // those ends, so an unheard completion does not wake it.
    EXPECT_EQ(restingAtLoopEnds, 100 / c.loopFrames);
    EXPECT_EQ(logs[0], logs[1]);
    const auto heard = std::count_if(logs[0].begin(), logs[0].end(),
                                     [](const std::string& line) { return line.find("complete") != std::string::npos; });
    // Counts the completions after frame 100: still ends loops at 144 and 192, idle at 120 and
    // 180, so 2 are heard in both. 120 / loopFrames gives that for these lengths; a case with
    // another length needs checking by hand.
    EXPECT_EQ(heard, 120 / c.loopFrames);
    EXPECT_EQ(nodes[0]->getCurrent(0)->getTrackTime(), nodes[1]->getCurrent(0)->getTrackTime());
}

// The same completion can be heard at the node, at the entry or through the node's call for one
// entry; each way of setting the listener has to make the resting node report the next loop end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonHearingTest,
    ::testing::Values(
        HearingCase{"node_listener", "still", 48,
                    [](SkeletonAnimation* node, Log* log) {
                        node->setCompleteListener([log](TrackEntry*) { logAt(log, "complete"); });
                    }},
        HearingCase{"entry_listener", "still", 48,
                    [](SkeletonAnimation* node, Log* log) {
                        node->getCurrent(0)->setCompleteListener([log](TrackEntry*) { logAt(log, "complete"); });
                    }},
        HearingCase{"track_listener_with_events", "idle", 60,
                    [](SkeletonAnimation* node, Log* log) {
                        node->setTrackCompleteListener(node->getCurrent(0),
                                                       [log](TrackEntry*) { logAt(log, "complete"); });
                    }}),
    [](const ::testing::TestParamInfo<HearingCase>& info) { return info.param.name; });

// A subclass's own update runs every frame, resting or not.
TEST_F(SkeletonTest, AnOwnUpdateRunsEveryFrameOfARest)
{
    struct Counting : SkeletonAnimation {
        void update(float dt) override
        {
            // idle keys nothing and the frames are steady, the situation in which SkeletonRestTest
            // expects frames to be skipped. Skipped frames would not reach this override, so the
            // count of 20 shows that a class with its own update is still called.
            ++calls;
            SkeletonAnimation::update(dt);
        }
        int calls = 0;
    };
    SkeletonBuilder::Paths paths = introIdle().write(host.writablePath(), "counting");
    auto* node = new Counting();
    ASSERT_TRUE(node->initWithJsonFile(paths.json, paths.atlas));
    node->autorelease();
    host.add(node);
    node->setAnimation(0, "idle", true);
    host.step(20, 1.0f / 60);
    EXPECT_EQ(node->calls, 20);
    EXPECT_FLOAT_EQ(node->getCurrent(0)->getTrackTime(), 20.0f / 60);
}
