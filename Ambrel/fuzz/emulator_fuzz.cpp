// Random line-mode input, split into blocks at random points, through the
// source emulator and through a parser whose commands are executed the same
// way: every byte must be consumed exactly once, without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include "ICommand.h"
#include "PageController.h"
#include "VeskLineModeEmulator.h"
#include "VeskLineModeParser.h"

using namespace com::veskora;
using namespace com::veskora::ambrel;
using configuration::IConfigurationSet;
using configuration::ISetting;
using dravik::IDravikVector;
using tolvane::IBinaryDataBlock;

namespace {

// Turns one input byte into printer settings: bits 0 to 3 each switch on one entry of keys and
// values, bit 4 switches on the barcode group, and bits 5 to 7 scale the guard bar heights. Choice
// 0x05 inserts just the carriage return and the character set encoding settings.
AutoRefCounted<IConfigurationSet> makeConfig(uint8_t choice) {
    AutoRefCounted<IConfigurationSet> set =
        getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
    const char* keys[] = {"Ambrel/Defaults/Carriage Return Code Treatment",
                          "Ambrel/Defaults/ETBSetting", "Ambrel/Defaults/Character Set Encoding",
                          "Ambrel/Defaults/Contextual Cut LF Count"};
    const char* values[] = {"execute line feed", "AutoRetry", "double byte", "3"};
    for (int i = 0; i < 4; ++i) {
        if (!(choice & (1 << i))) continue;
        AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
        setting->initialize(ISetting::stringType);
        setting->setValue(std::string(values[i]));
        set->insertSetting(keys[i], setting);
    }
    if (choice & 0x10) {
        // The barcode options: full-ASCII Code39, ITF bearer bars, guard reductions.
        const char* flags[] = {"Ambrel/Barcodes/CODE39/Support Full ASCII Character Set",
                               "Ambrel/Barcodes/ITF/Bearer Bars"};
        for (const char* key : flags) {
            AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
            setting->initialize(ISetting::boolType);
            setting->setValue(true);
            set->insertSetting(key, setting);
        }
        const char* heights[] = {"Ambrel/Barcodes/UPCA/Guard Bar Height",
                                 "Ambrel/Barcodes/EAN13/Guard Bar Height",
                                 "Ambrel/Barcodes/CODE39/Guard Bar Height"};
        for (const char* key : heights) {
            AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
            setting->initialize(ISetting::uint32Type);
            // The top three bits give 0 to 7, so the height runs from 0 to 140 in steps of 20:
            // choice 0xB0 has bit 4 set and gives 5 * 20 = 100. The three symbologies get the same
            // height.
            setting->setValue(uint32_t(choice >> 5) * 20u);
            set->insertSetting(key, setting);
        }
    }
    return set;
}

AutoRefCounted<IBinaryDataBlock> makeBlock(const uint8_t* data, size_t length) {
    AutoRefCounted<IBinaryDataBlock> block = getTolvaneFactory()->createBinaryDataBlock();
    // A zero length leaves the block without data, so empty blocks are part of what gets tested.
    if (length) block->addDataCopy(data, static_cast<uint32_t>(length));
    return block;
}

}  // namespace

// Input layout: byte 0 picks the settings, byte 1 the number of split lengths, then come those
// lengths and last the printed bytes. Input too short for its own header is skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t choice = data[0];
    const size_t splits = data[1] % 8;
    if (size < 2 + splits) return 0;
    const uint8_t* lengths = data + 2;
    const uint8_t* input = data + 2 + splits;
    const size_t inputSize = size - 2 - splits;

    std::vector<std::pair<size_t, size_t> > blocks;  // offset, length
    size_t offset = 0;
    // A length byte may be zero, which makes an empty block, or too large, which is cut to what is
    // left. With 10 printed bytes and lengths 3 and 200 the blocks are (0, 3) and (3, 7), followed
    // by the closing block (10, 0).
    for (size_t i = 0; i < splits && offset < inputSize; ++i) {
        size_t length = lengths[i];
        if (length > inputSize - offset) length = inputSize - offset;
        blocks.push_back(std::make_pair(offset, length));
        offset += length;
    }
    // The rest goes in one last block, so the blocks together cover the input without gap or
    // overlap.
    blocks.push_back(std::make_pair(offset, inputSize - offset));

    AutoRefCounted<IConfigurationSet> systemConfig = makeConfig(choice);
    AutoRefCounted<IConfigurationSet> tempConfig =
        getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");

    AutoRefCounted<VeskLineModeEmulator> emulator(new VeskLineModeEmulator);
    emulator->setConfiguration(systemConfig, tempConfig);
    emulator->initialize();

    // Parser and page controller are created once, before the block loop, so that state they hold
    // carries over from one block to the next, as it does in the emulator.
    AutoRefCounted<VeskLineModeParser> parser(new VeskLineModeParser);
    AutoRefCounted<IPageController> pageController(new PageController);
    parser->setPageController(pageController);
    pageController->setConfiguration(systemConfig, tempConfig);
    parser->setConfiguration(systemConfig, tempConfig);
    pageController->initialize();
    parser->initialize();

    for (size_t b = 0; b < blocks.size(); ++b) {
        AutoRefCounted<IBinaryDataBlock> block =
            makeBlock(input + blocks[b].first, blocks[b].second);
        AutoRefCounted<IDravikVector> actions = emulator->produceDraviks(block);
        if (!actions) abort();

        AutoRefCounted<IDravikVector> rigActions = getDravikFactory()->createDravikVector();
        parser->insertPreparatoryDraviks(rigActions);
        const uint32_t total = block->getTotalLength();
        uint32_t index = 0;
        for (;;) {
            uint32_t consumed = 0;
            AutoRefCounted<ICommand> command = parser->produceCommand(block, index, &consumed);
            // Comparing with total - index cannot wrap, because index has not passed total up to
            // here; index + consumed could overflow.
            if (consumed > total - index) abort();
            // Added before the null test, since the call that yields no command may still have
            // consumed bytes.
            index += consumed;
            if (!command) break;
            if (command->getCommandState() == ICommand::completedState) {
                command->executeCommand(pageController, rigActions);
            } else {
                // A command that did not reach the completed state is reset instead of executed.
                command->reset();
            }
        }
        if (index != total) abort();
    }
    return 0;
}
