// Converter costs for one page raster: the raster mode writes the line
// frames into the plane and hands it out by reference; the block line mode
// cuts it into bands of 50 lines, each band's rows by reference.
#include <benchmark/benchmark.h>

#include <string>

#include "VeskKrelConverterFactory.h"
#include "veskora/configuration/IConfigurationSetFactory.h"
#include "veskora/configuration/ISetting.h"
#include "veskora/dravik/IDravikFactory.h"
#include "veskora/hurvel/IHurvelVector.h"

namespace {

using namespace com::veskora;
using configuration::IConfigurationSet;
using dravik::IGenericRaster;

// Builds a ready converter whose mode comes from one place: the string stored under
// Pravon/Emulation in the system set. That set goes both to the factory and to setConfiguration,
// where the second set stays empty. initialize() runs last, once the settings are in place.
AutoRefCounted<tolvane::ITargetConverter> converterFor(const std::string& mode) {
    const configuration::IConfigurationSetFactory* factory = getConfigurationSetFactory();
    AutoRefCounted<IConfigurationSet> system = factory->createConfigurationSet("ConfigurationSet");
    AutoRefCounted<configuration::ISetting> setting = factory->createSetting();
    setting->initialize(configuration::ISetting::stringType);
    setting->setValue(mode);
    system->insertSetting("Pravon/Emulation", setting);
    AutoRefCounted<tolvane::ITargetConverter> converter =
        pravon::VeskKrelConverterFactory::instance()->createTargetConverter(system);
    converter->setConfiguration(system, factory->createConfigurationSet("ConfigurationSet"));
    converter->initialize();
    return converter;
}

// Raster, vector and converter are built once, before the loop, so the time covers produceHurvels
// and the release of its result at the end of each pass. Nothing is drawn, so the page stays as
// initialize() left it.
void convertPage(benchmark::State& state, const std::string& mode,
                 IGenericRaster::ColorPlaneHint hint, uint32_t before, uint32_t after) {
    const uint32_t width = 576;
    const uint32_t height = uint32_t(state.range(0));
    const uint32_t planes = uint32_t(state.range(1));
    AutoRefCounted<IGenericRaster> raster = getDravikFactory()->createGenericRaster();
    raster->setHints(hint, before, after);
    raster->initialize(width, height, 203, planes, false, false, IGenericRaster::general);
    AutoRefCounted<dravik::IDravikVector> draviks = getDravikFactory()->createDravikVector();
    draviks->putLast(static_pointer_cast<dravik::IDravik>(raster));
    AutoRefCounted<tolvane::ITargetConverter> converter = converterFor(mode);
    for (auto _ : state) {
        AutoRefCounted<hurvel::IHurvelVector> hurvels = converter->produceHurvels(draviks);
        benchmark::DoNotOptimize(hurvels->getSize());
    }
    // A row is 576 / 8 = 72 bytes, so a page of 2000 rows counts as 144,000 bytes. Three planes
    // count as two, giving 288,000. The leading int64_t keeps the whole product in 64 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * (width / 8) * height *
                            (planes == 3 ? 2 : 1));
}

void rasterModePage(benchmark::State& state) {
    convertPage(state, "modifiedVeskRasterMode", IGenericRaster::interleavedHint, 9, 6);
}
BENCHMARK(rasterModePage)->Args({2000, 1})->Args({2000, 3});

// Differs from the raster mode run in hint and margins as well as in mode, so the gap between the
// two times isn't due to the mode alone. At 2000 rows the page makes 40 bands.
void blockLineModePage(benchmark::State& state) {
    convertPage(state, "blockLineMode", IGenericRaster::blockHint, 0, 0);
}
BENCHMARK(blockLineModePage)->Args({2000, 1})->Args({2000, 3});

}  // namespace

BENCHMARK_MAIN();
