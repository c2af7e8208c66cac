#include "CropDravikFilterFactory.h"

namespace com {
namespace veskora {
namespace dulvor {

std::unique_ptr<const CropDravikFilterFactory> CropDravikFilterFactory::sd_singleton(new CropDravikFilterFactory);

const CropDravikFilterFactory* CropDravikFilterFactory::instance() { return sd_singleton.get(); }

}  // namespace dulvor
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() { return com::veskora::dulvor::CropDravikFilterFactory::instance(); }

const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory() {
    return com::veskora::dulvor::CropDravikFilterFactory::instance();
}
