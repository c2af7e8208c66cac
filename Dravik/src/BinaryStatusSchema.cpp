#include "BinaryStatusSchema.h"

#include "FixedStatusField.h"
#include "SafeDomParser.h"

#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cctype>
#include <cstring>
#include <locale>
#include <sstream>

namespace com {
namespace veskora {
namespace dravik {

using xercesc::DOMElement;
using xercesc::DOMNode;
using xercesc::XMLString;

namespace {

const IStatusSchema::StatusSchemaException sd_failure = IStatusSchema::schemaParserFailureException;

// An XML text in the local character set.
std::string toLocal(const XMLCh* text) {
    char* local = XMLString::transcode(text);
    if (local == 0) throw sd_failure;
    std::string result;
    try {
        result = local;
    } catch (...) {
        XMLString::release(&local);
        throw;
    }
    XMLString::release(&local);
    return result;
}

bool hasName(const DOMElement* element, const XMLCh* name) {
    return XMLString::equals(element->getTagName(), name);
}

// The value of a required attribute.
std::string attribute(const DOMElement* element, const XMLCh* name) {
    if (element->getAttributeNode(name) == 0) throw sd_failure;
    return toLocal(element->getAttribute(name));
}

// Stream rules: leading white space skipped, text after the number ignored.
// A sign is not part of an unsigned number.
template <class T>
T toUnsigned(const std::string& text, bool hexadecimal) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> std::ws;
    if (in.peek() == '-') throw sd_failure;
    T value = 0;
    if (hexadecimal) in >> std::hex;
    in >> value;
    if (in.fail()) throw sd_failure;
    return value;
}

bool toBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    throw sd_failure;
}

}  // namespace

BinaryStatusSchema::BinaryStatusSchema()
    : d_statusLengthBytes(0), d_bitPattern(0), d_statusCmdType(unknown) {
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (...) {
        throw schemaParserFailureException;
    }
}

BinaryStatusSchema::~BinaryStatusSchema() {
    emptySchema();
    xercesc::XMLPlatformUtils::Terminate();
}

IDravik::Type BinaryStatusSchema::getType() const { return statusActionType; }

bool BinaryStatusSchema::doNotBuffer() const { return true; }

void BinaryStatusSchema::emptySchema() {
    d_sensorStatusFields.clear();
    d_binaryStatusFields.clear();
    d_logicalStatusFields.clear();
}

void BinaryStatusSchema::setSchema(const std::string& schema) {
    emptySchema();
    try {
        static const XMLCh ls[] = {u'L', u'S', 0};
        if (xercesc::DOMImplementationRegistry::getDOMImplementation(ls) == 0) throw sd_failure;
        SafeDomParser parser;
        const DOMElement* root = parser.parse(schema, "configuration");
        if (root == 0) throw sd_failure;
        parseRoot(root);
    } catch (...) {
        emptySchema();
        throw schemaParserFailureException;
    }
}

void BinaryStatusSchema::parseRoot(const DOMElement* root) {
    if (!hasName(root, u"BinaryStatusSchema")) throw sd_failure;
    d_statusLengthBytes = toUnsigned<uint32_t>(attribute(root, u"length"), false);
    if (d_statusLengthBytes == 0) throw sd_failure;
    std::string pattern = "0x00";
    if (root->getAttributeNode(u"bit-pattern") != 0) pattern = attribute(root, u"bit-pattern");
    d_bitPattern = static_cast<unsigned char>(toUnsigned<uint16_t>(pattern, true) & 0xFF);
    for (const DOMNode* child = root->getFirstChild(); child != 0;
         child = child->getNextSibling()) {
        parseNode(child, 0, 0);
    }
}

void BinaryStatusSchema::parseNode(const DOMNode* node, ComputedStatusField* parent,
                                   unsigned depth) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) return;
    const DOMElement* element = static_cast<const DOMElement*>(node);
    if (!hasName(element, u"Field")) throw sd_failure;
    parseField(element, parent, depth);
}

void BinaryStatusSchema::parseField(const DOMElement* field, ComputedStatusField* parent,
                                    unsigned depth) {
    if (depth >= sd_maxFieldDepth) throw sd_failure;
    uint32_t byteIndex = 0;
    uint32_t bitIndex = 0;
    if (parent == 0) {
        byteIndex = toUnsigned<uint32_t>(attribute(field, u"byte"), false);
        bitIndex = toUnsigned<uint32_t>(attribute(field, u"bit"), false);
        if (byteIndex >= d_statusLengthBytes || bitIndex > 7) throw sd_failure;
    }
    const std::string type = attribute(field, u"type");
    const LogicalStatusField* logical;
    if (type == "SensorBound") {
        logical = parseSensorBound(field);
    } else if (type == "Fixed") {
        logical = parseFixed(field);
    } else if (type == "Computed") {
        logical = parseComputed(field, depth);
    } else {
        throw sd_failure;
    }
    if (parent == 0) {
        d_binaryStatusFields.emplace_back(
            new BinaryStatusField(byteIndex, static_cast<unsigned char>(bitIndex), logical));
    } else {
        parent->setOperand(logical);
    }
}

const LogicalStatusField* BinaryStatusSchema::own(LogicalStatusField* field) {
    std::unique_ptr<LogicalStatusField> owned(field);
    d_logicalStatusFields.push_back(std::move(owned));
    return field;
}

const LogicalStatusField* BinaryStatusSchema::parseSensorBound(const DOMElement* field) {
    const std::string id = attribute(field, u"id");
    if (id.empty()) throw sd_failure;
    const bool unboundDefault = toBool(attribute(field, u"default"));
    // Every field of an id shares the logical field that the first one made.
    SensorStatusField::FieldMap::const_iterator known = d_sensorStatusFields.find(id);
    if (known != d_sensorStatusFields.end()) {
        return static_cast<const SensorStatusField*>(known->second);
    }
    SensorStatusField* created = new SensorStatusField(id, unboundDefault);
    own(created);
    d_sensorStatusFields[id] = created;
    return created;
}

const LogicalStatusField* BinaryStatusSchema::parseFixed(const DOMElement* field) {
    return own(new FixedStatusField(toBool(attribute(field, u"value"))));
}

const LogicalStatusField* BinaryStatusSchema::parseComputed(const DOMElement* field,
                                                            unsigned depth) {
    ComputedStatusField* computed = new ComputedStatusField(attribute(field, u"operator"));
    own(computed);
    for (const DOMNode* child = field->getFirstChild(); child != 0;
         child = child->getNextSibling()) {
        parseNode(child, computed, depth + 1);
    }
    if (computed->getNumOperands() == 0) throw sd_failure;
    return computed;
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
    if (d_statusLengthBytes > outLength) throw outBufferTooSmallException;
    if (out == 0) throw nullOutBufferException;
    std::memset(out, d_bitPattern, d_statusLengthBytes);
    try {
        SensorStatusField::bindSensorReadings(d_sensorStatusFields, sensorReadings);
        for (size_t i = 0; i < d_binaryStatusFields.size(); ++i) {
            d_binaryStatusFields[i]->insertBinaryStatusField(out);
        }
    } catch (...) {
        SensorStatusField::restoreDefaults(d_sensorStatusFields);
        throw;
    }
    SensorStatusField::restoreDefaults(d_sensorStatusFields);
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
