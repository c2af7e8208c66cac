// Page composition speed: the glyph lookup of the code page service, and a
// full 48-character line placed through the page controller and finished
// into a raster by a line feed. Rates are in characters per second.
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/dravik/IDravikFactory.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Character.h"
#include "CodePage.h"
#include "PageController.h"

namespace {

using namespace com::veskora;
using namespace com::veskora::ambrel;

// One iteration looks up codes 0x20 to 0xFF, the 224 items reported below. The code is 16 bits
// wide because an 8-bit one would wrap from 0xFF to 0 and the loop would never end.
void BM_GlyphLookup(benchmark::State& state) {
    AutoRefCounted<CodePage> codePage(new CodePage());
    codePage->setInternationalCharacterSet(2);
    uint32_t w, h, d, f;
    for (auto _ : state) {
        for (uint16_t code = 0x20; code <= 0xFF; ++code) {
            benchmark::DoNotOptimize(codePage->getCharacterBitmapData(code, &w, &h, &d, &f));
        }
    }
    state.SetItemsProcessed(state.iterations() * 224);
}
BENCHMARK(BM_GlyphLookup);

// The page and the 48 character objects are made once and reused, so the loop times placing and
// finishing a line, with a new action vector for each.
void BM_CharacterLine(benchmark::State& state) {
    const configuration::IConfigurationSetFactory* configFactory = getConfigurationSetFactory();
    AutoRefCounted<IPageController> page(new PageController());
    page->setConfiguration(configFactory->createConfigurationSet("ConfigurationSet"),
                           configFactory->createConfigurationSet("ConfigurationSet"));
    page->initialize();
    std::vector<AutoRefCounted<Character>> pool;
    for (int i = 0; i < 48; ++i) pool.push_back(AutoRefCounted<Character>(new Character()));
    for (auto _ : state) {
        AutoRefCounted<dravik::IDravikVector> actions = getDravikFactory()->createDravikVector();
        for (int i = 0; i < 48; ++i) {
            Character::InitializeData data;
            // Runs through the alphabet and starts again: i = 25 gives Z, 26 gives A, and the
            // last, 47, gives V.
            data.d_charIndex = static_cast<uint16_t>('A' + i % 26);
            data.d_codePage = page->getCodePage();
            data.d_attributes = page->getCharacterAttributes();
            data.d_colorState = page->getColorState();
            // The data must be set before the command runs, as the pooled object still comes from
            // the previous line.
            pool[i]->setCommandData(&data, sizeof(data));
            pool[i]->executeCommand(page, actions);
        }
        // Inside the loop, so that finishing is timed and the next iteration's characters do not
        // join this line.
        page->executeLF(actions);
        benchmark::DoNotOptimize(actions->getSize());
    }
    // Counts characters only; the line feed's cost is spread over the 48.
    state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_CharacterLine);

}  // namespace

BENCHMARK_MAIN();
