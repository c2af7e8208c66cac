// The native methods of com.veskora.tolvane.Tolvane. A handle is the address
// of a Pontra wrapper as a Java long, 0 for none.
#include "Pontra.h"

#include <jni.h>

#include <cstdint>

using com::veskora::pontra::Pontra;

namespace {

// The step through intptr_t fits the 64-bit jlong to the width of a pointer, which may be
// narrower.
Pontra* wrapperOf(jlong handle) {
    return reinterpret_cast<Pontra*>(static_cast<intptr_t>(handle));
}

// A null wrapper becomes 0, so a failed create reaches Java as the handle for none.
jlong handleOf(Pontra* wrapper) {
    return static_cast<jlong>(reinterpret_cast<intptr_t>(wrapper));
}

}  // namespace

extern "C" {

// JNI tells overloads apart by the mangled signature after the double underscore: _3B is one byte
// array, and _1 in the name is an underscore.
JNIEXPORT jlong JNICALL Java_com_veskora_tolvane_Tolvane_native_1Tolvane_1create___3B_3B(
    JNIEnv* env, jclass, jbyteArray filePath, jbyteArray pluginDirPath) {
    return handleOf(Pontra::createFromFile(env, filePath, pluginDirPath));
}

JNIEXPORT jlong JNICALL Java_com_veskora_tolvane_Tolvane_native_1Tolvane_1create___3B_3B_3B(
    JNIEnv* env, jclass, jbyteArray type, jbyteArray data, jbyteArray pluginDirPath) {
    return handleOf(Pontra::createFromData(env, type, data, pluginDirPath));
}

JNIEXPORT jbyteArray JNICALL Java_com_veskora_tolvane_Tolvane_native_1Tolvane_1emulate(
    JNIEnv* env, jclass, jlong handle, jbyteArray commands, jint size) {
    if (handle == 0) return 0;
    return wrapperOf(handle)->emulate(env, commands, size);
}

JNIEXPORT void JNICALL Java_com_veskora_tolvane_Tolvane_native_1Tolvane_1destroy(JNIEnv*, jclass,
                                                                                  jlong handle) {
    // Deleting null does nothing, so handle 0 is accepted. Any other handle is dead after this
    // call.
    delete wrapperOf(handle);
}

}  // extern "C"
