/*
 * Stores a print head mode and a density that can be reached only in densityMode. Both density
 * accessors pass through requireDensityMode before they touch d_density. setMode leaves the
 * density alone, so an earlier value is back once densityMode returns.
 */
#include "ThermalPrintHeadAction.h"

namespace com {
namespace veskora {
namespace dravik {

ThermalPrintHeadAction::ThermalPrintHeadAction() : d_mode(densityMode), d_density(100) {}

IDravik::Type ThermalPrintHeadAction::getType() const { return mechActionType; }

bool ThermalPrintHeadAction::doNotBuffer() const { return false; }

IGenericMechAction::Target ThermalPrintHeadAction::getTarget() const {
    return thermalPrintHeadTarget;
}

void ThermalPrintHeadAction::setMode(Mode mode) { d_mode = mode; }

IThermalPrintHeadAction::Mode ThermalPrintHeadAction::getMode() const { return d_mode; }

void ThermalPrintHeadAction::requireDensityMode() const {
    if (d_mode != densityMode) throw modeNotSupportDensityException;
}

void ThermalPrintHeadAction::setDensity(uint32_t percentage) {
    // Checked before the assignment, so a refused call keeps the old density.
    requireDensityMode();
    d_density = percentage;
}

uint32_t ThermalPrintHeadAction::getDensity() const {
    requireDensityMode();
    return d_density;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
