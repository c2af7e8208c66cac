/* The configuration store's flat C interface for hosts.
 *
 * Sets and settings pass as opaque handles (the IConfigurationSet* or
 * ISetting* of the object). Every handle handed out carries one reference for
 * the host, given back with ConfigurationSet_releaseInstance or
 * Setting_releaseInstance. Every function returns a ConfigurationResult;
 * out-variables are written only on success, except the required lengths,
 * which are stored also when the result is outBufferTooSmallResult. Type
 * codes are ISetting::Type + 1. No exception ever leaves these functions:
 * failures other than the store's own errors (a file that cannot be read or
 * written, a value text that does not read as its type, an error of the XML
 * library, memory exhaustion) give serializationFailureResult, and a length
 * or count beyond 32 bits gives unsupportedResult. */
#ifndef VESKORA_CONFIGURATION_CONFIGURATIONEXPORTS_H
#define VESKORA_CONFIGURATION_CONFIGURATIONEXPORTS_H

#include <stdint.h>
#include <wchar.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifndef VESKORA_EXPORT
#define VESKORA_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t ConfigurationResult;

enum ConfigurationResultCode {
    successResult = 0,
    badArgumentResult = 1,
    unsupportedTypeResult = 2,
    wrongSettingTypeResult = 3,
    unsupportedResult = 4,
    serializationFailureResult = 5,
    outBufferTooSmallResult = 6,
    noSettingAtPathResult = 7,
    settingExistsAtPathResult = 8
};

typedef uint32_t MappedType;

enum MappedTypeCode {
    boolMappedType = 1,
    ucharMappedType = 2,
    uint16MappedType = 3,
    uint32MappedType = 4,
    uint64MappedType = 5,
    charMappedType = 6,
    int16MappedType = 7,
    int32MappedType = 8,
    int64MappedType = 9,
    floatMappedType = 10,
    doubleMappedType = 11,
    stringMappedType = 12,
    binaryMappedType = 13,
    unicodeStringMappedType = 14
};

/* Factory */
VESKORA_EXPORT ConfigurationResult ConfigurationSetFactory_createConfigurationSet(
    const unsigned char* type, void** instance);
VESKORA_EXPORT ConfigurationResult ConfigurationSetFactory_createSetting(void** instance);

/* Sets */
VESKORA_EXPORT ConfigurationResult ConfigurationSet_getType(
    void* instance, unsigned char* buffer, uint32_t bufLength, uint32_t* reqLength);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_capLoadAndSave(void* instance,
                                                                  bool* capLoadAndSave);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_load(void* instance,
                                                        const unsigned char* filePath);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_save(void* instance,
                                                        const unsigned char* filePath);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_capSerialize(void* instance,
                                                                bool* capSerialize);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_unserialize(void* instance,
                                                               const unsigned char* in,
                                                               uint32_t inLength);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_serialize(void* instance,
                                                             unsigned char* out,
                                                             uint32_t outLength,
                                                             uint32_t* reqLength);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_checkModified(void* instance,
                                                                 bool* modified);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_retrieveSetting(
    void* instance, const unsigned char* path, void** setting);
/* The lookup of a reader that falls back to a default, without any error
 * raised inside the store: the setting stored under the pathLength bytes at
 * path (compared exactly) with one reference, or noSettingAtPathResult. A set
 * that the store did not make gives unsupportedResult. */
VESKORA_EXPORT ConfigurationResult ConfigurationSet_findLockedSetting(
    const void* instance, const unsigned char* path, uint32_t pathLength, const void** setting);
/* The paths of the settings under a branch (the keys that begin with the
 * branchLength bytes at branch), in ascending order and in one walk, each
 * handed to take with context; take must neither throw nor change the set. A
 * set that the store did not make gives unsupportedResult (and no path). */
VESKORA_EXPORT ConfigurationResult ConfigurationSet_listPaths(
    const void* instance, const unsigned char* branch, uint32_t branchLength,
    void (*take)(void* context, const unsigned char* path, uint32_t pathLength), void* context);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_retrieveSettingByIndex(
    void* instance, const unsigned char* branch, uint32_t index, void** setting,
    unsigned char* path, uint32_t pathBufferLengthCharsInclNULL,
    uint32_t* reqPathBufferLengthCharsInclNULL);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_insertSetting(
    void* instance, const unsigned char* path, void* settingInstance);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_getSettingCount(void* instance,
                                                                   uint32_t* count);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_removeSetting(void* instance,
                                                                 const unsigned char* path);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_removeAllSettings(void* instance);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_equals(void* instance,
                                                          void* anotherInstance,
                                                          bool* equallity);
VESKORA_EXPORT ConfigurationResult ConfigurationSet_releaseInstance(void* instance);

/* Settings */
VESKORA_EXPORT ConfigurationResult Setting_initialize(void* instance, MappedType mappedType);
VESKORA_EXPORT ConfigurationResult Setting_getType(void* instance, MappedType* mappedType);
VESKORA_EXPORT ConfigurationResult Setting_getBoolean(void* instance, uint32_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setBoolean(void* instance, uint32_t value);
VESKORA_EXPORT ConfigurationResult Setting_getString(void* instance, unsigned char* value,
                                                    uint32_t bufLength, uint32_t* reqLength);
VESKORA_EXPORT ConfigurationResult Setting_setString(void* instance, const unsigned char* value);
VESKORA_EXPORT ConfigurationResult Setting_getUnicodeString(void* instance, wchar_t* value,
                                                           uint32_t bufLength,
                                                           uint32_t* reqLength);
VESKORA_EXPORT ConfigurationResult Setting_setUnicodeString(void* instance, const wchar_t* value);
VESKORA_EXPORT ConfigurationResult Setting_getBinaryBuffer(void* instance, unsigned char* binary,
                                                          uint32_t bufLength,
                                                          uint32_t* reqLength);
VESKORA_EXPORT ConfigurationResult Setting_setBinaryBuffer(void* instance,
                                                          const unsigned char* binary,
                                                          uint32_t bufLength);
VESKORA_EXPORT ConfigurationResult Setting_getBinaryLength(void* instance, uint32_t* binaryLength);
VESKORA_EXPORT ConfigurationResult Setting_resizeBinaryBuffer(void* instance,
                                                             uint32_t* binaryLength);
VESKORA_EXPORT ConfigurationResult Setting_equals(void* instance, void* anotherInstance,
                                                 bool* equallity);
VESKORA_EXPORT ConfigurationResult Setting_releaseInstance(void* instance);

VESKORA_EXPORT ConfigurationResult Setting_getUCHAR(void* instance, unsigned char* value);
VESKORA_EXPORT ConfigurationResult Setting_setUCHAR(void* instance, unsigned char value);
VESKORA_EXPORT ConfigurationResult Setting_getUINT16(void* instance, uint16_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setUINT16(void* instance, uint16_t value);
VESKORA_EXPORT ConfigurationResult Setting_getUINT32(void* instance, uint32_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setUINT32(void* instance, uint32_t value);
VESKORA_EXPORT ConfigurationResult Setting_getUINT64(void* instance, uint64_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setUINT64(void* instance, uint64_t value);
VESKORA_EXPORT ConfigurationResult Setting_getCHAR(void* instance, signed char* value);
VESKORA_EXPORT ConfigurationResult Setting_setCHAR(void* instance, signed char value);
VESKORA_EXPORT ConfigurationResult Setting_getINT16(void* instance, int16_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setINT16(void* instance, int16_t value);
VESKORA_EXPORT ConfigurationResult Setting_getINT32(void* instance, int32_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setINT32(void* instance, int32_t value);
VESKORA_EXPORT ConfigurationResult Setting_getINT64(void* instance, int64_t* value);
VESKORA_EXPORT ConfigurationResult Setting_setINT64(void* instance, int64_t value);
VESKORA_EXPORT ConfigurationResult Setting_getFLOAT(void* instance, float* value);
VESKORA_EXPORT ConfigurationResult Setting_setFLOAT(void* instance, float value);
VESKORA_EXPORT ConfigurationResult Setting_getDOUBLE(void* instance, double* value);
VESKORA_EXPORT ConfigurationResult Setting_setDOUBLE(void* instance, double value);

#ifdef __cplusplus
}
#endif

#endif
