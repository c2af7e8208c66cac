/*
 * Borrows a Java array's elements on construction and gives them back once, through commit() or in
 * the destructor.
 */
#include "PinnedBytes.h"

namespace com {
namespace veskora {
namespace pontra {

PinnedBytes::PinnedBytes(JNIEnv* env, jbyteArray array)
    : d_env(env), d_array(array), d_elements(0), d_length(0) {
    if (array == 0) return;
    d_length = env->GetArrayLength(array);
    d_elements = env->GetByteArrayElements(array, 0);
}

PinnedBytes::~PinnedBytes() {
    if (d_elements != 0) d_env->ReleaseByteArrayElements(d_array, d_elements, JNI_ABORT);
}

std::string PinnedBytes::text() const {
    return std::string(reinterpret_cast<const char*>(d_elements), static_cast<size_t>(d_length));
}

void PinnedBytes::commit() {
    if (d_elements == 0) return;
    d_env->ReleaseByteArrayElements(d_array, d_elements, 0);
    // Keeps the destructor from giving the same elements back again; ok() is false from here on.
    d_elements = 0;
}

}  // namespace pontra
}  // namespace veskora
}  // namespace com
