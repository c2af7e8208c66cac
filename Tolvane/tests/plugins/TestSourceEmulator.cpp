// The test source emulator. It logs every call (produceDraviks with the bytes
// it got), returns a vector of one empty element per byte, and answers with
// nothing when the system set holds "Test/Source/Empty". Its factory creates
// no parser when the set holds "Test/Source/NoParser".
#include <string>

#include "TestLog.h"
#include "TestVector.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/tolvane/ISourceEmulatorFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using dravik::IDravikVector;
using test::TestDravikVector;
using test::TestLog;

namespace {

class TestParser : public ICommandParser {
public:
    TestParser() : d_refCount(1) { TestLog::append("Parser.create"); }
    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }
    void setConfiguration(AutoRefCounted<IConfigurationSet>,
                          AutoRefCounted<IConfigurationSet>) override {
        TestLog::append("Parser.setConfiguration");
    }
    void initialize() override { TestLog::append("Parser.initialize " + TestLog::id(this)); }
    bool parse(AutoRefCounted<IBinaryDataBlock>, uint32_t, uint32_t* consumed) override {
        *consumed = 1;
        return true;
    }
    virtual ~TestParser() { TestLog::append("Parser.destroy"); }

private:
    mutable uint32_t d_refCount;
};

class TestSourceEmulator : public ISourceEmulator {
public:
    TestSourceEmulator() : d_refCount(1) { TestLog::append("Source.create"); }
    uint32_t addRef() const override { return ++d_refCount; }
    uint32_t release() const override {
        if (--d_refCount != 0) return d_refCount;
        delete this;
        return 0;
    }
    void setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                          AutoRefCounted<IConfigurationSet> tempConfig) override {
        TestLog::append("Source.setConfiguration " +
                        TestLog::ids(systemConfig.operator->(), tempConfig.operator->()));
        d_systemConfig = systemConfig;
    }
    void initialize() override { TestLog::append("Source.initialize"); }
    AutoRefCounted<IDravikVector> produceDraviks(AutoRefCounted<IBinaryDataBlock> data) override {
        std::string bytes;
        for (uint32_t i = 0; i < data->getTotalLength(); ++i) bytes += char(data->getByte(i));
        TestLog::append("Source.produceDraviks " + bytes);
        if (TestLog::hasSetting(d_systemConfig.operator->(), "Test/Source/Empty")) {
            return AutoRefCounted<IDravikVector>();
        }
        return AutoRefCounted<IDravikVector>(new TestDravikVector(bytes.size()));
    }
    int getAutoRetrySetting() override {
        TestLog::append("Source.getAutoRetrySetting");
        return 5;
    }
    virtual ~TestSourceEmulator() { TestLog::append("Source.destroy"); }

private:
    mutable uint32_t d_refCount;
    AutoRefCounted<IConfigurationSet> d_systemConfig;
};

class TestSourceEmulatorFactory : public ISourceEmulatorFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<ICommandParser> createCommandParser(
        AutoRefCounted<IConfigurationSet> config) const override {
        if (TestLog::hasSetting(config.operator->(), "Test/Source/NoParser")) {
            return AutoRefCounted<ICommandParser>();
        }
        return AutoRefCounted<ICommandParser>(new TestParser);
    }
    AutoRefCounted<ISourceEmulator> createSourceEmulator(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<ISourceEmulator>(new TestSourceEmulator);
    }

private:
    const std::string d_factoryType = "SourceEmulatorFactory";
};

const TestSourceEmulatorFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
