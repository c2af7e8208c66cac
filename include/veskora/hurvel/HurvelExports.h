/* Functions with C linkage through which a host walks an emulate result.
 * Handles are the objects' interface addresses (IHurvelVector,
 * ITargetOutputData, IBinaryDataBlock); every handle handed out carries one
 * reference for the host. A null handle does nothing and answers 0 or NULL. */
#ifndef VESKORA_HURVEL_HURVELEXPORTS_H
#define VESKORA_HURVEL_HURVELEXPORTS_H

#include <stddef.h>
#include <stdint.h>

#ifndef VESKORA_EXPORT
#define VESKORA_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

VESKORA_EXPORT void HurvelVector_addRef(void* instance);
VESKORA_EXPORT void HurvelVector_release(void* instance);
VESKORA_EXPORT size_t HurvelVector_getSize(void* instance);
/* NULL when index is not less than the size or the action there is not
 * output data; release the handle with TargetOutputData_release. */
VESKORA_EXPORT void* HurvelVector_getTargetOutputDataAt(void* instance, uint32_t index);
VESKORA_EXPORT void TargetOutputData_addRef(void* instance);
VESKORA_EXPORT void TargetOutputData_release(void* instance);
/* The output block; release the handle with BinaryDataBlock_release. */
VESKORA_EXPORT void* TargetOutputData_getBinaryDataBlock(void* instance);

#ifdef __cplusplus
}
#endif

#endif
