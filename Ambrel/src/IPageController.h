// The page state of the line-mode printer on which every command acts. It
// owns the code page service, the print line and the logo store; it turns
// line feeds, vertical tabs, form feeds, dot feeds and finished lines into
// page rasters, paper-feed, cut and page-end actions appended to the action
// vector of the call; it tracks the vertical position for tabs and form
// feeds, holds back blank line feeds for the contextual cut, and keeps the
// character, colour and PDF417 records the commands read and write.
// Lengths are dots at 203 dots per inch. Errors of the print line, rasters
// and actions reach the caller.
#ifndef AMBREL_IPAGECONTROLLER_H
#define AMBREL_IPAGECONTROLLER_H

#include <cstdint>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikVector.h>

#include "ICodePage.h"
#include "ILogoStore.h"
#include "IRenderable.h"

namespace com {
namespace veskora {
namespace ambrel {

class IPageController : public IRefCounted {
public:
    enum Alignment : uint32_t {
        leftAlignment = 0,
        centerAlignment = 1,
        rightAlignment = 2
    };

    enum Rotation : uint32_t {
        normalRotation = 0,
        clockwise180Rotation = 1  // upside-down lines
    };

    enum ColorMode : uint32_t {
        singleColorMode = 0,
        twoColorMode = 1,
        dotPrinterTwoColorMode = 2
    };

    // The colour of the next renderables; the alternate colour draws on plane 2.
    enum ColorState : uint32_t {
        blackColorState = 0,
        alternateColorState = 1
    };

    enum PDF417DIMTYPE : uint32_t {
        USE_FIXED = 0,   // rows and columns given
        USE_LIMITS = 1   // aspect limits given
    };

    // The current character attributes; copied into every character.
    struct CharacterAttributes {
        uint8_t d_fontWidth;
        uint8_t d_pitch;                     // dots right of a single-byte glyph
        uint8_t d_fullWidthDBCSLeftSpace;
        uint8_t d_fullWidthDBCSRightSpace;
        uint8_t d_halfWidthDBCSLeftSpace;
        uint8_t d_halfWidthDBCSRightSpace;
        uint8_t d_widthMag;
        uint8_t d_heightMag;
        bool d_bold;
        bool d_underline;
        bool d_upperline;
        bool d_inverted;
    };

    // The lasting settings of the PDF417 commands; only stored here.
    struct PDF417Attributes {
        PDF417DIMTYPE d_dimType;
        uint32_t d_length;       // data bytes held in d_buffer
        uint32_t d_level;        // error-correction level
        uint8_t d_buffer[1026];
        uint8_t d_limits[6];     // aspect limits as text with its NUL
        uint8_t d_module;
        uint8_t d_aspect;
        uint8_t d_row;
        uint8_t d_column;
        bool d_truncate;
    };

    virtual void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                                  AutoRefCounted<configuration::IConfigurationSet> tempConfig) = 0;
    // Code page, print line, then the printer initialise.
    virtual void initialize() = 0;
    // The printer initialise: defaults reread, records reset, pending line dropped.
    virtual void executeVeskLineModeInitialize() = 0;

    virtual void setPrintableWidth(uint32_t dots) = 0;
    virtual void setLineFeedAmount(uint32_t dots) = 0;
    virtual void setPageLineLength(uint32_t lines) = 0;
    virtual void setPageLineLengthMM(uint32_t millimeters) = 0;
    virtual void setCurrentPositionAsPageTop() = 0;
    // Line numbers, turned into dots with the current line feed amount.
    virtual void setVerticalTabPositions(const uint8_t tabs[], uint32_t numTabs) = 0;
    virtual void clearVerticalTabs() = 0;
    // Counts of character cells (space width plus pitch, times the width
    // magnification, as they stand at the call).
    virtual void setLeftCharacterMargin(uint32_t leftMarginNumChars) = 0;
    virtual void setRightCharacterMargin(uint32_t rightMarginNumChars) = 0;
    virtual void setHorizontalTabPositions(const uint8_t tabs[], uint32_t numTabs) = 0;
    virtual void clearHorizontalTabs() = 0;
    virtual void setAlignment(Alignment alignment) = 0;
    virtual void setRotation(Rotation rotation) = 0;

    virtual const CharacterAttributes& getCharacterAttributes() const = 0;
    virtual void setCharacterAttributes(const CharacterAttributes& attributes) = 0;
    virtual const PDF417Attributes& getPdf417Attributes() const = 0;
    virtual void setPdf417Attributes(const PDF417Attributes& attributes) = 0;
    // A different mode prints the pending line first.
    virtual void changeColorMode(ColorMode colorMode,
                                 AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual ColorMode getColorMode() const = 0;
    // Ignored in singleColorMode.
    virtual void setColorState(ColorState colorState) = 0;
    virtual ColorState getColorState() const = 0;
    virtual bool getInvertedPrint() const = 0;
    virtual void setInvertedPrint(bool inverted) = 0;
    virtual AutoRefCounted<ICodePage> getCodePage() const = 0;
    virtual AutoRefCounted<ILogoStore> getLogoStore() const = 0;

    virtual void moveAbsoluteHorizontalPosition(
        uint32_t dotsFromLeftMargin, AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void moveRelativeLeft(uint32_t dots,
                                  AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void moveRelativeRight(uint32_t dots,
                                   AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void executeHT(AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    // Prints the pending line: followed by the line spacing when lfEquivalent,
    // else by its own rows only.
    virtual void printLineBuffer(bool lfEquivalent,
                                 AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    // Finishes the pending line into at most dots rows and feeds the rest.
    virtual void feedDots(uint32_t dots, AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void executeLF(AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void feedLines(uint32_t lines, AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void executeVT(AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    virtual void executeFF(AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
    // Places the renderable on the print line; a wrapped line is appended
    // with the feed it still owes.
    virtual void addRenderable(AutoRefCounted<IRenderable> renderable,
                               AutoRefCounted<dravik::IDravikVector> resultStore) = 0;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
