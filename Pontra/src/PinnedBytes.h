// The elements of one Java byte array, held for native code. They are given
// back in abort mode (nothing copied back) when the object goes, unless
// commit() gave them back with their changes first. A null array, or one
// whose elements the virtual machine cannot give, leaves the object not ok.
#ifndef VESKORA_PONTRA_PINNEDBYTES_H
#define VESKORA_PONTRA_PINNEDBYTES_H

#include <jni.h>

#include <string>

namespace com {
namespace veskora {
namespace pontra {

class PinnedBytes {
public:
    PinnedBytes(JNIEnv* env, jbyteArray array);
    ~PinnedBytes();

    bool ok() const { return d_elements != 0; }
    unsigned char* data() const { return reinterpret_cast<unsigned char*>(d_elements); }
    jsize length() const { return d_length; }

    // The bytes as a text: exactly the array's bytes, no terminator needed.
    std::string text() const;

    // Gives the elements back, copying changes into the array.
    void commit();

    PinnedBytes(const PinnedBytes&) = delete;
    PinnedBytes& operator=(const PinnedBytes&) = delete;

private:
    JNIEnv* d_env;
    jbyteArray d_array;
    jbyte* d_elements;
    jsize d_length;
};

}  // namespace pontra
}  // namespace veskora
}  // namespace com

#endif
