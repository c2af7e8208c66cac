// The command objects on their own: life cycle, state checks, parameter
// rules, and their effect on the page controller's records.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Character.h"
#include "CharacterMagnifier.h"
#include "CharacterModifier.h"
#include "CharacterSpacer.h"
#include "IgnoreBytes.h"
#include "Initializer.h"
#include "LF.h"
#include "PageController.h"
#include "interp_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using com::veskora::dravik::IDravikVector;
using com::veskora::tolvane::IBinaryDataBlock;
using interp::block;
using interp::Rig;

namespace {

// The values go into the record unchecked, so a test can also build one that the command has to
// refuse, such as a type of 7.
IgnoreBytes::InitializeData ignoreRecord(IgnoreBytes::IgnoreType type, uint32_t count,
                                         uint8_t terminator = 0) {
    IgnoreBytes::InitializeData record;
    record.d_ignoreType = type;
    record.d_ignoreCount = count;
    record.d_terminatingCharacter = terminator;
    return record;
}

// Both refusals come from the state check, and they carry different codes: asking for the header
// gives notInitializedException, executing gives notCompletedException. The controller and vector
// can be null here because the command is expected to throw before it needs them.
TEST(InterpCommandTest, NewObjectRefusesEverythingButAStart) {
    AutoRefCounted<ICommand> lf(new LF);
    EXPECT_EQ(ICommand::resetState, lf->getCommandState());
    uint32_t length = 0;
    EXPECT_THROW(lf->getCommandHeader(&length), ICommand::CommandException);
    // EXPECT_THROW checks just the type of the exception, so the call is made again to read its
    // code. This also shows that a refused call leaves the object refusing in the same way.
    try {
        lf->getCommandHeader(&length);
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notInitializedException, e);
    }
    try {
        lf->executeCommand(AutoRefCounted<IPageController>(), AutoRefCounted<IDravikVector>());
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCompletedException, e);
    }
}

// With no parameters to wait for, setCommandData alone takes the object from reset to completed,
// and the record's 0x0A comes back as a one-byte header. From there, more data, a question about a
// terminator and a second start are each refused with a code of their own.
TEST(InterpCommandTest, ParameterlessCommandCompletesAtStart) {
    AutoRefCounted<ICommand> lf(new LF);
    LF::InitializeData record = {0x0A};
    lf->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::completedState, lf->getCommandState());
    EXPECT_EQ(0u, lf->requiredRemainingDataLength());
    uint32_t length = 0;
    const uint8_t* header = lf->getCommandHeader(&length);
    ASSERT_EQ(1u, length);
    EXPECT_EQ(0x0A, header[0]);
    EXPECT_EQ(ICommand::fixedLengthType, lf->getCommandType());
    try {
        lf->addData(block("x"), 0);
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::noMoreDataRequiredException, e);
    }
    try {
        lf->getTerminatingCharacter();
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCharacterTerminatedCommandException, e);
    }
    // A completed object has to be executed or reset before it takes another record. Starting it
    // twice would otherwise lose the pending occurrence without notice.
    try {
        lf->setCommandData(&record, sizeof(record));
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notResetException, e);
    }
}

// Two kinds of failure are kept apart. A null or wrongly sized record throws and leaves the object
// reset, while a well-formed record with an unknown command byte is accepted without a throw and
// puts the object in abortedState.
TEST(InterpCommandTest, BadRecordsAndUnknownCommands) {
    AutoRefCounted<ICommand> lf(new LF);
    LF::InitializeData record = {0x0A};
    EXPECT_THROW(lf->setCommandData(0, sizeof(record)), ICommand::CommandException);
    EXPECT_THROW(lf->setCommandData(&record, 2), ICommand::CommandException);
    EXPECT_EQ(ICommand::resetState, lf->getCommandState());
    record.d_command = 0x0B;
    lf->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::abortedState, lf->getCommandState());
    // Once aborted, queries and execution both report commandAbortedException, not the codes for a
    // new or incomplete object.
    try {
        lf->requiredRemainingDataLength();
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::commandAbortedException, e);
    }
    try {
        lf->executeCommand(AutoRefCounted<IPageController>(), AutoRefCounted<IDravikVector>());
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::commandAbortedException, e);
    }
    // An aborted object is not lost: reset() brings it back to the state in which it can be
    // started again.
    lf->reset();
    EXPECT_EQ(ICommand::resetState, lf->getCommandState());

    AutoRefCounted<ICommand> ignore(new IgnoreBytes);
    EXPECT_THROW(ignore->setCommandData(0, 0), ICommand::CommandException);
    // An ignore type outside the enumeration throws at the start, unlike the unknown LF byte
    // above, which aborts.
    IgnoreBytes::InitializeData bad = ignoreRecord(static_cast<IgnoreBytes::IgnoreType>(7), 1);
    EXPECT_THROW(ignore->setCommandData(&bad, sizeof(bad)), ICommand::CommandException);

    // The test puts no command bytes in this record, yet the header must still come out as the two
    // bytes 0x1B 0x40.
    Initializer::InitializeData empty;
    AutoRefCounted<ICommand> init(new Initializer);
    init->setCommandData(&empty, sizeof(empty));
    uint32_t length = 0;
    const uint8_t* header = init->getCommandHeader(&length);
    ASSERT_EQ(2u, length);
    EXPECT_EQ(0x1B, header[0]);
    EXPECT_EQ(0x40, header[1]);
}

// addData takes a block and an offset and returns how many bytes it used from there. The command
// counts down from 2 across separate blocks and completes on the second parameter, so a caller
// must carry on from the returned count, not from the block's end.
TEST(InterpCommandTest, ParametersOneBytePerBlock) {
    AutoRefCounted<ICommand> magnifier(new CharacterMagnifier);
    CharacterMagnifier::InitializeData record = {true, 'i'};
    magnifier->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::initializedState, magnifier->getCommandState());
    EXPECT_EQ(2u, magnifier->requiredRemainingDataLength());
    EXPECT_EQ(1u, magnifier->addData(block("\x01"), 0));
    EXPECT_EQ(ICommand::initializedState, magnifier->getCommandState());
    EXPECT_EQ(1u, magnifier->requiredRemainingDataLength());
    EXPECT_EQ(0u, magnifier->addData(block("\x01"), 1));  // nothing left in that block
    // One byte is still wanted, so 0x02 is taken and "AB" stays for whatever follows. The literal
    // is split because a hex escape runs on through every hex digit, and A and B are hex digits.
    EXPECT_EQ(1u, magnifier->addData(block("\x02" "AB"), 0));
    EXPECT_EQ(ICommand::completedState, magnifier->getCommandState());
    EXPECT_EQ(0u, magnifier->requiredRemainingDataLength());
}

TEST(InterpCommandTest, IgnoreBytesForms) {
    AutoRefCounted<ICommand> ignore(new IgnoreBytes);

    // Skip 0 is complete at once and does nothing when executed.
    IgnoreBytes::InitializeData record = ignoreRecord(IgnoreBytes::countingIgnoreType, 0);
    ignore->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::completedState, ignore->getCommandState());
    AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
    // Executing returns the object to resetState, which is why the next record can be set without
    // a call to reset().
    ignore->executeCommand(AutoRefCounted<IPageController>(), actions);
    EXPECT_EQ(ICommand::resetState, ignore->getCommandState());
    EXPECT_EQ(0u, actions->getSize());

    // The terminator is left in the input.
    record = ignoreRecord(IgnoreBytes::characterTerminatedIgnoreType, 0, 0x1E);
    ignore->setCommandData(&record, sizeof(record));
    // There is no count to go by in this form, so the command asks for the largest uint32_t value
    // and relies on addData to stop at the terminator.
    EXPECT_EQ(0xFFFFFFFFu, ignore->requiredRemainingDataLength());
    EXPECT_EQ(0x1E, ignore->getTerminatingCharacter());
    EXPECT_EQ(ICommand::characterTerminatedType, ignore->getCommandType());
    EXPECT_EQ(3u, ignore->addData(block("abc"), 0));
    EXPECT_EQ(ICommand::initializedState, ignore->getCommandState());
    // Of the four bytes, 'd' and 'e' are taken and the scan stops in front of 0x1E, so the result
    // is 2. The earlier "abc" held no terminator and was used up whole, leaving the command
    // waiting.
    EXPECT_EQ(2u, ignore->addData(block("de\x1E" "f"), 0));
    EXPECT_EQ(ICommand::completedState, ignore->getCommandState());
    ignore->reset();
    ignore->setCommandData(&record, sizeof(record));
    // A terminator in first place completes the command with 0 bytes taken. A caller therefore
    // can't read a result of 0 as "still waiting" and has to look at the state.
    EXPECT_EQ(0u, ignore->addData(block("\x1E"), 0));
    EXPECT_EQ(ICommand::completedState, ignore->getCommandState());
    ignore->reset();

    // The command form: count bytes in different blocks, then the skipped bytes.
    record = ignoreRecord(IgnoreBytes::commandIgnoreType, 99);
    ignore->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::parameterType, ignore->getCommandType());
    EXPECT_EQ(2u, ignore->requiredRemainingDataLength());
    EXPECT_EQ(1u, ignore->addData(block("\x05"), 0));
    EXPECT_EQ(1u, ignore->requiredRemainingDataLength());
    // The length is given because the data starts with a zero byte, which would end an ordinary C
    // string at once.
    EXPECT_EQ(3u, ignore->addData(block(std::string("\x00" "ab", 3)), 0));
    EXPECT_EQ(3u, ignore->requiredRemainingDataLength());
    EXPECT_EQ(3u, ignore->addData(block("cdeXY"), 0));
    EXPECT_EQ(ICommand::completedState, ignore->getCommandState());
    ignore->reset();

    // A count of zero completes as soon as both count bytes are in, so 'Z' is left although it is
    // in the same block.
    record = ignoreRecord(IgnoreBytes::commandIgnoreType, 0);
    ignore->setCommandData(&record, sizeof(record));
    EXPECT_EQ(2u, ignore->addData(block(std::string("\x00\x00Z", 3)), 0));
    EXPECT_EQ(ICommand::completedState, ignore->getCommandState());
}

// The attribute record after a command string, with what must hold.
struct AttributeCase {
    const char* bytes;
    // Kept beside the bytes because they may hold a zero: for "\x1BW\x00" a string length would
    // give 2, not 3.
    size_t length;
    uint8_t widthMag, heightMag, pitch;
    bool bold, underline, upperline, inverted;
};

TEST(InterpCommandTest, AttributeCommands) {
    Rig reference;
    const IPageController::CharacterAttributes base =
        reference.pageController()->getCharacterAttributes();
    // The pitch is read from an untouched Rig, so rows that must leave it alone hold for whatever
    // value the controller starts with.
    const uint8_t p = base.d_pitch;
    // Parameters count both as digits and as raw values: '5' and 0x05 each give width 6, one more
    // than the parameter, while 6 is refused and leaves 1. In "\x1Bi\x01\x02" the first byte sets
    // height 2 and the second width 3; a bad second byte also drops the good first one. For pitch,
    // 'F' and 0x0F both give 15, but 'G' and 0x10 change nothing.
    const AttributeCase cases[] = {
        {"\x0E", 1, 2, 1, p, false, false, false, false},
        {"\x0E\x14", 2, 1, 1, p, false, false, false, false},
        {"\x1B\x0E", 2, 1, 2, p, false, false, false, false},
        {"\x1B\x0E\x1B\x14", 4, 1, 1, p, false, false, false, false},
        {"\x1BW5", 3, 6, 1, p, false, false, false, false},
        {"\x1BW\x05", 3, 6, 1, p, false, false, false, false},
        {"\x1BW6", 3, 1, 1, p, false, false, false, false},
        {"\x1BW\x06", 3, 1, 1, p, false, false, false, false},
        {"\x1BW\x00", 3, 1, 1, p, false, false, false, false},
        {"\x1Bh2", 3, 1, 3, p, false, false, false, false},
        {"\x1Bi\x01\x02", 4, 3, 2, p, false, false, false, false},
        {"\x1Bi\x01\x37", 4, 1, 1, p, false, false, false, false},
        {"\x1B" "E", 2, 1, 1, p, true, false, false, false},
        {"\x1BG", 2, 1, 1, p, true, false, false, false},
        {"\x1BG\x1BH", 4, 1, 1, p, false, false, false, false},
        {"\x1B" "E\x1B" "F", 4, 1, 1, p, false, false, false, false},
        {"\x1B-1", 3, 1, 1, p, false, true, false, false},
        {"\x1B-\x01\x1B-0", 6, 1, 1, p, false, false, false, false},
        {"\x1B-2", 3, 1, 1, p, false, false, false, false},
        {"\x1B_\x01", 3, 1, 1, p, false, false, true, false},
        {"\x1B_2", 3, 1, 1, p, false, false, false, false},
        {"\x1B" "4", 2, 1, 1, p, false, false, false, true},
        {"\x1B" "4\x1B" "5", 4, 1, 1, p, false, false, false, false},
        {"\x1B M", 3, 1, 1, p, false, false, false, false},
        {"\x1B F", 3, 1, 1, 15, false, false, false, false},
        {"\x1B \x0F", 3, 1, 1, 15, false, false, false, false},
        {"\x1B 7", 3, 1, 1, 7, false, false, false, false},
        {"\x1B G", 3, 1, 1, p, false, false, false, false},
        {"\x1B \x10", 3, 1, 1, p, false, false, false, false},
        {"\x1BM", 2, 1, 1, 0, false, false, false, false},
        {"\x1BP", 2, 1, 1, 3, false, false, false, false},
        {"\x1B:", 2, 1, 1, 4, false, false, false, false},
        {"\x1Bg", 2, 1, 1, 2, false, false, false, false},
        {"\x1Bp", 2, 1, 1, 2, false, false, false, false},
        // A refused parameter is taken with its command; what follows is new.
        {"\x1B-2\x1B" "E", 5, 1, 1, p, true, false, false, false},
        {"\x1BW6\x1B" "E", 5, 1, 1, p, true, false, false, false},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const AttributeCase& c = cases[i];
        // The rows share the same checks, so the trace is what tells which one failed.
        SCOPED_TRACE(testing::Message() << "case " << i);
        // A new Rig for each row keeps bold, magnification and the rest from carrying over.
        Rig rig;
        // Attribute commands change the controller's record but must put no action in the output.
        EXPECT_EQ(0u, rig.run(std::string(c.bytes, c.length))->getSize());
        const IPageController::CharacterAttributes& a = rig.pageController()->getCharacterAttributes();
        EXPECT_EQ(c.widthMag, a.d_widthMag);
        EXPECT_EQ(c.heightMag, a.d_heightMag);
        EXPECT_EQ(c.pitch, a.d_pitch);
        EXPECT_EQ(c.bold, a.d_bold);
        EXPECT_EQ(c.underline, a.d_underline);
        EXPECT_EQ(c.upperline, a.d_upperline);
        EXPECT_EQ(c.inverted, a.d_inverted);
    }
}

// The same two commands act on different state depending on the colour mode: in dot printer
// two-colour mode they switch the colour and leave d_inverted false, in plain two-colour mode they
// set d_inverted and leave the colour black.
TEST(InterpCommandTest, InversionCommandsSelectColourInDotPrinterTwoColourMode) {
    Rig rig;
    AutoRefCounted<IPageController> pc = rig.pageController();
    pc->changeColorMode(IPageController::dotPrinterTwoColorMode,
                        getDravikFactory()->createDravikVector());
    rig.run("\x1B" "4");
    EXPECT_EQ(IPageController::alternateColorState, pc->getColorState());
    EXPECT_FALSE(pc->getCharacterAttributes().d_inverted);
    // This runs on the same Rig, so it starts from the alternate colour and shows that the second
    // command undoes the first.
    rig.run("\x1B" "5");
    EXPECT_EQ(IPageController::blackColorState, pc->getColorState());
    EXPECT_FALSE(pc->getCharacterAttributes().d_inverted);

    Rig twoColour;
    pc = twoColour.pageController();
    pc->changeColorMode(IPageController::twoColorMode, getDravikFactory()->createDravikVector());
    twoColour.run("\x1B" "4");
    EXPECT_EQ(IPageController::blackColorState, pc->getColorState());
    EXPECT_TRUE(pc->getCharacterAttributes().d_inverted);
}

// A one-byte command whose effect fails the first time it runs.
class FailingOnce : public Command {
public:
    struct InitializeData {
        uint8_t d_command;
    };

    void setCommandData(const void* data, uint32_t length) override {
        // This comes before the cast below and gets both the given and the expected size, so data
        // is read only once it has returned.
        beginOccurrence(data, length, sizeof(InitializeData));
        setHeader(static_cast<const InitializeData*>(data)->d_command);
        // With zero parameters expected, the object is already completed when setCommandData
        // returns.
        expectParameters(0);
    }

    // Counts calls to perform, the failed one included, and is not cleared between occurrences.
    uint32_t d_performed = 0;

protected:
    void perform(AutoRefCounted<IPageController>, AutoRefCounted<IDravikVector>) override {
        // The increment happens before the throw: the first call sees 0, leaves 1 and fails, the
        // second sees 1 and succeeds. Both arguments go unused, so the test can pass null for
        // them.
        if (d_performed++ == 0) throw std::runtime_error("effect failed");
    }
};

// A page controller that refuses new character attributes and renderables.
class RefusingPageController : public PageController {
public:
    void setCharacterAttributes(const CharacterAttributes&) override {
        throw std::runtime_error("attributes refused");
    }
    void addRenderable(AutoRefCounted<IRenderable>, AutoRefCounted<IDravikVector>) override {
        throw std::runtime_error("renderable refused");
    }
};

TEST(InterpCommandTest, FailedEffectLeavesTheCommandReset) {
    // The plain pointer is kept just to read d_performed. The object belongs to the counted
    // reference, so it must not be deleted here or used after that reference is gone.
    FailingOnce* failing = new FailingOnce;
    AutoRefCounted<ICommand> command(failing);
    const FailingOnce::InitializeData record = {0x07};
    command->setCommandData(&record, sizeof(record));
    ASSERT_EQ(ICommand::completedState, command->getCommandState());
    // The error has to reach the caller as std::runtime_error, and the command must be reset on
    // the way out. If it stayed completed, the next setCommandData would be refused with
    // notResetException.
    EXPECT_THROW(command->executeCommand(AutoRefCounted<IPageController>(),
                                         AutoRefCounted<IDravikVector>()),
                 std::runtime_error);
    EXPECT_EQ(ICommand::resetState, command->getCommandState());

    // The next occurrence starts and runs as usual.
    command->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    command->executeCommand(AutoRefCounted<IPageController>(), AutoRefCounted<IDravikVector>());
    EXPECT_EQ(ICommand::resetState, command->getCommandState());
    EXPECT_EQ(2u, failing->d_performed);
}

// The same rule with real commands, where the error comes from the controller they call: the
// spacer while it changes attributes, the character while it is placed.
TEST(InterpCommandTest, PageControllerErrorLeavesTheCommandReset) {
    AutoRefCounted<IPageController> refusing(new RefusingPageController);
    AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();

    AutoRefCounted<ICommand> spacer(new CharacterSpacer);
    const CharacterSpacer::InitializeData record = {'M'};
    spacer->setCommandData(&record, sizeof(record));
    ASSERT_EQ(ICommand::completedState, spacer->getCommandState());
    EXPECT_THROW(spacer->executeCommand(refusing, actions), std::runtime_error);
    EXPECT_EQ(ICommand::resetState, spacer->getCommandState());
    spacer->setCommandData(&record, sizeof(record));
    EXPECT_EQ(ICommand::completedState, spacer->getCommandState());

    // A character the page controller does not take is not left held either.
    refusing->setConfiguration(interp::emptySet(), interp::emptySet());
    // The glyph below copies the controller's code page, attributes and colour, so the controller
    // is configured and initialized before they are read. The overrides refuse changes but leave
    // these getters working.
    refusing->initialize();
    AutoRefCounted<ICommand> character(new Character);
    Character::InitializeData glyph;
    glyph.d_charIndex = 'A';
    glyph.d_codePage = refusing->getCodePage();
    glyph.d_attributes = refusing->getCharacterAttributes();
    glyph.d_colorState = refusing->getColorState();
    character->setCommandData(&glyph, sizeof(glyph));
    ASSERT_EQ(ICommand::completedState, character->getCommandState());
    EXPECT_THROW(character->executeCommand(refusing, actions), std::runtime_error);
    EXPECT_EQ(ICommand::resetState, character->getCommandState());
    // Both commands were given this vector, so an empty one shows that neither failure left an
    // action behind.
    EXPECT_EQ(0u, actions->getSize());
}

}  // namespace
