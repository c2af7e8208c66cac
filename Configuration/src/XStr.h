// The XML library's 16-bit form of a narrow text, made through its local code
// page transcoding and released on destruction.
#ifndef VESKORA_CONFIGURATION_XSTR_H
#define VESKORA_CONFIGURATION_XSTR_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

namespace com {
namespace veskora {
namespace configuration {

class XStr {
public:
    // Throws IConfigurationSet::serializationFailureException when the text
    // cannot be transcoded.
    explicit XStr(const char* text);
    explicit XStr(const std::string& text);
    ~XStr();

    const XMLCh* unicodeForm() const;

    // The narrow form of a 16-bit text (the reverse direction); the same
    // failure when it cannot be transcoded.
    static std::string narrowForm(const XMLCh* text);
    // Whether the narrow form of text is exactly narrow: false when the
    // local code page could not carry every byte of narrow, or it holds a
    // zero byte.
    static bool readsBackAs(const XMLCh* text, const std::string& narrow);

private:
    XStr(const XStr&) = delete;
    XStr& operator=(const XStr&) = delete;

    XMLCh* d_unicodeForm;
};

}  // namespace configuration
}  // namespace veskora
}  // namespace com

#endif
