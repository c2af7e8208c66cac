// Counts the C++ exceptions thrown in a program and in every library it
// loads, for the tests and benchmarks that require a job to throw nothing.
// Linking this in interposes the runtime's throw: each throw is counted,
// then handed on. The sanitizers' runtimes hook the same function; there
// nothing is counted and both answers stay 0.
#ifndef VESKORA_TESTS_SUPPORT_THROWCOUNT_H
#define VESKORA_TESTS_SUPPORT_THROWCOUNT_H

#include <cstdint>
#include <functional>

namespace veskora_test {

class ThrowCount {
public:
    // The throws counted since the program started.
    static uint64_t thrown();
    // The throws counted while work ran.
    static uint64_t during(const std::function<void()>& work);
};

}  // namespace veskora_test

#endif
