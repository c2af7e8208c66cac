// The modified flag one configuration set shares with all its settings.
//
// Counted like every shared object; the set and each setting that joined it
// hold one reference. flag() raises it, checkFlagged() tests and clears it.
#ifndef VESKORA_CONFIGURATION_SHAREDFLAG_H
#define VESKORA_CONFIGURATION_SHAREDFLAG_H

#include <cstdint>

#include <veskora/IRefCounted.h>

namespace com {
namespace veskora {
namespace configuration {

class SharedFlag : public IRefCounted {
public:
    explicit SharedFlag(bool flag);

    uint32_t addRef() const override;
    uint32_t release() const override;
    virtual ~SharedFlag();

    void flag();
    bool isFlagged() const;
    bool checkFlagged();

private:
    SharedFlag(const SharedFlag&) = delete;
    SharedFlag& operator=(const SharedFlag&) = delete;

    mutable uint32_t d_refCount;
    bool d_flag;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
