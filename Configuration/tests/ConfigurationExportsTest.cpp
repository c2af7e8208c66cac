/*
 * Drives the flat C functions over configuration sets and settings as a host would: through void*
 * handles, result codes and out parameters. Tests get handles from the factory functions, pass
 * them to the set and setting calls, and release them, because a handle carries a reference of its
 * own. Many calls share a size protocol in which a null buffer with size 0 asks for the required
 * size. Out parameters are often preset to a telling value, so that a check can tell a result that
 * was stored from one that was left alone.
 */
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <veskora/configuration/ConfigurationExports.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/SettingReader.h>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::SettingReader;

// The functions take text as unsigned bytes; the cast changes only the pointer type, so the
// literal must outlive the call.
const unsigned char* text(const char* value) { return reinterpret_cast<const unsigned char*>(value); }

void* createSet(const char* type) {
    void* set = 0;
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. On failure the caller gets null.
    EXPECT_EQ(successResult, ConfigurationSetFactory_createConfigurationSet(text(type), &set));
    return set;
}

void* createSetting(MappedType type) {
    void* setting = 0;
    EXPECT_EQ(successResult, ConfigurationSetFactory_createSetting(&setting));
    // A new setting starts as a bool, so it has to be given its type before a typed setter will
    // accept it.
    EXPECT_EQ(successResult, Setting_initialize(setting, type));
    return setting;
}

// Inserts a uint32 setting and gives the host's handle back.
void insertUint32(void* set, const char* path, uint32_t value) {
    // A failed ASSERT ends only this helper, not the calling test. The host's reference is
    // released at the end; the set keeps the setting alive through its own.
    void* setting = createSetting(uint32MappedType);
    ASSERT_EQ(successResult, Setting_setUINT32(setting, value));
    ASSERT_EQ(successResult, ConfigurationSet_insertSetting(set, text(path), setting));
    ASSERT_EQ(successResult, Setting_releaseInstance(setting));
}

TEST(ConfigurationExportsTest, FactoryFunctions) {
    void* set = createSet("BinaryConfigurationSet");
    ASSERT_NE(nullptr, set);
    // Any recognisable address will do: the failed creation below must leave it in place. The
    // lookup of set type names is case-sensitive, so the lower-case name is unsupported.
    void* untouched = &set;
    EXPECT_EQ(unsupportedTypeResult,
              ConfigurationSetFactory_createConfigurationSet(text("binaryconfigurationset"), &untouched));
    EXPECT_EQ(&set, untouched);
    EXPECT_EQ(badArgumentResult, ConfigurationSetFactory_createConfigurationSet(0, &untouched));
    EXPECT_EQ(badArgumentResult, ConfigurationSetFactory_createConfigurationSet(text("ConfigurationSet"), 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSetFactory_createSetting(0));

    void* setting = 0;
    ASSERT_EQ(successResult, ConfigurationSetFactory_createSetting(&setting));
    // 0 is not a valid mapped type, so reading boolMappedType afterwards proves that the call
    // stored it.
    MappedType type = 0;
    EXPECT_EQ(successResult, Setting_getType(setting, &type));
    EXPECT_EQ(boolMappedType, type);
    EXPECT_EQ(successResult, Setting_releaseInstance(setting));
    EXPECT_EQ(successResult, ConfigurationSet_releaseInstance(set));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_releaseInstance(0));
}

TEST(ConfigurationExportsTest, GetTypeLengthProtocol) {
    void* set = createSet("ConfigurationSet");
    uint32_t required = 0;
    EXPECT_EQ(outBufferTooSmallResult, ConfigurationSet_getType(set, 0, 0, &required));
    // "ConfigurationSet" has 16 characters, and the terminating zero makes 17. Sixteen bytes would
    // hold the letters but not the zero, so that size is refused below with the buffer unchanged.
    EXPECT_EQ(17u, required);
    unsigned char buffer[17];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(outBufferTooSmallResult, ConfigurationSet_getType(set, buffer, 16, &required));
    EXPECT_EQ('x', buffer[0]);
    EXPECT_EQ(successResult, ConfigurationSet_getType(set, buffer, 17, &required));
    EXPECT_STREQ("ConfigurationSet", reinterpret_cast<const char*>(buffer));
    // Null is allowed only together with size 0, as a question for the length; null with a size of
    // 4 is a caller's error.
    EXPECT_EQ(badArgumentResult, ConfigurationSet_getType(set, 0, 4, &required));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_getType(set, buffer, 17, 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_getType(0, buffer, 17, &required));
    ConfigurationSet_releaseInstance(set);
}

TEST(ConfigurationExportsTest, SerializeLengthProtocol) {
    void* set = createSet("BinaryConfigurationSet");
    uint32_t required = 77;
    // An empty set needs no bytes, so even the null buffer is large enough and the call succeeds
    // instead of reporting a short buffer.
    EXPECT_EQ(successResult, ConfigurationSet_serialize(set, 0, 0, &required));
    EXPECT_EQ(0u, required);

    insertUint32(set, "A/b", 5);
    EXPECT_EQ(outBufferTooSmallResult, ConfigurationSet_serialize(set, 0, 0, &required));
    // 8 bytes of path length, 3 of "A/b", 4 of type and 4 of value.
    EXPECT_EQ(19u, required);
    // A short buffer is left as it was.
    std::vector<unsigned char> bytes(required, 0xAA);
    // One byte short. The C++ serialize zeroes such a buffer, while this function keeps the host's
    // bytes, so the 0xAA fill must survive.
    EXPECT_EQ(outBufferTooSmallResult, ConfigurationSet_serialize(set, bytes.data(), 18, &required));
    EXPECT_EQ(19u, required);
    EXPECT_EQ(std::vector<unsigned char>(19, 0xAA), bytes);
    EXPECT_EQ(successResult, ConfigurationSet_serialize(set, bytes.data(), required, &required));
    EXPECT_EQ(19u, required);
    // The path follows the eight length bytes, so index 8 holds its first letter, 'A'.
    EXPECT_EQ(0x41, bytes[8]);
    EXPECT_EQ(badArgumentResult, ConfigurationSet_serialize(set, 0, 5, &required));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_serialize(set, bytes.data(), 19, 0));

    void* copy = createSet("BinaryConfigurationSet");
    EXPECT_EQ(successResult, ConfigurationSet_unserialize(copy, bytes.data(), 19));
    bool equal = false;
    EXPECT_EQ(successResult, ConfigurationSet_equals(set, copy, &equal));
    EXPECT_TRUE(equal);
    // Without the nineteenth byte the uint32 value is cut off, so the record is malformed.
    EXPECT_EQ(serializationFailureResult, ConfigurationSet_unserialize(copy, bytes.data(), 18));
    // Here null is refused even with length 0, unlike the C++ unserialize, which takes it as an
    // empty set.
    EXPECT_EQ(badArgumentResult, ConfigurationSet_unserialize(copy, 0, 0));

    void* plain = createSet("ConfigurationSet");
    // A plain ConfigurationSet cannot be serialized. The preset 5 shows that the required size is
    // still reset to 0 on that path.
    required = 5;
    EXPECT_EQ(unsupportedResult, ConfigurationSet_serialize(plain, 0, 0, &required));
    EXPECT_EQ(0u, required);
    // Starts as the opposite of the expected answer, so a call that stored nothing would be
    // noticed.
    bool capable = true;
    EXPECT_EQ(successResult, ConfigurationSet_capSerialize(plain, &capable));
    EXPECT_FALSE(capable);
    EXPECT_EQ(successResult, ConfigurationSet_capLoadAndSave(set, &capable));
    EXPECT_TRUE(capable);
    for (void* handle : {set, copy, plain}) ConfigurationSet_releaseInstance(handle);
}

TEST(ConfigurationExportsTest, RetrieveByIndexLengthProtocol) {
    void* set = createSet("ConfigurationSet");
    insertUint32(set, "A/x", 1);
    insertUint32(set, "A/y", 2);
    void* setting = 0;
    uint32_t required = 0;
    // The index counts from 0 among the paths that begin with "A/", in path order, so 1 is "A/y".
    // Its required size is 4, with the terminating zero.
    EXPECT_EQ(successResult,
              ConfigurationSet_retrieveSettingByIndex(set, text("A/"), 1, &setting, 0, 0, &required));
    EXPECT_EQ(4u, required);
    uint32_t value = 0;
    EXPECT_EQ(successResult, Setting_getUINT32(setting, &value));
    EXPECT_EQ(2u, value);
    Setting_releaseInstance(setting);

    // A path buffer that is too short does not fail this call: the setting is handed out, the
    // buffer stays as it was, and required tells the size. A caller must therefore compare
    // required with its own size before reading the path, and must release the setting either way.
    unsigned char path[4] = {'#', '#', '#', '#'};
    setting = 0;
    EXPECT_EQ(successResult,
              ConfigurationSet_retrieveSettingByIndex(set, text("A/"), 0, &setting, path, 3, &required));
    EXPECT_NE(nullptr, setting);
    EXPECT_EQ('#', path[0]);
    Setting_releaseInstance(setting);
    EXPECT_EQ(successResult,
              ConfigurationSet_retrieveSettingByIndex(set, text("A/"), 0, &setting, path, 4, &required));
    EXPECT_STREQ("A/x", reinterpret_cast<const char*>(path));
    Setting_releaseInstance(setting);

    // Two paths match, so index 2 is the first one past the end; a host can count upwards until it
    // gets this result.
    EXPECT_EQ(noSettingAtPathResult,
              ConfigurationSet_retrieveSettingByIndex(set, text("A/"), 2, &setting, 0, 0, &required));
    EXPECT_EQ(badArgumentResult,
              ConfigurationSet_retrieveSettingByIndex(set, text("A/"), 0, &setting, 0, 4, &required));
    EXPECT_EQ(badArgumentResult,
              ConfigurationSet_retrieveSettingByIndex(set, 0, 0, &setting, 0, 0, &required));
    ConfigurationSet_releaseInstance(set);
}

TEST(ConfigurationExportsTest, SetOperations) {
    void* set = createSet("XMLConfigurationSet");
    void* setting = createSetting(uint32MappedType);
    EXPECT_EQ(successResult, ConfigurationSet_insertSetting(set, text("k"), setting));
    // The path is taken, so the insertion is refused instead of replacing the value, even though
    // it is the very same setting.
    EXPECT_EQ(settingExistsAtPathResult, ConfigurationSet_insertSetting(set, text("k"), setting));
    // The set holds this same setting and not a copy, which is why the value 8 written after the
    // insertion is read back from the set further down.
    EXPECT_EQ(successResult, Setting_setUINT32(setting, 8));  // the host's handle still works
    Setting_releaseInstance(setting);

    bool modified = false;
    // Reading the flag also clears it, so the second call in a row reports false.
    EXPECT_EQ(successResult, ConfigurationSet_checkModified(set, &modified));
    EXPECT_TRUE(modified);
    EXPECT_EQ(successResult, ConfigurationSet_checkModified(set, &modified));
    EXPECT_FALSE(modified);

    void* found = 0;
    EXPECT_EQ(successResult, ConfigurationSet_retrieveSetting(set, text("k"), &found));
    uint32_t value = 0;
    EXPECT_EQ(successResult, Setting_getUINT32(found, &value));
    EXPECT_EQ(8u, value);
    // Retrieval gave the host another reference, which must be released separately from the one
    // returned by the factory.
    Setting_releaseInstance(found);
    uint32_t count = 0;
    EXPECT_EQ(successResult, ConfigurationSet_getSettingCount(set, &count));
    EXPECT_EQ(1u, count);  // releasing the handle leaves the setting in the set
    void* untouched = &count;
    EXPECT_EQ(noSettingAtPathResult, ConfigurationSet_retrieveSetting(set, text("j"), &untouched));
    EXPECT_EQ(&count, untouched);

    EXPECT_EQ(noSettingAtPathResult, ConfigurationSet_removeSetting(set, text("j")));
    EXPECT_EQ(successResult, ConfigurationSet_removeSetting(set, text("k")));
    // The set is already empty after the removal above; clearing it again still succeeds, whereas
    // removing an absent path is an error.
    EXPECT_EQ(successResult, ConfigurationSet_removeAllSettings(set));
    EXPECT_EQ(successResult, ConfigurationSet_getSettingCount(set, &count));
    EXPECT_EQ(0u, count);

    // Failures of the XML machinery and of value texts become result codes.
    insertUint32(set, "bad part/x", 1);
    // The space in "bad part" cannot occur in an XML name, so the write fails. Asking only for the
    // size reports that failure too, so a host cannot assume that such a query ends in a size.
    uint32_t required = 0;
    EXPECT_EQ(serializationFailureResult, ConfigurationSet_serialize(set, 0, 0, &required));
    // "z" does not read as a number. The value reader raises the stream library's exception for
    // it, and the host sees the same result code as for other bad input. The length leaves out the
    // literal's terminating zero.
    const char badValue[] = "<configuration><setting name=\"v\" type=\"uint32\">z</setting></configuration>";
    EXPECT_EQ(serializationFailureResult,
              ConfigurationSet_unserialize(set, text(badValue), sizeof badValue - 1));

    EXPECT_EQ(badArgumentResult, ConfigurationSet_insertSetting(set, text("n"), 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_equals(set, 0, &modified));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_checkModified(set, 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_getSettingCount(set, 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_removeSetting(set, 0));
    ConfigurationSet_releaseInstance(set);
}

// The lookup without an error inside the store answers exactly the key, in
// every set type, and follows the set as it changes between calls; the typed
// readers use it.
TEST(ConfigurationExportsTest, FindLockedSettingFollowsTheSet) {
    for (const char* type : {"ConfigurationSet", "BinaryConfigurationSet", "XMLConfigurationSet"}) {
        SCOPED_TRACE(type);
        void* set = createSet(type);
        insertUint32(set, "A/B", 7);
        insertUint32(set, "A/BC", 8);
        // Keys are matched as whole byte strings. "A/" and "A/BCD" are a prefix and an extension
        // of stored keys and must not match, and the four-byte "A/B" with a trailing zero differs
        // from the three-byte one.
        const struct {
            std::string key;
            ConfigurationResult result;
        } cases[] = {
            {"A/B", successResult},           {"A/BC", successResult},
            {"A/", noSettingAtPathResult},    {"A/BCD", noSettingAtPathResult},
            {"", noSettingAtPathResult},      {std::string("A/B\0", 4), noSettingAtPathResult},
            {"a/b", noSettingAtPathResult},   {"Z", noSettingAtPathResult},
        };
        for (const auto& c : cases) {
            // Points at a known address so that a failed lookup can be seen to leave the out
            // parameter alone.
            const void* found = &set;
            EXPECT_EQ(c.result, ConfigurationSet_findLockedSetting(
                                    set, text(c.key.c_str()), uint32_t(c.key.size()), &found))
                << c.key;
            if (c.result != successResult) {
                EXPECT_EQ(&set, found);
                continue;
            }
            // Both lookups must give the same setting object, not equal copies. Each hands out a
            // reference, so there are two releases below, and the const pointer has to be cast for
            // the second.
            void* retrieved = 0;
            ASSERT_EQ(successResult, ConfigurationSet_retrieveSetting(set, text(c.key.c_str()),
                                                                      &retrieved));
            EXPECT_EQ(retrieved, found);
            EXPECT_EQ(successResult, Setting_releaseInstance(retrieved));
            EXPECT_EQ(successResult, Setting_releaseInstance(const_cast<void*>(found)));
        }
        // Adopts the host's reference, given back at the end of the round.
        const AutoRefCounted<IConfigurationSet> held(static_cast<IConfigurationSet*>(set));
        uint32_t value = 0;
        EXPECT_TRUE(SettingReader::readUInt32(held, "A/B", &value));
        EXPECT_EQ(7u, value);
        // The same key is read before the removal, after it and after a new insertion, so an
        // answer remembered from an earlier lookup would show up as a stale 7.
        ASSERT_EQ(successResult, ConfigurationSet_removeSetting(set, text("A/B")));
        value = 0;
        EXPECT_FALSE(SettingReader::readUInt32(held, "A/B", &value));
        EXPECT_EQ(0u, value);
        insertUint32(set, "A/B", 9);
        EXPECT_TRUE(SettingReader::readUInt32(held, "A/B", &value));
        EXPECT_EQ(9u, value);
        // "A/BC" exists but holds a uint32. The reader answers false as it does for a missing
        // path, and leaves the caller's text unchanged.
        std::string unread = "kept";
        EXPECT_FALSE(SettingReader::readText(held, "A/BC", &unread));  // another type
        EXPECT_EQ("kept", unread);
        const void* found = 0;
        EXPECT_EQ(badArgumentResult, ConfigurationSet_findLockedSetting(0, text("A"), 1, &found));
        EXPECT_EQ(badArgumentResult, ConfigurationSet_findLockedSetting(set, 0, 1, &found));
        EXPECT_EQ(badArgumentResult, ConfigurationSet_findLockedSetting(set, text("A"), 1, 0));
    }
}

// The paths under a branch, in order, in every set type: the keys that begin
// with its bytes.
TEST(ConfigurationExportsTest, ListPathsWalksOneBranch) {
    for (const char* type : {"ConfigurationSet", "BinaryConfigurationSet", "XMLConfigurationSet"}) {
        SCOPED_TRACE(type);
        void* set = createSet(type);
        // The keys go in out of order. "A0" and "a/B" are there to show byte order: '/' is 0x2F,
        // '0' is 0x30 and 'a' comes after the capitals.
        for (const char* key : {"A", "A/B", "A/BC", "A/B/D", "A0", "B/A", "a/B"}) {
            insertUint32(set, key, 1);
        }
        // A branch is a plain byte prefix and does not stop at a slash: "A/B" also lists "A/BC",
        // and "A" lists "A0". "A/B/D" comes before "A/BC" because '/' is smaller than 'C'.
        const struct {
            std::string branch;
            std::string paths;  // each followed by ";"
        } cases[] = {
            {"", "A;A/B;A/B/D;A/BC;A0;B/A;a/B;"},
            {"A/B", "A/B;A/B/D;A/BC;"},
            {"A/", "A/B;A/B/D;A/BC;"},
            {"A", "A;A/B;A/B/D;A/BC;A0;"},
            {"A/C", ""},
            {"b", ""},
            {std::string("A\0", 2), ""},
        };
        for (const auto& c : cases) {
            std::string paths;
            // The lambda captures nothing, so it converts to the plain function pointer the call
            // takes; the string to fill travels through the context pointer instead. The path is
            // appended by its given length, without relying on a terminating zero.
            EXPECT_EQ(successResult,
                      ConfigurationSet_listPaths(
                          set, text(c.branch.data()), uint32_t(c.branch.size()),
                          [](void* context, const unsigned char* path, uint32_t length) {
                              static_cast<std::string*>(context)->append(
                                  reinterpret_cast<const char*>(path), length).append(";");
                          },
                          &paths));
            EXPECT_EQ(c.paths, paths) << c.branch;
        }
        void (*ignore)(void*, const unsigned char*, uint32_t) = [](void*, const unsigned char*,
                                                                     uint32_t) {};
        // Null is refused for the set, for a branch whose length is not zero, and for the
        // callback. A null branch of length 0 is accepted as the empty prefix, and the null
        // context is simply not used.
        EXPECT_EQ(badArgumentResult, ConfigurationSet_listPaths(0, text("A"), 1, ignore, 0));
        EXPECT_EQ(badArgumentResult, ConfigurationSet_listPaths(set, 0, 1, ignore, 0));
        EXPECT_EQ(badArgumentResult, ConfigurationSet_listPaths(set, text("A"), 1, 0, 0));
        EXPECT_EQ(successResult, ConfigurationSet_listPaths(set, 0, 0, ignore, 0));
        ConfigurationSet_releaseInstance(set);
    }
}

TEST(ConfigurationExportsTest, LoadAndSave) {
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const std::string path = std::string(::testing::TempDir()) + "cfgexp_" + std::to_string(getpid()) + ".xml";
    void* set = createSet("XMLConfigurationSet");
    insertUint32(set, "A/x", 3);
    EXPECT_EQ(successResult, ConfigurationSet_save(set, text(path.c_str())));
    void* loaded = createSet("XMLConfigurationSet");
    EXPECT_EQ(successResult, ConfigurationSet_load(loaded, text(path.c_str())));
    bool equal = false;
    EXPECT_EQ(successResult, ConfigurationSet_equals(set, loaded, &equal));
    EXPECT_TRUE(equal);
    // With the file gone, loading the same path must fail, and a missing file gives the same
    // result code as malformed content.
    std::remove(path.c_str());
    EXPECT_EQ(serializationFailureResult, ConfigurationSet_load(loaded, text(path.c_str())));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_load(loaded, 0));
    EXPECT_EQ(badArgumentResult, ConfigurationSet_save(loaded, 0));
    void* plain = createSet("ConfigurationSet");
    // The file does not exist either, yet the answer is unsupported: a set type that cannot load
    // says so whatever the path.
    EXPECT_EQ(unsupportedResult, ConfigurationSet_load(plain, text(path.c_str())));
    for (void* handle : {set, loaded, plain}) ConfigurationSet_releaseInstance(handle);
}

TEST(ConfigurationExportsTest, InitializeAndType) {
    void* setting = createSetting(int32MappedType);
    // Valid numbers run from 1 to 14, so 0 and 15 lie just outside both ends. After these refusals
    // the setting must still be an int32.
    for (MappedType wrong : {0u, 15u, 0xFFFFFFFFu}) {
        EXPECT_EQ(badArgumentResult, Setting_initialize(setting, wrong));
    }
    MappedType type = 0;
    EXPECT_EQ(successResult, Setting_getType(setting, &type));
    EXPECT_EQ(int32MappedType, type);
    // 14 is unicodeString here, one more than the 13 that stands for it in the binary records, so
    // the two numberings must not be mixed. Initializing again changes the type of a live setting.
    EXPECT_EQ(successResult, Setting_initialize(setting, 14));
    EXPECT_EQ(successResult, Setting_getType(setting, &type));
    EXPECT_EQ(unicodeStringMappedType, type);
    EXPECT_EQ(badArgumentResult, Setting_getType(setting, 0));
    EXPECT_EQ(badArgumentResult, Setting_initialize(0, 1));
    Setting_releaseInstance(setting);
}

// Runs one getter and setter pair through storing, reading back, null arguments and a wrong type.
// Pass a value other than zero, since read starts as T() and a getter that stored nothing would
// otherwise go unnoticed.
template <class T>
void expectScalarFunctions(MappedType type, ConfigurationResult (*get)(void*, T*),
                           ConfigurationResult (*set)(void*, T), T value) {
    SCOPED_TRACE(type);
    void* setting = createSetting(type);
    EXPECT_EQ(successResult, set(setting, value));
    T read = T();
    EXPECT_EQ(successResult, get(setting, &read));
    EXPECT_EQ(value, read);
    EXPECT_EQ(badArgumentResult, get(setting, 0));
    EXPECT_EQ(badArgumentResult, get(0, &read));
    EXPECT_EQ(badArgumentResult, set(0, value));
    // Gives the same setting another type, so both functions must now refuse it. String serves as
    // the other type, or bool when string is the one under test.
    Setting_initialize(setting, type == stringMappedType ? boolMappedType : stringMappedType);
    EXPECT_EQ(wrongSettingTypeResult, set(setting, value));
    EXPECT_EQ(wrongSettingTypeResult, get(setting, &read));
    Setting_releaseInstance(setting);
}

TEST(ConfigurationExportsTest, TypedScalars) {
    // Several values fit only the intended type: 200 is too large for a signed char, 60000 for an
    // int16 and 4000000000 for an int32, so a detour through the signed type would show. 2.5 and
    // -0.125 are exact in binary, which makes comparison by equality sound.
    expectScalarFunctions<uint32_t>(boolMappedType, Setting_getBoolean, Setting_setBoolean, 1);
    expectScalarFunctions<unsigned char>(ucharMappedType, Setting_getUCHAR, Setting_setUCHAR, 200);
    expectScalarFunctions<uint16_t>(uint16MappedType, Setting_getUINT16, Setting_setUINT16, 60000);
    expectScalarFunctions<uint32_t>(uint32MappedType, Setting_getUINT32, Setting_setUINT32, 4000000000u);
    expectScalarFunctions<uint64_t>(uint64MappedType, Setting_getUINT64, Setting_setUINT64, 1ull << 60);
    expectScalarFunctions<signed char>(charMappedType, Setting_getCHAR, Setting_setCHAR, -100);
    expectScalarFunctions<int16_t>(int16MappedType, Setting_getINT16, Setting_setINT16, -30000);
    expectScalarFunctions<int32_t>(int32MappedType, Setting_getINT32, Setting_setINT32, -2000000000);
    expectScalarFunctions<int64_t>(int64MappedType, Setting_getINT64, Setting_setINT64, -(1ll << 60));
    expectScalarFunctions<float>(floatMappedType, Setting_getFLOAT, Setting_setFLOAT, 2.5f);
    expectScalarFunctions<double>(doubleMappedType, Setting_getDOUBLE, Setting_setDOUBLE, -0.125);

    void* flag = createSetting(boolMappedType);
    // Starts at 9, which is neither answer. Booleans cross this interface as uint32, and a setter
    // argument other than zero, here 42, reads back as 1.
    uint32_t value = 9;
    EXPECT_EQ(successResult, Setting_setBoolean(flag, 42));
    EXPECT_EQ(successResult, Setting_getBoolean(flag, &value));
    EXPECT_EQ(1u, value);
    EXPECT_EQ(successResult, Setting_setBoolean(flag, 0));
    EXPECT_EQ(successResult, Setting_getBoolean(flag, &value));
    EXPECT_EQ(0u, value);
    Setting_releaseInstance(flag);
}

TEST(ConfigurationExportsTest, StringsAndWideStrings) {
    void* narrow = createSetting(stringMappedType);
    EXPECT_EQ(successResult, Setting_setString(narrow, text("abc")));
    uint32_t required = 0;
    EXPECT_EQ(outBufferTooSmallResult, Setting_getString(narrow, 0, 0, &required));
    // Three characters and the terminating zero, so the buffer of four below fits exactly.
    EXPECT_EQ(4u, required);
    unsigned char buffer[4];
    EXPECT_EQ(successResult, Setting_getString(narrow, buffer, 4, &required));
    EXPECT_STREQ("abc", reinterpret_cast<const char*>(buffer));
    EXPECT_EQ(badArgumentResult, Setting_setString(narrow, 0));
    EXPECT_EQ(wrongSettingTypeResult, Setting_setUnicodeString(narrow, L"x"));

    void* wide = createSetting(unicodeStringMappedType);
    EXPECT_EQ(successResult, Setting_setUnicodeString(wide, L"ab"));
    // Sizes for wide strings count characters, not bytes: "ab" needs 3 with its zero. Two places
    // are refused, and the first '#' must still be there.
    wchar_t three[3] = {L'#', L'#', L'#'};
    EXPECT_EQ(outBufferTooSmallResult, Setting_getUnicodeString(wide, three, 2, &required));
    EXPECT_EQ(3u, required);
    EXPECT_EQ(L'#', three[0]);
    EXPECT_EQ(successResult, Setting_getUnicodeString(wide, three, 3, &required));
    EXPECT_EQ(0, std::wcscmp(L"ab", three));
    EXPECT_EQ(wrongSettingTypeResult, Setting_getString(wide, buffer, 4, &required));
    EXPECT_EQ(badArgumentResult, Setting_getUnicodeString(wide, 0, 3, &required));

    // Starts as true so that the false must come from the call. Settings of different types are
    // unequal, which is an ordinary answer and not a wrong-type error.
    bool equal = true;
    EXPECT_EQ(successResult, Setting_equals(narrow, wide, &equal));
    EXPECT_FALSE(equal);
    EXPECT_EQ(badArgumentResult, Setting_equals(narrow, 0, &equal));
    Setting_releaseInstance(narrow);
    Setting_releaseInstance(wide);
}

TEST(ConfigurationExportsTest, BinaryBuffers) {
    void* setting = createSetting(binaryMappedType);
    // The length is passed by pointer to give the wished size and holds the size afterwards, 4 in
    // both cases here.
    uint32_t length = 4;
    EXPECT_EQ(successResult, Setting_resizeBinaryBuffer(setting, &length));
    EXPECT_EQ(4u, length);
    const unsigned char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Setting the bytes does not resize the buffer. Ten are offered to a buffer of four, the call
    // succeeds, and only 1, 2, 3, 4 are kept, so a host must resize first to store more.
    EXPECT_EQ(successResult, Setting_setBinaryBuffer(setting, ten, 10));
    EXPECT_EQ(successResult, Setting_getBinaryLength(setting, &length));
    EXPECT_EQ(4u, length);
    uint32_t required = 0;
    EXPECT_EQ(outBufferTooSmallResult, Setting_getBinaryBuffer(setting, 0, 0, &required));
    EXPECT_EQ(4u, required);
    unsigned char read[4] = {0, 0, 0, 0};
    EXPECT_EQ(successResult, Setting_getBinaryBuffer(setting, read, 4, &required));
    EXPECT_EQ(0, std::memcmp(ten, read, 4));
    // A null source is refused even for zero bytes, unlike the getter, where null with size 0 is
    // the question for the length.
    EXPECT_EQ(badArgumentResult, Setting_setBinaryBuffer(setting, 0, 0));
    EXPECT_EQ(badArgumentResult, Setting_resizeBinaryBuffer(setting, 0));

    // With an empty buffer the same null query that reported a short buffer above now succeeds,
    // because there is nothing to copy.
    length = 0;
    EXPECT_EQ(successResult, Setting_resizeBinaryBuffer(setting, &length));
    EXPECT_EQ(successResult, Setting_getBinaryBuffer(setting, 0, 0, &required));
    EXPECT_EQ(0u, required);

    // Once the setting is a uint32, the buffer functions report the wrong type instead of working
    // on the earlier bytes.
    Setting_initialize(setting, uint32MappedType);
    EXPECT_EQ(wrongSettingTypeResult, Setting_getBinaryLength(setting, &length));
    EXPECT_EQ(wrongSettingTypeResult, Setting_resizeBinaryBuffer(setting, &length));
    EXPECT_EQ(wrongSettingTypeResult, Setting_setBinaryBuffer(setting, ten, 1));
    Setting_releaseInstance(setting);
}

}  // namespace
