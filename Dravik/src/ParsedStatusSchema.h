// The parsed form of one status schema text: the status length, the bit
// pattern, the logical fields and the placements in document order. It is
// immutable once parsed, so every schema object of the process that is given
// the same text can share it and build its own fields from it without the
// XML parser. Fields nest at most sd_maxFieldDepth levels.
#ifndef VESKORA_DRAVIK_PARSEDSTATUSSCHEMA_H
#define VESKORA_DRAVIK_PARSEDSTATUSSCHEMA_H

#include "LogicalStatusField.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace dravik {

class ParsedStatusSchema {
public:
    // One logical field: a sensor-bound field (id in d_text, default in
    // d_value), a fixed value, or a computed field (operator in d_text) over
    // the fields at the indices d_operands.
    struct Field {
        LogicalStatusField::LogicalStatusFieldType d_type;
        bool d_value;
        std::string d_text;
        std::vector<size_t> d_operands;
    };

    // The field at index d_field decides bit d_bitIndex of byte d_byteIndex.
    struct Placement {
        uint32_t d_byteIndex;
        unsigned char d_bitIndex;
        size_t d_field;
    };

    static constexpr unsigned sd_maxFieldDepth = 64;

    ParsedStatusSchema();

    // Whether the XML platform is ready: initialised once per process, when
    // the library is loaded, and never terminated, so that no schema object
    // changes the library's process-wide state while another thread parses.
    static bool xmlPlatformReady();

    // Parses text; throws IStatusSchema::schemaParserFailureException. After
    // a failure the length and pattern read before it are still answered.
    void parse(const std::string& text);

    bool hasLength() const { return d_hasLength; }
    size_t getLength() const { return d_length; }
    bool hasBitPattern() const { return d_hasBitPattern; }
    unsigned char getBitPattern() const { return d_bitPattern; }
    const std::vector<Field>& getFields() const { return d_fields; }
    const std::vector<Placement>& getPlacements() const { return d_placements; }

private:
    void parseRoot(const xercesc::DOMElement* root);
    // One child node: elements must be fields, other nodes are skipped. The
    // index of the field, or sd_noField for a skipped node.
    size_t parseNode(const xercesc::DOMNode* node, bool topLevel, unsigned depth);
    size_t parseField(const xercesc::DOMElement* field, bool topLevel, unsigned depth);
    size_t parseSensorBound(const xercesc::DOMElement* field);
    size_t parseComputed(const xercesc::DOMElement* field, unsigned depth);
    size_t add(const Field& field);

    static const size_t sd_noField = ~size_t(0);

    bool d_hasLength;
    size_t d_length;
    bool d_hasBitPattern;
    unsigned char d_bitPattern;
    std::vector<Field> d_fields;
    std::vector<Placement> d_placements;
    // The sensor-bound field of each id: every field of an id shares it.
    std::map<std::string, size_t> d_sensorFields;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
