// The sample host's exit status: 0 when every call gave output, 1 with a
// message when initialisation fails or a call gives no result, 2 for bad
// arguments.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

int host(const std::string& arguments) {
    const int status =
        std::system(("'" E2E_EMULATE "' " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SampleHostTest, ExitStatus) {
    const std::string receipt = e2e::samplePath("receipt");
    const std::string escape = e2e::scratchPath("escape.bin");
    e2e::writeFile(escape, "\x1b");  // half a command: no output of its own
    const std::string output = " -o " + e2e::scratchPath("out.prn");
    const std::string config = " " VESKORA_DEFAULT_CONFIG " " VESKORA_PLUGIN_DIR " ";
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {output + config + receipt, 0},
        {config + receipt + output, 0},                    // options anywhere
        {output + config + receipt + " " + escape, 1},     // the last call gave nothing
        {output + " --split" + config + escape + " " + receipt, 0},
        {output + " --split" + config + receipt + " " + escape, 1},
        {output + config + "/nonexistent.bin", 1},
        {output + " " VESKORA_DEFAULT_CONFIG " /nonexistent " + receipt, 1},
        {output + " /nonexistent.xml " VESKORA_PLUGIN_DIR " " + receipt, 1},
        {output + " " + receipt + " " VESKORA_PLUGIN_DIR " " + receipt, 1},  // not .xml/.bin
        {output + config, 2},
        {" -x" + config + receipt, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status, host(c.arguments)) << c.arguments;
    }
}

}  // namespace
