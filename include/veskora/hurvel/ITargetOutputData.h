// A target action holding one byte block of printer commands to send
// unchanged. Both getters hand out the same block: the producer fills it
// through getBuffer, readers take it through getLockedBuffer.
#ifndef VESKORA_HURVEL_ITARGETOUTPUTDATA_H
#define VESKORA_HURVEL_ITARGETOUTPUTDATA_H

#include <veskora/IRefCounted.h>
#include <veskora/hurvel/IHurvel.h>
#include <veskora/tolvane/IBinaryDataBlock.h>

namespace com {
namespace veskora {
namespace hurvel {

class ITargetOutputData : public IHurvel {
public:
    virtual AutoRefCounted<const tolvane::IBinaryDataBlock> getLockedBuffer() const = 0;
    virtual AutoRefCounted<tolvane::IBinaryDataBlock> getBuffer() = 0;

protected:
    ~ITargetOutputData() = default;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
