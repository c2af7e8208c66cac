/*
 * Turns the XML text of a binary status schema into a flat list of logical fields and a list of
 * byte and bit placements that refer to them by index. parse checks the XML platform, has
 * SafeDomParser build the tree and passes the root to parseRoot; from there parseNode, parseField
 * and parseComputed recurse through nested fields. A failure at any depth is thrown, and parse
 * turns it into the one schema exception after clearing the lists.
 */
#include "ParsedStatusSchema.h"

#include "SafeDomParser.h"

#include <veskora/dravik/IStatusSchema.h>

#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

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
    // The transcoded buffer belongs to the caller, so it is released on both paths, also when the
    // string copy throws.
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
    // Stream extraction would accept a minus and wrap the value, so -1 must be refused beforehand.
    // Empty, non-numeric or too large text sets the fail state tested below.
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

// Initialises the platform when the library is loaded.
const bool sd_xmlPlatformAtLoad = ParsedStatusSchema::xmlPlatformReady();

}  // namespace

bool ParsedStatusSchema::xmlPlatformReady() {
    // The library counts its initialisations, so the configuration store's
    // own initialisation and this one live side by side.
    static const bool ready = [] {
        // Runs once; a failure is remembered, so each later parse fails without another attempt.
        try {
            xercesc::XMLPlatformUtils::Initialize();
            return true;
        } catch (...) {
            return false;
        }
    }();
    return ready;
}

ParsedStatusSchema::ParsedStatusSchema()
    : d_hasLength(false), d_length(0), d_hasBitPattern(false), d_bitPattern(0) {}

void ParsedStatusSchema::parse(const std::string& text) {
    try {
        if (!xmlPlatformReady()) throw sd_failure;
        static const XMLCh ls[] = {u'L', u'S', 0};
        if (xercesc::DOMImplementationRegistry::getDOMImplementation(ls) == 0) throw sd_failure;
        SafeDomParser parser;
        const DOMElement* root = parser.parse(text, "configuration");
        if (root == 0) throw sd_failure;
        parseRoot(root);
    } catch (...) {
        // Fields read before the error are dropped too, so no half-built list remains.
        d_fields.clear();
        d_placements.clear();
        d_sensorFields.clear();
        throw sd_failure;
    }
}

void ParsedStatusSchema::parseRoot(const DOMElement* root) {
    if (!hasName(root, u"BinaryStatusSchema")) throw sd_failure;
    d_length = toUnsigned<uint32_t>(attribute(root, u"length"), false);
    d_hasLength = true;
    if (d_length == 0) throw sd_failure;
    std::string pattern = "0x00";
    if (root->getAttributeNode(u"bit-pattern") != 0) pattern = attribute(root, u"bit-pattern");
    // Read as 16 bits because extraction into a character type would take a single character
    // instead of a number. 0x1FF is cut to 0xFF, while 0x10000 does not fit and fails.
    d_bitPattern = static_cast<unsigned char>(toUnsigned<uint16_t>(pattern, true) & 0xFF);
    d_hasBitPattern = true;
    for (const DOMNode* child = root->getFirstChild(); child != 0;
         child = child->getNextSibling()) {
        parseNode(child, true, 0);
    }
}

size_t ParsedStatusSchema::parseNode(const DOMNode* node, bool topLevel, unsigned depth) {
    // Text and comments between elements are skipped by way of sd_noField; an element other than
    // Field is an error.
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) return sd_noField;
    const DOMElement* element = static_cast<const DOMElement*>(node);
    if (!hasName(element, u"Field")) throw sd_failure;
    return parseField(element, topLevel, depth);
}

size_t ParsedStatusSchema::parseField(const DOMElement* field, bool topLevel, unsigned depth) {
    // Bounds the recursion, since each Computed level passes depth + 1 to its operands.
    if (depth >= sd_maxFieldDepth) throw sd_failure;
    uint32_t byteIndex = 0;
    uint32_t bitIndex = 0;
    if (topLevel) {
        byteIndex = toUnsigned<uint32_t>(attribute(field, u"byte"), false);
        bitIndex = toUnsigned<uint32_t>(attribute(field, u"bit"), false);
        // With a length of 4, bytes 0 to 3 are accepted. Operands have no place of their own, so
        // byte and bit are not read for them.
        if (byteIndex >= d_length || bitIndex > 7) throw sd_failure;
    }
    const std::string type = attribute(field, u"type");
    size_t index;
    if (type == "SensorBound") {
        index = parseSensorBound(field);
    } else if (type == "Fixed") {
        Field fixed = {LogicalStatusField::fixed, toBool(attribute(field, u"value")), "", {}};
        index = add(fixed);
    } else if (type == "Computed") {
        index = parseComputed(field, depth);
    } else {
        throw sd_failure;
    }
    if (topLevel) {
        Placement placement = {byteIndex, static_cast<unsigned char>(bitIndex), index};
        d_placements.push_back(placement);
    }
    return index;
}

size_t ParsedStatusSchema::parseSensorBound(const DOMElement* field) {
    const std::string id = attribute(field, u"id");
    if (id.empty()) throw sd_failure;
    // Read before the lookup, so a repeated id still needs a valid default, although the value
    // from the first one is kept.
    const bool unboundDefault = toBool(attribute(field, u"default"));
    // Every field of an id shares the logical field that the first one made.
    std::map<std::string, size_t>::const_iterator known = d_sensorFields.find(id);
    if (known != d_sensorFields.end()) return known->second;
    Field sensor = {LogicalStatusField::sensor, unboundDefault, id, {}};
    const size_t index = add(sensor);
    d_sensorFields[id] = index;
    return index;
}

size_t ParsedStatusSchema::parseComputed(const DOMElement* field, unsigned depth) {
    const std::string op = attribute(field, u"operator");
    if (op != "and" && op != "or" && op != "not") throw sd_failure;
    Field computed = {LogicalStatusField::computed, false, op, {}};
    for (const DOMNode* child = field->getFirstChild(); child != 0;
         child = child->getNextSibling()) {
        const size_t operand = parseNode(child, false, depth + 1);
        if (operand != sd_noField) computed.d_operands.push_back(operand);
    }
    // Operands are already in d_fields, so their indices are lower than this field's: two new
    // Fixed operands at 0 and 1 put the computed field at 2.
    if (computed.d_operands.empty()) throw sd_failure;
    return add(computed);
}

size_t ParsedStatusSchema::add(const Field& field) {
    d_fields.push_back(field);
    return d_fields.size() - 1;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
