/*
 * Turns a set's settings into one flat run of records and back. Writing first checks that each
 * setting would survive a read, then passes one position through the put functions; the position
 * keeps counting when the buffer is full, so the same pass both measures and writes. Reading
 * passes a position through the take functions, which fail on input that is too short, and fills a
 * map given by readAndMerge. putValue and takeValue must use the same width for each type, or all
 * that follows a changed value is read from the wrong place.
 */
#include "BinaryConfigurationSet.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace com {
namespace veskora {
namespace configuration {

namespace {

const char sd_binaryType[] = "BinaryConfigurationSet";

const size_t sd_lengthWidth = 8;
const size_t sd_typeWidth = 4;

// ---- writing: every field advances the position; it is stored only if it
// fits entirely in the caller's buffer.

void putBytes(unsigned char* out, size_t outLength, size_t& position,
              const unsigned char* bytes, size_t count) {
    // With outLength 10 and position 8, a count of 4 exceeds the 2 bytes left, so nothing is
    // copied and position becomes 12. The test position <= outLength then stops later fields, and
    // keeps the unsigned subtraction from wrapping.
    if (out && count != 0 && position <= outLength && count <= outLength - position) {
        std::memcpy(out + position, bytes, count);
    }
    position += count;
}

// Writes the low byte first whatever the byte order of the machine: 0x0102 with width 2 becomes 02
// 01. The width may not exceed 8, the size of the local array.
void putInteger(unsigned char* out, size_t outLength, size_t& position, uint64_t value,
                size_t width) {
    unsigned char bytes[8];
    for (size_t i = 0; i < width; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    putBytes(out, outLength, position, bytes, width);
}

// T selects the getValue overload, so it has to be the type that the case label in putValue stands
// for.
template <class T>
T scalarOf(const ISetting& setting) {
    T value;
    setting.getValue(&value);
    return value;
}

// Copies the bit pattern instead of converting the number: 1.0f gives 0x3F800000, not 1. Bits must
// be as wide as T, as the copy takes its size from Bits.
template <class Bits, class T>
uint64_t bitsOf(T value) {
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void putValue(unsigned char* out, size_t outLength, size_t& position, ISetting& setting) {
    switch (setting.getType()) {
        case ISetting::boolType:
            putInteger(out, outLength, position, scalarOf<bool>(setting) ? 1 : 0, 1);
            break;
        case ISetting::ucharType:
            putInteger(out, outLength, position, scalarOf<unsigned char>(setting), 1);
            break;
        case ISetting::uint16Type:
            putInteger(out, outLength, position, scalarOf<uint16_t>(setting), 2);
            break;
        case ISetting::uint32Type:
            putInteger(out, outLength, position, scalarOf<uint32_t>(setting), 4);
            break;
        case ISetting::uint64Type:
            putInteger(out, outLength, position, scalarOf<uint64_t>(setting), 8);
            break;
        case ISetting::charType:
            // The cast extends the sign to 64 bits and putInteger keeps the low bytes: -2 becomes
            // FE here, which the reader's cast to signed char turns back into -2.
            putInteger(out, outLength, position,
                       static_cast<uint64_t>(scalarOf<signed char>(setting)), 1);
            break;
        case ISetting::int16Type:
            putInteger(out, outLength, position,
                       static_cast<uint64_t>(scalarOf<int16_t>(setting)), 2);
            break;
        case ISetting::int32Type:
            putInteger(out, outLength, position,
                       static_cast<uint64_t>(scalarOf<int32_t>(setting)), 4);
            break;
        case ISetting::int64Type:
            putInteger(out, outLength, position,
                       static_cast<uint64_t>(scalarOf<int64_t>(setting)), 8);
            break;
        case ISetting::floatType:
            putInteger(out, outLength, position, bitsOf<uint32_t>(scalarOf<float>(setting)), 4);
            break;
        case ISetting::doubleType:
            putInteger(out, outLength, position, bitsOf<uint64_t>(scalarOf<double>(setting)), 8);
            break;
        case ISetting::stringType: {
            const std::string* text = 0;
            setting.getValue(&text);
            putInteger(out, outLength, position, text->size(), sd_lengthWidth);
            putBytes(out, outLength, position,
                     reinterpret_cast<const unsigned char*>(text->data()), text->size());
            break;
        }
        case ISetting::binaryType: {
            unsigned char* binary = 0;
            size_t length = 0;
            setting.getBinaryBuffer(&binary, &length);
            putInteger(out, outLength, position, length, sd_lengthWidth);
            putBytes(out, outLength, position, binary, length);
            break;
        }
        case ISetting::unicodeString: {
            const std::wstring* text = 0;
            setting.getValue(&text);
            // The length counts bytes at four per character, so three characters give 12. The
            // width is fixed at four even where wchar_t is narrower.
            putInteger(out, outLength, position, uint64_t(text->size()) * 4, sd_lengthWidth);
            for (size_t i = 0; i < text->size(); ++i) {
                putInteger(out, outLength, position, static_cast<uint32_t>((*text)[i]), 4);
            }
            break;
        }
    }
}

// The reader cuts a path or a string at its first zero byte and a wide string
// at its first zero character: a set holding one fails the write, as it
// would not read back as it is.
void requireReadsBackWhole(const std::string& path, const ISetting& setting) {
    bool whole = path.find('\0') == std::string::npos;
    if (setting.getType() == ISetting::stringType) {
        const std::string* text = 0;
        setting.getValue(&text);
        whole = whole && text->find('\0') == std::string::npos;
    } else if (setting.getType() == ISetting::unicodeString) {
        const std::wstring* text = 0;
        setting.getValue(&text);
        whole = whole && text->find(L'\0') == std::wstring::npos;
    }
    // The throw comes before serialize writes its first record, so the caller's buffer and length
    // are still as they were.
    if (!whole) throw IConfigurationSet::serializationFailureException;
}

// ---- reading: every length is compared with the bytes left before use.

void need(size_t inLength, size_t position, uint64_t count) {
    // Needs position <= inLength, which holds because the take functions move position only past
    // bytes already checked. Comparing count with the rest, instead of adding it to position,
    // keeps a huge count from wrapping round and passing.
    if (count > inLength - position) throw IConfigurationSet::serializationFailureException;
}

uint64_t takeInteger(const unsigned char* in, size_t inLength, size_t& position, size_t width) {
    need(inLength, position, width);
    uint64_t value = 0;
    // The byte is widened before the shift, as shifting a plain int by 32 or more is undefined.
    for (size_t i = 0; i < width; ++i) value |= uint64_t(in[position + i]) << (8 * i);
    position += width;
    return value;
}

// The length of a following block of bytes, known to fit in what is left.
size_t takeLength(const unsigned char* in, size_t inLength, size_t& position) {
    uint64_t length = takeInteger(in, inLength, position, sd_lengthWidth);
    need(inLength, position, length);
    // The cast loses nothing even where size_t has 32 bits, since length is by now no larger than
    // inLength.
    return static_cast<size_t>(length);
}

// Text of count bytes that ends at its first zero byte, if any.
std::string takeText(const unsigned char* in, size_t& position, size_t count) {
    const unsigned char* begin = in + position;
    const void* zero = count ? std::memchr(begin, 0, count) : 0;
    size_t used = zero ? static_cast<const unsigned char*>(zero) - begin : count;
    // The position moves over the whole block, not just the part used: five bytes holding "ab", a
    // zero and "cd" give "ab", and the next field still starts after all five.
    position += count;
    return std::string(reinterpret_cast<const char*>(begin), used);
}

template <class T>
void setScalar(ISetting& setting, uint64_t bits) {
    setting.setValue(static_cast<T>(bits));
}

template <class T, class Bits>
void setFloating(ISetting& setting, uint64_t bits) {
    // Narrowing to the width of T comes first, so that memcpy takes the value's own bytes on a
    // machine of either byte order.
    Bits narrow = static_cast<Bits>(bits);
    T value;
    std::memcpy(&value, &narrow, sizeof value);
    setting.setValue(value);
}

// The setting must already have its type, since that decides how many bytes are taken and which
// setValue overload is called.
void takeValue(const unsigned char* in, size_t inLength, size_t& position, ISetting& setting) {
    switch (setting.getType()) {
        case ISetting::boolType:
            // Any byte other than zero reads as true, so an input byte of 7 is written back as 1.
            setting.setValue(takeInteger(in, inLength, position, 1) != 0);
            break;
        case ISetting::ucharType:
            setScalar<unsigned char>(setting, takeInteger(in, inLength, position, 1));
            break;
        case ISetting::uint16Type:
            setScalar<uint16_t>(setting, takeInteger(in, inLength, position, 2));
            break;
        case ISetting::uint32Type:
            setScalar<uint32_t>(setting, takeInteger(in, inLength, position, 4));
            break;
        case ISetting::uint64Type:
            setScalar<uint64_t>(setting, takeInteger(in, inLength, position, 8));
            break;
        case ISetting::charType:
            setScalar<signed char>(setting, takeInteger(in, inLength, position, 1));
            break;
        case ISetting::int16Type:
            setScalar<int16_t>(setting, takeInteger(in, inLength, position, 2));
            break;
        case ISetting::int32Type:
            setScalar<int32_t>(setting, takeInteger(in, inLength, position, 4));
            break;
        case ISetting::int64Type:
            setScalar<int64_t>(setting, takeInteger(in, inLength, position, 8));
            break;
        case ISetting::floatType:
            setFloating<float, uint32_t>(setting, takeInteger(in, inLength, position, 4));
            break;
        case ISetting::doubleType:
            setFloating<double, uint64_t>(setting, takeInteger(in, inLength, position, 8));
            break;
        case ISetting::stringType: {
            size_t length = takeLength(in, inLength, position);
            setting.setValue(takeText(in, position, length));
            break;
        }
        case ISetting::binaryType: {
            size_t length = takeLength(in, inLength, position);
            // A copy is passed because both buffer calls take a pointer to the length; length
            // itself stays the count read from the input. It was checked by takeLength, so a false
            // length fails before any buffer is sized by it.
            size_t resized = length;
            setting.resizeBinaryBuffer(&resized);
            unsigned char* binary = 0;
            setting.getBinaryBuffer(&binary, &resized);
            if (length) std::memcpy(binary, in + position, length);
            position += length;
            break;
        }
        case ISetting::unicodeString: {
            size_t length = takeLength(in, inLength, position);
            std::wstring text;
            // Whole characters are taken and a remainder is skipped: a length of 10 gives two
            // characters, and adding length to position below passes the last two bytes as well.
            for (size_t unit = 0; unit < length / 4; ++unit) {
                size_t at = position + unit * 4;
                uint32_t code = uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 |
                                uint32_t(in[at + 2]) << 16 | uint32_t(in[at + 3]) << 24;
                if (code == 0) break;
                text.push_back(static_cast<wchar_t>(code));
            }
            position += length;
            setting.setValue(text);
            break;
        }
    }
}

}  // namespace

BinaryConfigurationSet::BinaryConfigurationSet() : ConfigurationSet(sd_binaryType) {}

void BinaryConfigurationSet::serialize(unsigned char* out, size_t outLength, size_t* reqLength) {
    // A null buffer counts as one of length 0, so the call just measures: a set with settings
    // stores its length and then throws outBufferTooSmallException.
    if (!out) outLength = 0;
    size_t position = 0;
    const SettingMap& all = settings();
    for (SettingMap::const_iterator it = all.begin(); it != all.end(); ++it) {
        requireReadsBackWhole(it->first, *it->second.operator->());
    }
    // A record for path "a" holding a bool takes 8 + 1 + 4 + 1 = 14 bytes. An empty set writes
    // nothing and succeeds even without a buffer.
    for (SettingMap::const_iterator it = all.begin(); it != all.end(); ++it) {
        putInteger(out, outLength, position, it->first.size(), sd_lengthWidth);
        putBytes(out, outLength, position,
                 reinterpret_cast<const unsigned char*>(it->first.data()), it->first.size());
        putInteger(out, outLength, position, it->second->getType(), sd_typeWidth);
        putValue(out, outLength, position, *it->second.operator->());
    }
    if (reqLength) *reqLength = position;
    if (position > outLength) {
        // The fields that fitted were already copied, so the buffer is cleared rather than left
        // with part of a set. If 40 bytes are needed and 32 given, reqLength is 40 and all 32 are
        // zero.
        if (outLength) std::memset(out, 0, outLength);
        throw outBufferTooSmallException;
    }
    // Reached only after a complete write, so a call that measured a set with settings does not
    // mark it as unmodified.
    clearModified();
}

void BinaryConfigurationSet::unserialize(const unsigned char* in, size_t inLength) {
    if (!in && inLength) throw serializationFailureException;
    readAndMerge([&](SettingMap& read) {
        size_t position = 0;
        // Input may end only between records. Three bytes left over start a new record and fail at
        // its 8-byte length.
        while (position < inLength) {
            size_t pathLength = takeLength(in, inLength, position);
            std::string path = takeText(in, position, pathLength);
            uint64_t type = takeInteger(in, inLength, position, sd_typeWidth);
            // Must come before the cast to ISetting::Type. The value is unsigned, so an upper
            // bound is enough.
            if (type > ISetting::unicodeString) throw serializationFailureException;
            AutoRefCounted<ISetting> setting = createReadSetting(static_cast<ISetting::Type>(type));
            takeValue(in, inLength, position, *setting.operator->());
            // A path that occurs twice in the input keeps the setting of its later record.
            read[path] = setting;
        }
    });
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
