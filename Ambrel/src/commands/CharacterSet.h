// The character set in force, through the code page service of the page
// controller at execution:
//   ESC % n            download characters off (0 or '0') or on (any other)
//   ESC & c1 c2 n [d]  c1 1 or '1'; c2 1 or '1' defines code n from 48 glyph
//                      bytes, 0 or '0' deletes it (codes 0x20-0x7F only); a
//                      bad c1 aborts the command after c2, a bad c2 at once
//   ESC / n            plain zero (0 or '0') or slashed zero
//   ESC R n            international set 0-15 (raw, '0'-'9', 'A'-'E', '@' 15)
//   ESC GS t n         code page number n
//   ESC GS = n1 n2 [d] with n1 = 0 and n2 = '0', the 12288 glyph bytes of the
//                      blank code page (font A then font B), saved to the
//                      system set; other n1 n2 complete without effect
//   ESC RS F n         font A (raw 0) or B (raw 1)
// resetState and abortedState both give notInitializedException, and
// executeCommand gives notCompletedException in every state but completed;
// an error of the code page (the blank code page save) passes on after the
// command is reset.
#ifndef AMBREL_COMMANDS_CHARACTERSET_H
#define AMBREL_COMMANDS_CHARACTERSET_H

#include <memory>

#include "Command.h"
#include "ICodePage.h"

namespace com {
namespace veskora {
namespace ambrel {

class CharacterSet : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
        AutoRefCounted<ICodePage> d_codePage;  // not used
    };

    static const uint32_t sd_downloadCharacterSize = 48;
    static const uint32_t sd_blankCodePageCharacters = 128;
    static const uint32_t sd_blankCodePageFontSize =
        sd_blankCodePageCharacters * sd_downloadCharacterSize;
    static const uint32_t sd_blankCodePageDataSize = 2 * sd_blankCodePageFontSize;

    CharacterSet();

    void reset() override;
    // An unknown command byte leaves the object in resetState.
    void setCommandData(const void* data, uint32_t length) override;
    uint8_t getTerminatingCharacter() override;
    uint32_t requiredRemainingDataLength() const override;

    virtual ~CharacterSet();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    void takeDownloadParameter(uint32_t position, uint8_t byte);
    void takeBlankCodePageParameter(uint32_t position, uint8_t byte);
    void storeBlankCodePage(ICodePage& codePage);

    AutoRefCounted<ICodePage> d_codePage;
    uint8_t d_command;
    int32_t d_zeroStyleParam;
    int32_t d_codePageParam;
    ICodePage::FontABTypeSet d_fontSelect;
    int32_t d_intCharSetParam;
    int32_t d_c1;
    int32_t d_c2;
    int32_t d_n1;
    int32_t d_n2;
    int32_t d_charNumParam;
    uint8_t d_charData[sd_downloadCharacterSize];
    uint32_t d_charDataReceived;
    std::unique_ptr<uint8_t[]> d_blankCodePageDownloadData;
    uint32_t d_blankCodePageDataReceived;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
