// The source emulator over a system set the test gives and an empty
// temporary set, configured and initialised; run hands it input blocks and
// answers their actions in one vector. With takePreparatory (the default) an
// empty block runs first, so that the preparatory actions stay out of the
// results.
#ifndef AMBREL_TESTS_AMBREL_TEST_EMULATOR_H
#define AMBREL_TESTS_AMBREL_TEST_EMULATOR_H

#include <string>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/dravik/IDravikVector.h>

#include "VeskLineModeEmulator.h"
#include "ambrel_test_support.h"

namespace com {
namespace veskora {
namespace ambrel {
namespace test {

class EmulatorRig {
public:
    explicit EmulatorRig(AutoRefCounted<configuration::IConfigurationSet> system,
                         bool takePreparatory = true)
        : d_emulator(new VeskLineModeEmulator), d_system(system), d_temp(emptySet()) {
        d_emulator->setConfiguration(d_system, d_temp);
        d_emulator->initialize();
        if (takePreparatory) run("");
    }

    AutoRefCounted<dravik::IDravikVector> run(const std::string& bytes) {
        return d_emulator->produceDraviks(block(bytes));
    }

    // The blocks one after the other; the actions of all of them.
    AutoRefCounted<dravik::IDravikVector> run(const Blocks& blocks) {
        AutoRefCounted<dravik::IDravikVector> all = makeVector();
        for (size_t b = 0; b < blocks.size(); ++b) {
            AutoRefCounted<dravik::IDravikVector> actions = run(blocks[b]);
            for (size_t i = 0; i < actions->getSize(); ++i) all->putLast(actions->getAt(i));
        }
        return all;
    }

    AutoRefCounted<VeskLineModeEmulator> emulator() const { return d_emulator; }
    AutoRefCounted<configuration::IConfigurationSet> system() const { return d_system; }
    AutoRefCounted<configuration::IConfigurationSet> temp() const { return d_temp; }

private:
    AutoRefCounted<VeskLineModeEmulator> d_emulator;
    AutoRefCounted<configuration::IConfigurationSet> d_system;
    AutoRefCounted<configuration::IConfigurationSet> d_temp;
};

}  // namespace test
}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
