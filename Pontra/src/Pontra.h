// The native side of the Java class com.veskora.tolvane.Tolvane: one emulator
// made through the core library's factory, plus the core library opened once
// more from the plug-in directory with global symbols, so that the plug-ins
// the core opens later bind to it and to the libraries it links. Java holds
// the wrapper's address as its handle. Every failure ends with a Java
// exception pending and a null result; no C++ exception leaves these calls.
#ifndef VESKORA_PONTRA_PONTRA_H
#define VESKORA_PONTRA_PONTRA_H

#include <veskora/IRefCounted.h>
#include <veskora/tolvane/ITolvane.h>

#include <jni.h>

namespace com {
namespace veskora {
namespace pontra {

class PinnedBytes;

class Pontra {
public:
    // A wrapper initialised from a configuration file (set type by its
    // ending), or null.
    static Pontra* createFromFile(JNIEnv* env, jbyteArray filePath, jbyteArray pluginDirPath);
    // A wrapper initialised from configuration data of the named set type,
    // or null.
    static Pontra* createFromData(JNIEnv* env, jbyteArray type, jbyteArray data,
                                  jbyteArray pluginDirPath);

    // Releases the emulator, then closes the core library.
    virtual ~Pontra();

    // The first size bytes of commands through the emulator: the output
    // blocks of the result joined in order, or null when there is no result
    // (then no exception) or on failure. A size outside the array is refused
    // with ArrayIndexOutOfBoundsException; a result that holds anything but
    // output data with java.lang.Exception.
    jbyteArray emulate(JNIEnv* env, jbyteArray commands, jint size);

    Pontra(const Pontra&) = delete;
    Pontra& operator=(const Pontra&) = delete;

private:
    Pontra(void* lib, AutoRefCounted<tolvane::ITolvane> tolvane);

    // The steps both create forms share, with initialize the call that
    // differs.
    template <class Initialize>
    static Pontra* create(JNIEnv* env, PinnedBytes** arrays, int count,
                          const PinnedBytes& pluginDir, Initialize initialize);

    AutoRefCounted<tolvane::ITolvane> m_tolvane;
    void* m_lib;
};

}  // namespace pontra
}  // namespace veskora
}  // namespace com

#endif
