// Setting values as the texts of the XML format, in both directions.
//
// Numbers use the classic format (decimal integers, the words true and false,
// scientific notation with 53 digits after the point for float and double);
// narrow strings pass through the process locale's multibyte encoding, wide
// strings are kept as they are, binary values are Base64 (RFC 2045). A text
// the locale cannot carry is written as its characters (a narrow string
// taken as UTF-8), never cut short; a narrow string that is neither, a text
// with a zero character, or a wide character that is no Unicode scalar
// value fails the write. A value
// text that does not read as its type throws the stream library's failure
// exception; other bad texts throw serializationFailureException.
#ifndef VESKORA_CONFIGURATION_XMLVALUETEXT_H
#define VESKORA_CONFIGURATION_XMLVALUETEXT_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include <veskora/configuration/ISetting.h>

namespace com {
namespace veskora {
namespace configuration {

// The type word of the "type" attribute.
const char* typeWord(ISetting::Type type);
// The type of a type word; an unknown word throws serializationFailureException.
ISetting::Type typeOfWord(const std::string& word);

// The value of the setting as the wide text to write (binary values are
// read through getBinaryBuffer).
std::wstring valueText(ISetting& setting);
// The text node value of the setting in the XML library's 16-bit form.
std::basic_string<XMLCh> valueXmlText(ISetting& setting);
// The same text in the process locale's multibyte encoding, ending at the
// first character the locale cannot represent; complete (when given) tells
// whether every character was converted.
std::string localeFromWide(const std::wstring& text, bool* complete = 0);

// Stores the value read from an element's text into the setting: text is the
// XML library's form (null when the element has no text), wide the same as
// 32-bit characters.
void setValueFromText(ISetting& setting, const XMLCh* text, const std::wstring& wide);

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
