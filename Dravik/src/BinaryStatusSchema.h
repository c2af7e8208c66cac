// A status schema action: the XML schema that places sensor readings,
// constants and their combinations at bits of the emulated status bytes.
// A text is parsed once per process (StatusSchemaCache); each object builds
// its own fields from the parsed form, so objects of several threads share
// no mutable state. The XML platform is initialised once, when the library
// is loaded, and never by a schema object. Fields nest at most
// sd_maxFieldDepth levels, so neither parsing nor evaluation can exhaust the
// stack.
#ifndef VESKORA_DRAVIK_BINARYSTATUSSCHEMA_H
#define VESKORA_DRAVIK_BINARYSTATUSSCHEMA_H

#include "BinaryStatusField.h"
#include "ComputedStatusField.h"
#include "LogicalStatusField.h"
#include "ParsedStatusSchema.h"
#include "SensorStatusField.h"

#include <veskora/CountedObject.h>
#include <veskora/dravik/IStatusSchema.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace dravik {

class BinaryStatusSchema : public CountedObject<IStatusSchema> {
public:
    // Throws schemaParserFailureException when the XML library did not start.
    BinaryStatusSchema();

    Type getType() const override;
    bool doNotBuffer() const override;
    void setSchema(const std::string& schema) override;
    void setStatusCommandType(SupportStatusCommandType type) override;
    SupportStatusCommandType getStatusCommandType() const override;
    bool isStatusFixedLength() const override;
    size_t getStatusLength() const override;
    void executeSchema(AutoRefCounted<const ISensorVector> sensorReadings, unsigned char* out,
                       size_t outLength, size_t* reqLength) override;

    static constexpr unsigned sd_maxFieldDepth = ParsedStatusSchema::sd_maxFieldDepth;

protected:
    ~BinaryStatusSchema() override;

private:
    // Deletes every field and placement; length and pattern stay.
    void emptySchema();
    // Makes the fields and placements of a parsed text.
    void build(const ParsedStatusSchema& parsed);
    // Takes ownership of a new field.
    void own(LogicalStatusField* field);

    size_t d_statusLengthBytes;
    unsigned char d_bitPattern;
    SensorStatusField::FieldMap d_sensorStatusFields;
    std::vector<std::unique_ptr<LogicalStatusField> > d_logicalStatusFields;
    std::vector<std::unique_ptr<BinaryStatusField> > d_binaryStatusFields;
    SupportStatusCommandType d_statusCmdType;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
