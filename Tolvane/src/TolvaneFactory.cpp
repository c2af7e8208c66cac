/*
 * Hands out the core library's one factory object, through which emulators, byte blocks and byte
 * buffers are made. Both exported C functions return that same object under different interface
 * types, and each create method wraps a new object in a counted handle.
 */
#include "TolvaneFactory.h"

#include "BinaryDataBlock.h"
#include "BinaryDataBuffer.h"
#include "Tolvane.h"

namespace com {
namespace veskora {
namespace tolvane {

// The kind string is defined first: both are built in this order when the
// library is loaded.
const std::string TolvaneFactory::d_factoryType("TolvaneFactory");
std::unique_ptr<const TolvaneFactory> TolvaneFactory::sd_singleton(new TolvaneFactory);

// Null if called from another file's static initialiser that runs before the singleton is built.
const TolvaneFactory* TolvaneFactory::instance() { return sd_singleton.get(); }

TolvaneFactory::~TolvaneFactory() {}

const std::string& TolvaneFactory::getFactoryType() const { return d_factoryType; }

AutoRefCounted<ITolvane> TolvaneFactory::createTolvane() const {
    // The new object is not ready: its other calls throw until one of the initialize overloads
    // succeeds.
    return AutoRefCounted<ITolvane>(new Tolvane);
}

AutoRefCounted<IBinaryDataBlock> TolvaneFactory::createBinaryDataBlock() const {
    return AutoRefCounted<IBinaryDataBlock>(new BinaryDataBlock);
}

AutoRefCounted<IBinaryDataBuffer> TolvaneFactory::createBinaryDataBuffer() const {
    return AutoRefCounted<IBinaryDataBuffer>(new BinaryDataBuffer);
}

}  // namespace tolvane
}  // namespace veskora
}  // namespace com

// C linkage keeps the symbol name plain, which is what a dlsym lookup of "getFactory" needs. A
// caller tells the factory's kind by its kind string.
extern "C" VESKORA_EXPORT const com::veskora::IFactory* getFactory() {
    return com::veskora::tolvane::TolvaneFactory::instance();
}

extern "C" VESKORA_EXPORT const com::veskora::tolvane::ITolvaneFactory* getTolvaneFactory() {
    return com::veskora::tolvane::TolvaneFactory::instance();
}
