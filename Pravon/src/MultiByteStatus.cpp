/*
 * Answers questions about a status reply from fixed tables: one maps the header byte to the
 * reply's length, the other maps single bits to sensor names. translateResponse() gets the length
 * through getCompleteResponseLength(), rejects replies that are short or malformed, and then
 * builds a sensor vector from the bit table for the schema to turn into output. Schema exceptions
 * are mapped to the exceptions of the status interface on the way out.
 */
#include "MultiByteStatus.h"

#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/ISensorVector.h>

namespace com {
namespace veskora {
namespace pravon {

using dravik::IStatusSchema;

namespace {

const unsigned char kRequest[] = {0x1b, 0x06, 0x01};
// Equals the shortest length in kHeaderLengths, so a caller that reads this much first does not
// ask for more than the shortest reply holds.
const size_t kMinimumResponseLength = 7;

// Bits that are never set in a status byte of a well-formed reply.
const unsigned char kReservedBits = 0x91;

// The length is that of the whole reply, header included: a reply that starts with 0x21 has 8
// bytes.
struct HeaderLength {
    unsigned char header;
    size_t length;
};

const HeaderLength kHeaderLengths[] = {
    {0x0f, 7},  {0x21, 8},  {0x23, 9},  {0x25, 10}, {0x27, 11},
    {0x29, 12}, {0x2b, 13}, {0x2d, 14}, {0x2f, 15},
};

// byteIndex counts from the header at 0, and a set bit makes the sensor true. A byte 2 of 0x28,
// for example, turns on both "coverOpen" (0x20) and "offline" (0x08).
struct SensorBit {
    size_t byteIndex;
    unsigned char mask;
    const char* id;
};

// In the order in which the sensors go into the sensor vector.
const SensorBit kSensorBits[] = {
    {2, 0x20, "coverOpen"},
    {2, 0x08, "offline"},
    {2, 0x04, "peripheralSwitchClosed"},
    {2, 0x02, "etb command exectued"},
    {3, 0x40, "headOverTemp"},
    {3, 0x20, "unrecoverableError"},
    {3, 0x08, "autocutterError"},
    {3, 0x04, "mechanicalError"},
    {4, 0x40, "overrunError"},
    {4, 0x20, "pageModeCommandError"},
    {4, 0x08, "blackMarkError"},
    {4, 0x04, "presenterPaperJamError"},
    {5, 0x08, "paperEmpty"},
    {5, 0x04, "paperNearEndInner"},
    {7, 0x40, "printCounterBit4"},
    {7, 0x20, "printCounterBit3"},
    {7, 0x08, "printCounterBit2"},
    {7, 0x04, "printCounterBit1"},
    {7, 0x02, "printCounterBit0"},
};

}  // namespace

AutoRefCounted<hurvel::ITargetStatus> MultiByteStatus::create(
    AutoRefCounted<IStatusSchema> statusSchema) {
    return AutoRefCounted<hurvel::ITargetStatus>(new MultiByteStatus(statusSchema));
}

MultiByteStatus::MultiByteStatus(AutoRefCounted<IStatusSchema> statusSchema)
    : d_statusSchema(statusSchema) {}

MultiByteStatus::~MultiByteStatus() {}

hurvel::IHurvel::Type MultiByteStatus::getType() const { return statusActionType; }

IStatusSchema::SupportStatusCommandType MultiByteStatus::getStatusCommandType() const {
    return d_statusSchema->getStatusCommandType();
}

const unsigned char* MultiByteStatus::getRequestCmd(size_t* length) const {
    // length may be null. The returned bytes are static, so the caller must not free them.
    if (length) *length = sizeof kRequest;
    return kRequest;
}

size_t MultiByteStatus::getMinimumResponseLength() const { return kMinimumResponseLength; }

size_t MultiByteStatus::getCompleteResponseLength(const unsigned char* minimumResponse,
                                                  size_t responseLength) const {
    // The checks run in this order so that the header byte is read only from a buffer known to be
    // present and long enough.
    if (!minimumResponse) throw invalidResponseBufferException;
    if (responseLength < getMinimumResponseLength()) throw responseTooSmallException;
    for (const HeaderLength& entry : kHeaderLengths) {
        if (entry.header == minimumResponse[0]) return entry.length;
    }
    throw badResponseFormatException;
}

bool MultiByteStatus::isTranslatedStatusFixedLength() const {
    return d_statusSchema->isStatusFixedLength();
}

size_t MultiByteStatus::getTranslatedStatusLength() const {
    try {
        return d_statusSchema->getStatusLength();
    } catch (IStatusSchema::StatusSchemaException e) {
        // Only this schema error has a counterpart here; any other one reads as a length of 0.
        if (e == IStatusSchema::statusNotFixedLengthException) {
            throw translatedStatusNotFixedLengthException;
        }
        return 0;
    }
}

void MultiByteStatus::translateResponse(const unsigned char* response, size_t responseLength,
                                        unsigned char* out, size_t outLength,
                                        size_t* reqLength) const {
    if (!reqLength) throw invalidReqLengthBufferException;
    *reqLength = getCompleteResponseLength(response, responseLength);
    // The header may announce more than was passed in: 0x25 means 10 bytes, so with 8 given the
    // call throws and leaves 10 in *reqLength.
    if (*reqLength > responseLength) throw responseTooSmallException;
    // Starts at 2 because the header is not a status byte: 0x21, a valid header, has bit 0x01 set,
    // which is among the reserved ones.
    for (size_t i = 2; i < responseLength; ++i) {
        if (response[i] & kReservedBits) throw badResponseFormatException;
    }

    const dravik::IDravikFactory* factory = getDravikFactory();
    AutoRefCounted<dravik::ISensorVector> sensors = factory->createSensorVector();
    for (const SensorBit& bit : kSensorBits) {
        // A 7-byte reply ends at index 6, so the five print counter sensors in byte 7 are left out
        // of the vector and not reported as false.
        if (responseLength <= bit.byteIndex) continue;
        factory->createSensor(bit.id, (response[bit.byteIndex] & bit.mask) != 0, sensors);
    }

    try {
        d_statusSchema->executeSchema(const_pointer_cast<const dravik::ISensorVector>(sensors),
                                      out, outLength, reqLength);
    } catch (IStatusSchema::StatusSchemaException e) {
        // Any other schema failure ends the call quietly; with a null output
        // buffer the caller has measured the length it needs.
        if (e == IStatusSchema::outBufferTooSmallException) throw outBufferTooSmallException;
    }
}

}  // namespace pravon
}  // namespace veskora
}  // namespace com
