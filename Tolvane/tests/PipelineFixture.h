// Builds system configurations for the pipeline tests and reads the test
// plug-ins' log.
#ifndef VESKORA_TOLVANE_TESTS_PIPELINEFIXTURE_H
#define VESKORA_TOLVANE_TESTS_PIPELINEFIXTURE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestLog.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/configuration/IConfigurationSetFactory.h"
#include "veskora/tolvane/ITolvane.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

class PipelineFixture : public ::testing::Test {
protected:
    typedef std::vector<std::string> Lines;

    void SetUp() override;

    void setString(const std::string& key, const std::string& value);
    void setNumber(const std::string& key, uint32_t value);
    void remove(const std::string& key);
    // The system set in the binary format.
    std::vector<unsigned char> serialized() const;
    void initialize(ITolvane& tolvane) const;
    // The TolvaneException that initialisation throws, or -1.
    int initializeError(ITolvane& tolvane) const;
    // The log lines written since line from.
    static Lines logFrom(size_t from);

    AutoRefCounted<configuration::IConfigurationSet> d_config;
    static const std::string sd_pluginDir;
};

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
