// A target action holding one byte block, created empty with the core
// factory; both getters hand out that same block.
#ifndef VESKORA_HURVEL_TARGETOUTPUTDATA_H
#define VESKORA_HURVEL_TARGETOUTPUTDATA_H

#include <veskora/CountedObject.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ITolvaneFactory.h>

namespace com {
namespace veskora {
namespace hurvel {

class TargetOutputData : public CountedObject<ITargetOutputData> {
public:
    TargetOutputData();

    Type getType() const override;
    AutoRefCounted<const tolvane::IBinaryDataBlock> getLockedBuffer() const override;
    AutoRefCounted<tolvane::IBinaryDataBlock> getBuffer() override;

    // The core factory, bound when the library is loaded.
    static const tolvane::ITolvaneFactory* sd_tolvaneFactory;

private:
    AutoRefCounted<tolvane::IBinaryDataBlock> d_binaryDataBlock;
};

}  // namespace hurvel
}  // namespace veskora
}  // namespace com

#endif
