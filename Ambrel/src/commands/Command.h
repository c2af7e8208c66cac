// The base of every command class: reference count, command state, the state
// checks, the introducer header and the parameter conventions in one place.
//
// State checks: resetState -> notInitializedException, abortedState ->
// commandAbortedException (checkActive); executeCommand needs completedState.
// A class starts an occurrence in setCommandData with beginOccurrence (which
// throws notResetException / badDataException), names its header and type,
// and either completes at once or calls expectParameters(n): the base then
// takes exactly n bytes, one takeParameter call each, across input blocks,
// and after the last one completes the command when parametersComplete()
// agrees and no refusal is pending. A class refuses a byte with refuse() (the
// command ends at that byte) or refuseLater() (the remaining bytes are still
// taken, then the command ends aborted). executeCommand checks the state,
// calls perform and resets, also when perform throws (then the error passes
// on), so that a failed effect never leaves the object held. A renderable
// that perform hands to the page controller answers true from
// heldAfterPerform: it stays completed until it is drawn, which resets it;
// it overrides addRef and release to forward to this base.
#ifndef AMBREL_COMMANDS_COMMAND_H
#define AMBREL_COMMANDS_COMMAND_H

#include <veskora/CountedObject.h>
#include <cstdint>
#include <string>

#include "ICommand.h"

namespace com {
namespace veskora {
namespace ambrel {

class Command : public CountedObject<ICommand> {
public:
    // requiredRemainingDataLength while the count is still open.
    static const uint32_t sd_openLength = 0xFFFFFFFFu;
    // Parameter bytes kept in d_params; later ones reach takeParameter only.
    static const uint32_t sd_maxParams = 8;

    // Keeps the system set in d_systemConfig, for initialize to read.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    void initialize() override;
    void insertPreparatoryDraviks(AutoRefCounted<dravik::IDravikVector> resultStore) const override;

    const uint8_t* getCommandHeader(uint32_t* headerLength) const override;
    CommandType getCommandType() const override;
    CommandState getCommandState() const override;
    // getCommandState without the virtual call, for the parser's own objects.
    CommandState state() const { return d_state; }
    // Back to resetState with every field of the occurrence cleared; a class
    // with fields of its own overrides it and calls this one.
    void reset() override;
    uint8_t getTerminatingCharacter() override;
    uint32_t requiredRemainingDataLength() const override;
    uint32_t addData(AutoRefCounted<tolvane::IBinaryDataBlock> data, uint32_t idx) override;
    void executeCommand(AutoRefCounted<IPageController> pageController,
                        AutoRefCounted<dravik::IDravikVector> resultStore) override;

    virtual ~Command();

    // A one-byte choice among count numbered values: the raw value n or the
    // digit '0'+n (n up to 9). Answers n, or -1 when the byte is not accepted.
    static int32_t choiceParameter(uint8_t byte, uint32_t count);
    // As choiceParameter, with 'A' to 'F' also giving 10 to 15.
    static int32_t hexChoiceParameter(uint8_t byte, uint32_t count);
    // A two-byte number, low byte first.
    static uint32_t twoByteNumber(uint8_t low, uint8_t high);

protected:
    Command();

    // resetState -> notInitializedException; abortedState -> commandAbortedException.
    void checkActive() const;
    // abortedState -> commandAbortedException; otherwise not completed -> notCompletedException.
    void checkExecutable() const;
    // For a class that treats an aborted occurrence as never started, called
    // by its constructor: in abortedState checkActive then throws
    // notInitializedException and checkExecutable notCompletedException.
    void treatAbortedAsUnstarted();
    // Not resetState -> notResetException; null data or length other than
    // recordSize -> badDataException.
    void beginOccurrence(const void* data, uint32_t length, uint32_t recordSize);

    void setHeader(uint8_t b0);
    void setHeader(uint8_t b0, uint8_t b1);
    void setHeader(uint8_t b0, uint8_t b1, uint8_t b2);
    void setHeader(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
    void setHeader(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);
    void setCommandType(CommandType type);

    // Wants count parameter bytes (initializedState), or completes at once for 0.
    void expectParameters(uint32_t count);
    // Ends the occurrence in abortedState at the byte just taken.
    void refuse();
    // Goes on taking the wanted bytes, then ends in abortedState.
    void refuseLater();
    // The choiceParameter of byte into value; a byte that is not accepted is
    // refused, leaves value untouched and answers false.
    bool takeChoice(uint8_t byte, uint32_t count, uint8_t* value);
    // As takeChoice, with hexChoiceParameter.
    bool takeHexChoice(uint8_t byte, uint32_t count, uint8_t* value);

    // One parameter byte at position (0 = the first after the header), already
    // kept in d_params when position < sd_maxParams; a class may check it and
    // refuse. The default accepts it.
    virtual void takeParameter(uint32_t position, uint8_t byte);
    // The count parameter bytes from position on (all at or past
    // sd_maxParams) at once, as takeParameter would take them one by one,
    // for a class whose long data is never refused; answers the bytes taken.
    // The default takes none, so they go to takeParameter.
    virtual uint32_t takeParameterRun(uint32_t position, const uint8_t* bytes, uint32_t count);
    // Called once the last wanted byte is taken: false aborts the command.
    virtual bool parametersComplete();
    // The effect of a completed occurrence; the default does nothing.
    virtual void perform(AutoRefCounted<IPageController> pageController,
                         AutoRefCounted<dravik::IDravikVector> resultStore);
    // True when a perform that returns leaves the object to be reset by
    // someone else (the drawing of a renderable); the default is false.
    virtual bool heldAfterPerform() const;

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    CommandState d_state;
    bool d_abortPending;
    uint32_t d_paramsWanted;
    uint32_t d_paramsTaken;
    uint8_t d_params[sd_maxParams];

private:
    Command(const Command&);
    Command& operator=(const Command&);

    // Keeps choice in value, or refuses when it is -1.
    bool keepChoice(int32_t choice, uint8_t* value);
    // Offers the wanted bytes of data's segment at idx to takeParameterRun;
    // the bytes taken.
    uint32_t takeRun(const tolvane::IBinaryDataBlock& data, uint32_t idx);

    // Runs shorter than this go byte by byte: finding the segment costs more.
    static const uint32_t sd_minRun = 64;

    uint8_t d_header[5];
    uint32_t d_headerLength;
    CommandType d_commandType;
    bool d_abortedIsUnstarted;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
