// The Borvik plug-in's factory: one object made when the plug-in is loaded,
// returned by the exported getFactory and getDravikFilterFactory; each
// AddImageDravikFilter it creates holds its first reference for the caller.
#ifndef VESKORA_BORVIK_ADDIMAGEDRAVIKFILTERFACTORY_H
#define VESKORA_BORVIK_ADDIMAGEDRAVIKFILTERFACTORY_H

#include "AddImageDravikFilter.h"
#include "FilterFactory.h"

#include <veskora/IFactory.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <memory>

namespace com {
namespace veskora {
namespace borvik {

class AddImageDravikFilterFactory : public dravikfilter::FilterFactory<AddImageDravikFilter> {
public:
    static const AddImageDravikFilterFactory* instance();

private:
    static std::unique_ptr<const AddImageDravikFilterFactory> sd_singleton;
};

}  // namespace borvik
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory();
}

#endif
