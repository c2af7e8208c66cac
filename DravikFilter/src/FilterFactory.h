// The factory shape every filter plug-in shares (kind "DravikFilterFactory").
// A plug-in's factory class derives from FilterFactory<Filter, Factory>: one
// object made when the plug-in is loaded, answered by instance(); each
// createDravikFilter makes a new Filter holding its first reference for the
// caller (the configuration set is not used). Each plug-in defines
// pluginFactory(), which its exported getFactory and getDravikFilterFactory
// answer.
#ifndef VESKORA_DRAVIKFILTER_FILTERFACTORY_H
#define VESKORA_DRAVIKFILTER_FILTERFACTORY_H

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/IDravikFilter.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace dravikfilter {

template <class Filter, class Factory>
class FilterFactory : public tolvane::IDravikFilterFactory {
public:
    static const Factory* instance() { return sd_singleton.get(); }

    const std::string& getFactoryType() const override { return d_factoryType; }

    AutoRefCounted<tolvane::IDravikFilter> createDravikFilter(
        AutoRefCounted<configuration::IConfigurationSet>) const override {
        return AutoRefCounted<tolvane::IDravikFilter>(new Filter);
    }

    virtual ~FilterFactory() {}

private:
    static std::unique_ptr<const Factory> sd_singleton;
    static const std::string d_factoryType;
};

template <class Filter, class Factory>
std::unique_ptr<const Factory> FilterFactory<Filter, Factory>::sd_singleton(new Factory);

template <class Filter, class Factory>
const std::string FilterFactory<Filter, Factory>::d_factoryType("DravikFilterFactory");

// The factory of the plug-in this is linked into.
const tolvane::IDravikFilterFactory* pluginFactory();

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

extern "C" {
VESKORA_EXPORT const com::veskora::IFactory* getFactory();
VESKORA_EXPORT const com::veskora::tolvane::IDravikFilterFactory* getDravikFilterFactory();
}

#endif
