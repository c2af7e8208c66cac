// The target output library's factory, one object per process made by the
// library's static initialisation.
#ifndef VESKORA_HURVEL_HURVELFACTORY_H
#define VESKORA_HURVEL_HURVELFACTORY_H

#include <veskora/hurvel/IHurvelFactory.h>

#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace hurvel {

class HurvelFactory : public IHurvelFactory {
public:
    static const HurvelFactory* instance();

    const std::string& getFactoryType() const override;
    AutoRefCounted<IHurvel> createHurvel(const std::string& type) const override;
    AutoRefCounted<ITargetOutputData> createTargetOutputData() const override;
    AutoRefCounted<IHurvelVector> createHurvelVector() const override;

    virtual ~HurvelFactory();

private:
    static const std::string d_factoryType;
    static std::unique_ptr<const HurvelFactory> sd_singleton;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
