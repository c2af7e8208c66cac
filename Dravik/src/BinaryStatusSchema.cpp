/*
 * Turns a schema text into linked status fields, and those fields into status bytes on each
 * execution. setSchema takes the parsed form from the cache or parses the text itself, then build
 * makes this object's own fields, operand links and bit placements from it. executeSchema fills
 * the buffer with the pattern, binds the sensor readings, lets each placement write its bit and
 * then restores the defaults. The sensor map, operand lists and placements hold plain pointers
 * into d_logicalStatusFields, which owns the fields, so all of them must be emptied and rebuilt
 * together.
 */
#include "BinaryStatusSchema.h"

#include "FixedStatusField.h"
#include "StatusSchemaCache.h"

#include <cstring>

namespace com {
namespace veskora {
namespace dravik {

BinaryStatusSchema::BinaryStatusSchema()
    : d_statusLengthBytes(0), d_bitPattern(0), d_statusCmdType(unknown) {
    if (!ParsedStatusSchema::xmlPlatformReady()) throw schemaParserFailureException;
}

BinaryStatusSchema::~BinaryStatusSchema() { emptySchema(); }

IDravik::Type BinaryStatusSchema::getType() const { return statusActionType; }

bool BinaryStatusSchema::doNotBuffer() const { return true; }

void BinaryStatusSchema::emptySchema() {
    // The map and the placements go first because they point to fields that the last line deletes.
    d_sensorStatusFields.clear();
    d_binaryStatusFields.clear();
    d_logicalStatusFields.clear();
}

void BinaryStatusSchema::setSchema(const std::string& schema) {
    emptySchema();
    try {
        std::shared_ptr<const ParsedStatusSchema> parsed = StatusSchemaCache::find(schema);
        if (!parsed) {
            std::shared_ptr<ParsedStatusSchema> fresh = std::make_shared<ParsedStatusSchema>();
            try {
                fresh->parse(schema);
            } catch (...) {
                // The length and pattern read before the failure stay.
                if (fresh->hasLength()) d_statusLengthBytes = fresh->getLength();
                if (fresh->hasBitPattern()) d_bitPattern = fresh->getBitPattern();
                throw;
            }
            // Only a text that parsed completely gets here, so a failing text is never kept and is
            // parsed again the next time it is set.
            StatusSchemaCache::keep(schema, fresh);
            parsed = fresh;
        }
        build(*parsed);
    } catch (...) {
        // Drops whatever build had made before it failed. The caller sees a single exception code
        // whatever went wrong, including a failed allocation.
        emptySchema();
        throw schemaParserFailureException;
    }
}

void BinaryStatusSchema::build(const ParsedStatusSchema& parsed) {
    d_statusLengthBytes = parsed.getLength();
    d_bitPattern = parsed.getBitPattern();
    const std::vector<ParsedStatusSchema::Field>& fields = parsed.getFields();
    // Both vectors are indexed like the parsed fields. made holds each field for linking and
    // placing; computed holds only the computed ones, with their own type, and stays null for
    // sensor and fixed fields.
    std::vector<LogicalStatusField*> made(fields.size(), 0);
    std::vector<ComputedStatusField*> computed(fields.size(), 0);
    d_logicalStatusFields.reserve(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        const ParsedStatusSchema::Field& field = fields[i];
        if (field.d_type == LogicalStatusField::sensor) {
            SensorStatusField* sensor = new SensorStatusField(field.d_text, field.d_value);
            own(sensor);
            d_sensorStatusFields[field.d_text] = sensor;
            made[i] = sensor;
        } else if (field.d_type == LogicalStatusField::fixed) {
            made[i] = new FixedStatusField(field.d_value);
            own(made[i]);
        } else {
            computed[i] = new ComputedStatusField(field.d_text);
            own(computed[i]);
            made[i] = computed[i];
        }
    }
    // Operands are linked once every field exists.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (computed[i] == 0) continue;
        const std::vector<size_t>& operands = fields[i].d_operands;
        for (size_t k = 0; k < operands.size(); ++k) computed[i]->setOperand(made[operands[k]]);
    }
    const std::vector<ParsedStatusSchema::Placement>& placements = parsed.getPlacements();
    d_binaryStatusFields.reserve(placements.size());
    for (size_t i = 0; i < placements.size(); ++i) {
        // The reserve above means emplace_back does not have to allocate, so the new placement
        // cannot be lost between its creation and its owner.
        d_binaryStatusFields.emplace_back(new BinaryStatusField(
            placements[i].d_byteIndex, placements[i].d_bitIndex, made[placements[i].d_field]));
    }
}

void BinaryStatusSchema::own(LogicalStatusField* field) {
    // The pointer is owned before push_back runs, so the field is freed if the vector throws while
    // growing.
    std::unique_ptr<LogicalStatusField> owned(field);
    d_logicalStatusFields.push_back(std::move(owned));
}

void BinaryStatusSchema::setStatusCommandType(SupportStatusCommandType type) {
    d_statusCmdType = type;
}

IStatusSchema::SupportStatusCommandType BinaryStatusSchema::getStatusCommandType() const {
    return d_statusCmdType;
}

bool BinaryStatusSchema::isStatusFixedLength() const { return true; }

size_t BinaryStatusSchema::getStatusLength() const { return d_statusLengthBytes; }

void BinaryStatusSchema::executeSchema(AutoRefCounted<const ISensorVector> sensorReadings,
                                       unsigned char* out, size_t outLength, size_t* reqLength) {
    if (reqLength == 0) throw nullOutBufferException;
    *reqLength = d_statusLengthBytes;
    // The needed length is already stored at this point, so a caller can learn it from a failed
    // call: with a length of 4 and outLength 0, *reqLength becomes 4 and this exception follows.
    if (d_statusLengthBytes > outLength) throw outBufferTooSmallException;
    if (out == 0) throw nullOutBufferException;
    // Bits that no placement covers keep the value the pattern gives them.
    std::memset(out, d_bitPattern, d_statusLengthBytes);
    try {
        SensorStatusField::bindSensorReadings(d_sensorStatusFields, sensorReadings);
        for (size_t i = 0; i < d_binaryStatusFields.size(); ++i) {
            d_binaryStatusFields[i]->insertBinaryStatusField(out);
        }
    } catch (...) {
        // Binding or evaluation may have stopped halfway, so the defaults are restored here too;
        // otherwise readings of this call would show up in the next one. The buffer may be left
        // partly written.
        SensorStatusField::restoreDefaults(d_sensorStatusFields);
        throw;
    }
    SensorStatusField::restoreDefaults(d_sensorStatusFields);
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
