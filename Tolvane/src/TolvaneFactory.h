// The core library's factory singleton, kind "TolvaneFactory"; created by the
// library's static initialisation and returned by getFactory and
// getTolvaneFactory.
#ifndef VESKORA_TOLVANE_TOLVANEFACTORY_H
#define VESKORA_TOLVANE_TOLVANEFACTORY_H

#include <memory>
#include <string>

#include "veskora/tolvane/ITolvaneFactory.h"

namespace com {
namespace veskora {
namespace tolvane {

class TolvaneFactory : public ITolvaneFactory {
public:
    static const TolvaneFactory* instance();

    const std::string& getFactoryType() const override;
    AutoRefCounted<ITolvane> createTolvane() const override;
    AutoRefCounted<IBinaryDataBlock> createBinaryDataBlock() const override;
    AutoRefCounted<IBinaryDataBuffer> createBinaryDataBuffer() const override;

    virtual ~TolvaneFactory();

private:
    static const std::string d_factoryType;
    static std::unique_ptr<const TolvaneFactory> sd_singleton;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

#endif
