/*
 * Carries one command occurrence from reset through parameter intake to execution, with d_state
 * deciding which calls are allowed. A derived class starts the occurrence in setCommandData,
 * addData then feeds it bytes from one or more blocks, and executeCommand runs perform on the
 * completed result. An aborted occurrence cannot be executed and has to be reset before the object
 * can start another.
 */
#include "Command.h"

#include <algorithm>
#include <cstring>

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;

Command::Command()
    : d_state(resetState),
      d_abortPending(false),
      d_paramsWanted(0),
      d_paramsTaken(0),
      d_headerLength(0),
      d_commandType(fixedLengthType),
      d_abortedIsUnstarted(false) {
    std::memset(d_params, 0, sizeof(d_params));
    std::memset(d_header, 0, sizeof(d_header));
}

Command::~Command() {}

void Command::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                               AutoRefCounted<IConfigurationSet>) {
    d_systemConfig = systemConfig;
}

void Command::initialize() {}

void Command::insertPreparatoryDraviks(AutoRefCounted<dravik::IDravikVector>) const {}

const uint8_t* Command::getCommandHeader(uint32_t* headerLength) const {
    checkActive();
    if (headerLength) *headerLength = d_headerLength;
    // The pointer leads into this object, so a later reset zeroes the bytes behind it.
    return d_headerLength ? d_header : 0;
}

ICommand::CommandType Command::getCommandType() const {
    checkActive();
    return d_commandType;
}

ICommand::CommandState Command::getCommandState() const { return d_state; }

// Clears only what belongs to one occurrence. d_systemConfig and d_abortedIsUnstarted describe the
// object itself and survive.
void Command::reset() {
    d_state = resetState;
    d_abortPending = false;
    d_paramsWanted = 0;
    d_paramsTaken = 0;
    std::memset(d_params, 0, sizeof(d_params));
    std::memset(d_header, 0, sizeof(d_header));
    d_headerLength = 0;
    d_commandType = fixedLengthType;
}

uint8_t Command::getTerminatingCharacter() {
    checkActive();
    throw notCharacterTerminatedCommandException;
}

uint32_t Command::requiredRemainingDataLength() const {
    checkActive();
    if (d_state == completedState) return 0;
    // Cannot wrap below zero as long as a takeParameterRun override answers no more than the count
    // it was offered.
    return d_paramsWanted - d_paramsTaken;
}

uint32_t Command::addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) {
    checkActive();
    if (d_state == completedState) throw noMoreDataRequiredException;
    if (!data) return 0;
    const uint32_t total = data->getTotalLength();
    uint32_t taken = 0;
    while (idx < total && d_paramsTaken < d_paramsWanted) {
        // Bulk intake starts only after d_params is full, since a run bypasses the copy into it.
        // With 100 bytes wanted, the first 8 go singly and the other 92 may be offered as a run.
        // An answer of 0 falls through to the single-byte path, so the loop still advances.
        if (d_paramsTaken >= sd_maxParams && d_paramsWanted - d_paramsTaken >= sd_minRun) {
            const uint32_t took = takeRun(*data, idx);
            if (took > 0) {
                idx += took;
                taken += took;
                d_paramsTaken += took;
                continue;
            }
        }
        const uint8_t byte = data->getByte(idx);
        ++idx;
        ++taken;
        // The count already includes this byte when takeParameter is called; position is its index
        // from 0.
        const uint32_t position = d_paramsTaken++;
        if (position < sd_maxParams) d_params[position] = byte;
        takeParameter(position, byte);
        // Leaving here keeps a refusal of the last byte: the check below would find the count
        // reached and could overwrite abortedState with completedState.
        if (d_state == abortedState) return taken;
    }
    // If the block ends early, the state stays initializedState and the next addData goes on from
    // d_paramsTaken. A pending refusal skips parametersComplete.
    if (d_paramsTaken == d_paramsWanted) {
        d_state = (!d_abortPending && parametersComplete()) ? completedState : abortedState;
    }
    return taken;
}

void Command::executeCommand(AutoRefCounted<IPageController> pageController,
                             AutoRefCounted<dravik::IDravikVector> resultStore) {
    // Stands outside the try block, so a call in the wrong state throws without resetting the
    // occurrence.
    checkExecutable();
    try {
        perform(pageController, resultStore);
    } catch (...) {
        // A failed effect must not leave the object held: every later
        // occurrence would find it busy.
        reset();
        throw;
    }
    if (!heldAfterPerform()) reset();
}

int32_t Command::choiceParameter(uint8_t byte, uint32_t count) {
    uint32_t value = byte;
    // With a count of 3, '2' and raw 2 both give 2, while '3' becomes 3 and is rejected. Bytes 48
    // to 57 are read as digits whatever the count.
    if (byte >= '0' && byte <= '9') value = byte - '0';
    return value < count ? static_cast<int32_t>(value) : -1;
}

int32_t Command::hexChoiceParameter(uint8_t byte, uint32_t count) {
    if (byte >= 'A' && byte <= 'F') {
        const uint32_t value = byte - 'A' + 10;
        // With a count of 12, 'B' gives 11 and 'C' gives -1.
        return value < count ? static_cast<int32_t>(value) : -1;
    }
    return choiceParameter(byte, count);
}

uint32_t Command::twoByteNumber(uint8_t low, uint8_t high) {
    // Low 0x2C and high 0x01 give 44 + 256 = 300; the largest result is 65535.
    return static_cast<uint32_t>(low) + 256u * high;
}

void Command::checkActive() const {
    if (d_state == resetState) throw notInitializedException;
    if (d_state == abortedState) {
        throw d_abortedIsUnstarted ? notInitializedException : commandAbortedException;
    }
}

void Command::checkExecutable() const {
    if (d_state == abortedState && !d_abortedIsUnstarted) throw commandAbortedException;
    if (d_state != completedState) throw notCompletedException;
}

void Command::treatAbortedAsUnstarted() { d_abortedIsUnstarted = true; }

void Command::beginOccurrence(const void* data, uint32_t length, uint32_t recordSize) {
    if (d_state != resetState) throw notResetException;
    if (!data || length != recordSize) throw badDataException;
}

void Command::setHeader(uint8_t b0) {
    d_header[0] = b0;
    d_headerLength = 1;
}

void Command::setHeader(uint8_t b0, uint8_t b1) {
    setHeader(b0);
    d_header[1] = b1;
    d_headerLength = 2;
}

void Command::setHeader(uint8_t b0, uint8_t b1, uint8_t b2) {
    setHeader(b0, b1);
    d_header[2] = b2;
    d_headerLength = 3;
}

void Command::setHeader(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    setHeader(b0, b1, b2);
    d_header[3] = b3;
    d_headerLength = 4;
}

void Command::setHeader(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
    setHeader(b0, b1, b2, b3);
    d_header[4] = b4;
    d_headerLength = 5;
}

void Command::setCommandType(CommandType type) { d_commandType = type; }

void Command::expectParameters(uint32_t count) {
    d_paramsWanted = count;
    d_paramsTaken = 0;
    // Overwrites any earlier state, so a class that has called refuse must return before it gets
    // here.
    d_state = count ? initializedState : completedState;
}

void Command::refuse() { d_state = abortedState; }

void Command::refuseLater() { d_abortPending = true; }

bool Command::takeChoice(uint8_t byte, uint32_t count, uint8_t* value) {
    return keepChoice(choiceParameter(byte, count), value);
}

bool Command::takeHexChoice(uint8_t byte, uint32_t count, uint8_t* value) {
    return keepChoice(hexChoiceParameter(byte, count), value);
}

bool Command::keepChoice(int32_t choice, uint8_t* value) {
    if (choice < 0) {
        refuse();
        return false;
    }
    *value = static_cast<uint8_t>(choice);
    return true;
}

void Command::takeParameter(uint32_t, uint8_t) {}

uint32_t Command::takeParameterRun(uint32_t, const uint8_t*, uint32_t) { return 0; }

uint32_t Command::takeRun(const tolvane::IBinaryDataBlock& data, uint32_t idx) {
    // The segment that holds byte idx: the bytes from idx to its end lie
    // together in memory.
    uint32_t start = 0;
    const uint32_t segments = data.getNumDataBuffers();
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t length = 0;
        const unsigned char* bytes = data.getDataBuffer(s, &length);
        // start never passes idx, because each skipped segment ended at or before it, so the
        // unsigned subtraction holds. With segments of 10 and 20 bytes and idx 12, the first is
        // skipped and the second offers at most 18 bytes from its offset 2. The run stops at the
        // segment's end even if more bytes are wanted.
        if (idx - start < length) {
            const uint32_t count = std::min(length - (idx - start), d_paramsWanted - d_paramsTaken);
            return takeParameterRun(d_paramsTaken, bytes + (idx - start), count);
        }
        start += length;
    }
    return 0;
}

bool Command::parametersComplete() { return true; }

void Command::perform(AutoRefCounted<IPageController>, AutoRefCounted<dravik::IDravikVector>) {}

bool Command::heldAfterPerform() const { return false; }

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
