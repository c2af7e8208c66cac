// The record that the test plug-ins write and the pipeline tests read: one
// line per call, in calling order. Objects are named by small numbers given
// in the order they are first seen, so tests can compare identities.
#ifndef VESKORA_TOLVANE_TESTS_TESTLOG_H
#define VESKORA_TOLVANE_TESTS_TESTLOG_H

#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace configuration {
class IConfigurationSet;
}

namespace tolvane {
namespace test {

class TestLog {
public:
    static void append(const std::string& line);
    static const std::vector<std::string>& lines();
    static void clear();
    // "#<n>" for the object at address, numbered from 1 since the last clear.
    static std::string id(const void* address);
    // "#<n> #<m>" for two objects, numbering the first one first.
    static std::string ids(const void* first, const void* second);
    // True when the set holds a setting under key.
    static bool hasSetting(const configuration::IConfigurationSet* config, const std::string& key);
};

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
