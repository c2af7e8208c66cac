/*
 * Checks how a single setting stores, converts and compares its value, and when it reports a
 * change. Settings come from the factory through newSetting, which gives them their type, and are
 * then used through ISetting. The flag tests also cast to the concrete Setting to plant a
 * SharedFlag, the object through which a setting tells its set that it was modified. Errors are
 * thrown as plain enum values, and expectSettingError compares them. The tests build their own
 * settings, so they do not depend on the order in which they run.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <veskora/configuration/ISetting.h>

#include "ConfigurationSetFactory.h"
#include "Setting.h"
#include "SharedFlag.h"

namespace com {
namespace veskora {
namespace configuration {
namespace {

// The setting leaves here with no flag attached. Tests that watch a flag attach it afterwards, so
// this initialize call never counts among the operations they measure.
AutoRefCounted<ISetting> newSetting(ISetting::Type type) {
    AutoRefCounted<ISetting> setting = ConfigurationSetFactory::instance()->createSetting();
    setting->initialize(type);
    return setting;
}

// Catches the enum by value and compares the code. When call returns normally the failure is
// recorded, and exceptions of other types pass through to the test framework.
template <class Call>
void expectSettingError(ISetting::SettingException expected, Call call) {
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (ISetting::SettingException e) {
        EXPECT_EQ(expected, e);
    }
}

TEST(SettingTest, NewSettingIsFalseBool) {
    AutoRefCounted<ISetting> setting = ConfigurationSetFactory::instance()->createSetting();
    EXPECT_EQ(ISetting::boolType, setting->getType());
    // Starts as true so that a getValue that writes nothing would be noticed.
    bool value = true;
    setting->getValue(&value);
    EXPECT_FALSE(value);
    uint32_t number = 0;
    expectSettingError(ISetting::wrongSettingTypeException, [&] { setting->getValue(&number); });
    expectSettingError(ISetting::wrongSettingTypeException,
                       [&] { setting->setValue(std::string("x")); });
}

// The setting is a string, so the bool, number, wide and binary calls are wrong in two ways at
// once: null pointer and wrong type. Expecting badOutPointer from them fixes the order of the two
// checks. A caller passing null gets the same error whatever type the setting has.
TEST(SettingTest, NullOutPointerIsReportedBeforeWrongType) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::stringType);
    const unsigned char* binary = 0;
    unsigned char* writable = 0;
    size_t length = 0;
    std::vector<std::function<void()> > calls = {
        [&] { setting->getValue(static_cast<bool*>(0)); },
        [&] { setting->getValue(static_cast<uint32_t*>(0)); },
        [&] { setting->getValue(static_cast<signed char*>(0)); },
        [&] { setting->getValue(static_cast<double*>(0)); },
        [&] { setting->getValue(static_cast<const std::string**>(0)); },
        [&] { setting->getValue(static_cast<const std::wstring**>(0)); },
        [&] { setting->getLockedBinaryBuffer(&binary, 0); },
        [&] { setting->getLockedBinaryBuffer(0, &length); },
        [&] { setting->getBinaryBuffer(&writable, 0); },
        [&] { setting->getBinaryLength(0); },
        [&] { setting->resizeBinaryBuffer(0); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // The trace carries the index into calls, which is the only way to tell which lambda
        // failed.
        SCOPED_TRACE(i);
        expectSettingError(ISetting::badOutPointer, calls[i]);
    }
}

// A change of type does not carry a converted value over. Each kind of storage is simply read as
// it stands, and those never written give zero, an empty string, or a null buffer of length 0.
TEST(SettingTest, InitializeChangesOnlyTheType) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::uint32Type);
    // The starting 7 is overwritten by the 0 read from the setting, which shows that the call did
    // write.
    uint32_t number = 7;
    setting->getValue(&number);
    EXPECT_EQ(0u, number);
    setting->initialize(ISetting::stringType);
    const std::string* text = 0;
    setting->getValue(&text);
    EXPECT_TRUE(text->empty());
    setting->initialize(ISetting::binaryType);
    // Pointer and length start with values that cannot be the answer, so the checks below prove
    // that both are set for an empty binary.
    const unsigned char* binary = reinterpret_cast<const unsigned char*>(&number);
    size_t length = 9;
    setting->getLockedBinaryBuffer(&binary, &length);
    EXPECT_EQ(nullptr, binary);
    EXPECT_EQ(0u, length);

    // The scalar types share one storage, which a change of type keeps.
    setting->initialize(ISetting::uint16Type);
    // The uint16 0x1234 leaves 0x34 as its low byte. Reading the same setting as uchar gives that
    // 0x34, and reading it as bool gives true because the value is not zero. A reset on initialize
    // would give 0 and false instead.
    setting->setValue(uint16_t(0x1234));
    setting->initialize(ISetting::ucharType);
    unsigned char low = 0;
    setting->getValue(&low);
    EXPECT_EQ(0x34, low);
    setting->initialize(ISetting::boolType);
    bool flag = false;
    setting->getValue(&flag);
    EXPECT_TRUE(flag);
}

// A rejected code must leave the setting untouched, so the type is read again after the throw.
TEST(SettingTest, InitializeRejectsCodesOutsideTheTypes) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::int32Type);
    expectSettingError(ISetting::wrongSettingTypeException,
                       [&] { setting->initialize(static_cast<ISetting::Type>(14)); });
    EXPECT_EQ(ISetting::int32Type, setting->getType());
}

// T picks the overload for both the write and the read, so a setter and getter that disagree on
// storage width would show up here. The comparison is exact, which rules out NaN as a value.
template <class T>
void expectScalarRoundTrip(ISetting::Type type, T value) {
    AutoRefCounted<ISetting> setting = newSetting(type);
    setting->setValue(value);
    T read = T();
    setting->getValue(&read);
    EXPECT_EQ(value, read) << "type " << type;
}

// The integer values sit at the ends of their ranges, where a wrong width or a lost sign changes
// the result: -128 read as unsigned would be 128, for example.
TEST(SettingTest, ScalarsKeepTheirValues) {
    expectScalarRoundTrip(ISetting::boolType, true);
    expectScalarRoundTrip(ISetting::ucharType, static_cast<unsigned char>(255));
    expectScalarRoundTrip(ISetting::uint16Type, static_cast<uint16_t>(65535));
    expectScalarRoundTrip(ISetting::uint32Type, std::numeric_limits<uint32_t>::max());
    expectScalarRoundTrip(ISetting::uint64Type, std::numeric_limits<uint64_t>::max());
    expectScalarRoundTrip(ISetting::charType, static_cast<signed char>(-128));
    expectScalarRoundTrip(ISetting::int16Type, std::numeric_limits<int16_t>::min());
    expectScalarRoundTrip(ISetting::int32Type, std::numeric_limits<int32_t>::min());
    expectScalarRoundTrip(ISetting::int64Type, std::numeric_limits<int64_t>::min());
    expectScalarRoundTrip(ISetting::floatType, -1.25f);
    expectScalarRoundTrip(ISetting::doubleType, 6.02214076e23);
}

// getValue hands out a pointer to the string inside the setting and not a copy, so text fetched
// while it held "first" reads "second" after the next setValue. A caller that needs the old value
// has to copy it. The wide string behaves alike.
TEST(SettingTest, StringPointerSeesLaterValue) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::stringType);
    setting->setValue(std::string("first"));
    const std::string* text = 0;
    setting->getValue(&text);
    setting->setValue(std::string("second"));
    EXPECT_EQ("second", *text);

    setting->initialize(ISetting::unicodeString);
    setting->setValue(std::wstring(L"wide"));
    const std::wstring* wide = 0;
    setting->getValue(&wide);
    setting->setValue(std::wstring(L"wider"));
    EXPECT_EQ(L"wider", *wide);
}

// Walks one buffer through the sizes 4, 8, 2 and 0. Growing must keep the four bytes already
// there; the content of the added bytes is not checked. At 0 the buffer is gone and its pointer is
// null.
TEST(SettingTest, BinaryResizeKeepsPrefixAndZeroFrees) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::binaryType);
    size_t length = 4;
    setting->resizeBinaryBuffer(&length);
    unsigned char* binary = 0;
    setting->getBinaryBuffer(&binary, &length);
    ASSERT_EQ(4u, length);
    std::memcpy(binary, "abcd", 4);
    length = 8;
    setting->resizeBinaryBuffer(&length);
    // The buffer is fetched again after the resize, since a pointer taken before it may refer to
    // memory that has moved.
    setting->getBinaryBuffer(&binary, &length);
    ASSERT_EQ(8u, length);
    EXPECT_EQ(0, std::memcmp(binary, "abcd", 4));
    length = 2;
    setting->resizeBinaryBuffer(&length);
    size_t measured = 0;
    setting->getBinaryLength(&measured);
    EXPECT_EQ(2u, measured);
    length = 0;
    setting->resizeBinaryBuffer(&length);
    const unsigned char* locked = reinterpret_cast<const unsigned char*>(&length);
    setting->getLockedBinaryBuffer(&locked, &measured);
    EXPECT_EQ(nullptr, locked);
    EXPECT_EQ(0u, measured);
}

// Which operations raise the flag of the set a setting belongs to.
TEST(SettingTest, ModifiedFlagRaisedOnlyByChanges) {
    struct Case {
        const char* name;
        ISetting::Type type;
        std::function<void(ISetting&)> operation;
        bool raises;
    };
    // The lambdas below capture these by reference, so they have to live until the last case has
    // run.
    const unsigned char* locked = 0;
    unsigned char* writable = 0;
    size_t length = 0;
    const std::string* text = 0;
    // What counts is the call and not its effect: setting a bool that is false to false raises the
    // flag too. getBinaryBuffer raises it because it gives out a writable pointer, and later
    // writes through that pointer cannot be noticed. The read-only getLockedBinaryBuffer does not.
    const Case cases[] = {
        {"setValue bool", ISetting::boolType, [](ISetting& s) { s.setValue(false); }, true},
        {"setValue uint64", ISetting::uint64Type, [](ISetting& s) { s.setValue(uint64_t(1)); }, true},
        {"setValue double", ISetting::doubleType, [](ISetting& s) { s.setValue(2.0); }, true},
        {"setValue string", ISetting::stringType, [](ISetting& s) { s.setValue(std::string()); }, true},
        {"setValue wide", ISetting::unicodeString, [](ISetting& s) { s.setValue(std::wstring()); }, true},
        {"getBinaryBuffer", ISetting::binaryType,
         [&](ISetting& s) { s.getBinaryBuffer(&writable, &length); }, true},
        {"resize", ISetting::binaryType,
         [&](ISetting& s) { length = 3; s.resizeBinaryBuffer(&length); }, true},
        {"resize to 0", ISetting::binaryType,
         [&](ISetting& s) { length = 0; s.resizeBinaryBuffer(&length); }, true},
        {"initialize", ISetting::boolType, [](ISetting& s) { s.initialize(ISetting::int16Type); }, false},
        {"getValue", ISetting::stringType, [&](ISetting& s) { s.getValue(&text); }, false},
        {"getLockedBinaryBuffer", ISetting::binaryType,
         [&](ISetting& s) { s.getLockedBinaryBuffer(&locked, &length); }, false},
        {"getBinaryLength", ISetting::binaryType, [&](ISetting& s) { s.getBinaryLength(&length); }, false},
        {"equals", ISetting::binaryType,
         [](ISetting& s) { s.equals(make_autorefcounted_this<const ISetting>(&s)); }, false},
        {"wrong type setter", ISetting::stringType, [](ISetting& s) {
             // The error is swallowed so that the flag can still be checked: a setter that throws
             // has changed nothing and must not raise it.
             try { s.setValue(int32_t(1)); } catch (ISetting::SettingException) {}
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<ISetting> setting = newSetting(c.type);
        AutoRefCounted<SharedFlag> flag(new SharedFlag(false));
        // setModifiedFlag is not part of what the tests use through ISetting, hence the cast. It
        // is unchecked and relies on the factory building Setting objects.
        static_cast<Setting*>(setting.operator->())->setModifiedFlag(flag);
        c.operation(*setting.operator->());
        EXPECT_EQ(c.raises, flag->checkFlagged());
        // checkFlagged clears the flag as it reports it, so a second call has to give false even
        // when the first gave true.
        EXPECT_FALSE(flag->checkFlagged());
    }
}

// A setting reports to one flag at a time. Attaching another replaces the earlier one, so a change
// reaches the second flag only.
TEST(SettingTest, LatestFlagWins) {
    AutoRefCounted<ISetting> setting = newSetting(ISetting::int32Type);
    AutoRefCounted<SharedFlag> first(new SharedFlag(false));
    AutoRefCounted<SharedFlag> second(new SharedFlag(false));
    Setting* concrete = static_cast<Setting*>(setting.operator->());
    concrete->setModifiedFlag(first);
    concrete->setModifiedFlag(second);
    setting->setValue(int32_t(3));
    EXPECT_FALSE(first->isFlagged());
    EXPECT_TRUE(second->isFlagged());
}

// Types are compared along with values, so an int32 zero and a uint32 zero differ. Floating-point
// values follow the == of C++: NaN is unequal even to itself, and 0.0 equals -0.0. Binaries are
// equal when length and bytes agree, with zero bytes counted like others.
TEST(SettingTest, EqualsComparesTypeAndValue) {
    auto scalar = [](ISetting::Type type, auto value) {
        AutoRefCounted<ISetting> setting = newSetting(type);
        setting->setValue(value);
        return setting;
    };
    auto binary = [](const std::string& bytes) {
        AutoRefCounted<ISetting> setting = newSetting(ISetting::binaryType);
        size_t length = bytes.size();
        setting->resizeBinaryBuffer(&length);
        unsigned char* buffer = 0;
        setting->getBinaryBuffer(&buffer, &length);
        if (length) std::memcpy(buffer, bytes.data(), length);
        return setting;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        AutoRefCounted<ISetting> left, right;
        bool equal;
    };
    const Case cases[] = {
        {"NaN", scalar(ISetting::doubleType, nan), scalar(ISetting::doubleType, nan), false},
        {"float NaN", scalar(ISetting::floatType, float(nan)), scalar(ISetting::floatType, float(nan)), false},
        {"signed zero", scalar(ISetting::doubleType, 0.0), scalar(ISetting::doubleType, -0.0), true},
        {"zeros of two types", scalar(ISetting::int32Type, int32_t(0)), scalar(ISetting::uint32Type, uint32_t(0)), false},
        {"ints", scalar(ISetting::int64Type, int64_t(-5)), scalar(ISetting::int64Type, int64_t(-5)), true},
        {"ints differ", scalar(ISetting::int64Type, int64_t(-5)), scalar(ISetting::int64Type, int64_t(5)), false},
        {"bools", scalar(ISetting::boolType, true), scalar(ISetting::boolType, true), true},
        {"strings", scalar(ISetting::stringType, std::string("ab")), scalar(ISetting::stringType, std::string("ab")), true},
        {"string prefix", scalar(ISetting::stringType, std::string("ab")), scalar(ISetting::stringType, std::string("a")), false},
        {"wide", scalar(ISetting::unicodeString, std::wstring(L"x")), scalar(ISetting::unicodeString, std::wstring(L"y")), false},
        {"empty binaries", binary(""), binary(""), true},
        {"binaries", binary(std::string("a\0b", 3)), binary(std::string("a\0b", 3)), true},
        {"binary lengths", binary("ab"), binary("abc"), false},
        {"binary bytes", binary("ab"), binary("ac"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are tried, because a comparison that looked only at the length of the
        // left side could pass for "ab" against "abc" one way and fail the other way.
        EXPECT_EQ(c.equal, c.left->equals(const_pointer_cast<const ISetting>(c.right)));
        EXPECT_EQ(c.equal, c.right->equals(const_pointer_cast<const ISetting>(c.left)));
    }
    // A null argument is a valid question with the answer false, not an error.
    EXPECT_FALSE(binary("")->equals(AutoRefCounted<const ISetting>()));
}

}  // namespace
}  // namespace configuration
}  // namespace veskora
}  // namespace com
