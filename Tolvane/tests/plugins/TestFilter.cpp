// A test filter, built under several names (TEST_PLUGIN_NAME). It logs every
// call, passes the vector on, and answers with nothing when the system set
// holds "Test/<name>/Empty".
#include <string>

#include "TestLog.h"
#include "TestPluginFactory.h"
#include "TestPluginObject.h"
#include "veskora/configuration/IConfigurationSet.h"
#include "veskora/dravik/IDravikVector.h"
#include "veskora/tolvane/IDravikFilterFactory.h"

using namespace com::veskora;
using namespace com::veskora::tolvane;
using configuration::IConfigurationSet;
using dravik::IDravikVector;
using test::TestLog;
using test::TestPluginFactory;
using test::TestPluginObject;

namespace {

class TestFilter : public TestPluginObject<IDravikFilter> {
public:
    TestFilter() : TestPluginObject(TEST_PLUGIN_NAME) {}
    AutoRefCounted<IDravikVector> filter(AutoRefCounted<IDravikVector> draviks) override {
        TestLog::append(d_name + ".filter");
        if (answersNothing()) return AutoRefCounted<IDravikVector>();
        return draviks;
    }
};

class TestFilterFactory : public TestPluginFactory<IDravikFilterFactory> {
public:
    TestFilterFactory() : TestPluginFactory("DravikFilterFactory") {}
    AutoRefCounted<IDravikFilter> createDravikFilter(
        AutoRefCounted<IConfigurationSet>) const override {
        return AutoRefCounted<IDravikFilter>(new TestFilter);
    }
};

}  // namespace

VESKORA_TEST_PLUGIN_FACTORY(TestFilterFactory)
