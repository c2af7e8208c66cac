/*
 * Converts printer default settings between their texts and bit fields in the memory switches,
 * driven by one table of rows. load walks the table, turns a text into a field value and merges it
 * into the switch the row names; save walks the same table, cuts the field out again and stores
 * its text. valueOfText and textOfValue search the same name lists, so a change to a list alters
 * both what is read and what is written. Between the two, the fields live in d_banks, which get
 * and set also reach.
 */
#include "MemorySwitches.h"

#include <cstdio>
#include <cstring>

#include "PrintLine.h"
#include "SettingAccess.h"

namespace com {
namespace veskora {
namespace ambrel {

using configuration::IConfigurationSet;
using configuration::ISetting;

namespace {

// A field value and its text. Where two values share a text, loading gives
// the first.
struct Name {
    uint16_t d_value;
    const char* d_text;
};

// Expands to two initialisers, pointer and count, for the last two members of a Row. The count is
// right for a true array, not for a pointer.
#define NAMES(array) array, sizeof(array) / sizeof(array[0])

const Name kFormFeedFunction[] = {{1, "feed and cut"}, {0, "feed"}};
const Name kCutMethod[] = {{1, "full"}, {0, "partial"}};
const Name kEncoding[] = {{1, "double byte"}, {0, "single byte"}};
const Name kInternationalSets[] = {
    {0, "USA"},         {1, "France"},      {2, "Germany"},   {3, "UK"},
    {4, "Denmark #1"},  {5, "Sweden"},      {6, "Italy"},     {7, "Spain #1"},
    {8, "Japan"},       {9, "Norway"},      {10, "Denmark #2"}, {11, "Spain #2"},
    {12, "Latin America"}, {13, "Korea"},   {14, "Ireland"},  {15, "Legal"}};
const Name kZeroStyle[] = {{1, "slashed"}, {0, "normal"}};
// Values 0 and 4 share "100%": a switch holding 4 saves as "100%" and loads again as 0. The entry
// with 0 has to stay ahead of the one with 4.
const Name kDensity[] = {{0, "100%"}, {1, "110%"}, {2, "120%"}, {3, "130%"},
                         {5, "90%"},  {6, "80%"},  {7, "70%"},  {4, "100%"}};
const Name kSpeed[] = {{0, "high"}, {1, "middle"}, {2, "low"}, {3, "high"}};
const Name kLineSpacing[] = {{1, "3mm"}, {0, "4mm"}};
const Name kCarriageReturn[] = {{1, "execute line feed"}, {0, "ignore"}};
const Name kSbcsWidth[] = {{1, "15 dots"}, {0, "12 dots"}};
const Name kDbcsWidth[] = {{1, "30 dots"}, {0, "26 dots"}};
const Name kCodePages[] = {
    {0, "Normal"}, {1, "437"},   {2, "Katakana"}, {3, "437"},  {4, "858"},  {5, "852"},
    {6, "860"},    {7, "861"},   {8, "863"},      {9, "865"},  {10, "866"}, {11, "855"},
    {12, "857"},   {13, "862"},  {14, "864"},     {15, "737"}, {16, "851"}, {17, "869"},
    {18, "928"},   {19, "772"},  {20, "774"},     {21, "874"}, {32, "1252"}, {33, "1250"},
    {34, "1251"},  {64, "3840"}, {65, "3841"},    {66, "3843"}, {67, "3844"}, {68, "3845"},
    {69, "3846"},  {70, "3847"}, {71, "3848"},    {72, "1001"}, {73, "2001"}, {74, "3001"},
    {75, "3002"},  {76, "3011"}, {77, "3012"},    {78, "3021"}, {79, "3041"}, {255, "Blank"}};
// From value 1 on, the text is one more than the value: "2" loads as 1 and "16" as 15. "1" is not
// listed and so loads as the default 0.
const Name kContextualCutLFCount[] = {
    {0, "0"},   {1, "2"},   {2, "3"},   {3, "4"},   {4, "5"},   {5, "6"},   {6, "7"},  {7, "8"},
    {8, "9"},   {9, "10"},  {10, "11"}, {11, "12"}, {12, "13"}, {13, "14"}, {14, "15"}, {15, "16"}};

// One mapped setting: bits (mask << shift) of a switch. A row without names
// is the printable width in millimetres.
struct Row {
    const char* d_key;
    // Indexes d_banks without a check, so it has to stay below sd_numSwitches.
    uint8_t d_switch;
    uint8_t d_shift;
    // Not shifted yet: 0xF with a shift of 12 covers bits 12 to 15.
    uint16_t d_mask;
    // A field value, not a text: 0 for Line Spacing means "4mm".
    uint16_t d_default;
    const Name* d_names;
    uint32_t d_numNames;
};

// Also replaces a width of 0 in both directions, so a cleared switch 4 saves as "72mm".
const uint16_t kDefaultPrintableWidth = 72;

// In the order of loading and saving.
const Row kRows[] = {
    {"Ambrel/Defaults/Form Feed Function", 0, 2, 0x1, 0, NAMES(kFormFeedFunction)},
    {"Ambrel/Defaults/Form Feed Cut Method", 0, 3, 0x1, 0, NAMES(kCutMethod)},
    {"Ambrel/Defaults/Character Set Encoding", 0, 4, 0x1, 0, NAMES(kEncoding)},
    {"Ambrel/Defaults/International Character Set", 1, 0, 0xF, 0, NAMES(kInternationalSets)},
    {"Ambrel/Defaults/Zero Style", 1, 4, 0x1, 0, NAMES(kZeroStyle)},
    {"Ambrel/Defaults/Print Density", 2, 0, 0x7, 0, NAMES(kDensity)},
    {"Ambrel/Defaults/Print Speed", 2, 4, 0x3, 0, NAMES(kSpeed)},
    {"Ambrel/Defaults/Line Spacing", 3, 0, 0x1, 0, NAMES(kLineSpacing)},
    {"Ambrel/Defaults/Carriage Return Code Treatment", 3, 1, 0x1, 0, NAMES(kCarriageReturn)},
    {"Ambrel/Defaults/SBCS Character Width", 3, 4, 0x1, 0, NAMES(kSbcsWidth)},
    {"Ambrel/Defaults/DBCS Character Width", 3, 5, 0x1, 0, NAMES(kDbcsWidth)},
    {"Ambrel/Defaults/Code Page", 3, 8, 0xFF, 0, NAMES(kCodePages)},
    {"Ambrel/Defaults/Printable Width", 4, 0, 0xFF, kDefaultPrintableWidth, 0, 0},
    {"Ambrel/Defaults/Contextual Cut Type", 15, 11, 0x1, 0, NAMES(kCutMethod)},
    {"Ambrel/Defaults/Contextual Cut LF Count", 15, 12, 0xF, 0, NAMES(kContextualCutLFCount)}};

#undef NAMES

// The field value of a text; the row's default when the text is not listed.
uint16_t valueOfText(const Row& row, const std::string& text) {
    if (!row.d_names) {
        // Eight dots make a millimetre: 576 dots give 72. Fewer than 8 dots divide to 0 and take
        // the default width.
        const uint16_t millimetres = static_cast<uint16_t>(PrintLine::millimetreTextToDots(text) / 8);
        return millimetres ? millimetres : kDefaultPrintableWidth;
    }
    for (uint32_t i = 0; i < row.d_numNames; ++i) {
        if (text == row.d_names[i].d_text) return row.d_names[i].d_value;
    }
    return row.d_default;
}

// The text of a field value; false when the value has none.
bool textOfValue(const Row& row, uint16_t value, std::string* text) {
    if (!row.d_names) {
        // Every width from 1 to 255 fits, with its NUL.
        char buffer[6];
        const uint8_t millimetres = static_cast<uint8_t>(value ? value : kDefaultPrintableWidth);
        std::snprintf(buffer, sizeof(buffer), "%dmm", static_cast<int>(millimetres));
        *text = buffer;
        return true;
    }
    for (uint32_t i = 0; i < row.d_numNames; ++i) {
        if (row.d_names[i].d_value == value) {
            *text = row.d_names[i].d_text;
            return true;
        }
    }
    // Reached for a code page number without a name, such as 22; the other lists cover every value
    // their mask lets through.
    return false;
}

}  // namespace

MemorySwitches::MemorySwitches() { clear(); }

void MemorySwitches::clear() { std::memset(d_banks, 0, sizeof(d_banks)); }

uint16_t MemorySwitches::get(uint32_t n) const { return n < sd_numSwitches ? d_banks[n] : 0; }

void MemorySwitches::set(uint32_t n, uint16_t value) {
    if (n < sd_numSwitches) d_banks[n] = value;
}

void MemorySwitches::load(const AutoRefCounted<IConfigurationSet>& config) {
    // Bits that no row covers would otherwise keep what set put there.
    clear();
    for (const Row& row : kRows) {
        std::string text;
        const uint16_t value = SettingAccess::readText(config, row.d_key, &text)
                                   ? valueOfText(row, text)
                                   : row.d_default;
        uint16_t& bank = d_banks[row.d_switch];
        // Replaces the row's own bits and keeps those of other rows in the same switch: code page
        // "858" is value 4, shifted by 8 to 0x0400, and joins "3mm" in bit 0 to make 0x0401.
        bank = static_cast<uint16_t>((bank & ~(row.d_mask << row.d_shift)) |
                                     ((value & row.d_mask) << row.d_shift));
    }
}

void MemorySwitches::save(const AutoRefCounted<IConfigurationSet>& config) const {
    if (!config) return;
    for (const Row& row : kRows) {
        // Shifts down first, then masks: 0x3800 in switch 15 gives cut type 1, "full", and LF
        // count 3, "4".
        const uint16_t value = (d_banks[row.d_switch] >> row.d_shift) & row.d_mask;
        std::string text;
        if (!textOfValue(row, value, &text)) continue;
        getSetting(config, row.d_key, ISetting::stringType)->setValue(text);
    }
}

AutoRefCounted<ISetting> MemorySwitches::getSetting(const AutoRefCounted<IConfigurationSet>& config,
                                                    const std::string& path, ISetting::Type type) {
    try {
        AutoRefCounted<ISetting> stored = config->retrieveSetting(path);
        if (!!stored && stored->getType() == type) return stored;
        // An empty result or a setting of another type gets here and is removed, so that a new one
        // can take its path.
        config->removeSetting(path);
    } catch (IConfigurationSet::ConfigurationSetException) {
        // Usually no setting at path: a new one is made below.
    }
    // Stands outside the try block, so that an error while making the setting reaches the caller.
    return SettingAccess::obtainSetting(config, path, type);
}

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
