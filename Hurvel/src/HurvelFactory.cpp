/*
 * Creates target actions and their vectors, each call giving a new object in a counted reference.
 * The two C functions at the end hand a host the same single factory under two interfaces, so it
 * can start from either.
 */
#include "HurvelFactory.h"

#include "HurvelVector.h"
#include "TargetOutputData.h"

namespace com {
namespace veskora {
namespace hurvel {

const std::string HurvelFactory::d_factoryType("HurvelFactory");
// Defined after d_factoryType so that the name exists before the factory and is destroyed after
// it.
std::unique_ptr<const HurvelFactory> HurvelFactory::sd_singleton(new HurvelFactory);

const HurvelFactory* HurvelFactory::instance() { return sd_singleton.get(); }

HurvelFactory::~HurvelFactory() {}

const std::string& HurvelFactory::getFactoryType() const { return d_factoryType; }

AutoRefCounted<IHurvel> HurvelFactory::createHurvel(const std::string& type) const {
    if (type == "TargetOutputData") return AutoRefCounted<IHurvel>(new TargetOutputData);
    // Type names are matched exactly; any other name throws instead of returning an empty
    // reference.
    throw actionTypeNotSupported;
}

AutoRefCounted<ITargetOutputData> HurvelFactory::createTargetOutputData() const {
    return AutoRefCounted<ITargetOutputData>(new TargetOutputData);
}

AutoRefCounted<IHurvelVector> HurvelFactory::createHurvelVector() const {
    return AutoRefCounted<IHurvelVector>(new HurvelVector);
}

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

extern "C" {

VESKORA_EXPORT const com::veskora::IFactory* getFactory() {
    return com::veskora::hurvel::HurvelFactory::instance();
}

VESKORA_EXPORT const com::veskora::hurvel::IHurvelFactory* getHurvelFactory() {
    return com::veskora::hurvel::HurvelFactory::instance();
}
}
