// The tab list of ESC B and ESC D: the bytes up to a NUL, each a line or a
// column number. The first 16 are kept in the order received; later ones are
// taken and dropped.
#ifndef AMBREL_COMMANDS_TABSTOPLIST_H
#define AMBREL_COMMANDS_TABSTOPLIST_H

#include <cstdint>

namespace com {
namespace veskora {
namespace ambrel {

class TabStopList {
public:
    static const uint32_t sd_maxTabs = 16;

    TabStopList();

    void clear();
    // Takes one byte of the list; false when it is the NUL that ends it.
    bool take(uint8_t byte);
    const uint8_t* tabs() const;
    uint32_t count() const;

private:
    uint8_t d_tabs[sd_maxTabs];
    uint32_t d_count;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
