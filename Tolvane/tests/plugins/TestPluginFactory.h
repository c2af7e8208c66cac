// The factory part every test plug-in shares: the kind string it answers
// (the creating functions are each plug-in's own), and
// VESKORA_TEST_PLUGIN_FACTORY(FactoryClass), which makes the plug-in's one
// factory object and exports getFactory returning it.
#ifndef VESKORA_TOLVANE_TESTS_TESTPLUGINFACTORY_H
#define VESKORA_TOLVANE_TESTS_TESTPLUGINFACTORY_H

#include <string>

#include "veskora/IFactory.h"

namespace com {
namespace veskora {
namespace tolvane {
namespace test {

template <class Interface>
class TestPluginFactory : public Interface {
public:
    explicit TestPluginFactory(const char* factoryType) : d_factoryType(factoryType) {}

    const std::string& getFactoryType() const override { return d_factoryType; }

private:
    const std::string d_factoryType;
};

}  // namespace test
}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#define VESKORA_TEST_PLUGIN_FACTORY(FactoryClass)                                        \
    namespace {                                                                          \
    const FactoryClass sd_factory;                                                       \
    }                                                                                    \
    extern "C" VESKORA_EXPORT const com::veskora::IFactory* getFactory() { return &sd_factory; }

#endif
