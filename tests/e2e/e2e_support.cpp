/*
 * Drives the programs under test in two ways: as shell commands whose exit status comes back, or
 * in process through the exported emulator functions. Files pass between the steps in a scratch
 * directory tied to the running test, and paths are quoted before they reach the shell. Pictures
 * go to external readers whose printed reports are parsed back into bytes or text. Printer streams
 * are parsed into commands, which are then either filtered by their offsets or rendered to pages.
 * Failures inside most helpers are recorded as test failures while an empty or partial value is
 * still returned, so callers keep running.
 */
#include "e2e_support.h"

#include "PageRenderer.h"
#include "RasterStreamReader.h"

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/hurvel/HurvelExports.h>
#include <veskora/tolvane/TolvaneExports.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::preview::Page;
using com::veskora::preview::PageRenderer;
using com::veskora::preview::RasterCommand;
using com::veskora::preview::RasterStreamReader;
using com::veskora::preview::StreamError;

namespace e2e {

namespace {

// Within single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens it. For example, it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted += "'\\''";
        else quoted += c;
    }
    return quoted + "'";
}

int run(const std::string& command) {
    const int status = std::system(command.c_str());
    // A command ended by a signal has no exit code, so it gives -1 as well; a program the shell
    // can't find gives 127 instead.
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// True when the four commands at i have exactly these kinds in this order. i must not exceed
// commands.size(), or the unsigned subtraction below wraps and the length check passes wrongly.
bool startsPreamble(const std::vector<RasterCommand>& commands, size_t i) {
    static const RasterCommand::Kind kinds[] = {
        RasterCommand::enterRasterKind, RasterCommand::paperWidthKind,
        RasterCommand::compressionKind, RasterCommand::backFeedKind};
    const size_t count = sizeof kinds / sizeof kinds[0];
    if (commands.size() - i < count) return false;
    for (size_t k = 0; k < count; ++k) {
        if (commands[i + k].kind != kinds[k]) return false;
    }
    return true;
}

}  // namespace

std::string samplePath(const std::string& name) {
    return std::string(VESKORA_SAMPLES_DIR) + "/" + name + ".bin";
}

std::string expectedPath(const std::string& name) {
    return std::string(E2E_EXPECTED_DIR) + "/" + name;
}

// The process id and test name keep parallel runs and different tests apart, while the same name
// within one test gives the same path and so overwrites the earlier file. Outside a running test
// there is no test info and the directory carries the process id alone.
std::string scratchPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ostringstream dir;
    dir << ::testing::TempDir() << "veskora_e2e_" << ::getpid();
    // On later calls the directory already exists and mkdir just fails, which is why its result is
    // not looked at.
    if (test) dir << "_" << test->test_suite_name() << "_" << test->name();
    ::mkdir(dir.str().c_str(), 0700);
    return dir.str() + "/" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path.c_str(), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A fatal assertion returns from this function only, so the calling test goes on unless it
    // checks for failure itself.
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

int emulate(const std::vector<std::string>& inputs, const std::string& output, bool split,
            const std::string& config) {
    // The order matters to the host's command line: options first, then the configuration, the
    // plug-in directory and the inputs in the order given.
    std::string command = quote(E2E_EMULATE) + " -o " + quote(output);
    if (split) command += " --split";
    command += " " + quote(config) + " " + quote(VESKORA_PLUGIN_DIR);
    for (const std::string& input : inputs) command += " " + quote(input);
    return run(command);
}

int preview(const std::string& stream, const std::string& prefix) {
    return run(quote(E2E_PREVIEW) + " -o " + quote(prefix) + " " + quote(stream) + " >/dev/null");
}

int capture(const std::string& command, std::string& output) {
    output.clear();
    // The redirection is appended to the text, so in a command with several parts it covers just
    // the last one.
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    // The pipe has been read to its end by now, so the child could not block on a full pipe while
    // pclose waits for it. Appending by count keeps zero bytes in the output.
    const int status = ::pclose(pipe);
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<Reading> zxingRead(const std::string& png, const std::string& format) {
    std::string report;
    const int status = capture("ZXingReader -format " + quote(format) + " " + quote(png), report);
    // The reader answers 0 also when it finds nothing; a missing program
    // answers 127 through the shell.
    EXPECT_EQ(0, status) << "ZXingReader did not run (scripts/setup installs it)";
    std::vector<Reading> readings;
    std::istringstream lines(report);
    std::string line;
    // A "Bytes:" line opens a new reading and a following "EC" line completes the latest one.
    // "Bytes: 41 42" gives the two bytes AB; the hex loop stops at the end of the line or at the
    // first word that is not hex.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string label;
        fields >> label;
        if (label == "Bytes:") {
            readings.push_back(Reading());
            unsigned value;
            while (fields >> std::hex >> value) readings.back().bytes += static_cast<char>(value);
        } else if (label == "EC" && !readings.empty()) {
            std::string word;
            fields >> word >> readings.back().level;  // "Level:" and the level
        }
    }
    return readings;
}

std::string zbarRead(const std::string& png) {
    std::string bytes;
    // Raw output drops the type prefix, so what returns is symbol data alone.
    const int status = capture("zbarimg -q --raw -Sbinary " + quote(png), bytes);
    // 0: symbols found, 4: none found.
    EXPECT_TRUE(status == 0 || status == 4) << "zbarimg did not run (scripts/setup installs it)";
    return bytes;
}

std::string tesseractRead(const std::string& png) {
    std::string text;
    const int status = capture("tesseract " + quote(png) + " stdout --psm 6", text);
    EXPECT_EQ(0, status) << "tesseract did not run (scripts/setup installs it)";
    std::istringstream lines(text);
    std::string line, result;
    // Trailing blanks and form feeds go first, so a line holding nothing else counts as empty:
    // "Total  ", a blank line and a lone form feed come out as "Total" and one newline.
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\f')) line.pop_back();
        if (!line.empty()) result += line + "\n";
    }
    return result;
}

std::string withoutPreambles(const std::string& stream) {
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    std::vector<RasterCommand> commands;
    StreamError error = {0, 0, 0};
    if (!RasterStreamReader::read(bytes, stream.size(), commands, error)) {
        ADD_FAILURE() << error.describe();
        return std::string();
    }
    std::string kept;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (startsPreamble(commands, i)) {
            // Together with the loop's own increment this skips four commands, the length of the
            // kinds list in startsPreamble; the two must change together.
            i += 3;
            continue;
        }
        // Offsets refer to the original stream, so kept commands are copied byte for byte, not
        // encoded again.
        kept.append(stream, commands[i].offset, commands[i].length);
    }
    return kept;
}

// Gives one piece more than there are cuts: "abcdef" cut at 2 and 5 gives "ab", "cde" and "f". A
// repeated cut or one at the very end gives an empty piece. Cuts must ascend, since a smaller one
// makes the length wrap and take the rest, and one past the end makes the next substr throw.
std::vector<std::string> pieces(const std::string& bytes, const std::vector<size_t>& cuts) {
    std::vector<std::string> result;
    size_t from = 0;
    for (size_t cut : cuts) {
        result.push_back(bytes.substr(from, cut - from));
        from = cut;
    }
    result.push_back(bytes.substr(from));
    return result;
}

void appendResult(void* result, std::string& stream, const std::string& statusMark) {
    for (size_t i = 0; i < HurvelVector_getSize(result); ++i) {
        void* data = HurvelVector_getTargetOutputDataAt(result, uint32_t(i));
        if (!data) {
            stream += statusMark;
            continue;
        }
        void* block = TargetOutputData_getBinaryDataBlock(data);
        for (uint32_t s = 0; s < BinaryDataBlock_getNumDataBuffers(block); ++s) {
            uint32_t length = 0;
            const unsigned char* bytes = BinaryDataBlock_getDataBuffer(block, s, &length);
            stream.append(reinterpret_cast<const char*>(bytes), length);
        }
        // Released only after the buffers have been copied into stream, since bytes points to
        // memory obtained from the block. An entry without data has nothing to release, and the
        // result itself goes last.
        BinaryDataBlock_release(block);
        TargetOutputData_release(data);
    }
    HurvelVector_release(result);
}

std::string emulatePieces(const std::vector<std::string>& parts, const std::string& config) {
    void* emulator = Tolvane_create();
    std::string stream;
    if (!Tolvane_initializeFromFile(emulator, config.c_str(), VESKORA_PLUGIN_DIR)) {
        ADD_FAILURE() << "the configuration " << config << " does not initialise";
        Tolvane_release(emulator);
        return stream;
    }
    // One emulator takes the parts in turn, so state left by one call carries into the next. A
    // null result adds nothing, and statuses leave no trace because the default mark is empty.
    for (const std::string& part : parts) {
        void* result = Tolvane_emulate(emulator, reinterpret_cast<const unsigned char*>(
                                                     part.data()), uint32_t(part.size()));
        if (result) appendResult(result, stream);
    }
    Tolvane_release(emulator);
    return stream;
}

std::vector<Page> pages(const std::string& stream) {
    std::vector<RasterCommand> commands;
    StreamError error = {0, 0, 0};
    if (!RasterStreamReader::read(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                  commands, error)) {
        ADD_FAILURE() << error.describe();
        return std::vector<Page>();
    }
    return PageRenderer::render(commands);
}

std::string configurationWith(const std::string& name, const ConfigurationChange& change) {
    const std::string path = scratchPath(name + ".xml");
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("XMLConfigurationSet");
    // The change runs on the loaded defaults and before the save, so it can override them. An
    // exception of this type from any of the three steps becomes a test failure, and the path is
    // returned even then.
    try {
        set->load(VESKORA_DEFAULT_CONFIG);
        change(set);
        set->save(path);
    } catch (IConfigurationSet::ConfigurationSetException e) {
        ADD_FAILURE() << "cannot write " << path << ": error " << e;
    }
    return path;
}

AutoRefCounted<ISetting> insertSetting(const AutoRefCounted<IConfigurationSet>& set,
                                       const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    // The type is set before the set receives the setting; the caller gives it a value through the
    // returned handle.
    setting->initialize(type);
    set->insertSetting(key, setting);
    return setting;
}

}  // namespace e2e
