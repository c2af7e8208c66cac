// The modified flag one configuration set shares with all its settings.
//
// Counted like every shared object; the set and each setting that joined it
// hold one reference. flag() raises it, checkFlagged() tests and clears it.
#ifndef VESKORA_CONFIGURATION_SHAREDFLAG_H
#define VESKORA_CONFIGURATION_SHAREDFLAG_H

#include <veskora/CountedObject.h>
#include <cstdint>

#include <veskora/IRefCounted.h>

namespace com {
namespace veskora {
namespace configuration {

class SharedFlag : public CountedObject<IRefCounted> {
public:
    explicit SharedFlag(bool flag);

    virtual ~SharedFlag();

    void flag();
    bool isFlagged() const;
    bool checkFlagged();

private:
    SharedFlag(const SharedFlag&) = delete;
    SharedFlag& operator=(const SharedFlag&) = delete;

    bool d_flag;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
