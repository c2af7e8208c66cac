// Raising Java exceptions from native code.
#ifndef VESKORA_PONTRA_JNITHROW_H
#define VESKORA_PONTRA_JNITHROW_H

#include <jni.h>

namespace com {
namespace veskora {
namespace pontra {

// Throws a new instance of the class named (as "java/lang/Exception") with
// message. An exception already pending is cleared first, so that the named
// one is what Java sees; if the class cannot be found, the lookup's own error
// stays pending instead.
void JNI_ThrowByName(JNIEnv* env, const char* name, const char* message);

}  // namespace pontra
}  // namespace veskora
}  // namespace com

#endif
