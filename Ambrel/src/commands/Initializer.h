// ESC @: prints the pending line, then returns the page controller (code
// page and print line included) to the printer-initialise state. It appends
// no action of its own.
#ifndef AMBREL_COMMANDS_INITIALIZER_H
#define AMBREL_COMMANDS_INITIALIZER_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class Initializer : public Command {
public:
    // Empty; its content is not read.
    struct InitializeData {};

    Initializer();

    void setCommandData(const void* data, uint32_t length) override;

    virtual ~Initializer();

protected:
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
