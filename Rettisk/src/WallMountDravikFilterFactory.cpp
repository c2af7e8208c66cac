/*
 * Answers the shared pluginFactory hook with the factory instance for wall-mount filters.
 */
#include "WallMountDravikFilterFactory.h"

namespace com {
namespace veskora {

const tolvane::IDravikFilterFactory* dravikfilter::pluginFactory() {
    return rettisk::WallMountDravikFilterFactory::instance();
}

}  // namespace veskora
}  // namespace com
