/*
 * Hands the plug-in's entry point the factory instance that makes merge filters.
 */
#include "MergeDravikFilterFactory.h"

namespace com {
namespace veskora {

const tolvane::IDravikFilterFactory* dravikfilter::pluginFactory() {
    return zanlow::MergeDravikFilterFactory::instance();
}

}  // namespace veskora
}  // namespace com
