/*
 * Imitates a JNI environment with a function table whose entries work on objects held in a map. A
 * call passes from the JNIEnv pointer through the table to self(), which finds the owning FakeJni,
 * and then to the map under the mutex. A reference is simply the address of its object, known
 * until it is deleted. Misuse doesn't stop the test: it raises a counter or sets the exception
 * flag, and the accessors report both.
 */
#include "support/FakeJni.h"

#include <cstdlib>
#include <cstring>

namespace eng::test {

// The kind decides which member counts: text holds a string's content or a class's name, bytes an
// array's content.
struct FakeJni::Object {
    enum class Kind { String, Bytes, Class };
    Kind kind;
    std::string text;
    std::vector<jbyte> bytes;
};

// The function table; each entry finds its environment through the JNIEnv pointer.
struct FakeJni::Table {
    // The cast works because env is the first member of Env and so shares its address. A member
    // placed before it would break every table function that calls self().
    static FakeJni& self(JNIEnv* env) { return *reinterpret_cast<Env*>(env)->owner; }

    // The caller must hold the mutex. Null, deleted and wrong-kind references are all counted as
    // bad and come back as null.
    static Object* objectOf(FakeJni& jni, const void* ref, Object::Kind kind)
    {
        Object* object = jni.find(ref);
        if (!object || object->kind != kind) {
            ++jni.m_badReferences;
            return nullptr;
        }
        return object;
    }

    static const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        Object* object = objectOf(jni, text, Object::Kind::String);
        if (!object)
            return nullptr;
        // The caller gets a separate copy, terminator included, which stays valid even if the
        // string object is deleted first. It lives until ReleaseStringUTFChars or the destructor
        // frees it.
        char* copy = static_cast<char*>(std::malloc(object->text.size() + 1));
        std::memcpy(copy, object->text.c_str(), object->text.size() + 1);
        jni.m_utfChars.insert(copy);
        if (isCopy)
            *isCopy = JNI_TRUE;
        return copy;
    }

    static void JNICALL releaseStringUTFChars(JNIEnv* env, jstring, const char* chars)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        // The set compares addresses, not text. A pointer that wasn't handed out, or was already
        // released, is counted and not freed, which avoids a double free. The string argument
        // plays no part.
        if (jni.m_utfChars.erase(chars) == 0) {
            ++jni.m_badReferences;
            return;
        }
        std::free(const_cast<char*>(chars));
    }

    static jstring JNICALL newStringUTF(JNIEnv* env, const char* utf)
    {
        if (!utf)
            return nullptr;
        auto object = std::make_unique<Object>();
        object->kind = Object::Kind::String;
        object->text = utf;
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        return static_cast<jstring>(jni.add(std::move(object)));
    }

    static jsize JNICALL getStringUTFLength(JNIEnv* env, jstring text)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        Object* object = objectOf(jni, text, Object::Kind::String);
        // The length is in bytes without the terminator, so a two-byte UTF-8 character counts as
        // 2.
        return object ? static_cast<jsize>(object->text.size()) : 0;
    }

    static jsize JNICALL getArrayLength(JNIEnv* env, jarray array)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        Object* object = objectOf(jni, array, Object::Kind::Bytes);
        return object ? static_cast<jsize>(object->bytes.size()) : 0;
    }

    static bool inRange(const Object& object, jsize start, jsize length)
    {
        // The signs are tested first, because a negative number cast to size_t would become huge.
        // Adding as size_t also avoids int overflow. In a 5-byte array, start 3 with length 2
        // passes and with length 3 fails; start 5 with length 0 passes.
        return start >= 0 && length >= 0 &&
               static_cast<std::size_t>(start) + static_cast<std::size_t>(length) <= object.bytes.size();
    }

    static void JNICALL getByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize length, jbyte* out)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        Object* object = objectOf(jni, array, Object::Kind::Bytes);
        // A bad reference both raises the counter and sets the exception, while a bad range only
        // sets the exception. In either case the output buffer is left as it was.
        if (!object || !inRange(*object, start, length)) {
            jni.m_exception = true; // ArrayIndexOutOfBoundsException
            return;
        }
        // With a length of 0 the pointers may be null, which memcpy doesn't allow.
        if (length > 0)
            std::memcpy(out, object->bytes.data() + start, static_cast<std::size_t>(length));
    }

    static jbyteArray JNICALL newByteArray(JNIEnv* env, jsize length)
    {
        if (length < 0)
            return nullptr;
        auto object = std::make_unique<Object>();
        object->kind = Object::Kind::Bytes;
        object->bytes.assign(static_cast<std::size_t>(length), 0);
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        return static_cast<jbyteArray>(jni.add(std::move(object)));
    }

    static void JNICALL setByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize length,
                                           const jbyte* in)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        Object* object = objectOf(jni, array, Object::Kind::Bytes);
        if (!object || !inRange(*object, start, length)) {
            jni.m_exception = true;
            return;
        }
        if (length > 0)
            std::memcpy(object->bytes.data() + start, in, static_cast<std::size_t>(length));
    }

    static void JNICALL deleteLocalRef(JNIEnv* env, jobject ref)
    {
        if (!ref)
            return;
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        // The map owns the object, so erasing the entry also destroys it. Deleting the same
        // reference again is counted as bad.
        if (jni.m_objects.erase(ref) == 0)
            ++jni.m_badReferences;
    }

    static jclass JNICALL findClass(JNIEnv* env, const char* name)
    {
        // Any name is found, and each call makes a new object, so two lookups of one name give
        // different references and both count as live.
        auto object = std::make_unique<Object>();
        object->kind = Object::Kind::Class;
        object->text = name ? name : "";
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        return static_cast<jclass>(jni.add(std::move(object)));
    }

    static jboolean JNICALL exceptionCheck(JNIEnv* env)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        return jni.m_exception ? JNI_TRUE : JNI_FALSE;
    }

    static void JNICALL exceptionClear(JNIEnv* env)
    {
        FakeJni& jni = self(env);
        std::lock_guard<std::mutex> lock(jni.m_mutex);
        // Nothing else resets the flag: once a region call has failed, later successful calls
        // leave it set.
        jni.m_exception = false;
    }

    static const JNINativeInterface_* functions()
    {
        // One table serves every FakeJni, since its functions keep no state and reach their
        // environment through self(). The empty braces make every slot null before the supported
        // ones are filled in.
        static const JNINativeInterface_ table = [] {
            JNINativeInterface_ t{};
            t.GetStringUTFChars = getStringUTFChars;
            t.ReleaseStringUTFChars = releaseStringUTFChars;
            t.NewStringUTF = newStringUTF;
            t.GetStringUTFLength = getStringUTFLength;
            t.GetArrayLength = getArrayLength;
            t.GetByteArrayRegion = getByteArrayRegion;
            t.NewByteArray = newByteArray;
            t.SetByteArrayRegion = setByteArrayRegion;
            t.DeleteLocalRef = deleteLocalRef;
            t.FindClass = findClass;
            t.ExceptionCheck = exceptionCheck;
            t.ExceptionClear = exceptionClear;
            return t;
        }();
        return &table;
    }
};

FakeJni::FakeJni()
{
    // The table and the owner must be set before FindClass, which already goes through both. The
    // class object stays in the map, so liveObjects() starts at 1, not 0.
    m_env.env.functions = Table::functions();
    m_env.owner = this;
    m_sdkClass = m_env.env.FindClass("com/game/common/CommonSDK");
}

FakeJni::~FakeJni()
{
    // The objects are freed by their unique_ptrs, but these buffers came from malloc and need
    // free.
    for (const char* chars : m_utfChars)
        std::free(const_cast<char*>(chars));
}

JNIEnv* FakeJni::env() { return &m_env.env; }

jclass FakeJni::sdkClass() { return m_sdkClass; }

// Takes no lock itself, as the callers already hold the mutex and it isn't recursive.
FakeJni::Object* FakeJni::find(const void* ref) const
{
    auto it = m_objects.find(ref);
    return it == m_objects.end() ? nullptr : it->second.get();
}

void* FakeJni::add(std::unique_ptr<Object> object)
{
    // The address is read before the move, which leaves the pointer empty. The caller must hold
    // the mutex.
    void* ref = object.get();
    m_objects[ref] = std::move(object);
    return ref;
}

// The text passes as a C string and therefore ends at its first zero byte.
jstring FakeJni::newString(const std::string& utf) { return env()->NewStringUTF(utf.c_str()); }

jbyteArray FakeJni::newBytes(const std::vector<uint8_t>& bytes)
{
    // Both calls go through the table as native code would, each taking the mutex itself, so it
    // must not be held here.
    jbyteArray array = env()->NewByteArray(static_cast<jsize>(bytes.size()));
    env()->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

std::string FakeJni::stringOf(jstring text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Object* object = find(text);
    // Unlike the table functions, a wrong reference here gives an empty result and isn't counted
    // as bad.
    return object && object->kind == Object::Kind::String ? object->text : std::string();
}

std::vector<uint8_t> FakeJni::bytesOf(jbyteArray array) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Object* object = find(array);
    if (!object || object->kind != Object::Kind::Bytes)
        return {};
    return std::vector<uint8_t>(object->bytes.begin(), object->bytes.end());
}

int FakeJni::liveObjects() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_objects.size());
}

int FakeJni::openUtfChars() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_utfChars.size());
}

int FakeJni::badReferences() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_badReferences;
}

bool FakeJni::exceptionPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_exception;
}

} // namespace eng::test
