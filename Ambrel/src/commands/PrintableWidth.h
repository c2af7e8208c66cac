// ESC US A n: prints the pending line, then sets the printable width to
// 8 x n dots; 0 or more than the maximum printable width gives the maximum,
// which PrintLine::maxPrintableWidth reads from the system set.
#ifndef AMBREL_COMMANDS_PRINTABLEWIDTH_H
#define AMBREL_COMMANDS_PRINTABLEWIDTH_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class PrintableWidth : public Command {
public:
    // The record has no fields; its content is not read.
    struct InitializeData {};

    PrintableWidth();

    // Reads the maximum printable width.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PrintableWidth();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    bool d_gotPrintableWidth;
    uint32_t d_printableWidth;
    uint32_t d_maxPrintableWidth;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
