// The status requests: the schema action each one appends, the status bytes
// its schema builds from sensor readings, and the refused ESC RS a.
#include <gtest/gtest.h>

#include "StatusSchemas.h"
#include "Status.h"
#include "cmds12_support.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using cmds12::Actions;
using cmds12::Bench;
using cmds12::Outcome;

namespace {

// Checks the status requests from two sides: the command, which turns its record into one schema
// action or a refusal, and the schema texts, which turn sensor readings into reply bytes. The
// first test runs the command through Bench and reads the bytes with no sensor set, the second
// loads the schema texts straight into a Dravik action with chosen sensors true, and the third
// covers header, length and misuse. One command object is reused within a test, which works
// because it returns to the reset state.
TEST(Cmds12StatusTest, EachRequestAppendsItsSchema) {
    struct Case {
        uint8_t command;
        ICommand::CommandState state;
        Actions actions;
    };
    const Case cases[] = {
        {0x04, ICommand::completedState, {"status EOT 10"}},
        {0x05, ICommand::completedState, {"status ENQ 00"}},
        {0x01, ICommand::completedState, {"status unknown 23 06 00 00 00 00 00 00 00"}},
        {'a', ICommand::abortedState, {}},
        {0x06, ICommand::abortedState, {}},
    };
    Bench bench;
    AutoRefCounted<ICommand> status(new Status);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        Status::InitializeData record = {c.command};
        // The parameter string is empty because a status request completes from its record alone.
        const Outcome outcome = bench.run(status, record, "");
        EXPECT_EQ(c.state, outcome.state);
        EXPECT_EQ(c.actions, outcome.actions);
        // Bench::run resets just the refused commands, so for the completed ones this shows that
        // executeCommand itself leaves the object ready for the next record.
        EXPECT_EQ(ICommand::resetState, status->getCommandState());
    }
}

TEST(Cmds12StatusTest, SchemasFollowTheSensors) {
    struct Case {
        const char* schema;
        std::vector<std::string> trueSensors;
        const char* bytes;
    };
    // Sensors add bits to a fixed base. The EOT base is 10, so paperNearEndOuter (20) gives 30 and
    // paperEmpty (08) gives 18, while coverOpen leaves it at 10. In the multi-byte reply the five
    // counter bits together give 6E, that is 40+20+08+04+02, with bit 10 left out.
    const Case cases[] = {
        {StatusSchemas::sd_multiByteSchema, {"paperNearEndInner"}, "23 06 00 00 00 04 00 00 00"},
        {StatusSchemas::sd_multiByteSchema, {"paperNearEnd"}, "23 06 00 00 00 04 00 00 00"},
        {StatusSchemas::sd_multiByteSchema, {"coverOpen"}, "23 06 28 00 00 00 00 00 00"},
        {StatusSchemas::sd_multiByteSchema, {"paperEmpty"}, "23 06 08 00 00 08 00 00 00"},
        {StatusSchemas::sd_multiByteSchema, {"peripheralSwitchClosed"}, "23 06 04 00 00 00 00 00 00"},
        {StatusSchemas::sd_multiByteSchema,
         {"headOverTemp", "unrecoverableError", "autocutterError", "mechanicalError"},
         "23 06 08 6C 00 00 00 00 00"},
        {StatusSchemas::sd_multiByteSchema, {"paperNearEndOuter"}, "23 06 00 00 00 02 00 00 00"},
        {StatusSchemas::sd_multiByteSchema,
         {"printCounterBit0", "printCounterBit1", "printCounterBit2", "printCounterBit3",
          "printCounterBit4"},
         "23 06 00 00 00 00 00 6E 00"},
        {StatusSchemas::sd_enqSchema, {"peripheralSwitchClosed"}, "80"},
        {StatusSchemas::sd_enqSchema, {"receiveBufferEmpty", "paperEmpty"}, "28"},
        {StatusSchemas::sd_enqSchema, {"mechanicalError"}, "04"},
        {StatusSchemas::sd_enqSchema, {"paperNearEnd"}, "00"},
        {StatusSchemas::sd_eotSchema, {"paperNearEndOuter"}, "30"},
        {StatusSchemas::sd_eotSchema, {"paperEmpty"}, "18"},
        {StatusSchemas::sd_eotSchema, {"paperNearEndInner"}, "14"},
        {StatusSchemas::sd_eotSchema, {"coverOpen"}, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        AutoRefCounted<dravik::IStatusSchema> schema =
            getDravikFactory()->createStatusSchemaAction();
        // The schema text is set directly, so a failure here points at the schema and not at the
        // Status command.
        schema->setSchema(c.schema);
        EXPECT_EQ(c.bytes, cmds12::statusBytes(schema, c.trueSensors));
    }
}

TEST(Cmds12StatusTest, HeadersAndParameterlessForm) {
    AutoRefCounted<ICommand> status(new Status);
    Status::InitializeData record = {0x01};
    // A wrong size or a null record throws and leaves the command able to accept the valid record
    // that follows.
    EXPECT_THROW(status->setCommandData(&record, 2), ICommand::CommandException);
    EXPECT_THROW(status->setCommandData(0, sizeof(record)), ICommand::CommandException);
    status->setCommandData(&record, sizeof(record));
    uint32_t length = 0;
    const uint8_t* header = status->getCommandHeader(&length);
    // This form has a three-byte header ending in the command byte, whereas 0x04 further down is a
    // header of one byte by itself.
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1B, header[0]);
    EXPECT_EQ(0x06, header[1]);
    EXPECT_EQ(0x01, header[2]);
    EXPECT_EQ(ICommand::fixedLengthType, status->getCommandType());
    EXPECT_EQ(0u, status->requiredRemainingDataLength());
    // The exception is caught by hand because its value matters: EXPECT_THROW would check the type
    // alone.
    try {
        status->addData(interp::block("x"), 0);
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::noMoreDataRequiredException, e);
    }
    status->reset();
    record.d_command = 0x04;
    status->setCommandData(&record, sizeof(record));
    header = status->getCommandHeader(&length);
    ASSERT_EQ(1u, length);
    EXPECT_EQ(0x04, header[0]);
}

}  // namespace
