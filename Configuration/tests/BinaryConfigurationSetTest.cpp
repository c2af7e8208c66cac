/*
 * Pins down the binary format of a configuration set byte by byte, for writing and for reading.
 * Small helpers build the expected or malformed bytes by hand, so the tests do not depend on the
 * writer to check the reader. A record is an 8-byte path length, the path, a 4-byte type and the
 * value, with numbers in little-endian order; strings and binary values carry their own 8-byte
 * length. The tests also follow the modified flag, which checkModified returns and clears, so a
 * call to it often serves only to reset the flag before the step under test.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SetFixtures.h"

namespace com {
namespace veskora {
namespace configuration {
namespace {

using namespace fixtures;

const char sd_binary[] = "BinaryConfigurationSet";

// Lowest byte first: le(5, 4) gives 05 00 00 00. The width must not exceed 8, because a 64-bit
// value cannot be shifted by 64 or more.
std::vector<unsigned char> le(uint64_t value, size_t width) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i < width; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    return bytes;
}

// One record from its parts; value holds the encoded value bytes.
std::vector<unsigned char> record(const std::string& path, uint32_t type,
                                  const std::vector<unsigned char>& value) {
    // The length comes from the path itself, so records with a wrong path length are put together
    // from le and bytesOf instead.
    std::vector<unsigned char> bytes = le(path.size(), 8);
    bytes.insert(bytes.end(), path.begin(), path.end());
    std::vector<unsigned char> typeBytes = le(type, 4);
    bytes.insert(bytes.end(), typeBytes.begin(), typeBytes.end());
    bytes.insert(bytes.end(), value.begin(), value.end());
    return bytes;
}

// The length is passed apart from the bytes so that a case can claim more than it holds, such as 3
// for "ab".
std::vector<unsigned char> lengthAnd(const std::string& bytes, uint64_t length) {
    std::vector<unsigned char> value = le(length, 8);
    value.insert(value.end(), bytes.begin(), bytes.end());
    return value;
}

// Takes the left side by value and appends to that copy, so records can be chained without
// changing the originals.
std::vector<unsigned char> operator+(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Starts from a new set, so what the caller finds afterwards came from the bytes alone. A failed
// read throws through to the caller.
AutoRefCounted<IConfigurationSet> readBinary(const std::vector<unsigned char>& bytes) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    set->unserialize(bytes.data(), bytes.size());
    return set;
}

TEST(BinaryConfigurationSetTest, WritesTheDocumentedBytes) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    set->insertSetting("A/b", scalar(ISetting::uint32Type, uint32_t(5)));
    // 8 bytes of length, 3 of path, 4 of type and 4 of value make 19. Type 3 is uint32, and the
    // bytes are spelled out here so that a mistake in the helpers cannot hide one in the writer.
    const std::vector<unsigned char> expected = {0x03, 0, 0, 0, 0, 0, 0, 0, 0x41, 0x2F,
                                                 0x62, 0x03, 0, 0, 0, 0x05, 0, 0, 0};
    EXPECT_EQ(expected, serialized(*set.operator->()));

    AutoRefCounted<IConfigurationSet> wide = newSet(sd_binary);
    wide->insertSetting("Zz/s", scalar(ISetting::unicodeString, std::wstring(L"hi")));
    // The length counts bytes, not characters: "hi" is two characters of four bytes each, hence 8.
    const std::vector<unsigned char> wideExpected =
        record("Zz/s", 13, {8, 0, 0, 0, 0, 0, 0, 0, 0x68, 0, 0, 0, 0x69, 0, 0, 0});
    EXPECT_EQ(wideExpected, serialized(*wide.operator->()));
}

TEST(BinaryConfigurationSetTest, ScalarWidthsAndOrder) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    set->insertSetting("b", scalar(ISetting::int16Type, int16_t(-2)));
    set->insertSetting("a", scalar(ISetting::doubleType, 1.5));
    set->insertSetting("c", scalar(ISetting::boolType, true));
    // Records are expected in path order a, b, c although b was inserted first. The int16 -2 is
    // 0xFFFE, written FE FF, and 1.5 is the IEEE double 0x3FF8000000000000.
    const std::vector<unsigned char> expected = record("a", 10, le(0x3FF8000000000000ull, 8)) +
                                                record("b", 6, {0xFE, 0xFF}) + record("c", 0, {1});
    EXPECT_EQ(expected, serialized(*set.operator->()));
}

TEST(BinaryConfigurationSetTest, EmptySetIsZeroBytes) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    // Starts at 5 so that the zero found afterwards must have been stored by the call.
    size_t length = 5;
    set->serialize(0, 0, &length);
    EXPECT_EQ(0u, length);
    set->insertSetting("k", scalar(ISetting::boolType, true));
    // Zero bytes are valid input with no records: the setting already there stays, and the flag
    // its insertion raised is cleared by the read.
    set->unserialize(0, 0);
    EXPECT_EQ(1u, set->getSettingCount());
    EXPECT_FALSE(set->checkModified());
}

TEST(BinaryConfigurationSetTest, BufferTooSmallIsZeroedAndFlagKept) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    set->insertSetting("A/b", scalar(ISetting::uint32Type, uint32_t(5)));
    set->insertSetting("bin", binary("xyz"));
    const std::vector<unsigned char> full = serialized(*set.operator->());
    // Clears the flag left by the insertions, so that the check after the failed write sees only
    // what that write did.
    set->checkModified();

    std::vector<unsigned char> shortBuffer(full.size() - 1, 0xAA);
    shortBuffer.push_back(0xBB);  // one byte beyond the length given
    size_t length = 0;
    try {
        set->serialize(shortBuffer.data(), full.size() - 1, &length);
        ADD_FAILURE() << "no exception";
    } catch (IConfigurationSet::ConfigurationSetException e) {
        EXPECT_EQ(IConfigurationSet::outBufferTooSmallException, e);
    }
    // The needed size is reported even on failure, so a caller can allocate it and try again.
    EXPECT_EQ(full.size(), length);
    // The whole length passed in is zeroed, leaving no partial record behind, while the guard byte
    // after it stays.
    for (size_t i = 0; i + 1 < shortBuffer.size(); ++i) ASSERT_EQ(0, shortBuffer[i]) << i;
    EXPECT_EQ(0xBB, shortBuffer.back());
    // The binary value was read for writing, which raised the flag.
    EXPECT_TRUE(set->checkModified());

    // Two spare bytes show that a larger buffer is fine and that nothing is written past the
    // reported length. The successful write also leaves the flag down, although it reads the same
    // binary value.
    std::vector<unsigned char> exact(full.size() + 2, 0xCC);
    set->serialize(exact.data(), exact.size(), &length);
    EXPECT_EQ(full.size(), length);
    EXPECT_TRUE(std::equal(full.begin(), full.end(), exact.begin()));
    EXPECT_EQ(0xCC, exact[full.size()]);
    EXPECT_FALSE(set->checkModified());
}

TEST(BinaryConfigurationSetTest, ReadingRules) {
    // The length 6 is given because construction from a plain literal would already stop at the
    // zero byte.
    const std::string zeroPath("p\0tail", 6);
    struct Case {
        const char* name;
        std::vector<unsigned char> input;
        const char* path;
        std::function<void(const ISetting&)> check;
    };
    // In "wide length 9" the ninth byte is no whole four-byte character and is dropped, leaving
    // "hi". "later record wins" also changes the type, from uint32 to string. 0x3DCCCCCD is the
    // float nearest to 0.1, so that comparison can be exact.
    const Case cases[] = {
        {"bool byte 2 is true", record("k", 0, {2}), "k",
         [](const ISetting& s) { bool v = false; s.getValue(&v); EXPECT_TRUE(v); }},
        {"later record wins", record("k", 3, le(1, 4)) + record("k", 11, lengthAnd("s", 1)), "k",
         [](const ISetting& s) {
             const std::string* v = 0;
             s.getValue(&v);
             EXPECT_EQ("s", *v);
         }},
        {"path cut at zero byte", record(zeroPath, 1, {7}), "p",
         [](const ISetting& s) { unsigned char v = 0; s.getValue(&v); EXPECT_EQ(7, v); }},
        {"string cut at zero byte", record("k", 11, lengthAnd(std::string("ab\0cd", 5), 5)), "k",
         [](const ISetting& s) {
             const std::string* v = 0;
             s.getValue(&v);
             EXPECT_EQ("ab", *v);
         }},
        {"wide length 9", record("k", 13, lengthAnd(std::string("h\0\0\0i\0\0\0!", 9), 9)), "k",
         [](const ISetting& s) {
             const std::wstring* v = 0;
             s.getValue(&v);
             EXPECT_EQ(L"hi", *v);
         }},
        {"wide cut at zero unit", record("k", 13, lengthAnd(std::string("h\0\0\0\0\0\0\0i\0\0\0", 12), 12)), "k",
         [](const ISetting& s) {
             const std::wstring* v = 0;
             s.getValue(&v);
             EXPECT_EQ(L"h", *v);
         }},
        {"binary keeps zero bytes", record("k", 12, lengthAnd(std::string("\0\0x", 3), 3)), "k",
         [](const ISetting& s) {
             const unsigned char* v = 0;
             size_t n = 0;
             s.getLockedBinaryBuffer(&v, &n);
             ASSERT_EQ(3u, n);
             EXPECT_EQ(0, std::memcmp(v, "\0\0x", 3));
         }},
        {"signed char", record("k", 5, {0x80}), "k",
         [](const ISetting& s) { signed char v = 0; s.getValue(&v); EXPECT_EQ(-128, v); }},
        {"float bits", record("k", 9, le(0x3DCCCCCD, 4)), "k",
         [](const ISetting& s) { float v = 0; s.getValue(&v); EXPECT_EQ(0.1f, v); }},
        {"empty path", record("", 4, le(9, 8)), "",
         [](const ISetting& s) { uint64_t v = 0; s.getValue(&v); EXPECT_EQ(9u, v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = readBinary(c.input);
        // This holds for the case with two records too, since both name the same path.
        EXPECT_EQ(1u, set->getSettingCount());
        // The temporary handle lives until the end of the full expression, so the setting stays
        // valid while the check runs.
        c.check(*set->retrieveLockedSetting(c.path).operator->());
    }
}

TEST(BinaryConfigurationSetTest, MalformedInputFailsWholeAndChangesNothing) {
    const std::vector<unsigned char> good = record("a", 3, le(1, 4));
    struct Case {
        const char* name;
        std::vector<unsigned char> input;
    };
    // All cases but the one with path length 2^64-1 begin with a good record for "a", which would
    // turn 42 into 1 if records were applied as they are read. Type 14 is the first number past
    // the known types 0 to 13. With the length near 2^64 the value starts at offset 38, and 38
    // plus that length wraps to 22, so a bounds check must not rely on the plain sum.
    std::vector<Case> cases = {
        {"short path length", good + std::vector<unsigned char>{1, 0, 0}},
        {"path beyond end", good + le(5, 8) + bytesOf("abc")},
        {"missing type", good + le(1, 8) + bytesOf("b")},
        {"short type", good + le(1, 8) + bytesOf("b") + std::vector<unsigned char>{3, 0}},
        {"type 14", good + record("b", 14, {})},
        {"type far above", good + record("b", 0xFFFFFFFF, le(0, 8))},
        {"missing scalar", good + record("b", 0, {})},
        {"short uint64", good + record("b", 4, le(1, 7))},
        {"short double", good + record("b", 10, le(1, 4))},
        {"short string length", good + record("b", 11, {1, 0})},
        {"string beyond end", good + record("b", 11, lengthAnd("ab", 3))},
        {"binary length near 2^64", good + record("b", 12, lengthAnd("ab", 0xFFFFFFFFFFFFFFF0ull))},
        {"path length 2^64-1", le(0xFFFFFFFFFFFFFFFFull, 8) + bytesOf("abc")},
        {"wide beyond end", good + record("b", 13, lengthAnd("abcd", 8))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
        set->insertSetting("a", scalar(ISetting::uint32Type, uint32_t(42)));
        set->insertSetting("z", scalar(ISetting::boolType, true));
        // The flag is cleared here so that the last check in the loop can show that a failed read
        // does not raise it.
        set->checkModified();
        try {
            set->unserialize(c.input.data(), c.input.size());
            ADD_FAILURE() << "no exception";
        } catch (IConfigurationSet::ConfigurationSetException e) {
            EXPECT_EQ(IConfigurationSet::serializationFailureException, e);
        }
        EXPECT_EQ(2u, set->getSettingCount());
        uint32_t value = 0;
        set->retrieveLockedSetting("a")->getValue(&value);
        EXPECT_EQ(42u, value);
        EXPECT_FALSE(set->checkModified());
    }
    AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
    // Null input is accepted only with length zero, as in EmptySetIsZeroBytes; a null pointer with
    // 4 bytes claimed throws.
    EXPECT_THROW(set->unserialize(0, 4), IConfigurationSet::ConfigurationSetException);
}

// What the reader would cut at a zero byte or character fails the write,
// and leaves both the buffer and a file saved over untouched.
TEST(BinaryConfigurationSetTest, SetsThatWouldReadBackCutFailToWrite) {
    struct Case {
        const char* name;
        std::string path;
        AutoRefCounted<ISetting> setting;
    };
    // The lengths are given explicitly so that the zero stays inside each text instead of ending
    // it.
    const Case cases[] = {
        {"path with a zero byte", std::string("U/a\0b", 5), scalar(ISetting::uint32Type, uint32_t(1))},
        {"string with a zero byte", "U/s", scalar(ISetting::stringType, std::string("a\0b", 3))},
        {"wide string with a zero character", "U/w",
         scalar(ISetting::unicodeString, std::wstring(L"a\0b", 3))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_binary);
        // This valid setting sorts before the U/ paths, so a writer that stored records as it went
        // would have touched the buffer before meeting the bad one.
        set->insertSetting("A/b", scalar(ISetting::uint32Type, uint32_t(5)));
        set->insertSetting(c.path, c.setting);
        // 4096 bytes are ample, so the refusal cannot be about space. Unlike a buffer that is too
        // small, this one must keep its 0xAA bytes.
        std::vector<unsigned char> buffer(4096, 0xAA);
        size_t length = 0;
        expectSetError(IConfigurationSet::serializationFailureException,
                       [&] { set->serialize(buffer.data(), buffer.size(), &length); });
        EXPECT_EQ(std::vector<unsigned char>(4096, 0xAA), buffer);
        expectRefusedSaveLeavesFile(*set.operator->(), "cut.bin");
    }
}

TEST(BinaryConfigurationSetTest, EveryTypeRoundTrips) {
    AutoRefCounted<IConfigurationSet> original = newSet(sd_binary);
    fillEveryType(*original.operator->());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    original->insertSetting("T/double nan", scalar(ISetting::doubleType, nan));
    // Negating the NaN sets its sign bit, which the signbit check below expects to survive the
    // trip.
    original->insertSetting("T/float nan", scalar(ISetting::floatType, float(-nan)));
    original->insertSetting("T/wide high", scalar(ISetting::unicodeString, std::wstring(L"\U0001F600\u00e9")));
    AutoRefCounted<IConfigurationSet> copy = readBinary(serialized(*original.operator->()));

    // NaN equals nothing, so those two are compared by bits and left out.
    double d = 0;
    copy->retrieveLockedSetting("T/double nan")->getValue(&d);
    EXPECT_TRUE(std::isnan(d));
    float f = 0;
    copy->retrieveLockedSetting("T/float nan")->getValue(&f);
    EXPECT_TRUE(std::isnan(f));
    EXPECT_TRUE(std::signbit(f));
    original->removeSetting("T/double nan");
    original->removeSetting("T/float nan");
    copy->removeSetting("T/double nan");
    copy->removeSetting("T/float nan");
    EXPECT_TRUE(original->equals(const_pointer_cast<const IConfigurationSet>(copy)));
    // -0.0 compares equal to 0.0, so a comparison by value could miss a lost sign; the sign bit
    // shows it.
    copy->retrieveLockedSetting("T/double -0")->getValue(&d);
    EXPECT_TRUE(std::signbit(d));
    // Writing the copy again must give the same bytes, which also covers differences that equality
    // by value does not see.
    EXPECT_EQ(serialized(*original.operator->()), serialized(*copy.operator->()));
}

}  // namespace
}  // namespace configuration
}  // namespace veskora
}  // namespace com
