// A test filter, built under several names (TEST_PLUGIN_NAME). It logs every
// call, passes the vector on, and answers with nothing when the system set
// holds "Test/<name>/Empty".
#include <string>

#include "TestLog.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/dravik/IDravikVector.h"
#include "veskora/tolvane/IDravikFilterFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using dravik::IDravikVector;
using test::TestLog;

namespace {

const std::string sd_name(TEST_PLUGIN_NAME);

class TestFilter : public IDravikFilter {
public:
    TestFilter() : d_refCount(1) { TestLog::append(sd_name + ".create"); }
    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }
    void setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                          AutoRefCounted<IConfigurationSet> tempConfig) override {
        TestLog::append(sd_name + ".setConfiguration " +
                        TestLog::ids(systemConfig.operator->(), tempConfig.operator->()));
        d_systemConfig = systemConfig;
    }
    void initialize() override { TestLog::append(sd_name + ".initialize"); }
    AutoRefCounted<IDravikVector> filter(AutoRefCounted<IDravikVector> draviks) override {
        TestLog::append(sd_name + ".filter");
        if (TestLog::hasSetting(d_systemConfig.operator->(), "Test/" + sd_name + "/Empty")) {
            return AutoRefCounted<IDravikVector>();
        }
        return draviks;
    }
    virtual ~TestFilter() { TestLog::append(sd_name + ".destroy"); }

private:
    mutable uint32_t d_refCount;
    AutoRefCounted<IConfigurationSet> d_systemConfig;
};

class TestFilterFactory : public IDravikFilterFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<IDravikFilter> createDravikFilter(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<IDravikFilter>(new TestFilter);
    }

private:
    const std::string d_factoryType = "DravikFilterFactory";
};

const TestFilterFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
