/*
 * Collects a NUL-terminated byte list into a fixed array.
 */
#include "TabStopList.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

TabStopList::TabStopList() { clear(); }

void TabStopList::clear() {
    std::memset(d_tabs, 0, sizeof(d_tabs));
    d_count = 0;
}

bool TabStopList::take(uint8_t byte) {
    if (byte == 0) return false;
    // A seventeenth byte is not stored but still returns true, so the caller keeps reading up to
    // the NUL.
    if (d_count < sd_maxTabs) d_tabs[d_count++] = byte;
    return true;
}

const uint8_t* TabStopList::tabs() const { return d_tabs; }

uint32_t TabStopList::count() const { return d_count; }

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
