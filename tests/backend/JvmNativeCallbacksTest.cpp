// The native entry points called by Java threads of a real JVM, started in the test with the
// JDK's invocation interface.
#include <dlfcn.h>
#include <jni.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/QZOsApiAndroid.h"
#include "lobby/LobbyServices.h"
#include "platform/NativeCallbacks.h"
#include "platform/NativeEntryPoints.h"
#include "support/Host.h"

#ifndef RAVENMOOR_JAVA_CLASSES
#define RAVENMOOR_JAVA_CLASSES ""
#endif
#ifndef RAVENMOOR_LIBJVM
#define RAVENMOOR_LIBJVM ""
#endif

namespace {

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);

// Every receiver writes "<what>" and the thread it ran on.
class MainThreadReceivers : public IVacView, public IWebView, public ICallBackFaceBookAuth, public IGameShare,
                            public IQZOsApiDelegate {
public:
    // Adds one entry to each of the two vectors, so the thread at an index belongs to the text at
    // the same index. There is no lock: the test reads them only after the Java thread has been
    // joined.
    void note(const std::string& what)
    {
        seen.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    void CallbackVacRt(int result, const char* order, const char* reason, int code) override
    {
        // The reason stands in brackets so that an empty one still shows, as in "vac 1 order-7 []
        // 3".
        note("vac " + std::to_string(result) + " " + order + " [" + reason + "] " + std::to_string(code));
    }
    void CallbackWebReturnParam(const char* param) override { note(std::string("web ") + param); }
    void CallBackFaceBookAuthRt(int result, const char* userId, const char* token) override
    {
        note("fb " + std::to_string(result) + " " + userId + " " + token);
    }
    void SendShareLogReq(int platformType, int result, const char* text) override
    {
        note("share " + std::to_string(platformType) + " " + std::to_string(result) + " " + text);
    }
    void CallbackGetAFOneLinkUrl(std::string link, int result) override
    {
        note("invite " + link + " " + std::to_string(result));
    }
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
};

// Starts a JVM on a thread of its own, binds the entry points to the Java class, lets it send its
// results from Java threads and ends the JVM. Empty on success, else what failed.
std::string runJavaSide(void* library)
{
    // Looked up at run time, so the test program need not link against libjvm and can still start,
    // and skip, on a machine without one.
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create)
        return "no JNI_CreateJavaVM in libjvm";
    // JavaVMOption stores only a pointer, so this string has to outlive the create call below.
    std::string classPath = std::string("-Djava.class.path=") + RAVENMOOR_JAVA_CLASSES;
    JavaVMOption options[2];
    options[0].optionString = classPath.data();
    // With -Xrs the JVM leaves signals such as SIGINT and SIGTERM to the process.
    options[1].optionString = const_cast<char*>("-Xrs");
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    // An option the JVM does not know makes creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    // On success the calling thread is attached to the JVM. env is valid on this thread only, so
    // the calls that use it stay in this function.
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
        return "JNI_CreateJavaVM failed";
    std::string failure;
    jclass sdk = env->FindClass("com/game/common/CommonSDK");
    // Binds each Java native method by name and signature; "(IILjava/lang/String;)V" takes two
    // ints and a String and returns nothing. Registration fails if the class has no native method
    // of exactly that name and signature, so a spelling such as nativeCallBackFBAuthReult has to
    // match the Java side.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeCallBackVacResult"), const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;I)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallBackVacResult)},
        {const_cast<char*>("nativeCallBackGoogleVacData"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallBackGoogleVacData)},
        {const_cast<char*>("nativeCallBackFBAuthReult"), const_cast<char*>("(ILjava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallBackFBAuthReult)},
        {const_cast<char*>("nativeSendShareLogByPlatformType"), const_cast<char*>("(IILjava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeSendShareLogByPlatformType)},
        {const_cast<char*>("nativeCallBackFireBaseMessaging"), const_cast<char*>("(Ljava/lang/String;I)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallBackFireBaseMessaging)},
        {const_cast<char*>("nativeCallBackWebViewReturnParam"), const_cast<char*>("(Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallBackWebViewReturnParam)},
        {const_cast<char*>("nativeCallbackGetAFOneLinkInviteUrl"), const_cast<char*>("(Ljava/lang/String;I)V"),
         reinterpret_cast<void*>(&Java_com_game_common_CommonSDK_nativeCallbackGetAFOneLinkInviteUrl)},
    };
    // The chain stops at the first step that fails. The 7 given to RegisterNatives is the length
    // of the table above and must change with it.
    jmethodID fire = nullptr;
    if (!sdk)
        failure = "class com/game/common/CommonSDK not found in " RAVENMOOR_JAVA_CLASSES;
    else if (env->RegisterNatives(sdk, methods, 7) != JNI_OK)
        failure = "RegisterNatives failed";
    else if (!(fire = env->GetStaticMethodID(sdk, "fireFromThreads", "()V")))
        failure = "no fireFromThreads";
    else
        env->CallStaticVoidMethod(sdk, fire);
    // A failed lookup or registration also leaves a Java exception pending, so this runs on every
    // path. The generic text is used only when no earlier step has named its failure.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        if (failure.empty())
            failure = "a Java exception";
    }
    // Waits until no other non-daemon Java thread is left, so such threads have sent their results
    // by the time this returns.
    vm->DestroyJavaVM();
    return failure;
}

// Set in the child's environment. It makes the child run the real test body instead of spawning
// yet another process.
constexpr const char* kChildMark = "RAVENMOOR_JVM_CHILD";
// Has to equal the suite and test name of the TEST below. With a wrong name the child would run no
// test, and the parent's search for the OK mark would fail.
constexpr const char* kTestName = "JvmNativeCallbacksTest.JavaThreadsResultsArriveOnTheMainThreadInOrder";

// POSIX leaves the declaration of environ to the program.
extern "C" char** environ;

// Runs this test again in a process of its own (a JVM starts once per process, and its own
// memory is none of the leak checker's business); its output and exit status.
int runInChild(std::string& output)
{
    // readlink adds no terminating zero. The zero fill and the byte held back supply it.
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return -1;
    std::vector<std::string> environment;
    std::string asan = "ASAN_OPTIONS=detect_leaks=0";
    for (char** entry = environ; *entry; ++entry) {
        // Keeps the caller's options and appends ours, since the later setting wins:
        // "ASAN_OPTIONS=a=1" becomes "ASAN_OPTIONS=a=1:detect_leaks=0". 13 is the length of
        // "ASAN_OPTIONS=".
        if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) == 0)
            asan = std::string(*entry) + ":detect_leaks=0";
        else
            environment.emplace_back(*entry);
    }
    environment.push_back(asan);
    environment.push_back(std::string(kChildMark) + "=1");
    // The pointers are taken only once environment is complete, because a growing vector moves its
    // strings.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--gtest_filter=") + kTestName;
    char* argv[] = {self, filter.data(), nullptr};

    int pipes[2];
    if (pipe(pipes) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    // These actions run in the child before the program starts: stdout and stderr both go into the
    // pipe, and the child's copy of the read end is closed.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its write end before reading. Otherwise read would never report
    // the end of the output.
    close(pipes[1]);
    if (spawned != 0) {
        close(pipes[0]);
        return -1;
    }
    char buffer[4096];
    ssize_t got = 0;
    // Drains the pipe before waiting. A child with more output than the pipe holds would block in
    // write, and waitpid would never return.
    while ((got = read(pipes[0], buffer, sizeof(buffer))) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipes[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    // A child ended by a signal gives 128 plus its number, as in a shell: signal 11 gives 139,
    // which cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

TEST(JvmNativeCallbacksTest, JavaThreadsResultsArriveOnTheMainThreadInOrder)
{
    // The process started by the test runner takes this branch and only judges the child's output;
    // the child goes on to the JVM part.
    if (!std::getenv(kChildMark)) {
        std::string output;
        const int status = runInChild(output);
        ASSERT_EQ(status, 0) << output;
        // A skipped test also exits with 0, so the skip has to be found in the output and passed
        // on, with the text printed before the mark as its reason.
        const std::size_t skipped = output.find("[  SKIPPED ]");
        if (skipped != std::string::npos)
            GTEST_SKIP() << output.substr(0, skipped);
        // Status 0 is not enough, as a run whose filter matches nothing can end with it too.
        EXPECT_NE(output.find("[       OK ]"), std::string::npos) << output;
        return;
    }
    void* library = dlopen(RAVENMOOR_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        // Read straight after the failed dlopen, since a later dl call may replace the message. It
        // may be null, hence the checks where it is printed.
        const char* why = dlerror();
        if (std::getenv("RAVENMOOR_REQUIRE_JVM"))
            FAIL() << "no JVM (" << RAVENMOOR_LIBJVM << "): " << (why ? why : "");
        GTEST_SKIP() << "no JVM could be loaded from \"" << RAVENMOOR_LIBJVM << "\" (" << (why ? why : "")
                     << "); set RAVENMOOR_REQUIRE_JVM to make this a failure";
    }
    eng::test::Host host;
    // The cast is unchecked and relies on shareOsApi giving the Android bridge.
    auto* bridge = static_cast<QZOsApiAndroid*>(QZOsApiBase::shareOsApi());
    OsApiCommon::shareOsApiCommon(bridge);
    MainThreadReceivers receivers;
    bridge->SetVacView(&receivers);
    bridge->SetWebViewDeleget(&receivers);
    bridge->SetFaceBookDelegate(&receivers);
    bridge->SetGameShareDeleget(&receivers);
    bridge->SetOsDelegate(&receivers);
    LobbyServices::Get().setGoogleDataRes = [&](const std::string& a, const std::string& b, const std::string& c) {
        receivers.note("google " + a + " " + b + " " + c);
    };
    LobbyServices::Get().sendGoogleData = [&](bool) { receivers.note("google send"); };
    LobbyServices::Get().uploadFirebaseToken = [&](const std::string& token) { receivers.note("push " + token); };
    bridge->StartEngineScheduler();

    std::string failure = "not run";
    // The main thread sits in join while Java sends, so no frame can run meanwhile. The join also
    // makes failure readable here without a lock.
    std::thread java([&] { failure = runJavaSide(library); });
    java.join();
    ASSERT_EQ(failure, "");
    const std::thread::id main = std::this_thread::get_id();
    for (const platform::NativeCallbackRecord& call : platform::NativeCallbacks::records())
        EXPECT_NE(call.thread, main) << call.name << " came from a Java thread";
    // One record for each of the seven registered native methods.
    EXPECT_EQ(platform::NativeCallbacks::records().size(), 7u);
    EXPECT_TRUE(receivers.seen.empty()) << "nothing is delivered before a frame";

    host.step(10);
    // Seven calls give eight notes, because the Google receipt is first stored and then sent. The
    // bytes c3 a9 are the UTF-8 form of an accented e and show that a non-ASCII token survives the
    // way from Java.
    const std::vector<std::string> expected = {
        "vac 1 order-7 [] 3",          "google receipt signature sku", "google send", "fb 0 fb-user token-\xc3\xa9",
        "share 2 1 shared",            "push push-token",              "web close",   "invite https://invite/1 1",
    };
    EXPECT_EQ(receivers.seen, expected);
    for (std::thread::id thread : receivers.threads)
        EXPECT_EQ(thread, main);

    // The bridge holds pointers to receivers and the lobby slots capture it by reference, so both
    // are cleared while it still exists.
    QZOsApiBase::destroyInstance();
    LobbyServices::Reset();
}

} // namespace
