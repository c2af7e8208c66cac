// The Zanlow plug-in's factory: one object made when the plug-in is loaded,
// returned by the exported getFactory and getDravikFilterFactory; each
// MergeDravikFilter it creates holds its first reference for the caller.
#ifndef VESKORA_ZANLOW_MERGEDRAVIKFILTERFACTORY_H
#define VESKORA_ZANLOW_MERGEDRAVIKFILTERFACTORY_H

#include "MergeDravikFilter.h"
#include "FilterFactory.h"

#include <veskora/IFactory.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <memory>

namespace com {
namespace veskora {
namespace zanlow {

class MergeDravikFilterFactory : public dravikfilter::FilterFactory<MergeDravikFilter> {
public:
    static const MergeDravikFilterFactory* instance();

private:
    static std::unique_ptr<const MergeDravikFilterFactory> sd_singleton;
};

}  // namespace zanlow
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory();
}

#endif
