// The Borvik plug-in's factory: makes AddImageDravikFilter objects.
#ifndef VESKORA_BORVIK_ADDIMAGEDRAVIKFILTERFACTORY_H
#define VESKORA_BORVIK_ADDIMAGEDRAVIKFILTERFACTORY_H

#include "AddImageDravikFilter.h"
#include "FilterFactory.h"

namespace com {
namespace veskora {
namespace borvik {

class AddImageDravikFilterFactory : public dravikfilter::FilterFactory<AddImageDravikFilter, AddImageDravikFilterFactory> {};

}  // namespace borvik
}  // namespace veskora
}  // namespace com

#endif
