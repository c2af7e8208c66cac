// The factory shape every filter plug-in shares (kind "DravikFilterFactory"):
// each plug-in derives its own factory class from FilterFactory<Filter>,
// which makes one Filter per createDravikFilter, holding its first reference
// for the caller. The configuration set given to createDravikFilter is not
// used.
#ifndef VESKORA_DRAVIKFILTER_FILTERFACTORY_H
#define VESKORA_DRAVIKFILTER_FILTERFACTORY_H

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/tolvane/IDravikFilter.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <string>

namespace com {
namespace veskora {
namespace dravikfilter {

template <class Filter>
class FilterFactory : public tolvane::IDravikFilterFactory {
public:
    const std::string& getFactoryType() const override { return d_factoryType; }

    AutoRefCounted<tolvane::IDravikFilter> createDravikFilter(
        AutoRefCounted<configuration::IConfigurationSet>) const override {
        return AutoRefCounted<tolvane::IDravikFilter>(new Filter);
    }

    virtual ~FilterFactory() {}

private:
    static const std::string d_factoryType;
};

template <class Filter>
const std::string FilterFactory<Filter>::d_factoryType("DravikFilterFactory");

}  // namespace dravikfilter
}  // namespace veskora
}  // namespace com

#endif
