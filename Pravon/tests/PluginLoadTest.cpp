// The converter loaded by path through the core's pipeline, next to a source
// emulator that brings the device-action library into the global scope.
#include <veskora/hurvel/IHurvel.h>
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/hurvel/ITargetStatus.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace pravon {
namespace {

// Runs input bytes through a complete emulator whose source and converter are both named in an XML
// configuration, then checks what comes out. One helper builds the emulator for a given emulation
// and the other flattens the results into byte lists. The tests cover the default emulation and
// blockLineMode, the latter including a status object that is used after the pipeline has returned
// it.
typedef std::vector<unsigned char> Bytes;

AutoRefCounted<tolvane::ITolvane> makeEmulator(const std::string& emulation) {
    std::string xml =
        "<configuration><Tolvane>"
        "<setting name=\"Source Emulator Plugin Path\" type=\"string\">PravonTestSource</setting>"
        "<setting name=\"Target Converter Plugin Path\" type=\"string\">Pravon</setting>"
        "</Tolvane>";
    // An empty name leaves the whole Pravon element out, so the converter has to fall back on its
    // default emulation.
    if (!emulation.empty()) {
        xml += "<Pravon><setting name=\"Emulation\" type=\"string\">" + emulation +
               "</setting></Pravon>";
    }
    xml += "</configuration>";
    AutoRefCounted<tolvane::ITolvane> emulator = getTolvaneFactory()->createTolvane();
    emulator->initialize("XMLConfigurationSet", reinterpret_cast<const unsigned char*>(xml.data()),
                         xml.size(), VESKORA_PLUGIN_DIR);
    return emulator;
}

std::vector<Bytes> outputsOf(AutoRefCounted<hurvel::IHurvelVector> hurvels) {
    std::vector<Bytes> all;
    for (uint32_t i = 0; i < hurvels->getSize(); ++i) {
        AutoRefCounted<hurvel::IHurvel> hurvel = hurvels->getAt(i);
        if (hurvel->getType() != hurvel::IHurvel::outputDataActionType) {
            // An empty entry stands in for anything that is not output data, which keeps the
            // indexes equal to those in the vector. The check also guards the cast below.
            all.push_back(Bytes());
            continue;
        }
        AutoRefCounted<const tolvane::IBinaryDataBlock> block =
            static_pointer_cast<hurvel::ITargetOutputData>(hurvel)->getLockedBuffer();
        Bytes bytes;
        for (uint32_t s = 0; s < block->getNumDataBuffers(); ++s) {
            uint32_t length = 0;
            const unsigned char* data = block->getDataBuffer(s, &length);
            // Joining the segments lets tests compare content without depending on how the output
            // was split.
            bytes.insert(bytes.end(), data, data + length);
        }
        all.push_back(bytes);
    }
    return all;
}

TEST(PluginLoadTest, RasterModeThroughThePipeline) {
    AutoRefCounted<tolvane::ITolvane> emulator = makeEmulator("");
    const unsigned char input[] = {'f', 'c'};
    std::vector<Bytes> all = outputsOf(emulator->emulate(input, sizeof input));
    // The first four entries are set up before any action. The feed of 24 dots follows as the
    // ASCII digits 30 32 34 with a closing zero, and the cut comes last.
    const std::vector<Bytes> expected = {
        {0x1b, 0x2a, 0x72, 0x61},
        {0x1b, 0x1e, 0x41, 0x00},
        {0x1b, 0x1d, 0x63, 0x00, 0x00},
        {0x1b, 0x2a, 0x72, 0x74, 0x30, 0x00},
        {0x1b, 0x2a, 0x72, 0x59, 0x30, 0x32, 0x34, 0x00, 0x1b, 0x0c, 0x0a},
        {0x1b, 0x2a, 0x72, 0x65, 0x39, 0x00, 0x1b, 0x0c, 0x19},
    };
    EXPECT_EQ(expected, all);
}

TEST(PluginLoadTest, BlockModeAndStatusThroughThePipeline) {
    AutoRefCounted<tolvane::ITolvane> emulator = makeEmulator("blockLineMode");
    const unsigned char input[] = {'s', 'f'};
    AutoRefCounted<hurvel::IHurvelVector> hurvels = emulator->emulate(input, sizeof input);
    // Two actions give exactly two results, so this mode sends no setup commands. Stopping here
    // also protects the indexed access below.
    ASSERT_EQ(2u, hurvels->getSize());

    // The status object translates through the device-action library that
    // the converter found at load time.
    AutoRefCounted<hurvel::ITargetStatus> status =
        static_pointer_cast<hurvel::ITargetStatus>(hurvels->getAt(0));
    ASSERT_EQ(hurvel::IHurvel::statusActionType, status->getType());
    // Header 0x0f makes this a seven-byte reply, and 0x20 in byte 2 is the open cover, which the
    // source's schema places in bit 0 of its single byte.
    const unsigned char reply[] = {0x0f, 0, 0x20, 0, 0, 0, 0};
    unsigned char out[1] = {0};
    size_t reqLength = 0;
    status->translateResponse(reply, sizeof reply, out, sizeof out, &reqLength);
    EXPECT_EQ(1u, reqLength);
    EXPECT_EQ(0x01, out[0]);

    // The status object occupies entry 0 as an empty list. In this mode the 24 dots are sent as
    // the binary value 0x18.
    EXPECT_EQ((Bytes{0x1b, 0x49, 0x18}), outputsOf(hurvels)[1]);
}

}  // namespace
}  // namespace pravon
}  // namespace veskora
}  // namespace com
