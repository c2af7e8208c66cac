/*
 * Checks that a LogoStore loads logos from a configuration set, keeps them in memory slot by slot,
 * and writes them back as Width, Height and Data keys. The fixture tests go through one store and
 * one set: load, begin a registration, define logos, end it, then read the keys. Later tests
 * replay scripted or random steps on a plain set and on a forwarding wrapper around another, and
 * expect the same result from both. Slot indexes start at 0 while key names start at 01 in
 * upper-case hex, so index 9 is Logo0A and index 254 is LogoFF.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "LogoStore.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::LogoStore;

namespace {

// Each test starts with an empty set and a store that has not seen it. A test that needs saved
// logos must fill sys first and then call setConfiguration; a test that skips that call exercises
// the store without a set.
class LogoStoreTest : public ::testing::Test {
protected:
    LogoStoreTest() : sys(emptySet()), store(new LogoStore()) {}

    // Bytes wrap at 256. Different seeds give different contents, so data that landed in the wrong
    // slot shows up in a comparison.
    static std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
        std::vector<uint8_t> out(n);
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i);
        return out;
    }

    // Writes the three keys as given and does not compare the data length with the sizes, so a
    // test can build a slot whose parts disagree. nn is the number in the key name, one more than
    // the index the store takes.
    void putLogo(const std::string& nn, uint32_t width, uint32_t height,
                 const std::vector<uint8_t>& data) {
        putUInt32(sys, "Ambrel/LogoStore/Logo" + nn + "Width", width);
        putUInt32(sys, "Ambrel/LogoStore/Logo" + nn + "Height", height);
        putBinary(sys, "Ambrel/LogoStore/Logo" + nn + "Data", data);
    }

    // Copies a logo out of the store, or gives an empty vector when the store answers null. One
    // byte holds 8 dots of a column, so 8 x 24 dots make 8 * 3 = 24 bytes. Width and height are
    // read after the call has filled them.
    std::vector<uint8_t> logo(uint32_t index, uint32_t* width, uint32_t* height) {
        const uint8_t* data = store->getLogoData(index, width, height);
        if (!data) return std::vector<uint8_t>();
        return std::vector<uint8_t>(data, data + *width * (*height / 8));
    }

    AutoRefCounted<IConfigurationSet> sys;
    AutoRefCounted<LogoStore> store;
};

// Index 4 has data one byte short and index 10 has a width alone; both must read as empty without
// stopping the load of FF behind them.
TEST_F(LogoStoreTest, LoadsMatchingSlotsOnly) {
    putLogo("01", 16, 8, bytes(16, 1));
    putLogo("05", 8, 8, bytes(7, 2));   // 7 bytes for an 8 x 8 logo
    putLogo("0A", 8, 16, bytes(16, 3));
    putUInt32(sys, "Ambrel/LogoStore/Logo0BWidth", 8);  // incomplete
    putLogo("FF", 8, 24, bytes(24, 4));
    store->setConfiguration(sys);

    // Starting at 1 rather than 0 makes the later zero checks meaningful: for an empty slot inside
    // the range the store itself has to set both sizes to 0.
    uint32_t w = 1, h = 1;
    EXPECT_EQ(bytes(16, 1), logo(0, &w, &h));
    EXPECT_EQ(16u, w);
    EXPECT_EQ(8u, h);
    EXPECT_TRUE(logo(4, &w, &h).empty());
    EXPECT_EQ(0u, w);
    EXPECT_EQ(0u, h);
    EXPECT_EQ(bytes(16, 3), logo(9, &w, &h));
    EXPECT_TRUE(logo(10, &w, &h).empty());
    EXPECT_EQ(bytes(24, 4), logo(254, &w, &h));

    // Index 255 is one past the last slot. Unlike an empty slot, it must leave the caller's sizes
    // untouched, which the 77s show.
    w = h = 77;
    EXPECT_TRUE(!store->getLogoData(255, &w, &h));
    EXPECT_EQ(77u, w);
    EXPECT_EQ(77u, h);
}

// A wrong size merely leaves a slot empty, but a text where a number belongs must throw out of
// setConfiguration. Logo 02 is complete apart from the type of its width, so the type is what
// causes the failure.
TEST_F(LogoStoreTest, AValueOfAnotherTypeFailsTheLoad) {
    putLogo("01", 8, 8, bytes(8, 1));
    putText(sys, "Ambrel/LogoStore/Logo02Width", "8");
    putUInt32(sys, "Ambrel/LogoStore/Logo02Height", 8);
    putBinary(sys, "Ambrel/LogoStore/Logo02Data", bytes(8, 1));
    EXPECT_THROW(store->setConfiguration(sys), ISetting::SettingException);
    store->setConfiguration(AutoRefCounted<IConfigurationSet>());  // ignored
}

TEST_F(LogoStoreTest, RegistrationSavesAndDeletes) {
    putLogo("03", 8, 8, bytes(8, 9));
    store->setConfiguration(sys);
    // Beginning a registration empties the slots in memory at once, so logo 03 is gone for readers
    // here. Its keys are checked after the end call, which has to remove them because the slot was
    // not defined again.
    store->beginLogoRegistration();
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(!store->getLogoData(2, &w, &h));
    // The vector is a temporary that dies at the end of this statement, yet its bytes are expected
    // in the set after the end call. The store therefore has to copy the data here and may not
    // keep the pointer.
    store->setLogoData(0, 24, 16, bytes(48, 5).data());
    store->setLogoData(1, 8, 8, bytes(8, 6).data());
    store->setLogoData(255, 8, 8, bytes(8, 6).data());  // ignored
    // The result is dropped on purpose: this call takes up the modified state left by putLogo, so
    // that the check after the end call speaks for the registration's own writes.
    sys->checkModified();
    store->endLogoRegistration();
    EXPECT_TRUE(sys->checkModified());

    EXPECT_EQ(24u, uint32Value(sys, "Ambrel/LogoStore/Logo01Width"));
    EXPECT_EQ(16u, uint32Value(sys, "Ambrel/LogoStore/Logo01Height"));
    EXPECT_EQ(bytes(48, 5), binaryValue(sys, "Ambrel/LogoStore/Logo01Data"));
    EXPECT_EQ(bytes(8, 6), binaryValue(sys, "Ambrel/LogoStore/Logo02Data"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Width"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Height"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Data"));

    // A new store reads the saved logos back.
    AutoRefCounted<LogoStore> other(new LogoStore());
    other->setConfiguration(sys);
    const uint8_t* data = other->getLogoData(0, &w, &h);
    ASSERT_TRUE(data);
    EXPECT_EQ(bytes(48, 5), std::vector<uint8_t>(data, data + 48));

    // Deletion needs no end call: the keys leave the set and the slot empties in memory at once,
    // while logo 02 stays. Index 300 below is out of range and must pass without effect.
    store->deleteLogo(0);
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo01Data"));
    EXPECT_TRUE(!store->getLogoData(0, &w, &h));
    EXPECT_TRUE(hasKey(sys, "Ambrel/LogoStore/Logo02Data"));
    store->deleteLogo(300);
}

// Both definitions are made without a begin call, so a single slot can be replaced on its own. The
// second logo needs 8 bytes where the first had 32, and the saved value must shrink rather than
// keep 24 old bytes at its end.
TEST_F(LogoStoreTest, ReplacingALogoResizesItsData) {
    store->setConfiguration(sys);
    store->setLogoData(6, 16, 16, bytes(32, 1).data());
    store->endLogoRegistration();
    store->setLogoData(6, 8, 8, bytes(8, 2).data());
    store->endLogoRegistration();
    EXPECT_EQ(bytes(8, 2), binaryValue(sys, "Ambrel/LogoStore/Logo07Data"));
    EXPECT_EQ(8u, uint32Value(sys, "Ambrel/LogoStore/Logo07Width"));
}

// With no set configured, ending a registration and deleting must not fail, and the slots still
// work in memory.
TEST_F(LogoStoreTest, WithoutASetNothingIsWritten) {
    store->setLogoData(0, 8, 8, bytes(8, 1).data());
    store->endLogoRegistration();
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(store->getLogoData(0, &w, &h));
    store->deleteLogo(0);
    EXPECT_TRUE(!store->getLogoData(0, &w, &h));
}

// A set that hands every call to a store-made set: a set the store did not
// make, which the logo store can only use through the interface.
class ForwardingSet : public UnstoredSet {
public:
    explicit ForwardingSet(AutoRefCounted<IConfigurationSet> inner) : d_inner(inner) {}
    virtual ~ForwardingSet() {}
    // Gives the inner set's type, so a caller cannot tell the wrapper from a store-made set by
    // asking for its type.
    const std::string* getType() const override { return d_inner->getType(); }
    bool checkModified() override { return d_inner->checkModified(); }
    AutoRefCounted<ISetting> retrieveSetting(const std::string& path) override {
        return d_inner->retrieveSetting(path);
    }
    AutoRefCounted<const ISetting> retrieveLockedSetting(const std::string& path) const override {
        return d_inner->retrieveLockedSetting(path);
    }
    AutoRefCounted<ISetting> retrieveSettingByIndex(const std::string& branch, uint32_t index,
                                                    std::string& path) override {
        return d_inner->retrieveSettingByIndex(branch, index, path);
    }
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(const std::string& branch,
                                                                uint32_t index,
                                                                std::string& path) const override {
        return d_inner->retrieveLockedSettingByIndex(branch, index, path);
    }
    // The two path forms are separate overloads and both must be forwarded: this one hands out a
    // pointer to the path instead of filling the caller's string.
    AutoRefCounted<ISetting> retrieveSettingByIndex(const char* branch, uint32_t index,
                                                    const std::string** path) override {
        return d_inner->retrieveSettingByIndex(branch, index, path);
    }
    AutoRefCounted<const ISetting> retrieveLockedSettingByIndex(
        const char* branch, uint32_t index, const std::string** path) const override {
        return d_inner->retrieveLockedSettingByIndex(branch, index, path);
    }
    void insertSetting(const std::string& path, AutoRefCounted<ISetting> setting) override {
        d_inner->insertSetting(path, setting);
    }
    size_t getSettingCount() const override { return d_inner->getSettingCount(); }
    void removeSetting(const std::string& path) override { d_inner->removeSetting(path); }
    void removeAllSettings() override { d_inner->removeAllSettings(); }
    bool equals(AutoRefCounted<const IConfigurationSet> other) const override {
        return d_inner->equals(other);
    }

private:
    // Shared with the test, which inspects the inner set directly to see what was written through
    // the wrapper.
    AutoRefCounted<IConfigurationSet> d_inner;
};

// Every key of the set with its value, one "key=value" a line: integers in
// decimal, binary data in hex, a text as "t" and the text in hex.
std::string dump(const AutoRefCounted<IConfigurationSet>& set) {
    std::string out;
    for (uint32_t i = 0; i < set->getSettingCount(); ++i) {
        std::string path;
        AutoRefCounted<const ISetting> setting = set->retrieveLockedSettingByIndex("", i, path);
        out += path + "=";
        if (setting->getType() == ISetting::uint32Type) {
            uint32_t value = 0;
            setting->getValue(&value);
            out += std::to_string(value);
        } else {
            // A setting that is neither an integer nor a text is read as binary. The leading t
            // keeps a text apart from binary data with the same bytes: the text 8 prints as 7438,
            // the single byte 0x38 as 38.
            std::string raw;
            if (setting->getType() == ISetting::stringType) {
                const std::string* text = 0;
                setting->getValue(&text);
                raw = "t" + *text;
            } else {
                const unsigned char* data = 0;
                size_t length = 0;
                setting->getLockedBinaryBuffer(&data, &length);
                raw.assign(reinterpret_cast<const char*>(data), length);
            }
            // Unsigned bytes matter here: a negative char would be widened to int and print as
            // ffffffa5 instead of a5, which would not fit the three-character buffer.
            for (unsigned char c : raw) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", c);
                out += hex;
            }
        }
        out += "\n";
    }
    return out;
}

// Runs steps on a store loaded from set: "b" begins a registration, "e" ends
// it, "s<slot>:<width>x<height>" stores a logo whose bytes count up from the
// slot, "d<slot>" deletes one, "t<slot>" puts a text under the slot's Width
// key. Answers what the steps threw, if anything.
std::string runSteps(AutoRefCounted<IConfigurationSet> set, const std::vector<std::string>& steps) {
    AutoRefCounted<LogoStore> store(new LogoStore());
    // Outside the try block, so an error while loading is not reported as a failed step but leaves
    // the function.
    store->setConfiguration(set);
    for (const std::string& step : steps) {
        unsigned slot = 0, width = 0, height = 0;
        // Fields that a step does not have stay 0: b and e read nothing, d2 reads just the slot,
        // and s0:16x8 reads slot 0, width 16 and height 8.
        std::sscanf(step.c_str() + 1, "%u:%ux%u", &slot, &width, &height);
        try {
            switch (step[0]) {
                case 'b': store->beginLogoRegistration(); break;
                case 'e': store->endLogoRegistration(); break;
                case 'd': store->deleteLogo(slot); break;
                case 's': {
                    std::vector<uint8_t> data(width * (height / 8));
                    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(slot + i);
                    store->setLogoData(slot, width, height, data.data());
                    break;
                }
                // Writes to the set behind the store's back, after the load, so the wrong type is
                // first met when the registration is saved. The slot is an index: t1 touches
                // Logo02Width.
                case 't': {
                    char key[64];
                    std::snprintf(key, sizeof key, "Ambrel/LogoStore/Logo%02XWidth", slot + 1);
                    putText(set, key, "8");
                    break;
                }
            }
        } catch (ISetting::SettingException) {
            // The first error ends the run and the remaining steps are skipped; the caller then
            // examines what the failed step left in the set.
            return "setting error at " + step;
        }
    }
    return "";
}

// The keys and values that definitions and deletions leave, on a set with
// saved logos, a slot of mismatched size, a slot with one key only and keys
// that only look like logo keys; the same through a set the store did not
// make.
TEST(LogoStoreSavingTest, LeavesTheSameKeysAndValues) {
    const std::string stem = "Ambrel/LogoStore/Logo";
    // Written in the format of dump. None of these may be taken for a slot's key: 00 is below the
    // first number, 0b is lower case, 100 has three digits, and WidthX and HeightZ have a letter
    // too many.
    const std::string others =
        "Ambrel/LogoStore=74\n"
        "Ambrel/LogoStore/Logo=74\n"
        "Ambrel/LogoStore/Logo00Width=1\n"
        "Ambrel/LogoStore/Logo01WidthX=74\n"
        "Ambrel/LogoStore/Logo0bData=0102\n"
        "Ambrel/LogoStore/Logo100Width=8\n"
        "Ambrel/LogoStore/LogoFFHeightZ=2\n"
        "Ambrel/Other=74\n";
    // Without b, loaded logos survive: the d2 case keeps FF, yet its e still clears the lone
    // Logo0BWidth, because that slot is empty in memory. In the t1 case saving runs upwards and
    // stops at slot 1: Logo01 is written, Logo02 has a height of 0 and data without bytes beside
    // the text, and slots 03, 05, 0B and FF still hold their old keys.
    const struct Case {
        std::vector<std::string> steps;
        std::string thrown;
        std::string keys;  // beside the others
    } cases[] = {
        {{"b", "s0:8x8", "e"},
         "",
         "Ambrel/LogoStore/Logo01Data=0001020304050607\n"
         "Ambrel/LogoStore/Logo01Height=8\n"
         "Ambrel/LogoStore/Logo01Width=8\n"},
        {{"b", "e"}, "", ""},
        {{"b", "s0:16x8", "s1:8x16", "s254:8x8", "e", "b", "s0:8x8", "e"},
         "",
         "Ambrel/LogoStore/Logo01Data=0001020304050607\n"
         "Ambrel/LogoStore/Logo01Height=8\n"
         "Ambrel/LogoStore/Logo01Width=8\n"},
        {{"d2", "d300", "s4:8x8", "e"},
         "",
         "Ambrel/LogoStore/Logo05Data=0405060708090a0b\n"
         "Ambrel/LogoStore/Logo05Height=8\n"
         "Ambrel/LogoStore/Logo05Width=8\n"
         "Ambrel/LogoStore/LogoFFData=a5a5a5a5a5a5a5a5\n"
         "Ambrel/LogoStore/LogoFFHeight=8\n"
         "Ambrel/LogoStore/LogoFFWidth=8\n"},
        {{"b", "s0:8x8", "s1:8x8", "s5:8x8", "t1", "e"},
         "setting error at e",
         "Ambrel/LogoStore/Logo01Data=0001020304050607\n"
         "Ambrel/LogoStore/Logo01Height=8\n"
         "Ambrel/LogoStore/Logo01Width=8\n"
         "Ambrel/LogoStore/Logo02Data=\n"
         "Ambrel/LogoStore/Logo02Height=0\n"
         "Ambrel/LogoStore/Logo02Width=7438\n"
         "Ambrel/LogoStore/Logo03Data=a5a5a5a5a5a5a5a5\n"
         "Ambrel/LogoStore/Logo03Height=8\n"
         "Ambrel/LogoStore/Logo03Width=8\n"
         "Ambrel/LogoStore/Logo05Data=a5a5a5a5a5a5a5\n"
         "Ambrel/LogoStore/Logo05Height=8\n"
         "Ambrel/LogoStore/Logo05Width=8\n"
         "Ambrel/LogoStore/Logo0BWidth=8\n"
         "Ambrel/LogoStore/LogoFFData=a5a5a5a5a5a5a5a5\n"
         "Ambrel/LogoStore/LogoFFHeight=8\n"
         "Ambrel/LogoStore/LogoFFWidth=8\n"},
        {{"b", "s0:8x8", "e", "s2:8x8", "s3:8x8", "d0", "e", "d3"},
         "",
         "Ambrel/LogoStore/Logo03Data=0203040506070809\n"
         "Ambrel/LogoStore/Logo03Height=8\n"
         "Ambrel/LogoStore/Logo03Width=8\n"},
    };
    for (const Case& c : cases) {
        // Each case runs on a fresh set, first directly and then through the wrapper, against the
        // same expected keys.
        for (int forwarded = 0; forwarded < 2; ++forwarded) {
            AutoRefCounted<IConfigurationSet> inner = emptySet();
            putText(inner, "Ambrel/LogoStore", "");
            putText(inner, stem, "");
            putUInt32(inner, stem + "00Width", 1);
            putText(inner, stem + "01WidthX", "");
            putBinary(inner, stem + "0bData", {1, 2});
            putUInt32(inner, stem + "100Width", 8);
            putUInt32(inner, stem + "FFHeightZ", 2);
            putText(inner, "Ambrel/Other", "");
            // Logo 05 gets 7 bytes for 8 x 8 dots, so it loads as empty although all three keys
            // exist. The 0xA5 fill differs from the counting bytes of runSteps, which tells old
            // data from newly saved data.
            for (const char* nn : {"03", "05", "FF"}) {
                putUInt32(inner, stem + nn + "Width", 8);
                putUInt32(inner, stem + nn + "Height", 8);
                putBinary(inner, stem + nn + "Data",
                          std::vector<uint8_t>(nn[1] == '5' ? 7 : 8, 0xA5));
            }
            putUInt32(inner, stem + "0BWidth", 8);
            AutoRefCounted<IConfigurationSet> set = inner;
            if (forwarded) set = AutoRefCounted<IConfigurationSet>(new ForwardingSet(inner));
            const std::string thrown = runSteps(set, c.steps);
            EXPECT_EQ(c.thrown, thrown) << c.steps.size() << " steps";
            // The other keys all stay; the logo keys are as expected.
            std::string keys;
            size_t kept = 0;
            const std::string all = dump(inner);
            for (size_t at = 0, end; at < all.size(); at = end + 1) {
                end = all.find('\n', at);
                const std::string line = all.substr(at, end + 1 - at);
                // The line includes its newline and starts with the full path, so it matches a
                // whole entry of others and not a piece of one. Logo keys fall through to the else
                // branch and keep their order.
                if (others.find(line) != std::string::npos) {
                    ++kept;
                } else {
                    keys += line;
                }
            }
            // Counts the entries of others, so a lost or changed look-alike key fails here even
            // when the logo keys are right.
            EXPECT_EQ(8u, kept) << all;
            EXPECT_EQ(c.keys, keys) << c.steps.size() << " steps, forwarded " << forwarded;
        }
    }
}

// The same logos in memory, slot by slot.
std::string compareSlots(LogoStore& one, LogoStore& other) {
    for (uint32_t i = 0; i < LogoStore::sd_numLogos; ++i) {
        uint32_t w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        const uint8_t* d1 = one.getLogoData(i, &w1, &h1);
        const uint8_t* d2 = other.getLogoData(i, &w2, &h2);
        // Comparing !d1 with !d2 asks whether just one slot is empty. Once that test has passed, a
        // non-null d1 means d2 is non-null too, so both ranges can be read.
        if (w1 != w2 || h1 != h2 || !d1 != !d2 ||
            (d1 && std::vector<uint8_t>(d1, d1 + w1 * (h1 / 8)) !=
                       std::vector<uint8_t>(d2, d2 + w2 * (h2 / 8)))) {
            return "slot " + std::to_string(i);
        }
    }
    return "";
}

// Random saved sets (whole slots, single keys, mismatched sizes, up to every
// slot) and random definitions and deletions: a store-made set ends exactly
// as a set the store can use only through the interface.
TEST(LogoStoreSavingTest, AStoreMadeSetEndsAsOneUsedThroughTheInterface) {
    // The fixed seed makes every run repeat the same rounds. Adding, removing or reordering a draw
    // changes everything drawn after it.
    std::mt19937 random(32);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        AutoRefCounted<IConfigurationSet> plain = emptySet();
        AutoRefCounted<IConfigurationSet> inner = emptySet();
        // About half the rounds save up to 7 slots, the others up to 255. Numbers may repeat, so a
        // slot can end up with keys from several draws.
        const uint32_t saved = random() % 2 ? random() % 8 : random() % 256;
        for (uint32_t n = 0; n < saved; ++n) {
            char stem[32];
            std::snprintf(stem, sizeof stem, "Ambrel/LogoStore/Logo%02X",
                          unsigned(1 + random() % 255));
            // The bits choose Width, Height and Data. Seven times in eight all are written;
            // otherwise 1 to 6 leaves at least one out.
            const uint32_t keys = random() % 8 ? 7 : 1 + random() % 6;
            const uint32_t size = 8 * (1 + random() % 2);
            // A size of 16 needs 16 * 2 = 32 bytes; about one time in ten the data is a byte
            // short, 31, and does not match the sizes.
            const size_t length = size * (size / 8) - (random() % 10 ? 0 : 1);
            for (AutoRefCounted<IConfigurationSet> set : {plain, inner}) {
                if (keys & 1) putUInt32(set, std::string(stem) + "Width", size);
                if (keys & 2) putUInt32(set, std::string(stem) + "Height", size);
                if (keys & 4) putBinary(set, std::string(stem) + "Data",
                                        std::vector<uint8_t>(length, uint8_t(n)));
            }
        }
        AutoRefCounted<LogoStore> one(new LogoStore());
        AutoRefCounted<LogoStore> other(new LogoStore());
        one->setConfiguration(plain);
        // The test keeps no handle to this wrapper, so it relies on the store holding the set it
        // was given for the steps that follow.
        other->setConfiguration(AutoRefCounted<IConfigurationSet>(new ForwardingSet(inner)));
        ASSERT_EQ("", compareSlots(*one, *other));
        for (int step = 0; step < 5; ++step) {
            const uint32_t choice = random() % 8;
            if (choice == 0) {
                // Draws up to 259, so the indexes 255 to 259 also try deletion beyond the last
                // slot.
                const uint32_t slot = random() % 260;
                one->deleteLogo(slot);
                other->deleteLogo(slot);
            } else if (choice == 1) {
                one->endLogoRegistration();
                other->endLogoRegistration();
            } else {
                one->beginLogoRegistration();
                other->beginLogoRegistration();
                const uint32_t count = random() % 3 ? random() % 4 : random() % 256;
                for (uint32_t i = 0; i < count; ++i) {
                    // Mostly slots in rising order, with a random one in about a third of the
                    // draws, so a slot can be defined twice in one registration. i stays below
                    // 255, so every index here is valid.
                    const uint32_t slot = random() % 3 ? i : random() % 255;
                    const uint32_t width = 8 * (1 + random() % 3);
                    // Height is fixed at 8 below, so a logo takes exactly width bytes. Slot, width
                    // and data are drawn once and given to both stores; separate draws would make
                    // them differ.
                    const std::vector<uint8_t> data(width, uint8_t(random()));
                    one->setLogoData(slot, width, 8, data.data());
                    other->setLogoData(slot, width, 8, data.data());
                }
                one->endLogoRegistration();
                other->endLogoRegistration();
            }
            // Compares the two underlying sets, not the wrapper, after every step, so a difference
            // is caught at the step that caused it. On failure the wrapped set is printed first
            // and the plain one after the dashes.
            ASSERT_TRUE(plain->equals(AutoRefCounted<const IConfigurationSet>(inner.get())))
                << "step " << step << "\n" << dump(inner) << "---\n" << dump(plain);
            ASSERT_EQ("", compareSlots(*one, *other)) << "step " << step;
        }
    }
}

}  // namespace
