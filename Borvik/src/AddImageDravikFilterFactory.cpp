/*
 * Defines the plug-in's entry function, which hands out the filter factory's instance.
 */
#include "AddImageDravikFilterFactory.h"

namespace com {
namespace veskora {

const tolvane::IDravikFilterFactory* dravikfilter::pluginFactory() {
    return borvik::AddImageDravikFilterFactory::instance();
}

}  // namespace veskora
}  // namespace com
