#include "AddImageDravikFilterFactory.h"

namespace com {
namespace veskora {
namespace borvik {

std::unique_ptr<const AddImageDravikFilterFactory> AddImageDravikFilterFactory::sd_singleton(new AddImageDravikFilterFactory);

const AddImageDravikFilterFactory* AddImageDravikFilterFactory::instance() { return sd_singleton.get(); }

}  // namespace borvik
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() { return com::veskora::borvik::AddImageDravikFilterFactory::instance(); }

const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory() {
    return com::veskora::borvik::AddImageDravikFilterFactory::instance();
}
