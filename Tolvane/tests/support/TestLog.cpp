/*
 * Keeps the log lines and the object numbers in two function-local statics, created on first use
 * and shared by every call; clear empties both, so numbering restarts at 1.
 */
#include "TestLog.h"

#include <map>

#include "veskora/configuration/IConfigurationSet.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

namespace {

std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

std::map<const void*, int>& knownIds() {
    static std::map<const void*, int> known;
    return known;
}

}  // namespace

void TestLog::append(const std::string& line) { logLines().push_back(line); }

const std::vector<std::string>& TestLog::lines() { return logLines(); }

void TestLog::clear() {
    logLines().clear();
    knownIds().clear();
}

std::string TestLog::id(const void* address) {
    std::map<const void*, int>& known = knownIds();
    std::map<const void*, int>::iterator found = known.find(address);
    if (found == known.end()) {
        const int next = int(known.size()) + 1;
        found = known.insert(std::make_pair(address, next)).first;
    }
    return "#" + std::to_string(found->second);
}

std::string TestLog::ids(const void* first, const void* second) {
    // The first number is taken in its own statement, since the order in which the operands of +
    // are evaluated is not fixed.
    const std::string firstId = id(first);
    return firstId + " " + id(second);
}

bool TestLog::hasSetting(const configuration::IConfigurationSet* config, const std::string& key) {
    if (!config) return false;
    // An exception from the retrieval counts as no setting, like a null set.
    try {
        return !!config->retrieveLockedSetting(key);
    } catch (...) {
        return false;
    }
}

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com
