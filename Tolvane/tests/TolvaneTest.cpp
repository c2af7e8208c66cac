// The emulator driven through the test plug-ins: which plug-ins are loaded,
// in what order every plug-in is called, how failures end an initialisation,
// and how an emulate call runs and ends.
#include "PipelineFixture.h"
#include "TolvaneFactory.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <map>

#include "veskora/configuration/ISetting.h"
#include "veskora/hurvel/IHurvelVector.h"

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::ISetting;
using com::veskora::hurvel::IHurvelVector;
using com::veskora::tolvane::ITolvane;
using com::veskora::tolvane::TolvaneFactory;
using com::veskora::tolvane::test::PipelineFixture;
using com::veskora::tolvane::test::TestLog;

typedef std::vector<std::string> Lines;

// One character completes the key: 1 for the first entry, 2 for the second. The list order is the
// order of that character.
const char* const sd_preKey = "Tolvane/PreprocessorPluginPaths/#";
const char* const sd_filterKey = "Tolvane/DravikFilterPluginPaths/#";

AutoRefCounted<ITolvane> newTolvane() { return TolvaneFactory::instance()->createTolvane(); }

// The terminator is not part of the data; callers pass the length themselves.
const unsigned char* bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// Tells whether the emulator is ready: -1 means emulate returned, even with an empty result. The
// call runs the pipeline and so adds to the log, which matters to a test that reads the log
// afterwards.
int emulateError(ITolvane& tolvane) {
    try {
        tolvane.emulate(bytes("x"), 1);
    } catch (ITolvane::TolvaneException e) {
        return e;
    }
    return -1;
}

// Picks the lines that end in suffix: ".create" finds "PreA.create", while ".initialize" does not
// find "Parser.initialize #3". The length check comes first because the unsigned subtraction would
// wrap on a shorter line.
Lines matching(const Lines& lines, const std::string& suffix) {
    Lines found;
    for (const std::string& line : lines) {
        if (line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

class TolvaneTest : public PipelineFixture {
protected:
    // The four test plug-ins of the full pipeline.
    void configureFullPipeline() {
        // The names mix the short form and the full file name; both must lead to a library in the
        // plug-in directory.
        setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
        setString(std::string(sd_preKey) + "2", "libTolvaneTestPreB.so");
        setString(std::string(sd_filterKey) + "1", "TolvaneTestFilterA");
        setString(std::string(sd_filterKey) + "2", "TolvaneTestFilterB");
    }
};

TEST_F(TolvaneTest, BuildsThePipelineInOrder) {
    configureFullPipeline();
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    // Preprocessors, filters and the source emulator are created and configured first. Then each
    // preprocessor gets a parser of its own, matched by the numbers #3 and #4, and is initialised
    // before it receives it. The converter is created after that, and the remaining objects are
    // initialised last. The repeated #1 #2 shows that each plug-in object gets the same two sets.
    const Lines expected = {
        "PreA.create", "PreA.setConfiguration #1 #2",
        "PreB.create", "PreB.setConfiguration #1 #2",
        "FilterA.create", "FilterA.setConfiguration #1 #2",
        "FilterB.create", "FilterB.setConfiguration #1 #2",
        "Source.create", "Source.setConfiguration #1 #2",
        "Parser.create", "Parser.setConfiguration", "Parser.initialize #3",
        "PreA.initialize", "PreA.setCommandParser #3",
        "Parser.create", "Parser.setConfiguration", "Parser.initialize #4",
        "PreB.initialize", "PreB.setCommandParser #4",
        "Converter.create", "Converter.setConfiguration #1 #2",
        "Source.initialize", "FilterA.initialize", "FilterB.initialize", "Converter.initialize",
    };
    EXPECT_EQ(expected, logFrom(0));

    // The log keeps growing, so its length is noted and logFrom later returns just the lines of
    // this run.
    const size_t before = TestLog::lines().size();
    AutoRefCounted<IHurvelVector> result = tolvane->emulate(bytes("xy"), 2);
    ASSERT_FALSE(!result);
    // The two preprocessors append a and b, so "xy" reaches the source emulator as "xyab" and
    // gives four elements.
    EXPECT_EQ(4u, result->getSize());
    const Lines run = {
        "PreA.preprocess", "PreB.preprocess", "Source.produceDraviks xyab",
        "FilterA.filter", "FilterB.filter", "Converter.produceHurvels",
    };
    EXPECT_EQ(run, logFrom(before));
    EXPECT_FALSE(tolvane->checkConfigurationModified());
}

TEST_F(TolvaneTest, ResetAndDestructionReleasePluginObjects) {
    configureFullPipeline();
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);

    // A second initialisation first drops every object of the first.
    size_t before = TestLog::lines().size();
    initialize(*tolvane);
    const Lines again = logFrom(before);
    // Each parser goes right after its preprocessor; then follow the source emulator, the filters
    // and the converter.
    const Lines dropped = {"PreA.destroy", "Parser.destroy", "PreB.destroy", "Parser.destroy",
                           "Source.destroy", "FilterA.destroy", "FilterB.destroy",
                           "Converter.destroy"};
    // Fatal on failure, because the iterator range and the index below need at least that many
    // lines.
    ASSERT_GE(again.size(), dropped.size());
    EXPECT_EQ(dropped, Lines(again.begin(), again.begin() + long(dropped.size())));
    // Rebuilding starts only after all eight old objects are gone.
    EXPECT_EQ("PreA.create", again[dropped.size()]);

    // Destruction releases the members from the last to the first.
    before = TestLog::lines().size();
    tolvane = AutoRefCounted<ITolvane>();
    const Lines gone = logFrom(before);
    // Gives the position of a line in the log, or gone.size() when the line is absent.
    auto at = [&gone](const char* line) {
        return std::find(gone.begin(), gone.end(), line) - gone.begin();
    };
    EXPECT_EQ(8u, gone.size());
    // The order differs from the one on a second initialisation: converter, filters, source
    // emulator, preprocessors. Only the order between these groups is checked, not the order
    // within a group.
    EXPECT_LT(at("Converter.destroy"), at("FilterA.destroy"));
    EXPECT_LT(at("FilterB.destroy"), at("Source.destroy"));
    EXPECT_LT(at("Source.destroy"), at("PreA.destroy"));
    EXPECT_LT(at("Source.destroy"), at("PreB.destroy"));
}

TEST_F(TolvaneTest, ReadsNumberedLists) {
    // created lists the preprocessors and filters expected, without the source emulator, converter
    // and parsers that are taken out of the log before the comparison.
    struct Case {
        const char* name;
        std::map<char, std::string> preprocessors;
        std::map<char, std::string> filters;
        Lines created;
    };
    std::map<char, std::string> twentyOne;
    // The last character of the key simply counts up through the character codes: 1 to 9, then the
    // punctuation in between, then A to D. That makes twenty entries, with E as the twenty-first,
    // whose PreB must not be created.
    for (char c = '1'; c <= 'D'; ++c) twentyOne[c] = "TolvaneTestPreA";
    twentyOne['E'] = "TolvaneTestPreB";
    const Lines twenty(20, "PreA.create");

    // The first missing number ends a list: entries 1, 2 and 4 load two plug-ins, and a list that
    // starts at 2 loads none. An entry that exists but cannot be used is passed over instead, so
    // PreB at number 5 still loads after four bad ones.
    const std::vector<Case> cases = {
        {"gap", {{'1', "TolvaneTestPreA"}, {'2', "TolvaneTestPreB"}, {'4', "TolvaneTestPreA"}},
         {}, {"PreA.create", "PreB.create"}},
        {"no first entry", {{'2', "TolvaneTestPreA"}, {'3', "TolvaneTestPreB"}}, {}, {}},
        {"twenty-one entries", twentyOne, {}, twenty},
        {"unusable entries skipped",
         {{'1', "TolvaneTestMissing"}, {'2', "TolvaneTestWrongKind"},
          {'3', "TolvaneTestNoFactory"}, {'4', "TolvaneTestFilterA"}, {'5', "TolvaneTestPreB"}},
         {{'1', "TolvaneTestPreA"}, {'2', "TolvaneTestFilterB"}},
         {"PreB.create", "FilterB.create"}},
        {"filter gap", {}, {{'1', "TolvaneTestFilterA"}, {'3', "TolvaneTestFilterB"}},
         {"FilterA.create"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again by hand so that each case starts with a new set and an empty log.
        SetUp();
        for (const auto& entry : c.preprocessors) {
            setString(sd_preKey + std::string(1, entry.first), entry.second);
        }
        for (const auto& entry : c.filters) {
            setString(sd_filterKey + std::string(1, entry.first), entry.second);
        }
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        initialize(*tolvane);
        Lines created = matching(logFrom(0), ".create");
        // These lines are left out because they do not depend on the lists alone or are counted
        // separately below.
        created.erase(std::remove_if(created.begin(), created.end(),
                                     [](const std::string& line) {
                                         return line == "Source.create" ||
                                                line == "Converter.create" ||
                                                line == "Parser.create";
                                     }),
                      created.end());
        EXPECT_EQ(c.created, created);
        // One parser for each preprocessor loaded.
        const size_t preprocessors = size_t(std::count_if(
            c.created.begin(), c.created.end(),
            [](const std::string& line) { return line.compare(0, 3, "Pre") == 0; }));
        EXPECT_EQ(preprocessors, matching(logFrom(0), "Parser.create").size());
        // Whatever the lists held, even nothing, the emulator must be ready.
        EXPECT_EQ(-1, emulateError(*tolvane));
    }
}

TEST_F(TolvaneTest, SkipsAPreprocessorWithoutObject) {
    setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
    setString(std::string(sd_preKey) + "2", "TolvaneTestPreB");
    // With this setting the plug-in loads but yields no preprocessor object. The entry is then
    // passed over like one that cannot be loaded.
    setString("Test/PreA/NoObject", "");
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    EXPECT_EQ(Lines({"PreB.create"}), matching(logFrom(0), "PreB.create"));
    EXPECT_TRUE(matching(logFrom(0), "PreA.create").empty());
    const size_t before = TestLog::lines().size();
    tolvane->emulate(bytes("q"), 1);
    EXPECT_EQ("Source.produceDraviks qb", logFrom(before).at(1));
}

TEST_F(TolvaneTest, RequiredPathsCheckedBeforeLoading) {
    const std::string source = "Tolvane/Source Emulator Plugin Path";
    const std::string converter = "Tolvane/Target Converter Plugin Path";
    struct Case {
        std::string key;
        bool number;  // false: the setting is removed
    };
    // A required path that holds a number counts as missing, just like one that was removed.
    const std::vector<Case> cases = {
        {source, false}, {converter, false}, {source, true}, {converter, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
        setString(std::string(sd_filterKey) + "1", "TolvaneTestFilterA");
        if (c.number) {
            setNumber(c.key, 7);
        } else {
            remove(c.key);
        }
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        EXPECT_EQ(ITolvane::requiredSettingMissingException, initializeError(*tolvane));
        // The preprocessor and filter set above are usable, so an empty log shows that both
        // required paths are checked before the first plug-in object is created.
        EXPECT_EQ(Lines(), logFrom(0));
        EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
    }
}

TEST_F(TolvaneTest, UnusableSourceOrConverterFails) {
    struct Case {
        const char* name;
        const char* source;
        const char* converter;
        bool noParser;
        int error;
    };
    const std::vector<Case> cases = {
        {"missing source", "TolvaneTestMissing", "TolvaneTestConverter", false,
         ITolvane::badSourceEmulator},
        {"source of another kind", "TolvaneTestFilterA", "TolvaneTestConverter", false,
         ITolvane::badSourceEmulator},
        {"source without getFactory", "TolvaneTestNoFactory", "TolvaneTestConverter", false,
         ITolvane::badSourceEmulator},
        {"no parser", "TolvaneTestSource", "TolvaneTestConverter", true,
         ITolvane::badSourceEmulator},
        {"missing converter", "TolvaneTestSource", "TolvaneTestMissing", false,
         ITolvane::badTargetConverter},
        {"converter of another kind", "TolvaneTestSource", "TolvaneTestSource", false,
         ITolvane::badTargetConverter},
        {"converter with wrong kind", "TolvaneTestSource", "TolvaneTestWrongKind", false,
         ITolvane::badTargetConverter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Parsers are requested for preprocessors, so the case without a parser needs at least one
        // preprocessor to fail.
        setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
        setString("Tolvane/Source Emulator Plugin Path", c.source);
        setString("Tolvane/Target Converter Plugin Path", c.converter);
        if (c.noParser) setString("Test/Source/NoParser", "");
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        EXPECT_EQ(c.error, initializeError(*tolvane));
        EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
        // A bad source emulator ends the work before any plug-in object is initialised. The
        // converter is loaded later, after the preprocessors have been initialised, so its
        // failures are exempt from the check.
        EXPECT_TRUE(matching(logFrom(0), ".initialize").empty() ||
                    c.error == ITolvane::badTargetConverter);
    }
}

// True when a library whose file name is name is mapped into the process.
bool mapped(const std::string& name) {
    // Linux lists the mappings of the process here, one per line, with the file's path at the end.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        // The slash in front of the name is part of the comparison, so a file whose longer name
        // merely ends the same way does not count. The extra 1 in the lengths is that slash.
        if (line.size() >= name.size() + 1 &&
            line.compare(line.size() - name.size() - 1, name.size() + 1, "/" + name) == 0) {
            return true;
        }
    }
    return false;
}

// A configured name that leads out of the plug-in directory opens nothing:
// a preprocessor or filter is skipped, a source emulator or converter fails.
TEST_F(TolvaneTest, NamesOutsideThePluginDirectoryAreRefused) {
    namespace fs = std::filesystem;
    // A sibling of the plug-in directory, so that "../outside-plugins/" really leads to usable
    // libraries and a refusal cannot be put down to a missing file.
    const fs::path outside = fs::path(sd_pluginDir).parent_path() / "outside-plugins";
    fs::create_directories(outside);
    // The copies get new names so that mapped can tell them from the originals, which are loaded
    // by other tests in the same process.
    const char* const copies[][2] = {{"libTolvaneTestPreB.so", "libOutsidePre.so"},
                                     {"libTolvaneTestFilterB.so", "libOutsideFilter.so"},
                                     {"libTolvaneTestSource.so", "libOutsideSource.so"},
                                     {"libTolvaneTestConverter.so", "libOutsideConverter.so"}};
    for (const auto& copy : copies) {
        // Overwriting copes with copies left behind by a run that was cut short.
        fs::copy_file(fs::path(sd_pluginDir) / copy[0], outside / copy[1],
                      fs::copy_options::overwrite_existing);
    }
    const std::string up = "../outside-plugins/";
    setString(std::string(sd_preKey) + "1", up + "libOutsidePre.so");
    // A valid entry after the refused one shows that the list is read on.
    setString(std::string(sd_preKey) + "2", "TolvaneTestPreA");
    // Climbs two levels and comes down again through the parent's own name, which ends in the same
    // outside directory by a longer way.
    setString(std::string(sd_filterKey) + "1", "../../" + fs::path(sd_pluginDir).parent_path().filename().string() +
                                                   "/outside-plugins/libOutsideFilter.so");
    {
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        initialize(*tolvane);
        const size_t before = TestLog::lines().size();
        tolvane->emulate(bytes("z"), 1);
        // The outside copy would log as PreB, so a single PreA line shows that it was not run.
        EXPECT_EQ(Lines({"PreA.preprocess"}), matching(logFrom(before), ".preprocess"));
        EXPECT_TRUE(matching(logFrom(before), ".filter").empty());
    }
    struct Case {
        const char* key;
        const char* name;
        int error;
    };
    const Case cases[] = {
        {"Tolvane/Source Emulator Plugin Path", "../outside-plugins/libOutsideSource.so",
         ITolvane::badSourceEmulator},
        {"Tolvane/Target Converter Plugin Path", "../outside-plugins/libOutsideConverter.so",
         ITolvane::badTargetConverter},
        {"Tolvane/Source Emulator Plugin Path", "..", ITolvane::badSourceEmulator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Replaces one of the two valid paths from SetUp; the other stays, so the error must come
        // from this name.
        setString(c.key, c.name);
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        EXPECT_EQ(c.error, initializeError(*tolvane));
    }
    // This must come before the directory is removed: Linux marks the mapping of a removed file as
    // deleted at the end of the line, and mapped would then no longer find the name.
    for (const auto& copy : copies) EXPECT_FALSE(mapped(copy[1])) << copy[1];
    fs::remove_all(outside);
}

TEST_F(TolvaneTest, ListEntryOfAnotherTypeFails) {
    setNumber(std::string(sd_preKey) + "1", 3);
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    // Unlike a required path of the wrong type, a list entry that holds a number is not reported
    // as a TolvaneException; the setting's own exception passes out.
    EXPECT_THROW(initialize(*tolvane), ISetting::SettingException);
    EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
}

TEST_F(TolvaneTest, EmptyResultEndsTheRun) {
    struct Case {
        const char* knob;
        Lines run;
    };
    // Each run ends with the stage that returned nothing, and no later stage is called. With input
    // "z" the source emulator sees "zab" once both preprocessors have run.
    const std::vector<Case> cases = {
        {"Test/PreA/Empty", {"PreA.preprocess"}},
        {"Test/PreB/Empty", {"PreA.preprocess", "PreB.preprocess"}},
        {"Test/Source/Empty", {"PreA.preprocess", "PreB.preprocess", "Source.produceDraviks zab"}},
        {"Test/FilterA/Empty",
         {"PreA.preprocess", "PreB.preprocess", "Source.produceDraviks zab", "FilterA.filter"}},
        {"Test/Converter/Empty",
         {"PreA.preprocess", "PreB.preprocess", "Source.produceDraviks zab", "FilterA.filter",
          "FilterB.filter", "Converter.produceHurvels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        SetUp();
        configureFullPipeline();
        setString(c.knob, "");
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        initialize(*tolvane);
        const size_t before = TestLog::lines().size();
        // An empty result is no error: emulate returns an empty reference, and the emulator stays
        // ready for the next call.
        EXPECT_TRUE(!tolvane->emulate(bytes("z"), 1));
        EXPECT_EQ(c.run, logFrom(before));
        EXPECT_EQ(-1, emulateError(*tolvane));
    }
}

TEST_F(TolvaneTest, EmptyInputPassesThrough) {
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    const size_t before = TestLog::lines().size();
    // A null pointer is allowed with length 0. The result is a vector of size 0, which is
    // different from the empty reference that a stage without a result produces.
    AutoRefCounted<IHurvelVector> result = tolvane->emulate(nullptr, 0);
    ASSERT_FALSE(!result);
    EXPECT_EQ(0u, result->getSize());
    // With no preprocessor or filter configured just the two required stages run. The text after
    // the space is empty because no bytes arrive.
    EXPECT_EQ(Lines({"Source.produceDraviks ", "Converter.produceHurvels"}), logFrom(before));
}

TEST_F(TolvaneTest, NotReadyRefusesEverything) {
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    unsigned char out[4];
    size_t required = 0;
    // The lambdas capture the emulator and the local buffers, so they are held as std::function
    // and not as plain function pointers.
    const std::vector<std::function<void()>> operations = {
        [&] { tolvane->emulate(bytes("x"), 1); },
        [&] { tolvane->saveConfiguration("/tmp/never.bin"); },
        [&] { tolvane->serializeConfiguration(out, sizeof out, &required); },
        [&] { tolvane->checkConfigurationModified(); },
        [&] { tolvane->getAutoRetrySetting(); },
    };
    for (const std::function<void()>& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (ITolvane::TolvaneException e) {
            EXPECT_EQ(ITolvane::notReadyException, e);
        }
    }
}

TEST_F(TolvaneTest, SerializeHandsTheSetsAgain) {
    setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
    setString(std::string(sd_filterKey) + "1", "TolvaneTestFilterA");
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    // Taken from the fixture's own set, so equal bytes mean that loading and writing it again
    // changed nothing.
    const std::vector<unsigned char> expected = serialized();

    // The spare 16 bytes make sure that required reports the length written and not the size of
    // the buffer.
    std::vector<unsigned char> out(expected.size() + 16);
    size_t required = 0;
    size_t before = TestLog::lines().size();
    tolvane->serializeConfiguration(out.data(), out.size(), &required);
    EXPECT_EQ(expected.size(), required);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
    // Before writing, both sets go to each plug-in object once more, in the order of their first
    // configuration. The emulator itself is not rebuilt, so no create or initialize line appears.
    const Lines handed = {"PreA.setConfiguration #1 #2", "FilterA.setConfiguration #1 #2",
                          "Source.setConfiguration #1 #2", "Converter.setConfiguration #1 #2"};
    EXPECT_EQ(handed, logFrom(before));

    // A buffer that is too small leaves the emulator not ready.
    required = 0;
    try {
        tolvane->serializeConfiguration(out.data(), 2, &required);
        ADD_FAILURE() << "no exception";
    } catch (ITolvane::TolvaneException e) {
        EXPECT_EQ(ITolvane::configurationSerializationException, e);
    }
    // The full length is reported even though the call failed, so a caller can learn the size to
    // provide.
    EXPECT_EQ(expected.size(), required);
    EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
    // A new initialisation brings the emulator back after the failed call.
    initialize(*tolvane);
    EXPECT_EQ(-1, emulateError(*tolvane));
}

TEST_F(TolvaneTest, AsksForTheAutoRetrySettingOnce) {
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    EXPECT_EQ(5, tolvane->getAutoRetrySetting());
    EXPECT_EQ(5, tolvane->getAutoRetrySetting());
    // The second call is answered from the remembered value, so the plug-in logged one request for
    // two calls.
    EXPECT_EQ(1u, matching(logFrom(0), "getAutoRetrySetting").size());
    initialize(*tolvane);
    EXPECT_EQ(5, tolvane->getAutoRetrySetting());
    // The log was not cleared, so 2 means one more request: a new initialisation forgets the
    // remembered value.
    EXPECT_EQ(2u, matching(logFrom(0), "getAutoRetrySetting").size());
}

TEST_F(TolvaneTest, RejectsUnusableConfigurationData) {
    const std::vector<unsigned char> data = serialized();
    const std::vector<unsigned char> garbage = {0xde, 0xad, 0xbe, 0xef, 1, 2, 3};
    struct Case {
        const char* type;
        const std::vector<unsigned char>* in;
    };
    // An unknown type name, a name that cannot be used for binary data, and the right type with
    // unusable bytes must all end in the same exception.
    const std::vector<Case> cases = {
        {"NoSuchSet", &data}, {"ConfigurationSet", &data}, {"BinaryConfigurationSet", &garbage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        AutoRefCounted<ITolvane> tolvane = newTolvane();
        try {
            tolvane->initialize(c.type, c.in->data(), c.in->size(), sd_pluginDir);
            ADD_FAILURE() << "no exception";
        } catch (ITolvane::TolvaneException e) {
            EXPECT_EQ(ITolvane::configurationSerializationException, e);
        }
        // No plug-in object may exist before the configuration has been read.
        EXPECT_TRUE(TestLog::lines().empty());
    }
}

// Adds a directory per process to the fixture. GoogleTest calls TearDown even after a failed
// assertion, so the files are removed then too.
class TolvaneFileTest : public PipelineFixture {
protected:
    void SetUp() override {
        // The base must run as well, because it creates the set that the tests save.
        PipelineFixture::SetUp();
        d_dir = std::filesystem::temp_directory_path() /
                ("tolvane_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(d_dir);
    }
    void TearDown() override { std::filesystem::remove_all(d_dir); }
    std::string path(const std::string& name) const { return (d_dir / name).string(); }

    std::filesystem::path d_dir;
};

TEST_F(TolvaneFileTest, ChoosesTheSetTypeByEnding) {
    d_config->save(path("conf.bin"));
    // The contents are identical, so any difference in the outcome comes from the name. Capital
    // letters in the ending must make no difference.
    std::filesystem::copy_file(path("conf.bin"), path("UPPER.BIN"));
    std::filesystem::copy_file(path("conf.bin"), path("conf.bin.txt"));
    std::filesystem::copy_file(path("conf.bin"), path(".bin"));

    AutoRefCounted<ITolvane> tolvane = newTolvane();
    tolvane->initialize(path("conf.bin"), sd_pluginDir);
    EXPECT_EQ(-1, emulateError(*tolvane));
    tolvane->initialize(path("UPPER.BIN"), sd_pluginDir);
    EXPECT_EQ(-1, emulateError(*tolvane));

    // These names are turned down for their form: a name that passes but has no readable file ends
    // in the stream failure instead, as missing.bin does below.
    const std::vector<std::string> refused = {path("conf.bin.txt"), ".bin", "x.bi", ""};
    for (const std::string& name : refused) {
        try {
            tolvane->initialize(name, sd_pluginDir);
            ADD_FAILURE() << name;
        } catch (ITolvane::TolvaneException e) {
            EXPECT_EQ(ITolvane::configurationSerializationException, e) << name;
        }
        // The emulator was ready after UPPER.BIN, so a refused name also ends the earlier
        // initialisation.
        EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
    }

    // A file that cannot be read fails with the stream library's failure,
    // which the host documentation promises.
    EXPECT_THROW(tolvane->initialize(path("missing.bin"), sd_pluginDir), std::ios_base::failure);
    EXPECT_EQ(ITolvane::notReadyException, emulateError(*tolvane));
}

TEST_F(TolvaneFileTest, ReadsUpperCaseXml) {
    // This replaces the binary set from SetUp, so the two required paths have to be entered again.
    d_config = getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    setString("Tolvane/Source Emulator Plugin Path", "TolvaneTestSource");
    setString("Tolvane/Target Converter Plugin Path", "TolvaneTestConverter");
    d_config->save(path("conf.XML"));
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    tolvane->initialize(path("conf.XML"), sd_pluginDir);
    EXPECT_EQ(-1, emulateError(*tolvane));
}

TEST_F(TolvaneFileTest, SavesTheSystemSet) {
    setString(std::string(sd_preKey) + "1", "TolvaneTestPreA");
    AutoRefCounted<ITolvane> tolvane = newTolvane();
    initialize(*tolvane);
    const size_t before = TestLog::lines().size();
    tolvane->saveConfiguration(path("saved.bin"));
    // One line each from the preprocessor, the source emulator and the converter: saving hands
    // them the two sets again, as serialising does.
    EXPECT_EQ(3u, matching(logFrom(before), "#1 #2").size());

    // A second emulator starts from the saved file alone, which shows that the file is complete.
    AutoRefCounted<ITolvane> reloaded = newTolvane();
    reloaded->initialize(path("saved.bin"), sd_pluginDir);
    EXPECT_EQ(-1, emulateError(*reloaded));

    // A path that cannot be written: the stream library's failure passes
    // out, and the emulator stays ready.
    EXPECT_THROW(tolvane->saveConfiguration(path("no/such/dir/x.bin")), std::ios_base::failure);
    // This differs from serializeConfiguration, where a failed call leaves the emulator not ready.
    EXPECT_EQ(-1, emulateError(*tolvane));
}

}  // namespace
