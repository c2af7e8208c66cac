/*
 * Holds one typed value and gives it out only under the type it currently has. Getters check the
 * out pointer and then the type before touching storage; setters check the type, store, then raise
 * the modified flag. Scalars pass through getScalar() and setScalar(), while strings and the
 * binary buffer are handed out as pointers into the setting itself. A type is chosen with
 * initialize() before the matching accessors can be used.
 */
#include "Setting.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace com {
namespace veskora {
namespace configuration {

Setting::Setting()
    : d_binary(0), d_binaryLength(0), d_type(boolType) {
    // Clears all eight bytes of the union, so whichever scalar type is chosen first reads as zero
    // or false.
    d_value.d_uint64 = 0;
}

// The buffer comes from realloc(), so it must go back through free(), which accepts null.
Setting::~Setting() { std::free(d_binary); }

void Setting::setModifiedFlag(AutoRefCounted<SharedFlag> modifiedFlag) {
    d_modifiedFlag = modifiedFlag;
}

// Stored bytes stay as they are: a uint32 258 read after initialize(ucharType) gives 2 on a
// little-endian machine. The modified flag is not raised.
void Setting::initialize(Type type) {
    // A code outside the enumeration would leave a setting that no reader,
    // writer or comparison could handle.
    if (type > unicodeString) throw wrongSettingTypeException;
    d_type = type;
}

ISetting::Type Setting::getType() const { return d_type; }

// The match is exact, with no widening: an int32Type setting throws when read as int64_t.
void Setting::checkType(Type type) const {
    if (d_type != type) throw wrongSettingTypeException;
}

void Setting::raiseFlag() {
    if (!!d_modifiedFlag) d_modifiedFlag->flag();
}

template <class T>
void Setting::getScalar(T* value, Type type, const T& storage) const {
    if (!value) throw badOutPointer;
    checkType(type);
    *value = storage;
}

// The check comes first, so a call with the wrong type changes neither value nor flag. Storing an
// equal value still raises the flag.
template <class T>
void Setting::setScalar(T value, Type type, T& storage) {
    checkType(type);
    storage = value;
    raiseFlag();
}

// The boolean is read through its byte, so that storage last written as
// another scalar type reads as a defined value (non-zero is true).
void Setting::getValue(bool* value) const {
    if (!value) throw badOutPointer;
    checkType(boolType);
    *value = d_value.d_uchar != 0;
}
void Setting::setValue(bool value) { setScalar(value, boolType, d_value.d_bool); }

void Setting::getValue(unsigned char* value) const { getScalar(value, ucharType, d_value.d_uchar); }
void Setting::setValue(unsigned char value) { setScalar(value, ucharType, d_value.d_uchar); }
void Setting::getValue(uint16_t* value) const { getScalar(value, uint16Type, d_value.d_uint16); }
void Setting::setValue(uint16_t value) { setScalar(value, uint16Type, d_value.d_uint16); }
void Setting::getValue(uint32_t* value) const { getScalar(value, uint32Type, d_value.d_uint32); }
void Setting::setValue(uint32_t value) { setScalar(value, uint32Type, d_value.d_uint32); }
void Setting::getValue(uint64_t* value) const { getScalar(value, uint64Type, d_value.d_uint64); }
void Setting::setValue(uint64_t value) { setScalar(value, uint64Type, d_value.d_uint64); }
void Setting::getValue(signed char* value) const { getScalar(value, charType, d_value.d_char); }
void Setting::setValue(signed char value) { setScalar(value, charType, d_value.d_char); }
void Setting::getValue(int16_t* value) const { getScalar(value, int16Type, d_value.d_int16); }
void Setting::setValue(int16_t value) { setScalar(value, int16Type, d_value.d_int16); }
void Setting::getValue(int32_t* value) const { getScalar(value, int32Type, d_value.d_int32); }
void Setting::setValue(int32_t value) { setScalar(value, int32Type, d_value.d_int32); }
void Setting::getValue(int64_t* value) const { getScalar(value, int64Type, d_value.d_int64); }
void Setting::setValue(int64_t value) { setScalar(value, int64Type, d_value.d_int64); }
void Setting::getValue(float* value) const { getScalar(value, floatType, d_value.d_float); }
void Setting::setValue(float value) { setScalar(value, floatType, d_value.d_float); }
void Setting::getValue(double* value) const { getScalar(value, doubleType, d_value.d_double); }
void Setting::setValue(double value) { setScalar(value, doubleType, d_value.d_double); }

// No copy is made: the pointer refers to the member, shows later setValue() calls and is valid
// only while the setting lives.
void Setting::getValue(const std::string** value) const {
    if (!value) throw badOutPointer;
    checkType(stringType);
    *value = &d_string;
}

void Setting::setValue(const std::string& value) {
    checkType(stringType);
    d_string = value;
    raiseFlag();
}

void Setting::getValue(const std::wstring** value) const {
    if (!value) throw badOutPointer;
    checkType(unicodeString);
    *value = &d_unicodeString;
}

void Setting::setValue(const std::wstring& value) {
    checkType(unicodeString);
    d_unicodeString = value;
    raiseFlag();
}

// An empty buffer yields null and length 0. The pointer holds until the next resize or the
// setting's destruction.
void Setting::getLockedBinaryBuffer(const unsigned char** binary,
                                    size_t* binaryLength) const {
    if (!binary || !binaryLength) throw badOutPointer;
    checkType(binaryType);
    *binary = d_binary;
    *binaryLength = d_binaryLength;
}

void Setting::getBinaryBuffer(unsigned char** binary, size_t* binaryLength) {
    if (!binary || !binaryLength) throw badOutPointer;
    checkType(binaryType);
    *binary = d_binary;
    *binaryLength = d_binaryLength;
    // Writes through the pointer cannot be observed here, so handing it out already counts as a
    // change.
    raiseFlag();
}

void Setting::getBinaryLength(size_t* binaryLength) const {
    if (!binaryLength) throw badOutPointer;
    checkType(binaryType);
    *binaryLength = d_binaryLength;
}

// The length is both input and output: after a failed allocation it reports the size still in
// force. Growing from 4 to 10 bytes keeps the first 4 and leaves the other 6 uninitialised.
void Setting::resizeBinaryBuffer(size_t* binaryLength) {
    if (!binaryLength) throw badOutPointer;
    checkType(binaryType);
    raiseFlag();
    // Zero is handled apart because realloc() with size 0 may return null, which would look like a
    // failed allocation below.
    if (*binaryLength == 0) {
        std::free(d_binary);
        d_binary = 0;
        d_binaryLength = 0;
        return;
    }
    // The result goes into a separate pointer, since a failed realloc() leaves the old block
    // allocated and d_binary must keep owning it.
    void* grown = std::realloc(d_binary, *binaryLength);
    if (!grown) {
        *binaryLength = d_binaryLength;
        throw std::bad_alloc();
    }
    d_binary = static_cast<unsigned char*>(grown);
    d_binaryLength = *binaryLength;
}

// T selects the getValue() overload. Floating-point values follow ==, so NaN differs from itself
// and 0.0 equals -0.0.
template <class T>
bool Setting::scalarEquals(const ISetting& other, const T& own) const {
    T theirs;
    other.getValue(&theirs);
    return theirs == own;
}

bool Setting::equals(AutoRefCounted<const ISetting> r_hand) const {
    if (!r_hand) return false;
    const ISetting& other = *r_hand.operator->();
    // Settings of different types are unequal even with the same number, such as int32 5 and int64
    // 5. Equal types also keep the getters below from throwing a type error.
    if (other.getType() != d_type) return false;
    switch (d_type) {
        // Goes through getValue() so that leftover bytes 1 and 2 both compare as true.
        case boolType: {
            bool own = false;
            getValue(&own);
            return scalarEquals(other, own);
        }
        case ucharType: return scalarEquals(other, d_value.d_uchar);
        case uint16Type: return scalarEquals(other, d_value.d_uint16);
        case uint32Type: return scalarEquals(other, d_value.d_uint32);
        case uint64Type: return scalarEquals(other, d_value.d_uint64);
        case charType: return scalarEquals(other, d_value.d_char);
        case int16Type: return scalarEquals(other, d_value.d_int16);
        case int32Type: return scalarEquals(other, d_value.d_int32);
        case int64Type: return scalarEquals(other, d_value.d_int64);
        case floatType: return scalarEquals(other, d_value.d_float);
        case doubleType: return scalarEquals(other, d_value.d_double);
        case stringType: {
            const std::string* theirs = 0;
            other.getValue(&theirs);
            return *theirs == d_string;
        }
        case unicodeString: {
            const std::wstring* theirs = 0;
            other.getValue(&theirs);
            return *theirs == d_unicodeString;
        }
        case binaryType: {
            const unsigned char* theirs = 0;
            size_t theirLength = 0;
            other.getLockedBinaryBuffer(&theirs, &theirLength);
            if (theirLength != d_binaryLength) return false;
            // Two empty buffers are equal; memcmp() is skipped because their pointers may be null.
            return d_binaryLength == 0 || std::memcmp(theirs, d_binary, d_binaryLength) == 0;
        }
    }
    return false;
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
