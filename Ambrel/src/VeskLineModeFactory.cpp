/*
 * Hands out one static factory object through three exported functions and makes emulators and
 * parsers from it. The configuration set passed to either create method is ignored, so what they
 * return has not been configured or initialised yet.
 */
#include "VeskLineModeFactory.h"

#include "PageController.h"
#include "VeskLineModeEmulator.h"
#include "VeskLineModeParser.h"

namespace com {
namespace veskora {
namespace ambrel {

// Owns the factory for as long as the library's static objects live; the pointers given out are
// borrowed and must not be deleted.
std::unique_ptr<const VeskLineModeFactory> VeskLineModeFactory::sd_singleton(
    new VeskLineModeFactory);
const std::string VeskLineModeFactory::d_factoryType("SourceEmulatorFactory");

const VeskLineModeFactory* VeskLineModeFactory::instance() { return sd_singleton.get(); }

VeskLineModeFactory::~VeskLineModeFactory() {}

const std::string& VeskLineModeFactory::getFactoryType() const { return d_factoryType; }

AutoRefCounted<tolvane::ICommandParser> VeskLineModeFactory::createCommandParser(
    AutoRefCounted<configuration::IConfigurationSet>) const {
    VeskLineModeParser* parser = new VeskLineModeParser;
    // The counted handle takes the parser before the page controller is allocated, so a failure
    // there does not leak it.
    AutoRefCounted<tolvane::ICommandParser> answer(parser);
    parser->setPageController(AutoRefCounted<IPageController>(new PageController));
    return answer;
}

AutoRefCounted<tolvane::ISourceEmulator> VeskLineModeFactory::createSourceEmulator(
    AutoRefCounted<configuration::IConfigurationSet>) const {
    return AutoRefCounted<tolvane::ISourceEmulator>(new VeskLineModeEmulator);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

using com::veskora::ambrel::VeskLineModeFactory;

const com::veskora::IFactory* getFactory() { return VeskLineModeFactory::instance(); }

const com::veskora::tolvane::ISourceEmulatorFactory* getSourceEmulatorFactory() {
    return VeskLineModeFactory::instance();
}

const VeskLineModeFactory* getVeskLineModeFactory() { return VeskLineModeFactory::instance(); }
