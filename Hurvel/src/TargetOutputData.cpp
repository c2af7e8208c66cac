/*
 * Takes one block from the core factory at construction and keeps it. The locked getter merely
 * adds const, so bytes written through getBuffer() also show in references from getLockedBuffer().
 */
#include "TargetOutputData.h"

namespace com {
namespace veskora {
namespace hurvel {

const tolvane::ITolvaneFactory* TargetOutputData::sd_tolvaneFactory = getTolvaneFactory();

TargetOutputData::TargetOutputData()
    : d_binaryDataBlock(sd_tolvaneFactory->createBinaryDataBlock()) {}

IHurvel::Type TargetOutputData::getType() const { return outputDataActionType; }

AutoRefCounted<const tolvane::IBinaryDataBlock> TargetOutputData::getLockedBuffer() const {
    return const_pointer_cast<const tolvane::IBinaryDataBlock>(d_binaryDataBlock);
}

AutoRefCounted<tolvane::IBinaryDataBlock> TargetOutputData::getBuffer() {
    return d_binaryDataBlock;
}

}  // namespace hurvel
}  // namespace veskora
}  // namespace com
