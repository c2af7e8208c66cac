/*
 * Checks the set type that is stored as XML: what document a set turns into, what a document reads
 * back as, and which sets and documents are refused. Small helpers build documents as text, feed
 * them to unserialize and pull values out by path, so a test can start from either end, and the
 * round-trip tests join both. Refusals must leave everything as it was: a failed read keeps the
 * set's old content, and a failed save keeps the old file. Several tests change the process
 * locale, which is global state, and put it back before they end. The last part draws random sets
 * from a fixed seed and requires that those which can be written read back equal.
 */
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <ios>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOMException.hpp>

#include "SetFixtures.h"

namespace com {
namespace veskora {
namespace configuration {
namespace {

using namespace fixtures;

// The name the factory knows this set type by; newSet takes it throughout the file.
const char sd_xml[] = "XMLConfigurationSet";

// A document with the given body; a document type declaration, if any, goes
// between the XML declaration and the document element.
std::string document(const std::string& body, const std::string& doctype = std::string()) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doctype + "<configuration>" + body +
           "</configuration>";
}

// Name, type and text are not escaped either. Callers use this to place entities, CDATA sections,
// comments and even child elements inside a setting.
std::string settingElement(const char* name, const char* type, const std::string& text) {
    return std::string("<setting name=\"") + name + "\" type=\"" + type + "\">" + text + "</setting>";
}

// The length is passed along with the pointer, so text may hold zero bytes or be empty. The call
// works on a set that may already have content, which the tests of failed reads need.
void readXml(IConfigurationSet& set, const std::string& text) {
    set.unserialize(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

AutoRefCounted<IConfigurationSet> readXml(const std::string& text) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    readXml(*set.operator->(), text);
    return set;
}

// Goes through the two-pass serialized helper, so it throws when the set cannot be written. After
// a success the set counts as unmodified.
std::string xmlText(IConfigurationSet& set) {
    std::vector<unsigned char> bytes = serialized(set);
    return std::string(bytes.begin(), bytes.end());
}

// Collects the paths in the set's own index order. Tests compare the result as a list, so they
// check the order as well as the keys.
std::vector<std::string> keysOf(IConfigurationSet& set) {
    std::vector<std::string> keys;
    for (uint32_t i = 0; i < set.getSettingCount(); ++i) {
        std::string path;
        set.retrieveSettingByIndex(std::string(), i, path);
        keys.push_back(path);
    }
    return keys;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // The search goes on one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa". The tests look for whole tags, which cannot overlap.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// T has to be the C++ type that belongs to the stored type. Otherwise getValue throws, and so does
// the lookup when the path is absent; either way the test fails with an exception.
template <class T>
T valueAt(IConfigurationSet& set, const std::string& path) {
    T value = T();
    set.retrieveLockedSetting(path)->getValue(&value);
    return value;
}

// Returns a copy, because the pointer from getValue refers to the string inside the setting.
std::string stringAt(IConfigurationSet& set, const std::string& path) {
    const std::string* value = 0;
    set.retrieveLockedSetting(path)->getValue(&value);
    return *value;
}

std::wstring wideAt(IConfigurationSet& set, const std::string& path) {
    const std::wstring* value = 0;
    set.retrieveLockedSetting(path)->getValue(&value);
    return *value;
}

// The string is built with the stored length, so zero bytes within the binary are kept.
std::string binaryAt(IConfigurationSet& set, const std::string& path) {
    const unsigned char* binary = 0;
    size_t length = 0;
    set.retrieveLockedSetting(path)->getLockedBinaryBuffer(&binary, &length);
    return std::string(reinterpret_cast<const char*>(binary), length);
}

// The empty document has to be readable too, giving a set with no settings.
TEST(XMLConfigurationSetTest, EmptySetWritesEmptyDocumentElement) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    const std::string text = xmlText(*set.operator->());
    EXPECT_NE(std::string::npos, text.find("<configuration/>")) << text;
    EXPECT_NE(std::string::npos, text.find("standalone=\"yes\"")) << text;
    EXPECT_EQ(0u, readXml(text)->getSettingCount());
}

// Branch elements are shared by full path, not by name. All three keys lie under A, so it is
// opened once. D occurs under A/B and directly under A, so it has to be written twice; joining the
// two would move x or y to another path.
TEST(XMLConfigurationSetTest, BranchesAreSharedOnlyUnderTheSameParent) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    set->insertSetting("A/B/D/x", scalar(ISetting::uint32Type, uint32_t(1)));
    set->insertSetting("A/D/y", scalar(ISetting::uint32Type, uint32_t(2)));
    set->insertSetting("A/z", scalar(ISetting::uint32Type, uint32_t(3)));
    const std::string text = xmlText(*set.operator->());
    EXPECT_EQ(1u, occurrences(text, "<A>")) << text;
    EXPECT_EQ(2u, occurrences(text, "<D>")) << text;
    AutoRefCounted<IConfigurationSet> back = readXml(text);
    EXPECT_EQ((std::vector<std::string>{"A/B/D/x", "A/D/y", "A/z"}), keysOf(*back.operator->()));
    EXPECT_TRUE(set->equals(const_pointer_cast<const IConfigurationSet>(back)));
}

// A setting directly under the document element has no branch. Both "x" and "/x" are written
// there, which makes their documents identical, and the reader picks "/x" for such a setting. A
// key without a slash therefore changes its spelling on the first round trip.
TEST(XMLConfigurationSetTest, KeysWithoutBranchReadBackWithLeadingSlash) {
    AutoRefCounted<IConfigurationSet> bare = newSet(sd_xml);
    bare->insertSetting("x", scalar(ISetting::int32Type, int32_t(-1)));
    AutoRefCounted<IConfigurationSet> slashed = newSet(sd_xml);
    slashed->insertSetting("/x", scalar(ISetting::int32Type, int32_t(-1)));
    EXPECT_EQ(xmlText(*bare.operator->()), xmlText(*slashed.operator->()));
    AutoRefCounted<IConfigurationSet> back = readXml(xmlText(*bare.operator->()));
    EXPECT_EQ(std::vector<std::string>{"/x"}, keysOf(*back.operator->()));
}

// Fixes the number format, since files already written depend on it. The float line shows the
// exact value held by 0.1f, 0.100000001490116119384765625, in scientific form with a period.
// charType and ucharType are written as numbers: 65 appears as "65" and not as the letter A.
TEST(XMLConfigurationSetTest, NumbersUseTheClassicFormat) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    set->insertSetting("n/d", scalar(ISetting::doubleType, 1.5));
    set->insertSetting("n/f", scalar(ISetting::floatType, 0.1f));
    set->insertSetting("n/c", scalar(ISetting::charType, static_cast<signed char>(-5)));
    set->insertSetting("n/u", scalar(ISetting::ucharType, static_cast<unsigned char>(65)));
    const std::string text = xmlText(*set.operator->());
    for (const char* expected :
         {">1.50000000000000000000000000000000000000000000000000000e+00<",
          ">1.00000001490116119384765625000000000000000000000000000e-01<", ">-5<", ">65<"}) {
        EXPECT_NE(std::string::npos, text.find(expected)) << expected << "\n" << text;
    }
}

// Shows how a path follows from the nesting. An element named configuration adds nothing to the
// path, at the root or deeper down, while another root name becomes the first branch, as in
// "root/B/x". Text outside settings, comments and instructions are skipped. A setting inside
// another setting is not read, which is why only "A/n" comes out of that case.
TEST(XMLConfigurationSetTest, DocumentStructureRules) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> keys;
    };
    const std::string one = settingElement("x", "uint32", "1");
    const std::string two = settingElement("y", "uint32", "2");
    const Case cases[] = {
        {"top-level then branch", document(one + "<A>" + two + "</A>"), {"/x", "A/y"}},
        {"configuration inside a branch", document("<A><configuration>" + one + "</configuration></A>"),
         {"A/x"}},
        {"configuration at the top", document("<configuration>" + one + "</configuration>"), {"/x"}},
        {"branch named setting", document("<A>" + settingElement("n", "uint32", "3" + one) + "</A>"),
         {"A/n"}},
        {"other root name", "<root><B>" + one + "</B>" + two + "</root>", {"root/B/x", "root/y"}},
        {"comments and instructions", document("<!-- c --><?pi x?><A> text <!-- c -->" + one + "</A>"),
         {"A/x"}},
        {"deep nesting up to the bound", document([] {
             // Builds 256 branches, the deepest nesting that is accepted.
             // BadDocumentsFailAndChangeNothing has the other side of the bound with 257.
             std::string open, close;
             for (int i = 0; i < 256; ++i) {
                 open += "<a>";
                 close += "</a>";
             }
             return open + settingElement("x", "bool", "true") + close;
         }()),
         {[] {
             // The expected key has one "a/" per branch element, followed by the setting's name.
             std::string key;
             for (int i = 0; i < 256; ++i) key += "a/";
             return key + "x";
         }()}},
        {"external DTD is not loaded",
         document(one, "<!DOCTYPE configuration SYSTEM \"file:///nonexistent/config.dtd\">"), {"/x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = readXml(c.input);
        EXPECT_EQ(c.keys, keysOf(*set.operator->()));
    }
}

// Settles what the reader accepts within one setting. Narrow integers are parsed wider and cut to
// their low bits: 300 - 256 = 44 for uchar, and 70000 - 65536 = 4464 for int16. Text on both sides
// of a comment, an instruction or a CDATA section is joined before it is converted, so 4 and 2
// around a comment make 42. In the binary cases YWJj is the Base64 form of "abc", with white space
// allowed in between.
TEST(XMLConfigurationSetTest, ValueReadingRules) {
    struct Case {
        const char* name;
        std::string element;
        std::function<void(IConfigurationSet&)> check;
    };
    const Case cases[] = {
        {"spaces around a number", settingElement("v", "uint32", "  42 \n"),
         [](IConfigurationSet& s) { EXPECT_EQ(42u, valueAt<uint32_t>(s, "/v")); }},
        {"trailing text ignored", settingElement("v", "int32", "-7abc"),
         [](IConfigurationSet& s) { EXPECT_EQ(-7, valueAt<int32_t>(s, "/v")); }},
        {"uchar keeps low 8 bits", settingElement("v", "uchar", "300"),
         [](IConfigurationSet& s) { EXPECT_EQ(44, valueAt<unsigned char>(s, "/v")); }},
        {"int16 keeps low 16 bits", settingElement("v", "int16", "70000"),
         [](IConfigurationSet& s) { EXPECT_EQ(4464, valueAt<int16_t>(s, "/v")); }},
        {"uint64 full range", settingElement("v", "uint64", "18446744073709551615"),
         [](IConfigurationSet& s) { EXPECT_EQ(UINT64_MAX, valueAt<uint64_t>(s, "/v")); }},
        {"bool word", settingElement("v", "bool", "false"),
         [](IConfigurationSet& s) { EXPECT_FALSE(valueAt<bool>(s, "/v")); }},
        {"empty string", settingElement("v", "string", ""),
         [](IConfigurationSet& s) { EXPECT_EQ("", stringAt(s, "/v")); }},
        {"empty wide", settingElement("v", "unicodeString", ""),
         [](IConfigurationSet& s) { EXPECT_EQ(std::wstring(), wideAt(s, "/v")); }},
        {"empty binary", settingElement("v", "binary", ""),
         [](IConfigurationSet& s) {
             // Starts at 9 so that the 0 has to come from the setting.
             size_t n = 9;
             s.retrieveLockedSetting("/v")->getBinaryLength(&n);
             EXPECT_EQ(0u, n);
         }},
        {"binary with white space", settingElement("v", "binary", " YW\nJj "),
         [](IConfigurationSet& s) { EXPECT_EQ("abc", binaryAt(s, "/v")); }},
        {"entities in text", settingElement("v", "string", "&lt;&amp;&#x41;"),
         [](IConfigurationSet& s) { EXPECT_EQ("<&A", stringAt(s, "/v")); }},
        {"wide text", settingElement("v", "unicodeString", "h&#xE9;&#x1F600;"),
         [](IConfigurationSet& s) { EXPECT_EQ(std::wstring(L"h\u00e9\U0001F600"), wideAt(s, "/v")); }},
        {"nan word", settingElement("v", "double", " -nan"),
         [](IConfigurationSet& s) { EXPECT_TRUE(std::isnan(valueAt<double>(s, "/v"))); }},
        {"inf word", settingElement("v", "float", "inf"),
         [](IConfigurationSet& s) { EXPECT_EQ(INFINITY, valueAt<float>(s, "/v")); }},
        {"later key wins", settingElement("v", "uint32", "1") + settingElement("v", "string", "s"),
         [](IConfigurationSet& s) { EXPECT_EQ("s", stringAt(s, "/v")); }},
        {"string in CDATA", settingElement("v", "string", "<![CDATA[cdata]]>"),
         [](IConfigurationSet& s) { EXPECT_EQ("cdata", stringAt(s, "/v")); }},
        {"wide string in CDATA", settingElement("v", "unicodeString", "<![CDATA[cdata]]>"),
         [](IConfigurationSet& s) { EXPECT_EQ(std::wstring(L"cdata"), wideAt(s, "/v")); }},
        {"binary in CDATA", settingElement("v", "binary", "<![CDATA[YWJj]]>"),
         [](IConfigurationSet& s) { EXPECT_EQ("abc", binaryAt(s, "/v")); }},
        {"text around CDATA", settingElement("v", "string", "abc<![CDATA[def]]>ghi"),
         [](IConfigurationSet& s) { EXPECT_EQ("abcdefghi", stringAt(s, "/v")); }},
        {"markup kept in CDATA", settingElement("v", "string", "<![CDATA[<&>]]>"),
         [](IConfigurationSet& s) { EXPECT_EQ("<&>", stringAt(s, "/v")); }},
        {"comment inside", settingElement("v", "string", "a<!-- c -->b"),
         [](IConfigurationSet& s) { EXPECT_EQ("ab", stringAt(s, "/v")); }},
        {"instruction inside", settingElement("v", "string", "a<?p x?>b"),
         [](IConfigurationSet& s) { EXPECT_EQ("ab", stringAt(s, "/v")); }},
        {"number split by a comment", settingElement("v", "uint32", "4<!-- c -->2"),
         [](IConfigurationSet& s) { EXPECT_EQ(42u, valueAt<uint32_t>(s, "/v")); }},
        {"only a comment in a string", settingElement("v", "string", "<!-- c -->"),
         [](IConfigurationSet& s) { EXPECT_EQ("", stringAt(s, "/v")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = readXml(document(c.element));
        // Holds for the repeated key as well: the second setting named v replaces the first,
        // together with its type, and is not added beside it.
        EXPECT_EQ(1u, set->getSettingCount());
        c.check(*set.operator->());
    }
}

// Nests entities so that each is ten references to the one before. a0 has 10 characters, a1 has
// 100, and a11 comes to 10^12 from a document of about a thousand bytes. A reader that expanded it
// would run out of memory or time.
std::string billionLaughs() {
    std::string doctype = "<!DOCTYPE configuration [<!ENTITY a0 \"aaaaaaaaaa\">";
    for (int i = 1; i < 12; ++i) {
        doctype += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) doctype += "&a" + std::to_string(i - 1) + ";";
        doctype += "\">";
    }
    return document(settingElement("v", "string", "&a11;"), doctype + "]>");
}

// A setting under depth nested branch elements named b.
std::string nested(size_t depth) {
    // depth counts the b elements alone, without the document element and the setting. nested(256)
    // therefore just reads and nested(257) does not.
    std::string open, close;
    for (size_t i = 0; i < depth; ++i) {
        open += "<b>";
        close += "</b>";
    }
    return document(open + settingElement("x", "uint32", "7") + close);
}

// One large internal entity referenced many times: small to send, large to
// expand.
std::string entityBlowUp(size_t entityLength, size_t references) {
    std::string body;
    // With 50000 and 10000 the document has about 80000 characters and would expand to 500
    // million. No nesting is involved, so a limit on nested entities would not catch it.
    for (size_t i = 0; i < references; ++i) body += "&e;";
    return document(settingElement("v", "string", body),
                    "<!DOCTYPE configuration [<!ENTITY e \"" + std::string(entityLength, 'x') +
                        "\">]>");
}

// A refused document must leave the set as it was, even if the trouble comes after good settings.
// Two kinds of error are told apart: serializationFailureException for broken structure, forbidden
// declarations, missing text and bad Base64, and the stream's own ios_base::failure for text that
// does not convert, such as "abc" for a uint32 or 4294967296, one more than it can hold.
TEST(XMLConfigurationSetTest, BadDocumentsFailAndChangeNothing) {
    enum Outcome { serializationFailure, streamFailure };
    struct Case {
        const char* name;
        std::string input;
        Outcome outcome;
    };
    const std::string one = settingElement("v", "string", "x");
    // With the 50000-character attribute default declared for b, filling it in on 10000 elements
    // would produce 500 million characters, without a single entity reference.
    std::string manyElements;
    for (int i = 0; i < 10000; ++i) manyElements += "<b/>";
    // The refusal covers the declarations themselves and not just their misuse: one harmless
    // entity, an unused parameter entity and even an empty "[]" subset fail. A reference to an
    // entity that only an unread external subset could declare also fails, because skipping it
    // would silently drop part of a value or name.
    const Case cases[] = {
        {"empty input", "", serializationFailure},
        {"not well-formed", "<configuration><A></configuration>", serializationFailure},
        {"text only", "configuration", serializationFailure},
        {"two roots", "<a/><b/>", serializationFailure},
        {"missing name", document("<setting type=\"uint32\">1</setting>"), serializationFailure},
        {"missing type", document("<setting name=\"v\">1</setting>"), serializationFailure},
        {"unknown type word", document(settingElement("v", "Bool", "true")), serializationFailure},
        {"scalar without text", document(settingElement("v", "uint32", "")), serializationFailure},
        {"bool without text", document(settingElement("v", "bool", "<x/>")), serializationFailure},
        {"bad Base64", document(settingElement("v", "binary", "!!!!")), serializationFailure},
        {"truncated Base64", document(settingElement("v", "binary", "YWJ")), serializationFailure},
        {"external entity",
         document(settingElement("v", "string", "&e;"),
                  "<!DOCTYPE configuration [<!ENTITY e SYSTEM \"file:///etc/hostname\">]>"),
         serializationFailure},
        {"external parameter entity",
         document("", "<!DOCTYPE configuration [<!ENTITY % e SYSTEM \"file:///etc/hostname\"> %e;]>"),
         serializationFailure},
        {"entity expansion bomb", billionLaughs(), serializationFailure},
        {"large entity referenced often", entityBlowUp(50000, 10000), serializationFailure},
        {"internal entity used once", entityBlowUp(3, 1), serializationFailure},
        {"unused parameter entity",
         document("", "<!DOCTYPE configuration [<!ENTITY % p \"x\">]>"), serializationFailure},
        {"large attribute default on many elements",
         "<!DOCTYPE configuration [<!ATTLIST b x CDATA \"" + std::string(50000, 'A') +
             "\">]><configuration>" + manyElements + "</configuration>",
         serializationFailure},
        {"attribute default for setting",
         document("<setting name=\"v\">x</setting>",
                  "<!DOCTYPE configuration [<!ATTLIST setting type CDATA \"string\">]>"),
         serializationFailure},
        {"element declaration",
         document(one, "<!DOCTYPE configuration [<!ELEMENT b ANY>]>"), serializationFailure},
        {"notation declaration",
         document(one, "<!DOCTYPE configuration [<!NOTATION n SYSTEM \"n\">]>"),
         serializationFailure},
        {"empty internal subset", document(one, "<!DOCTYPE configuration []>"),
         serializationFailure},
        {"entity of an unread external subset in a value",
         document(settingElement("v", "string", "a&e;b"),
                  "<!DOCTYPE configuration SYSTEM \"file:///nonexistent/config.dtd\">"),
         serializationFailure},
        {"entity of an unread external subset in a name",
         document("<setting name=\"a&e;b\" type=\"string\">x</setting>",
                  "<!DOCTYPE configuration PUBLIC \"-//x//y\" \"config.dtd\">"),
         serializationFailure},
        {"only a comment in a number", document(settingElement("v", "uint32", "<!-- c -->")),
         serializationFailure},
        {"branches nested 257 deep", nested(257), serializationFailure},
        {"branches nested 100000 deep", nested(100000), serializationFailure},
        {"bool as digit", document(settingElement("v", "bool", "1")), streamFailure},
        {"letters for uint32", document(settingElement("v", "uint32", "abc")), streamFailure},
        {"uint32 beyond range", document(settingElement("v", "uint32", "4294967296")), streamFailure},
        {"int32 beyond range", document(settingElement("v", "int32", "2147483648")), streamFailure},
        {"double beyond range", document(settingElement("v", "double", "1e400")), streamFailure},
        {"float beyond range", document(settingElement("v", "float", "1e39")), streamFailure},
        {"good setting then bad one",
         document(settingElement("k", "uint32", "5") + settingElement("v", "uint32", "x")), streamFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        set->insertSetting("k", scalar(ISetting::uint32Type, uint32_t(1)));
        // Inserting k has raised the modified flag. Asking for it clears it, so the check at the
        // end of the loop sees only what the failed read did.
        set->checkModified();
        const auto start = std::chrono::steady_clock::now();
        try {
            // An exception of a type not caught below leaves the loop and fails the whole test, so
            // each refusal has to be one of the two known kinds.
            readXml(*set.operator->(), c.input);
            ADD_FAILURE() << "no exception";
        } catch (IConfigurationSet::ConfigurationSetException e) {
            EXPECT_EQ(serializationFailure, c.outcome);
            EXPECT_EQ(IConfigurationSet::serializationFailureException, e);
        } catch (const std::ios_base::failure&) {
            EXPECT_EQ(streamFailure, c.outcome);
        }
        // Failing is not enough; it has to happen before any expansion. The limit is generous so
        // that a slow machine does not trip it. It is checked after the read returns, so it cannot
        // interrupt one that hangs.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        // In the last case the document holds a valid k with 5 before the bad value. Had it been
        // stored early, the set would show a further key "/k". So nothing may enter the set until
        // the whole document has been read.
        EXPECT_EQ(std::vector<std::string>{"k"}, keysOf(*set.operator->()));
        EXPECT_EQ(1u, valueAt<uint32_t>(*set.operator->(), "k"));
        EXPECT_FALSE(set->checkModified());
    }
}

// The deepest document that reads is written and read back; a document type
// without entity declarations, and the predefined entities, still read.
TEST(XMLConfigurationSetTest, DeepestBranchesAndPlainDoctypeRead) {
    AutoRefCounted<IConfigurationSet> deep = readXml(nested(256));
    ASSERT_EQ(1u, deep->getSettingCount());
    AutoRefCounted<IConfigurationSet> again = readXml(xmlText(*deep.operator->()));
    EXPECT_TRUE(deep->equals(const_pointer_cast<const IConfigurationSet>(again)));

    // The predefined entities and the character reference 65, the letter A, need no declaration,
    // so they work although declared entities are refused.
    AutoRefCounted<IConfigurationSet> plain = readXml(document(
        settingElement("v", "string", "a &amp; &lt;b&gt; &#65;"), "<!DOCTYPE configuration>"));
    EXPECT_EQ("a & <b> A", stringAt(*plain.operator->(), "/v"));
}

// A path deeper than any document may nest (possible from another set type)
// fails the write instead of exhausting the stack.
TEST(XMLConfigurationSetTest, PathDeeperThanTheBoundFailsSerialize) {
    std::string path;
    for (int i = 0; i < 100000; ++i) path += "b/";
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    set->insertSetting(path + "x", scalar(ISetting::uint32Type, uint32_t(7)));
    size_t length = 0;
    expectSetError(IConfigurationSet::serializationFailureException,
                   [&] { set->serialize(0, 0, &length); });
}

TEST(XMLConfigurationSetTest, EveryTypeRoundTrips) {
    AutoRefCounted<IConfigurationSet> original = newSet(sd_xml);
    fillEveryType(*original.operator->());
    // The NaN values are added here and not in fillEveryType because NaN never equals itself: with
    // them inside, equals would be false even for a perfect copy. They are checked by themselves
    // and then removed from both sets.
    original->insertSetting("T/nan", scalar(ISetting::doubleType, -std::numeric_limits<double>::quiet_NaN()));
    original->insertSetting("T/float nan", scalar(ISetting::floatType, std::numeric_limits<float>::quiet_NaN()));
    // An XML parser turns a plain carriage return into a line feed, so the \r comes back only if
    // the writer puts it down as a character reference.
    original->insertSetting("T/controls", scalar(ISetting::stringType, std::string("a\tb\nc\rd")));
    AutoRefCounted<IConfigurationSet> copy = readXml(xmlText(*original.operator->()));
    // Filling a set from a document does not count as a modification, so a set just loaded does
    // not ask to be saved.
    EXPECT_FALSE(copy->checkModified());
    EXPECT_TRUE(std::isnan(valueAt<double>(*copy.operator->(), "T/nan")));
    EXPECT_TRUE(std::isnan(valueAt<float>(*copy.operator->(), "T/float nan")));
    for (IConfigurationSet* set : {original.operator->(), copy.operator->()}) {
        set->removeSetting("T/nan");
        set->removeSetting("T/float nan");
    }
    EXPECT_TRUE(original->equals(const_pointer_cast<const IConfigurationSet>(copy)));
    // equals treats -0.0 and 0.0 as the same, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(valueAt<double>(*copy.operator->(), "T/double -0")));
    // Comparing the documents also catches differences that equals lets pass.
    EXPECT_EQ(xmlText(*original.operator->()), xmlText(*copy.operator->()));
}

TEST(XMLConfigurationSetTest, SerializeIntoShortBuffer) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    set->insertSetting("A/b", scalar(ISetting::uint32Type, uint32_t(5)));
    const std::string text = xmlText(*set.operator->());
    // Sets the value it already has, purely to raise the modified flag that the successful write
    // in xmlText took down.
    set->retrieveSetting("A/b")->setValue(uint32_t(5));
    // One byte too short, and filled with a pattern so that any partial output would be visible.
    std::vector<unsigned char> buffer(text.size() - 1, 0xAA);
    size_t length = 0;
    try {
        set->serialize(buffer.data(), buffer.size(), &length);
        ADD_FAILURE() << "no exception";
    } catch (IConfigurationSet::ConfigurationSetException e) {
        EXPECT_EQ(IConfigurationSet::outBufferTooSmallException, e);
    }
    // A refused write still reports the full size needed, which is what lets the caller retry with
    // a larger buffer, as serialized does.
    EXPECT_EQ(text.size(), length);
    EXPECT_EQ(std::vector<unsigned char>(text.size() - 1, 0xAA), buffer);
    // A write that failed leaves the set modified. The question itself clears the flag, so the
    // next line has to raise it again before the successful write can show that it takes the flag
    // down.
    EXPECT_TRUE(set->checkModified());
    set->retrieveSetting("A/b")->setValue(uint32_t(5));
    buffer.resize(text.size());
    set->serialize(buffer.data(), buffer.size(), &length);
    EXPECT_EQ(text, std::string(buffer.begin(), buffer.end()));
    EXPECT_FALSE(set->checkModified());
}

// Element names cannot contain spaces. The error comes from the Xerces library as a DOMException
// and not as one of the set's own codes, so code that wants to handle every refused write has to
// expect both.
TEST(XMLConfigurationSetTest, PathPartThatIsNoElementNameFailsSerialize) {
    AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
    set->insertSetting("A/with space/x", scalar(ISetting::uint32Type, uint32_t(5)));
    size_t length = 0;
    EXPECT_THROW(set->serialize(0, 0, &length), xercesc::DOMException);
    EXPECT_EQ(1u, set->getSettingCount());
}

// Texts survive a write and a read in a UTF-8 locale and in the default
// locale alike: what the locale cannot carry is written as its characters.
TEST(XMLConfigurationSetTest, TextsSurviveEveryLocale) {
    const std::string narrow = "caf\xc3\xa9 \xe2\x82\xac \xe4\xb8\xad";
    const std::wstring wide = L"caf\u00e9 \u4e2d\U0001F600";
    // Copied into a string, because the text that setlocale returns may be overwritten by the next
    // call to it.
    const std::string previous = std::setlocale(LC_ALL, 0);
    for (const char* locale : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        ASSERT_NE(nullptr, std::setlocale(LC_ALL, locale));
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        set->insertSetting("s", scalar(ISetting::stringType, narrow));
        set->insertSetting("w", scalar(ISetting::unicodeString, wide));
        // Both the write and the read below run under the locale being tested, since a narrow
        // string is converted in each direction.
        const std::string text = xmlText(*set.operator->());
        AutoRefCounted<IConfigurationSet> copy = readXml(text);
        // A file read in one locale and saved again gives the same document.
        const std::string again = xmlText(*copy.operator->());
        // The work that depends on the locale is done by now. The checks below only compare bytes
        // and characters already stored.
        std::setlocale(LC_ALL, previous.c_str());
        // The document holds the text as UTF-8 whichever locale was active, so a file does not
        // depend on where it was written.
        EXPECT_NE(std::string::npos, text.find("caf\xc3\xa9 \xe2\x82\xac"));
        EXPECT_EQ(narrow, stringAt(*copy.operator->(), "/s"));
        const std::wstring* read = 0;
        copy->retrieveLockedSetting("/w")->getValue(&read);
        EXPECT_EQ(wide, *read);
        EXPECT_EQ(text, again);
    }
}

// A narrow string that neither the locale nor UTF-8 can read, and a wide
// character XML cannot hold, fail the write instead of being cut short.
TEST(XMLConfigurationSetTest, UnwritableTextsFailTheWrite) {
    const std::string previous = std::setlocale(LC_ALL, 0);
    // The "C" locale cannot interpret bytes above 127, which leaves UTF-8 as the only other
    // reading of a narrow string.
    std::setlocale(LC_ALL, "C");
    AutoRefCounted<IConfigurationSet> latin = newSet(sd_xml);
    // A lone 0xE9 is é in Latin-1, but in UTF-8 it opens a three-byte sequence that never follows.
    // Guessing an encoding would change the text, so the write is refused.
    latin->insertSetting("s", scalar(ISetting::stringType, std::string("caf\xe9")));
    AutoRefCounted<IConfigurationSet> surrogate = newSet(sd_xml);
    // 0xD800 is half of a surrogate pair and no character by itself, so XML has no way to hold it,
    // not even as a character reference.
    surrogate->insertSetting("w", scalar(ISetting::unicodeString, std::wstring(1, wchar_t(0xD800))));
    for (IConfigurationSet* set : {latin.operator->(), surrogate.operator->()}) {
        size_t length = 0;
        expectSetError(IConfigurationSet::serializationFailureException,
                       [&] { set->serialize(0, 0, &length); });
    }
    std::setlocale(LC_ALL, previous.c_str());
}

// ---- sets a document cannot carry, and random sets

// Sets the process locale for the life of the object.
class LocaleScope {
public:
    // The member is initialised before the body runs, so it holds the locale that was active
    // before the change.
    explicit LocaleScope(const char* name) : d_previous(std::setlocale(LC_ALL, 0)) {
        // If the locale is not installed, the failure is recorded and the test goes on under the
        // old one.
        EXPECT_NE(nullptr, std::setlocale(LC_ALL, name)) << name;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, d_previous.c_str()); }

private:
    std::string d_previous;
};

// Short forms of scalar that keep the tables of cases on one line.
AutoRefCounted<ISetting> text(const std::string& value) {
    return scalar(ISetting::stringType, value);
}

AutoRefCounted<ISetting> wide(const std::wstring& value) {
    return scalar(ISetting::unicodeString, value);
}

// The entries are sets that could be written in some form but would come back different. "x" and
// "/x" share one place in the document. A branch named configuration would vanish from the path,
// turning A/configuration/y into A/y. A branch named setting would be taken for a setting. Bytes
// and characters that XML cannot carry would be lost or cut short. The write has to fail instead,
// in both locales where the locale could matter.
TEST(XMLConfigurationSetTest, SetsThatWouldReadBackOtherwiseFailToWrite) {
    struct Entry {
        std::string path;
        AutoRefCounted<ISetting> setting;
    };
    struct Case {
        const char* name;
        const char* locale;
        std::vector<Entry> entries;
    };
    const AutoRefCounted<ISetting> one = scalar(ISetting::uint32Type, uint32_t(1));
    // Strings with a zero byte are built with an explicit length, such as 5 for the path that ends
    // in a, zero, b. Without it they would stop at the zero and be valid. The value 0x110000 lies
    // one past the last Unicode code point and needs a wchar_t of 32 bits.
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
        // Bound to one turn of the loop, so each case starts from the locale the process had
        // before.
        LocaleScope locale(c.locale);
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        // The set takes all of these entries, including "x" beside "/x" as two keys. The limits
        // show only when it is written.
        for (const Entry& entry : c.entries) set->insertSetting(entry.path, entry.setting);
        size_t length = 0;
        expectSetError(IConfigurationSet::serializationFailureException,
                       [&] { set->serialize(0, 0, &length); });
        // Saving to a file has to fail in the same way as the size query, and before the existing
        // file is touched.
        expectRefusedSaveLeavesFile(*set.operator->(), "unwritable");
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
    // The same seed gives the same sets on each run with a given standard library, so a failing
    // round can be repeated. The generator is fixed by the standard, but the distributions are
    // not, so another library may draw other sets.
    explicit RandomSets(uint32_t seed) : d_random(seed) {}

    AutoRefCounted<IConfigurationSet> next() {
        AutoRefCounted<IConfigurationSet> set = newSet(sd_xml);
        // From 0 to 11 settings, so the empty set comes up as well.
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
    // Gives a number from 0 to bound - 1. bound must be at least 1: for 0 the subtraction wraps
    // around and the result could be any size_t.
    size_t below(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(d_random); }
    // chance(3) is true for the draws 0, 1 and 2 out of 100. chance(0) is never true and
    // chance(100) always is.
    bool chance(size_t percent) { return below(100) < percent; }

    std::string pick(const std::vector<std::string>& pieces) { return pieces[below(pieces.size())]; }

    // Returns one branch name. The good ones include "configurationX" and "settings", which only
    // resemble the reserved names and must be treated as ordinary branches. The bad ones are drawn
    // 3 times in 100; the empty one puts two slashes in a row into the path.
    std::string randomPart() {
        static const std::vector<std::string> parts = {
            "A", "Ambrel", "b", "Defaults", "x-y", "_u", "a.b", "n:s", "\xc3\xa9t\xc3\xa9",
            "\xe4\xb8\xad", "Z9", "configurationX", "settings"};
        static const std::vector<std::string> bad = {"configuration", "setting", "with space",
                                                     "9digit", "a<b", "", "\xff"};
        return chance(3) ? pick(bad) : pick(parts);
    }

    // Names end up as attribute values, so they may hold far more than element names: quotes, line
    // breaks, markup and text that already looks escaped, such as "&amp;", which must not be
    // unescaped twice. Up to five pieces are joined, and the result may be empty.
    std::string randomName() {
        static const std::vector<std::string> pieces = {
            "Line Spacing", " ", "<", ">", "&", "\"", "'", "\t", "\n", "\r", "\xc3\xa9",
            "\xe2\x82\xac", "\xf0\x9f\x98\x80", "a", "Z", "0", "/", "]]>", "&amp;"};
        // The zero byte is given by count and character, since a literal holding just that byte
        // would turn into an empty string.
        static const std::vector<std::string> bad = {"\x01", "\xff", std::string(1, '\0')};
        std::string name;
        const size_t length = below(6);
        for (size_t i = 0; i < length; ++i) {
            std::string piece = chance(2) ? pick(bad) : pick(pieces);
            // A slash within the name would split it into a further branch, so a drawn one is
            // dropped and the name gets shorter.
            if (piece == "/") continue;
            name += piece;
        }
        return name;
    }

    std::string randomPath() {
        std::string path;
        // One path in twenty is 250 to 257 branches deep, so the bound of 256 is met from both
        // sides. The others have at most three.
        const size_t depth = chance(5) ? 250 + below(8) : below(4);
        for (size_t i = 0; i < depth; ++i) path += randomPart() + "/";
        // Half of the paths without a branch get a leading slash, so both spellings of a top-level
        // key occur, sometimes within one set.
        if (depth == 0 && chance(50)) path = "/";
        return path + randomName();
    }

    std::string randomText() {
        std::string text = randomName();
        // Spaces at both ends would show a reader or writer that trims text.
        if (chance(30)) text += "  leading and trailing  ";
        return text;
    }

    std::wstring randomWide() {
        // Mixes ASCII, markup, white space and characters up to 0x10FFFF, the last code point. The
        // bad list has a zero, both ends of the surrogate range, a value past Unicode, and 0x1 and
        // 0xFFFE, which are code points that XML 1.0 excludes.
        static const std::vector<uint32_t> codes = {
            'a', ' ', '<', '&', '\t', '\r', '\n', 0xE9, 0x20AC, 0x4E2D, 0xFFFD, 0x1F600, 0x10FFFF};
        static const std::vector<uint32_t> bad = {0, 0xD800, 0xDFFF, 0x110000, 0x1, 0xFFFE};
        std::wstring text;
        const size_t length = below(8);
        for (size_t i = 0; i < length; ++i) {
            const uint32_t code = chance(3) ? bad[below(bad.size())] : codes[below(codes.size())];
            text.push_back(static_cast<wchar_t>(code));
        }
        return text;
    }

    // Fills T from the first bytes of a random 64-bit number, so every bit pattern can occur,
    // including denormal numbers and infinities. T must be trivially copyable and no wider than 8
    // bytes. bool is not drawn this way, because a byte other than 0 or 1 is not a valid bool.
    template <class T>
    T bits() {
        T value;
        uint64_t raw = std::uniform_int_distribution<uint64_t>()(d_random);
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    // Rejects NaN and nothing else, so infinities do come through. NaN has to stay out because
    // equals would report a difference for a perfect copy. About one float pattern in 256 is NaN,
    // so the loop seldom runs twice.
    template <class T>
    T finite() {
        for (;;) {
            const T value = bits<T>();
            if (value == value) return value;  // NaN never compares equal
        }
    }

    AutoRefCounted<ISetting> randomSetting() {
        // Draws 0 to 13, one number per type; 13 falls to the default and gives a wide string. A
        // new type needs a new case and a larger bound here.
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
                // Takes all 256 byte values, since a binary is written as Base64 and has no
                // forbidden content.
                for (size_t i = 0; i < length; ++i) bytes.push_back(static_cast<char>(below(256)));
                return binary(bytes);
            }
            default: return wide(randomWide());
        }
    }

    // Every draw advances this one generator, so adding, removing or reordering a draw changes all
    // the sets that follow.
    std::mt19937 d_random;
};

// What differs between original and copy, which should hold the same
// settings (a key without "/" read back with a leading "/"); empty when none.
std::string difference(IConfigurationSet& original, IConfigurationSet& copy) {
    // With equal counts, finding each original key in the copy also means that the copy holds
    // nothing extra, so the search has to go one way only.
    if (original.getSettingCount() != copy.getSettingCount()) return "setting count";
    for (uint32_t i = 0; i < original.getSettingCount(); ++i) {
        std::string path;
        AutoRefCounted<const ISetting> setting =
            const_cast<const IConfigurationSet&>(original).retrieveLockedSettingByIndex(
                std::string(), i, path);
        // Spells the key as the reader does: "x" becomes "/x", while "A/y" stays as it is.
        if (path.find('/') == std::string::npos) path = "/" + path;
        AutoRefCounted<const ISetting> read;
        try {
            read = copy.retrieveLockedSetting(path);
        } catch (IConfigurationSet::ConfigurationSetException) {
            // PrintToString shows control characters and stray bytes in escaped form, which keeps
            // the message readable for random keys.
            return "key missing: " + ::testing::PrintToString(path);
        }
        if (!setting->equals(read)) return "value differs: " + ::testing::PrintToString(path);
    }
    return std::string();
}

TEST(XMLConfigurationSetTest, RandomSetsReadBackEqualWheneverTheWriteSucceeds) {
    for (const char* name : {"C.UTF-8", "C"}) {
        SCOPED_TRACE(name);
        LocaleScope locale(name);
        // Seeded afresh for each locale, so both work through the same sequence of sets.
        RandomSets sets(20261227);
        size_t written = 0;
        const size_t rounds = 300;
        for (size_t round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            AutoRefCounted<IConfigurationSet> set = sets.next();
            std::string text;
            try {
                text = xmlText(*set.operator->());
            } catch (...) {
                continue;  // refused: nothing written
            }
            ++written;
            AutoRefCounted<IConfigurationSet> copy = newSet(sd_xml);
            // Not guarded on purpose of the rule being tested: a document that was written has to
            // be readable, so an exception here fails the test.
            readXml(*copy.operator->(), text);
            EXPECT_EQ("", difference(*set.operator->(), *copy.operator->())) << text;
            // What was read writes the same document every time (its keys
            // without "/" have become "/name", which may reorder them once).
            const std::string again = xmlText(*copy.operator->());
            AutoRefCounted<IConfigurationSet> third = newSet(sd_xml);
            readXml(*third.operator->(), again);
            // Compares the second document with the third and not with the first, since only from
            // the second on do all keys have the reader's spelling.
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
