/*
 * Parses a text in memory with Xerces and hands back its root element, or null when the text is
 * refused. The constructor sets the limits once, and later parses reuse the same parser. The error
 * callbacks only count into d_errors, which parse clears first and tests after the run.
 */
#include "SafeDomParser.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLException.hpp>

namespace com {
namespace veskora {
namespace dravik {

namespace {

// Far above what any status schema needs, far below a harmful expansion.
const XMLSize_t sd_entityExpansionLimit = 1000;

}  // namespace

SafeDomParser::SafeDomParser() : d_errors(0) {
    d_securityManager.setEntityExpansionLimit(sd_entityExpansionLimit);
    d_parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
    d_parser.setDoNamespaces(false);
    d_parser.setDoSchema(false);
    d_parser.setLoadExternalDTD(false);
    d_parser.setSkipDTDValidation(true);
    d_parser.setDisableDefaultEntityResolution(true);
    d_parser.setCreateEntityReferenceNodes(false);
    d_parser.setSecurityManager(&d_securityManager);
    d_parser.setXMLEntityResolver(this);
    d_parser.setErrorHandler(this);
}

const xercesc::DOMElement* SafeDomParser::parse(const std::string& text, const char* systemId) {
    d_errors = 0;
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                      systemId, false);
    // An entity declaration ends up in this handler too: entityDecl throws a type of its own,
    // which a handler for the library's exceptions alone would let through to the caller.
    try {
        d_parser.parse(source);
    } catch (...) {
        return 0;
    }
    if (d_errors != 0 || d_parser.getErrorCount() != 0) return 0;
    const xercesc::DOMDocument* document = d_parser.getDocument();
    return document == 0 ? 0 : document->getDocumentElement();
}

void SafeDomParser::warning(const xercesc::SAXParseException&) {}

void SafeDomParser::error(const xercesc::SAXParseException&) { ++d_errors; }

void SafeDomParser::fatalError(const xercesc::SAXParseException&) { ++d_errors; }

void SafeDomParser::resetErrors() { d_errors = 0; }

xercesc::InputSource* SafeDomParser::resolveEntity(xercesc::XMLResourceIdentifier*) {
    // Null opens nothing because default resolution is disabled; the count is what makes parse
    // refuse the document.
    ++d_errors;
    return 0;
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
