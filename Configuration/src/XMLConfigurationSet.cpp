#include "XMLConfigurationSet.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "XMLValueText.h"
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
// Branch levels a document may nest: far beyond any real configuration, and
// shallow enough that every set read can be written again.
const size_t sd_maxDepth = 256;

// A DOM parser that refuses any document type declaration with an internal
// subset, as soon as the subset begins and before anything in it is read:
// configuration files have no use for declarations, and entities or default
// attributes cost memory far beyond the size of the document. Declarations
// from anywhere else are refused the same way. An external subset is never
// read, so a document is parsed as one without declarations: a reference to
// an entity other than the predefined ones is an error, where the parser
// would otherwise drop it from the text or attribute it stands in.
class DeclarationRefusingParser : public xc::XercesDOMParser {
public:
    struct Declared {};
    void doctypeDecl(const xc::DTDElementDecl& root, const XMLCh* const publicId,
                     const XMLCh* const systemId, const bool hasIntSubset,
                     const bool hasExtSubset) override {
        xc::XercesDOMParser::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
        getScanner()->setHasNoDTD(true);
    }
    void startIntSubset() override { throw Declared(); }
    void elementDecl(const xc::DTDElementDecl&, const bool) override { throw Declared(); }
    void startAttList(const xc::DTDElementDecl&) override { throw Declared(); }
    void entityDecl(const xc::DTDEntityDecl&, const bool, const bool) override {
        throw Declared();
    }
    void notationDecl(const xc::XMLNotationDecl&, const bool) override { throw Declared(); }
};

// The number of branch parts of a path (the parts before its last "/").
size_t depthOf(const std::string& path) {
    size_t parts = 0;
    for (size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) ++parts;
    return parts;
}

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

xc::DOMElement* childElementNamed(xc::DOMElement* parent, const XMLCh* name) {
    for (xc::DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == xc::DOMNode::ELEMENT_NODE &&
            xc::XMLString::equals(child->getNodeName(), name)) {
            return static_cast<xc::DOMElement*>(child);
        }
    }
    return 0;
}

// The 16-bit form of a name or path part; one that would read back as
// another text fails the write.
void requireReadsBack(const XStr& form, const std::string& text) {
    if (!XStr::readsBackAs(form.unicodeForm(), text)) {
        throw IConfigurationSet::serializationFailureException;
    }
}

// Fails the write of a path deeper than a document may nest (possible only
// from another set type; the writer descends once per level), and of two
// keys that read back as one (a key without "/" reads back with a leading
// "/").
void requireDistinctBoundedPaths(const ConfigurationSet::SettingMap& all) {
    for (ConfigurationSet::SettingMap::const_iterator it = all.begin(); it != all.end(); ++it) {
        const std::string& path = it->first;
        if (depthOf(path) > sd_maxDepth) throw IConfigurationSet::serializationFailureException;
        if (path.find('/') == std::string::npos && all.count("/" + path)) {
            throw IConfigurationSet::serializationFailureException;
        }
    }
}

// The element that holds the setting at path: one branch element per part
// before the last "/", found among the direct children or created. A part
// the reader would take for the document element or a setting, or one that
// would read back as another text, fails the write.
xc::DOMElement* branchFor(xc::DOMDocument* document, xc::DOMElement* root,
                          const std::string& path) {
    size_t end = path.rfind('/');
    if (end == std::string::npos) end = 0;
    xc::DOMElement* current = root;
    bool upperParentMissing = false;
    for (size_t begin = 0; end != 0;) {
        size_t stop = std::min(path.find('/', begin), end);
        const std::string partText = path.substr(begin, stop - begin);
        if (partText == sd_rootName || partText == sd_settingName) {
            throw IConfigurationSet::serializationFailureException;
        }
        XStr part(partText);
        requireReadsBack(part, partText);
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
    XStr nameForm(name);
    requireReadsBack(nameForm, name);
    element->setAttribute(XStr("name").unicodeForm(), nameForm.unicodeForm());
    element->setAttribute(XStr("type").unicodeForm(),
                          XStr(typeWord(setting.getType())).unicodeForm());
    element->appendChild(document->createTextNode(valueXmlText(setting).c_str()));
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

// The character data of the element's children in document order, text and
// CDATA sections joined (comments and processing instructions carry none);
// false for an element without any.
bool characterData(const xc::DOMElement* element, std::basic_string<XMLCh>& text) {
    bool found = false;
    text.clear();
    for (const xc::DOMNode* child = element->getFirstChild(); child;
         child = child->getNextSibling()) {
        const xc::DOMNode::NodeType type = child->getNodeType();
        if (type == xc::DOMNode::TEXT_NODE || type == xc::DOMNode::CDATA_SECTION_NODE) {
            text += child->getNodeValue();
            found = true;
        }
    }
    return found;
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
    std::basic_string<XMLCh> data;
    const XMLCh* text = characterData(element, data) ? data.c_str() : 0;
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
        if (pending.size() > sd_maxDepth) throw serializationFailureException;
        pending.push_back(std::make_pair(element->getFirstChild(), prefix.size()));
    }
}

void XMLConfigurationSet::unserialize(const unsigned char* in, size_t inLength) {
    if (!xmlPlatformInitialized) throw serializationFailureException;
    if (!in && inLength) throw serializationFailureException;
    static const unsigned char sd_empty = 0;
    if (!in) in = &sd_empty;
    readAndMerge([&](SettingMap& read) {
        DeclarationRefusingParser parser;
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
    requireDistinctBoundedPaths(settings());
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
