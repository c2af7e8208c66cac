// The command-line tools as a user meets them. The sample host: exit status
// 0 when every call gave output, 1 with a message naming the cause when
// initialisation fails or a call gives no result, 2 for bad arguments; a
// failed run leaves an existing output file as it was. Both tools: --help,
// --version and "-" for standard input; a page the preview cannot write
// leaves no file.
#include "e2e_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

namespace {

const std::string kEmulate = "'" E2E_EMULATE "'";
const std::string kPreview = "'" E2E_PREVIEW "'";

int host(const std::string& arguments) {
    const int status =
        std::system((kEmulate + " " + arguments + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a tool's command line; its exit status, with what it wrote to
// standard error (standard output dropped) or, with toStdout, to standard
// output.
int tool(const std::string& command, std::string& text, bool toStdout = false) {
    return e2e::capture("{ " + command + (toStdout ? " 2>/dev/null; }" : " 2>&1 >/dev/null; }"),
                        text);
}

// The names in a directory, . and .. left out.
std::set<std::string> names(const std::string& dir) {
    std::set<std::string> found;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") found.insert(name);
        }
        ::closedir(d);
    }
    return found;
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
        {config + receipt + " -o", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.status, host(c.arguments)) << c.arguments;
    }
}

// Every failure names its cause before the general sentence, and leaves the
// file that was there untouched, with no temporary file beside it.
TEST(SampleHostTest, FailuresNameTheCauseAndKeepTheOutput) {
    const std::string receipt = e2e::samplePath("receipt");
    const std::string dir = e2e::scratchPath("");
    const std::string output = e2e::scratchPath("p.prn");
    const std::string emptyFolder = e2e::scratchPath("plugins");
    ::mkdir(emptyFolder.c_str(), 0700);
    const std::string noPlugins = e2e::scratchPath("noplugins.xml");
    e2e::writeFile(noPlugins, "<configuration/>");
    const std::string broken = e2e::scratchPath("broken.xml");
    e2e::writeFile(broken, "<configuration><Tolvane>");
    const std::string badValue = e2e::scratchPath("badvalue.xml");
    e2e::writeFile(badValue, "<configuration><Tolvane>"
                             "<setting name=\"Retries\" type=\"int32\">many</setting>"
                             "</Tolvane></configuration>");
    const std::string text = e2e::scratchPath("config.txt");
    e2e::writeFile(text, e2e::readFile(VESKORA_DEFAULT_CONFIG));
    const std::string noConverter = e2e::scratchPath("noconverter.xml");
    e2e::writeFile(noConverter,
                   "<configuration><Tolvane>"
                   "<setting name=\"Source Emulator Plugin Path\" type=\"string\">Ambrel</setting>"
                   "<setting name=\"Target Converter Plugin Path\" type=\"string\">Nothing</setting>"
                   "</Tolvane></configuration>");
    const std::string escape = e2e::scratchPath("escape.bin");
    e2e::writeFile(escape, "\x1b");  // half a command: no output of its own
    const std::string plugins = " " VESKORA_PLUGIN_DIR " ";
    const std::string defaults = " " VESKORA_DEFAULT_CONFIG " ";
    const struct {
        std::string arguments;
        std::string cause;
        std::string shell = "";  // run before the host in the same shell
    } cases[] = {
        {defaults + plugins + dir + "nosuch.bin",
         "cannot open input " + dir + "nosuch.bin: No such file or directory"},
        {" " + dir + "nosuch.xml" + plugins + receipt,
         "cannot read configuration " + dir + "nosuch.xml: No such file or directory"},
        {" " + emptyFolder + plugins + receipt, "Is a directory"},
        {" " + text + plugins + receipt, "the name must end in .xml or .bin"},
        {" " + broken + plugins + receipt, "does not read as XML"},
        {" " + badValue + plugins + receipt, "a value that does not read as its type"},
        {" " + noPlugins + plugins + receipt,
         "names no source emulator plug-in (\"Tolvane/Source Emulator Plugin Path\" is missing)"},
        {defaults + dir + "nosuch " + receipt, "plug-in folder " + dir + "nosuch: No such file"},
        {defaults + receipt + " " + receipt, "plug-in folder " + receipt + ": Not a directory"},
        {defaults + " " + emptyFolder + " " + receipt,
         "source emulator plug-in " + emptyFolder + "/libAmbrel.so: No such file"},
        {" " + noConverter + plugins + receipt,
         "target converter plug-in " VESKORA_PLUGIN_DIR "/libNothing.so: No such file"},
        // The run fails after output was written: the output is still kept.
        {" --split" + defaults + plugins + receipt + " " + escape,
         "no result for input " + escape},
        // Writes past 8 KiB fail (EFBIG) while the output is written.
        {defaults + plugins + receipt, "write error on " + output + ": File too large",
         "trap '' XFSZ; ulimit -f 8; "},
    };
    e2e::writeFile(output, "precious\n");
    const std::set<std::string> before = names(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        e2e::writeFile(output, "precious\n");
        std::string message;
        EXPECT_EQ(1, tool(c.shell + kEmulate + " -o '" + output + "'" + c.arguments, message));
        const size_t cause = message.find(c.cause);
        EXPECT_NE(std::string::npos, cause) << message;
        EXPECT_LT(cause, message.find("initialisation failed")) << "the cause comes first";
        EXPECT_EQ("precious\n", e2e::readFile(output));
        EXPECT_EQ(before, names(dir));
    }
    // A name that is only its ending is refused as such.
    std::string message;
    e2e::writeFile(dir + ".xml", e2e::readFile(VESKORA_DEFAULT_CONFIG));
    EXPECT_EQ(1, tool("cd '" + dir + "' && " + kEmulate + " -o p.prn .xml" + plugins + receipt,
                      message));
    EXPECT_NE(std::string::npos, message.find(": the name must be longer than its ending"))
        << message;
    EXPECT_EQ("precious\n", e2e::readFile(output));
    // A write error says why.
    EXPECT_EQ(1, tool(kEmulate + " -o /dev/full" + defaults + plugins + receipt, message));
    EXPECT_NE(std::string::npos, message.find("/dev/full: No space left on device")) << message;
}

// A successful run replaces the file whole, keeping its mode.
TEST(SampleHostTest, OutputReplacedOnSuccess) {
    const std::string output = e2e::scratchPath("p.prn");
    e2e::writeFile(output, std::string(100000, 'x'));
    ::chmod(output.c_str(), 0640);
    ASSERT_EQ(0, e2e::emulate({e2e::samplePath("receipt")}, output));
    EXPECT_EQ(e2e::readFile(e2e::expectedPath("receipt.prn")), e2e::readFile(output));
    struct stat status;
    ASSERT_EQ(0, ::stat(output.c_str(), &status));
    EXPECT_EQ(0640u, status.st_mode & 07777u);
    EXPECT_EQ((std::set<std::string>{"p.prn"}), names(e2e::scratchPath("")));
}

TEST(ToolsTest, HelpVersionAndStandardInput) {
    for (const std::string& program : {kEmulate, kPreview}) {
        SCOPED_TRACE(program);
        std::string text;
        EXPECT_EQ(0, tool(program + " --help", text, true));
        EXPECT_EQ(0u, text.find("usage: ")) << text;
        EXPECT_EQ(0, tool(program + " --version", text, true));
        EXPECT_NE(std::string::npos, text.find(" " E2E_VERSION "\n")) << text;
    }
    const std::string fromFile = e2e::scratchPath("file.prn");
    const std::string fromStdin = e2e::scratchPath("stdin.prn");
    const std::string receipt = e2e::samplePath("receipt");
    ASSERT_EQ(0, e2e::emulate({receipt}, fromFile));
    std::string text;
    ASSERT_EQ(0, tool(kEmulate + " -o '" + fromStdin + "' " VESKORA_DEFAULT_CONFIG
                      " " VESKORA_PLUGIN_DIR " - < '" + receipt + "'", text))
        << text;
    EXPECT_EQ(e2e::readFile(fromFile), e2e::readFile(fromStdin));

    const std::string prefix = e2e::scratchPath("stdin");
    ASSERT_EQ(0, tool(kPreview + " -o '" + prefix + "' - < '" + fromFile + "'", text)) << text;
    ASSERT_EQ(0, e2e::preview(fromFile, e2e::scratchPath("file")));
    EXPECT_EQ(e2e::readFile(e2e::scratchPath("file-1.png")), e2e::readFile(prefix + "-1.png"));
    EXPECT_EQ(2, tool(kPreview + " - < '" + fromFile + "'", text));  // no name for the pages

    // A page that cannot be written (writes past 2 KiB fail) names the cause
    // and leaves no file.
    const std::string limited = e2e::scratchPath("limited");
    EXPECT_EQ(1, tool("trap '' XFSZ; ulimit -f 2; " + kPreview + " -o '" + limited + "' '" +
                      fromFile + "'", text));
    EXPECT_NE(std::string::npos, text.find(limited + "-1.png: File too large")) << text;
    EXPECT_FALSE(std::ifstream(limited + "-1.png").good());
}

}  // namespace
