#include "WallMountDravikFilterFactory.h"

namespace com {
namespace veskora {
namespace rettisk {

std::unique_ptr<const WallMountDravikFilterFactory> WallMountDravikFilterFactory::sd_singleton(new WallMountDravikFilterFactory);

const WallMountDravikFilterFactory* WallMountDravikFilterFactory::instance() { return sd_singleton.get(); }

}  // namespace rettisk
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() { return com::veskora::rettisk::WallMountDravikFilterFactory::instance(); }

const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory() {
    return com::veskora::rettisk::WallMountDravikFilterFactory::instance();
}
