// Helpers of the end-to-end tests: files, the sample host and the preview run
// as programs, and the printer stream read as commands.
#ifndef VESKORA_E2E_SUPPORT_H
#define VESKORA_E2E_SUPPORT_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/ISetting.h>

#include "Page.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Paths of the build and the source tree.
std::string samplePath(const std::string& name);    // <build>/samples/<name>.bin
std::string expectedPath(const std::string& name);  // tests/e2e/expected/<name>
std::string scratchPath(const std::string& name);   // a file in this test's own directory

std::string readFile(const std::string& path);      // empty when it cannot be read
void writeFile(const std::string& path, const std::string& bytes);

// Runs the sample host with the default configuration (or another); its exit
// status.
int emulate(const std::vector<std::string>& inputs, const std::string& output,
            bool split = false, const std::string& config = VESKORA_DEFAULT_CONFIG);

// Runs the preview on a stream, writing prefix-1.png, ...; its exit status.
int preview(const std::string& stream, const std::string& prefix);

// A two-byte number of the line-mode language, low byte first.
inline std::string twoBytes(uint32_t n) {
    return std::string(1, static_cast<char>(n & 0xFF)) + static_cast<char>((n >> 8) & 0xFF);
}

// Runs a shell command, collecting its standard output (its standard error
// is dropped); its exit status, -1 when it did not run.
int capture(const std::string& command, std::string& output);

// One symbol that ZXingReader found: its bytes and its error-correction
// level as the reader names it ("L", "M", ...; empty when it names none).
struct Reading {
    std::string bytes;
    std::string level;
};

// The symbols of a format (a ZXingReader format name such as "QRCode") that
// ZXingReader finds in a picture; a test failure when the reader cannot run.
std::vector<Reading> zxingRead(const std::string& png, const std::string& format);

// The bytes of the symbols that zbarimg finds in a picture, read in binary
// mode (the bytes of several symbols run together); a test failure when the
// reader cannot run.
std::string zbarRead(const std::string& png);

// The text that tesseract reads from a picture of lines, each line ended
// by a newline, blank lines and trailing blanks left out.
std::string tesseractRead(const std::string& png);

// The stream's bytes without the preamble that opens the output of every
// emulate call; empty, with a test failure, when the stream does not read.
std::string withoutPreambles(const std::string& stream);

// The bytes cut at the given offsets (in order) into one string per call.
std::vector<std::string> pieces(const std::string& bytes, const std::vector<size_t>& cuts);

// Appends the bytes of every output block of an emulate result to stream,
// and statusMark for each entry that holds none (a status); releases the
// result.
void appendResult(void* result, std::string& stream, const std::string& statusMark = "");

// The stream of one emulator, through the exported functions, over the
// pieces given one call each.
std::string emulatePieces(const std::vector<std::string>& parts,
                          const std::string& config = VESKORA_DEFAULT_CONFIG);

// The pages the preview prints from a stream; none, with a test failure,
// when the stream does not read.
std::vector<com::veskora::preview::Page> pages(const std::string& stream);

// A configuration file in this test's directory: the default configuration
// with change applied.
typedef std::function<void(const com::veskora::AutoRefCounted<
                           com::veskora::configuration::IConfigurationSet>&)>
    ConfigurationChange;
std::string configurationWith(const std::string& name, const ConfigurationChange& change);

// A new setting of the type inserted into the set at key, for its value.
com::veskora::AutoRefCounted<com::veskora::configuration::ISetting> insertSetting(
    const com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet>& set,
    const std::string& key, com::veskora::configuration::ISetting::Type type);

}  // namespace e2e

#endif
