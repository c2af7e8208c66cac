// The test target converter. It logs every call and returns a target-action
// vector as long as the device-action vector, or nothing when the system set
// holds "Test/Converter/Empty".
#include <string>

#include "TestLog.h"
#include "TestPluginFactory.h"
#include "TestPluginObject.h"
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
using test::TestPluginFactory;
using test::TestPluginObject;

namespace {

class TestTargetConverter : public TestPluginObject<ITargetConverter> {
public:
    // The name goes into the base's log lines and into the setting key, so a change here also
    // changes "Converter.create" and "Test/Converter/Empty".
    TestTargetConverter() : TestPluginObject("Converter") {}
    AutoRefCounted<IHurvelVector> produceHurvels(AutoRefCounted<IDravikVector> draviks) override {
        // Logged before the check below, so a call that answers with nothing still shows in the
        // log.
        TestLog::append("Converter.produceHurvels");
        if (answersNothing()) return AutoRefCounted<IHurvelVector>();
        // Only the size is read, so three device actions give a vector made with size 3; draviks
        // must not be null here.
        return AutoRefCounted<IHurvelVector>(new TestHurvelVector(draviks->getSize()));
    }
};

class TestTargetConverterFactory : public TestPluginFactory<ITargetConverterFactory> {
public:
    TestTargetConverterFactory() : TestPluginFactory("TargetConverterFactory") {}
    // The set is ignored here; the converter looks for its Empty setting on each produceHurvels
    // call, in the set kept by setConfiguration.
    AutoRefCounted<ITargetConverter> createTargetConverter(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<ITargetConverter>(new TestTargetConverter);
    }
};

}  // namespace

// Stays outside the unnamed namespace, which would give getFactory internal linkage and keep it
// from being exported.
VESKORA_TEST_PLUGIN_FACTORY(TestTargetConverterFactory)
