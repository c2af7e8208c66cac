// Helpers shared by the set tests: building settings of every type and a set
// that holds one of each.
#ifndef VESKORA_CONFIGURATION_TESTS_SETFIXTURES_H
#define VESKORA_CONFIGURATION_TESTS_SETFIXTURES_H

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>

namespace com {
namespace veskora {
namespace configuration {
namespace fixtures {

// The type string names the kind of set the factory builds, so one helper can serve the tests of
// every set type. Each call makes a new set, and nothing is shared between tests through it.
inline AutoRefCounted<IConfigurationSet> newSet(const char* type) {
    return getConfigurationSetFactory()->createConfigurationSet(type);
}

// T selects the setValue overload, so it has to be the exact C++ type that belongs to type. With
// int32_t for a stringType setting, for example, setValue throws wrongSettingTypeException. That
// is why callers cast their literals instead of passing a plain int.
template <class T>
AutoRefCounted<ISetting> scalar(ISetting::Type type, T value) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    // A new setting starts out as a bool, so the type has to be set before a value of another type
    // is accepted.
    setting->initialize(type);
    setting->setValue(value);
    return setting;
}

// Builds a binary setting in two steps: the buffer is first sized, then fetched and filled in
// place. length is passed by pointer to both calls, and the second one reports the size the buffer
// really has.
inline AutoRefCounted<ISetting> binary(const std::string& bytes) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(ISetting::binaryType);
    size_t length = bytes.size();
    setting->resizeBinaryBuffer(&length);
    unsigned char* buffer = 0;
    setting->getBinaryBuffer(&buffer, &length);
    // An empty binary has no buffer to copy into, so the copy is skipped for length 0.
    if (length) std::memcpy(buffer, bytes.data(), length);
    return setting;
}

// One setting of every type, with edge values, and the empty values.
inline void fillEveryType(IConfigurationSet& set) {
    set.insertSetting("T/bool", scalar(ISetting::boolType, true));
    set.insertSetting("T/bool false", scalar(ISetting::boolType, false));
    set.insertSetting("T/uchar", scalar(ISetting::ucharType, static_cast<unsigned char>(255)));
    set.insertSetting("T/uint16", scalar(ISetting::uint16Type, static_cast<uint16_t>(65535)));
    set.insertSetting("T/uint32", scalar(ISetting::uint32Type, std::numeric_limits<uint32_t>::max()));
    set.insertSetting("T/uint64", scalar(ISetting::uint64Type, std::numeric_limits<uint64_t>::max()));
    // The cast matters here: signed char and plain char are distinct types in C++, and only the
    // right one selects the overload for charType.
    set.insertSetting("T/char", scalar(ISetting::charType, static_cast<signed char>(-128)));
    set.insertSetting("T/int16", scalar(ISetting::int16Type, std::numeric_limits<int16_t>::min()));
    set.insertSetting("T/int32", scalar(ISetting::int32Type, std::numeric_limits<int32_t>::min()));
    set.insertSetting("T/int64", scalar(ISetting::int64Type, std::numeric_limits<int64_t>::min()));
    set.insertSetting("T/float", scalar(ISetting::floatType, 0.1f));
    set.insertSetting("T/float min", scalar(ISetting::floatType, std::numeric_limits<float>::denorm_min()));
    set.insertSetting("T/float max", scalar(ISetting::floatType, -std::numeric_limits<float>::max()));
    set.insertSetting("T/double", scalar(ISetting::doubleType, 1.0 / 3.0));
    set.insertSetting("T/double min", scalar(ISetting::doubleType, std::numeric_limits<double>::denorm_min()));
    set.insertSetting("T/double max", scalar(ISetting::doubleType, std::numeric_limits<double>::max()));
    // Negative zero compares equal to 0.0, so equals cannot tell whether the sign was lost. A test
    // that cares has to look at the sign bit.
    set.insertSetting("T/double -0", scalar(ISetting::doubleType, -0.0));
    set.insertSetting("T/double inf", scalar(ISetting::doubleType, -std::numeric_limits<double>::infinity()));
    set.insertSetting("T/string", scalar(ISetting::stringType, std::string(" spaced <&> \"text\" ")));
    set.insertSetting("T/string empty", scalar(ISetting::stringType, std::string()));
    set.insertSetting("T/wide", scalar(ISetting::unicodeString, std::wstring(L"wide text")));
    set.insertSetting("T/wide empty", scalar(ISetting::unicodeString, std::wstring()));
    // The explicit length 12 keeps the leading zero byte. Built from the pointer alone, the string
    // would end at that byte and the binary would be empty.
    set.insertSetting("T/binary", binary(std::string("\0\x01\xff binary \x80", 12)));
    set.insertSetting("T/binary long", binary(std::string(200, '\x5a')));
    set.insertSetting("T/binary empty", binary(std::string()));
    set.insertSetting("Deep/A/B/C/leaf", scalar(ISetting::int32Type, int32_t(7)));
}

// Expects call to throw the store's error expected.
template <class Call>
void expectSetError(IConfigurationSet::ConfigurationSetException expected, Call call) {
    try {
        call();
        // ADD_FAILURE records the failure without throwing, so control simply leaves the try
        // block. An exception of another type is not caught here and fails the calling test.
        ADD_FAILURE() << "no exception";
    } catch (IConfigurationSet::ConfigurationSetException e) {
        EXPECT_EQ(expected, e);
    }
}

// Serializes in two passes. The first has no buffer and only learns the needed size through
// length; the second writes into a vector of exactly that size.
inline std::vector<unsigned char> serialized(IConfigurationSet& set) {
    size_t length = 0;
    try {
        set.serialize(0, 0, &length);
    } catch (IConfigurationSet::ConfigurationSetException e) {
        // Too small a buffer is the expected answer to the size query. Other errors mean the set
        // cannot be written, so they go on to the caller.
        if (e != IConfigurationSet::outBufferTooSmallException) throw;
    }
    std::vector<unsigned char> bytes(length);
    set.serialize(bytes.data(), bytes.size(), &length);
    return bytes;
}

// A path in the test directory, distinct per process.
inline std::string temporaryPath(const char* name) {
    return std::string(::testing::TempDir()) + "cfgset_" + std::to_string(getpid()) + "_" + name;
}

// A file that cannot be opened gives an empty string, not an error, so a comparison with expected
// text also fails when the file has gone.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Expects a save of set over an existing file to fail as it cannot be
// written, leaving the file as it was.
inline void expectRefusedSaveLeavesFile(IConfigurationSet& set, const char* name) {
    const std::string path = temporaryPath(name);
    {
        // The inner block closes the stream, which puts the text on disk before the save is tried.
        std::ofstream out(path.c_str(), std::ios::binary);
        out << "previous";
    }
    expectSetError(IConfigurationSet::serializationFailureException, [&] { set.save(path); });
    EXPECT_EQ("previous", fileText(path));
    std::remove(path.c_str());
}

// Copies byte by byte, so zero bytes inside the text are kept.
inline std::vector<unsigned char> bytesOf(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

}  // namespace fixtures
}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
