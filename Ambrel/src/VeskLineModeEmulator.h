// The line-mode source emulator: interprets each input block with its parser
// and executes the commands on its page controller, answering the device
// actions of the block. The parser and the page state (pending print line,
// position, attributes) persist from block to block. Both are initialised
// again right after a command whose actions hold a hardware reset request;
// the rest of the block is interpreted in that fresh state.
#ifndef AMBREL_VESKLINEMODEEMULATOR_H
#define AMBREL_VESKLINEMODEEMULATOR_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IDravikVector.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ISourceEmulator.h>

#include "IPageController.h"
#include "VeskLineModeParser.h"

namespace com {
namespace veskora {
namespace ambrel {

class VeskLineModeEmulator : public CountedObject<tolvane::ISourceEmulator> {
public:
    VeskLineModeEmulator();

    // Keeps both sets and passes them to the page controller, then the parser.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    // The page controller's initialize, then the parser's.
    void initialize() override;
    // A new vector with the actions of the block (never an empty handle).
    AutoRefCounted<dravik::IDravikVector> produceDraviks(
        AutoRefCounted<tolvane::IBinaryDataBlock> data) override;
    int getAutoRetrySetting() override;

    virtual ~VeskLineModeEmulator();

private:
    VeskLineModeEmulator(const VeskLineModeEmulator&);
    VeskLineModeEmulator& operator=(const VeskLineModeEmulator&);

    // Whether the actions from index from on hold a hardware reset request.
    static bool holdsHardwareReset(const AutoRefCounted<dravik::IDravikVector>& actions,
                                   size_t from);

    static const dravik::IDravikFactory* sd_dravikFactory;

    AutoRefCounted<configuration::IConfigurationSet> d_systemConfig;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    AutoRefCounted<VeskLineModeParser> d_parser;
    AutoRefCounted<IPageController> d_pageController;
};

}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
