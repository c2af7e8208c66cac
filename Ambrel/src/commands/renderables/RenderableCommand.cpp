/*
 * Lets a drawable command travel as one counted object: perform passes the object itself to the
 * page controller, and windowOfPlane later finds the raster window whose plane matches
 * d_colorState.
 */
#include "RenderableCommand.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;

RenderableCommand::RenderableCommand() : d_colorState(IPageController::blackColorState) {}

RenderableCommand::~RenderableCommand() {}

// References taken through IRenderable and through Command land in one count, so the object lives
// until both kinds are gone.
uint32_t RenderableCommand::addRef() const { return Command::addRef(); }

uint32_t RenderableCommand::release() const { return Command::release(); }

bool RenderableCommand::protectFromMerge() const { return false; }

bool RenderableCommand::protectFromCompress() const { return false; }

IRasterWindow::ColorPlaneKey RenderableCommand::getRequiredColorPlanes() const {
    return d_colorState == IPageController::alternateColorState
               ? IRasterWindow::alternateColorPlaneKey
               : IRasterWindow::blackColorPlaneKey;
}

void RenderableCommand::perform(AutoRefCounted<IPageController> pageController,
                                AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (!pageController) return;
    pageController->addRenderable(make_autorefcounted_this<IRenderable>(this), resultStore);
}

bool RenderableCommand::heldAfterPerform() const { return true; }

IRasterWindow* RenderableCommand::windowOfPlane(AutoRefCounted<IRasterWindow> windows[],
                                                uint32_t numWindows) const {
    return windowOfPlane(windows, numWindows, getRequiredColorPlanes());
}

IRasterWindow* RenderableCommand::windowOfPlane(AutoRefCounted<IRasterWindow> windows[],
                                                uint32_t numWindows,
                                                IRasterWindow::ColorPlaneKey plane) {
    // A null array counts as empty, and null entries are skipped before their plane is read.
    for (uint32_t i = 0; windows && i < numWindows; ++i) {
        // The result is a plain pointer, so the caller must keep the window alive by a reference
        // of its own or the array's.
        if (!!windows[i] && windows[i]->getColorPlane() == plane) return windows[i].operator->();
    }
    return 0;
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
