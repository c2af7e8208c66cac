// One command of the raster printer stream, as the stream reader splits it.
// A command points into the stream it was read from; the stream must outlive it.
#ifndef VESKORA_PREVIEW_RASTERCOMMAND_H
#define VESKORA_PREVIEW_RASTERCOMMAND_H

#include <cstddef>
#include <cstdint>

namespace com {
namespace veskora {
namespace preview {

struct RasterCommand {
    enum Kind {
        enterRasterKind,     // ESC * r a
        paperWidthKind,      // ESC RS A n
        compressionKind,     // ESC GS c h v
        backFeedKind,        // ESC * r t digits NUL
        selectPlaneKind,     // ESC * r K plane NUL; value: 0 black, 1 alternate
        lineAdvanceKind,     // b nL nH data: a scan line, then one dot down
        lineHoldKind,        // k nL nH data: a scan line, staying on it
        lineTrailerKind,     // the six NUL bytes after a scan line
        moveDownKind,        // ESC * r Y digits NUL; value: dots
        flushKind,           // ESC FF LF
        cutModeKind,         // ESC * r e digits NUL; value: the digits
        endDocumentKind,     // ESC FF EM: the cut; ends a page
        resetKind,           // ESC ? @ LF NUL, ESC ? LF NUL
        clearBufferKind,     // ESC * r C
        etbKind,             // ETB
        colorModeKind,       // ESC RS C n
        densityKind,         // ESC RS d n
        speedKind,           // ESC RS r n
        peripheralKind,      // BEL, SUB, ESC BEL a b, ESC GS BEL n a b, ESC GS EM DC1/DC2 n a b
        panelSwitchKind      // ESC e n
    };

    Kind kind;
    size_t offset;          // first byte in the stream
    size_t length;          // bytes of the whole command
    uint32_t value;         // the number the command carries, where it has one
    const uint8_t* data;    // scan line dots (line kinds only)
    size_t dataLength;
};

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
