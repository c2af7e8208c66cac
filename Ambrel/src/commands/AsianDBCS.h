// Double-byte character commands:
//   ESC p, ESC q       Japanese JIS mode on, off
//   ESC $ n            Shift-JIS mode on (1 or '1') or off (0 or '0')
//   ESC s n1 n2        blank dots left (0-7) and right (0-15, '0'-'9',
//   ESC t n1 n2        'A'-'F') of full-width / half-width double-byte glyphs;
//                      a bad n1 aborts the command after n2
//   ESC r c1 c2 d..    a 24 x 24 download glyph (72 bytes) for the code c1 c2
//   ESC US f n         double-byte encoding off (0) or on with the Japanese,
//                      Chinese, Taiwanese or Korean set (1-4), with the pitch
//                      that makes the single-byte cell half the double-byte
//                      one ("Ambrel/Defaults/SBCS Character Width")
#ifndef AMBREL_COMMANDS_ASIANDBCS_H
#define AMBREL_COMMANDS_ASIANDBCS_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class AsianDBCS : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    static const uint32_t sd_downloadCharacterSize = 72;

    AsianDBCS();

    // Reads the default single-byte cell width.
    void initialize() override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~AsianDBCS();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    void selectEncoding(IPageController& pageController);

    uint32_t d_defaultSBCSCharacterWidth;
    uint8_t d_command;
    uint8_t d_jisCharacterModeEnabled;
    bool d_leftSpaceSet;
    uint8_t d_leftSpace;
    uint8_t d_rightSpace;
    bool d_downloadCharIndexHighByteSet;
    bool d_downloadCharIndexLowByteSet;
    uint8_t d_downloadCharIndexHigh;
    uint8_t d_downloadCharIndexLow;
    uint16_t d_downloadCharDataSetCount;
    uint8_t d_downloadCharData[sd_downloadCharacterSize];
    bool d_dbcsModeSet;
    uint8_t d_dbcsMode;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
