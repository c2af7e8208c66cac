// Horizontal layout commands on their own against a real page controller:
// where the next renderable lands after margins, tabs, moves, alignment,
// printable width and rotation.
#include <gtest/gtest.h>

#include "HorizontalAlignment.h"
#include "HorizontalMargin.h"
#include "HorizontalMovement.h"
#include "PrintableWidth.h"
#include "Rotation.h"
#include "cmds13_support.h"

using namespace cmds13;
using com::veskora::ambrel::HorizontalAlignment;
using com::veskora::ambrel::HorizontalMargin;
using com::veskora::ambrel::HorizontalMovement;
using com::veskora::ambrel::PrintableWidth;
using com::veskora::ambrel::Rotation;

namespace {

template <class C>
typename C::InitializeData record(uint8_t command) {
    typename C::InitializeData r = {command};
    return r;
}

// One step of a layout sequence: a command byte and its parameter bytes.
struct Step {
    char kind;  // 'l', 'Q' margin; 'H' HT; 'D', 'A', 'R' movement; 'M' marker
    std::string parameters;
};

// One page, one margin command and one movement command serve a whole sequence, so margins and
// tabs set by one step still hold for the later ones.
class Layout {
public:
    explicit Layout(const Settings& texts = Settings())
        : page(texts),
          margin(page.make<HorizontalMargin>()),
          movement(page.make<HorizontalMovement>()) {}

    // Runs the steps; answers the marker columns in order.
    std::vector<int> run(const std::vector<Step>& steps) {
        // The state of a command is not looked at here: a refused step leaves things as they were,
        // and the next marker shows that. A marker also prints the line, so the step after an 'M'
        // starts on an empty one.
        std::vector<int> columns;
        for (const Step& step : steps) {
            switch (step.kind) {
                case 'M':
                    columns.push_back(page.markerColumn());
                    break;
                case 'l':
                case 'Q':
                    page.run(margin, record<HorizontalMargin>(step.kind), {step.parameters});
                    break;
                case 'H':
                    page.run(movement, record<HorizontalMovement>(0x09));
                    break;
                default:
                    page.run(movement, record<HorizontalMovement>(step.kind), {step.parameters});
                    break;
            }
        }
        return columns;
    }

    // Must stay declared before the two commands: members are built in declaration order, and both
    // commands are made from the page's configuration sets.
    Page page;
    AutoRefCounted<ICommand> margin;
    AutoRefCounted<ICommand> movement;
};

TEST(Cmds13HorizontalTest, MarginsTabsAndMoves) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> columns;
    };
    // Tab columns 1 to 17 and the closing NUL. The seventeenth HT finds no further tab and stays
    // at 16 x 12 = 192 dots; a kept seventeenth tab would give 204.
    std::string seventeen;
    for (int i = 1; i <= 17; ++i) seventeen += static_cast<char>(i);
    seventeen += '\0';
    std::vector<Step> seventeenHTs(17, Step{'H', ""});
    seventeenHTs.insert(seventeenHTs.begin(), Step{'D', seventeen});
    seventeenHTs.push_back(Step{'M', ""});

    const Row rows[] = {
        {"left margin 12 cells", {{'l', "\x0C"}, {'M', ""}}, {144}},
        {"left margin leaving 276 dots refused",
         {{'l', "\x0C"}, {'l', "\x19"}, {'M', ""}},
         {144}},
        {"right margin at 24 cells", {{'Q', "\x18"}, {'A', bytes("\x2C\x01")}, {'M', ""}}, {0}},
        {"right margin at 23 cells refused",
         {{'Q', "\x17"}, {'A', bytes("\x2C\x01")}, {'M', ""}},
         {300}},
        {"tabs at 8 and 16",
         {{'D', bytes("\x08\x10\x00")},
          {'H', ""}, {'M', ""},
          {'H', ""}, {'H', ""}, {'M', ""},
          {'H', ""}, {'H', ""}, {'H', ""}, {'M', ""}},
         {96, 192, 192}},
        {"no tabs", {{'D', bytes("\x08\x00")}, {'D', bytes("\x00")}, {'H', ""}, {'M', ""}}, {0}},
        {"seventeen tabs keep sixteen", seventeenHTs, {192}},
        {"absolute", {{'A', bytes("\x00\x01")}, {'M', ""}}, {256}},
        {"absolute at the region end ignored", {{'A', bytes("\x40\x02")}, {'M', ""}}, {0}},
        {"absolute from the left margin",
         {{'l', "\x0A"}, {'A', bytes("\x0A\x00")}, {'M', ""}},
         {130}},
        {"relative right", {{'R', bytes("\x10\x00")}, {'M', ""}}, {16}},
        {"relative left", {{'A', bytes("\x20\x00")}, {'R', bytes("\xF0\xFF")}, {'M', ""}}, {16}},
        {"relative left of 32768 ignored",
         {{'A', bytes("\x20\x00")}, {'R', bytes("\x00\x80")}, {'M', ""}},
         {32}},
        {"relative right to the region end ignored",
         {{'R', bytes("\x40\x02")}, {'M', ""}, {'R', bytes("\x3F\x02")}, {'M', ""}},
         {0, 575}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Layout layout;
        EXPECT_EQ(row.columns, layout.run(row.steps));
    }
}

// Cell counts are multiplied by the cell width in force when the command runs: margin 10 gives 10
// x 26 = 260, and with the margin back at 0, tab 11 gives 11 x 26 = 286. A 12-dot cell would give
// 120 and 132.
TEST(Cmds13HorizontalTest, CellIsTakenAtExecution) {
    Layout layout;
    IPageController::CharacterAttributes attributes =
        layout.page.controller()->getCharacterAttributes();
    attributes.d_widthMag = 2;
    attributes.d_pitch = 1;
    layout.page.controller()->setCharacterAttributes(attributes);
    // 2 x (12 + 1) = 26 dots a cell.
    EXPECT_EQ(std::vector<int>({260, 286}),
              layout.run({{'l', "\x0A"}, {'M', ""}, {'l', "\x00"}, {'D', bytes("\x0B\x00")},
                          {'H', ""}, {'M', ""}}));
}

// Margins given while the line already holds something are dropped, not kept for the next line:
// the text prints at column 0, and afterwards the move to 300 neither starts from a margin of 144
// nor is stopped by one at 288.
TEST(Cmds13HorizontalTest, MarginsWaitForAnEmptyLine) {
    Layout layout;
    pagecomp::Fake text(12, 24);
    layout.page.controller()->addRenderable(text.handle, layout.page.vector());
    layout.run({{'l', "\x0C"}, {'Q', "\x18"}});
    layout.page.controller()->printLineBuffer(false, layout.page.vector());
    EXPECT_EQ(0, inkColumns(rasterAt(layout.page.vector(), 0), 0).first);
    EXPECT_EQ(std::vector<int>({300}), layout.run({{'A', bytes("\x2C\x01")}, {'M', ""}}));
}

// A movement command tells the parser in three ways where its parameters end: a byte count for
// 'R', a closing NUL for 'D', and no parameters for HT.
TEST(Cmds13HorizontalTest, MovementParameters) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<HorizontalMovement>();
    HorizontalMovement::InitializeData r = record<HorizontalMovement>('R');
    command->setCommandData(&r, sizeof(r));
    EXPECT_EQ(ICommand::parameterType, command->getCommandType());
    uint32_t length = 0;
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1D, header[1]);
    EXPECT_EQ('R', header[2]);
    EXPECT_EQ(2u, command->requiredRemainingDataLength());
    // addData() answers how many bytes it took, and the outstanding count falls with it. Of the
    // two bytes offered next just the NUL is needed, so 0x41 is left for whatever follows in the
    // stream.
    EXPECT_EQ(1u, command->addData(block("\x10"), 0));
    EXPECT_EQ(1u, command->requiredRemainingDataLength());
    EXPECT_EQ(1u, command->addData(block(bytes("\x00\x41")), 0));
    EXPECT_EQ(ICommand::completedState, command->getCommandState());
    command->reset();

    r = record<HorizontalMovement>('D');
    command->setCommandData(&r, sizeof(r));
    EXPECT_EQ(ICommand::characterTerminatedType, command->getCommandType());
    EXPECT_EQ(0, command->getTerminatingCharacter());
    EXPECT_EQ(0xFFFFFFFFu, command->requiredRemainingDataLength());
    command->reset();

    r = record<HorizontalMovement>(0x09);
    command->setCommandData(&r, sizeof(r));
    EXPECT_EQ(ICommand::fixedLengthType, command->getCommandType());
    EXPECT_THROW(command->getTerminatingCharacter(), ICommand::CommandException);
    command->reset();
    EXPECT_EQ(ICommand::abortedState, p.run(command, record<HorizontalMovement>('x')));
}

TEST(Cmds13HorizontalTest, Alignment) {
    struct Row {
        std::string parameter;
        ICommand::CommandState state;
        int column;  // of a 12-dot renderable
    };
    // A 12-dot renderable leaves 576 - 12 = 564 dots free, of which half is 282. Digits and plain
    // values mean the same. The refused 3 shows 564 because each row starts right-aligned.
    const Row rows[] = {
        {"1", ICommand::completedState, 282},      {"\x01", ICommand::completedState, 282},
        {"2", ICommand::completedState, 564},      {"\x02", ICommand::completedState, 564},
        {bytes("\x00"), ICommand::completedState, 0}, {"0", ICommand::completedState, 0},
        {"\x03", ICommand::abortedState, 564},     {"3", ICommand::abortedState, 564},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.parameter[0]));
        Page p;
        AutoRefCounted<ICommand> command = p.make<HorizontalAlignment>();
        HorizontalAlignment::InitializeData none;
        ASSERT_EQ(ICommand::completedState, p.run(command, none, {"2"}));
        // Applies to the line being composed too.
        pagecomp::Fake text(12, 24);
        p.controller()->addRenderable(text.handle, p.vector());
        EXPECT_EQ(row.state, p.run(command, none, {row.parameter}));
        // A refused parameter has been consumed all the same, so the parser will not read it again
        // as data.
        EXPECT_EQ(1u, p.bytesTaken());
        p.controller()->printLineBuffer(false, p.vector());
        EXPECT_EQ(row.column, inkColumns(rasterAt(p.vector(), 0), 0).first);
    }
}

// The width is n x 8 dots, capped at the maximum, and n = 0 selects the maximum: 0x3A is 58 x 8 =
// 464, while 0x51 would be 648 and is held at 640 under "80mm". Without a setting the maximum is
// 576. A setting of "0" does not cap the width to nothing, as n = 1 still gives 8.
TEST(Cmds13HorizontalTest, PrintableWidth) {
    struct Row {
        const char* maximum;  // "Ambrel/Defaults/Max Printable Width"; null: missing
        uint8_t n;
        uint32_t width;
    };
    const Row rows[] = {
        {0, 0x3A, 464}, {0, 0x00, 576},       {0, 0xFF, 576},       {0, 0x48, 576},
        {"80mm", 0x50, 640}, {"80mm", 0x51, 640}, {"80mm", 0x00, 640}, {"0", 0x01, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.n) + " " + (row.maximum ? row.maximum : "-"));
        Settings texts;
        if (row.maximum) texts.push_back({"Ambrel/Defaults/Max Printable Width", row.maximum});
        Page p(texts);
        AutoRefCounted<ICommand> command = p.make<PrintableWidth>();
        PrintableWidth::InitializeData none;
        EXPECT_EQ(ICommand::completedState, p.run(command, none, {std::string(1, row.n)}));
        // With no line pending the command appends nothing; its effect shows in the hint and in
        // the width of the raster printed next.
        EXPECT_EQ(Actions(), p.actions());
        EXPECT_EQ(row.width, uint32Value(p.temp(), "Hints/Scan Line Width"));
        pagecomp::Fake text(12, 24);
        p.controller()->addRenderable(text.handle, p.vector());
        p.controller()->printLineBuffer(false, p.vector());
        EXPECT_EQ(row.width, rasterAt(p.vector(), 0)->getWidth());
    }
}

// The pending line still belongs to the old width and goes out 576 dots wide; its 24 rows and the
// feed of 8 make up one 32-dot line. The new width holds from then on.
TEST(Cmds13HorizontalTest, PrintableWidthPrintsThePendingLineFirst) {
    Page p;
    AutoRefCounted<ICommand> command = p.make<PrintableWidth>();
    pagecomp::Fake text(12, 24);
    p.controller()->addRenderable(text.handle, p.vector());
    PrintableWidth::InitializeData none;
    EXPECT_EQ(ICommand::completedState, p.run(command, none, {"\x3A"}));
    // describe() is used here and not actions(), which would swap in an empty vector before the
    // raster has been looked at.
    ASSERT_EQ(Actions({"R24", "F8"}), describe(p.vector()));
    EXPECT_EQ(576u, rasterAt(p.vector(), 0)->getWidth());
    EXPECT_EQ(464u, uint32Value(p.temp(), "Hints/Scan Line Width"));
    uint32_t length = 0;
    command->setCommandData(&none, sizeof(none));
    const uint8_t* header = command->getCommandHeader(&length);
    ASSERT_EQ(3u, length);
    EXPECT_EQ(0x1F, header[1]);
    EXPECT_EQ('A', header[2]);
}

// Turned by 180 degrees, the dot at (0, 0) moves to column 576 - 1 = 575 and row 24 - 1 = 23. A
// rotation command given while the line holds something still completes, yet leaves that line as
// it was.
TEST(Cmds13HorizontalTest, Rotation) {
    struct Row {
        const char* name;
        uint8_t before;  // rotation command before the line (0: none)
        uint8_t during;  // rotation command after its first renderable (0: none)
        int column;      // of the renderable's top-left dot
        int row;
    };
    const Row rows[] = {
        {"upright", 0, 0, 0, 0},
        {"SI", 0x0F, 0, 575, 23},
        {"SI then DC2", 0x0F, 0x12, 575, 23},
        {"SI mid-line", 0, 0x0F, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Page p;
        AutoRefCounted<ICommand> command = p.make<Rotation>();
        if (row.before) {
            EXPECT_EQ(ICommand::completedState, p.run(command, record<Rotation>(row.before)));
        }
        pagecomp::Fake text(12, 24);
        text->d_paint = pagecomp::FakeRenderable::originPaint;
        p.controller()->addRenderable(text.handle, p.vector());
        if (row.during) {
            EXPECT_EQ(ICommand::completedState, p.run(command, record<Rotation>(row.during)));
        }
        p.controller()->executeLF(p.vector());
        AutoRefCounted<IGenericRaster> raster = rasterAt(p.vector(), 0);
        EXPECT_EQ(row.column, inkColumns(raster, row.row).first);
        EXPECT_EQ(row.row, inkRows(raster, row.column).first);
        // A DC2 on the next empty line turns it upright again.
        AutoRefCounted<ICommand> upright = p.make<Rotation>();
        // A separate Rotation object can do this, since the turn is held by the page controller
        // and not by the command that set it.
        p.run(upright, record<Rotation>(0x12));
        EXPECT_EQ(0, p.markerColumn());
    }
    Page p;
    AutoRefCounted<ICommand> command = p.make<Rotation>();
    EXPECT_EQ(ICommand::abortedState, p.run(command, record<Rotation>(0x0E)));
    Rotation::InitializeData si = record<Rotation>(0x0F);
    command->setCommandData(&si, sizeof(si));
    EXPECT_THROW(command->addData(block("x"), 0), ICommand::CommandException);
    EXPECT_EQ(0u, command->requiredRemainingDataLength());
}

}  // namespace
