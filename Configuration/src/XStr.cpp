/*
 * Transcodes between narrow text in the XML library's local code page and its 16-bit form. A
 * transcode call that throws or yields null becomes serializationFailureException, and each buffer
 * the library allocates is released here.
 */
#include "XStr.h"

#include <xercesc/util/XMLString.hpp>

#include <veskora/configuration/IConfigurationSet.h>

namespace com {
namespace veskora {
namespace configuration {

XStr::XStr(const char* text) : d_unicodeForm(0) {
    try {
        d_unicodeForm = xercesc::XMLString::transcode(text);
    } catch (...) {
        d_unicodeForm = 0;
    }
    if (!d_unicodeForm) throw IConfigurationSet::serializationFailureException;
}

XStr::XStr(const std::string& text) : XStr(text.c_str()) {}

XStr::~XStr() { xercesc::XMLString::release(&d_unicodeForm); }

const XMLCh* XStr::unicodeForm() const { return d_unicodeForm; }

std::string XStr::narrowForm(const XMLCh* text) {
    char* narrow = 0;
    try {
        narrow = xercesc::XMLString::transcode(text);
    } catch (...) {
        narrow = 0;
    }
    if (!narrow) throw IConfigurationSet::serializationFailureException;
    std::string result;
    // The copy can throw when memory runs out, so the library's buffer is released before the
    // exception goes on.
    try {
        result = narrow;
    } catch (...) {
        xercesc::XMLString::release(&narrow);
        throw;
    }
    xercesc::XMLString::release(&narrow);
    return result;
}

bool XStr::readsBackAs(const XMLCh* text, const std::string& narrow) {
    // A narrow text built through c_str() ends at its first zero byte, so "a\0b" compares unequal
    // here.
    return narrowForm(text) == narrow;
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
