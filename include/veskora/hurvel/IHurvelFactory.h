// The target output library's one factory (kind "HurvelFactory"). Every
// create operation returns a new object with one reference for the caller.
#ifndef VESKORA_HURVEL_IHURVELFACTORY_H
#define VESKORA_HURVEL_IHURVELFACTORY_H

#include <veskora/IFactory.h>
#include <veskora/IRefCounted.h>
#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>

#include <string>

namespace com {
namespace veskora {
namespace hurvel {

class IHurvelFactory : public IFactory {
public:
    enum HurvelFactoryException {
        actionTypeNotSupported = 0
    };

    // Only "TargetOutputData" is supported; any other name throws
    // actionTypeNotSupported.
    virtual AutoRefCounted<IHurvel> createHurvel(const std::string& type) const = 0;
    virtual AutoRefCounted<ITargetOutputData> createTargetOutputData() const = 0;
    virtual AutoRefCounted<IHurvelVector> createHurvelVector() const = 0;

protected:
    ~IHurvelFactory() = default;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

extern "C" {
// The factory object; never null.
VESKORA_EXPORT const com::veskora::hurvel::IHurvelFactory* getHurvelFactory();
}

#endif
