// Random keys and options from a fuzzed configuration, and random input cut
// at random points, through the preprocessor with the line-mode parser and
// through the line-mode source emulator, called as the core calls them. No
// crash, no hang; with keys that match nothing, every input byte comes out
// once, in order, after the held bytes are let out.
#include "PreprocessorHarness.h"

#include <veskora/tolvane/ITolvaneFactory.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : d_data(data), d_size(size), d_pos(0) {}
    bool done() const { return d_pos >= d_size; }
    uint8_t next() { return d_pos < d_size ? d_data[d_pos++] : 0; }
    std::string bytes(size_t length) {
        std::string text;
        while (length-- > 0 && !done()) text += char(next());
        return text;
    }

private:
    const uint8_t* d_data;
    size_t d_size;
    size_t d_pos;
};

void check(bool condition) {
    if (!condition) __builtin_trap();
}

const char* const kNames[] = {"Key Type", "Search", "Match Header Only", "Substitute",
                              "Substitute Header Only", "Trim Final Bytes",
                              "Substitute Suffix", "Merge Action", "Merge Image",
                              "Coupon Action", "Coupon Image", "Coupon Alignment"};
const char* const kTexts[] = {"Text", "Delimiter", "Cut", "Form Feed", "Line Feeds", "Disable",
                              "Modify", "ModifySingle", "img", "\\1B", "\\0A", "\\\\"};

// Key texts made mostly of escapes, so that whole commands can match.
std::string keyText(Input& in) {
    std::string text;
    const size_t length = in.next() % 8;
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < length; ++i) {
        const uint8_t b = in.next();
        if (b < 16) text += kTexts[b % 12];
        else if (b < 200) text += std::string("\\") + hex[b >> 4] + hex[b & 15];
        else text += char(b);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    wendrix_test::PreprocessorHarness h;
    // The configuration: options, then settings of up to four keys.
    const uint8_t options = in.next();
    const bool noMatch = options & 1;
    if (options & 2) h.flag("Wendrix/Disable Safety Checking", true);
    if (options & 4) h.flag("Wendrix/Reverse Process Keys", true);
    const size_t settings = in.next() % 24;
    for (size_t i = 0; i < settings; ++i) {
        const uint8_t which = in.next();
        const std::string key =
            "Wendrix/Key" + std::to_string(which % 4) + "/" + kNames[(which >> 2) % 12];
        const uint8_t kind = in.next() % 4;
        if (kind == 0) h.flag(key, in.next() & 1);
        else if (kind == 1) h.number(key, in.next() % 64);
        else h.text(key, keyText(in));
    }
    if (noMatch) {
        // Keys whose search is no byte of any input: they never match.
        for (uint32_t k = 0; k < 4; ++k) {
            h.text("Wendrix/Key" + std::to_string(k) + "/Key Type", "Text");
            h.text("Wendrix/Key" + std::to_string(k) + "/Search", "never");
        }
    }
    h.start(true);
    // The input: pieces of random length; with noMatch none holds an 'n'.
    std::string input;
    std::string output;
    while (!in.done()) {
        std::string piece = in.bytes(in.next() % 32);
        if (noMatch) {
            for (char& c : piece) {
                if (c == 'n') c = 'N';
            }
        }
        input += piece;
        const std::string out = h.feed(piece);
        h.emulate(out);
        output += out;
        if (!in.done() && in.next() == 0xFF) h.reconfigure();
    }
    if (noMatch) {
        // Without keys the held bytes come out in front of the next block.
        h.systemSet()->removeAllSettings();
        h.reconfigure();
        output += h.feed(std::string());
        check(output == input);
    }
    return 0;
}
