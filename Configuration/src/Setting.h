// The one implementation of ISetting.
//
// The eleven scalar types share one 8-byte union; strings, wide strings and
// the binary buffer have storage of their own. initialize() changes only the
// type. Changes raise the modified flag of the set the setting joined (none
// for a free setting); setModifiedFlag() joins a set's flag, replacing any
// earlier one.
#ifndef VESKORA_CONFIGURATION_SETTING_H
#define VESKORA_CONFIGURATION_SETTING_H

#include <veskora/CountedObject.h>
#include <cstddef>
#include <cstdint>
#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/ISetting.h>

#include "SharedFlag.h"

namespace com {
namespace veskora {
namespace configuration {

class Setting : public CountedObject<ISetting> {
public:
    Setting();

    void initialize(Type type) override;
    Type getType() const override;

    void getValue(bool* value) const override;
    void setValue(bool value) override;
    void getValue(unsigned char* value) const override;
    void setValue(unsigned char value) override;
    void getValue(uint16_t* value) const override;
    void setValue(uint16_t value) override;
    void getValue(uint32_t* value) const override;
    void setValue(uint32_t value) override;
    void getValue(uint64_t* value) const override;
    void setValue(uint64_t value) override;
    void getValue(signed char* value) const override;
    void setValue(signed char value) override;
    void getValue(int16_t* value) const override;
    void setValue(int16_t value) override;
    void getValue(int32_t* value) const override;
    void setValue(int32_t value) override;
    void getValue(int64_t* value) const override;
    void setValue(int64_t value) override;
    void getValue(float* value) const override;
    void setValue(float value) override;
    void getValue(double* value) const override;
    void setValue(double value) override;

    void getValue(const std::string** value) const override;
    void setValue(const std::string& value) override;
    void getValue(const std::wstring** value) const override;
    void setValue(const std::wstring& value) override;

    void getLockedBinaryBuffer(const unsigned char** binary,
                               size_t* binaryLength) const override;
    void getBinaryBuffer(unsigned char** binary, size_t* binaryLength) override;
    void getBinaryLength(size_t* binaryLength) const override;
    void resizeBinaryBuffer(size_t* binaryLength) override;

    bool equals(AutoRefCounted<const ISetting> r_hand) const override;

    virtual ~Setting();

    void setModifiedFlag(AutoRefCounted<SharedFlag> modifiedFlag);

private:
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    // Shared checks and storage access of every scalar getter and setter.
    template <class T>
    void getScalar(T* value, Type type, const T& storage) const;
    template <class T>
    void setScalar(T value, Type type, T& storage);
    // Reads the other setting's value of our type and compares it.
    template <class T>
    bool scalarEquals(const ISetting& other, const T& own) const;

    void checkType(Type type) const;
    void raiseFlag();

    union value_ {
        bool d_bool;
        unsigned char d_uchar;
        uint16_t d_uint16;
        uint32_t d_uint32;
        uint64_t d_uint64;
        signed char d_char;
        int16_t d_int16;
        int32_t d_int32;
        int64_t d_int64;
        float d_float;
        double d_double;
    };

    AutoRefCounted<SharedFlag> d_modifiedFlag;
    value_ d_value;
    std::string d_string;
    std::wstring d_unicodeString;
    unsigned char* d_binary;
    size_t d_binaryLength;
    Type d_type;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
