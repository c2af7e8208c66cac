// Any text given to a status schema either parses or leaves an empty schema
// with schemaParserFailureException; a parsed schema executes in bounds.
#include <veskora/dravik/IDravikFactory.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace com::veskora;
using namespace com::veskora::dravik;

// The schema and the sensor vector are static: the first input creates them and later inputs reuse
// them. Each run therefore also exercises setSchema on an object that still holds the fields,
// length and pattern of an earlier text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AutoRefCounted<IStatusSchema> schema = getDravikFactory()->createStatusSchemaAction();
    static AutoRefCounted<ISensorVector> sensors = [] {
        AutoRefCounted<ISensorVector> v = getDravikFactory()->createSensorVector();
        for (const char* id : {"A", "B", "X", "Paper End", ""}) {
            getDravikFactory()->createSensor(id, true, v);
        }
        return v;
    }();
    try {
        schema->setSchema(std::string(reinterpret_cast<const char*>(data), size));
    } catch (IStatusSchema::StatusSchemaException e) {
        // A rejected text may raise only this one code; any other code traps, and an exception of
        // another type is not caught here at all.
        if (e != IStatusSchema::schemaParserFailureException) __builtin_trap();
        return 0;
    }
    const size_t length = schema->getStatusLength();
    // Lengths of 0 and above 4096 end the run early, which bounds the buffer allocated below.
    if (length == 0 || length > 4096) return 0;
    std::vector<unsigned char> out(length);
    size_t required = 0;
    schema->executeSchema(const_pointer_cast<const ISensorVector>(sensors), out.data(), out.size(),
                          &required);
    if (required != length) __builtin_trap();
    return 0;
}
