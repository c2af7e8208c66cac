/*
 * Clears both module maps and hands the placement to the routine of the record's model.
 */
#include "SetPattern.h"

#include <cstring>

#include "FunctionPatterns.h"
#include "Model1Pattern.h"
#include "Model2Pattern.h"
#include "QrMatrix.h"
#include "QrState.h"

namespace com {
namespace veskora {
namespace qrcode {

void SetPattern() {
    const int size = g_bySize;
    std::memset(g_sbyCell, 0, sizeof g_sbyCell);
    std::memset(g_sbyFunction, 0, sizeof g_sbyFunction);
    // Has to follow the clearing, which would wipe these marks, and precede masking, which relies
    // on them.
    ReserveModules(0, size, size, 8 * kMatrixRowBytes - size);
    if (g_lpQrCode->byModel == model1Model)
        SetModel1Pattern();
    else
        SetModel2Pattern();
}

}  // namespace qrcode
}  // namespace veskora
}  // namespace com
