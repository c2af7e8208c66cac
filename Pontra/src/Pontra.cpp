/*
 * Builds an emulator from configuration bytes handed over by Java and runs command bytes through
 * it. Both create forms pin their arrays and meet in one template, which opens the core library,
 * makes the emulator and runs the initialize call given to it. emulate() walks the result twice:
 * first to check the types and add up the lengths, then to copy the bytes into an array of that
 * size. The library handle is closed only once the emulator has been released.
 */
#include "Pontra.h"

#include "JniThrow.h"
#include "PinnedBytes.h"

#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace com {
namespace veskora {
namespace pontra {

using hurvel::IHurvel;
using hurvel::IHurvelVector;
using hurvel::ITargetOutputData;
using tolvane::IBinaryDataBlock;
using tolvane::ITolvane;

namespace {

const char kUnknownError[] = "java/lang/UnknownError";
const char kException[] = "java/lang/Exception";
const char kArraysFailed[] = "JNI fn. GetArrayLength or GetByteArrayElements failed";
const char kElementsFailed[] = "JNI fn. GetByteArrayElements failed";
const char kCreateFailed[] = "Tolvane creation & initialization failed";
const char kNoMemory[] = "A native memory allocation failed";
const char kStatusRefused[] =
    "This Tolvane implimentation only accepts output oriented commands (i.e. no status commands)";
const char kEmulateFailed[] = "Tolvane emulation failed";

// Opens the core library in the plug-in directory with immediate binding and
// global symbols; null with UnsatisfiedLinkError pending. A directory text
// with a zero byte is refused: the loader would stop reading the path there
// and open another file than the one named.
void* openCore(JNIEnv* env, const std::string& pluginDir) {
    if (pluginDir.find('\0') != std::string::npos) {
        JNI_ThrowByName(env, "java/lang/UnsatisfiedLinkError",
                        "the plug-in directory path holds a zero byte");
        return 0;
    }
    std::string path = pluginDir + "/libTolvane.so";
    // With RTLD_NOW a symbol that cannot be resolved fails here, where it can be reported, and not
    // at some later call.
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (lib == 0) {
        // dlerror() clears its message when read, so it is called once and kept. It may be null,
        // in which case the path serves as the message.
        const char* error = dlerror();
        JNI_ThrowByName(env, "java/lang/UnsatisfiedLinkError", error ? error : path.c_str());
    }
    return lib;
}

}  // namespace

Pontra::Pontra(void* lib, AutoRefCounted<ITolvane> tolvane) : m_tolvane(tolvane), m_lib(lib) {}

Pontra::~Pontra() {
    // Members are destroyed after the destructor's body, so without this assignment the library
    // would be closed while the emulator was still held.
    m_tolvane = AutoRefCounted<ITolvane>();
    if (m_lib != 0) dlclose(m_lib);
}

template <class Initialize>
Pontra* Pontra::create(JNIEnv* env, PinnedBytes** arrays, int count, const PinnedBytes& pluginDir,
                       Initialize initialize) {
    // Runs before the library is opened, so a bad array needs no clean-up here.
    for (int i = 0; i < count; ++i) {
        if (!arrays[i]->ok()) {
            JNI_ThrowByName(env, kUnknownError, kArraysFailed);
            return 0;
        }
    }
    // Declared outside the try block so that both handlers can close it.
    void* lib = 0;
    try {
        lib = openCore(env, pluginDir.text());
        if (lib == 0) return 0;
        AutoRefCounted<ITolvane> tolvane = getTolvaneFactory()->createTolvane();
        initialize(tolvane, pluginDir.text());
        // From here the wrapper owns lib. If the allocation throws, unwinding releases tolvane
        // first, and the handler then closes lib.
        return new Pontra(lib, tolvane);
    } catch (const std::bad_alloc&) {
        if (lib != 0) dlclose(lib);
        JNI_ThrowByName(env, kUnknownError, kNoMemory);
    } catch (...) {
        if (lib != 0) dlclose(lib);
        JNI_ThrowByName(env, kException, kCreateFailed);
    }
    return 0;
}

Pontra* Pontra::createFromFile(JNIEnv* env, jbyteArray filePath, jbyteArray pluginDirPath) {
    PinnedBytes file(env, filePath);
    PinnedBytes dir(env, pluginDirPath);
    PinnedBytes* arrays[] = {&file, &dir};
    // The lambda holds file by reference, which works because create() calls it before returning
    // and does not keep it.
    return create(env, arrays, 2, dir,
                  [&file](AutoRefCounted<ITolvane> tolvane, const std::string& dirText) {
                      tolvane->initialize(file.text(), dirText);
                  });
}

Pontra* Pontra::createFromData(JNIEnv* env, jbyteArray type, jbyteArray data,
                               jbyteArray pluginDirPath) {
    PinnedBytes typeText(env, type);
    PinnedBytes bytes(env, data);
    PinnedBytes dir(env, pluginDirPath);
    PinnedBytes* arrays[] = {&typeText, &bytes, &dir};
    return create(env, arrays, 3, dir,
                  [&typeText, &bytes](AutoRefCounted<ITolvane> tolvane,
                                      const std::string& dirText) {
                      tolvane->initialize(typeText.text(), bytes.data(),
                                          static_cast<size_t>(bytes.length()), dirText);
                  });
}

jbyteArray Pontra::emulate(JNIEnv* env, jbyteArray commands, jint size) {
    // GetArrayLength must not be given a null array, so this check has to come first.
    if (commands == 0) {
        JNI_ThrowByName(env, kUnknownError, kElementsFailed);
        return 0;
    }
    jsize length = env->GetArrayLength(commands);
    // Both ends are allowed: for an array of 10 bytes, sizes 0 to 10 pass, while -1 and 11 are
    // refused.
    if (size < 0 || size > length) {
        char message[96];
        std::snprintf(message, sizeof message, "size %d is outside the array of %d bytes",
                      static_cast<int>(size), static_cast<int>(length));
        JNI_ThrowByName(env, "java/lang/ArrayIndexOutOfBoundsException", message);
        return 0;
    }
    PinnedBytes input(env, commands);
    if (!input.ok()) {
        JNI_ThrowByName(env, kUnknownError, kElementsFailed);
        return 0;
    }
    try {
        AutoRefCounted<IHurvelVector> result =
            m_tolvane->emulate(input.data(), static_cast<uint32_t>(size));
        if (!result) return 0;

        size_t count = result->getSize();
        // Summed in 64 bits so that the 32-bit block lengths cannot wrap before the limit is
        // tested. Two blocks of 1,500,000,000 bytes give 3,000,000,000, which is above the jsize
        // limit of 2,147,483,647.
        uint64_t total = 0;
        for (size_t i = 0; i < count; ++i) {
            AutoRefCounted<IHurvel> action = result->getAt(static_cast<uint32_t>(i));
            // The type has to be known before the static cast below, which checks nothing at run
            // time. The second pass relies on this check too.
            if (!action || action->getType() != IHurvel::outputDataActionType) {
                JNI_ThrowByName(env, kException, kStatusRefused);
                return 0;
            }
            total += static_pointer_cast<ITargetOutputData>(action)->getLockedBuffer()
                         ->getTotalLength();
        }
        if (total > static_cast<uint64_t>(std::numeric_limits<jsize>::max())) {
            JNI_ThrowByName(env, "java/lang/OutOfMemoryError",
                            "the output is larger than a Java array can hold");
            return 0;
        }

        jbyteArray array = env->NewByteArray(static_cast<jsize>(total));
        if (array == 0) return 0;  // the virtual machine's own error is pending
        PinnedBytes output(env, array);
        if (!output.ok()) {
            // The array will not be returned, so its local reference is dropped.
            env->DeleteLocalRef(array);
            JNI_ThrowByName(env, kUnknownError, kElementsFailed);
            return 0;
        }
        unsigned char* out = output.data();
        for (size_t i = 0; i < count; ++i) {
            AutoRefCounted<const IBinaryDataBlock> block =
                static_pointer_cast<ITargetOutputData>(result->getAt(static_cast<uint32_t>(i)))
                    ->getLockedBuffer();
            uint32_t segments = block->getNumDataBuffers();
            for (uint32_t s = 0; s < segments; ++s) {
                uint32_t segmentLength = 0;
                const unsigned char* bytes = block->getDataBuffer(s, &segmentLength);
                // A block whose segments outgrow its total would write past
                // the array; stop at its end.
                if (segmentLength > total) segmentLength = static_cast<uint32_t>(total);
                // A zero-length segment may come with a null pointer, which memcpy must not be
                // given.
                if (segmentLength > 0) std::memcpy(out, bytes, segmentLength);
                out += segmentLength;
                // From the second pass on, total counts the room left in the array: with segments
                // of 3 and 2 bytes it goes from 5 to 2 to 0.
                total -= segmentLength;
            }
        }
        // Without this the destructor would give the elements back in abort mode, and the copied
        // bytes might never reach the Java array.
        output.commit();
        return array;
    } catch (const std::bad_alloc&) {
        JNI_ThrowByName(env, kUnknownError, kNoMemory);
    } catch (...) {
        JNI_ThrowByName(env, kException, kEmulateFailed);
    }
    return 0;
}

}  // namespace pontra
}  // namespace veskora
}  // namespace com
