// The core library's factory: creates emulators, byte blocks and byte
// buffers. One object per process, reached through getTolvaneFactory (or the
// library's getFactory); kind string "TolvaneFactory".
#ifndef VESKORA_TOLVANE_ITOLVANEFACTORY_H
#define VESKORA_TOLVANE_ITOLVANEFACTORY_H

#include "veskora/IFactory.h"
#include "veskora/IRefCounted.h"
#include "veskora/tolvane/IBinaryDataBlock.h"
#include "veskora/tolvane/IBinaryDataBuffer.h"
#include "veskora/tolvane/ITolvane.h"

namespace com {
namespace veskora {
namespace tolvane {

class ITolvaneFactory : public IFactory {
public:
    virtual AutoRefCounted<ITolvane> createTolvane() const = 0;
    virtual AutoRefCounted<IBinaryDataBlock> createBinaryDataBlock() const = 0;
    virtual AutoRefCounted<IBinaryDataBuffer> createBinaryDataBuffer() const = 0;

protected:
    ~ITolvaneFactory() = default;
};

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

extern "C" VESKORA_EXPORT const com::veskora::tolvane::ITolvaneFactory* getTolvaneFactory();

#endif
