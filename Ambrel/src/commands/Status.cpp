/*
 * Answers a status request by choosing one of three schema texts and appending it to the result
 * store as an action. setCommandData fixes the header from the command byte, and perform uses the
 * same byte to pick the text. No status byte is computed here.
 */
#include "Status.h"

#include <string>

#include "StatusSchemas.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IStatusSchema;

// Fetched once during static initialisation and shared by all Status objects.
const dravik::IDravikFactory* Status::sd_dravikFactory = getDravikFactory();

namespace {
const uint8_t kEot = 0x04;
const uint8_t kEnq = 0x05;
const uint8_t kEscAckSoh = 0x01;
}  // namespace

Status::Status() : d_command(0) {}

Status::~Status() {}

void Status::initialize() { reset(); }

void Status::reset() {
    Command::reset();
    d_command = 0;
}

void Status::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    d_command = static_cast<const InitializeData*>(data)->d_command;
    // Set ahead of the switch, so it holds for a refused byte too.
    setCommandType(fixedLengthType);
    switch (d_command) {
        case kEot:
        case kEnq:
            setHeader(d_command);
            expectParameters(0);
            break;
        case kEscAckSoh:
            setHeader(0x1B, 0x06, 0x01);
            expectParameters(0);
            break;
        default:
            refuse();
            break;
    }
}

void Status::perform(AutoRefCounted<IPageController>,
                     AutoRefCounted<dravik::IDravikVector> resultStore) {
    AutoRefCounted<IStatusSchema> schema = sd_dravikFactory->createStatusSchemaAction();
    switch (d_command) {
        // This request sets no command kind on the action; only ENQ and EOT do.
        case kEscAckSoh:
            schema->setSchema(std::string(StatusSchemas::sd_multiByteSchema));
            break;
        case kEnq:
            schema->setSchema(std::string(StatusSchemas::sd_enqSchema));
            schema->setStatusCommandType(IStatusSchema::EnqCmdType);
            break;
        // Stands for EOT, since setCommandData refuses bytes other than the three known ones.
        default:
            schema->setSchema(std::string(StatusSchemas::sd_eotSchema));
            schema->setStatusCommandType(IStatusSchema::EotCmdType);
            break;
    }
    resultStore->putLast(static_pointer_cast<dravik::IDravik>(schema));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
