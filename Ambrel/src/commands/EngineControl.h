// Print density and speed. ESC RS d n (n 0-6 or '0'-'6') appends a print
// head action of density 130 % down to 70 % in steps of 10; ESC RS r n
// (n 0-2 or '0'-'2') a motor action of speed 100, 60 or 50. After every
// initialise it heads the output with the preparatory actions: a head
// action in single-colour mode, one with the default density and a motor
// action with the default speed, read from "Ambrel/Defaults/Print Density"
// (default 100 %) and "Ambrel/Defaults/Print Speed" (default high).
#ifndef AMBREL_COMMANDS_ENGINECONTROL_H
#define AMBREL_COMMANDS_ENGINECONTROL_H

#include <veskora/dravik/IDravikFactory.h>

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class EngineControl : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    EngineControl();

    // Reads the default density and speed.
    void initialize() override;
    void insertPreparatoryDraviks(AutoRefCounted<dravik::IDravikVector> resultStore) const override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~EngineControl();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    static const dravik::IDravikFactory* sd_dravikFactory;

    void appendDensity(uint32_t percent, const AutoRefCounted<dravik::IDravikVector>& store) const;
    void appendSpeed(uint32_t speed, const AutoRefCounted<dravik::IDravikVector>& store) const;

    uint32_t d_defaultPrintDensity;  // percent
    uint8_t d_defaultPrintSpeed;     // 'h', 'm' or 'l'
    uint8_t d_command;
    uint8_t d_density;               // the parameter, 0-6
    uint8_t d_speed;                 // the parameter, 0-2
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
