// Penalty scores of a masked symbol, lower is better.
#ifndef VESKORA_QRCODE_PATTERNSCORE_H
#define VESKORA_QRCODE_PATTERNSCORE_H

#include <cstdint>

#include "QrMatrix.h"

namespace com {
namespace veskora {
namespace qrcode {

// 3 points for every 2 x 2 square of one colour; squares may overlap.
uint32_t CheckPatternEasy(const QrMatrix& matrix, int size);

// Runs of one colour in every row and then every column, counted from a dark
// run (a line that starts light scores nothing here): a run of 5 or more adds
// its length - 2, a dark run n followed by runs n, 3n, n, n adds 40. Then
// 2 x |k - 50| for k the percentage of dark modules (rounded down).
uint32_t CheckPatternHard(const QrMatrix& matrix, int size);

}  // namespace qrcode
}  // namespace veskora
}  // namespace com

#endif
