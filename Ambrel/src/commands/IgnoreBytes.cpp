/*
 * Counts off input bytes that are to have no effect, keeping its own progress in an addData that
 * replaces the base class's. setCommandData selects one of three forms, and addData consumes bytes
 * block by block until the count runs out or the terminator is seen. The command form first reads
 * its two count bytes, then turns into the counting form, so d_ignoreType can change during an
 * occurrence.
 */
#include "IgnoreBytes.h"

namespace com {
namespace veskora {
namespace ambrel {

IgnoreBytes::IgnoreBytes()
    : d_ignoreType(countingIgnoreType),
      d_paramN1Received(false),
      d_ignoreCount(0),
      d_terminatingCharacter(0),
      d_terminated(false) {
    treatAbortedAsUnstarted();
}

IgnoreBytes::~IgnoreBytes() {}

// The command form answers parameterType only until its count is read; after that addData has made
// it variableLengthType.
ICommand::CommandType IgnoreBytes::getCommandType() const {
    checkActive();
    switch (d_ignoreType) {
        case commandIgnoreType:
            return parameterType;
        case characterTerminatedIgnoreType:
            return characterTerminatedType;
        default:
            return variableLengthType;
    }
}

void IgnoreBytes::reset() {
    Command::reset();
    d_paramN1Received = false;
    d_ignoreCount = 0;
    d_terminatingCharacter = 0;
    d_terminated = false;
}

void IgnoreBytes::setCommandData(const void* data, uint32_t length) {
    if (d_state != resetState) throw notResetException;
    if (!data || length < sizeof(InitializeData)) throw badDataException;
    const InitializeData* record = static_cast<const InitializeData*>(data);
    const IgnoreType type = record->d_ignoreType;
    // The checks precede the first assignment, so a rejected record leaves the object in
    // resetState, ready for another.
    if (type != commandIgnoreType && type != countingIgnoreType &&
        type != characterTerminatedIgnoreType) {
        throw badDataException;
    }
    d_ignoreType = type;
    d_ignoreCount = record->d_ignoreCount;
    d_terminatingCharacter = record->d_terminatingCharacter;
    if (type == commandIgnoreType) {
        // The count is assembled from the two parameter bytes.
        d_ignoreCount = 0;
        setHeader(0x1B, 0x1D, 0x18);
    }
    // A count of 0 needs no data and completes at once; addData would then throw.
    d_state = (type == countingIgnoreType && d_ignoreCount == 0) ? completedState
                                                                  : initializedState;
}

uint8_t IgnoreBytes::getTerminatingCharacter() {
    checkActive();
    if (d_ignoreType != characterTerminatedIgnoreType) {
        throw notCharacterTerminatedCommandException;
    }
    return d_terminatingCharacter;
}

uint32_t IgnoreBytes::requiredRemainingDataLength() const {
    checkActive();
    if (d_state == completedState) return 0;
    switch (d_ignoreType) {
        case characterTerminatedIgnoreType:
            return sd_openLength;
        case commandIgnoreType:
            // Covers the count bytes only, as the length to skip is not known before both are
            // read.
            return d_paramN1Received ? 1 : 2;
        default:
            return d_ignoreCount;
    }
}

uint32_t IgnoreBytes::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (!data) return 0;
    const uint32_t total = data->getTotalLength();
    // An idx at or past the end gives 0 instead of wrapping round.
    uint32_t available = idx < total ? total - idx : 0;
    uint32_t taken = 0;

    if (d_ignoreType == commandIgnoreType) {
        if (available > 0 && !d_paramN1Received) {
            d_ignoreCount = data->getByte(idx + taken);
            d_paramN1Received = true;
            ++taken;
            --available;
        }
        // n1 may have come in an earlier block. Bytes 03 01 give 3 + 256 = 259 bytes to skip.
        if (available > 0 && d_paramN1Received) {
            d_ignoreCount += 256u * data->getByte(idx + taken);
            ++taken;
            --available;
            // Lets the counting code below go on with the rest of this same block.
            d_ignoreType = countingIgnoreType;
            if (d_ignoreCount == 0) {
                d_state = completedState;
                return taken;
            }
        }
        if (d_ignoreType == commandIgnoreType) return taken;  // a count byte is still to come
    }

    if (d_ignoreType == characterTerminatedIgnoreType) {
        while (available > 0) {
            // Returning before the increment keeps the terminator out of the answered count.
            if (data->getByte(idx + taken) == d_terminatingCharacter) {
                d_terminated = true;
                d_state = completedState;
                return taken;
            }
            ++taken;
            --available;
        }
        return taken;
    }

    // With 10 to skip and 4 available, 6 remain and the state stays initializedState; a count
    // equal to available falls through and completes.
    if (d_ignoreCount > available) {
        d_ignoreCount -= available;
        return taken + available;
    }
    taken += d_ignoreCount;
    d_ignoreCount = 0;
    d_state = completedState;
    return taken;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
