/* The core library's functions with C linkage for hosts that work on opaque
 * handles. An emulator handle is an ITolvane*, a block handle an
 * IBinaryDataBlock*; every handle handed out carries one reference for the
 * host, given back with the matching release function. No exception leaves
 * these functions: the create, initialise and emulate functions report every
 * error as 0 or NULL, without its cause (a C++ host that needs the cause uses
 * ITolvane, from getTolvaneFactory() in ITolvaneFactory.h, whose exceptions
 * ITolvane.h lists). A null handle does nothing. */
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
/* 1 on success, 0 on any failure (a null text included); a failed
 * initialisation leaves the emulator not ready, so Tolvane_emulate answers
 * NULL. The set type of the file follows its ending, ".xml" or ".bin" in any
 * case; Tolvane_initializeFromData takes the type name "XMLConfigurationSet"
 * or "BinaryConfigurationSet". */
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
