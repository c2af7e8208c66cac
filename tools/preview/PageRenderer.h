// Prints a command list on paper: scan lines land on the current row of the
// selected plane, moves advance the paper, and each cut (ESC FF EM) ends a
// page. Paper that moved after the last cut is one more page.
#ifndef VESKORA_PREVIEW_PAGERENDERER_H
#define VESKORA_PREVIEW_PAGERENDERER_H

#include "Page.h"
#include "RasterCommand.h"

#include <vector>

namespace com {
namespace veskora {
namespace preview {

class PageRenderer {
public:
    static std::vector<Page> render(const std::vector<RasterCommand>& commands);
};

}  // namespace preview
}  // namespace veskora
}  // namespace com

#endif
