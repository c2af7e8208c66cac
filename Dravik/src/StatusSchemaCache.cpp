#include "StatusSchemaCache.h"

#include <map>
#include <mutex>

namespace com {
namespace veskora {
namespace dravik {

namespace {

typedef std::map<std::string, std::shared_ptr<const ParsedStatusSchema> > Texts;

// Built on first use and never destroyed, so a schema released during the
// process's exit still finds it.
std::mutex& cacheLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

Texts& cacheTexts() {
    static Texts* texts = new Texts;
    return *texts;
}

}  // namespace

std::shared_ptr<const ParsedStatusSchema> StatusSchemaCache::find(const std::string& text) {
    std::lock_guard<std::mutex> hold(cacheLock());
    Texts::const_iterator found = cacheTexts().find(text);
    if (found == cacheTexts().end()) return std::shared_ptr<const ParsedStatusSchema>();
    return found->second;
}

void StatusSchemaCache::keep(const std::string& text,
                             std::shared_ptr<const ParsedStatusSchema> parsed) {
    std::lock_guard<std::mutex> hold(cacheLock());
    Texts& texts = cacheTexts();
    if (texts.size() >= sd_maxTexts || text.size() > sd_maxTextBytes) return;
    texts.insert(Texts::value_type(text, parsed));
}

}  // namespace dravik
}  // namespace veskora
}  // namespace com
