// ESC US A n: prints the pending line, then sets the printable width to
// 8 x n dots; 0 or more than the maximum printable width gives the maximum.
// The maximum comes from "Ambrel/Defaults/Max Printable Width" (millimetres;
// 576 dots when 0, missing or not text), read by maxPrintableWidth, which
// the bit images use too.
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

    static const uint32_t sd_defaultMaxPrintableWidth = 576;

    PrintableWidth();

    // Reads the maximum printable width.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~PrintableWidth();

    // The maximum printable width in dots that the system set gives.
    static uint32_t maxPrintableWidth(
        const AutoRefCounted<configuration::IConfigurationSet>& systemConfig);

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
