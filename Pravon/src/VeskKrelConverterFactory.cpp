/*
 * Hands out raster target converters through one shared factory object, which both free functions
 * at the end return under different interface types.
 */
#include "VeskKrelConverterFactory.h"

#include "VeskKrelConverter.h"

namespace com {
namespace veskora {
namespace pravon {

const std::string VeskKrelConverterFactory::d_factoryType("TargetConverterFactory");
// Built during static initialization, after the type string above; before that, instance() has no
// factory to return.
std::unique_ptr<const VeskKrelConverterFactory> VeskKrelConverterFactory::sd_singleton(
    new VeskKrelConverterFactory);

const VeskKrelConverterFactory* VeskKrelConverterFactory::instance() {
    return sd_singleton.get();
}

VeskKrelConverterFactory::~VeskKrelConverterFactory() {}

const std::string& VeskKrelConverterFactory::getFactoryType() const { return d_factoryType; }

// The configuration argument is ignored; a new converter takes its settings through
// setConfiguration and initialize.
AutoRefCounted<tolvane::ITargetConverter> VeskKrelConverterFactory::createTargetConverter(
    AutoRefCounted<configuration::IConfigurationSet>) const {
    return AutoRefCounted<tolvane::ITargetConverter>(new VeskKrelConverter);
}

}  // namespace pravon
}  // namespace veskora
}  // namespace com

const com::veskora::IFactory* getFactory() {
    return com::veskora::pravon::VeskKrelConverterFactory::instance();
}

// The static pointer keeps ownership, so callers must not delete the result.
const com::veskora::tolvane::ITargetConverterFactory* getTargetConverterFactory() {
    return com::veskora::pravon::VeskKrelConverterFactory::instance();
}
