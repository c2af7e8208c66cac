#include "e2e_support.h"

#include "RasterStreamReader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

using com::veskora::preview::RasterCommand;
using com::veskora::preview::RasterStreamReader;
using com::veskora::preview::StreamError;

namespace e2e {

namespace {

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
    if (status == -1 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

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

std::string scratchPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::ostringstream dir;
    dir << ::testing::TempDir() << "veskora_e2e_" << ::getpid();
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
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

int emulate(const std::vector<std::string>& inputs, const std::string& output, bool split,
            const std::string& config) {
    std::string command = quote(E2E_EMULATE) + " -o " + quote(output);
    if (split) command += " --split";
    command += " " + quote(config) + " " + quote(VESKORA_PLUGIN_DIR);
    for (const std::string& input : inputs) command += " " + quote(input);
    return run(command);
}

int preview(const std::string& stream, const std::string& prefix) {
    return run(quote(E2E_PREVIEW) + " -o " + quote(prefix) + " " + quote(stream) + " >/dev/null");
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
            i += 3;
            continue;
        }
        kept.append(stream, commands[i].offset, commands[i].length);
    }
    return kept;
}

}  // namespace e2e
