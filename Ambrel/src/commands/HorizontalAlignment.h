// ESC GS a n: the alignment of the line, 0 or '0' left, 1 or '1' centre,
// 2 or '2' right. It applies when a line is finished, also to the line being
// composed.
#ifndef AMBREL_COMMANDS_HORIZONTALALIGNMENT_H
#define AMBREL_COMMANDS_HORIZONTALALIGNMENT_H

#include "Command.h"

namespace com {
namespace veskora {
namespace ambrel {

class HorizontalAlignment : public Command {
public:
    // The record has no fields; its content is not read.
    struct InitializeData {};

    HorizontalAlignment();

    void reset() override;
    void setCommandData(const void* data, uint32_t length) override;

    virtual ~HorizontalAlignment();

protected:
    void takeParameter(uint32_t position, uint8_t byte) override;
    void perform(AutoRefCounted<IPageController> pageController,
                 AutoRefCounted<dravik::IDravikVector> resultStore) override;

private:
    int32_t d_alignment;  // '0', '1' or '2'; -1 until read
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
