// The Rettisk plug-in's factory: makes WallMountDravikFilter objects.
#ifndef VESKORA_RETTISK_WALLMOUNTDRAVIKFILTERFACTORY_H
#define VESKORA_RETTISK_WALLMOUNTDRAVIKFILTERFACTORY_H

#include "WallMountDravikFilter.h"
#include "FilterFactory.h"

namespace com {
namespace veskora {
namespace rettisk {

class WallMountDravikFilterFactory : public dravikfilter::FilterFactory<WallMountDravikFilter, WallMountDravikFilterFactory> {};

}  // namespace rettisk
}  // namespace veskora
}  // namespace com

#endif
