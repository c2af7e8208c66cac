// The test target converter. It logs every call and returns a target-action
// vector as long as the device-action vector, or nothing when the system set
// holds "Test/Converter/Empty".
#include <string>

#include "TestLog.h"
#include "TestVector.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/tolvane/ITargetConverterFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using dravik::IDravikVector;
using hurvel::IHurvelVector;
using test::TestHurvelVector;
using test::TestLog;

namespace {

class TestTargetConverter : public ITargetConverter {
public:
    TestTargetConverter() : d_refCount(1) { TestLog::append("Converter.create"); }
    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }
    void setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                          AutoRefCounted<IConfigurationSet> tempConfig) override {
        TestLog::append("Converter.setConfiguration " +
                        TestLog::ids(systemConfig.operator->(), tempConfig.operator->()));
        d_systemConfig = systemConfig;
    }
    void initialize() override { TestLog::append("Converter.initialize"); }
    AutoRefCounted<IHurvelVector> produceHurvels(AutoRefCounted<IDravikVector> draviks) override {
        TestLog::append("Converter.produceHurvels");
        if (TestLog::hasSetting(d_systemConfig.operator->(), "Test/Converter/Empty")) {
            return AutoRefCounted<IHurvelVector>();
        }
        return AutoRefCounted<IHurvelVector>(new TestHurvelVector(draviks->getSize()));
    }
    virtual ~TestTargetConverter() { TestLog::append("Converter.destroy"); }

private:
    mutable uint32_t d_refCount;
    AutoRefCounted<IConfigurationSet> d_systemConfig;
};

class TestTargetConverterFactory : public ITargetConverterFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<ITargetConverter> createTargetConverter(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<ITargetConverter>(new TestTargetConverter);
    }

private:
    const std::string d_factoryType = "TargetConverterFactory";
};

const TestTargetConverterFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
