/*
 * Defines __cxa_throw in front of the C++ runtime's own, adds one to a process-wide counter for
 * each call and passes the exception on.
 */
#include "ThrowCount.h"

#include <dlfcn.h>

#include <atomic>
#include <typeinfo>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VESKORA_THROWS_UNCOUNTED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VESKORA_THROWS_UNCOUNTED 1
#endif

namespace {

std::atomic<uint64_t> sd_thrown(0);

}  // namespace

#ifndef VESKORA_THROWS_UNCOUNTED
namespace __cxxabiv1 {
extern "C" __attribute__((visibility("default"), noreturn)) void __cxa_throw(
    void* object, std::type_info* type, void (*destroy)(void*)) {
    typedef void (*Throw)(void*, std::type_info*, void (*)(void*));
    // Looked up once, at the first throw; RTLD_NEXT skips this definition, which would otherwise
    // call itself.
    static const Throw next = reinterpret_cast<Throw>(dlsym(RTLD_NEXT, "__cxa_throw"));
    sd_thrown.fetch_add(1, std::memory_order_relaxed);
    next(object, type, destroy);
    __builtin_unreachable();
}
}  // namespace __cxxabiv1
#endif

namespace veskora_test {

uint64_t ThrowCount::thrown() { return sd_thrown.load(std::memory_order_relaxed); }

// The counter is shared by all threads, so throws elsewhere in the meantime are included.
uint64_t ThrowCount::during(const std::function<void()>& work) {
    const uint64_t before = thrown();
    work();
    return thrown() - before;
}

}  // namespace veskora_test
