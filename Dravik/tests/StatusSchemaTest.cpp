/*
 * Checks status schemas: XML texts that give a number of status bytes, a starting bit pattern, and
 * fields that set or clear single bits from sensor readings, constants or logic over other fields.
 * The tests assemble such texts with root and field, pass them to setSchema, often through
 * schemaOf, and run them with execute, which turns readings into a sensor vector and returns the
 * bytes. One schema object can be executed repeatedly with different readings and can be given a
 * new text. A text that is refused must throw and also discard the fields set before it.
 */
#include <veskora/dravik/IDravikFactory.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace com::veskora;
using namespace com::veskora::dravik;

// Sensor ids with their states, kept as a list rather than a map because order and repeated ids
// matter.
typedef std::vector<std::pair<std::string, bool> > Readings;

// An exception from setSchema passes straight through to the test, so this is for texts that
// should be accepted.
AutoRefCounted<IStatusSchema> schemaOf(const std::string& text) {
    AutoRefCounted<IStatusSchema> schema = getDravikFactory()->createStatusSchemaAction();
    schema->setSchema(text);
    return schema;
}

// The status bytes for the readings; two guard bytes after the status must
// stay untouched.
std::vector<unsigned char> execute(const AutoRefCounted<IStatusSchema>& schema,
                                   const Readings& readings) {
    AutoRefCounted<ISensorVector> sensors = getDravikFactory()->createSensorVector();
    // Readings are created in the order given, which decides the outcome when an id occurs twice.
    for (const auto& r : readings) getDravikFactory()->createSensor(r.first, r.second, sensors);
    const size_t length = schema->getStatusLength();
    // The size passed on below includes the guard bytes, so the schema has to stop at its own
    // length and not at the end of the buffer.
    std::vector<unsigned char> out(length + 2, 0xEE);
    size_t required = 0;
    schema->executeSchema(const_pointer_cast<const ISensorVector>(sensors), out.data(), out.size(),
                          &required);
    EXPECT_EQ(required, length);
    EXPECT_EQ(out[length], 0xEE);
    EXPECT_EQ(out[length + 1], 0xEE);
    // Drops the guard bytes, so callers compare the status alone.
    out.resize(length);
    return out;
}

// Attributes and body are inserted without escaping, so a test can pass in nested elements or
// deliberately broken values.
std::string field(const std::string& attributes, const std::string& body = "") {
    return "<Field " + attributes + (body.empty() ? "/>" : ">" + body + "</Field>");
}

std::string root(const std::string& attributes, const std::string& body) {
    return "<BinaryStatusSchema " + attributes + ">" + body + "</BinaryStatusSchema>";
}

// The pattern fills each status byte and is zero when absent. Further forms accepted here are a
// length with a leading blank and trailing words, and a hexadecimal pattern without its 0x.
TEST(StatusSchemaTest, BitPatternOnly) {
    AutoRefCounted<IStatusSchema> schema = schemaOf(root("length=\"1\" bit-pattern=\"0x86\"", ""));
    EXPECT_EQ(schema->getStatusLength(), 1u);
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x86});
    schema = schemaOf(root("length=\"3\"", "<!-- none -->\n  "));
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>(3, 0x00));
    schema = schemaOf(root("length=\" 2 bytes\" bit-pattern=\"1F\"", ""));
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>(2, 0x1F));
    schema = schemaOf(root("length=\"1\" bit-pattern=\"0x1234\"", ""));  // low 8 bits
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x34});
}

TEST(StatusSchemaTest, SensorBoundFollowsReadingThenDefault) {
    AutoRefCounted<IStatusSchema> schema = schemaOf(
        root("length=\"2\"",
             field("type=\"SensorBound\" byte=\"1\" bit=\"3\" id=\"X\" default=\"true\"")));
    // Byte 1, bit 3 is 1 << 3 = 0x08 in the second byte, so bits count from the lowest. The
    // parentheses around the vector keep the macro from splitting its braces at the comma.
    EXPECT_EQ(execute(schema, {}), (std::vector<unsigned char>{0x00, 0x08}));
    EXPECT_EQ(execute(schema, {{"X", false}}), (std::vector<unsigned char>{0x00, 0x00}));
    // The default applies again, so the false reading of the call before was not kept.
    EXPECT_EQ(execute(schema, {}), (std::vector<unsigned char>{0x00, 0x08}));
    // A later reading of the same id wins; other ids are ignored.
    EXPECT_EQ(execute(schema, {{"X", true}, {"Y", false}, {"X", false}}),
              (std::vector<unsigned char>{0x00, 0x00}));
}

TEST(StatusSchemaTest, SensorFieldsAreSharedById) {
    // Three places name the same id with different defaults. The first default, false, holds for
    // all of them, otherwise bits 1 and 2 would be set without a reading.
    AutoRefCounted<IStatusSchema> schema = schemaOf(root(
        "length=\"1\"",
        field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"Cover\" default=\"false\"") +
            field("type=\"Computed\" byte=\"0\" bit=\"1\" operator=\"or\"",
                  field("type=\"SensorBound\" id=\"Cover\" default=\"true\"")) +
            field("type=\"SensorBound\" byte=\"0\" bit=\"2\" id=\"Cover\" default=\"true\"")));
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x00});
    // One reading reaches all three places: 0x01 + 0x02 + 0x04 = 0x07.
    EXPECT_EQ(execute(schema, {{"Cover", true}}), std::vector<unsigned char>{0x07});
}

TEST(StatusSchemaTest, ComputedOperators) {
    struct Case {
        const char* op;
        bool a, b;
        bool result;
    };
    // With two operands, "not" is true only if both are false, so it negates the "or" of its
    // operands.
    const Case cases[] = {
        {"not", false, false, true}, {"not", true, false, false}, {"not", false, true, false},
        {"not", true, true, false},  {"and", true, true, true},   {"and", true, false, false},
        {"or", false, false, false}, {"or", false, true, true},
    };
    for (const Case& c : cases) {
        // Both defaults are true, so a false reading that got lost would change the results. The
        // line break and the XML comment between the operands must not count as operands.
        AutoRefCounted<IStatusSchema> schema = schemaOf(root(
            "length=\"1\" bit-pattern=\"0x80\"",
            field(std::string("type=\"Computed\" byte=\"0\" bit=\"4\" operator=\"") + c.op + "\"",
                  field("type=\"SensorBound\" id=\"A\" default=\"true\"") + "\n<!-- b -->" +
                      field("type=\"SensorBound\" id=\"B\" default=\"true\""))));
        // Bit 4 adds 0x10 to the pattern 0x80, and a false result leaves the pattern's other bits
        // as they are.
        EXPECT_EQ(execute(schema, {{"A", c.a}, {"B", c.b}}),
                  std::vector<unsigned char>{static_cast<unsigned char>(c.result ? 0x90 : 0x80)})
            << c.op << c.a << c.b;
    }
}

TEST(StatusSchemaTest, NestedComputedAndFixedFields) {
    // (A and not(B)) or false, and a later placement on the same bit wins.
    AutoRefCounted<IStatusSchema> schema = schemaOf(root(
        "length=\"2\" bit-pattern=\"0xFF\"",
        field("type=\"Fixed\" byte=\"0\" bit=\"7\" value=\"false\"") +
            field("type=\"Computed\" byte=\"1\" bit=\"0\" operator=\"or\"",
                  field("type=\"Computed\" operator=\"and\"",
                        field("type=\"SensorBound\" id=\"A\" default=\"false\"") +
                            field("type=\"Computed\" operator=\"not\"",
                                  field("type=\"SensorBound\" id=\"B\" default=\"false\""))) +
                      field("type=\"Fixed\" value=\"false\"")) +
            field("type=\"Fixed\" byte=\"0\" bit=\"6\" value=\"false\"") +
            field("type=\"Fixed\" byte=\"0\" bit=\"6\" value=\"true\"")));
    // Without readings A is false, so bit 0 of the second byte is cleared: 0xFE. In the first byte
    // only bit 7 ends up cleared, because the later field sets bit 6 again: 0x7F.
    EXPECT_EQ(execute(schema, {}), (std::vector<unsigned char>{0x7F, 0xFE}));
    EXPECT_EQ(execute(schema, {{"A", true}}), (std::vector<unsigned char>{0x7F, 0xFF}));
    // With B also true, not(B) is false and the "and" fails, so the result equals the one without
    // readings.
    EXPECT_EQ(execute(schema, {{"A", true}, {"B", true}}), (std::vector<unsigned char>{0x7F, 0xFE}));
}

TEST(StatusSchemaTest, BadSchemasLeaveAnEmptySchema) {
    // A valid field that sets bit 0 by default. It serves as the good schema before each case and
    // as the valid part of some bad ones.
    const std::string sensor = "type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"X\" default=\"true\"";
    // One hundred nested "not" fields, deeper than the 60 that a later test expects to be
    // accepted.
    const std::string deep = [] {
        std::string text = "<Field type=\"Fixed\" value=\"true\"/>";
        for (int i = 0; i < 100; ++i) {
            text = "<Field type=\"Computed\" operator=\"not\">" + text + "</Field>";
        }
        // Only the outermost field has a place in the status. Cutting the six characters of
        // "<Field" off the text makes room to insert byte and bit there.
        return root("length=\"1\"", "<Field byte=\"0\" bit=\"0\"" + text.substr(6));
    }();
    // Most entries break a single rule, so each refusal has one cause. Bit 256 would turn into 0
    // if it were cut to eight bits before the range check. The pattern 0x10000 is refused,
    // although 0x1234 is accepted and cut to its low byte. The entity "s" stands for one letter
    // and is refused too, so size alone does not decide.
    const std::string cases[] = {
        "",
        "not xml",
        root("length=\"1\"", "<Field"),
        "<StatusSchema length=\"1\"/>",
        root("", ""),
        root("length=\"0\"", ""),
        root("length=\"-1\"", ""),
        root("length=\"abc\"", ""),
        root("length=\"99999999999\"", ""),
        root("length=\"1\" bit-pattern=\"0x10000\"", ""),
        root("length=\"1\" bit-pattern=\"zz\"", ""),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"8\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"256\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"1\" bit=\"0\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" bit=\"0\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("byte=\"0\" bit=\"0\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"Sensor\" byte=\"0\" bit=\"0\" id=\"X\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"\" default=\"true\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"X\"")),
        root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"X\" default=\"TRUE\"")),
        root("length=\"1\"", field("type=\"Fixed\" byte=\"0\" bit=\"0\"")),
        root("length=\"1\"", field("type=\"Fixed\" byte=\"0\" bit=\"0\" value=\"1\"")),
        root("length=\"1\"", field("type=\"Computed\" byte=\"0\" bit=\"0\" operator=\"not\"")),
        root("length=\"1\"", field("type=\"Computed\" byte=\"0\" bit=\"0\" operator=\"xor\"",
                                   field("type=\"Fixed\" value=\"true\""))),
        root("length=\"1\"", field("type=\"Computed\" byte=\"0\" bit=\"0\" operator=\"and\"",
                                   "<Operand type=\"Fixed\" value=\"true\"/>")),
        root("length=\"1\"", field("type=\"Computed\" byte=\"0\" bit=\"0\"",
                                   field("type=\"Fixed\" value=\"true\""))),
        root("length=\"1\"", field(sensor) + "<Other/>"),
        root("length=\"1\"", field(sensor)) + "<second/>",
        // No document type may expand without bound.
        "<!DOCTYPE BinaryStatusSchema [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]>" +
            root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"&e;\" default=\"true\"")),
        // One large entity referenced often: refused before any expansion.
        "<!DOCTYPE BinaryStatusSchema [<!ENTITY x \"" + std::string(50000, 'x') + "\">]>" +
            root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"" +
                                        [] {
                                            std::string refs;
                                            // 10,000 references to 50,000 characters would expand
                                            // to 500 million.
                                            for (int i = 0; i < 10000; ++i) refs += "&x;";
                                            return refs;
                                        }() + "\" default=\"true\"")),
        "<!DOCTYPE BinaryStatusSchema [<!ENTITY s \"X\">]>" +
            root("length=\"1\"", field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"&s;\" default=\"true\"")),
        deep,
    };
    for (const std::string& text : cases) {
        // Some of the texts are very long, so only their start goes into the failure message.
        SCOPED_TRACE(text.substr(0, 300));
        AutoRefCounted<IStatusSchema> schema = getDravikFactory()->createStatusSchemaAction();
        // A working schema is loaded first, so that a failure has something to clear away.
        schema->setSchema(root("length=\"1\"", field(sensor)));
        try {
            schema->setSchema(text);
            ADD_FAILURE() << "accepted";
        } catch (IStatusSchema::StatusSchemaException e) {
            EXPECT_EQ(e, IStatusSchema::schemaParserFailureException);
        }
        // Empty: the earlier field is gone, so only the pattern remains.
        if (schema->getStatusLength() != 0) {
            EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>(schema->getStatusLength(), 0));
        }
    }
}

// Returns the full path for use in a file URL. The caller removes the file afterwards.
std::string writeTempFile(const std::string& name, const char* text) {
    const std::string path = testing::TempDir() + name;
    FILE* file = fopen(path.c_str(), "w");
    if (file != nullptr) {
        fputs(text, file);
        fclose(file);
    }
    return path;
}

TEST(StatusSchemaTest, NothingFromOutsideIsRead) {
    // Loaded, this document type would give the root a default bit pattern.
    const std::string dtd = writeTempFile(
        "status_schema_test.dtd", "<!ATTLIST BinaryStatusSchema bit-pattern CDATA \"0x55\">\n");
    // The text itself must be accepted, since an exception here would fail the test. Only the
    // outside definition is left unread.
    AutoRefCounted<IStatusSchema> schema = schemaOf(
        "<!DOCTYPE BinaryStatusSchema SYSTEM \"file://" + dtd + "\">" + root("length=\"1\"", ""));
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x00});
    remove(dtd.c_str());

    // Read, this entity would add a field that sets bit 0.
    const std::string entity = writeTempFile(
        "status_schema_test.ent", "<Field type=\"Fixed\" byte=\"0\" bit=\"0\" value=\"true\"/>");
    // Two outcomes are fine: the text is refused, or it is accepted without the field. Reading the
    // file would give 0x01.
    try {
        schema->setSchema("<!DOCTYPE BinaryStatusSchema [<!ENTITY e SYSTEM \"file://" + entity +
                          "\">]>" + root("length=\"1\"", "&e;"));
        EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x00});
    } catch (IStatusSchema::StatusSchemaException e) {
        EXPECT_EQ(e, IStatusSchema::schemaParserFailureException);
    }
    remove(entity.c_str());
}

TEST(StatusSchemaTest, FailureKeepsTheLengthReadBeforeIt) {
    AutoRefCounted<IStatusSchema> schema = getDravikFactory()->createStatusSchemaAction();
    // The first field is valid and would clear bit 0, giving 0x10 in the first byte. The unknown
    // element after it makes the whole text fail.
    EXPECT_THROW(schema->setSchema(root(
                     "length=\"4\" bit-pattern=\"0x11\"",
                     field("type=\"Fixed\" byte=\"0\" bit=\"0\" value=\"false\"") + "<Other/>")),
                 IStatusSchema::StatusSchemaException);
    EXPECT_EQ(schema->getStatusLength(), 4u);
    // Length and pattern remain, but the valid field is gone too: all four bytes are 0x11.
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>(4, 0x11));
}

TEST(StatusSchemaTest, NestingUpToTheLimitIsAccepted) {
    std::string text = "<Field type=\"Fixed\" value=\"true\"/>";
    // Each pass wraps the text in one more "not". An even number of them leaves the inner true
    // unchanged.
    for (int i = 0; i < 60; ++i) {
        text = "<Field type=\"Computed\" operator=\"not\">" + text + "</Field>";
    }
    AutoRefCounted<IStatusSchema> schema =
        schemaOf(root("length=\"1\"", "<Field byte=\"0\" bit=\"0\"" + text.substr(6)));
    EXPECT_EQ(execute(schema, {}), std::vector<unsigned char>{0x01});  // 60 negations
}

// A text seen before comes from its parsed form: every object of it holds
// readings of its own, and a failing text or another text in between changes
// nothing.
TEST(StatusSchemaTest, ObjectsOfOneTextAreIndependent) {
    // Both fields use sensor P, and its first default, false, counts. With P true, bit 0 is set
    // and bit 1 is not: 0x10 + 0x01 = 0x11. Without a reading it is the other way round: 0x10 +
    // 0x02 = 0x12.
    const std::string text = root(
        "length=\"1\" bit-pattern=\"0x10\"",
        field("type=\"SensorBound\" byte=\"0\" bit=\"0\" id=\"P\" default=\"false\"") +
            field("type=\"Computed\" byte=\"0\" bit=\"1\" operator=\"not\"",
                  field("type=\"SensorBound\" id=\"P\" default=\"true\"")));
    // The second round repeats everything with a text that has been parsed before and must give
    // the same bytes.
    for (int round = 0; round < 2; ++round) {
        AutoRefCounted<IStatusSchema> first = schemaOf(text);
        AutoRefCounted<IStatusSchema> second = schemaOf(text);
        EXPECT_EQ(execute(first, {{"P", true}}), std::vector<unsigned char>{0x11});
        // The reading given to the first object must not reach the second, which still uses the
        // default.
        EXPECT_EQ(execute(second, {}), std::vector<unsigned char>{0x12});
        AutoRefCounted<IStatusSchema> other = schemaOf(root("length=\"2\"", ""));
        EXPECT_THROW(other->setSchema(root("length=\"1\"", "<Other/>")),
                     IStatusSchema::StatusSchemaException);
        EXPECT_EQ(execute(first, {}), std::vector<unsigned char>{0x12});
        // A new text replaces the fields of this object only; the second one keeps working with
        // the old text.
        first->setSchema(root("length=\"2\"", ""));
        EXPECT_EQ(execute(first, {}), std::vector<unsigned char>(2, 0x00));
        EXPECT_EQ(execute(second, {{"P", true}}), std::vector<unsigned char>{0x11});
    }
}

TEST(StatusSchemaTest, ExecuteBufferChecks) {
    AutoRefCounted<IStatusSchema> schema = schemaOf(root("length=\"3\" bit-pattern=\"0x42\"", ""));
    unsigned char out[3] = {0, 0, 0};
    size_t required = 0;
    struct Case {
        unsigned char* out;
        size_t outLength;
        size_t* required;
        IStatusSchema::StatusSchemaException error;
        size_t stored;
    };
    // The required length is stored before the buffer is checked, so it is available even when the
    // call throws. The last two cases show the order: a null buffer with length 0 counts as too
    // small, and null is reported only if the length would do. Callers can thus ask for the size
    // with a null buffer and zero length.
    const Case cases[] = {
        {out, 3, 0, IStatusSchema::nullOutBufferException, 0},
        {out, 2, &required, IStatusSchema::outBufferTooSmallException, 3},
        {0, 3, &required, IStatusSchema::nullOutBufferException, 3},
        {0, 0, &required, IStatusSchema::outBufferTooSmallException, 3},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a stored 3 must come from this call. In the first case no
        // pointer is passed and it stays 0.
        required = 0;
        try {
            schema->executeSchema(AutoRefCounted<const ISensorVector>(), c.out, c.outLength,
                                  c.required);
            ADD_FAILURE();
        } catch (IStatusSchema::StatusSchemaException e) {
            EXPECT_EQ(e, c.error);
        }
        EXPECT_EQ(required, c.stored);
        // A refused call must leave the buffer untouched.
        EXPECT_EQ(out[0], 0);
    }
    // The reference to the sensors is empty. The call still succeeds, here with a schema that has
    // no fields.
    schema->executeSchema(AutoRefCounted<const ISensorVector>(), out, 3, &required);
    EXPECT_EQ(out[2], 0x42);
    schema->setStatusCommandType(IStatusSchema::DleEot5Cmdtype);
    EXPECT_EQ(schema->getStatusCommandType(), IStatusSchema::DleEot5Cmdtype);
}

}  // namespace
