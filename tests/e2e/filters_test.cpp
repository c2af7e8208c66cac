// The raster image filters through the whole pipeline: the core loads the
// real source emulator, preprocessor, filters and converter, and the printer
// stream is read back as pages by the preview, which are compared with the
// pages of the same input printed without the filters, and for chains with
// those of the filters applied one at a time.
#include "PageRenderer.h"
#include "RasterStreamReader.h"
#include "e2e_support.h"
#include "plugin_pipeline.h"

#include "PngFile.h"

#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::configuration::IConfigurationSet;
using com::veskora::configuration::ISetting;
using com::veskora::preview::Page;
using com::veskora::preview::PageRenderer;
using com::veskora::preview::RasterCommand;
using com::veskora::preview::RasterStreamReader;
typedef AutoRefCounted<IConfigurationSet> Set;

AutoRefCounted<ISetting> put(const Set& set, const std::string& key, ISetting::Type type) {
    AutoRefCounted<ISetting> setting = getConfigurationSetFactory()->createSetting();
    setting->initialize(type);
    set->insertSetting(key, setting);
    return setting;
}
void putText(const Set& set, const std::string& key, const std::string& value) {
    put(set, key, ISetting::stringType)->setValue(value);
}
void putBool(const Set& set, const std::string& key, bool value) {
    put(set, key, ISetting::boolType)->setValue(value);
}
void putFloat(const Set& set, const std::string& key, float value) {
    put(set, key, ISetting::floatType)->setValue(value);
}

// The filters of the list, in order.
void filters(const Set& set, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
        putText(set, "Tolvane/DravikFilterPluginPaths/#" + std::string(1, char('1' + i)), names[i]);
    }
}

// An image in the store: rows of '#' and '.', all as wide as the first.
void storeImage(const Set& set, const std::string& name, uint32_t number,
                const std::vector<std::string>& rows) {
    const uint32_t width = uint32_t(rows[0].size());
    const size_t rowBytes = (width + 7) / 8;
    std::vector<unsigned char> data(rowBytes * rows.size(), 0);
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < width; ++x) {
            if (rows[y][x] == '#') data[y * rowBytes + x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
    }
    put(set, "Images/ImageNames/" + name, ISetting::uint32Type)->setValue(number);
    const std::string prefix = "Images/Image" + std::to_string(number) + "/";
    put(set, prefix + "Width", ISetting::uint32Type)->setValue(width);
    put(set, prefix + "Height", ISetting::uint32Type)->setValue(uint32_t(rows.size()));
    AutoRefCounted<ISetting> black = put(set, prefix + "Black Data", ISetting::binaryType);
    size_t length = data.size();
    black->resizeBinaryBuffer(&length);
    unsigned char* bytes = 0;
    black->getBinaryBuffer(&bytes, &length);
    std::copy(data.begin(), data.end(), bytes);
}

// A striped image: row r has dots in the columns c with (c + r) % 5 == 0.
std::vector<std::string> stripes(uint32_t width, uint32_t height) {
    std::vector<std::string> rows;
    for (uint32_t r = 0; r < height; ++r) {
        std::string row(width, '.');
        for (uint32_t c = 0; c < width; ++c) {
            if ((c + r) % 5 == 0) row[c] = '#';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string pageAction(int breakType) { return std::string("\x1b\x1f" "p") + char(breakType); }
const int kBeginDocument = 0, kBeginPage = 1, kEndPage = 2, kEndDocument = 3;

std::string receipt() { return e2e::readFile(e2e::samplePath("receipt")); }

std::vector<Page> printed(const std::vector<std::string>& calls,
                          const std::string& config = VESKORA_DEFAULT_CONFIG) {
    return e2e::pages(e2e::emulatePieces(calls, config));
}

Page firstPage(const std::vector<std::string>& calls, const std::string& config) {
    const std::vector<Page> pages = printed(calls, config);
    EXPECT_FALSE(pages.empty());
    return pages.empty() ? Page{0, 0, {}} : pages[0];
}

// Rows [from, from + count) of a page.
Page rows(const Page& page, size_t from, size_t count) {
    Page part{page.width, count, {}};
    part.dots.assign(page.dots.begin() + ptrdiff_t(from * page.width),
                     page.dots.begin() + ptrdiff_t((from + count) * page.width));
    return part;
}

Page cropped(const Page& page, size_t top, size_t bottom) {
    return rows(page, top, page.height - top - bottom);
}

Page turned(const Page& page) {
    Page result = page;
    std::reverse(result.dots.begin(), result.dots.end());
    return result;
}

Page stacked(const Page& top, const Page& bottom) {
    Page result = top;
    result.height += bottom.height;
    result.dots.insert(result.dots.end(), bottom.dots.begin(), bottom.dots.end());
    return result;
}

// An image's rows as a page of the line's width, drawn from column x.
Page imagePage(const std::vector<std::string>& image, size_t width, size_t x) {
    Page page{width, image.size(), std::vector<uint8_t>(width * image.size(), Page::whiteDot)};
    for (size_t y = 0; y < image.size(); ++y) {
        for (size_t c = 0; c < image[y].size(); ++c) {
            if (image[y][c] == '#') page.dots[y * width + x + c] = Page::blackDot;
        }
    }
    return page;
}

// The page with the image's rows ORed into its first rows, repeating.
Page merged(const Page& page, const std::vector<std::string>& image, size_t inkedRows) {
    Page result = page;
    for (size_t y = 0; y < inkedRows; ++y) {
        const std::string& row = image[y % image.size()];
        for (size_t c = 0; c < row.size() && c < page.width; ++c) {
            if (row[c] == '#') result.dots[y * page.width + c] |= Page::blackDot;
        }
    }
    return result;
}

bool same(const Page& a, const Page& b) {
    return a.width == b.width && a.height == b.height && a.dots == b.dots;
}

// Rows from the top that hold any dot, up to the last one.
size_t inkedHeight(const Page& page) {
    for (size_t y = page.height; y > 0; --y) {
        for (size_t x = 0; x < page.width; ++x) {
            if (page.at(x, y - 1) != Page::whiteDot) return y;
        }
    }
    return 0;
}

::testing::AssertionResult samePage(const Page& expected, const Page& actual) {
    if (same(expected, actual)) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "expected " << expected.width << "x" << expected.height << ", printed "
            << actual.width << "x" << actual.height;
    if (expected.width == actual.width) {
        for (size_t y = 0; y < expected.height && y < actual.height; ++y) {
            if (!same(rows(expected, y, 1), rows(actual, y, 1))) {
                failure << ", first different row " << y;
                break;
            }
        }
    }
    return failure;
}

class FilterPipelineTest : public ::testing::Test {
protected:
    // The receipt as a document of its own, released by the next one.
    static std::string document(const std::string& body) {
        return pageAction(kBeginDocument) + body + pageAction(kEndDocument);
    }

    std::string config(const std::string& name, const std::function<void(const Set&)>& change) {
        return e2e::configurationWith(name, change);
    }
};

TEST_F(FilterPipelineTest, CropRemovesDotsFromTheTopAndBottomOfThePage) {
    const std::string input = receipt() + pageAction(kBeginDocument);
    const Page plain = firstPage({input}, VESKORA_DEFAULT_CONFIG);
    const struct {
        const char* name;
        float top, bottom;
    } cases[] = {
        {"2.5 mm at the top", 2.5f, 0},
        {"5 mm at the top drops the first raster", 5.0f, 0},
        {"3 mm at the bottom across the last feed", 0, 3.0f},
        {"both", 2.5f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string crop = config("crop", [&](const Set& set) {
            filters(set, {"Dulvor"});
            putBool(set, "Dulvor/Enable Filter", true);
            putFloat(set, "Dulvor/Top Length", c.top);
            putFloat(set, "Dulvor/Bottom Length", c.bottom);
        });
        EXPECT_TRUE(samePage(cropped(plain, size_t(c.top * 8), size_t(c.bottom * 8)),
                             firstPage({input}, crop)));
    }
}

TEST_F(FilterPipelineTest, WallMountTurnsThePageReleasedByTheNextDocument) {
    const std::string wall = config("wall", [](const Set& set) {
        filters(set, {"Rettisk"});
        putBool(set, "Rettisk/Enable Filter", true);
    });
    const Page plain = firstPage({document(receipt())}, VESKORA_DEFAULT_CONFIG);
    // The next document's start comes in the same call or in a later one.
    EXPECT_TRUE(samePage(turned(plain), firstPage({document(receipt()) + pageAction(kBeginDocument)}, wall)));
    EXPECT_TRUE(samePage(turned(plain), firstPage({document(receipt()), pageAction(kBeginDocument)}, wall)));
    // Until then nothing of the document prints.
    EXPECT_TRUE(printed({document(receipt())}, wall).empty());
}

TEST_F(FilterPipelineTest, FiltersRunInListOrder) {
    const Page plain = firstPage({document(receipt())}, VESKORA_DEFAULT_CONFIG);
    const struct {
        std::vector<std::string> list;
        Page expected;
    } cases[] = {
        {{"Dulvor", "Rettisk"}, turned(cropped(plain, 20, 24))},
        {{"Rettisk", "Dulvor"}, cropped(turned(plain), 20, 24)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list[0]);
        const std::string chain = config("chain", [&](const Set& set) {
            filters(set, c.list);
            putBool(set, "Rettisk/Enable Filter", true);
            putBool(set, "Dulvor/Enable Filter", true);
            putFloat(set, "Dulvor/Top Length", 2.5f);
            putFloat(set, "Dulvor/Bottom Length", 3.0f);
        });
        EXPECT_TRUE(samePage(c.expected, firstPage({document(receipt()), pageAction(kBeginDocument)}, chain)));
    }
}


// Where printed differs from plain by rows inserted at one place: that row,
// or plain's height when printed is plain with rows added at its end; npos
// when printed is not plain with inserted rows.
size_t insertedAt(const Page& plain, const Page& printed, const Page& inserted) {
    if (printed.width != plain.width || printed.height != plain.height + inserted.height) {
        return std::string::npos;
    }
    size_t at = 0;
    while (at < plain.height && same(rows(plain, at, 1), rows(printed, at, 1))) ++at;
    for (size_t from = at;; --from) {
        if (same(stacked(stacked(rows(plain, 0, from), inserted),
                         rows(plain, from, plain.height - from)),
                 printed)) {
            return from;
        }
        if (from == 0) return std::string::npos;
    }
}

// Wendrix keys: "\1BF" (emphasis off) and "\1B-\00" (underline off) each a
// key with one action, and the end page marker a delimiter.
void keys(const Set& set, const std::vector<std::vector<std::pair<std::string, std::string> > >& list) {
    putText(set, "Tolvane/PreprocessorPluginPaths/#1", "Wendrix");
    for (size_t k = 0; k < list.size(); ++k) {
        for (const auto& setting : list[k]) {
            putText(set, "Wendrix/Key" + std::to_string(k) + "/" + setting.first, setting.second);
        }
    }
}

const std::vector<std::pair<std::string, std::string> > kDelimiterKey = {
    {"Key Type", "Delimiter"}, {"Search", "\\1B\\1Fp\\02"}};

// One page as a driver sends it: begun and ended by page actions, cut before its end.
std::string driverPage(const std::string& body) {
    return pageAction(kBeginPage) + body + "\x1b" "d3" + pageAction(kEndPage);
}

// The top list of the add-image filter: two images of the store, the first
// drawn at the left and the second at the right, in the print mode given
// (empty: one a page in turn).
void topImages(const Set& set, const std::string& mode, const std::vector<std::string>& left,
               const std::vector<std::string>& right) {
    storeImage(set, "left", 1, left);
    storeImage(set, "right", 7, right);
    if (!mode.empty()) putText(set, "Borvik/Top/Print Mode", mode);
    putText(set, "Borvik/Top/Image 1", "left");
    putText(set, "Borvik/Top/Image 1 Alignment", "left");
    putText(set, "Borvik/Top/Image 2", "right");
    putText(set, "Borvik/Top/Image 2 Alignment", "right");
}

TEST_F(FilterPipelineTest, TopImagesInModeAllBeforeTheFirstLine) {
    const std::vector<std::string> wide = stripes(200, 8), narrow = stripes(100, 6);
    const std::string config = this->config("top", [&](const Set& set) {
        filters(set, {"Borvik"});
        putBool(set, "Borvik/Enable Filter", true);
        topImages(set, "all", wide, narrow);
    });
    const Page plain = firstPage({receipt()}, VESKORA_DEFAULT_CONFIG);
    const Page images = stacked(imagePage(wide, plain.width, 0), imagePage(narrow, plain.width, 476));
    EXPECT_EQ(0u, insertedAt(plain, firstPage({receipt()}, config), images));
}

TEST_F(FilterPipelineTest, BottomImagesInCycleModeOnePerPage) {
    const std::vector<std::string> first = stripes(300, 5), second = stripes(64, 9);
    const std::string config = this->config("bottom", [&](const Set& set) {
        filters(set, {"Borvik"});
        putBool(set, "Borvik/Enable Filter", true);
        storeImage(set, "first", 1, first);
        storeImage(set, "second", 2, second);
        putText(set, "Borvik/Bottom/Image 1", "first");
        putText(set, "Borvik/Bottom/Image 2", "second");
    });
    const std::string page = driverPage("Cycle\n");
    const std::vector<Page> plain = printed({page + page + page});
    const std::vector<Page> pages = printed({page + page + page}, config);
    ASSERT_EQ(3u, plain.size());
    ASSERT_EQ(3u, pages.size());
    const size_t bottom = inkedHeight(plain[0]);
    // Centred, below the page's print and ahead of its cut.
    const std::vector<Page> expected = {imagePage(first, plain[0].width, 138),
                                        imagePage(second, plain[0].width, 256),
                                        imagePage(first, plain[0].width, 138)};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const size_t at = insertedAt(plain[i], pages[i], expected[i]);
        EXPECT_NE(std::string::npos, at);
        EXPECT_GE(at, bottom);
    }
}

TEST_F(FilterPipelineTest, CouponsWrittenByThePreprocessorsSequences) {
    const std::vector<std::string> coupon = stripes(120, 7);
    const std::string config = this->config("coupons", [&](const Set& set) {
        filters(set, {"Borvik"});
        putBool(set, "Borvik/Enable Filter", true);
        storeImage(set, "coupon", 3, coupon);
        keys(set, {{{"Key Type", "Coupon"}, {"Search", "\\1BF"}, {"Coupon Action", "Modify"},
                    {"Coupon Image", "coupon"}, {"Coupon Alignment", "right"}},
                   kDelimiterKey});
    });
    // Two coupons on the first page, none on the second, one on the third.
    const std::string marked = "\x1b" "E" "Bold" "\x1b" "F\n";
    const std::vector<std::string> calls = {driverPage(marked + marked), driverPage("Plain\n"),
                                            driverPage(marked)};
    const std::vector<Page> plain = printed(calls);
    const std::vector<Page> pages = printed(calls, config);
    ASSERT_EQ(3u, plain.size());
    ASSERT_EQ(3u, pages.size());
    const Page one = imagePage(coupon, plain[0].width, plain[0].width - 120);
    const size_t at = insertedAt(plain[0], pages[0], stacked(one, one));
    EXPECT_NE(std::string::npos, at);
    EXPECT_GE(at, inkedHeight(plain[0]));
    EXPECT_TRUE(samePage(plain[1], pages[1]));
    EXPECT_NE(std::string::npos, insertedAt(plain[2], pages[2], one));
}

// The rows of printed from the top that the image was merged into: the
// smallest count that makes plain merged equal printed; npos when none does.
// With kept, a row may also stay as plain had it (a line protected from
// merging, as barcodes are); kept counts the rows that the image would have
// changed.
size_t mergedRows(const Page& plain, const Page& printed, const std::vector<std::string>& image,
                  size_t* kept = nullptr) {
    if (plain.width != printed.width || plain.height != printed.height) return std::string::npos;
    for (size_t count = inkedHeight(plain); count <= plain.height; ++count) {
        const Page expected = merged(plain, image, count);
        size_t keptRows = 0;
        bool matches = true;
        for (size_t y = 0; y < plain.height && matches; ++y) {
            const Page row = rows(printed, y, 1);
            if (same(row, rows(expected, y, 1))) continue;
            matches = kept && same(row, rows(plain, y, 1));
            ++keptRows;
        }
        if (!matches) continue;
        if (kept) *kept = keptRows;
        return count;
    }
    return std::string::npos;
}

TEST_F(FilterPipelineTest, MergeWithAFixedImage) {
    const std::vector<std::string> image = stripes(576, 11);
    const std::string config = this->config("fixed", [&](const Set& set) {
        filters(set, {"Zanlow"});
        putBool(set, "Zanlow/Enable Filter", true);
        putText(set, "Zanlow/Image", "lines");
        storeImage(set, "lines", 4, image);
    });
    const Page plain = firstPage({receipt()}, VESKORA_DEFAULT_CONFIG);
    const Page page = firstPage({receipt()}, config);
    size_t kept = 0;
    EXPECT_NE(std::string::npos, mergedRows(plain, page, image, &kept));
    // The receipt's barcode and QR Code stay clear of the image and read.
    EXPECT_GT(kept, 0u);
    const std::string png = e2e::scratchPath("merged.png");
    std::string message;
    ASSERT_TRUE(com::veskora::preview::writePng(page, png, message)) << message;
    const std::string qr = "VESKORA MARKET receipt 2026-0042 total 11.10", number = "2026-0042";
    const std::string both = e2e::zbarRead(png);  // the two symbols' bytes in either order
    EXPECT_TRUE(both == qr + number || both == number + qr) << both;
}

TEST_F(FilterPipelineTest, MergePerJobFromThePreprocessorsSequence) {
    const std::vector<std::string> a = stripes(90, 6), b = stripes(300, 13);
    const std::string config = this->config("perjob", [&](const Set& set) {
        filters(set, {"Zanlow"});
        storeImage(set, "a", 1, a);
        storeImage(set, "b", 2, b);
        keys(set, {{{"Key Type", "Merge"}, {"Search", "\\1BF"}, {"Merge Action", "Modify"},
                    {"Merge Image", "a"}},
                   {{"Key Type", "Merge"}, {"Search", std::string("\\1B-\\00")}, {"Merge Action", "Modify"},
                    {"Merge Image", "b"}},
                   kDelimiterKey});
    });
    const std::vector<std::string> calls = {
        driverPage("First\x1b" "F\n"), driverPage("Second\x1b-" + std::string(1, '\0') + "\n"),
        driverPage("Third\n")};
    const std::vector<Page> plain = printed(calls);
    const std::vector<Page> pages = printed(calls, config);
    ASSERT_EQ(3u, plain.size());
    ASSERT_EQ(3u, pages.size());
    EXPECT_NE(std::string::npos, mergedRows(plain[0], pages[0], a));
    EXPECT_NE(std::string::npos, mergedRows(plain[1], pages[1], b));
    EXPECT_TRUE(samePage(plain[2], pages[2]));
}

// The paper of a stream cut by cut: each page up to a cut with the digits of
// that cut's mode command, and the paper after the last cut, if any, with -1.
struct Sheet {
    Page page;
    int cut;
};

std::vector<Sheet> sheets(const std::string& stream) {
    std::vector<RasterCommand> commands;
    com::veskora::preview::StreamError error = {0, 0, 0};
    if (!RasterStreamReader::read(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(),
                                  commands, error)) {
        ADD_FAILURE() << error.describe();
        return std::vector<Sheet>();
    }
    std::vector<Sheet> result;
    std::vector<RasterCommand> paper;
    int cut = -1;
    for (const RasterCommand& command : commands) {
        paper.push_back(command);
        if (command.kind == RasterCommand::cutModeKind) cut = int(command.value);
        if (command.kind != RasterCommand::endDocumentKind) continue;
        const std::vector<Page> pages = PageRenderer::render(paper);
        result.push_back(Sheet{pages.empty() ? Page{0, 0, {}} : pages[0], cut});
        paper.clear();
        cut = -1;
    }
    const std::vector<Page> rest = PageRenderer::render(paper);
    if (!rest.empty()) result.push_back(Sheet{rest[0], -1});
    return result;
}

// Every order of every non-empty choice among the names.
std::vector<std::vector<std::string> > orders(std::vector<std::string> names) {
    std::vector<std::vector<std::string> > result;
    std::sort(names.begin(), names.end());
    for (unsigned mask = 1; mask < (1u << names.size()); ++mask) {
        std::vector<std::string> chosen;
        for (size_t i = 0; i < names.size(); ++i) {
            if (mask & (1u << i)) chosen.push_back(names[i]);
        }
        do {
            result.push_back(chosen);
        } while (std::next_permutation(chosen.begin(), chosen.end()));
    }
    return result;
}

// Three jobs as a host sends them: a document start, a receipt that ends with
// its own cut, and no end document. The first two hold a key that gives the
// merge filter an image for the job, and the cut is a delimiter key that
// ends the job's entry.
class FilterChainTest : public FilterPipelineTest {
protected:
    FilterChainTest()
        : top1(stripes(96, 6)), top2(stripes(64, 10)), bottom(stripes(80, 5)), a(stripes(200, 7)),
          b(stripes(150, 9)) {
        // Each receipt begins as applications begin them, with a printer
        // initialise.
        const std::string start = pageAction(kBeginDocument) + "\x1b@";
        jobs = {start + "Job one\n\x1b" "FFirst receipt\n\x1b" "a\x02\x1b" "df",
                start + "Job two\n\x1b-" + std::string(1, '\0') + "Second receipt\n\x1b" "a\x02\x1b" "d3",
                start + "Job three\nThird receipt\n\x1b" "a\x02\x1b" "d2"};
    }

    // Every filter enabled and configured; the list holds those of order.
    std::string chain(const std::vector<std::string>& order) {
        return config("chain", [&](const Set& set) {
            filters(set, order);
            putBool(set, "Borvik/Enable Filter", true);
            topImages(set, "", top1, top2);
            storeImage(set, "bottom", 5, bottom);
            putText(set, "Borvik/Bottom/Image 1", "bottom");
            putBool(set, "Dulvor/Enable Filter", true);
            putFloat(set, "Dulvor/Top Length", 1.0f);
            putFloat(set, "Dulvor/Bottom Length", 2.0f);
            putBool(set, "Rettisk/Enable Filter", true);
            storeImage(set, "a", 3, a);
            storeImage(set, "b", 4, b);
            keys(set, {{{"Key Type", "Merge"}, {"Search", "\\1BF"}, {"Merge Action", "Modify"},
                        {"Merge Image", "a"}},
                       {{"Key Type", "Merge"}, {"Search", "\\1B-\\00"}, {"Merge Action", "Modify"},
                        {"Merge Image", "b"}},
                       {{"Key Type", "Delimiter"}, {"Search", "\\1Bd"}}});
            putBool(set, "Wendrix/Key2/Match Header Only", true);
            putBool(set, "Wendrix/Key2/Substitute Header Only", true);
        });
    }

    const std::vector<std::string> top1, top2, bottom, a, b;
    std::vector<std::string> jobs;
};

TEST_F(FilterChainTest, MergePerJobPrintsEachJobAtTheNextOnesStart) {
    const std::vector<Page> plain = printed(jobs);
    ASSERT_EQ(3u, plain.size());
    std::vector<std::string> calls = jobs;
    calls.push_back(pageAction(kBeginDocument));
    const std::string merge = chain({"Zanlow"});
    // Each job waits for the next one's start only.
    EXPECT_EQ(2u, printed({jobs[0], jobs[1], jobs[2]}, merge).size());
    const std::vector<Page> pages = printed(calls, merge);
    ASSERT_EQ(3u, pages.size());
    EXPECT_NE(std::string::npos, mergedRows(plain[0], pages[0], a));
    EXPECT_NE(std::string::npos, mergedRows(plain[1], pages[1], b));
    EXPECT_TRUE(samePage(plain[2], pages[2]));
}

TEST_F(FilterChainTest, EveryOrderOfTheFiltersPrintsEachDocumentWithItsOwnCut) {
    // The cut mode each job's cut prints with: no cut, partial and full, each
    // as sent (all but the first feed to the cutter already).
    const int cuts[] = {1, 13, 9};
    const size_t topHeights[] = {top1.size(), top2.size(), top1.size()};
    const std::vector<Page> plain = printed(jobs);
    ASSERT_EQ(3u, plain.size());

    // The jobs and the next job's start, split into calls: in every way when
    // the jobs do not end their document and all four filters run, a call
    // per job otherwise; and the same jobs ending their document.
    struct Run {
        std::string name;
        std::vector<std::string> calls;
        bool everyOrder;
    };
    std::vector<Run> runs;
    for (const bool ended : {false, true}) {
        std::vector<size_t> starts = {0}, cutsAt;
        std::string bytes;
        for (const std::string& job : jobs) {
            cutsAt.push_back(bytes.size() + job.rfind("\x1b" "d"));
            bytes += job + (ended ? pageAction(kEndDocument) : "");
            starts.push_back(bytes.size());
        }
        bytes += pageAction(kBeginDocument);
        const std::vector<size_t> perJob(starts.begin() + 1, starts.end());
        if (ended) {
            runs.push_back(Run{"jobs that end their document", e2e::pieces(bytes, perJob), true});
            continue;
        }
        std::vector<size_t> sevens;
        for (size_t at = 7; at < bytes.size(); at += 7) sevens.push_back(at);
        runs.push_back(Run{"a call per job", e2e::pieces(bytes, perJob), true});
        runs.push_back(Run{"one call", {bytes}, false});
        runs.push_back(Run{"each cut in the call of the next start", e2e::pieces(bytes, cutsAt), false});
        runs.push_back(Run{"every 7 bytes", e2e::pieces(bytes, sevens), false});
    }

    for (const std::vector<std::string>& order : orders({"Borvik", "Dulvor", "Rettisk", "Zanlow"})) {
        std::string list;
        for (const std::string& name : order) list += " " + name;
        SCOPED_TRACE(list);
        const std::string config = chain(order);
        const bool added = std::count(order.begin(), order.end(), "Borvik") != 0;
        const bool cropped = std::count(order.begin(), order.end(), "Dulvor") != 0;
        for (const Run& run : runs) {
            if (!run.everyOrder && order.size() < 4) continue;
            SCOPED_TRACE(run.name);
            const std::vector<std::string>& calls = run.calls;
            const std::vector<Sheet> printed = sheets(e2e::emulatePieces(calls, config));
            EXPECT_EQ(3u, printed.size());
            if (printed.size() != 3) continue;
            // Each job's page holds its receipt, with its top and bottom
            // images and less the cropped paper, and ends with the job's own
            // cut.
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(cuts[i], printed[i].cut);
                EXPECT_EQ(plain[i].height + (added ? topHeights[i] + bottom.size() : 0) -
                              (cropped ? 24 : 0),
                          printed[i].page.height);
            }
            // The same pages as the filters applied one at a time, each on
            // the vector the one before it returned.
            e2e::PluginPipeline pipeline(config);
            std::string stream;
            for (const std::string& call : calls) stream += pipeline.emulate(call);
            const std::vector<Sheet> composed = sheets(stream);
            EXPECT_EQ(3u, composed.size());
            if (composed.size() != 3) continue;
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(composed[i].cut, printed[i].cut);
                EXPECT_TRUE(samePage(composed[i].page, printed[i].page)) << "page " << i;
            }
        }
    }
}

// Coupons announced by three jobs, each begun by a document start and ended
// by its cut (a delimiter key), with or without an end document: each job
// prints its own coupon, whether the wall-mount filter comes after the
// add-image filter (and turns the coupon with the receipt) or before it
// (which releases a document with its start after its print).
TEST_F(FilterPipelineTest, CouponsStayWithTheirJobInEveryOrder) {
    const std::vector<std::string> first = stripes(120, 9), third = stripes(200, 7);
    const std::string start = pageAction(kBeginDocument) + "\x1b@";
    const std::vector<std::string> bodies = {
        "Job one\n\x1b" "ECoupon one\x1b" "F\n\x1b" "d3", "Job two\n\x1b" "d3",
        "Job three\n\x1b-" + std::string(1, '\1') + "Coupon three\x1b-" + std::string(1, '\0') +
            "\n\x1b" "d3"};
    const std::vector<std::vector<std::string> > couponOf = {first, {}, third};
    const struct {
        std::vector<std::string> list;
        bool turnedAfter;  // the wall mount turns the coupon with the receipt
    } orders[] = {{{"Borvik"}, false}, {{"Borvik", "Rettisk"}, true}, {{"Rettisk", "Borvik"}, false}};
    for (const bool ended : {false, true}) {
        std::vector<std::string> calls;
        for (const std::string& body : bodies) {
            calls.push_back(start + body + (ended ? pageAction(kEndDocument) : ""));
        }
        calls.push_back(pageAction(kBeginDocument));
        const std::vector<Page> plain = printed(calls);
        ASSERT_EQ(3u, plain.size());
        for (const auto& order : orders) {
            SCOPED_TRACE(order.list[0] + (order.list.size() > 1 ? " " + order.list[1] : "") +
                         (ended ? ", documents ended" : ", documents not ended"));
            const bool turning = order.list.size() > 1;
            const std::string config = this->config("coupons", [&](const Set& set) {
                filters(set, order.list);
                putBool(set, "Borvik/Enable Filter", true);
                putBool(set, "Rettisk/Enable Filter", true);
                storeImage(set, "first", 3, first);
                storeImage(set, "third", 4, third);
                keys(set, {{{"Key Type", "Coupon"}, {"Search", "\\1BE"}, {"Coupon Action", "Modify"},
                            {"Coupon Image", "first"}, {"Coupon Alignment", "left"}},
                           {{"Key Type", "Coupon"}, {"Search", "\\1B-\\01"}, {"Coupon Action", "Modify"},
                            {"Coupon Image", "third"}, {"Coupon Alignment", "left"}},
                           {{"Key Type", "Delimiter"}, {"Search", "\\1Bd"}}});
                putBool(set, "Wendrix/Key2/Match Header Only", true);
                putBool(set, "Wendrix/Key2/Substitute Header Only", true);
            });
            const std::vector<Page> pages = printed(calls, config);
            ASSERT_EQ(3u, pages.size());
            for (size_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                // The receipt as the add-image filter saw it, and what it printed.
                const Page before = turning && !order.turnedAfter ? turned(plain[i]) : plain[i];
                const Page after = order.turnedAfter ? turned(pages[i]) : pages[i];
                if (couponOf[i].empty()) {
                    EXPECT_TRUE(samePage(before, after));
                    continue;
                }
                const size_t at = insertedAt(before, after, imagePage(couponOf[i], before.width, 0));
                EXPECT_NE(std::string::npos, at);
                EXPECT_GE(at, inkedHeight(before));
            }
        }
    }
}

TEST_F(FilterPipelineTest, FilterSwitchedOffInTheTemporarySet) {
    const std::string input = receipt() + pageAction(kBeginDocument);
    const Page plain = firstPage({input}, VESKORA_DEFAULT_CONFIG);
    const std::string config = this->config("off", [&](const Set& set) {
        putText(set, "Tolvane/PreprocessorPluginPaths/#1", "TemporarySettings");
        filters(set, {"Dulvor"});
        putBool(set, "Dulvor/Enable Filter", true);
        putFloat(set, "Dulvor/Top Length", 5.0f);
        putBool(set, "Tests/Temporary/Dulvor/Enable Filter", false);
    });
    EXPECT_TRUE(samePage(plain, firstPage({input}, config)));
}

}  // namespace
