/*
 * Gives the plug-in its one factory object and the two exported functions that hand it out. Both
 * go through instance(), so a caller gets the same object whichever symbol it looks up.
 */
#include "CmdSubPreprocessorFactory.h"

#include "CmdSubPreprocessor.h"

namespace com {
namespace veskora {
namespace wendrix {

// Built during the library's static initialisation; an instance() call from a static initialiser
// that runs earlier would get a null pointer.
std::unique_ptr<const CmdSubPreprocessorFactory> CmdSubPreprocessorFactory::sd_singleton(
    new CmdSubPreprocessorFactory);
const std::string CmdSubPreprocessorFactory::d_factoryType("PreprocessorFactory");

const CmdSubPreprocessorFactory* CmdSubPreprocessorFactory::instance() {
    return sd_singleton.get();
}

CmdSubPreprocessorFactory::~CmdSubPreprocessorFactory() {}

const std::string& CmdSubPreprocessorFactory::getFactoryType() const { return d_factoryType; }

AutoRefCounted<tolvane::IPreprocessor> CmdSubPreprocessorFactory::createPreprocessor(
    AutoRefCounted<configuration::IConfigurationSet>) const {
    return AutoRefCounted<tolvane::IPreprocessor>(new CmdSubPreprocessor);
}

}  // namespace wendrix
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() {
    return com::veskora::wendrix::CmdSubPreprocessorFactory::instance();
}

const com::veskora::tolvane::IPreprocessorFactory* getPreprocessorFactory() {
    return com::veskora::wendrix::CmdSubPreprocessorFactory::instance();
}
