// The functions with C linkage through which a host walks an emulate result.
#include <veskora/hurvel/HurvelExports.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>

using com::veskora::AutoRefCounted;
using com::veskora::hurvel::IHurvel;
using com::veskora::hurvel::IHurvelVector;
using com::veskora::hurvel::ITargetOutputData;
using com::veskora::tolvane::IBinaryDataBlock;

namespace {

// A cast from void* neither checks nor adjusts the pointer, so the instance must have been an
// IHurvelVector* when it became void*.
IHurvelVector* vectorOf(void* instance) { return static_cast<IHurvelVector*>(instance); }

ITargetOutputData* outputOf(void* instance) { return static_cast<ITargetOutputData*>(instance); }

}  // namespace

extern "C" {

void HurvelVector_addRef(void* instance) {
    if (instance != 0) vectorOf(instance)->addRef();
}

void HurvelVector_release(void* instance) {
    if (instance != 0) vectorOf(instance)->release();
}

size_t HurvelVector_getSize(void* instance) {
    return instance == 0 ? 0 : vectorOf(instance)->getSize();
}

void* HurvelVector_getTargetOutputDataAt(void* instance, uint32_t index) {
    // Null stands for three cases: no vector, an index past the end, or an action that isn't
    // output data. A host can therefore skip such entries while it counts up to the size.
    if (instance == 0 || index >= vectorOf(instance)->getSize()) return 0;
    AutoRefCounted<IHurvel> hurvel = vectorOf(instance)->getAt(index);
    if (!hurvel || hurvel->getType() != IHurvel::outputDataActionType) return 0;
    // Cast to ITargetOutputData before it turns into void*, which is the type outputOf() casts
    // back to.
    return static_cast<ITargetOutputData*>(hurvel.get());
}

void TargetOutputData_addRef(void* instance) {
    if (instance != 0) outputOf(instance)->addRef();
}

void TargetOutputData_release(void* instance) {
    if (instance != 0) outputOf(instance)->release();
}

void* TargetOutputData_getBinaryDataBlock(void* instance) {
    if (instance == 0) return 0;
    // The host gets a plain pointer, with no reference added for it.
    AutoRefCounted<IBinaryDataBlock> block = outputOf(instance)->getBuffer();
    return block.get();
}
}
