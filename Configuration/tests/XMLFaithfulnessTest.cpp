// The XML set reads a value whole and refuses declarations before they cost
// anything; a write either fails or gives a document that reads back as the
// set it was made from.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SetFixtures.h"

namespace com {
namespace veskora {
namespace configuration {
namespace {

using namespace fixtures;

// Tests the XML form of a configuration set from three sides: hand-made documents that must be
// read or refused, hand-made sets that must fail to write, and seeded random sets that are
// written, read back and compared. Small helpers build document text and move it through a set,
// while textAt and difference turn the outcome into strings that an assertion can show. Each case
// or round starts from a newly made set, so none depends on an earlier one. The process locale is
// the one piece of global state the tests change, and LocaleScope puts it back.
const char sd_xml[] = "XMLConfigurationSet";

// Sets the process locale for the life of the object.
class LocaleScope {
public:
    // A null name only queries the locale. The returned text belongs to the C library and a later
    // setlocale may overwrite it, so it is copied into d_previous before the body switches locale.
    explicit LocaleScope(const char* name) : d_previous(std::setlocale(LC_ALL, 0)) {
        // A locale missing on the machine makes setlocale return null and change nothing. The
        // expectation records a failure with the name but does not stop the test, which then goes
        // on under the previous locale.
        EXPECT_NE(nullptr, std::setlocale(LC_ALL, name)) << name;
    }
    // Runs on every way out of the scope, including an exception. The locale belongs to the whole
    // process, so these objects must nest and not overlap across threads.
    ~LocaleScope() { std::setlocale(LC_ALL, d_previous.c_str()); }

private:
    std::string d_previous;
};

// The document type has to stand between the XML declaration and the root element, hence its own
// argument. Both arguments go in unescaped, so that cases can pass real markup.
std::string document(const std::string& body, const std::string& doctype = std::string()) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doctype + "<configuration>" + body +
           "</configuration>";
}

// The fixed name "v" directly under the root gives the key "/v", which textAt looks up; change
// both together. The text is not escaped.
std::string settingElement(const char* type, const std::string& text) {
    return std::string("<setting name=\"v\" type=\"") + type + "\">" + text + "</setting>";
}

// Passes the length explicitly, so the input is not cut at a zero byte.
void readXml(IConfigurationSet& set, const std::string& text) {
    set.unserialize(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string xmlText(IConfigurationSet& set) {
    std::vector<unsigned char> bytes = serialized(set);
    return std::string(bytes.begin(), bytes.end());
}

std::string repeated(const std::string& part, size_t count) {
    std::string text;
    text.reserve(part.size() * count);
    for (size_t i = 0; i < count; ++i) text += part;
    return text;
}

// The value at "/v" as text: the bytes of a string or binary value, the
// (ASCII) characters of a wide one, the decimal of a uint32.
std::string textAt(IConfigurationSet& set) {
    // Holds the setting until the function returns. The branches below receive pointers from it,
    // and each copies the value into the result before this reference is released.
    AutoRefCounted<const ISetting> setting = set.retrieveLockedSetting("/v");
    switch (setting->getType()) {
        case ISetting::stringType: {
            const std::string* value = 0;
            setting->getValue(&value);
            return *value;
        }
        case ISetting::unicodeString: {
            const std::wstring* value = 0;
            setting->getValue(&value);
            return std::string(value->begin(), value->end());
        }
        case ISetting::binaryType: {
            const unsigned char* binary = 0;
            size_t length = 0;
            setting->getLockedBinaryBuffer(&binary, &length);
            return std::string(reinterpret_cast<const char*>(binary), length);
        }
        case ISetting::uint32Type: {
            uint32_t value = 0;
            setting->getValue(&value);
            return std::to_string(value);
        }
        // A type without a branch above gives an empty text, so a new case with another type needs
        // its own branch here.
        default:
            return std::string();
    }
}

TEST(XMLFaithfulnessTest, DeclarationsAreRefusedAndValuesReadWhole) {
    // Null is kept apart from "", which is a valid expected value: a string element holding only a
    // comment must read as empty, while a uint32 element holding only a comment must be refused.
    const char* const failed = 0;  // the document is refused as not parsing
    struct Case {
        const char* name;
        std::string input;
        const char* value;
    };
    // Expanding a 50000-character default on each of 10000 elements would produce 500 million
    // characters from an input of about 90 thousand. The first case therefore requires refusal at
    // the declaration.
    const std::string manyElements = repeated("<b/>", 10000);
    // Of the document types listed, only the bare one is accepted; even an empty internal subset
    // is refused. The later cases check that a value is joined from all its pieces before it is
    // converted: "4", a comment and "2" must give 42, not 4.
    const Case cases[] = {
        {"large attribute default on many elements",
         "<!DOCTYPE configuration [<!ATTLIST b x CDATA \"" + std::string(50000, 'A') +
             "\">]><configuration>" + manyElements + "</configuration>",
         failed},
        {"attribute default for setting",
         document("<setting name=\"v\">x</setting>",
                  "<!DOCTYPE configuration [<!ATTLIST setting type CDATA \"string\">]>"),
         failed},
        {"element declaration",
         document(settingElement("string", "x"), "<!DOCTYPE configuration [<!ELEMENT b ANY>]>"),
         failed},
        {"notation declaration",
         document(settingElement("string", "x"),
                  "<!DOCTYPE configuration [<!NOTATION n SYSTEM \"n\">]>"),
         failed},
        {"empty internal subset",
         document(settingElement("string", "x"), "<!DOCTYPE configuration []>"), failed},
        {"bare document type", document(settingElement("string", "x"), "<!DOCTYPE configuration>"),
         "x"},
        {"string in CDATA", document(settingElement("string", "<![CDATA[cdata]]>")), "cdata"},
        {"wide string in CDATA", document(settingElement("unicodeString", "<![CDATA[cdata]]>")),
         "cdata"},
        {"binary in CDATA", document(settingElement("binary", "<![CDATA[YWJj]]>")), "abc"},
        {"text around CDATA", document(settingElement("string", "abc<![CDATA[def]]>ghi")),
         "abcdefghi"},
        {"markup kept in CDATA", document(settingElement("string", "<![CDATA[<&>]]>")), "<&>"},
        {"comment inside", document(settingElement("string", "a<!-- c -->b")), "ab"},
        {"instruction inside", document(settingElement("string", "a<?p x?>b")), "ab"},
        {"number split by a comment", document(settingElement("uint32", "4<!-- c -->2")), "42"},
        {"only a comment in a string", document(settingElement("string", "<!-- c -->")), ""},
        {"only a comment in a number", document(settingElement("uint32", "<!-- c -->")), failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        if (!c.value) {
            expectSetError(IConfigurationSet::serializationFailureException,
                           [&] { readXml(*set.operator->(), c.input); });
            // A refused document must leave the set empty, with no settings kept from the part
            // already parsed.
            EXPECT_EQ(0u, set->getSettingCount());
            continue;
        }
        readXml(*set.operator->(), c.input);
        EXPECT_EQ(c.value, textAt(*set.operator->()));
    }
}

AutoRefCounted<ISetting> text(const std::string& value) {
    return scalar(ISetting::stringType, value);
}

AutoRefCounted<ISetting> wide(const std::wstring& value) {
    return scalar(ISetting::unicodeString, value);
}

// Every set here can be built in memory, so insertion succeeds and the refusal has to come from
// the write. Both ways of writing, serialize and save, are checked for each case.
TEST(XMLFaithfulnessTest, SetsThatWouldReadBackOtherwiseFailToWrite) {
    struct Entry {
        std::string path;
        AutoRefCounted<ISetting> setting;
    };
    struct Case {
        const char* name;
        const char* locale;
        std::vector<Entry> entries;
    };
    // One reference-counted setting is shared by many entries and sets, since in those cases only
    // the path matters.
    const AutoRefCounted<ISetting> one = scalar(ISetting::uint32Type, uint32_t(1));
    // The keys "x" and "/x" are distinct in memory but would both read back as "/x". Branches
    // named configuration or setting clash with the elements the format itself uses. Strings with
    // a zero byte are given an explicit length, such as 5 for "U/a\0b", because a plain literal
    // would end at the zero.
    const Case cases[] = {
        {"keys x and /x", "C.UTF-8",
         {{"x", one}, {"/x", scalar(ISetting::uint32Type, uint32_t(2))}}},
        {"branch configuration at the top", "C.UTF-8", {{"configuration/x", one}}},
        {"branch configuration beside a key", "C.UTF-8", {{"A/configuration/y", one}, {"A/y", one}}},
        {"branch setting beside a key", "C.UTF-8", {{"A/setting/x", one}, {"A/a", text("v1")}}},
        {"branch setting alone", "C.UTF-8", {{"A/setting/x", one}}},
        {"name with a byte that is not UTF-8", "C.UTF-8", {{"U/n\xff", one}}},
        {"name in Latin-1", "C.UTF-8", {{"U/n\xe9", one}}},
        {"name in Latin-1, default locale", "C", {{"U/n\xe9", one}}},
        {"branch with a byte that is not UTF-8", "C.UTF-8", {{"U/\xff/x", one}}},
        {"name with a zero byte", "C.UTF-8", {{std::string("U/a\0b", 5), one}}},
        {"string with a zero byte", "C.UTF-8", {{"U/s", text(std::string("a\0b", 3))}}},
        {"wide character beyond Unicode", "C.UTF-8", {{"U/w", wide(std::wstring(1, wchar_t(0x110000)))}}},
        {"wide character beyond Unicode, default locale", "C",
         {{"U/w", wide(std::wstring(1, wchar_t(0x110000)))}}},
        {"wide surrogate", "C.UTF-8", {{"U/w", wide(std::wstring(1, wchar_t(0xDC00)))}}},
        {"wide zero character", "C.UTF-8", {{"U/w", wide(std::wstring(L"a\0b", 3))}}},
        {"wide zero character, default locale", "C", {{"U/w", wide(std::wstring(L"\u00e9\0b", 3))}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the set, so the set is destroyed while the case's locale is still
        // active, and the old locale returns before the next case.
        LocaleScope locale(c.locale);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        for (const Entry& entry : c.entries) set->insertSetting(entry.path, entry.setting);
        size_t length = 0;
        // Even a call that passes no buffer must fail, so a caller is not given a length for a
        // document that cannot be written.
        expectSetError(IConfigurationSet::serializationFailureException,
                       [&] { set->serialize(0, 0, &length); });
        const std::string path = temporaryPath("unwritable");
        {
            // The inner block closes the stream, which flushes "previous" to disk before save is
            // tried. The comparison afterwards shows that a failed save leaves an existing file as
            // it was.
            std::ofstream out(path.c_str(), std::ios::binary);
            out << "previous";
        }
        expectSetError(IConfigurationSet::serializationFailureException,
                       [&] { set->save(path); });
        EXPECT_EQ("previous", fileText(path));
        std::remove(path.c_str());
        // A refused write must not drop or merge settings; the "x" and "/x" case still counts 2.
        EXPECT_EQ(c.entries.size(), set->getSettingCount());
    }
}

// ---- random sets

// Builds random sets of every type: path parts that are element names
// (ASCII and not), names with spaces, XML-special, white-space and non-ASCII
// characters, nesting up to the bound, and now and then something a
// document cannot carry.
class RandomSets {
public:
    // The same seed repeats the same sets with a given standard library. The distributions used
    // below may give other values with another library, though the engine itself is fixed by the
    // standard.
    explicit RandomSets(uint32_t seed) : d_random(seed) {}

    AutoRefCounted<IConfigurationSet> next() {
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        // Gives 0 to 11 attempts, so empty sets occur too, and duplicate paths can leave fewer
        // settings than attempts.
        const size_t count = below(12);
        for (size_t i = 0; i < count; ++i) {
            const std::string path = randomPath();
            try {
                set->insertSetting(path, randomSetting());
            } catch (IConfigurationSet::ConfigurationSetException) {
                // a path drawn twice keeps its first setting
            }
        }
        return set;
    }

private:
    // Draws from 0 to bound - 1 inclusive. The bound must be at least 1, since 0 would wrap around
    // to the largest size_t; pick therefore needs a list that is not empty.
    size_t below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(d_random); }
    bool chance(size_t percent) { return below(100) < percent; }

    std::string pick(const std::vector<std::string>& pieces) { return pieces[below(pieces.size())]; }

    std::string randomPart() {
        // "configurationX" and "settings" merely begin with the reserved names and must still be
        // written, which catches a check that compares prefixes.
        static const std::vector<std::string> parts = {
            "A", "Ambrel", "b", "Defaults", "x-y", "_u", "a.b", "n:s", "\xc3\xa9t\xc3\xa9",
            "\xe4\xb8\xad", "Z9", "configurationX", "settings"};
        static const std::vector<std::string> bad = {"configuration", "setting", "with space",
                                                     "9digit", "a<b", "", "\xff"};
        return chance(3) ? pick(bad) : pick(parts);
    }

    std::string randomName() {
        // "&amp;" and "]]>" are meant literally: the first must come back as those five
        // characters, not as a single "&". Tab, line feed and carriage return are here because XML
        // parsers normalize them unless they are escaped.
        static const std::vector<std::string> pieces = {
            "Line Spacing", " ", "<", ">", "&", "\"", "'", "\t", "\n", "\r", "\xc3\xa9",
            "\xe2\x82\xac", "\xf0\x9f\x98\x80", "a", "Z", "0", "/", "]]>", "&amp;"};
        static const std::vector<std::string> bad = {"\x01", "\xff", std::string(1, '\0')};
        std::string name;
        const size_t length = below(6);
        for (size_t i = 0; i < length; ++i) {
            std::string piece = chance(2) ? pick(bad) : pick(pieces);
            // A slash would split the name into further path parts, so it is dropped. Values from
            // randomText are built here as well and so contain none.
            if (piece == "/") continue;
            name += piece;
        }
        return name;
    }

    std::string randomPath() {
        std::string path;
        // Five in a hundred paths get 250 to 257 parts, around the nesting bound; the others get 0
        // to 3.
        const size_t depth = chance(5) ? 250 + below(8) : below(4);
        for (size_t i = 0; i < depth; ++i) path += randomPart() + "/";
        // Half of the paths without a branch become "/name" and the rest stay "name", so both key
        // forms are drawn. Deeper paths, such as "A/b/Z", get no leading slash.
        if (depth == 0 && chance(50)) path = "/";
        return path + randomName();
    }

    std::string randomText() {
        std::string text = randomName();
        // White space at the end must survive the round trip, and at the start too when the random
        // name is empty.
        if (chance(30)) text += "  leading and trailing  ";
        return text;
    }

    std::wstring randomWide() {
        // The good codes include U+10FFFF, the last one in Unicode, and the bad ones 0x110000,
        // just past it. The bad list also has both ends of the surrogate range and codes XML 1.0
        // does not allow, such as 0x1 and 0xFFFE.
        static const std::vector<uint32_t> codes = {
            'a', ' ', '<', '&', '\t', '\r', '\n', 0xE9, 0x20AC, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF};
        static const std::vector<uint32_t> bad = {0, 0xD800, 0xDFFF, 0x110000, 0x1, 0xFFFE};
        std::wstring text;
        const size_t length = below(8);
        for (size_t i = 0; i < length; ++i) {
            const uint32_t code = chance(3) ? bad[below(bad.size())] : codes[below(codes.size())];
            // Keeping 0x1F600 as one character relies on a 32-bit wchar_t; a 16-bit one would cut
            // off the high bits.
            text.push_back(static_cast<wchar_t>(code));
        }
        return text;
    }

    template <class T>
    T bits() {
        // Fills the value from 64 random bits, which reaches extremes that a range of ordinary
        // numbers would rarely hit. T must be trivially copyable and at most 8 bytes, or memcpy
        // would read past raw.
        T value;
        uint64_t raw = std::uniform_int_distribution<uint64_t>()(d_random);
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    template <class T>
    T finite() {
        // Draws again until the value is not a NaN, which could not be compared after reading
        // back. Infinities equal themselves, so they pass and are among the values tested.
        for (;;) {
            const T value = bits<T>();
            if (value == value) return value;  // NaN never compares equal
        }
    }

    AutoRefCounted<ISetting> randomSetting() {
        // Cases 0 to 12 are listed and 13 falls to the default, so each kind has a 1 in 14 chance.
        // The C++ type passed to scalar has to match the setting type beside it.
        switch (below(14)) {
            case 0: return scalar(ISetting::boolType, chance(50));
            case 1: return scalar(ISetting::ucharType, bits<unsigned char>());
            case 2: return scalar(ISetting::uint16Type, bits<uint16_t>());
            case 3: return scalar(ISetting::uint32Type, bits<uint32_t>());
            case 4: return scalar(ISetting::uint64Type, bits<uint64_t>());
            case 5: return scalar(ISetting::charType, bits<signed char>());
            case 6: return scalar(ISetting::int16Type, bits<int16_t>());
            case 7: return scalar(ISetting::int32Type, bits<int32_t>());
            case 8: return scalar(ISetting::int64Type, bits<int64_t>());
            case 9: return scalar(ISetting::floatType, finite<float>());
            case 10: return scalar(ISetting::doubleType, finite<double>());
            case 11: return text(randomText());
            case 12: {
                std::string bytes;
                const size_t length = below(100);
                for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(below(256)));
                return binary(bytes);
            }
            default: return wide(randomWide());
        }
    }

    std::mt19937 d_random;
};

// What differs between original and copy, which should hold the same
// settings (a key without "/" read back with a leading "/"); empty when none.
std::string difference(IConfigurationSet& original, IConfigurationSet& copy) {
    // With equal counts, finding every original key in the copy also shows that the copy holds
    // nothing extra. This relies on the write refusing a set with both "x" and "/x", which would
    // map to one key.
    if (original.getSettingCount() != copy.getSettingCount()) return "setting count";
    for (uint32_t i = 0; i < original.getSettingCount(); ++i) {
        std::string path;
        // The index walks all settings from the root, and path is filled with the key of the one
        // returned.
        AutoRefCounted<const ISetting> setting =
            const_cast<const IConfigurationSet&>(original).retrieveLockedSettingByIndex(
                std::string(), i, path);
        if (path.find('/') == std::string::npos) path = "/" + path;
        AutoRefCounted<const ISetting> read;
        try {
            read = copy.retrieveLockedSetting(path);
        } catch (IConfigurationSet::ConfigurationSetException) {
            return "key missing: " + ::testing::PrintToString(path);
        }
        if (!setting->equals(read)) return "value differs: " + ::testing::PrintToString(path);
    }
    return std::string();
}

TEST(XMLFaithfulnessTest, RandomSetsReadBackEqualWheneverTheWriteSucceeds) {
    for (const char* name : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(name);
        LocaleScope locale(name);
        // Made anew for each locale with the same seed, so both passes draw the same sets and
        // differ only in locale.
        RandomSets sets(20261227);
        // Counts the sets that were really written. More than 300 / 4 = 75 are required per
        // locale, since a writer that refused everything would otherwise pass without one
        // comparison.
        size_t written = 0;
        const size_t rounds = 300;
        for (size_t round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            AutoRefCounted<IConfigurationSet> set = sets.next();
            std::string text;
            // Only the write is inside the try. An exception while reading the document back is
            // thus a test failure and is not mistaken for a refusal.
            try {
                text = xmlText(*set.operator->());
            } catch (...) {
                continue;  // refused: nothing written
            }
            ++written;
            AutoRefCounted<IConfigurationSet> copy = newSet(sd_xml);
            readXml(*copy.operator->(), text);
            EXPECT_EQ("", difference(*set.operator->(), *copy.operator->())) << text;
            // What was read writes the same document every time (its keys
            // without "/" have become "/name", which may reorder them once).
            const std::string again = xmlText(*copy.operator->());
            AutoRefCounted<IConfigurationSet> third = newSet(sd_xml);
            readXml(*third.operator->(), again);
            EXPECT_EQ(again, xmlText(*third.operator->()));
        }
        // Most sets hold nothing a document cannot carry.
        EXPECT_GT(written, rounds / 4);
    }
}

}  // namespace
}  // namespace configuration
}  // namespace veskora
}  // namespace com
