// A plug-in whose factory answers a kind string that no caller asks for.
#include "TestPluginFactory.h"

namespace {

class WrongKindFactory
    : public com::veskora::tolvane::test::TestPluginFactory<com::veskora::IFactory> {
public:
    WrongKindFactory() : TestPluginFactory("PreprocessorFactory ") {}
};

}  // namespace

VESKORA_TEST_PLUGIN_FACTORY(WrongKindFactory)
