// A test preprocessor, built under several names (TEST_PLUGIN_NAME). It logs
// every call, appends its mark byte to each block and answers with nothing
// when the system set holds "Test/<name>/Empty"; its factory creates nothing
// when the set holds "Test/<name>/NoObject".
#include <string>

#include "TestLog.h"
#include "TestPluginFactory.h"
#include "TestPluginObject.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/tolvane/IPreprocessorFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using test::TestLog;
using test::TestPluginFactory;
using test::TestPluginObject;

namespace {

const std::string sd_name(TEST_PLUGIN_NAME);

class TestPreprocessor : public TestPluginObject<IPreprocessor> {
public:
    TestPreprocessor() : TestPluginObject(sd_name) {}
    void setCommandParser(AutoRefCounted<ICommandParser> parser) override {
        TestLog::append(d_name + ".setCommandParser " + TestLog::id(parser.operator->()));
        d_parser = parser;
    }
    AutoRefCounted<IBinaryDataBlock> preprocess(AutoRefCounted<IBinaryDataBlock> data) override {
        TestLog::append(d_name + ".preprocess");
        if (answersNothing()) return AutoRefCounted<IBinaryDataBlock>();
        const unsigned char mark = TEST_PLUGIN_MARK;
        data->addDataCopy(&mark, 1);
        return data;
    }

private:
    AutoRefCounted<ICommandParser> d_parser;
};

class TestPreprocessorFactory : public TestPluginFactory<IPreprocessorFactory> {
public:
    TestPreprocessorFactory() : TestPluginFactory("PreprocessorFactory") {}
    AutoRefCounted<IPreprocessor> createPreprocessor(
        AutoRefCounted<IConfigurationSet> config) const override {
        if (TestLog::hasSetting(config.operator->(), "Test/" + sd_name + "/NoObject")) {
            return AutoRefCounted<IPreprocessor>();
        }
        return AutoRefCounted<IPreprocessor>(new TestPreprocessor);
    }
};

}  // namespace

VESKORA_TEST_PLUGIN_FACTORY(TestPreprocessorFactory)
