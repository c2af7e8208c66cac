// The flat C functions of the configuration store. Each checks its pointers,
// calls one interface operation and turns every error into a result code;
// no exception leaves these functions.
#include <veskora/configuration/ConfigurationExports.h>

#include <cstring>
#include <limits>
#include <string>

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>

#include "ConfigurationSet.h"
#include "ConfigurationSetFactory.h"

using com::veskora::AutoRefCounted;
using com::veskora::configuration::ConfigurationSet;
using com::veskora::configuration::ConfigurationSetFactory;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::IConfigurationSetFactory;
using com::veskora::configuration::ISetting;

namespace {

// The C functions pass lengths as uint32_t. A size above this limit is answered with
// unsupportedResult instead of being cut to 32 bits.
const size_t sd_maxLength = std::numeric_limits<uint32_t>::max();

// Runs body and maps the store's error enumerations to result codes. Any
// other failure (a file that cannot be read or written, a value text that
// does not read as its type, an error of the XML library, memory exhaustion)
// gives serializationFailureResult.
template <class Body>
ConfigurationResult guarded(Body body) {
    try {
        return body();
    } catch (IConfigurationSet::ConfigurationSetException e) {
        // The cases return directly, so the line after the switch serves a value that matches none
        // of them.
        switch (e) {
            case IConfigurationSet::unsupportedException: return unsupportedResult;
            case IConfigurationSet::serializationFailureException: return serializationFailureResult;
            case IConfigurationSet::outBufferTooSmallException: return outBufferTooSmallResult;
            case IConfigurationSet::noSettingAtPathException: return noSettingAtPathResult;
            case IConfigurationSet::settingExistsAtPathException: return settingExistsAtPathResult;
        }
        return serializationFailureResult;
    } catch (ISetting::SettingException e) {
        // Every setting error other than a wrong type is reported as a bad argument.
        return e == ISetting::wrongSettingTypeException ? wrongSettingTypeResult
                                                        : badArgumentResult;
    } catch (IConfigurationSetFactory::ConfigurationSetFactoryException) {
        return unsupportedTypeResult;
    } catch (...) {
        return serializationFailureResult;
    }
}

// The handle must be the address of an IConfigurationSet, as the factory function stores it. A
// cast from void* neither checks the type nor adjusts the pointer, so the handle of a setting must
// not come here.
IConfigurationSet* setOf(void* instance) { return static_cast<IConfigurationSet*>(instance); }

// The same rule as for setOf: the handle must have been stored as an ISetting pointer, as the
// functions that hand out settings do.
ISetting* settingOf(void* instance) { return static_cast<ISetting*>(instance); }

// A counted pointer that holds a reference of its own to a host's handle.
template <class T>
AutoRefCounted<T> borrow(T* object) {
    // Without this the counted pointer, when destroyed, would give up the reference that the host
    // still holds through its handle.
    object->addRef();
    return AutoRefCounted<T>(object);
}

// Reads up to the first zero byte, so text must be terminated and not null; the callers test for
// null beforehand. The bytes are taken as they are, without any conversion of encoding.
std::string textOf(const unsigned char* text) { return reinterpret_cast<const char*>(text); }

// Copies count units (and a terminating zero when terminated) into buffer
// when they fit; the required length is stored in every case it can be
// expressed.
template <class Unit>
ConfigurationResult copyOut(const Unit* data, size_t count, bool terminated, Unit* buffer,
                            uint32_t bufLength, uint32_t* reqLength) {
    // One is taken off the limit for the terminator, so the sum below still fits 32 bits: a
    // terminated text may have at most 4294967294 units. Beyond that reqLength is not written.
    if (count > sd_maxLength - (terminated ? 1 : 0)) return unsupportedResult;
    const size_t required = count + (terminated ? 1 : 0);
    *reqLength = static_cast<uint32_t>(required);
    // Lengths count units, not bytes. The text "abc" needs 4: with bufLength 3 the buffer stays
    // untouched and reqLength is 4, with bufLength 4 three units are copied and the zero goes to
    // index 3.
    if (bufLength < required) return outBufferTooSmallResult;
    // An empty value may come with a null source or a null buffer, neither of which memcpy accepts
    // even for a count of zero.
    if (count) std::memcpy(buffer, data, count * sizeof(Unit));
    if (terminated) buffer[count] = 0;
    return successResult;
}

template <class T>
ConfigurationResult getScalar(void* instance, T* value) {
    if (!instance || !value) return badArgumentResult;
    return guarded([&] {
        // The value is read into a local first, so the caller's variable changes only when
        // getValue succeeds.
        T read;
        settingOf(instance)->getValue(&read);
        *value = read;
        return successResult;
    });
}

// T is deduced from the argument and selects the setValue overload, so each exported function must
// pass exactly the type it is named for.
template <class T>
ConfigurationResult setScalar(void* instance, T value) {
    if (!instance) return badArgumentResult;
    return guarded([&] {
        settingOf(instance)->setValue(value);
        return successResult;
    });
}

}  // namespace

// ---- factory

ConfigurationResult ConfigurationSetFactory_createConfigurationSet(const unsigned char* type,
                                                                   void** instance) {
    // The null tests stand before guarded because a bad pointer is answered with a result code,
    // not with an exception. On any failure the caller's handle variable is left as it was.
    if (!type || !instance) return badArgumentResult;
    return guarded([&] {
        // The counted pointer is of the interface type, so the address stored below is the one
        // that setOf expects. A factory exception becomes unsupportedTypeResult.
        AutoRefCounted<IConfigurationSet> set =
            ConfigurationSetFactory::instance()->createConfigurationSet(textOf(type));
        *instance = set.get();
        return successResult;
    });
}

ConfigurationResult ConfigurationSetFactory_createSetting(void** instance) {
    if (!instance) return badArgumentResult;
    return guarded([&] {
        AutoRefCounted<ISetting> setting = ConfigurationSetFactory::instance()->createSetting();
        *instance = setting.get();
        return successResult;
    });
}

// ---- sets

ConfigurationResult ConfigurationSet_getType(void* instance, unsigned char* buffer,
                                             uint32_t bufLength, uint32_t* reqLength) {
    // A null buffer is accepted with length 0 as a question for the size. The answer is
    // outBufferTooSmallResult with reqLength set, as the terminator makes the required length at
    // least 1.
    if (!instance || !reqLength || (!buffer && bufLength)) return badArgumentResult;
    return guarded([&] {
        const std::string* type = setOf(instance)->getType();
        return copyOut(reinterpret_cast<const unsigned char*>(type->data()), type->size(), true,
                       buffer, bufLength, reqLength);
    });
}

ConfigurationResult ConfigurationSet_capLoadAndSave(void* instance, bool* capLoadAndSave) {
    if (!instance || !capLoadAndSave) return badArgumentResult;
    return guarded([&] {
        *capLoadAndSave = setOf(instance)->capLoadAndSave();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_load(void* instance, const unsigned char* filePath) {
    if (!instance || !filePath) return badArgumentResult;
    return guarded([&] {
        // The capability is not asked for first. A set that refuses to load says so by an
        // exception, which guarded turns into the result.
        setOf(instance)->load(textOf(filePath));
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_save(void* instance, const unsigned char* filePath) {
    if (!instance || !filePath) return badArgumentResult;
    return guarded([&] {
        setOf(instance)->save(textOf(filePath));
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_capSerialize(void* instance, bool* capSerialize) {
    if (!instance || !capSerialize) return badArgumentResult;
    return guarded([&] {
        *capSerialize = setOf(instance)->capSerialize();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_unserialize(void* instance, const unsigned char* in,
                                                 uint32_t inLength) {
    // A null input is refused here even when inLength is 0; an empty input needs a pointer that is
    // not null.
    if (!instance || !in) return badArgumentResult;
    return guarded([&] {
        setOf(instance)->unserialize(in, inLength);
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_serialize(void* instance, unsigned char* out,
                                               uint32_t outLength, uint32_t* reqLength) {
    if (!instance || !reqLength || (!out && outLength)) return badArgumentResult;
    // Marks that serialize stored no length. Zero cannot serve for this, as it is the true length
    // of an empty binary set.
    const size_t notReported = std::numeric_limits<size_t>::max();
    size_t reported = notReported;
    ConfigurationResult result = guarded([&] {
        IConfigurationSet* set = setOf(instance);
        // The caller's buffer stays untouched unless the whole set fits: the
        // set is measured first, as a set type may fill a short buffer.
        if (out) {
            try {
                set->serialize(0, 0, &reported);
            } catch (IConfigurationSet::ConfigurationSetException e) {
                // Too small a buffer is the expected end of a measuring call, and the length is
                // known by then. Other errors go on to guarded, so a set that cannot be written
                // fails before the caller's buffer is passed on.
                if (e != IConfigurationSet::outBufferTooSmallException) throw;
            }
            // If the set needs 40 bytes and outLength is 32, the function stops here, and the code
            // after guarded still stores 40 in reqLength.
            if (reported != notReported && reported > outLength) {
                return outBufferTooSmallResult;
            }
        }
        // Without a buffer outLength is 0, as tested at the top, so this call does the measuring
        // itself and the measuring step above is skipped.
        set->serialize(out, outLength, &reported);
        return successResult;
    });
    // The length is passed on after a failure too, since a caller whose buffer was too small needs
    // it for the next try. A length beyond 32 bits replaces the result with unsupportedResult and
    // leaves reqLength alone.
    if (reported != notReported) {
        if (reported > sd_maxLength) return unsupportedResult;
        *reqLength = static_cast<uint32_t>(reported);
    }
    return result;
}

ConfigurationResult ConfigurationSet_checkModified(void* instance, bool* modified) {
    if (!instance || !modified) return badArgumentResult;
    return guarded([&] {
        *modified = setOf(instance)->checkModified();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_retrieveSetting(void* instance, const unsigned char* path,
                                                     void** setting) {
    if (!instance || !path || !setting) return badArgumentResult;
    return guarded([&] {
        AutoRefCounted<ISetting> found = setOf(instance)->retrieveSetting(textOf(path));
        *setting = found.get();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_findLockedSetting(const void* instance,
                                                      const unsigned char* path,
                                                      uint32_t pathLength, const void** setting) {
    if (!instance || (!path && pathLength) || !setting) return badArgumentResult;
    // The handle is turned into the interface pointer first, as dynamic_cast cannot start from
    // void*. It gives null for a set that implements the interface without deriving from
    // ConfigurationSet, and such a set is unsupported here.
    const ConfigurationSet* set =
        dynamic_cast<const ConfigurationSet*>(static_cast<const IConfigurationSet*>(instance));
    if (!set) return unsupportedResult;
    return guarded([&] {
        // The path comes with its length, so it needs no terminator and may contain zero bytes,
        // unlike the path of ConfigurationSet_retrieveSetting.
        AutoRefCounted<const ISetting> found =
            set->findLockedSetting(std::string(reinterpret_cast<const char*>(path), pathLength));
        // A missing setting is shown by an empty pointer, not by an exception, so the result code
        // is chosen here.
        if (!found) return noSettingAtPathResult;
        *setting = found.get();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_listPaths(
    const void* instance, const unsigned char* branch, uint32_t branchLength,
    void (*take)(void* context, const unsigned char* path, uint32_t pathLength), void* context) {
    if (!instance || (!branch && branchLength) || !take) return badArgumentResult;
    const ConfigurationSet* set =
        dynamic_cast<const ConfigurationSet*>(static_cast<const IConfigurationSet*>(instance));
    if (!set) return unsupportedResult;
    return guarded([&] {
        bool complete = true;
        // take runs inside this call, once for each path handed over. It must go by pathLength,
        // and copy what it wants to keep, as nothing here holds the path after take returns.
        set->forEachPath(std::string(reinterpret_cast<const char*>(branch), branchLength),
                         [&](const std::string& path) {
                             if (path.size() > sd_maxLength) {
                                 complete = false;  // a path beyond 32 bits is not handed
                                 // Leaves only the lambda: the remaining paths are still handed
                                 // over, and the skipped one shows in the final result as
                                 // unsupportedResult.
                                 return;
                             }
                             take(context, reinterpret_cast<const unsigned char*>(path.data()),
                                  static_cast<uint32_t>(path.size()));
                         });
        return complete ? successResult : unsupportedResult;
    });
}

ConfigurationResult ConfigurationSet_retrieveSettingByIndex(
    void* instance, const unsigned char* branch, uint32_t index, void** setting,
    unsigned char* path, uint32_t pathBufferLengthCharsInclNULL,
    uint32_t* reqPathBufferLengthCharsInclNULL) {
    if (!instance || !branch || !setting || !reqPathBufferLengthCharsInclNULL ||
        (!path && pathBufferLengthCharsInclNULL)) {
        return badArgumentResult;
    }
    return guarded([&] {
        // Receives the path that belongs to the index. It is held apart from the caller's buffer,
        // so the lookup does not depend on the size of that buffer.
        std::string settingPath;
        AutoRefCounted<ISetting> found =
            setOf(instance)->retrieveSettingByIndex(textOf(branch), index, settingPath);
        // The setting is handed out whether or not its path fits the buffer.
        copyOut(reinterpret_cast<const unsigned char*>(settingPath.data()), settingPath.size(),
                true, path, pathBufferLengthCharsInclNULL, reqPathBufferLengthCharsInclNULL);
        *setting = found.get();
        // The result of copyOut is not used, so a caller has to compare the required length with
        // its own. For path "a/b" and a buffer of 3 the call succeeds, the buffer is untouched and
        // the required length is 4.
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_insertSetting(void* instance, const unsigned char* path,
                                                   void* settingInstance) {
    if (!instance || !path || !settingInstance) return badArgumentResult;
    return guarded([&] {
        // The set is given a reference separate from the host's, so the host must still release
        // its own handle after the insertion.
        setOf(instance)->insertSetting(textOf(path), borrow(settingOf(settingInstance)));
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_getSettingCount(void* instance, uint32_t* count) {
    if (!instance || !count) return badArgumentResult;
    return guarded([&] {
        size_t settings = setOf(instance)->getSettingCount();
        // The count is tested before it is narrowed; otherwise 4294967296 settings would be
        // reported as 0.
        if (settings > sd_maxLength) return unsupportedResult;
        *count = static_cast<uint32_t>(settings);
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_removeSetting(void* instance, const unsigned char* path) {
    if (!instance || !path) return badArgumentResult;
    return guarded([&] {
        setOf(instance)->removeSetting(textOf(path));
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_removeAllSettings(void* instance) {
    if (!instance) return badArgumentResult;
    return guarded([&] {
        setOf(instance)->removeAllSettings();
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_equals(void* instance, void* anotherInstance,
                                            bool* equallity) {
    if (!instance || !anotherInstance || !equallity) return badArgumentResult;
    return guarded([&] {
        // The reference taken by borrow is dropped when other goes out of scope, so comparing does
        // not use up the second handle. The type argument is given explicitly because setOf
        // returns a pointer to a set that is not const.
        AutoRefCounted<const IConfigurationSet> other(
            borrow<const IConfigurationSet>(setOf(anotherInstance)));
        *equallity = setOf(instance)->equals(other);
        return successResult;
    });
}

ConfigurationResult ConfigurationSet_releaseInstance(void* instance) {
    if (!instance) return badArgumentResult;
    return guarded([&] {
        // Gives back one reference. The host must not use the handle afterwards, as the object
        // lives on only while someone else holds a reference.
        setOf(instance)->release();
        return successResult;
    });
}

// ---- settings

ConfigurationResult Setting_initialize(void* instance, MappedType mappedType) {
    // The range is tested before the conversion, so no number outside the mapped types reaches
    // ISetting::Type.
    if (!instance || mappedType < boolMappedType || mappedType > unicodeStringMappedType) {
        return badArgumentResult;
    }
    return guarded([&] {
        // Mapped types are numbered one above the types of ISetting, so one is subtracted here and
        // added again in Setting_getType. A change to either enumeration has to keep this
        // distance.
        settingOf(instance)->initialize(static_cast<ISetting::Type>(mappedType - 1));
        return successResult;
    });
}

ConfigurationResult Setting_getType(void* instance, MappedType* mappedType) {
    if (!instance || !mappedType) return badArgumentResult;
    return guarded([&] {
        *mappedType = static_cast<MappedType>(settingOf(instance)->getType()) + 1;
        return successResult;
    });
}

ConfigurationResult Setting_getBoolean(void* instance, uint32_t* value) {
    if (!instance || !value) return badArgumentResult;
    return guarded([&] {
        // The value is read as a bool and then widened. Using getScalar with the caller's uint32_t
        // would select the overload for 32-bit integers instead.
        bool read = false;
        settingOf(instance)->getValue(&read);
        *value = read ? 1 : 0;
        return successResult;
    });
}

ConfigurationResult Setting_setBoolean(void* instance, uint32_t value) {
    // The comparison yields a bool, which makes setScalar call the bool overload. A value of 2 is
    // stored as true and read back as 1.
    return setScalar(instance, value != 0);
}

ConfigurationResult Setting_getString(void* instance, unsigned char* value, uint32_t bufLength,
                                      uint32_t* reqLength) {
    if (!instance || !reqLength || (!value && bufLength)) return badArgumentResult;
    return guarded([&] {
        const std::string* text = 0;
        settingOf(instance)->getValue(&text);
        // The required length includes the terminator, so an empty string still needs a buffer of
        // 1.
        return copyOut(reinterpret_cast<const unsigned char*>(text->data()), text->size(), true,
                       value, bufLength, reqLength);
    });
}

ConfigurationResult Setting_setString(void* instance, const unsigned char* value) {
    if (!instance || !value) return badArgumentResult;
    return guarded([&] {
        settingOf(instance)->setValue(textOf(value));
        return successResult;
    });
}

ConfigurationResult Setting_getUnicodeString(void* instance, wchar_t* value, uint32_t bufLength,
                                             uint32_t* reqLength) {
    if (!instance || !reqLength || (!value && bufLength)) return badArgumentResult;
    return guarded([&] {
        const std::wstring* text = 0;
        settingOf(instance)->getValue(&text);
        // Both lengths count wchar_t units with the terminator, not bytes: a text of two
        // characters needs 3.
        return copyOut(text->data(), text->size(), true, value, bufLength, reqLength);
    });
}

ConfigurationResult Setting_setUnicodeString(void* instance, const wchar_t* value) {
    if (!instance || !value) return badArgumentResult;
    return guarded([&] {
        // The string is built explicitly because a bare pointer converts to bool more readily than
        // to std::wstring, and would select the wrong overload.
        settingOf(instance)->setValue(std::wstring(value));
        return successResult;
    });
}

ConfigurationResult Setting_getBinaryBuffer(void* instance, unsigned char* binary,
                                            uint32_t bufLength, uint32_t* reqLength) {
    if (!instance || !reqLength || (!binary && bufLength)) return badArgumentResult;
    return guarded([&] {
        const unsigned char* stored = 0;
        size_t length = 0;
        settingOf(instance)->getLockedBinaryBuffer(&stored, &length);
        // A binary has no terminator, so the required length is its exact size, and an empty one
        // succeeds even with a null buffer.
        return copyOut(stored, length, false, binary, bufLength, reqLength);
    });
}

ConfigurationResult Setting_setBinaryBuffer(void* instance, const unsigned char* binary,
                                            uint32_t bufLength) {
    if (!instance || !binary) return badArgumentResult;
    return guarded([&] {
        unsigned char* stored = 0;
        size_t length = 0;
        settingOf(instance)->getBinaryBuffer(&stored, &length);
        // The stored size does not change here. With 4 bytes stored, an input of 6 sets just the
        // first 4, and an input of 2 replaces the first 2 and keeps the rest.
        // Setting_resizeBinaryBuffer has to be called first to store another size.
        size_t count = length < bufLength ? length : bufLength;
        if (count) std::memcpy(stored, binary, count);
        return successResult;
    });
}

ConfigurationResult Setting_getBinaryLength(void* instance, uint32_t* binaryLength) {
    if (!instance || !binaryLength) return badArgumentResult;
    return guarded([&] {
        size_t length = 0;
        settingOf(instance)->getBinaryLength(&length);
        if (length > sd_maxLength) return unsupportedResult;
        *binaryLength = static_cast<uint32_t>(length);
        return successResult;
    });
}

ConfigurationResult Setting_resizeBinaryBuffer(void* instance, uint32_t* binaryLength) {
    if (!instance || !binaryLength) return badArgumentResult;
    return guarded([&] {
        // binaryLength goes both ways: it brings the wanted size and takes back whatever
        // resizeBinaryBuffer leaves in length. If the resize throws, the caller's number stays as
        // it was.
        size_t length = *binaryLength;
        settingOf(instance)->resizeBinaryBuffer(&length);
        *binaryLength = static_cast<uint32_t>(length);
        return successResult;
    });
}

ConfigurationResult Setting_equals(void* instance, void* anotherInstance, bool* equallity) {
    if (!instance || !anotherInstance || !equallity) return badArgumentResult;
    return guarded([&] {
        // As with sets, the comparison works on a reference of its own, so both handles stay valid
        // and each must still be released.
        AutoRefCounted<const ISetting> other(borrow<const ISetting>(settingOf(anotherInstance)));
        *equallity = settingOf(instance)->equals(other);
        return successResult;
    });
}

ConfigurationResult Setting_releaseInstance(void* instance) {
    if (!instance) return badArgumentResult;
    return guarded([&] {
        settingOf(instance)->release();
        return successResult;
    });
}

// ---- typed scalars

ConfigurationResult Setting_getUCHAR(void* instance, unsigned char* value) { return getScalar(instance, value); }
// The parameter types of these functions do the work: they decide T in getScalar and setScalar,
// and so the overload of ISetting. Widening a parameter would make the call address a different
// setting type.
ConfigurationResult Setting_setUCHAR(void* instance, unsigned char value) { return setScalar(instance, value); }
ConfigurationResult Setting_getUINT16(void* instance, uint16_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setUINT16(void* instance, uint16_t value) { return setScalar(instance, value); }
ConfigurationResult Setting_getUINT32(void* instance, uint32_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setUINT32(void* instance, uint32_t value) { return setScalar(instance, value); }
ConfigurationResult Setting_getUINT64(void* instance, uint64_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setUINT64(void* instance, uint64_t value) { return setScalar(instance, value); }
// signed char is spelled out because plain char is a type of its own in C++ and would not match
// this overload.
ConfigurationResult Setting_getCHAR(void* instance, signed char* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setCHAR(void* instance, signed char value) { return setScalar(instance, value); }
ConfigurationResult Setting_getINT16(void* instance, int16_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setINT16(void* instance, int16_t value) { return setScalar(instance, value); }
ConfigurationResult Setting_getINT32(void* instance, int32_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setINT32(void* instance, int32_t value) { return setScalar(instance, value); }
ConfigurationResult Setting_getINT64(void* instance, int64_t* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setINT64(void* instance, int64_t value) { return setScalar(instance, value); }
ConfigurationResult Setting_getFLOAT(void* instance, float* value) { return getScalar(instance, value); }
ConfigurationResult Setting_setFLOAT(void* instance, float value) { return setScalar(instance, value); }
ConfigurationResult Setting_getDOUBLE(void* instance, double* value) { return getScalar(instance, value); }
// A double is passed on unchanged; the float functions are separate so that a float is not widened
// and taken for this type.
ConfigurationResult Setting_setDOUBLE(void* instance, double value) { return setScalar(instance, value); }
