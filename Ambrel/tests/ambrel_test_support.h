// Helpers shared by all the Ambrel test suites: byte blocks, configuration
// sets and their settings, action vectors, one command occurrence driven the
// way the parser drives it, and raster readers.
#ifndef AMBREL_TESTS_AMBREL_TEST_SUPPORT_H
#define AMBREL_TESTS_AMBREL_TEST_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/dravik/IDravikFactory.h>
#include <veskora/dravik/IGenericRaster.h>
#include <veskora/dravik/IRasterWindow.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include "ICommand.h"
#include "IPageController.h"

namespace com {
namespace veskora {
namespace ambrel {
namespace test {

// The names every suite uses, for the suites that take this namespace in.
using com::veskora::AutoRefCounted;
using com::veskora::static_pointer_cast;
using com::veskora::ambrel::ICommand;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::dravik::IDravik;
using com::veskora::dravik::IDravikVector;
using com::veskora::dravik::IGenericRaster;
using com::veskora::dravik::IRasterWindow;
using com::veskora::tolvane::IBinaryDataBlock;

// Text settings as key and text.
typedef std::vector<std::pair<std::string, std::string> > Settings;
// One described action a line.
typedef std::vector<std::string> Actions;
// Input blocks, handed over one after the other.
typedef std::vector<std::string> Blocks;

inline AutoRefCounted<IBinaryDataBlock> block(const std::string& bytes) {
    AutoRefCounted<IBinaryDataBlock> data = getTolvaneFactory()->createBinaryDataBlock();
    if (!bytes.empty()) {
        data->addDataCopy(reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<uint32_t>(bytes.size()));
    }
    return data;
}

inline AutoRefCounted<IBinaryDataBlock> byteBlock(const std::vector<uint8_t>& bytes) {
    return block(std::string(bytes.begin(), bytes.end()));
}

// The bytes of a text that holds NULs.
inline std::string bytes(const char* text, size_t length) { return std::string(text, length); }

template <size_t N>
std::string bytes(const char (&text)[N]) {
    return bytes(text, N - 1);
}

// The part of a set written for a test that has no stored form: it cannot
// load, save or (un)serialise.
class UnstoredSet : public com::veskora::CountedObject<IConfigurationSet> {
public:
    bool capLoadAndSave() const override { return false; }
    void load(const std::string&) override { throw unsupportedException; }
    void save(const std::string&) override { throw unsupportedException; }
    bool capSerialize() const override { return false; }
    void unserialize(const unsigned char*, size_t) override { throw unsupportedException; }
    void serialize(unsigned char*, size_t, size_t*) override { throw unsupportedException; }
};

inline AutoRefCounted<IConfigurationSet> emptySet() {
    return getConfigurationSetFactory()->createConfigurationSet("ConfigurationSet");
}

inline AutoRefCounted<ISetting> textSetting(const std::string& value) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(ISetting::stringType);
    setting->setValue(value);
    return setting;
}

// A set holding one text setting per entry.
inline AutoRefCounted<IConfigurationSet> textSet(const Settings& settings) {
    AutoRefCounted<IConfigurationSet> set = emptySet();
    for (size_t i = 0; i < settings.size(); ++i) {
        set->insertSetting(settings[i].first, textSetting(settings[i].second));
    }
    return set;
}

// A new setting of type stored at key, replacing what was there.
inline AutoRefCounted<ISetting> putSetting(const AutoRefCounted<IConfigurationSet>& set,
                                           const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    try {
        set->removeSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
    }
    set->insertSetting(key, setting);
    return setting;
}

inline void putText(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                    const std::string& value) {
    putSetting(set, key, ISetting::stringType)->setValue(value);
}

inline void putUInt32(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                      uint32_t value) {
    putSetting(set, key, ISetting::uint32Type)->setValue(value);
}

inline void putBinary(const AutoRefCounted<IConfigurationSet>& set, const std::string& key,
                      const std::vector<uint8_t>& value) {
    AutoRefCounted<ISetting> setting = putSetting(set, key, ISetting::binaryType);
    size_t length = value.size();
    setting->resizeBinaryBuffer(&length);
    unsigned char* buffer = 0;
    setting->getBinaryBuffer(&buffer, &length);
    for (size_t i = 0; i < length; ++i) buffer[i] = value[i];
}

inline bool hasKey(const AutoRefCounted<IConfigurationSet>& set, const std::string& key) {
    try {
        return !!set->retrieveLockedSetting(key);
    } catch (IConfigurationSet::ConfigurationSetException) {
        return false;
    }
}

inline std::vector<uint8_t> binaryValue(const AutoRefCounted<IConfigurationSet>& set,
                                        const std::string& key) {
    const unsigned char* data = 0;
    size_t length = 0;
    set->retrieveLockedSetting(key)->getLockedBinaryBuffer(&data, &length);
    return std::vector<uint8_t>(data, data + length);
}

inline uint32_t uint32Value(const AutoRefCounted<IConfigurationSet>& set, const std::string& key) {
    uint32_t value = 0;
    set->retrieveLockedSetting(key)->getValue(&value);
    return value;
}

// The text stored at key, or "(none)" / "(not text)".
inline std::string textAt(const AutoRefCounted<IConfigurationSet>& set, const std::string& key) {
    try {
        AutoRefCounted<const ISetting> setting = set->retrieveLockedSetting(key);
        if (setting->getType() != ISetting::stringType) return "(not text)";
        const std::string* text = 0;
        setting->getValue(&text);
        return *text;
    } catch (IConfigurationSet::ConfigurationSetException) {
        return "(none)";
    }
}

inline AutoRefCounted<IDravikVector> makeVector() {
    return getDravikFactory()->createDravikVector();
}

// Starts command with record, then hands it the blocks one after the other
// while it wants bytes, as the parser does; stops at a block it takes nothing
// of. Answers the bytes it took. The caller executes or resets it.
template <class Record>
uint32_t feedCommand(const AutoRefCounted<ICommand>& command, const Record& record,
                     const Blocks& blocks) {
    command->setCommandData(&record, sizeof(record));
    uint32_t taken = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        AutoRefCounted<IBinaryDataBlock> data = block(blocks[b]);
        uint32_t idx = 0;
        while (idx < blocks[b].size() && command->getCommandState() == ICommand::initializedState) {
            const uint32_t count = command->addData(data, idx);
            if (count == 0) return taken;
            idx += count;
            taken += count;
        }
    }
    return taken;
}

// A two-byte number of the command language, low byte first.
inline std::string twoBytes(uint32_t n) {
    return std::string(1, static_cast<char>(n & 0xFF)) + static_cast<char>((n >> 8) & 0xFF);
}

// What one occurrence of a command shows: its introducer, its type, and the
// length it wants before each byte of input and after the last.
struct Occurrence {
    std::string header;
    ICommand::CommandType type;
    std::vector<uint32_t> remaining;
    std::string input;
};

// Starts command with record and hands it the input one byte a block,
// checking the occurrence; it must end completed, want nothing more, and be
// free again once executed without a page controller.
template <class Record>
void expectOccurrence(const AutoRefCounted<ICommand>& command, const Record& record,
                      const Occurrence& expected) {
    SCOPED_TRACE(expected.header);
    command->setCommandData(&record, sizeof(record));
    EXPECT_THROW(command->setCommandData(&record, sizeof(record)), ICommand::CommandException);
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    EXPECT_EQ(expected.header, std::string(reinterpret_cast<const char*>(header), length));
    EXPECT_EQ(expected.type, command->getCommandType());
    EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
    for (uint32_t i = 0; i <= expected.input.size(); ++i) {
        EXPECT_EQ(expected.remaining[i], command->requiredRemainingDataLength()) << i;
        if (i < expected.input.size()) {
            EXPECT_EQ(1u, command->addData(block(expected.input.substr(i, 1)), 0));
        }
    }
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_THROW(command->addData(block("x"), 0), ICommand::CommandException);
    command->executeCommand(AutoRefCounted<IPageController>(), makeVector());
    EXPECT_EQ(ICommand::resetState, command->getCommandState());
}

// An aborted command that reads as one never started: notInitializedException
// from what needs a started one, notCompletedException from executing.
inline void expectAbortedAsUnstarted(const AutoRefCounted<ICommand>& command) {
    EXPECT_EQ(ICommand::abortedState, command->getCommandState());
    uint32_t length = 0;
    const auto failure = [](const std::function<void()>& call) {
        try {
            call();
        } catch (ICommand::CommandException e) {
            return static_cast<int>(e);
        }
        return -1;
    };
    EXPECT_EQ(ICommand::notInitializedException,
              failure([&] { command->getCommandHeader(&length); }));
    EXPECT_EQ(ICommand::notInitializedException,
              failure([&] { command->requiredRemainingDataLength(); }));
    EXPECT_EQ(ICommand::notCompletedException, failure([&] {
                  command->executeCommand(AutoRefCounted<IPageController>(), makeVector());
              }));
    command->reset();
}

inline AutoRefCounted<IGenericRaster> rasterAt(const AutoRefCounted<IDravikVector>& actions,
                                               size_t index) {
    return static_pointer_cast<IGenericRaster>(actions->getAt(index));
}

inline bool dot(const AutoRefCounted<IGenericRaster>& raster, uint32_t x, uint32_t y,
                IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    return raster
        ->getWindow(0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation,
                    plane)
        ->getPixel(x, y);
}

// The first and last dots of raster row (alongRow) or column index, as
// [first, last]; {-1, -1} when none.
inline std::pair<int, int> inkSpan(const AutoRefCounted<IGenericRaster>& raster, uint32_t index,
                                   bool alongRow, IRasterWindow::ColorPlaneKey plane) {
    AutoRefCounted<const IRasterWindow> w = raster->getWindow(
        0, 0, raster->getWidth(), raster->getHeight(), IRasterWindow::normalRotation, plane);
    const uint32_t length = alongRow ? raster->getWidth() : raster->getHeight();
    int first = -1, last = -1;
    for (uint32_t i = 0; i < length; ++i) {
        if (alongRow ? w->getPixel(i, index) : w->getPixel(index, i)) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    }
    return {first, last};
}

// The columns of a raster row that hold dots, as [first, last]; {-1, -1} when none.
inline std::pair<int, int> inkColumns(
    const AutoRefCounted<IGenericRaster>& raster, uint32_t y,
    IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    return inkSpan(raster, y, true, plane);
}

// The rows of a raster column that hold dots, as [first, last].
inline std::pair<int, int> inkRows(
    const AutoRefCounted<IGenericRaster>& raster, uint32_t x,
    IRasterWindow::ColorPlaneKey plane = IRasterWindow::blackColorPlaneKey) {
    return inkSpan(raster, x, false, plane);
}

}  // namespace test
}  // namespace ambrel
}  // namespace veskora
}  // namespace com

#endif
