/*
 * Calls the JNI entry points of CommonSDK through a fake Java environment and checks that a
 * delivery ends up both in the installed handler and in the record list of NativeCallbacks. The
 * fixture's handlers all write into one log of texts and thread ids, so a test compares that log
 * with the records. Handlers and records sit behind static functions, which is why tests clear
 * them where an exact count matters. The fake environment counts open string buffers, bad
 * references and live objects, so leaks show up as plain numbers.
 */
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/NativeEntryPoints.h"
#include "support/FakeJni.h"

using platform::NativeCallbackRecord;
using platform::NativeCallbacks;

namespace {

// Every handler notes "<name> <args>" and its thread.
class NativeCallbacksTest : public platformtest::PlatformFixture {
protected:
    // The lambdas capture this, so they may be called only while the fixture lives. They go in as
    // one set, after the members they write to have been built.
    void SetUp() override
    {
        NativeCallbacks::Handlers h;
        h.vacResult = [this](int r, const std::string& info, const std::string& reason, int code) {
            note("vac " + std::to_string(r) + "|" + info + "|" + reason + "|" + std::to_string(code));
        };
        h.googleVacData = [this](const std::string& a, const std::string& b, const std::string& c) {
            note("google " + a + "|" + b + "|" + c);
        };
        h.fbAuthResult = [this](int r, const std::string& id, const std::string& token) {
            note("fb " + std::to_string(r) + "|" + id + "|" + token);
        };
        h.shareLog = [this](int p, int r, const std::string& text) {
            note("share " + std::to_string(p) + "|" + std::to_string(r) + "|" + text);
        };
        h.fireBaseMessaging = [this](const std::string& token, int v) { note("fcm " + token + "|" + std::to_string(v)); };
        h.webViewReturnParam = [this](const std::string& param) { note("web " + param); };
        h.inviteUrl = [this](const std::string& link, int r) { note("invite " + link + "|" + std::to_string(r)); };
        NativeCallbacks::setHandlers(h);
    }

    // Handlers can run on several threads at once. Text and thread id go in under one lock, so
    // seen[i] and threads[i] belong to the same delivery.
    void note(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(text);
        threads.push_back(std::this_thread::get_id());
    }

    std::mutex mutex;
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    eng::test::FakeJni jni;
};

struct EntryCase {
    // Serves as the trace text and as the name the record must carry, so it has to match the entry
    // point's spelling exactly.
    const char* name;
    std::function<void(eng::test::FakeJni&)> call;
    const char* expected;
};

TEST_F(NativeCallbacksTest, EntryPointsConvertArgumentsAndReachTheirHandlers)
{
    const EntryCase cases[] = {
        {"nativeCallBackVacResult",
         [](eng::test::FakeJni& j) {
             // The null reason must arrive as an empty text, which leaves two bars side by side in
             // the expected note.
             Java_com_game_common_CommonSDK_nativeCallBackVacResult(j.env(), j.sdkClass(), 1, j.newString("order-9"),
                                                                    nullptr, 200);
         },
         "vac 1|order-9||200"},
        {"nativeCallBackGoogleVacData",
         [](eng::test::FakeJni& j) {
             Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData(j.env(), j.sdkClass(), j.newString("{\"a\":1}"),
                                                                        j.newString("sig=="), nullptr);
         },
         "google {\"a\":1}|sig==|"},
        {"nativeCallBackFBAuthReult",
         [](eng::test::FakeJni& j) {
             // The two bytes after EAAB form one UTF-8 character outside ASCII and must come
             // through the conversion unchanged.
             Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(j.env(), j.sdkClass(), 1, j.newString("10001"),
                                                                      j.newString("EAAB\xc3\xa9"));
         },
         "fb 1|10001|EAAB\xc3\xa9"},
        {"nativeSendShareLogByPlatformType",
         [](eng::test::FakeJni& j) {
             Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType(j.env(), j.sdkClass(), 3, -1,
                                                                             j.newString("trans"));
         },
         "share 3|-1|trans"},
        {"nativeCallBackFireBaseMessaging",
         [](eng::test::FakeJni& j) {
             Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(j.env(), j.sdkClass(), j.newString("tok"), 7);
         },
         "fcm tok|7"},
        {"nativeCallBackWebViewReturnParam",
         [](eng::test::FakeJni& j) {
             Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(j.env(), j.sdkClass(), nullptr);
         },
         "web "},
        {"nativeCallbackGetAFOneLinkInviteUrl",
         [](eng::test::FakeJni& j) {
             Java_com_game_common_CommonSDK_nativeCallbackGetAFOneLinkInviteUrl(j.env(), j.sdkClass(),
                                                                                j.newString("https://l.ink/x"), 0);
         },
         "invite https://l.ink/x|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs start empty for each case, or the size checks below would count earlier cases
        // too. threads keeps growing, as this test does not read it.
        seen.clear();
        NativeCallbacks::clearRecords();
        c.call(jni);
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
        auto records = NativeCallbacks::records();
        // Stops on a wrong count, since records[0] would be out of range on an empty list.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].name, c.name);
    }
    // Every UTF buffer was given back and no unknown object was named.
    EXPECT_EQ(jni.openUtfChars(), 0);
    EXPECT_EQ(jni.badReferences(), 0);
}

TEST_F(NativeCallbacksTest, CallsFromAnotherThreadAreRecordedWithThatThread)
{
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        // The worker uses an environment of its own, as JNI ties a JNIEnv to one thread.
        eng::test::FakeJni own;
        Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult(own.env(), own.sdkClass(), 0, own.newString("u"),
                                                                 own.newString("t"));
    });
    // Joining before the next call fixes the order of the two deliveries and makes workerId
    // readable here without a lock.
    worker.join();
    Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging(jni.env(), jni.sdkClass(), jni.newString("m"), 1);

    ASSERT_EQ(seen, (std::vector<std::string>{"fb 0|u|t", "fcm m|1"}));
    // The handler ran on the thread that made the call; nothing was passed on to another one.
    EXPECT_EQ(threads[0], workerId);
    EXPECT_EQ(threads[1], std::this_thread::get_id());
    auto records = NativeCallbacks::records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].thread, workerId);
    // A record keeps numbers and texts in separate lists, each in the order of the arguments.
    EXPECT_EQ(records[0].ints, std::vector<int>{0});
    EXPECT_EQ(records[0].texts, (std::vector<std::string>{"u", "t"}));
    EXPECT_EQ(records[1].thread, std::this_thread::get_id());
}

TEST_F(NativeCallbacksTest, ManyThreadsAtOnceLoseNothing)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i) {
                // All workers share one fake environment here, so its string bookkeeping is used
                // in parallel as well. 4 threads times 50 calls give the 200 expected below.
                Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType(jni.env(), jni.sdkClass(), t, i,
                                                                                jni.newString("x"));
            }
        });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(NativeCallbacks::records("nativeSendShareLogByPlatformType").size(), 200u);
    EXPECT_EQ(jni.openUtfChars(), 0);
}

TEST_F(NativeCallbacksTest, WithoutHandlersDeliveriesAreOnlyRecorded)
{
    NativeCallbacks::clearHandlers();
    Java_com_game_common_CommonSDK_nativeCallBackVacResult(jni.env(), jni.sdkClass(), 0, nullptr, nullptr, 0);
    // Even without an environment the call must return normally and leave a record with one empty
    // text.
    Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam(nullptr, nullptr, nullptr);
    EXPECT_TRUE(seen.empty());
    auto records = NativeCallbacks::records();
    ASSERT_EQ(records.size(), 2u);
    // Null strings keep their places as empty texts, so the list still has two entries.
    EXPECT_EQ(records[0].texts, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(records[1].texts, std::vector<std::string>{""});
}

TEST_F(NativeCallbacksTest, FakeEnvironmentGuardsByteArrays)
{
    JNIEnv* env = jni.env();
    jbyteArray array = jni.newBytes({1, 2, 3});
    EXPECT_EQ(env->GetArrayLength(array), 3);
    jbyte out[4] = {0, 0, 0, 0};
    // Start 1 and length 2 copy the elements 2 and 3 into the front of out.
    env->GetByteArrayRegion(array, 1, 2, out);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(out[1], 3);
    EXPECT_FALSE(env->ExceptionCheck());
    // Start 2 plus length 2 reaches 4 in an array of 3, so an exception must be pending. It stays
    // pending until it is cleared.
    env->GetByteArrayRegion(array, 2, 2, out);
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    // Counted right before the deletion, so the difference of one is the array alone.
    int before = jni.liveObjects();
    env->DeleteLocalRef(array);
    EXPECT_EQ(jni.liveObjects(), before - 1);
}

} // namespace
