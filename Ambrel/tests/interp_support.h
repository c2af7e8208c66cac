// Helpers of the interpreter tests: a printable description of an action
// vector, and two rigs that run bytes through the interpreter (the source
// emulator itself, or a parser with a page controller the test can reach).
// The helpers of all suites (blocks, sets) come with the namespace.
#ifndef AMBREL_TESTS_INTERP_SUPPORT_H
#define AMBREL_TESTS_INTERP_SUPPORT_H

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <veskora/IRefCounted.h>
#include <veskora/dravik/IDravikFactory.h>

#include "ICommand.h"
#include "PageController.h"
#include "VeskLineModeParser.h"
#include "ambrel_test_emulator.h"
#include "ambrel_test_support.h"

namespace interp {

using namespace com::veskora::ambrel::test;
using com::veskora::ambrel::IPageController;
using com::veskora::ambrel::PageController;
using com::veskora::ambrel::VeskLineModeEmulator;
using com::veskora::ambrel::VeskLineModeParser;

// Each byte is mixed in by exclusive or before the multiplication, so the order of the bytes
// counts as well as their values. The product wraps modulo 2^64, which is defined for unsigned
// types. No bytes give the starting value. Equal dots always give equal results, while different
// dots could in principle collide.
inline uint64_t fingerprint(const unsigned char* bytes, uint32_t length) {
    uint64_t hash = 1469598103934665603ull;
    for (uint32_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// One line per action: its kind and the values that tell actions apart
// (for a raster its size, colour planes and the fingerprint of its dots).
inline std::string describe(const AutoRefCounted<IDravik>& action) {
    using namespace com::veskora;
    using namespace com::veskora::dravik;
    std::ostringstream out;
    // A null entry gets a line of its own, so the list keeps its length and the test can show
    // where it was.
    if (!action) return "null";
    switch (action->getType()) {
        case IDravik::rasterActionType: {
            AutoRefCounted<IGenericRaster> raster = static_pointer_cast<IGenericRaster>(action);
            // The size comes first and is followed by a space, since tests match prefixes such as
            // "raster 576x24 ".
            out << "raster " << raster->getWidth() << "x" << raster->getHeight() << " planes "
                << raster->getColorPlanes();
            AutoRefCounted<const com::veskora::tolvane::IBinaryDataBuffer> planes[3];
            // Each getter has its own try, so one that throws leaves its entry null without
            // keeping the others from being read.
            try { planes[0] = raster->getInterleavedRasterData(); } catch (...) {}
            try { planes[1] = raster->getBlackRasterData(); } catch (...) {}
            try { planes[2] = raster->getAlternateRasterData(); } catch (...) {}
            for (int i = 0; i < 3; ++i) {
                if (!planes[i]) continue;
                uint32_t length = 0;
                const unsigned char* bytes = planes[i]->getLockedBuffer(&length);
                // The index tells which getter gave the data: 0 interleaved, 1 black, 2 alternate.
                // The stream stays in hex until told otherwise, so decimal is put back each time.
                out << " " << i << ":" << std::hex << fingerprint(bytes, length) << std::dec;
            }
            break;
        }
        case IDravik::mechActionType: {
            AutoRefCounted<IGenericMechAction> mech = static_pointer_cast<IGenericMechAction>(action);
            // The target decides which interface the action is cast to, so each cast stays inside
            // the case that has tested for it.
            switch (mech->getTarget()) {
                case IGenericMechAction::paperFeedMotorTarget: {
                    AutoRefCounted<IPaperFeedMotorAction> feed =
                        static_pointer_cast<IPaperFeedMotorAction>(action);
                    out << "feed " << feed->getMotorAction() << " ";
                    // The motor action number is always written, then the one value that goes with
                    // it. A feed of 8 dots with action 1 reads "feed 1 8"; a speed setting has the
                    // word speed before its value.
                    if (feed->getMotorAction() == IPaperFeedMotorAction::setSpeedMotorAction) {
                        out << "speed " << feed->getSpeed();
                    } else {
                        out << feed->getDots();
                    }
                    break;
                }
                case IGenericMechAction::thermalPrintHeadTarget: {
                    AutoRefCounted<IThermalPrintHeadAction> head =
                        static_pointer_cast<IThermalPrintHeadAction>(action);
                    out << "head " << head->getMode() << " " << head->getDensity();
                    break;
                }
                case IGenericMechAction::paperCutterTarget: {
                    AutoRefCounted<IPaperCutterAction> cut =
                        static_pointer_cast<IPaperCutterAction>(action);
                    out << "cut " << cut->getCutPercentage() << " " << cut->getFeedToCutter();
                    break;
                }
                case IGenericMechAction::pageTarget: {
                    AutoRefCounted<IPageEndAction> end = static_pointer_cast<IPageEndAction>(action);
                    out << "page end " << end->getBreakType();
                    break;
                }
                // A target without a case still gives a line with its number, so it shows up in a
                // comparison.
                default:
                    out << "mech " << mech->getTarget();
                    break;
            }
            break;
        }
        case IDravik::deviceActionType: {
            AutoRefCounted<IGenericDeviceAction> device =
                static_pointer_cast<IGenericDeviceAction>(action);
            // Only the request is written, so two device actions with the same request read alike.
            out << "device " << device->getRequest();
            break;
        }
        default:
            out << "action " << action->getType();
            break;
    }
    return out.str();
}

// Keeps the order of the vector, so comparing two lists also compares the sequence of actions. An
// empty vector gives an empty list; a null one is not expected, as the size is asked for at once.
inline Actions describe(const AutoRefCounted<IDravikVector>& actions) {
    Actions lines;
    for (size_t i = 0; i < actions->getSize(); ++i) lines.push_back(describe(actions->getAt(i)));
    return lines;
}

// The first list is taken by value, so the caller's own stays as it was.
inline Actions concat(Actions a, const Actions& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The source emulator, configured and initialised, with the preparatory
// actions of the first block already taken.
class Printer : public EmulatorRig {
public:
    // Each Printer has its own emulator, so tests that write Printer() start from fresh state,
    // while a named one carries its pending line and attributes from feed to feed.
    explicit Printer(const Settings& settings = Settings()) : EmulatorRig(textSet(settings)) {}

    Actions feed(const std::string& bytes) { return describe(run(bytes)); }

    // The blocks one after the other; the actions of all of them.
    Actions feed(const std::vector<std::string>& blocks) {
        Actions all;
        // Every block goes to the same emulator in a run of its own, so a command cut between two
        // blocks is completed by the second.
        for (size_t i = 0; i < blocks.size(); ++i) all = concat(all, feed(blocks[i]));
        return all;
    }
};

// A parser joined to a page controller that the test reaches; run executes
// what the parser gives out as the source emulator does.
class Rig {
public:
    explicit Rig(const Settings& settings = Settings())
        : d_parser(new VeskLineModeParser),
          d_pageController(new PageController),
          d_system(textSet(settings)),
          d_temp(emptySet()) {
        // The two are joined before either is configured. Both then get the same pair of sets, and
        // the page controller is initialised ahead of the parser.
        d_parser->setPageController(d_pageController);
        d_pageController->setConfiguration(d_system, d_temp);
        d_parser->setConfiguration(d_system, d_temp);
        d_pageController->initialize();
        d_parser->initialize();
    }

    AutoRefCounted<IDravikVector> run(const std::string& bytes) {
        AutoRefCounted<IDravikVector> actions = getDravikFactory()->createDravikVector();
        AutoRefCounted<IBinaryDataBlock> data = block(bytes);
        uint32_t index = 0;
        // For empty input the parser is not called at all.
        while (index < bytes.size()) {
            uint32_t consumed = 0;
            AutoRefCounted<ICommand> command = d_parser->produceCommand(data, index, &consumed);
            // Added before the null test because an unfinished command also consumes bytes. For A
            // followed by a lone ESC the first call takes 1 and gives a command, the second takes
            // 1 and gives none. A command may also come with 0 consumed, when the previous block
            // ended in a refused one.
            index += consumed;
            // The block has run out; the parser keeps what it has read, and the next run continues
            // from there.
            if (!command) break;
            if (command->getCommandState() == ICommand::completedState) {
                command->executeCommand(d_pageController, actions);
            } else {
                // A refused command is not executed, but it must still be reset: for a character,
                // this is what frees its slot in the pool.
                command->reset();
            }
        }
        return actions;
    }

    // Gives a reference to the rig's own parser, so whatever a test does with it affects later
    // runs.
    AutoRefCounted<VeskLineModeParser> parser() const { return d_parser; }
    AutoRefCounted<IPageController> pageController() const { return d_pageController; }

private:
    AutoRefCounted<VeskLineModeParser> d_parser;
    // Held through the interface, which is the form executeCommand is given and tests get back.
    AutoRefCounted<IPageController> d_pageController;
    // Carries the settings of the test; the temporary set beside it stays empty.
    AutoRefCounted<IConfigurationSet> d_system;
    AutoRefCounted<IConfigurationSet> d_temp;
};

}  // namespace interp

#endif
