#include "JniThrow.h"

namespace com {
namespace veskora {
namespace pontra {

void JNI_ThrowByName(JNIEnv* env, const char* name, const char* message) {
    // FindClass may not be called with an exception pending.
    if (env->ExceptionCheck()) env->ExceptionClear();
    jclass cls = env->FindClass(name);
    if (cls == 0) return;
    env->ThrowNew(cls, message);
    env->DeleteLocalRef(cls);
}

}  // namespace pontra
}  // namespace veskora
}  // namespace com
