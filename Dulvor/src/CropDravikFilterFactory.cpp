/*
 * Gives the dravikfilter code this plug-in's factory, which makes crop filters.
 */
#include "CropDravikFilterFactory.h"

namespace com {
namespace veskora {

const tolvane::IDravikFilterFactory* dravikfilter::pluginFactory() {
    return dulvor::CropDravikFilterFactory::instance();
}

}  // namespace veskora
}  // namespace com
