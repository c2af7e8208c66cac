#include "XMLConfigurationSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <iomanip>
#include <ios>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/Base64.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "XStr.h"

namespace com {
namespace veskora {
namespace configuration {

namespace xc = xercesc;

namespace {

const char sd_xmlType[] = "XMLConfigurationSet";
const char sd_rootName[] = "configuration";
const char sd_settingName[] = "setting";
const size_t sd_transcoderBlockSize = 16384;
const size_t sd_initialTargetCapacity = 1023;

// The type words of the format, indexed by ISetting::Type.
const char* const sd_typeWords[] = {"bool",  "uchar",  "uint16", "uint32", "uint64",
                                    "char",  "int16",  "int32",  "int64",  "float",
                                    "double", "string", "binary", "unicodeString"};
const size_t sd_typeWordCount = sizeof sd_typeWords / sizeof sd_typeWords[0];

// The XML platform is initialised once per process; its initialisation is
// counted by the library, so another library of the process may do the same.
bool xmlPlatformReady() {
    static const bool ready = [] {
        try {
            xc::XMLPlatformUtils::Initialize();
            return true;
        } catch (...) {
            return false;
        }
    }();
    return ready;
}

// Initialises the platform when the library is loaded.
const bool sd_xmlPlatformAtLoad = xmlPlatformReady();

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

// Stops at the first byte sequence the locale cannot read, or at a zero byte.
std::wstring wideFromLocale(const std::string& text) {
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
    return wide;
}

// Stops at the first character the locale cannot represent, or at a zero.
std::string localeFromWide(const std::wstring& text) {
    std::string narrow;
    std::mbstate_t state = std::mbstate_t();
    std::vector<char> buffer(MB_LEN_MAX);
    for (size_t i = 0; i < text.size() && text[i] != 0; ++i) {
        size_t used = std::wcrtomb(buffer.data(), text[i], &state);
        if (used == static_cast<size_t>(-1)) break;
        narrow.append(buffer.data(), used);
    }
    return narrow;
}

// ---- writing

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

xc::DOMElement* childElementNamed(xc::DOMElement* parent, const XMLCh* name) {
    for (xc::DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == xc::DOMNode::ELEMENT_NODE &&
            xc::XMLString::equals(child->getNodeName(), name)) {
            return static_cast<xc::DOMElement*>(child);
        }
    }
    return 0;
}

// The element that holds the setting at path: one branch element per part
// before the last "/", found among the direct children or created.
xc::DOMElement* branchFor(xc::DOMDocument* document, xc::DOMElement* root,
                          const std::string& path) {
    size_t end = path.rfind('/');
    if (end == std::string::npos) end = 0;
    xc::DOMElement* current = root;
    bool upperParentMissing = false;
    for (size_t begin = 0; end != 0;) {
        size_t stop = std::min(path.find('/', begin), end);
        XStr part(path.substr(begin, stop - begin));
        xc::DOMElement* next =
            upperParentMissing ? 0 : childElementNamed(current, part.unicodeForm());
        if (!next) {
            next = document->createElement(part.unicodeForm());
            current->appendChild(next);
            upperParentMissing = true;
        }
        current = next;
        if (stop == end) break;
        begin = stop + 1;
    }
    return current;
}

void appendSetting(xc::DOMDocument* document, xc::DOMElement* root, const std::string& path,
                   ISetting& setting) {
    xc::DOMElement* parent = branchFor(document, root, path);
    size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    xc::DOMElement* element = document->createElement(XStr(sd_settingName).unicodeForm());
    parent->appendChild(element);
    element->setAttribute(XStr("name").unicodeForm(), XStr(name).unicodeForm());
    element->setAttribute(XStr("type").unicodeForm(),
                          XStr(sd_typeWords[setting.getType()]).unicodeForm());
    XStr text(localeFromWide(valueText(setting)));
    element->appendChild(document->createTextNode(text.unicodeForm()));
}

// Writes the document, pretty printed when the writer can, into target.
bool writeDocument(xc::DOMImplementation* implementation, xc::DOMDocument* document,
                   xc::MemBufFormatTarget& target) {
    xc::DOMLSSerializer* writer = implementation->createLSSerializer();
    xc::DOMLSOutput* output = 0;
    bool written = false;
    try {
        xc::DOMConfiguration* config = writer->getDomConfig();
        if (config->canSetParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, true)) {
            config->setParameter(xc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
        }
        output = implementation->createLSOutput();
        output->setByteStream(&target);
        written = writer->write(document, output);
    } catch (...) {
        if (output) output->release();
        writer->release();
        throw;
    }
    output->release();
    writer->release();
    return written;
}

// ---- reading

std::string nameOf(const xc::DOMNode* node) { return XStr::narrowForm(node->getNodeName()); }

// The value of the first child that is a text node, or null without one.
const XMLCh* firstText(const xc::DOMElement* element) {
    for (const xc::DOMNode* child = element->getFirstChild(); child;
         child = child->getNextSibling()) {
        if (child->getNodeType() == xc::DOMNode::TEXT_NODE) return child->getNodeValue();
    }
    return 0;
}

ISetting::Type typeOfWord(const std::string& word) {
    for (size_t i = 0; i < sd_typeWordCount; ++i) {
        if (word == sd_typeWords[i]) return static_cast<ISetting::Type>(i);
    }
    throw IConfigurationSet::serializationFailureException;
}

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

// Stores the value read from text (null: no text child) into setting.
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

// Parses the bytes; returns the parser that owns the document.
void parse(xc::XercesDOMParser& parser, const unsigned char* in, size_t inLength) {
    try {
        // Outside input: no external DTD, no external entity, bounded expansion.
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        xc::MemBufInputSource source(in, inLength, "configuration", false);
        parser.parse(source);
    } catch (...) {
        throw IConfigurationSet::serializationFailureException;
    }
    if (parser.getErrorCount() != 0) throw IConfigurationSet::serializationFailureException;
}

}  // namespace

XMLConfigurationSet::XMLConfigurationSet()
    : ConfigurationSet(sd_xmlType), xmlPlatformInitialized(false), d_wcharTranscoder(0) {
    if (!xmlPlatformReady()) return;
    try {
        xc::XMLTransService::Codes result = xc::XMLTransService::Ok;
        xc::XMLTranscoder* transcoder = xc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
            "UCS-4LE", result, sd_transcoderBlockSize, xc::XMLPlatformUtils::fgMemoryManager);
        if (transcoder && result == xc::XMLTransService::Ok) {
            d_wcharTranscoder = transcoder;
            xmlPlatformInitialized = true;
        } else {
            delete transcoder;
        }
    } catch (...) {
        d_wcharTranscoder = 0;
    }
}

XMLConfigurationSet::~XMLConfigurationSet() {
    if (xmlPlatformInitialized) delete d_wcharTranscoder;
}

std::wstring XMLConfigurationSet::wideText(const XMLCh* text) const {
    std::wstring wide;
    if (!text) return wide;
    const XMLSize_t length = xc::XMLString::stringLen(text);
    std::vector<XMLByte> bytes(length * 4 + 4);
    XMLSize_t done = 0;
    try {
        while (done < length) {
            XMLSize_t eaten = 0;
            XMLSize_t produced = d_wcharTranscoder->transcodeTo(
                text + done, length - done, bytes.data(), bytes.size(), eaten,
                xc::XMLTranscoder::UnRep_Throw);
            if (eaten == 0) throw IConfigurationSet::serializationFailureException;
            for (XMLSize_t at = 0; at + 4 <= produced; at += 4) {
                uint32_t code = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 |
                                uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
                wide.push_back(static_cast<wchar_t>(code));
            }
            done += eaten;
        }
    } catch (...) {
        throw IConfigurationSet::serializationFailureException;
    }
    return wide;
}

void XMLConfigurationSet::readSetting(const xc::DOMElement* element, const std::string& prefix,
                                      SettingMap& read) {
    const XMLCh* name = element->getAttributeNode(XStr("name").unicodeForm())
                            ? element->getAttribute(XStr("name").unicodeForm())
                            : 0;
    const XMLCh* word = element->getAttributeNode(XStr("type").unicodeForm())
                            ? element->getAttribute(XStr("type").unicodeForm())
                            : 0;
    if (!name || !word) throw serializationFailureException;
    std::string key = (prefix.empty() ? std::string("/") : prefix) + XStr::narrowForm(name);
    ISetting::Type type = typeOfWord(XStr::narrowForm(word));
    const XMLCh* text = firstText(element);
    if (!text && type != ISetting::stringType && type != ISetting::unicodeString &&
        type != ISetting::binaryType) {
        throw serializationFailureException;
    }
    std::wstring wide = wideText(text);
    AutoRefCounted<ISetting> setting = createReadSetting(type);
    setValueFromText(*setting.operator->(), text, wide);
    read[key] = setting;
}

void XMLConfigurationSet::readDocumentElement(const xc::DOMElement* root, SettingMap& read) {
    // Walks the tree with an explicit stack, so that no nesting depth can
    // exhaust the call stack. Each entry holds the next child to visit and
    // the length of the path prefix of its element.
    std::string prefix;
    std::vector<std::pair<const xc::DOMNode*, size_t> > pending;
    const std::string rootName = nameOf(root);
    if (rootName == sd_settingName) {
        readSetting(root, prefix, read);
        return;
    }
    if (rootName != sd_rootName) prefix = rootName + "/";
    pending.push_back(std::make_pair(root->getFirstChild(), prefix.size()));
    while (!pending.empty()) {
        const xc::DOMNode* node = pending.back().first;
        if (!node) {
            pending.pop_back();
            if (!pending.empty()) prefix.resize(pending.back().second);
            continue;
        }
        pending.back().first = node->getNextSibling();
        if (node->getNodeType() != xc::DOMNode::ELEMENT_NODE) continue;
        const xc::DOMElement* element = static_cast<const xc::DOMElement*>(node);
        const std::string name = nameOf(element);
        if (name == sd_settingName) {
            readSetting(element, prefix, read);
            continue;
        }
        if (name != sd_rootName) prefix += name + "/";
        pending.push_back(std::make_pair(element->getFirstChild(), prefix.size()));
    }
}

void XMLConfigurationSet::unserialize(const unsigned char* in, size_t inLength) {
    if (!xmlPlatformInitialized) throw serializationFailureException;
    if (!in && inLength) throw serializationFailureException;
    static const unsigned char sd_empty = 0;
    if (!in) in = &sd_empty;
    readAndMerge([&](SettingMap& read) {
        xc::XercesDOMParser parser;
        xc::SecurityManager limits;
        parser.setSecurityManager(&limits);
        parse(parser, in, inLength);
        if (!xc::DOMImplementationRegistry::getDOMImplementation(XStr("LS").unicodeForm())) {
            throw serializationFailureException;
        }
        const xc::DOMDocument* document = parser.getDocument();
        if (!document || !document->getDocumentElement()) throw serializationFailureException;
        readDocumentElement(document->getDocumentElement(), read);
    });
}

void XMLConfigurationSet::serialize(unsigned char* out, size_t outLength, size_t* reqLength) {
    if (!xmlPlatformInitialized) throw serializationFailureException;
    xc::DOMImplementation* implementation =
        xc::DOMImplementationRegistry::getDOMImplementation(XStr("LS").unicodeForm());
    if (!implementation) throw serializationFailureException;
    xc::DOMDocument* document = 0;
    try {
        document = implementation->createDocument(0, XStr(sd_rootName).unicodeForm(), 0);
    } catch (...) {
        document = 0;
    }
    if (!document) throw serializationFailureException;
    try {
        document->setXmlStandalone(true);
        xc::DOMElement* root = document->getDocumentElement();
        const SettingMap& all = settings();
        for (SettingMap::const_iterator it = all.begin(); it != all.end(); ++it) {
            appendSetting(document, root, it->first, *it->second.operator->());
        }
        xc::MemBufFormatTarget target(sd_initialTargetCapacity);
        if (!writeDocument(implementation, document, target)) throw serializationFailureException;
        const size_t length = target.getLen();
        if (reqLength) *reqLength = length;
        if (!out || length > outLength) throw outBufferTooSmallException;
        if (length) std::memcpy(out, target.getRawBuffer(), length);
    } catch (...) {
        document->release();
        throw;
    }
    document->release();
    clearModified();
}

}  // namespace configuration
}  // namespace veskora
}  // namespace com
