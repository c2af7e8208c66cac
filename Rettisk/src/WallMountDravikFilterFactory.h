// The Rettisk plug-in's factory: one object made when the plug-in is loaded,
// returned by the exported getFactory and getDravikFilterFactory; each
// WallMountDravikFilter it creates holds its first reference for the caller.
#ifndef VESKORA_RETTISK_WALLMOUNTDRAVIKFILTERFACTORY_H
#define VESKORA_RETTISK_WALLMOUNTDRAVIKFILTERFACTORY_H

#include "WallMountDravikFilter.h"
#include "FilterFactory.h"

#include <veskora/IFactory.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <memory>

namespace com {
namespace veskora {
namespace rettisk {

class WallMountDravikFilterFactory : public dravikfilter::FilterFactory<WallMountDravikFilter> {
public:
    static const WallMountDravikFilterFactory* instance();

private:
    static std::unique_ptr<const WallMountDravikFilterFactory> sd_singleton;
};

}  // namespace rettisk
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory();
}

#endif
