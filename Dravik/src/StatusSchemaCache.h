// The parsed forms of the status schema texts that the process has seen, by
// exact text, shared by every schema object of every thread. An entry never
// changes once kept, so no answer goes stale. At most sd_maxTexts texts of
// at most sd_maxTextBytes each are kept; any other text is parsed again for
// each schema object.
#ifndef VESKORA_DRAVIK_STATUSSCHEMACACHE_H
#define VESKORA_DRAVIK_STATUSSCHEMACACHE_H

#include "ParsedStatusSchema.h"

#include <cstddef>
#include <memory>
#include <string>

namespace com {
namespace veskora {
namespace dravik {

class StatusSchemaCache {
public:
    static const size_t sd_maxTexts = 16;
    static const size_t sd_maxTextBytes = 65536;

    // The parsed form kept for text, or null.
    static std::shared_ptr<const ParsedStatusSchema> find(const std::string& text);

    // Keeps parsed for text unless the cache is full, holds the text or the
    // text is too long.
    static void keep(const std::string& text, std::shared_ptr<const ParsedStatusSchema> parsed);
};

}  // namespace dravik
}  // namespace veskora
}  // namespace com

#endif
