// A test preprocessor, built under several names (TEST_PLUGIN_NAME). It logs
// every call, appends its mark byte to each block and answers with nothing
// when the system set holds "Test/<name>/Empty"; its factory creates nothing
// when the set holds "Test/<name>/NoObject".
#include <string>

#include "TestLog.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/tolvane/IPreprocessorFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using test::TestLog;

namespace {

const std::string sd_name(TEST_PLUGIN_NAME);

class TestPreprocessor : public IPreprocessor {
public:
    TestPreprocessor() : d_refCount(1) { TestLog::append(sd_name + ".create"); }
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
    void setCommandParser(AutoRefCounted<ICommandParser> parser) override {
        TestLog::append(sd_name + ".setCommandParser " + TestLog::id(parser.operator->()));
        d_parser = parser;
    }
    AutoRefCounted<IBinaryDataBlock> preprocess(AutoRefCounted<IBinaryDataBlock> data) override {
        TestLog::append(sd_name + ".preprocess");
        if (TestLog::hasSetting(d_systemConfig.operator->(), "Test/" + sd_name + "/Empty")) {
            return AutoRefCounted<IBinaryDataBlock>();
        }
        const unsigned char mark = TEST_PLUGIN_MARK;
        data->addDataCopy(&mark, 1);
        return data;
    }
    virtual ~TestPreprocessor() { TestLog::append(sd_name + ".destroy"); }

private:
    mutable uint32_t d_refCount;
    AutoRefCounted<IConfigurationSet> d_systemConfig;
    AutoRefCounted<ICommandParser> d_parser;
};

class TestPreprocessorFactory : public IPreprocessorFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }
    AutoRefCounted<IPreprocessor> createPreprocessor(
        AutoRefCounted<IConfigurationSet> config) const override {
        if (TestLog::hasSetting(config.operator->(), "Test/" + sd_name + "/NoObject")) {
            return AutoRefCounted<IPreprocessor>();
        }
        return AutoRefCounted<IPreprocessor>(new TestPreprocessor);
    }

private:
    const std::string d_factoryType = "PreprocessorFactory";
};

const TestPreprocessorFactory sd_factory;

}  // namespace

extern "C" VESKORA_EXPORT const IFactory* getFactory() { return &sd_factory; }
