// A DOM parser for small XML texts held in memory, closed to the outside:
// no validation, no external DTD, no external entity is ever opened, and a
// document that declares any entity is refused (schemas have no use for
// them, and their expansion would be bounded only by count, not size). The XML library must be initialised while a
// parser exists; the parsed document lives as long as the parser.
#ifndef VESKORA_DRAVIK_SAFEDOMPARSER_H
#define VESKORA_DRAVIK_SAFEDOMPARSER_H

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>

#include <cstddef>
#include <string>

namespace com {
namespace veskora {
namespace dravik {

class SafeDomParser : private xercesc::ErrorHandler, private xercesc::XMLEntityResolver {
public:
    SafeDomParser();

    // The document element of text, parsed under systemId; null when the
    // text is not a well-formed document or any error was reported.
    const xercesc::DOMElement* parse(const std::string& text, const char* systemId);

private:
    SafeDomParser(const SafeDomParser&);
    SafeDomParser& operator=(const SafeDomParser&);

    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;
    void resetErrors() override;
    // Refuses every external entity, the DTD included.
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resourceIdentifier) override;

    // Stops the parse at the first entity declaration.
    class EntityRefusingParser : public xercesc::XercesDOMParser {
    public:
        struct EntityDeclared {};
        void entityDecl(const xercesc::DTDEntityDecl&, const bool, const bool) override {
            throw EntityDeclared();
        }
    };

    xercesc::SecurityManager d_securityManager;
    EntityRefusingParser d_parser;
    size_t d_errors;
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
