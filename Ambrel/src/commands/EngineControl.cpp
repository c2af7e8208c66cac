/*
 * Turns print density and speed into actions appended to the result store. An occurrence runs from
 * setCommandData, which picks the command, through takeParameter, which keeps a table index, to
 * perform, which looks the value up. Separately, initialize reads the configured defaults and
 * insertPreparatoryDraviks emits them, so it reflects the configuration only after initialize has
 * run. Both paths share appendDensity and appendSpeed.
 */
#include "EngineControl.h"

#include <string>

#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IDravik;
using dravik::IPaperFeedMotorAction;
using dravik::IThermalPrintHeadAction;

// One factory pointer, fetched during static initialisation and shared by every instance.
const dravik::IDravikFactory* EngineControl::sd_dravikFactory = getDravikFactory();

namespace {

// Density percent by the parameter of ESC RS d.
const uint32_t kDensities[] = {130, 120, 110, 100, 90, 80, 70};
// Bounds both the parameter check and the search for the configured default, so a new table entry
// extends both.
const uint32_t kNumDensities = sizeof(kDensities) / sizeof(kDensities[0]);

// Speed by the parameter of ESC RS r; also by the default's letter.
const uint32_t kSpeeds[] = {100, 60, 50};
// Parallel to kSpeeds and kSpeedNames: index 1 is 60, 'm' and "middle". The three must keep equal
// length and order, since kNumSpeeds counts kSpeeds alone.
const uint8_t kSpeedLetters[] = {'h', 'm', 'l'};
const char* const kSpeedNames[] = {"high", "middle", "low"};
const uint32_t kNumSpeeds = sizeof(kSpeeds) / sizeof(kSpeeds[0]);

const uint32_t kDefaultDensity = 100;

// An unknown letter gives 100, the high speed; 'm' matches at index 1 and gives 60.
uint32_t speedOfLetter(uint8_t letter) {
    for (uint32_t i = 0; i < kNumSpeeds; ++i) {
        if (kSpeedLetters[i] == letter) return kSpeeds[i];
    }
    return kSpeeds[0];
}

}  // namespace

EngineControl::EngineControl()
    : d_defaultPrintDensity(kDefaultDensity),
      d_defaultPrintSpeed(kSpeedLetters[0]),
      d_command(0),
      d_density(0),
      d_speed(0) {
    reset();
}

EngineControl::~EngineControl() {}

void EngineControl::initialize() {
    std::string text;
    // Restoring the built-in value first keeps an earlier configuration's default from surviving
    // when the setting is absent or matches no entry.
    d_defaultPrintDensity = kDefaultDensity;
    if (SettingAccess::readText(d_systemConfig, "Ambrel/Defaults/Print Density", &text)) {
        for (uint32_t i = 0; i < kNumDensities; ++i) {
            // The text must match exactly: "110%" selects 110, "110 %" selects nothing.
            if (text == std::to_string(kDensities[i]) + "%") d_defaultPrintDensity = kDensities[i];
        }
    }
    d_defaultPrintSpeed = kSpeedLetters[0];
    if (SettingAccess::readText(d_systemConfig, "Ambrel/Defaults/Print Speed", &text)) {
        for (uint32_t i = 0; i < kNumSpeeds; ++i) {
            if (text == kSpeedNames[i]) d_defaultPrintSpeed = kSpeedLetters[i];
        }
    }
}

void EngineControl::insertPreparatoryDraviks(
    AutoRefCounted<dravik::IDravikVector> resultStore) const {
    AutoRefCounted<IThermalPrintHeadAction> mono = sd_dravikFactory->createThermalPrintHeadAction();
    mono->setMode(IThermalPrintHeadAction::monoColorMode);
    resultStore->putLast(static_pointer_cast<IDravik>(mono));
    appendDensity(d_defaultPrintDensity, resultStore);
    appendSpeed(speedOfLetter(d_defaultPrintSpeed), resultStore);
}

void EngineControl::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    if (d_command != 'd' && d_command != 'r') {
        refuse();
        return;
    }
    setHeader(0x1B, 0x1E, d_command);
    setCommandType(parameterType);
    expectParameters(1);
}

void EngineControl::takeParameter(uint32_t, uint8_t byte) {
    if (d_command == 'd') {
        // Keeps the index, not the percentage: byte 6 or '6' is stored as 6, and perform reads
        // kDensities[6], which is 70.
        takeChoice(byte, kNumDensities, &d_density);
    } else {
        takeChoice(byte, kNumSpeeds, &d_speed);
    }
}

void EngineControl::perform(AutoRefCounted<IPageController>,
                            AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (d_command == 'd') {
        appendDensity(kDensities[d_density], resultStore);
    } else {
        appendSpeed(kSpeeds[d_speed], resultStore);
    }
}

void EngineControl::appendDensity(uint32_t percent,
                                  const AutoRefCounted<dravik::IDravikVector>& store) const {
    AutoRefCounted<IThermalPrintHeadAction> head = sd_dravikFactory->createThermalPrintHeadAction();
    head->setDensity(percent);
    store->putLast(static_pointer_cast<IDravik>(head));
}

void EngineControl::appendSpeed(uint32_t speed,
                                const AutoRefCounted<dravik::IDravikVector>& store) const {
    AutoRefCounted<IPaperFeedMotorAction> motor = sd_dravikFactory->createPaperFeedMotorAction();
    motor->setMotorAction(IPaperFeedMotorAction::setSpeedMotorAction);
    motor->setSpeed(speed);
    store->putLast(static_pointer_cast<IDravik>(motor));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
