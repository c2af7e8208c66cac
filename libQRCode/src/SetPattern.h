// Template and data placement: the unmasked symbol of g_byVersion with every
// codeword in place, in g_sbyCell, and the map of modules that masking
// leaves alone, in g_sbyFunction.
#ifndef VESKORA_QRCODE_SETPATTERN_H
#define VESKORA_QRCODE_SETPATTERN_H

namespace com {
namespace veskora {
namespace qrcode {

// Reads the codewords from g_lpbyCode; after it they are no longer needed.
// The bits of every row beyond the symbol's size are marked as function
// modules, so masking whole bytes keeps them light.
void SetPattern();

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
