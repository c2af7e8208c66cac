#include "XMLValueText.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <vector>

#include <xercesc/util/Base64.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <veskora/configuration/IConfigurationSet.h>

#include "XStr.h"

namespace com {
namespace veskora {
namespace configuration {

namespace xc = xercesc;

namespace {

// The type words of the format, indexed by ISetting::Type.
const char* const sd_typeWords[] = {"bool",  "uchar",  "uint16", "uint32", "uint64",
                                    "char",  "int16",  "int32",  "int64",  "float",
                                    "double", "string", "binary", "unicodeString"};
const size_t sd_typeWordCount = sizeof sd_typeWords / sizeof sd_typeWords[0];

// ---- numbers in the classic format, shared by writer and reader

void classicFormat(std::ios_base& stream) {
    stream.imbue(std::locale::classic());
    stream.setf(std::ios::boolalpha);
}

template <class Read>
Read readNumber(const std::wstring& text) {
    std::wistringstream in(text);
    classicFormat(in);
    in.exceptions(std::ios::failbit | std::ios::badbit);
    Read value;
    in >> value;
    return value;
}

// The stream writes a NaN or an infinity as a word it cannot read back; the
// reader takes those words ("nan", "inf", with a sign) before the stream.
template <class T>
T readFloating(const std::wstring& text) {
    size_t at = text.find_first_not_of(L" \t\n\v\f\r");
    if (at != std::wstring::npos) {
        bool negative = text[at] == L'-';
        if (text[at] == L'-' || text[at] == L'+') ++at;
        std::wstring word;
        for (size_t i = at; i < text.size() && word.size() < 3; ++i) {
            word.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i]))));
        }
        if (word == L"nan") {
            T nan = std::numeric_limits<T>::quiet_NaN();
            return negative ? -nan : nan;
        }
        if (word == L"inf") {
            T inf = std::numeric_limits<T>::infinity();
            return negative ? -inf : inf;
        }
    }
    return readNumber<T>(text);
}

template <class T>
std::wstring numberText(T value) {
    std::wostringstream out;
    classicFormat(out);
    out << value;
    return out.str();
}

std::wstring floatingText(double value) {
    std::wostringstream out;
    classicFormat(out);
    out << std::scientific << std::setprecision(53) << value;
    return out.str();
}

// ---- the process locale's multibyte encoding

// Stops at the first byte sequence the locale cannot read, or at a zero byte;
// complete (when given) tells whether every byte was read.
std::wstring wideFromLocale(const std::string& text, bool* complete = 0) {
    std::wstring wide;
    std::mbstate_t state = std::mbstate_t();
    const char* next = text.data();
    size_t left = text.size();
    while (left != 0) {
        wchar_t character = 0;
        size_t used = std::mbrtowc(&character, next, left, &state);
        if (used == 0 || used == static_cast<size_t>(-1) || used == static_cast<size_t>(-2)) break;
        wide.push_back(character);
        next += used;
        left -= used;
    }
    if (complete) *complete = left == 0;
    return wide;
}

// Whether code is a Unicode scalar value: at most U+10FFFF, not a surrogate.
bool isScalarValue(uint32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code >= 0xE000); }

// The characters of a UTF-8 text; false for a text that is not UTF-8 (bad
// sequences, overlong forms, surrogates, code points beyond U+10FFFF).
bool wideFromUtf8(const std::string& text, std::wstring& wide) {
    wide.clear();
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2
                        : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t i = 1; i < length; ++i) {
            const unsigned char next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || !isScalarValue(code)) return false;
        wide.push_back(static_cast<wchar_t>(code));
        at += length;
    }
    return true;
}

// Throws unless every character is a Unicode scalar value other than zero:
// the only characters a text can carry and read back.
void requireTextCharacters(const std::wstring& wide) {
    for (size_t i = 0; i < wide.size(); ++i) {
        const uint32_t code = static_cast<uint32_t>(wide[i]);
        if (code == 0 || !isScalarValue(code)) throw IConfigurationSet::serializationFailureException;
    }
}

// Wide characters as the XML library's 16-bit text (UTF-16); a character no
// text can carry throws.
std::basic_string<XMLCh> utf16FromWide(const std::wstring& wide) {
    requireTextCharacters(wide);
    std::basic_string<XMLCh> text;
    for (size_t i = 0; i < wide.size(); ++i) {
        const uint32_t code = static_cast<uint32_t>(wide[i]);
        if (code < 0x10000) {
            text.push_back(static_cast<XMLCh>(code));
        } else {
            text.push_back(static_cast<XMLCh>(0xD800 + ((code - 0x10000) >> 10)));
            text.push_back(static_cast<XMLCh>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return text;
}

// A narrow text in the library's 16-bit form, through its local code page.
std::basic_string<XMLCh> xmlFromLocale(const std::string& narrow) {
    XStr text(narrow);
    return std::basic_string<XMLCh>(text.unicodeForm());
}

// The library encoder's Base64 text (with its line breaks); empty for none.
std::wstring base64Text(const unsigned char* binary, size_t length) {
    if (length == 0) return std::wstring();
    xc::MemoryManager* manager = xc::XMLPlatformUtils::fgMemoryManager;
    XMLSize_t encodedLength = 0;
    XMLByte* encoded = xc::Base64::encode(binary, length, &encodedLength, manager);
    if (!encoded) throw IConfigurationSet::serializationFailureException;
    std::wstring text(encoded, encoded + encodedLength);
    manager->deallocate(encoded);
    return text;
}

// Decodes Base64 text (white space ignored) into the setting's buffer.
void setBinary(ISetting& setting, const XMLCh* text) {
    xc::MemoryManager* manager = xc::XMLPlatformUtils::fgMemoryManager;
    XMLSize_t length = 0;
    XMLByte* decoded = 0;
    try {
        decoded = xc::Base64::decodeToXMLByte(text, &length, manager, xc::Base64::Conf_RFC2045);
    } catch (...) {
        decoded = 0;
    }
    if (!decoded) throw IConfigurationSet::serializationFailureException;
    try {
        size_t resized = length;
        setting.resizeBinaryBuffer(&resized);
        unsigned char* binary = 0;
        setting.getBinaryBuffer(&binary, &resized);
        if (length) std::memcpy(binary, decoded, length);
    } catch (...) {
        manager->deallocate(decoded);
        throw;
    }
    manager->deallocate(decoded);
}

}  // namespace

const char* typeWord(ISetting::Type type) {
    return type < sd_typeWordCount ? sd_typeWords[type] : "";
}

std::string localeFromWide(const std::wstring& text, bool* complete) {
    std::string narrow;
    std::mbstate_t state = std::mbstate_t();
    std::vector<char> buffer(MB_LEN_MAX);
    if (complete) *complete = true;
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        size_t used = std::wcrtomb(buffer.data(), text[i], &state);
        if (used == static_cast<size_t>(-1)) {
            if (complete) *complete = false;
            break;
        }
        narrow.append(buffer.data(), used);
    }
    return narrow;
}

std::wstring valueText(ISetting& setting) {
    switch (setting.getType()) {
        case ISetting::boolType: {
            bool value = false;
            setting.getValue(&value);
            return numberText(value);
        }
        case ISetting::ucharType: {
            unsigned char value = 0;
            setting.getValue(&value);
            return numberText(static_cast<unsigned int>(value));
        }
        case ISetting::uint16Type: {
            uint16_t value = 0;
            setting.getValue(&value);
            return numberText(static_cast<unsigned int>(value));
        }
        case ISetting::uint32Type: {
            uint32_t value = 0;
            setting.getValue(&value);
            return numberText(value);
        }
        case ISetting::uint64Type: {
            uint64_t value = 0;
            setting.getValue(&value);
            return numberText(value);
        }
        case ISetting::charType: {
            signed char value = 0;
            setting.getValue(&value);
            return numberText(static_cast<int>(value));
        }
        case ISetting::int16Type: {
            int16_t value = 0;
            setting.getValue(&value);
            return numberText(static_cast<int>(value));
        }
        case ISetting::int32Type: {
            int32_t value = 0;
            setting.getValue(&value);
            return numberText(value);
        }
        case ISetting::int64Type: {
            int64_t value = 0;
            setting.getValue(&value);
            return numberText(value);
        }
        case ISetting::floatType: {
            float value = 0;
            setting.getValue(&value);
            return floatingText(value);
        }
        case ISetting::doubleType: {
            double value = 0;
            setting.getValue(&value);
            return floatingText(value);
        }
        case ISetting::stringType: {
            const std::string* value = 0;
            setting.getValue(&value);
            return wideFromLocale(*value);
        }
        case ISetting::unicodeString: {
            const std::wstring* value = 0;
            setting.getValue(&value);
            return *value;
        }
        case ISetting::binaryType: {
            unsigned char* binary = 0;
            size_t length = 0;
            setting.getBinaryBuffer(&binary, &length);
            return base64Text(binary, length);
        }
    }
    return std::wstring();
}

std::basic_string<XMLCh> valueXmlText(ISetting& setting) {
    // Texts the process locale cannot carry are not cut short: a narrow
    // string that is UTF-8 (as the reader gives it in any locale) and a wide
    // string are written as their characters. A text that would read back as
    // another (a zero byte or character, a wide character that is no Unicode
    // scalar value) fails.
    if (setting.getType() == ISetting::stringType) {
        const std::string* value = 0;
        setting.getValue(&value);
        bool complete = false;
        std::wstring wide = wideFromLocale(*value, &complete);
        std::basic_string<XMLCh> text;
        if (complete) {
            text = xmlFromLocale(*value);
        } else {
            if (!wideFromUtf8(*value, wide)) throw IConfigurationSet::serializationFailureException;
            text = utf16FromWide(wide);
        }
        if (!XStr::readsBackAs(text.c_str(), *value)) {
            throw IConfigurationSet::serializationFailureException;
        }
        return text;
    }
    const std::wstring wide = valueText(setting);
    if (setting.getType() == ISetting::unicodeString) requireTextCharacters(wide);
    bool complete = false;
    const std::string narrow = localeFromWide(wide, &complete);
    if (!complete && setting.getType() == ISetting::unicodeString) return utf16FromWide(wide);
    return xmlFromLocale(narrow);
}

ISetting::Type typeOfWord(const std::string& word) {
    for (size_t i = 0; i < sd_typeWordCount; ++i) {
        if (word == sd_typeWords[i]) return static_cast<ISetting::Type>(i);
    }
    throw IConfigurationSet::serializationFailureException;
}

void setValueFromText(ISetting& setting, const XMLCh* text, const std::wstring& wide) {
    switch (setting.getType()) {
        case ISetting::boolType:
            setting.setValue(readNumber<bool>(wide));
            break;
        case ISetting::ucharType:
            setting.setValue(static_cast<unsigned char>(readNumber<unsigned int>(wide)));
            break;
        case ISetting::uint16Type:
            setting.setValue(static_cast<uint16_t>(readNumber<unsigned int>(wide)));
            break;
        case ISetting::uint32Type:
            setting.setValue(static_cast<uint32_t>(readNumber<unsigned int>(wide)));
            break;
        case ISetting::uint64Type:
            setting.setValue(static_cast<uint64_t>(readNumber<unsigned long long>(wide)));
            break;
        case ISetting::charType:
            setting.setValue(static_cast<signed char>(readNumber<int>(wide)));
            break;
        case ISetting::int16Type:
            setting.setValue(static_cast<int16_t>(readNumber<int>(wide)));
            break;
        case ISetting::int32Type:
            setting.setValue(static_cast<int32_t>(readNumber<int>(wide)));
            break;
        case ISetting::int64Type:
            setting.setValue(static_cast<int64_t>(readNumber<long long>(wide)));
            break;
        case ISetting::floatType:
            setting.setValue(readFloating<float>(wide));
            break;
        case ISetting::doubleType:
            setting.setValue(readFloating<double>(wide));
            break;
        case ISetting::stringType:
            setting.setValue(text ? XStr::narrowForm(text) : std::string());
            break;
        case ISetting::unicodeString:
            setting.setValue(wide);
            break;
        case ISetting::binaryType:
            if (text) setBinary(setting, text);
            break;
    }
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
