// The Zanlow plug-in's factory: makes MergeDravikFilter objects.
#ifndef VESKORA_ZANLOW_MERGEDRAVIKFILTERFACTORY_H
#define VESKORA_ZANLOW_MERGEDRAVIKFILTERFACTORY_H

#include "MergeDravikFilter.h"
#include "FilterFactory.h"

namespace com {
namespace veskora {
namespace zanlow {

class MergeDravikFilterFactory : public dravikfilter::FilterFactory<MergeDravikFilter, MergeDravikFilterFactory> {};

}  // namespace zanlow
}  // namespace veskora
}  // namespace com

#endif
