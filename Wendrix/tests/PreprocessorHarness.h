// One preprocessor wired as the core wires it: a system set that the test
// fills, a fresh temporary set, and a parser of its own from the line-mode
// plug-in (opened from the build's plug-in directory). feed runs one block
// through it and answers the bytes it passes on; emulate hands bytes to the
// line-mode source emulator when start made one.
#ifndef VESKORA_WENDRIX_PREPROCESSORHARNESS_H
#define VESKORA_WENDRIX_PREPROCESSORHARNESS_H

#include "CmdSubPreprocessor.h"

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/ISourceEmulator.h>

#include <cstdint>
#include <string>

namespace wendrix_test {

class PreprocessorHarness {
public:
    PreprocessorHarness();

    // System settings; they count from the next start or reconfigure.
    void text(const std::string& key, const std::string& value);
    void flag(const std::string& key, bool value);
    void number(const std::string& key, uint32_t value);
    // Key i with "Key Type" type, "Search" and, unless empty, "Substitute".
    void key(uint32_t i, const std::string& search, const std::string& substitute = "",
             const std::string& type = "Text");

    // Creates and wires the preprocessor (setConfiguration, the parser's
    // setConfiguration and initialize, initialize, setCommandParser), and
    // the source emulator when asked, in the order the core keeps. Without
    // characterRuns the parser finds every command with parse alone.
    void start(bool withSourceEmulator = false, bool characterRuns = true);
    // setConfiguration again with the same two sets.
    void reconfigure();
    std::string feed(const std::string& bytes);
    void emulate(const std::string& bytes);

    // Temporary settings: the text, flag or number at key, or def when absent.
    std::string tempText(const std::string& key, const std::string& def = "<none>") const;
    bool tempFlag(const std::string& key, bool def) const;
    uint32_t tempNumber(const std::string& key, uint32_t def) const;
    bool tempHas(const std::string& key) const;

    com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet> systemSet() const {
        return d_system;
    }
    com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet> tempSet() const {
        return d_temp;
    }
    com::veskora::wendrix::CmdSubPreprocessor& preprocessor() const { return *d_preprocessor; }

private:
    com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet> d_system;
    com::veskora::AutoRefCounted<com::veskora::configuration::IConfigurationSet> d_temp;
    com::veskora::AutoRefCounted<com::veskora::wendrix::CmdSubPreprocessor> d_preprocessor;
    com::veskora::AutoRefCounted<com::veskora::tolvane::ISourceEmulator> d_source;
};

}  // namespace wendrix_test

#endif
