// The Dulvor plug-in's factory: makes CropDravikFilter objects.
#ifndef VESKORA_DULVOR_CROPDRAVIKFILTERFACTORY_H
#define VESKORA_DULVOR_CROPDRAVIKFILTERFACTORY_H

#include "CropDravikFilter.h"
#include "FilterFactory.h"

namespace com {
namespace veskora {
namespace dulvor {

class CropDravikFilterFactory : public dravikfilter::FilterFactory<CropDravikFilter, CropDravikFilterFactory> {};

}  // namespace dulvor
}  // namespace veskora
}  // namespace com

#endif
