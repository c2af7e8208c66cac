// A configuration set stored as an XML document ("XMLConfigurationSet").
//
// The "/"-separated parts of each path become nested branch elements under
// the document element "configuration"; each setting is a "setting" element
// with the attributes "name" (the last path part) and "type" (a type word)
// and its value as text (numbers in the classic format, binary as Base64);
// the value is all the text and CDATA of the element, comments and
// processing instructions left out. A setting read directly under the
// document element gets the key "/name". The reader loads no external DTD,
// refuses any document type declaration with an internal subset before
// reading it, refuses a reference to an entity other than the predefined
// ones, and refuses branches nested deeper than 256 levels; it merges only a
// document read without error.
// The writer fails rather than write a set that would read back otherwise:
// paths deeper than the bound, a key x beside /x, a branch part named
// "configuration" or "setting", a name or part the local code page cannot
// carry, a text with a zero character or a wide character that is no
// Unicode scalar value. XML 1.0 cannot carry every character: a text holding
// one (such as ESC or another control character) fails the write with the
// XML library's error, while the binary set type stores it.
#ifndef VESKORA_CONFIGURATION_XMLCONFIGURATIONSET_H
#define VESKORA_CONFIGURATION_XMLCONFIGURATIONSET_H

#include <cstddef>
#include <string>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/TransService.hpp>

#include "ConfigurationSet.h"

namespace com {
namespace veskora {
namespace configuration {

class XMLConfigurationSet : public ConfigurationSet {
public:
    XMLConfigurationSet();
    virtual ~XMLConfigurationSet();

    void unserialize(const unsigned char* in, size_t inLength) override;
    void serialize(unsigned char* out, size_t outLength, size_t* reqLength) override;

private:
    // Reads an element and everything below it, in document order, into read.
    void readDocumentElement(const xercesc::DOMElement* root, SettingMap& read);
    // Reads one "setting" element under the path prefix into read.
    void readSetting(const xercesc::DOMElement* element, const std::string& prefix,
                     SettingMap& read);
    // The 16-bit text as 32-bit characters, through the UCS-4LE transcoder.
    std::wstring wideText(const XMLCh* text) const;

    // True when the constructor obtained the transcoder below.
    bool xmlPlatformInitialized;
    // Turns the XML library's 16-bit text into 32-bit little-endian characters.
    xercesc::XMLTranscoder* d_wcharTranscoder;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
