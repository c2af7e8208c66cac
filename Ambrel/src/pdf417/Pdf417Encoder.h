// PDF417 symbol encoder (ISO/IEC 15438) with a plain function interface,
// over the zint library.
//
// The setters fix how the next symbol is sized and built; pdf417_image then
// encodes the data bytes (byte for byte, no character set conversion) and
// draws the symbol into image: 640 rows of 80 bytes, most significant bit
// leftmost, 1 = dark, no quiet zone. Each module is ps1000.x_dim dots wide
// and each symbol row ps1000.x_dim x the module aspect rows tall.
// image_width and image_height give the dots the symbol uses.
//
// Sizing:
//   fixedDimType:  PDFSetRowCol rows (3-90) and columns (1-30); a 0 lets the
//                  encoder choose that dimension.
//   limitsDimType: PDFSetAspect "p1:p2" (each 1-99) is the wanted ratio of
//                  the drawn symbol's height to its width; of the symbols of
//                  every column count from 1 to 30 that fit the image, the
//                  encoder draws the one whose height:width is nearest to
//                  p1:p2 (by the factor between the two ratios; on a tie,
//                  fewer columns). Their sizes follow from the codeword
//                  count, which one encode bounds, so one or two encodes
//                  mostly make the symbol, one symbol alive at a time.
// The symbol is never changed behind the caller's back: data that needs more
// rows or columns than fixed, another error-correction level or a bigger
// image than 640 x 640 fails the call.
//
// A Bool of 1 is success, 0 failure; a refused setting keeps the previous
// one. The state and the image are per thread: one symbol at a time on each.
#ifndef AMBREL_PDF417_PDF417ENCODER_H
#define AMBREL_PDF417_PDF417ENCODER_H

#include <cstdint>

namespace com {
namespace veskora {
namespace pdf417 {

typedef int Bool;
typedef unsigned char* PBYTE;

enum DimType {
    fixedDimType = 0,   // rows and columns given
    limitsDimType = 1   // aspect limits given
};

// The output record of the encoder.
struct PS10xxDef {
    int x_dim;  // module width in image dots, 1 or more
};

const uint32_t sd_imageRows = 640;
const uint32_t sd_imageRowBytes = 80;
const uint32_t sd_imageColumns = 8 * sd_imageRowBytes;

extern thread_local PS10xxDef ps1000;
extern thread_local uint8_t image[sd_imageRows * sd_imageRowBytes];
extern thread_local uint16_t image_width;
extern thread_local uint16_t image_height;

// A value other than the two sizings is ignored.
void PDFSetDimType(DimType type);
// Non-zero: the truncated symbol (no right row indicator, a one-module stop).
void PDFTruncate(unsigned char flag);
// rows 0 or 3-90, cols 0 or 1-30, rows x cols at most 928.
Bool PDFSetRowCol(int rows, int cols);
// "p1:p2" with one or two decimal digits each, values 1-99.
Bool PDFSetAspect(const char* str);
// 0-8.
Bool PDFSetECCLevel(int level);
// Row height in module widths, 1-10.
Bool PDFSetModuleAspect(int modaspect);
// Encodes wLength bytes (1 or more) and draws the symbol. On failure image
// is cleared and image_width and image_height are 0.
Bool pdf417_image(PBYTE pbyBuffer, unsigned int wLength);

}  // namespace pdf417
}  // namespace veskora
}  // namespace com

#endif
