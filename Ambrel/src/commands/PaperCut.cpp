/*
 * Ends the pending line and cuts the paper after it. takeParameter reduces the parameter byte to a
 * percentage and a feed flag, and perform hands both to one cutter action.
 */
#include "PaperCut.h"

#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IPaperCutterAction;

const dravik::IDravikFactory* PaperCut::sd_dravikFactory = getDravikFactory();

namespace {

struct Cut {
    int32_t d_percent;
    bool d_feedToCutter;
};

// By the numbered parameter 0-3.
const Cut kNumberedCuts[] = {{100, false}, {50, false}, {100, true}, {50, true}};

}  // namespace

PaperCut::PaperCut() : d_percent(-1), d_feedToCutter(false) {}

PaperCut::~PaperCut() {}

void PaperCut::reset() {
    Command::reset();
    d_percent = -1;
    d_feedToCutter = false;
}

void PaperCut::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    setHeader(0x1B, 0x64);
    setCommandType(parameterType);
    expectParameters(1);
}

void PaperCut::takeParameter(uint32_t, uint8_t byte) {
    // Neither letter is a numbered choice, so both are handled before takeChoice sees the byte.
    if (byte == 'f' || byte == 't') {
        d_percent = 0;
        d_feedToCutter = byte == 't';
        return;
    }
    uint8_t choice = 0;
    if (!takeChoice(byte, 4, &choice)) return;
    // '3' gives choice 3, hence 50 percent with the feed.
    d_percent = kNumberedCuts[choice].d_percent;
    d_feedToCutter = kNumberedCuts[choice].d_feedToCutter;
}

void PaperCut::perform(AutoRefCounted<IPageController> pageController,
                       AutoRefCounted<dravik::IDravikVector> resultStore) {
    // Has to come before the cut is appended, or the pending text would land behind it.
    pageController->printLineBuffer(true, resultStore);
    AutoRefCounted<IPaperCutterAction> cut = sd_dravikFactory->createPaperCutterAction();
    // The initial -1 would turn into 4294967295 here, so a parameter has to be taken first.
    cut->setCutPercentage(static_cast<uint32_t>(d_percent));
    cut->setFeedToCutter(d_feedToCutter);
    resultStore->putLast(static_pointer_cast<dravik::IDravik>(cut));
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
