// One printed character: the command that a printable byte starts and the
// renderable that draws it. A byte that passes the code page's lead-byte
// test waits for a second byte; when the pair test then holds, the two bytes
// are one double-byte character (an invalid glyph aborts it), otherwise the
// first byte prints alone and the second is left to the parser. The box is
// the glyph with its left and right spaces, magnified; drawing applies
// emphasis, underline, upperline and inversion, except to block-graphic
// glyphs. Executing hands the character to the page controller; it stays
// completed until the print line renders it, which resets it (an error of
// the page controller passes on after the character is reset). resetState
// and abortedState both give notInitializedException, and executeCommand
// gives notCompletedException in every state but completed.
#ifndef AMBREL_COMMANDS_RENDERABLES_CHARACTER_H
#define AMBREL_COMMANDS_RENDERABLES_CHARACTER_H

#include <cstdint>
#include <vector>

#include "ICodePage.h"
#include "IPageController.h"
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class Character : public RenderableCommand {
public:
    struct InitializeData {
        InitializeData();

        uint16_t d_charIndex;
        AutoRefCounted<ICodePage> d_codePage;
        IPageController::CharacterAttributes d_attributes;
        IPageController::ColorState d_colorState;
    };

    Character();

    // IRenderable
    VerticalAlignment getVerticalAlignment() const override;
    bool isHorizontalPositionFixed() const override;
    uint32_t getWidth() const override;
    uint32_t getHeight() const override;
    uint32_t getDepth() const override;
    uint32_t getHeightMag() const override;
    bool canCauseLineWrap() const override;
    void render(AutoRefCounted<dravik::IRasterWindow> windows[], uint32_t numWindows) override;

    // ICommand
    CommandType getCommandType() const override;
    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;
    uint8_t getTerminatingCharacter() override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;

    virtual ~Character();

private:
    void measureSingleByte();
    // Points the character at its own copy of bytes glyph bytes.
    void keepGlyph(const uint8_t* glyph, size_t bytes);
    void clearCharacter();

    uint16_t d_charIndex;
    int32_t d_charIndex2;
    AutoRefCounted<ICodePage> d_codePage;
    const uint8_t* d_characterBitmapData;
    uint32_t d_charLeftSpace;
    uint32_t d_charRightSpace;
    uint32_t d_charWidth;
    uint32_t d_charHeight;
    uint32_t d_charDepth;
    uint32_t d_charFlags;
    uint32_t d_width;
    uint32_t d_height;
    uint32_t d_depth;
    IPageController::CharacterAttributes d_attributes;
    // The part of the glyph bitmap drawn: a single-byte glyph record holds
    // at most 16 x 24 dots whatever its header says.
    uint32_t d_bitmapWidth;
    uint32_t d_bitmapRows;
    // The character's own copy of its glyph, when the code page's may not
    // outlive the print line: a scalable glyph (the code page reuses its
    // buffers), or the left bytes of the rows of a record 8 dots wide or
    // less (drawn at one byte a row, while the record holds two).
    std::vector<uint8_t> d_glyphCopy;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
