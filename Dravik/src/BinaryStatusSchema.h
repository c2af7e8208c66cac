// A status schema action: the XML schema that places sensor readings,
// constants and their combinations at bits of the emulated status bytes.
// Creating one initialises the XML library (counted) and destroying it ends
// that initialisation. Fields nest at most sd_maxFieldDepth levels, so
// neither parsing nor evaluation can exhaust the stack.
#ifndef VESKORA_DRAVIK_BINARYSTATUSSCHEMA_H
#define VESKORA_DRAVIK_BINARYSTATUSSCHEMA_H

#include "BinaryStatusField.h"
#include "ComputedStatusField.h"
#include "LogicalStatusField.h"
#include "SensorStatusField.h"

#include <veskora/CountedObject.h>
#include <veskora/dravik/IStatusSchema.h>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace dravik {

class BinaryStatusSchema : public CountedObject<IStatusSchema> {
public:
    // Throws schemaParserFailureException when the XML library cannot start.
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

    static constexpr unsigned sd_maxFieldDepth = 64;

protected:
    ~BinaryStatusSchema() override;

private:
    // Deletes every field and placement; length and pattern stay.
    void emptySchema();
    void parseRoot(const xercesc::DOMElement* root);
    // One child node: elements must be fields, other nodes are skipped.
    void parseNode(const xercesc::DOMNode* node, ComputedStatusField* parent, unsigned depth);
    void parseField(const xercesc::DOMElement* field, ComputedStatusField* parent, unsigned depth);
    const LogicalStatusField* parseSensorBound(const xercesc::DOMElement* field);
    const LogicalStatusField* parseFixed(const xercesc::DOMElement* field);
    const LogicalStatusField* parseComputed(const xercesc::DOMElement* field, unsigned depth);
    // Takes ownership of a new field.
    const LogicalStatusField* own(LogicalStatusField* field);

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
