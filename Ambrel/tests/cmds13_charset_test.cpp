// Character set, code page and double-byte commands on their own against a
// real page controller, observed through its code page and attributes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AsianDBCS.h"
#include "CharacterSet.h"
#include "ICodePage.h"
#include "cmds13_support.h"

using namespace cmds13;
using com::veskora::ambrel::AsianDBCS;
using com::veskora::ambrel::CharacterSet;
using com::veskora::ambrel::ICodePage;

namespace {

CharacterSet::InitializeData charset(uint8_t command) {
    CharacterSet::InitializeData r;
    r.d_command = command;
    return r;
}

AsianDBCS::InitializeData dbcs(uint8_t command) {
    AsianDBCS::InitializeData r = {command};
    return r;
}

// The 48 bitmap bytes of the glyph that code prints with.
std::vector<uint8_t> glyph(const AutoRefCounted<IPageController>& controller, uint16_t code) {
    // The four out-values are required by the call but not used here; the helper reads a fixed 48
    // bytes whatever size is reported, so it suits just those glyphs whose bitmap has at least
    // that many.
    uint32_t w = 0, h = 0, d = 0, flags = 0;
    const uint8_t* data =
        controller->getCodePage()->getCharacterBitmapData(code, &w, &h, &d, &flags);
    // The bytes are copied out, so a glyph taken before a command can still be compared after the
    // command has changed what the code page returns.
    return std::vector<uint8_t>(data, data + 48);
}

// Runs one single-parameter command per row on a new page and reads back the one code page
// property it should change. Rows that end in abortedState expect the untouched default, 0 or font
// A, which shows that a refused parameter has no effect.
TEST(Cmds13CharacterSetTest, OneByteParameters) {
    typedef std::function<uint32_t(const ICodePage&)> Probe;
    // The probes turn properties of different types into a uint32_t, so that one table and one
    // comparison can serve five commands.
    const Probe ics = [](const ICodePage& c) { return c.getInternationalCharacterSet(); };
    const Probe zero = [](const ICodePage& c) { return c.getUseSlashedZero() ? 1u : 0u; };
    const Probe download = [](const ICodePage& c) { return c.getUseDownloadCharacters() ? 1u : 0u; };
    const Probe number = [](const ICodePage& c) { return c.getCodePageNumber(); };
    const Probe font = [](const ICodePage& c) { return static_cast<uint32_t>(c.getFontSelect()); };
    struct Row {
        uint8_t command;
        std::string parameter;
        ICommand::CommandState state;
        Probe probe;
        uint32_t value;
    };
    // The commands read their parameter differently. R takes raw 0 to 15 as well as characters:
    // '9' is 9, 'A' is 10, 'E' is 14 and '@' is 15, while 'F' and 0x10 are refused. For / and %,
    // zero and '0' mean off and the other values tried mean on. F takes raw 0 and 1 but refuses
    // the character '1'. A zero parameter goes through bytes(), because a plain literal would end
    // at its NUL and give an empty string.
    const Row rows[] = {
        {'R', "A", ICommand::completedState, ics, 10},
        {'R', "@", ICommand::completedState, ics, 15},
        {'R', "E", ICommand::completedState, ics, 14},
        {'R', "9", ICommand::completedState, ics, 9},
        {'R', "\x0F", ICommand::completedState, ics, 15},
        {'R', "F", ICommand::abortedState, ics, 0},
        {'R', "\x10", ICommand::abortedState, ics, 0},
        {'/', "\x01", ICommand::completedState, zero, 1},
        {'/', "x", ICommand::completedState, zero, 1},
        {'/', "0", ICommand::completedState, zero, 0},
        {'/', bytes("\x00"), ICommand::completedState, zero, 0},
        {'%', "\x02", ICommand::completedState, download, 1},
        {'%', "0", ICommand::completedState, download, 0},
        {'t', "\xC8", ICommand::completedState, number, 200},
        {'t', "\xFF", ICommand::completedState, number, 255},
        {'F', "\x01", ICommand::completedState, font, ICodePage::fontB},
        {'F', bytes("\x00"), ICommand::completedState, font, ICodePage::fontA},
        {'F', "1", ICommand::abortedState, font, ICodePage::fontA},
        {'F', "\x02", ICommand::abortedState, font, ICodePage::fontA},
    };
    for (const Row& row : rows) {
        // The parameter is shown as a number because several are unprintable. The cast to unsigned
        // char makes 0xC8 read as 200 where char is signed, not -56.
        SCOPED_TRACE(std::string(1, static_cast<char>(row.command)) + " " +
                     std::to_string(static_cast<unsigned char>(row.parameter[0])));
        // A new page for each row keeps a value set by an earlier row from passing as the result
        // of this one.
        Page p;
        AutoRefCounted<ICommand> command = p.make<CharacterSet>();
        EXPECT_EQ(row.state, p.run(command, charset(row.command), {row.parameter}));
        // A refused parameter is consumed too; otherwise it would be left in the stream and be
        // printed as text.
        EXPECT_EQ(1u, p.bytesTaken());
        EXPECT_EQ(row.value, row.probe(*p.controller()->getCodePage()));
        // These commands change state on the page and add nothing to the action vector.
        EXPECT_EQ(Actions(), p.actions());
    }
}

// Number 200 is accepted and reported back, as the table above shows, yet no glyphs change with
// it. Code 0xB0 is used because it lies in the upper half, where the glyphs depend on the code
// page.
TEST(Cmds13CharacterSetTest, CodePageNumberKeepsTheGlyphsOfAnUnknownPage) {
    Page p;
    const std::vector<uint8_t> before = glyph(p.controller(), 0xB0);
    AutoRefCounted<ICommand> command = p.make<CharacterSet>();
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('t'), {"\xC8"}));
    EXPECT_EQ(before, glyph(p.controller(), 0xB0));
}

// One command object and one page serve the whole test, so the steps depend on their order: each
// builds on the glyph, font and download switch left by the ones before it.
TEST(Cmds13CharacterSetTest, DownloadCharacters) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<CharacterSet>();
    // Taken before anything is defined, as the reference for both the switched-off and the deleted
    // state.
    const std::vector<uint8_t> builtIn = glyph(p.controller(), 'A');
    const std::string solid(48, '\xFF');

    // A bad first parameter: the next byte is taken as c2 and the command ends.
    EXPECT_EQ(ICommand::abortedState, p.run(command, charset('&'), {"\x02\x01\x41"}));
    // Of the three bytes offered, 0x02 and 0x01 are taken and 0x41 is left for whatever follows.
    EXPECT_EQ(2u, p.bytesTaken());
    // A bad second parameter ends it at once.
    EXPECT_EQ(ICommand::abortedState, p.run(command, charset('&'), {"\x01\x02\x41"}));
    EXPECT_EQ(2u, p.bytesTaken());
    // A code outside 0x20-0x7F takes its 48 bytes and defines nothing.
    EXPECT_EQ(ICommand::completedState,
              p.run(command, charset('&'), {std::string("\x01\x01\x1F") + solid}));
    // 51 is three parameter bytes plus 48 glyph bytes. The code 0x1F is one below the range, and
    // its data must still be swallowed or it would print as 48 characters.
    EXPECT_EQ(51u, p.bytesTaken());

    // Defined for font A, in use after ESC % 1, across blocks.
    EXPECT_EQ(ICommand::completedState,
              p.run(command, charset('&'), {"1", "1A" + solid.substr(0, 20), solid.substr(20)}));
    // The same 51 bytes arrive as 1, 22 and 28, so the split falls once between the parameters and
    // once inside the glyph. The characters '1' '1' mean the same here as raw 1 and 1.
    EXPECT_EQ(51u, p.bytesTaken());
    // Defining a glyph does not put it to use: until the download switch is on, 'A' still gives
    // the built-in bitmap.
    EXPECT_EQ(builtIn, glyph(p.controller(), 'A'));
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('%'), {"\x01"}));
    EXPECT_EQ(std::vector<uint8_t>(48, 0xFF), glyph(p.controller(), 'A'));

    // Font B has its own download table; font A's comes back with font A.
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('F'), {"\x01"}));
    // The download switch is still on here, but nothing was defined for font B, so 'A' must not
    // show the solid glyph.
    EXPECT_NE(std::vector<uint8_t>(48, 0xFF), glyph(p.controller(), 'A'));
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('F'), {bytes("\x00")}));
    EXPECT_EQ(std::vector<uint8_t>(48, 0xFF), glyph(p.controller(), 'A'));

    // Deleted: the built-in glyph again.
    EXPECT_EQ(ICommand::completedState, p.run(command, charset('&'), {bytes("\x01\x00\x41")}));
    // A second parameter of zero deletes the code and has no glyph data, so the command is
    // complete after three bytes.
    EXPECT_EQ(3u, p.bytesTaken());
    // Font A and the download switch are both still on, so this is the fallback for a code without
    // a definition, not the effect of switching downloads off.
    EXPECT_EQ(builtIn, glyph(p.controller(), 'A'));
}

// Drives the command by hand where the other tests mostly use Page::run, because the states and
// byte counts between the blocks are what it checks.
TEST(Cmds13CharacterSetTest, BlankCodePageAcrossBlocks) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<CharacterSet>();
    // Other parameters complete after two bytes and change nothing.
    EXPECT_EQ(ICommand::completedState, p.run(command, charset('='), {bytes("\x01\x00")}));
    EXPECT_EQ(2u, p.bytesTaken());
    EXPECT_FALSE(hasKey(p.system(), "Ambrel/Defaults/Blank Code Page"));

    // Font A glyph c is 48 bytes of c; font B glyph c 48 bytes of c ^ 0xFF.
    std::string data;
    // 128 codes of 48 bytes make 6144 per font and 12288 for both. Since each glyph is filled with
    // its own code, a glyph stored in the wrong place shows up by value. The counter is an int
    // because an eight-bit one could never exceed 0xFF and the loop would not end.
    for (int c = 0x80; c <= 0xFF; ++c) data += std::string(48, static_cast<char>(c));
    for (int c = 0x80; c <= 0xFF; ++c) data += std::string(48, static_cast<char>(c ^ 0xFF));
    ASSERT_EQ(12288u, data.size());
    CharacterSet::InitializeData r = charset('=');
    command->setCommandData(&r, sizeof(r));
    // The type is already known from the command byte, before a parameter has been seen.
    EXPECT_EQ(ICommand::variableLengthType, command->getCommandType());
    // Just the two parameter bytes are asked for at first, since they decide whether glyph data
    // follows at all.
    EXPECT_EQ(2u, command->requiredRemainingDataLength());
    EXPECT_EQ(2u, command->addData(block(bytes("\x00") + "0"), 0));
    // Once the parameters call for glyph data, the command reports the largest 32-bit value and
    // not the 12288 bytes it will take. Callers have to go by the return value of addData and the
    // state to find the end.
    EXPECT_EQ(0xFFFFFFFFu, command->requiredRemainingDataLength());
    EXPECT_EQ(5000u, command->addData(block(data.substr(0, 5000)), 0));
    // A partly filled page stays in initializedState; completedState comes with the last byte.
    EXPECT_EQ(ICommand::initializedState, command->getCommandState());
    // 12288 less the 5000 already taken is 7288, so the three bytes of "xyz" stay with the caller.
    EXPECT_EQ(7288u, command->addData(block(data.substr(5000) + "xyz"), 0));
    ASSERT_EQ(ICommand::completedState, command->getCommandState());
    command->executeCommand(p.controller(), p.vector());
    // Executing returns the object to resetState, which lets the same object take the next
    // commands below.
    EXPECT_EQ(ICommand::resetState, command->getCommandState());

    const std::vector<uint8_t> a = binaryValue(p.system(), "Ambrel/Defaults/Blank Code Page");
    const std::vector<uint8_t> b =
        binaryValue(p.system(), "Ambrel/Defaults/Blank Code Page FontB");
    // Each saved glyph is a record of 4 leading bytes and 48 bitmap bytes, and 128 records of 52
    // bytes make 6656.
    ASSERT_EQ(6656u, a.size());
    ASSERT_EQ(6656u, b.size());
    // The first record's leading bytes differ between the fonts in the first byte alone, 12 for
    // font A and 9 for font B.
    EXPECT_EQ(std::vector<uint8_t>({12, 20, 4, 0}), std::vector<uint8_t>(a.begin(), a.begin() + 4));
    EXPECT_EQ(std::vector<uint8_t>({9, 20, 4, 0}), std::vector<uint8_t>(b.begin(), b.begin() + 4));
    // Offset 52 skips the record of code 0x80 and 4 more skip the leading bytes of the next, so
    // this is the first bitmap byte of 0x81.
    EXPECT_EQ(0x81, a[52 + 4]);
    // The last bitmap byte of the same code in font B: 0x81 ^ 0xFF is 0x7E.
    EXPECT_EQ(0x7E, b[52 + 4 + 47]);

    // It prints from the next code page selection on.
    EXPECT_NE(std::vector<uint8_t>(48, 0x81), glyph(p.controller(), 0x81));
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('t'), {"\xFF"}));
    EXPECT_EQ(std::vector<uint8_t>(48, 0x81), glyph(p.controller(), 0x81));
    ASSERT_EQ(ICommand::completedState, p.run(command, charset('F'), {"\x01"}));
    // Changing the font is enough to reach the other half of the blank page; code page 255 need
    // not be selected again.
    EXPECT_EQ(std::vector<uint8_t>(48, 0x7E), glyph(p.controller(), 0x81));
}

// When executeCommand throws, the object must still end in resetState, or it could not be used for
// another command.
TEST(Cmds13CharacterSetTest, FailedSaveFreesTheObject) {
    Page p;
    // A text setting already sits under the key where the command wants to store binary data,
    // which makes the save fail.
    putText(p.system(), "Ambrel/Defaults/Blank Code Page", "not binary");
    AutoRefCounted<ICommand> command = p.make<CharacterSet>();
    CharacterSet::InitializeData r = charset('=');
    command->setCommandData(&r, sizeof(r));
    // The two parameters and all 12288 data bytes come in one block, so the command completes and
    // the failure can come from executeCommand alone.
    command->addData(block(bytes("\x00") + "0" + std::string(12288, '\x01')), 0);
    ASSERT_EQ(ICommand::completedState, command->getCommandState());
    EXPECT_ANY_THROW(command->executeCommand(p.controller(), p.vector()));
    EXPECT_EQ(ICommand::resetState, command->getCommandState());
    // The same object runs a different command to the end, so nothing of the failed one is left
    // over.
    EXPECT_EQ(ICommand::completedState, p.run(command, charset('R'), {"\x03"}));
    EXPECT_EQ(3u, p.controller()->getCodePage()->getInternationalCharacterSet());
}

// Walks one object through its states and checks which calls each state permits.
TEST(Cmds13CharacterSetTest, StateRules) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<CharacterSet>();
    CharacterSet::InitializeData r = charset('Z');
    command->setCommandData(&r, sizeof(r));
    // An unknown command byte is not an error: setCommandData returns normally and the object
    // stays in resetState. Null data or a wrong size does throw.
    EXPECT_EQ(ICommand::resetState, command->getCommandState());
    EXPECT_THROW(command->setCommandData(0, sizeof(r)), ICommand::CommandException);
    EXPECT_THROW(command->setCommandData(&r, 1), ICommand::CommandException);

    r = charset('F');
    command->setCommandData(&r, sizeof(r));
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    // The header is the three-byte sequence ESC RS F, and its second byte is RS.
    EXPECT_EQ(0x1E, header[1]);
    EXPECT_EQ(ICommand::parameterType, command->getCommandType());
    // The exceptions are plain values, so they are caught and compared here; EXPECT_THROW would
    // check the type but not which value was thrown.
    try {
        command->getTerminatingCharacter();
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCharacterTerminatedCommandException, e);
    }
    // The character '1' is refused by F, which takes raw values, and so brings the object into
    // abortedState.
    command->addData(block("1"), 0);
    ASSERT_EQ(ICommand::abortedState, command->getCommandState());
    // Each pass makes one of three calls that need initializedState. After an abort they must all
    // throw the same value, and FAIL() leaves the test if one returns.
    for (int i = 0; i < 3; ++i) {
        try {
            if (i == 0) command->getCommandHeader(&length);
            if (i == 1) command->requiredRemainingDataLength();
            if (i == 2) command->addData(block("1"), 0);
            FAIL();
        } catch (ICommand::CommandException e) {
            EXPECT_EQ(ICommand::notInitializedException, e);
        }
    }
    // Executing has its own precondition, completedState, and so its own exception value.
    try {
        command->executeCommand(p.controller(), p.vector());
        FAIL();
    } catch (ICommand::CommandException e) {
        EXPECT_EQ(ICommand::notCompletedException, e);
    }
}

// The lead-byte tests of 0x80 and 0xA0 tell the double-byte sets apart:
// Chinese and Taiwanese both, Japanese (Shift-JIS) only 0x80, Korean neither.
std::string leadSignature(const ICodePage& codePage) {
    // The first digit is for 0x80 and the second for 0xA0, so "10" is Japanese, "11" Chinese or
    // Taiwanese and "00" Korean. The answer follows the chosen set even with double-byte encoding
    // off, as rows below with encoding false still expect "11".
    return std::string(codePage.isDBCSCharacter(static_cast<uint8_t>(0x80)) ? "1" : "0") +
           (codePage.isDBCSCharacter(static_cast<uint8_t>(0xA0)) ? "1" : "0");
}

TEST(Cmds13AsianDBCSTest, EncodingAndPitch) {
    struct Row {
        const char* width;  // "Ambrel/Defaults/SBCS Character Width"; null: missing
        std::string n;
        ICommand::CommandState state;
        bool encoding;
        const char* lead;
        // Checked for completed rows alone; an aborted row must keep the pitch set before the
        // command.
        uint8_t pitch;
    };
    // The pitch depends on both the setting and the set chosen. With "15 dots" it is 3 throughout.
    // With "13 dots" or no setting, Japanese gives 0 and Chinese gives 1. Parameter 0 turns the
    // encoding off but keeps the set, and its pitch is 1 with "13 dots" and 0 with no setting.
    const Row rows[] = {
        {"13 dots", "\x01", ICommand::completedState, true, "10", 0},
        {"13 dots", "\x02", ICommand::completedState, true, "11", 1},
        {"13 dots", bytes("\x00"), ICommand::completedState, false, "11", 1},
        {0, "1", ICommand::completedState, true, "10", 0},
        {0, "2", ICommand::completedState, true, "11", 1},
        {0, "3", ICommand::completedState, true, "11", 1},
        {0, "4", ICommand::completedState, true, "00", 1},
        {0, "0", ICommand::completedState, false, "11", 0},
        {"15 dots", "1", ICommand::completedState, true, "10", 3},
        {"15 dots", "\x04", ICommand::completedState, true, "00", 3},
        {"15 dots", "0", ICommand::completedState, false, "11", 3},
        {"14 dots", "2", ICommand::completedState, true, "11", 1},
        {0, "5", ICommand::abortedState, false, "11", 0},
        {0, "\x05", ICommand::abortedState, false, "11", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.width ? row.width : "-") + " " +
                     std::to_string(static_cast<unsigned char>(row.n[0])));
        Settings texts;
        // A null width adds no entry, so the key is really missing and not merely empty.
        if (row.width) texts.push_back({"Ambrel/Defaults/SBCS Character Width", row.width});
        Page p(texts);
        AutoRefCounted<ICommand> command = p.make<AsianDBCS>();
        // Start from the Chinese set with a pitch of 7 so that a change shows.
        IPageController::CharacterAttributes attributes = p.controller()->getCharacterAttributes();
        // 7 is none of the pitches a completed row expects (0, 1 and 3), so an unwritten pitch
        // cannot be mistaken for a result.
        attributes.d_pitch = 7;
        p.controller()->setCharacterAttributes(attributes);
        p.controller()->getCodePage()->setDBCSCharacterSet(ICodePage::DBCS_Chinese);
        const uint8_t before = 7;
        EXPECT_EQ(row.state, p.run(command, dbcs('f'), {row.n}));
        AutoRefCounted<ICodePage> codePage = p.controller()->getCodePage();
        EXPECT_EQ(row.encoding, codePage->getDBCSCharacterSetEncoding());
        EXPECT_EQ(row.lead, leadSignature(*codePage));
        EXPECT_EQ(row.state == ICommand::completedState ? row.pitch : before,
                  p.controller()->getCharacterAttributes().d_pitch);
    }
}

// Command s sets the spaces of full-width glyphs and t those of half-width ones; each must leave
// the other pair alone.
TEST(Cmds13AsianDBCSTest, SpacesAroundDoubleByteGlyphs) {
    struct Row {
        uint8_t command;
        std::string parameters;
        ICommand::CommandState state;
        uint32_t taken;
        uint8_t left, right;
    };
    // The left space goes up to 7 and the right up to 15, both as raw values or characters: "7"
    // with 0x0F is 7 and 15, and 'A' is 10. If either is refused neither is stored, so aborted
    // rows expect the defaults. Literals such as "\x03" "F" are split because "\x03F" would be
    // read as the single byte 0x3F.
    const Row rows[] = {
        {'s', "\x03" "F", ICommand::completedState, 2, 3, 15},
        {'s', "7\x0F", ICommand::completedState, 2, 7, 15},
        {'s', bytes("\x00" "9"), ICommand::completedState, 2, 0, 9},
        {'s', bytes("\x08\x00") + "A", ICommand::abortedState, 2, 1, 1},
        {'s', bytes("8\x00"), ICommand::abortedState, 2, 1, 1},
        {'s', "\x03" "G", ICommand::abortedState, 2, 1, 1},
        {'s', "\x03\x10", ICommand::abortedState, 2, 1, 1},
        {'t', "\x02" "A", ICommand::completedState, 2, 2, 10},
        {'t', "\x08" "A", ICommand::abortedState, 2, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(1, static_cast<char>(row.command)) + " " +
                     std::to_string(static_cast<unsigned char>(row.parameters[0])));
        Page p;
        AutoRefCounted<ICommand> command = p.make<AsianDBCS>();
        const IPageController::CharacterAttributes before = p.controller()->getCharacterAttributes();
        EXPECT_EQ(row.state, p.run(command, dbcs(row.command), {row.parameters}));
        // A bad first parameter does not end the command early: the second is taken as well, and
        // in the row with a trailing 'A' that byte stays behind.
        EXPECT_EQ(row.taken, p.bytesTaken());
        const IPageController::CharacterAttributes after = p.controller()->getCharacterAttributes();
        if (row.command == 's') {
            EXPECT_EQ(row.left, after.d_fullWidthDBCSLeftSpace);
            EXPECT_EQ(row.right, after.d_fullWidthDBCSRightSpace);
            EXPECT_EQ(before.d_halfWidthDBCSLeftSpace, after.d_halfWidthDBCSLeftSpace);
        } else {
            EXPECT_EQ(row.left, after.d_halfWidthDBCSLeftSpace);
            EXPECT_EQ(row.right, after.d_halfWidthDBCSRightSpace);
            EXPECT_EQ(before.d_fullWidthDBCSLeftSpace, after.d_fullWidthDBCSLeftSpace);
        }
    }
}

TEST(Cmds13AsianDBCSTest, JapaneseModes) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<AsianDBCS>();
    // Fetched once and kept, since the commands below change this same object.
    AutoRefCounted<ICodePage> codePage = p.controller()->getCodePage();
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('f'), {"1"}));
    // 0x81 leads a character in Shift-JIS but not in JIS, where lead bytes are seven-bit values
    // such as 0x41. Testing the two tells which mode is in force.
    const uint8_t ascii = 0x41, lead = 0x81;
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('$'), {bytes("\x00")}));
    EXPECT_FALSE(codePage->isDBCSCharacter(lead));
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('$'), {"1"}));
    EXPECT_TRUE(codePage->isDBCSCharacter(lead));
    EXPECT_FALSE(codePage->isDBCSCharacter(ascii));
    // JIS mode wins while both are on, until ESC q.
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('p')));
    EXPECT_TRUE(codePage->isDBCSCharacter(ascii));
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('$'), {"\x01"}));
    EXPECT_TRUE(codePage->isDBCSCharacter(ascii));
    ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('q')));
    EXPECT_FALSE(codePage->isDBCSCharacter(ascii));
    // Shift-JIS was switched on while JIS mode hid it, and it takes effect as soon as JIS mode
    // ends.
    EXPECT_TRUE(codePage->isDBCSCharacter(lead));
    EXPECT_EQ(ICommand::abortedState, p.run(command, dbcs('$'), {"2"}));
    // The refused parameter leaves the Shift-JIS mode as it was.
    EXPECT_TRUE(codePage->isDBCSCharacter(lead));
    EXPECT_EQ(ICommand::abortedState, p.run(command, dbcs('X')));
}

TEST(Cmds13AsianDBCSTest, DownloadCharacter) {
    std::string glyphData;
    // The bytes run from 1 to 72 without a repeat, so data joined in the wrong order or shifted by
    // one would not compare equal.
    for (int i = 0; i < 72; ++i) glyphData += static_cast<char>(i + 1);
    struct Row {
        const char* name;
        std::vector<std::string> setup;  // ESC US f, then optional 'p' for JIS mode
        bool stored;
    };
    const Row rows[] = {
        {"Chinese", {"2"}, true},
        {"Korean", {"4"}, true},
        {"Japanese JIS", {"1", "p"}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page p;
        AutoRefCounted<ICommand> command = p.make<AsianDBCS>();
        ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('f'), {row.setup[0]}));
        if (row.setup.size() > 1) {
            ASSERT_EQ(ICommand::completedState, p.run(command, dbcs('p')));
        }
        AsianDBCS::InitializeData r = dbcs('r');
        command->setCommandData(&r, sizeof(r));
        // Two code bytes and 72 glyph bytes, which is 24 rows of 24 dots.
        EXPECT_EQ(74u, command->requiredRemainingDataLength());
        // Split over two blocks.
        EXPECT_EQ(31u, command->addData(block("\xFE\xA1" + glyphData.substr(0, 29)), 0));
        // 74 less the 31 taken, two code bytes and 29 of the glyph, leaves 43.
        EXPECT_EQ(43u, command->requiredRemainingDataLength());
        EXPECT_EQ(43u, command->addData(block(glyphData.substr(29) + "zz"), 0));
        // The JIS row completes as well: its data is consumed in full even though nothing is
        // stored.
        ASSERT_EQ(ICommand::completedState, command->getCommandState());
        command->executeCommand(p.controller(), p.vector());
        // Looked up under the Chinese set.
        AutoRefCounted<ICodePage> codePage = p.controller()->getCodePage();
        // The lookup is made under the same modes in each row, so a difference in the result comes
        // from the download and not from how the code is read.
        codePage->setJISMode(false);
        codePage->setDBCSCharacterSetEncoding(true);
        codePage->setDBCSCharacterSet(ICodePage::DBCS_Chinese);
        uint32_t w = 0, h = 0, d = 0, flags = 0, wm = 0, hm = 0;
        bool valid = false;
        const uint8_t* found = codePage->getDBCSCharacterBitmapData(0xFE, 0xA1, &w, &h, &d, &flags,
                                                                    &valid, 1, 1, &wm, &hm);
        // The order matters: memcmp runs only when the glyph is reported valid and the pointer is
        // not null.
        const bool same = valid && found && std::memcmp(found, glyphData.data(), 72) == 0;
        EXPECT_EQ(row.stored, same);
    }
}

}  // namespace
