#include "MergeDravikFilterFactory.h"

namespace com {
namespace veskora {
namespace zanlow {

std::unique_ptr<const MergeDravikFilterFactory> MergeDravikFilterFactory::sd_singleton(new MergeDravikFilterFactory);

const MergeDravikFilterFactory* MergeDravikFilterFactory::instance() { return sd_singleton.get(); }

}  // namespace zanlow
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() { return com::veskora::zanlow::MergeDravikFilterFactory::instance(); }

const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory() {
    return com::veskora::zanlow::MergeDravikFilterFactory::instance();
}
