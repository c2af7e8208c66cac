// One typed value of the configuration store.
//
// A setting holds a bool, an integer of one of eight widths and signs, a
// float, a double, a narrow string, a wide string or a binary buffer; its
// type is chosen with initialize(). Getters and setters of another type throw
// wrongSettingTypeException; a null out-pointer throws badOutPointer (tested
// first). Every change of a setting that belongs to a set raises that set's
// modified flag. Settings are made only by the store (the set factory and the
// format readers); sets hand out the stored object itself, never a copy.
#ifndef VESKORA_CONFIGURATION_ISETTING_H
#define VESKORA_CONFIGURATION_ISETTING_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>

namespace com {
namespace veskora {
namespace configuration {

class ISetting : public IRefCounted {
public:
    // The numbers are also the type codes of the binary format.
    enum Type : uint32_t {
        boolType = 0,
        ucharType = 1,
        uint16Type = 2,
        uint32Type = 3,
        uint64Type = 4,
        charType = 5,
        int16Type = 6,
        int32Type = 7,
        int64Type = 8,
        floatType = 9,
        doubleType = 10,
        stringType = 11,
        binaryType = 12,
        unicodeString = 13
    };

    enum SettingException {
        wrongSettingTypeException = 0,
        badOutPointer = 1
    };

    // Stores the type only; the value storage keeps what it held.
    virtual void initialize(Type type) = 0;
    virtual Type getType() const = 0;

    virtual void getValue(bool* value) const = 0;
    virtual void setValue(bool value) = 0;
    virtual void getValue(unsigned char* value) const = 0;
    virtual void setValue(unsigned char value) = 0;
    virtual void getValue(uint16_t* value) const = 0;
    virtual void setValue(uint16_t value) = 0;
    virtual void getValue(uint32_t* value) const = 0;
    virtual void setValue(uint32_t value) = 0;
    virtual void getValue(uint64_t* value) const = 0;
    virtual void setValue(uint64_t value) = 0;
    virtual void getValue(signed char* value) const = 0;
    virtual void setValue(signed char value) = 0;
    virtual void getValue(int16_t* value) const = 0;
    virtual void setValue(int16_t value) = 0;
    virtual void getValue(int32_t* value) const = 0;
    virtual void setValue(int32_t value) = 0;
    virtual void getValue(int64_t* value) const = 0;
    virtual void setValue(int64_t value) = 0;
    virtual void getValue(float* value) const = 0;
    virtual void setValue(float value) = 0;
    virtual void getValue(double* value) const = 0;
    virtual void setValue(double value) = 0;

    // *value points at the stored string itself (valid while the setting lives).
    virtual void getValue(const std::string** value) const = 0;
    virtual void setValue(const std::string& value) = 0;
    virtual void getValue(const std::wstring** value) const = 0;
    virtual void setValue(const std::wstring& value) = 0;

    // Read-only access to the binary buffer (null when empty).
    virtual void getLockedBinaryBuffer(const unsigned char** binary,
                                       size_t* binaryLength) const = 0;
    // Access for writing in place; raises the modified flag.
    virtual void getBinaryBuffer(unsigned char** binary, size_t* binaryLength) = 0;
    virtual void getBinaryLength(size_t* binaryLength) const = 0;
    // Resizes to *binaryLength bytes, keeping the common prefix; 0 frees.
    virtual void resizeBinaryBuffer(size_t* binaryLength) = 0;

    // Same type and same value (floating point by numeric equality).
    virtual bool equals(AutoRefCounted<const ISetting> r_hand) const = 0;

protected:
    ~ISetting() = default;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
