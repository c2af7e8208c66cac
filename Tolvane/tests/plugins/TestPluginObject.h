// What every test plug-in object shares: its reference count, the log line
// "<name>.create" when it is made and "<name>.destroy" when its last
// reference goes (before any of its members is released), setConfiguration
// logged as "<name>.setConfiguration #<system> #<temp>" keeping the system
// set, and initialize logged as "<name>.initialize".
#ifndef VESKORA_TOLVANE_TESTS_TESTPLUGINOBJECT_H
#define VESKORA_TOLVANE_TESTS_TESTPLUGINOBJECT_H

#include <cstdint>
#include <string>

#include "TestLog.h"
#include "veskora/IRefCounted.h"
#include "veskora/configuration/IConfigurationSet.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

template <class Interface>
class TestPluginObject : public Interface {
public:
    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        TestLog::append(d_name + ".destroy");
        delete this;
        return 0;
    }
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override {
        TestLog::append(d_name + ".setConfiguration " +
                        TestLog::ids(systemConfig.operator->(), tempConfig.operator->()));
        d_systemConfig = systemConfig;
    }
    void initialize() override { TestLog::append(d_name + ".initialize"); }

protected:
    explicit TestPluginObject(const std::string& name) : d_name(name), d_refCount(1) {
        TestLog::append(d_name + ".create");
    }
    virtual ~TestPluginObject() {}

    // True when the system set holds "Test/<name>/Empty": the object then
    // answers with nothing.
    bool answersNothing() const {
        return TestLog::hasSetting(d_systemConfig.operator->(), "Test/" + d_name + "/Empty");
    }

    const std::string d_name;
    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;

private:
    mutable uint32_t d_refCount;
};

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
