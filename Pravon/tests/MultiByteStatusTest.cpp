// The status object: request bytes, reply lengths by header, the reply's
// bit checks, the sensors in table order, and the schema run with its
// exceptions mapped.
#include <veskora/CountedObject.h>
#include "ConverterHarness.h"
#include "MultiByteStatus.h"

#include <veskora/dravik/ISensorVector.h>
#include <veskora/dravik/IStatusSchema.h>
#include <veskora/hurvel/ITargetStatus.h>

#include <gtest/gtest.h>

#include <utility>

namespace com {
namespace veskora {
namespace pravon {
namespace test {
namespace {

using dravik::ISensorVector;
using dravik::IStatusSchema;
using hurvel::ITargetStatus;

// Checks how a printer reply is measured, validated, turned into named sensor readings and passed
// to a status schema. One fixture gives the status object a recording schema whose flags and
// readings the tests share, so they can see which sensors arrived or make the schema throw. The
// other uses a schema parsed from XML and looks at the translated bytes instead. Tests that need
// the exact error catch the thrown value and compare it, with ADD_FAILURE after the call to report
// a missing throw.
typedef std::vector<std::pair<std::string, bool>> Readings;

// A schema that records the sensors it is given and can fail on demand.
class RecordingSchema : public com::veskora::CountedObject<IStatusSchema> {
public:
    // Starts as a three-byte status that throws nothing; d_exception has no effect until one of
    // the two throw flags is set.
    RecordingSchema() : d_length(3), d_throwExecute(false),
                        d_throwLength(false), d_exception(nullOutBufferException) {}

    Type getType() const override { return statusActionType; }
    bool doNotBuffer() const override { return true; }
    void setSchema(const std::string&) override {}
    void setStatusCommandType(SupportStatusCommandType) override {}
    SupportStatusCommandType getStatusCommandType() const override { return DleEot4CmdType; }
    bool isStatusFixedLength() const override { return false; }
    size_t getStatusLength() const override {
        if (d_throwLength) throw d_exception;
        return d_length;
    }
    void executeSchema(AutoRefCounted<const ISensorVector> sensors, unsigned char* out,
                       size_t outLength, size_t* reqLength) override {
        // Clearing first means the list holds the sensors of the latest run only.
        d_readings.clear();
        for (uint32_t i = 0; i < sensors->getSize(); ++i) {
            AutoRefCounted<const dravik::ISensor> sensor = sensors->getAt(i);
            d_readings.push_back({sensor->getId(), sensor->getValue()});
        }
        *reqLength = d_length;
        // The throw comes after the readings and the length are stored, so a test can check that
        // the length still reaches the caller when the schema fails.
        if (d_throwExecute) throw d_exception;
        // Stops at the shorter of the two lengths, so a small output buffer is not overrun.
        for (size_t i = 0; i < d_length && i < outLength; ++i) out[i] = 0xaa;
    }

    size_t d_length;
    bool d_throwExecute;
    bool d_throwLength;
    StatusSchemaException d_exception;
    Readings d_readings;

protected:
    virtual ~RecordingSchema() {}
};

struct StatusFixture : public ::testing::Test {
    StatusFixture()
        : schema(new RecordingSchema),
          status(MultiByteStatus::create(static_pointer_cast<IStatusSchema>(schema))) {}

    // Returns the error thrown for a reply that must fail. The eight-byte buffer exceeds the
    // recording schema's three bytes, so a buffer error can only come from a throw the test has
    // set up. If nothing is thrown the test is marked as failed, and the final return merely
    // supplies a value.
    ITargetStatus::TranslateResponseException translateError(const Bytes& reply,
                                                             size_t* reqLength) {
        unsigned char out[8];
        try {
            status->translateResponse(reply.data(), reply.size(), out, sizeof out, reqLength);
        } catch (ITargetStatus::TranslateResponseException e) {
            return e;
        }
        ADD_FAILURE() << "no exception for " << toHex(reply);
        return ITargetStatus::invalidResponseBufferException;
    }

    // Must stay declared before status: members are initialised in declaration order and status is
    // built from this pointer. The concrete type is kept so tests can set flags on the very object
    // the status calls.
    AutoRefCounted<RecordingSchema> schema;
    AutoRefCounted<ITargetStatus> status;
};

// The types and the translated length come from the schema, while the request bytes and the
// minimum of seven do not pass through it.
TEST_F(StatusFixture, RequestAndTypes) {
    size_t length = 0;
    const unsigned char* request = status->getRequestCmd(&length);
    EXPECT_EQ(hex("1b 06 01"), Bytes(request, request + length));
    EXPECT_EQ(7u, status->getMinimumResponseLength());
    EXPECT_EQ(hurvel::IHurvel::statusActionType, status->getType());
    EXPECT_EQ(IStatusSchema::DleEot4CmdType, status->getStatusCommandType());
    EXPECT_FALSE(status->isTranslatedStatusFixedLength());
    EXPECT_EQ(3u, status->getTranslatedStatusLength());
}

// Header 0x0f stands apart with seven bytes. From 0x21 to 0x2f each step of two adds one byte:
// 0x27 gives 8 + (0x27 - 0x21) / 2 = 11.
TEST_F(StatusFixture, CompleteLengthFollowsTheHeader) {
    const std::pair<unsigned char, size_t> headers[] = {
        {0x0f, 7}, {0x21, 8}, {0x23, 9}, {0x25, 10}, {0x27, 11},
        {0x29, 12}, {0x2b, 13}, {0x2d, 14}, {0x2f, 15}};
    for (const auto& header : headers) {
        Bytes reply(7, 0);
        reply[0] = header.first;
        EXPECT_EQ(header.second, status->getCompleteResponseLength(reply.data(), reply.size()));
    }
    // The refused values include both neighbours of 0x0f, an even value between two valid headers,
    // and 0x31, one step past the last valid one.
    for (unsigned char bad : {0x00, 0x0e, 0x10, 0x22, 0x31, 0xff}) {
        Bytes reply(7, 0);
        reply[0] = bad;
        EXPECT_THROW(status->getCompleteResponseLength(reply.data(), reply.size()),
                     ITargetStatus::TranslateResponseException);
    }
}

TEST_F(StatusFixture, LengthErrors) {
    // The header is valid, so being one byte short of the minimum is the only fault in this reply.
    const Bytes six = hex("0f 00 00 00 00 00");
    try {
        status->getCompleteResponseLength(six.data(), six.size());
        ADD_FAILURE();
    } catch (ITargetStatus::TranslateResponseException e) {
        EXPECT_EQ(ITargetStatus::responseTooSmallException, e);
    }
    try {
        status->getCompleteResponseLength(0, 7);
        ADD_FAILURE();
    } catch (ITargetStatus::TranslateResponseException e) {
        EXPECT_EQ(ITargetStatus::invalidResponseBufferException, e);
    }
    size_t reqLength = 0;
    EXPECT_EQ(ITargetStatus::responseTooSmallException, translateError(six, &reqLength));
}

// The required length is reported even when the reply is refused, as long as the header is known.
// Header 0x21 with seven bytes reports 8, whereas the unknown 0x22 leaves 0.
TEST_F(StatusFixture, ReplyErrors) {
    struct Case {
        const char* reply;
        ITargetStatus::TranslateResponseException error;
        size_t reqLength;
    };
    const Case cases[] = {
        {"21 00 00 00 00 00 00", ITargetStatus::responseTooSmallException, 8},
        {"0f 00 00 00 10 00 00", ITargetStatus::badResponseFormatException, 7},
        {"0f 00 80 00 00 00 00", ITargetStatus::badResponseFormatException, 7},
        {"0f 00 00 00 00 00 01", ITargetStatus::badResponseFormatException, 7},
        // Bytes beyond the complete length are checked too.
        {"0f 00 00 00 00 00 00 91", ITargetStatus::badResponseFormatException, 7},
        {"22 00 00 00 00 00 00", ITargetStatus::badResponseFormatException, 0},
    };
    for (const Case& c : cases) {
        size_t reqLength = 0;
        EXPECT_EQ(c.error, translateError(hex(c.reply), &reqLength)) << c.reply;
        EXPECT_EQ(c.reqLength, reqLength) << c.reply;
        // A refused reply must not reach the schema, so nothing may have been recorded.
        EXPECT_TRUE(schema->d_readings.empty()) << c.reply;
    }
}

// The reply pointer, its size and the length pointer are all unusable here; the error shows that
// the length pointer is judged before the reply.
TEST_F(StatusFixture, NullLengthPointerComesFirst) {
    unsigned char out[4];
    try {
        status->translateResponse(0, 0, out, sizeof out, 0);
        ADD_FAILURE();
    } catch (ITargetStatus::TranslateResponseException e) {
        EXPECT_EQ(ITargetStatus::invalidReqLengthBufferException, e);
    }
}

// Copies the table so that order and ids stay the same, then sets only the named sensors to true.
Readings sensorsFalseExcept(const Readings& all, std::initializer_list<const char*> set) {
    Readings expected = all;
    for (auto& reading : expected) {
        reading.second = false;
        // The running OR keeps an earlier match when later ids in the set differ.
        for (const char* id : set) reading.second = reading.second || reading.first == id;
    }
    return expected;
}

// Vectors compare element by element, so both the order and the exact spelling of the ids must
// agree with what the status object delivers.
const Readings kStatusSensors = {
    {"coverOpen", false},          {"offline", false},
    {"peripheralSwitchClosed", false}, {"etb command exectued", false},
    {"headOverTemp", false},       {"unrecoverableError", false},
    {"autocutterError", false},    {"mechanicalError", false},
    {"overrunError", false},       {"pageModeCommandError", false},
    {"blackMarkError", false},     {"presenterPaperJamError", false},
    {"paperEmpty", false},         {"paperNearEndInner", false}};

// Expected after the status sensors when the reply has a print counter byte, highest counter bit
// first.
const Readings kCounterSensors = {{"printCounterBit4", false},
                                  {"printCounterBit3", false},
                                  {"printCounterBit2", false},
                                  {"printCounterBit1", false},
                                  {"printCounterBit0", false}};

TEST_F(StatusFixture, SevenByteReplyGivesTheStatusSensors) {
    // Three bits are set for three sensors: 0x28 in byte 2 and 0x08 in byte 5. At seven bytes
    // there is no counter byte, so the counter sensors must be absent from the list, not just
    // false.
    const Bytes reply = hex("0f 00 28 00 00 08 00");
    unsigned char out[3] = {0, 0, 0};
    size_t reqLength = 0;
    status->translateResponse(reply.data(), reply.size(), out, sizeof out, &reqLength);
    EXPECT_EQ(sensorsFalseExcept(kStatusSensors, {"coverOpen", "offline", "paperEmpty"}),
              schema->d_readings);
    EXPECT_EQ(3u, reqLength);
    // The last of the three bytes was filled, so the schema received the caller's buffer with its
    // full size.
    EXPECT_EQ(0xaa, out[2]);
}

TEST_F(StatusFixture, EveryBitReachesItsSensor) {
    Readings all = kStatusSensors;
    all.insert(all.end(), kCounterSensors.begin(), kCounterSensors.end());
    // Header 0x23 calls for nine bytes, which brings in the counter at byte 7. Bits that would
    // make the reply malformed stay clear, such as 0x80 in byte 2, while 0xff in byte 1 is
    // accepted.
    const Bytes reply = hex("23 ff 6e 6c 6c 0c 00 6e 00");
    size_t reqLength = 0;
    unsigned char out[3];
    status->translateResponse(reply.data(), reply.size(), out, sizeof out, &reqLength);
    Readings expected = all;
    for (auto& reading : expected) reading.second = true;
    EXPECT_EQ(expected, schema->d_readings);
}

TEST_F(StatusFixture, PrintCounterBitsOfANineByteReply) {
    // Counter byte 0x42 is 0x40 for printCounterBit4 plus 0x02 for printCounterBit0, so the
    // counter bits are not simply the low five bits of the byte.
    const Bytes reply = hex("23 00 00 00 00 00 00 42 00");
    unsigned char out[3];
    size_t reqLength = 0;
    status->translateResponse(reply.data(), reply.size(), out, sizeof out, &reqLength);
    Readings all = kStatusSensors;
    all.insert(all.end(), kCounterSensors.begin(), kCounterSensors.end());
    EXPECT_EQ(sensorsFalseExcept(all, {"printCounterBit4", "printCounterBit0"}),
              schema->d_readings);
}

TEST_F(StatusFixture, SchemaExceptionsAreMapped) {
    const Bytes reply = hex("0f 00 00 00 00 00 00");
    unsigned char out[3];
    size_t reqLength = 0;

    schema->d_throwExecute = true;
    schema->d_exception = IStatusSchema::outBufferTooSmallException;
    EXPECT_EQ(ITargetStatus::outBufferTooSmallException, translateError(reply, &reqLength));
    // The schema stored its length before throwing, and the mapped exception must not lose it.
    EXPECT_EQ(3u, reqLength);

    // These two schema errors are swallowed by translateResponse, so the caller sees an ordinary
    // return. The execute flag is still set from the step above.
    for (IStatusSchema::StatusSchemaException quiet :
         {IStatusSchema::nullOutBufferException, IStatusSchema::schemaParserFailureException}) {
        schema->d_exception = quiet;
        EXPECT_NO_THROW(status->translateResponse(reply.data(), reply.size(), out, sizeof out,
                                                  &reqLength));
    }

    schema->d_throwLength = true;
    schema->d_exception = IStatusSchema::statusNotFixedLengthException;
    try {
        status->getTranslatedStatusLength();
        ADD_FAILURE();
    } catch (ITargetStatus::TranslateResponseException e) {
        EXPECT_EQ(ITargetStatus::translatedStatusNotFixedLengthException, e);
    }
    // The length query has a quiet case as well: this error becomes a length of 0 instead of an
    // exception.
    schema->d_exception = IStatusSchema::nullOutBufferException;
    EXPECT_EQ(0u, status->getTranslatedStatusLength());
}

// The whole road with a real schema: reply bits through the sensors into
// the emulated status bytes.
class SchemaStatusTest : public ::testing::Test {
protected:
    // Both output bytes start from the pattern 0x12, and each field then sets or clears its own
    // bit. No sensor is called paperNearEnd, so that field stays at its default of true and adds
    // 0x40 to byte 1.
    SchemaStatusTest() {
        AutoRefCounted<IStatusSchema> schema = dravikFactory()->createStatusSchemaAction();
        schema->setSchema(
            "<BinaryStatusSchema length=\"2\" bit-pattern=\"0x12\">"
            "<Field type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"coverOpen\" default=\"false\"/>"
            "<Field type=\"SensorBound\" byte=\"0\" bit=\"2\" id=\"paperEmpty\" default=\"false\"/>"
            "<Field type=\"SensorBound\" byte=\"1\" bit=\"7\" id=\"printCounterBit0\" "
            "default=\"true\"/>"
            "<Field type=\"SensorBound\" byte=\"1\" bit=\"6\" id=\"paperNearEnd\" default=\"true\"/>"
            "</BinaryStatusSchema>");
        schema->setStatusCommandType(IStatusSchema::EotCmdType);
        status = MultiByteStatus::create(schema);
    }

    AutoRefCounted<ITargetStatus> status;
};

TEST_F(SchemaStatusTest, TranslatesReplies) {
    struct Case {
        const char* reply;
        const char* translated;
    };
    // In the first reply cover and paper give 0x12 + 0x01 + 0x04 = 0x17, and the two defaults give
    // 0x12 + 0x80 + 0x40 = 0xd2. In the second the counter byte 0x40 leaves printCounterBit0
    // false, so byte 1 drops to 0x52.
    const Case cases[] = {
        // No print counter byte: that field keeps its default.
        {"0f 00 28 00 00 08 00", "17 d2"},
        {"23 00 00 00 00 00 00 40 00", "12 52"},
        {"23 00 20 00 00 00 00 02 00", "13 d2"},
    };
    for (const Case& c : cases) {
        const Bytes reply = hex(c.reply);
        // The filler 0xee shows whether anything is written past the two status bytes.
        unsigned char out[4] = {0xee, 0xee, 0xee, 0xee};
        size_t reqLength = 0;
        status->translateResponse(reply.data(), reply.size(), out, sizeof out, &reqLength);
        ASSERT_EQ(2u, reqLength) << c.reply;
        EXPECT_EQ(toHex(hex(c.translated)), toHex(Bytes(out, out + 2))) << c.reply;
        EXPECT_EQ(0xee, out[2]);
    }
    EXPECT_EQ(IStatusSchema::EotCmdType, status->getStatusCommandType());
    EXPECT_TRUE(status->isTranslatedStatusFixedLength());
    EXPECT_EQ(2u, status->getTranslatedStatusLength());
}

TEST_F(SchemaStatusTest, ShortAndMissingOutputBuffers) {
    const Bytes reply = hex("0f 00 00 00 00 00 00");
    unsigned char out[1] = {0xee};
    size_t reqLength = 0;
    try {
        status->translateResponse(reply.data(), reply.size(), out, sizeof out, &reqLength);
        ADD_FAILURE();
    } catch (ITargetStatus::TranslateResponseException e) {
        EXPECT_EQ(ITargetStatus::outBufferTooSmallException, e);
    }
    EXPECT_EQ(2u, reqLength);
    // The size is checked before any byte is written, so a short buffer is left untouched.
    EXPECT_EQ(0xee, out[0]);

    reqLength = 0;
    // A null output buffer is not an error and still yields the needed length, so a caller can ask
    // for the size first.
    EXPECT_NO_THROW(status->translateResponse(reply.data(), reply.size(), 0, 16, &reqLength));
    EXPECT_EQ(2u, reqLength);
}

}  // namespace
}  // namespace test
}  // namespace pravon
}  // namespace veskora
}  // namespace com
