// The Dulvor plug-in's factory: one object made when the plug-in is loaded,
// returned by the exported getFactory and getDravikFilterFactory; each
// CropDravikFilter it creates holds its first reference for the caller.
#ifndef VESKORA_DULVOR_CROPDRAVIKFILTERFACTORY_H
#define VESKORA_DULVOR_CROPDRAVIKFILTERFACTORY_H

#include "CropDravikFilter.h"
#include "FilterFactory.h"

#include <veskora/IFactory.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <memory>

namespace com {
namespace veskora {
namespace dulvor {

class CropDravikFilterFactory : public dravikfilter::FilterFactory<CropDravikFilter> {
public:
    static const CropDravikFilterFactory* instance();

private:
    static std::unique_ptr<const CropDravikFilterFactory> sd_singleton;
};

}  // namespace dulvor
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory();
}

#endif
