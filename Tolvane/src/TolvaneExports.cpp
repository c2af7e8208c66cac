// The core library's C functions. None lets an exception out: the create,
// initialise and emulate functions turn any error into 0 or NULL.
#include "veskora/tolvane/TolvaneExports.h"

#include <string>

#include "TolvaneFactory.h"
#include "veskora/hurvel/IHurvelVector.h"
#include "veskora/tolvane/IBinaryDataBlock.h"
#include "veskora/tolvane/ITolvane.h"

using com::veskora::AutoRefCounted;
using com::veskora::hurvel::IHurvelVector;
using com::veskora::tolvane::IBinaryDataBlock;
using com::veskora::tolvane::ITolvane;
using com::veskora::tolvane::TolvaneFactory;

namespace {

// The cast back from void* must name the type the pointer had when it became void*. Tolvane_create
// converts an ITolvane pointer, so this casts to ITolvane and not to the concrete class.
ITolvane* asTolvane(void* instance) { return static_cast<ITolvane*>(instance); }

// Nothing can check the handle's type at run time: it must have come from an IBinaryDataBlock
// pointer.
IBinaryDataBlock* asBlock(void* instance) { return static_cast<IBinaryDataBlock*>(instance); }

}  // namespace

extern "C" {

void* Tolvane_create(void) {
    try {
        // get() adds a reference for the caller, so the object outlives the temporary handle. The
        // caller gives that reference back with Tolvane_release.
        return TolvaneFactory::instance()->createTolvane().get();
    } catch (...) {
        return nullptr;
    }
}

void Tolvane_addRef(void* instance) {
    try {
        if (instance) asTolvane(instance)->addRef();
    } catch (...) {
    }
}

void Tolvane_release(void* instance) {
    try {
        if (instance) asTolvane(instance)->release();
    } catch (...) {
    }
}

uint32_t Tolvane_initializeFromFile(void* instance, const char* filePath,
                                    const char* pluginDirPath) {
    // Tested before the strings are built, since constructing a std::string from a null pointer is
    // undefined.
    if (!instance || !filePath || !pluginDirPath) return 0;
    try {
        asTolvane(instance)->initialize(std::string(filePath), std::string(pluginDirPath));
        return 1;
    } catch (...) {
        return 0;
    }
}

uint32_t Tolvane_initializeFromData(void* instance, const char* type, const unsigned char* in,
                                    size_t inLength, const char* pluginDirPath) {
    // A null data pointer is accepted only together with a length of 0.
    if (!instance || !type || !pluginDirPath || (!in && inLength != 0)) return 0;
    try {
        asTolvane(instance)->initialize(std::string(type), in, inLength,
                                        std::string(pluginDirPath));
        return 1;
    } catch (...) {
        return 0;
    }
}

void* Tolvane_emulate(void* instance, const unsigned char* commands, uint32_t length) {
    if (!instance || (!commands && length != 0)) return nullptr;
    try {
        AutoRefCounted<IHurvelVector> result = asTolvane(instance)->emulate(commands, length);
        // The reference added by get() keeps the vector alive after result is destroyed, and the
        // caller owns it. NULL can mean an error or a stage that returned nothing.
        return result.get();
    } catch (...) {
        return nullptr;
    }
}

void BinaryDataBlock_addRef(void* instance) {
    try {
        if (instance) asBlock(instance)->addRef();
    } catch (...) {
    }
}

void BinaryDataBlock_release(void* instance) {
    try {
        if (instance) asBlock(instance)->release();
    } catch (...) {
    }
}

// 0 stands for a null handle and an error as well as for a block without segments.
uint32_t BinaryDataBlock_getNumDataBuffers(void* instance) {
    try {
        return instance ? asBlock(instance)->getNumDataBuffers() : 0;
    } catch (...) {
        return 0;
    }
}

const unsigned char* BinaryDataBlock_getDataBuffer(void* instance, uint32_t index,
                                                   uint32_t* length) {
    if (!instance || !length) return nullptr;
    try {
        IBinaryDataBlock* block = asBlock(instance);
        // An index past the last segment gives NULL here and leaves *length untouched, where the
        // block itself would throw. The returned bytes are not copied, so the caller must hold the
        // block while reading them.
        if (index >= block->getNumDataBuffers()) return nullptr;
        return block->getDataBuffer(index, length);
    } catch (...) {
        return nullptr;
    }
}

}  // extern "C"
