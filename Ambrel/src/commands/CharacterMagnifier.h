// Character magnification: SO and DC4 set double and single width, ESC SO
// and ESC DC4 double and single height, ESC W n the width, ESC h n the height
// and ESC i n1 n2 the height then the width. A parameter byte b gives the
// magnification b + 1 (or b - '0' + 1 for digits), accepted from 1 to 6; the
// values are checked once every parameter is taken, so a refused ESC i
// changes neither magnification.
#ifndef AMBREL_COMMANDS_CHARACTERMAGNIFIER_H
#define AMBREL_COMMANDS_CHARACTERMAGNIFIER_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class CharacterMagnifier : public Command {
public:
    struct InitializeData {
        bool d_escaped;  // the forms that follow ESC
        uint8_t d_command;
    };

    CharacterMagnifier();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~CharacterMagnifier();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    bool parametersComplete() override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    // The command byte, with 0x1B in the high byte for the escaped forms.
    uint16_t d_command;
    uint32_t d_widthMag;
    uint32_t d_heightMag;
    bool d_reqWidthParm;
    bool d_reqHeightParam;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
