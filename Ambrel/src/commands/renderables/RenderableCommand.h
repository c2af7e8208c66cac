// The base of the commands that are also renderables. The object is counted
// by its command part. Executing hands it to the page controller (nothing
// without one), and it stays completed until its drawing resets it. It draws
// in the colour plane of the colour state it took at its introducer: the
// alternate plane for the alternate colour, black otherwise. It is protected
// from neither merging nor compressing.
#ifndef AMBREL_COMMANDS_RENDERABLES_RENDERABLECOMMAND_H
#define AMBREL_COMMANDS_RENDERABLES_RENDERABLECOMMAND_H

#include <cstdint>

#include "Command.h"
#include "IPageController.h"
#include "IRenderable.h"

namespace com {
namespace veskora {
namespace ambrel {

class RenderableCommand : public IRenderable, public Command {
public:
    uint32_t addRef() const override;
    uint32_t release() const override;

    bool protectFromMerge() const override;
    bool protectFromCompress() const override;
    dravik::IRasterWindow::ColorPlaneKey getRequiredColorPlanes() const override;

protected:
    RenderableCommand();
    virtual ~RenderableCommand();

    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;
    bool heldAfterPerform() const override;

    // The first of the windows in the required colour plane; null when none.
    dravik::IRasterWindow* windowOfPlane(AutoRefCounted<dravik::IRasterWindow> windows[],
                                         uint32_t numWindows) const;
    // The first of the windows in the given colour plane; null when none.
    static dravik::IRasterWindow* windowOfPlane(AutoRefCounted<dravik::IRasterWindow> windows[],
                                                uint32_t numWindows,
                                                dravik::IRasterWindow::ColorPlaneKey plane);

    IPageController::ColorState d_colorState;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
