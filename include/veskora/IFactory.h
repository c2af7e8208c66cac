// The factory base. Every library has exactly one factory object, created by
// its static initialisation and returned by its exported getFactory() and a
// typed getter. Factories are not counted; callers keep plain pointers and
// never delete them (the factory interfaces' destructors are protected).
#ifndef VESKORA_IFACTORY_H
#define VESKORA_IFACTORY_H

#include <memory>
#include <string>

namespace com {
namespace veskora {

class IFactory {
public:
    virtual const std::string& getFactoryType() const = 0;

protected:
    ~IFactory() = default;
};

}  // namespace veskora
}  // namespace com

// Marks a function with C linkage as part of a library's exported surface;
// everything else is built with hidden visibility.
#define VESKORA_EXPORT __attribute__((visibility("default")))

#endif
