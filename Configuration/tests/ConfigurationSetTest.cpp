/*
 * Checks configuration sets through their factory interface: creation by type name, insertion and
 * removal, lookup by path or by branch and index, comparison, and saving and loading. Small
 * helpers build sets and settings, and the tests then watch two things, the stored values and a
 * modified flag. That flag is cleared by reading it, so many tests call checkModified() once just
 * to reset it before the step they examine. The file tests run once for each of the two set types
 * that can load and save.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>

#include "ConfigurationSetFactory.h"
#include "SetFixtures.h"

namespace com {
namespace veskora {
namespace configuration {
namespace {

using fixtures::expectSetError;
using fixtures::fileText;
using fixtures::temporaryPath;

const IConfigurationSetFactory* factory() { return getConfigurationSetFactory(); }

AutoRefCounted<IConfigurationSet> newSet(const char* type = "ConfigurationSet") {
    return factory()->createConfigurationSet(type);
}

// The type is set before the value. The returned reference can be inserted into a set and also
// kept by the test, which is how some tests change a setting from outside its set.
AutoRefCounted<ISetting> uint32Setting(uint32_t value) {
    AutoRefCounted<ISetting> setting = factory()->createSetting();
    setting->initialize(ISetting::uint32Type);
    setting->setValue(value);
    return setting;
}

// Reading a value this way must not raise the modified flag: InsertRemoveAndTheFlag calls it just
// before expecting the flag to be clear.
uint32_t uint32At(IConfigurationSet& set, const std::string& path) {
    uint32_t value = 0;
    set.retrieveLockedSetting(path)->getValue(&value);
    return value;
}

TEST(ConfigurationSetFactoryTest, KindAndExactTypeNames) {
    EXPECT_EQ("ConfigurationSetFactory", factory()->getFactoryType());
    // Both operands are compared as IFactory pointers, so the check is on object identity: the
    // accessor and instance() must yield the same factory.
    EXPECT_EQ(static_cast<const IFactory*>(factory()), ConfigurationSetFactory::instance());
    struct Case {
        const char* name;
        bool capable;
    };
    for (const Case& c : {Case{"ConfigurationSet", false}, Case{"BinaryConfigurationSet", true},
                          Case{"XMLConfigurationSet", true}}) {
        AutoRefCounted<IConfigurationSet> set = newSet(c.name);
        EXPECT_EQ(c.name, *set->getType());
        EXPECT_EQ(c.capable, set->capLoadAndSave());
        EXPECT_EQ(c.capable, set->capSerialize());
        EXPECT_EQ(0u, set->getSettingCount());
        EXPECT_FALSE(set->checkModified());
    }
    // Near misses on the real names: wrong case, an empty name and a trailing space. Each must
    // throw, so names are neither trimmed nor case-folded.
    for (const char* wrong : {"configurationset", "XmlConfigurationSet", "", "ConfigurationSet "}) {
        EXPECT_THROW(factory()->createConfigurationSet(wrong),
                     IConfigurationSetFactory::ConfigurationSetFactoryException);
    }
}

TEST(ConfigurationSetTest, PlainSetCannotLoadSaveOrSerialize) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    expectSetError(IConfigurationSet::unsupportedException, [&] { set->load("/nonexistent"); });
    expectSetError(IConfigurationSet::unsupportedException, [&] { set->save(temporaryPath("x")); });
    expectSetError(IConfigurationSet::unsupportedException,
                   [&] { set->unserialize(reinterpret_cast<const unsigned char*>(""), 0); });
    // Starts at a value other than zero so that the later check proves serialize() wrote 0 through
    // the pointer even though it threw.
    size_t length = 99;
    expectSetError(IConfigurationSet::unsupportedException, [&] { set->serialize(0, 0, &length); });
    EXPECT_EQ(0u, length);
}

TEST(ConfigurationSetTest, RetrieveGivesTheStoredObject) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    AutoRefCounted<ISetting> setting = uint32Setting(1);
    set->insertSetting("A/x", setting);
    EXPECT_TRUE(set->checkModified());
    // The change is made through the reference the set returns and read back through the test's
    // own, so 9 shows that both refer to one object.
    set->retrieveSetting("A/x")->setValue(uint32_t(9));
    uint32_t value = 0;
    setting->getValue(&value);
    EXPECT_EQ(9u, value);
    // The first call reports the change made by setValue() and clears the flag, so the second call
    // returns false.
    EXPECT_TRUE(set->checkModified());
    EXPECT_FALSE(set->checkModified());
    // Lookup needs the whole key. "A" is merely a prefix of "A/x", and "A/x/" has one slash too
    // many, so neither finds the setting.
    expectSetError(IConfigurationSet::noSettingAtPathException, [&] { set->retrieveSetting("A"); });
    expectSetError(IConfigurationSet::noSettingAtPathException,
                   [&] { set->retrieveLockedSetting("A/x/"); });
}

TEST(ConfigurationSetTest, InsertRemoveAndTheFlag) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    set->insertSetting("k", uint32Setting(1));
    set->checkModified();
    // A duplicate key is refused without side effects: the old value 1 stays and the flag, cleared
    // just above, stays clear.
    expectSetError(IConfigurationSet::settingExistsAtPathException,
                   [&] { set->insertSetting("k", uint32Setting(2)); });
    EXPECT_EQ(1u, uint32At(*set.operator->(), "k"));
    EXPECT_FALSE(set->checkModified());
    expectSetError(IConfigurationSet::unsupportedException,
                   [&] { set->insertSetting("null", AutoRefCounted<ISetting>()); });

    expectSetError(IConfigurationSet::noSettingAtPathException, [&] { set->removeSetting("j"); });
    EXPECT_FALSE(set->checkModified());
    set->removeSetting("k");
    EXPECT_TRUE(set->checkModified());
    EXPECT_EQ(0u, set->getSettingCount());

    // The set is already empty and its flag was just cleared, yet removing everything still counts
    // as a modification.
    set->removeAllSettings();
    EXPECT_TRUE(set->checkModified());
}

TEST(ConfigurationSetTest, RemovedSettingStillFlagsItsSet) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    AutoRefCounted<ISetting> kept = uint32Setting(1);
    set->insertSetting("k", kept);
    set->removeSetting("k");
    // Clears the flag raised by the insertion and the removal, so that the final check can be
    // satisfied only by the later setValue().
    set->checkModified();
    kept->setValue(uint32_t(2));
    EXPECT_TRUE(set->checkModified());
}

// A setting reports changes to the set that took it last. Both sets still hold the same object, so
// the first one shows the new value 5 although its flag stays clear.
TEST(ConfigurationSetTest, SecondInsertionTakesTheFlag) {
    AutoRefCounted<IConfigurationSet> first = newSet();
    AutoRefCounted<IConfigurationSet> second = newSet();
    AutoRefCounted<ISetting> shared = uint32Setting(1);
    first->insertSetting("a", shared);
    second->insertSetting("b", shared);
    first->checkModified();
    second->checkModified();
    shared->setValue(uint32_t(5));
    EXPECT_FALSE(first->checkModified());
    EXPECT_TRUE(second->checkModified());
    EXPECT_EQ(5u, uint32At(*first.operator->(), "a"));
}

TEST(ConfigurationSetTest, SelectionByBranchAndIndex) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    for (const char* key : {"A/x", "A/y", "AB/z"}) set->insertSetting(key, uint32Setting(0));
    struct Case {
        const char* branch;
        uint32_t index;
        const char* expected;  // null: no setting
    };
    // The branch is a plain string prefix, not a path component, and the index counts the matching
    // keys in order. "A" matches A/x, A/y and AB/z, so index 2 gives AB/z, while "A/" matches just
    // two keys and index 2 fails. A full key such as "A/y" matches itself, and a huge index must
    // fail rather than wrap round.
    const Case cases[] = {
        {"A/", 0, "A/x"}, {"A/", 1, "A/y"}, {"A/", 2, 0},      {"A", 2, "AB/z"},
        {"", 2, "AB/z"},  {"", 3, 0},       {"AB", 0, "AB/z"}, {"B", 0, 0},
        {"A/y", 0, "A/y"}, {"0", 0, 0},       {"A", 4000000000u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + std::to_string(c.index));
        std::string path;
        const std::string* keyInSet = 0;
        if (c.expected) {
            // This overload copies the key into a string, while the ones taking a pointer to a
            // pointer hand out the address of the key held by the set.
            set->retrieveSettingByIndex(std::string(c.branch), c.index, path);
            EXPECT_EQ(c.expected, path);
            set->retrieveLockedSettingByIndex(c.branch, c.index, &keyInSet);
            EXPECT_EQ(c.expected, *keyInSet);
            const std::string* again = 0;
            set->retrieveSettingByIndex(c.branch, c.index, &again);
            EXPECT_EQ(keyInSet, again);  // the key inside the set, not a copy
        } else {
            expectSetError(IConfigurationSet::noSettingAtPathException,
                           [&] { set->retrieveLockedSettingByIndex(std::string(c.branch), c.index, path); });
            expectSetError(IConfigurationSet::noSettingAtPathException,
                           [&] { set->retrieveSettingByIndex(c.branch, c.index, &keyInSet); });
        }
    }
    // A null branch is not treated as an empty one: "" with index 0 would find A/x here, but null
    // finds nothing. The cast on the last argument selects the overload.
    const char* nullBranch = 0;
    expectSetError(IConfigurationSet::noSettingAtPathException,
                   [&] { set->retrieveSettingByIndex(nullBranch, 0, static_cast<const std::string**>(0)); });
}

TEST(ConfigurationSetTest, KeysOrderedByUnsignedBytes) {
    AutoRefCounted<IConfigurationSet> set = newSet();
    // The byte 0xC3 is 195 unsigned but -61 as a signed char, so a signed comparison would put
    // that key first instead of last. "B" (66) comes before "a" (97), and "a" before the longer
    // "ab".
    for (const char* key : {"b", "\xc3\xa9", "a", "ab", "B"}) set->insertSetting(key, uint32Setting(0));
    const char* expected[] = {"B", "a", "ab", "b", "\xc3\xa9"};
    for (uint32_t i = 0; i < 5; ++i) {
        std::string path;
        set->retrieveSettingByIndex(std::string(), i, path);
        EXPECT_EQ(expected[i], path);
    }
}

TEST(ConfigurationSetTest, EqualsIgnoresTypeNames) {
    AutoRefCounted<IConfigurationSet> plain = newSet();
    AutoRefCounted<IConfigurationSet> xml = newSet("XMLConfigurationSet");
    for (IConfigurationSet* set : {plain.operator->(), xml.operator->()}) {
        set->insertSetting("A/x", uint32Setting(1));
        set->insertSetting("B", uint32Setting(2));
    }
    EXPECT_TRUE(plain->equals(const_pointer_cast<const IConfigurationSet>(xml)));
    xml->retrieveSetting("B")->setValue(uint32_t(3));
    EXPECT_FALSE(plain->equals(const_pointer_cast<const IConfigurationSet>(xml)));
    xml->removeSetting("B");
    // Both sets again hold two settings with the values 1 and 2, so the difference lies in the key
    // alone: "C" instead of "B".
    xml->insertSetting("C", uint32Setting(2));
    EXPECT_FALSE(plain->equals(const_pointer_cast<const IConfigurationSet>(xml)));
    // Now the XML set holds just A/x, which the plain set also has with the same value. Equality
    // must therefore notice a setting missing on one side.
    xml->removeSetting("C");
    EXPECT_FALSE(plain->equals(const_pointer_cast<const IConfigurationSet>(xml)));
    EXPECT_FALSE(plain->equals(AutoRefCounted<const IConfigurationSet>()));
}

class ConfigurationSetFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ConfigurationSetFileTest, LoadMergesIntoTheSet) {
    const std::string path = temporaryPath("merge");
    AutoRefCounted<IConfigurationSet> source = newSet(GetParam());
    source->insertSetting("A/x", uint32Setting(10));
    source->save(path);
    // The insertion raised the flag, and a successful save clears it.
    EXPECT_FALSE(source->checkModified());

    AutoRefCounted<IConfigurationSet> target = newSet(GetParam());
    target->insertSetting("A/x", uint32Setting(1));
    target->insertSetting("B/y", uint32Setting(2));
    // Keeps the old object alive past the load. It must still read 1 afterwards, which shows that
    // load() puts a new setting at the path instead of writing 10 into the existing one.
    AutoRefCounted<ISetting> before = target->retrieveSetting("A/x");
    target->load(path);
    // Loading clears the flag too, including what the two insertions before it had raised. The
    // count stays 2 because A/x is replaced and B/y, absent from the file, is kept.
    EXPECT_FALSE(target->checkModified());
    EXPECT_EQ(2u, target->getSettingCount());
    EXPECT_EQ(10u, uint32At(*target.operator->(), "A/x"));
    EXPECT_EQ(2u, uint32At(*target.operator->(), "B/y"));
    uint32_t old = 0;
    before->getValue(&old);
    EXPECT_EQ(1u, old);
    EXPECT_NE(before.operator->(), target->retrieveSetting("A/x").operator->());
    std::remove(path.c_str());
}

TEST_P(ConfigurationSetFileTest, FailedSaveLeavesTheFile) {
    const std::string path = temporaryPath("keep");
    {
        std::ofstream out(path.c_str(), std::ios::binary);
        out << "previous";
    }
    AutoRefCounted<IConfigurationSet> set = newSet(GetParam());
    if (std::string(GetParam()) == "XMLConfigurationSet") {
        // An XML element name may not begin with a digit, so this key makes the save fail.
        set->insertSetting("1bad/x", uint32Setting(1));  // no XML element name
    } else {
        return;  // every binary set can be serialised
    }
    EXPECT_ANY_THROW(set->save(path));
    EXPECT_EQ("previous", fileText(path));
    std::remove(path.c_str());
}

TEST_P(ConfigurationSetFileTest, FileErrorsAreStreamFailures) {
    AutoRefCounted<IConfigurationSet> set = newSet(GetParam());
    set->insertSetting("k", uint32Setting(1));
    EXPECT_THROW(set->load(temporaryPath("missing")), std::ios_base::failure);
    EXPECT_THROW(set->load(::testing::TempDir()), std::ios_base::failure);
    // Neither a FIFO without a writer nor an endless device makes the load wait.
    const std::string fifo = temporaryPath("fifo");
    // mkfifo() fails if the path already exists, so anything left from an earlier run is removed
    // first.
    std::remove(fifo.c_str());
    // Stops the test if the FIFO was not created. Otherwise the load below would throw for a
    // missing file and pass for the wrong reason.
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_THROW(set->load(fifo), std::ios_base::failure);
    std::remove(fifo.c_str());
    EXPECT_THROW(set->load("/dev/zero"), std::ios_base::failure);
    EXPECT_THROW(set->save("/nonexistent-dir/file"), std::ios_base::failure);
    EXPECT_EQ(1u, set->getSettingCount());
}

TEST_P(ConfigurationSetFileTest, FailedLoadKeepsSettingsAndFlag) {
    const std::string path = temporaryPath("bad");
    {
        std::ofstream out(path.c_str(), std::ios::binary);
        // The hex escape ends at "g", which is not a hex digit, so the first byte is 0x05. Neither
        // format accepts this content.
        out << "\x05garbage<";
    }
    AutoRefCounted<IConfigurationSet> set = newSet(GetParam());
    set->insertSetting("k", uint32Setting(1));
    // Without this reset the flag would still be set from the insertion, and the last check could
    // not show that a failed load leaves it alone.
    set->checkModified();
    expectSetError(IConfigurationSet::serializationFailureException, [&] { set->load(path); });
    EXPECT_EQ(1u, set->getSettingCount());
    EXPECT_FALSE(set->checkModified());
    std::remove(path.c_str());
}

// The plain ConfigurationSet is left out because its load and save throw unsupportedException.
INSTANTIATE_TEST_SUITE_P(Formats, ConfigurationSetFileTest,
                         ::testing::Values("BinaryConfigurationSet", "XMLConfigurationSet"));

}  // namespace
}  // namespace configuration
}  // namespace veskora
}  // namespace com
