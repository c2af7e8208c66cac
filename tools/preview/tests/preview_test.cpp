// The stream reader, the page renderer and the PNG round trip of the preview.
#include "PageRenderer.h"
#include "PngFile.h"
#include "RasterStreamReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

using namespace com::veskora::preview;

namespace {

// A literal with its NUL bytes, without the terminator.
template <size_t N>
std::string S(const char (&text)[N]) {
    // N counts the terminator, and the explicit length keeps embedded NULs: S("\x1b*ra\x00") has N
    // = 6 and gives 5 bytes, where a plain conversion would stop after 4.
    return std::string(text, N - 1);
}

// The conversion to uint8_t is modulo 256, so a char written as \xf0 arrives as 0xf0 even where
// char is signed.
std::vector<uint8_t> bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool readAll(const std::vector<uint8_t>& stream, std::vector<RasterCommand>& commands,
             StreamError& error) {
    return RasterStreamReader::read(stream.data(), stream.size(), commands, error);
}

// One command on its own and what it must read as. value is a decimal argument (201), a raw byte
// (1) or a character code ('1'), depending on the command; it is 0 where none is reported, even if
// argument bytes follow, as for compressionKind.
struct CommandCase {
    std::string stream;
    RasterCommand::Kind kind;
    uint32_t value;
};

TEST(RasterStreamReaderTest, EveryCommandTheConverterWrites) {
    // Literals are split after an escape where the next character is a hex digit: "\x1eA" would be
    // read as one escape, not as 0x1e and 'A'.
    const CommandCase cases[] = {
        {S("\x1b*ra"), RasterCommand::enterRasterKind, 0},
        {S("\x1b\x1e" "A\x01"), RasterCommand::paperWidthKind, 1},
        {S("\x1b\x1d" "c\x01\x02"), RasterCommand::compressionKind, 0},
        {S("\x1b*rt10\x00"), RasterCommand::backFeedKind, 10},
        {S("\x1b*rK1\x00"), RasterCommand::selectPlaneKind, 1},
        {S("\x1b*rY201\x00"), RasterCommand::moveDownKind, 201},
        {S("\x1b\x0c\x0a"), RasterCommand::flushKind, 0},
        {S("\x1b*re13\x00"), RasterCommand::cutModeKind, 13},
        {S("\x1b\x0c\x19"), RasterCommand::endDocumentKind, 0},
        {S("\x1b?@\x0a\x00"), RasterCommand::resetKind, 0},
        {S("\x1b?\x0a\x00"), RasterCommand::resetKind, 0},
        {S("\x1b*rC"), RasterCommand::clearBufferKind, 0},
        {S("\x17"), RasterCommand::etbKind, 0},
        {S("\x1b\x1e" "C1"), RasterCommand::colorModeKind, '1'},
        {S("\x1b\x1e" "d3"), RasterCommand::densityKind, '3'},
        {S("\x1b\x1e" "r2"), RasterCommand::speedKind, '2'},
        {S("\x07"), RasterCommand::peripheralKind, 0},
        {S("\x1a"), RasterCommand::peripheralKind, 0},
        {S("\x1b\x07\x05\x05"), RasterCommand::peripheralKind, 0},
        {S("\x1b\x1d\x07\x01\x02\x03"), RasterCommand::peripheralKind, 0},
        {S("\x1b\x1d\x19\x12\x01\x02\x03"), RasterCommand::peripheralKind, 0},
        {S("\x1b" "e0"), RasterCommand::panelSwitchKind, '0'},
    };
    for (const CommandCase& c : cases) {
        std::vector<RasterCommand> commands;
        StreamError error = {0, 0, 0};
        // The byte vector is a temporary that is gone after this statement, so the checks below
        // use only kind, value and length, never data.
        ASSERT_TRUE(readAll(bytes(c.stream), commands, error)) << error.describe();
        ASSERT_EQ(1u, commands.size());
        EXPECT_EQ(c.kind, commands[0].kind);
        EXPECT_EQ(c.value, commands[0].value);
        // The length covers the whole command with its closing NUL, 8 bytes for the move of 201.
        // This also proves that the two reset forms, 5 and 4 bytes long, are each taken whole.
        EXPECT_EQ(c.stream.size(), commands[0].length);
    }
}

TEST(RasterStreamReaderTest, ScanLinesWithTheirTrailers) {
    // The count after b or k is two bytes, low byte first: 02 00 announces the two data bytes f0
    // 0f. The plane 0 line is followed by six NULs, which read as a command of their own; the
    // plane 1 line has none. That makes six commands: select, line, trailer, select, line, move.
    const std::string stream = S("\x1b*rK0\x00" "b\x02\x00\xf0\x0f" "\0\0\0\0\0\0"
                                 "\x1b*rK1\x00" "k\x01\x00\x81" "\x1b*rY1\x00");
    const std::vector<uint8_t> data = bytes(stream);  // the commands point into it
    std::vector<RasterCommand> commands;
    StreamError error = {0, 0, 0};
    ASSERT_TRUE(readAll(data, commands, error)) << error.describe();
    ASSERT_EQ(6u, commands.size());
    EXPECT_EQ(RasterCommand::lineAdvanceKind, commands[1].kind);
    EXPECT_EQ(2u, commands[1].dataLength);
    EXPECT_EQ(0xf0, commands[1].data[0]);
    EXPECT_EQ(RasterCommand::lineTrailerKind, commands[2].kind);
    EXPECT_EQ(RasterCommand::lineHoldKind, commands[4].kind);
    EXPECT_EQ(RasterCommand::moveDownKind, commands[5].kind);
}

// When the stream ends early, byte is -1 and offset equals the stream length: "\x1b*rY12" gives
// offset 6, with the command beginning at 0.
struct ErrorCase {
    std::string stream;
    size_t offset;
    int byte;
    size_t commandOffset;
};

TEST(RasterStreamReaderTest, ReportsTheOffendingByte) {
    // An offending byte that starts a new command has both offsets equal, as with 'A' at 4 after a
    // complete four-byte command. In the trailer case the line fills offsets 0 to 3 and the
    // trailer begins at 4, so its fourth byte, at 7, is the one reported.
    const ErrorCase cases[] = {
        {S("\x1b*ra" "A"), 4, 'A', 4},              // text is no command
        {S("\x1b*ra\x00"), 4, 0x00, 4},             // a NUL outside a trailer
        {S("\x1b*rZ"), 3, 'Z', 0},
        {S("\x1b*rY1x\x00"), 5, 'x', 0},            // digits closed by NUL only
        {S("\x1b*rY\x00"), 4, 0x00, 0},             // no digit at all
        {S("\x1b*rK2\x00"), 4, '2', 0},             // two planes only
        {S("b\x01\x00\xff\0\0\0\x01"), 7, 0x01, 4},  // a trailer cut short
        {S("\x1b?@\x00"), 3, 0x00, 0},
        {S("\x1b\x0c\x0b"), 2, 0x0b, 0},
        {S("\x1b*rY12"), 6, -1, 0},                  // ends inside a command
        {S("b\x05\x00\x01"), 4, -1, 0},
        {S("\x1b"), 1, -1, 0},
    };
    for (const ErrorCase& c : cases) {
        std::vector<RasterCommand> commands;
        StreamError error = {0, 0, 0};
        EXPECT_FALSE(readAll(bytes(c.stream), commands, error)) << c.offset;
        EXPECT_EQ(c.offset, error.offset);
        EXPECT_EQ(c.byte, error.byte);
        EXPECT_EQ(c.commandOffset, error.commandOffset);
    }
    StreamError unknown = {17, 0x41, 12};
    EXPECT_EQ("unknown byte 0x41 at offset 17 (in the command that begins at offset 12)",
              unknown.describe());
}

std::vector<Page> render(const std::string& stream) {
    std::vector<RasterCommand> commands;
    StreamError error = {0, 0, 0};
    const std::vector<uint8_t> data = bytes(stream);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. data is a named variable so that the bytes the commands point into still
    // exist while the pages are drawn.
    EXPECT_TRUE(readAll(data, commands, error)) << error.describe();
    return PageRenderer::render(commands);
}

// One digit per dot: 1 for plane 0, 2 for plane 1, 3 where both are set, 0 for blank paper.
std::string row(const Page& page, size_t y) {
    std::string text;
    for (size_t x = 0; x < page.width; ++x) text += char('0' + page.at(x, y));
    return text;
}

TEST(PageRendererTest, TwoPlaneLinesAndMoves) {
    // Two interleaved lines 12 dots wide, then a move of 2 and a black line.
    const std::string twoPlanes = S(
        "\x1b*rK0\x00" "k\x02\x00\xc0\x10" "\0\0\0\0\0\0" "\x1b*rK1\x00" "k\x02\x00\x60\x10"
        "\x1b*rY1\x00"
        "\x1b*rK0\x00" "k\x02\x00\x00\x00" "\0\0\0\0\0\0" "\x1b*rK1\x00" "k\x02\x00\x80\x00"
        "\x1b*rY1\x00");
    const std::string moveAndLine = S("\x1b*rY2\x00" "\x1b*rK0\x00" "b\x01\x00\x01"
                                      "\0\0\0\0\0\0" "\x1b\x0c\x0a");
    // The two lines take rows 0 and 1, and the move of 2 goes from row 2 to row 4, where 01 sets
    // dot 7; hence 5 rows. The width is the longest line in whole bytes, 2 * 8 = 16, and the
    // one-byte line is filled up with blanks. With no cut, the end of the stream ends the page.
    const std::vector<Page> pages = render(twoPlanes + moveAndLine);
    ASSERT_EQ(1u, pages.size());
    ASSERT_EQ(16u, pages[0].width);
    ASSERT_EQ(5u, pages[0].height);
    EXPECT_EQ("1320000000030000", row(pages[0], 0));
    EXPECT_EQ("2000000000000000", row(pages[0], 1));
    EXPECT_EQ("0000000000000000", row(pages[0], 2));
    EXPECT_EQ("0000000100000000", row(pages[0], 4));
}

TEST(PageRendererTest, CutsEndPages) {
    const std::string line = S("\x1b*rK0\x00" "b\x01\x00\xff" "\0\0\0\0\0\0");
    // A cut takes two commands here, the cut mode and the end of the document.
    const std::string cut = S("\x1b*re1\x00" "\x1b\x0c\x19");
    EXPECT_EQ(2u, render(line + cut + line + line + cut).size());
    EXPECT_EQ(1u, render(line + cut + cut).size());  // nothing between two cuts
    const std::vector<Page> tail = render(line + cut + S("\x1b*rY5\x00"));
    ASSERT_EQ(2u, tail.size());  // paper fed after the last cut is a page too
    EXPECT_EQ(5u, tail[1].height);
    // This page has no line of its own; its width matches the one-byte line of the page before.
    EXPECT_EQ(8u, tail[1].width);
    EXPECT_TRUE(render(S("\x1b*ra")).empty());
}

TEST(PngFileTest, RoundTripKeepsEveryDot) {
    Page page;
    page.width = 3;
    page.height = 2;
    // Six dots for 3 x 2, with each of the values 0 to 3 present, so a mix-up of the planes would
    // show.
    page.dots = {0, 1, 2, 3, 1, 0};
    // The process id keeps test runs that share a temporary directory from using the same file.
    const std::string path = ::testing::TempDir() + "preview_test_" +
                             std::to_string(::getpid()) + ".png";
    std::string message;
    ASSERT_TRUE(writePng(page, path, message)) << message;
    Page back;
    ASSERT_TRUE(readPng(path, back, message)) << message;
    EXPECT_EQ(page.width, back.width);
    EXPECT_EQ(page.height, back.height);
    EXPECT_EQ(page.dots, back.dots);
    std::remove(path.c_str());
    // The file was just removed, so reading it must fail rather than return a page.
    EXPECT_FALSE(readPng(path, back, message));
    Page empty = {0, 0, {}};
    EXPECT_FALSE(writePng(empty, path, message));
}

// A page PNG cannot hold (taller than the library's row limit) fails and
// leaves no file behind, also where an older picture stood.
TEST(PngFileTest, UnfinishedPictureIsRemoved) {
    const std::string path = ::testing::TempDir() + "preview_test_tall_" +
                             std::to_string(::getpid()) + ".png";
    Page old = {1, 1, {1}};
    std::string message;
    // Puts a valid picture at the path first, so the last check covers removal of an existing file
    // and not just the absence of a new one.
    ASSERT_TRUE(writePng(old, path, message)) << message;
    Page tall = {1, 1000001, std::vector<uint8_t>(1000001, 0)};
    EXPECT_FALSE(writePng(tall, path, message));
    EXPECT_FALSE(message.empty());
    // access returns 0 when the file exists, so any other result means it is gone.
    EXPECT_NE(0, ::access(path.c_str(), F_OK)) << path << " is left behind";
}

}  // namespace
