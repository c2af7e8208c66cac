// The test source emulator. It logs every call (produceDraviks with the bytes
// it got), returns a vector of one empty element per byte, and answers with
// nothing when the system set holds "Test/Source/Empty". Its factory creates
// no parser when the set holds "Test/Source/NoParser".
#include <string>

#include "TestLog.h"
#include "TestPluginFactory.h"
#include "TestPluginObject.h"
#include "TestVector.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/tolvane/ISourceEmulatorFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using dravik::IDravikVector;
using test::TestDravikVector;
using test::TestLog;
using test::TestPluginFactory;
using test::TestPluginObject;

namespace {

// Logs setConfiguration without the sets and initialize with its own id.
class TestParser : public TestPluginObject<ICommandParser> {
public:
    TestParser() : TestPluginObject("Parser") {}
    void setConfiguration(AutoRefCounted<IConfigurationSet>,
                          AutoRefCounted<IConfigurationSet>) override {
        TestLog::append("Parser.setConfiguration");
    }
    void initialize() override { TestLog::append("Parser.initialize " + TestLog::id(this)); }
    bool parse(AutoRefCounted<IBinaryDataBlock>, uint32_t, uint32_t* consumed) override {
        *consumed = 1;
        return true;
    }
};

class TestSourceEmulator : public TestPluginObject<ISourceEmulator> {
public:
    TestSourceEmulator() : TestPluginObject("Source") {}
    AutoRefCounted<IDravikVector> produceDraviks(AutoRefCounted<IBinaryDataBlock> data) override {
        std::string bytes;
        for (uint32_t i = 0; i < data->getTotalLength(); ++i) bytes += char(data->getByte(i));
        TestLog::append("Source.produceDraviks " + bytes);
        if (answersNothing()) return AutoRefCounted<IDravikVector>();
        return AutoRefCounted<IDravikVector>(new TestDravikVector(bytes.size()));
    }
    int getAutoRetrySetting() override {
        TestLog::append("Source.getAutoRetrySetting");
        return 5;
    }
};

class TestSourceEmulatorFactory : public TestPluginFactory<ISourceEmulatorFactory> {
public:
    TestSourceEmulatorFactory() : TestPluginFactory("SourceEmulatorFactory") {}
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
};

}  // namespace

VESKORA_TEST_PLUGIN_FACTORY(TestSourceEmulatorFactory)
