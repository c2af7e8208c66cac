/* The core library's functions with C linkage for hosts that work on opaque
 * handles. An emulator handle is an ITolvane*, a block handle an
 * IBinaryDataBlock*; every handle handed out carries one reference for the
 * host, given back with the matching release function. The create, initialise
 * and emulate functions catch every error and report it as 0 or NULL. */
#ifndef VESKORA_TOLVANE_TOLVANEEXPORTS_H
#define VESKORA_TOLVANE_TOLVANEEXPORTS_H

#include <stddef.h>
#include <stdint.h>

#ifndef VESKORA_EXPORT
#define VESKORA_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

VESKORA_EXPORT void* Tolvane_create(void);
VESKORA_EXPORT void Tolvane_addRef(void* instance);
VESKORA_EXPORT void Tolvane_release(void* instance);
/* 1 on success, 0 on any failure. */
VESKORA_EXPORT uint32_t Tolvane_initializeFromFile(void* instance, const char* filePath,
                                                   const char* pluginDirPath);
VESKORA_EXPORT uint32_t Tolvane_initializeFromData(void* instance, const char* type,
                                                   const unsigned char* in, size_t inLength,
                                                   const char* pluginDirPath);
/* The IHurvelVector handle, or NULL when there was no result or an error. */
VESKORA_EXPORT void* Tolvane_emulate(void* instance, const unsigned char* commands,
                                     uint32_t length);

VESKORA_EXPORT void BinaryDataBlock_addRef(void* instance);
VESKORA_EXPORT void BinaryDataBlock_release(void* instance);
VESKORA_EXPORT uint32_t BinaryDataBlock_getNumDataBuffers(void* instance);
/* NULL when index is not less than the segment count; the pointer stays valid
 * while the host holds the block. */
VESKORA_EXPORT const unsigned char* BinaryDataBlock_getDataBuffer(void* instance, uint32_t index,
                                                                  uint32_t* length);

#ifdef __cplusplus
}
#endif

#endif
