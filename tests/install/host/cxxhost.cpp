// A C++ host on the installed package: runs one input file through an
// emulator made by getTolvaneFactory() and writes the output blocks to a
// file. Before that it checks that a missing configuration file reaches the
// host as std::ios_base::failure, as the error model says.
//
//   cxxhost CONFIG PLUGIN_DIR INPUT OUTPUT
#include <veskora/hurvel/IHurvelVector.h>
#include <veskora/hurvel/ITargetOutputData.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using com::veskora::AutoRefCounted;
using com::veskora::hurvel::IHurvel;
using com::veskora::hurvel::IHurvelVector;
using com::veskora::hurvel::ITargetOutputData;
using com::veskora::tolvane::IBinaryDataBlock;
using com::veskora::tolvane::ITolvane;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: cxxhost CONFIG PLUGIN_DIR INPUT OUTPUT\n";
        return 2;
    }
    const std::string config = argv[1], pluginDir = argv[2];
    try {
        getTolvaneFactory()->createTolvane()->initialize(config + ".missing.xml", pluginDir);
        std::cerr << "cxxhost: a missing configuration file did not throw\n";
        return 1;
    } catch (const std::ios_base::failure&) {
    }

    std::ifstream in(argv[3], std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    std::ofstream out(argv[4], std::ios::binary);
    try {
        AutoRefCounted<ITolvane> emulator = getTolvaneFactory()->createTolvane();
        emulator->initialize(config, pluginDir);
        AutoRefCounted<IHurvelVector> result =
            emulator->emulate(bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (!result) {
            std::cerr << "cxxhost: no result\n";
            return 1;
        }
        for (uint32_t i = 0; i < result->getSize(); ++i) {
            // get() would add a reference of its own: the object is reached
            // through the counted pointer, which keeps the only one.
            AutoRefCounted<IHurvel> action = result->getAt(i);
            const ITargetOutputData* data = dynamic_cast<const ITargetOutputData*>(&*action);
            if (!data) continue;
            AutoRefCounted<const IBinaryDataBlock> block = data->getLockedBuffer();
            for (uint32_t s = 0; s < block->getNumDataBuffers(); ++s) {
                uint32_t length = 0;
                const unsigned char* segment = block->getDataBuffer(s, &length);
                out.write(reinterpret_cast<const char*>(segment), length);
            }
        }
    } catch (ITolvane::TolvaneException e) {
        std::cerr << "cxxhost: TolvaneException " << e << "\n";
        return 1;
    }
    out.close();
    return in && out ? 0 : 1;
}
