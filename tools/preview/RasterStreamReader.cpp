/*
 * Splits a raster stream into commands in one forward pass. The first byte of a command decides
 * which function reads the rest, and the command is appended to the output once its bytes have
 * been taken. The functions share one Cursor, which holds the position, the start of the current
 * command and a reference to the caller's error. A check that fails fills in that error before it
 * returns false, so the callers just pass the false on and reading stops there.
 */
#include "RasterStreamReader.h"

#include <cstdio>

namespace com {
namespace veskora {
namespace preview {

namespace {

const uint8_t ESC = 0x1B;
const size_t kTrailerLength = 6;
const size_t kMaxDigits = 5;

// Reads one command at a time; every check that fails records the error at
// the byte it looked at.
class Cursor {
public:
    Cursor(const uint8_t* bytes, size_t length, StreamError& error)
        : d_bytes(bytes), d_length(length), d_pos(0), d_start(0), d_error(error) {}

    bool atEnd() const { return d_pos >= d_length; }
    size_t position() const { return d_pos; }
    // Must come before the first byte of a command is taken: make() measures from here, and errors
    // report it as commandOffset.
    void begin() { d_start = d_pos; }

    // The next byte, or false (error) at the end of the stream.
    bool take(uint8_t& byte) {
        if (d_pos >= d_length) return fail(-1);
        byte = d_bytes[d_pos++];
        return true;
    }
    bool expect(uint8_t wanted) {
        uint8_t byte = 0;
        if (!take(byte)) return false;
        // take() has already moved on, so the byte to report is one back. failAt() returns false,
        // which becomes the result.
        return byte == wanted || failAt(d_pos - 1);
    }
    // One to five ASCII digits closed by NUL.
    bool digits(uint32_t& value) {
        value = 0;
        size_t count = 0;
        for (;;) {
            uint8_t byte = 0;
            if (!take(byte)) return false;
            // NUL closes the number only after a digit; a leading NUL fails the next check. The
            // bytes "120" and NUL build 1, 12, then 120.
            if (byte == 0x00 && count > 0) return true;
            // A sixth digit fails here too, so value is at most 99999 and cannot overflow.
            if (byte < '0' || byte > '9' || count == kMaxDigits) return failAt(d_pos - 1);
            value = value * 10 + (byte - '0');
            ++count;
        }
    }
    // Returns a pointer into the stream, not a copy, or null when fewer than count bytes remain.
    const uint8_t* skip(size_t count) {
        // Comparing with the bytes left avoids a sum that could wrap; d_pos never exceeds
        // d_length, so the subtraction cannot either.
        if (d_length - d_pos < count) {
            d_pos = d_length;
            fail(-1);
            return 0;
        }
        const uint8_t* data = d_bytes + d_pos;
        d_pos += count;
        return data;
    }
    bool peekIs(uint8_t byte) const { return d_pos < d_length && d_bytes[d_pos] == byte; }

    // The offset must lie inside the stream, because the byte there is read for the report.
    bool failAt(size_t offset) {
        d_error.offset = offset;
        d_error.byte = d_bytes[offset];
        d_error.commandOffset = d_start;
        return false;
    }
    // For errors with no byte to show: callers pass -1, which describe() takes as the end of the
    // stream.
    bool fail(int byte) {
        d_error.offset = d_pos;
        d_error.byte = byte;
        d_error.commandOffset = d_start;
        return false;
    }

    // Call it after the command's last byte is taken, since the length is the distance from
    // d_start to d_pos. The data fields start empty; readLine() sets them for scan lines.
    RasterCommand make(RasterCommand::Kind kind, uint32_t value = 0) const {
        RasterCommand command = {kind, d_start, d_pos - d_start, value, 0, 0};
        return command;
    }

private:
    const uint8_t* d_bytes;
    size_t d_length;
    size_t d_pos;
    size_t d_start;
    StreamError& d_error;
};

// A command with one parameter byte after its introducer.
bool oneByte(Cursor& in, RasterCommand::Kind kind, std::vector<RasterCommand>& out) {
    uint8_t value = 0;
    if (!in.take(value)) return false;
    out.push_back(in.make(kind, value));
    return true;
}

// ESC * r ...
bool readRasterCommand(Cursor& in, std::vector<RasterCommand>& out) {
    uint8_t byte = 0;
    if (!in.expect('r') || !in.take(byte)) return false;
    uint32_t value = 0;
    switch (byte) {
    case 'a':
        out.push_back(in.make(RasterCommand::enterRasterKind));
        return true;
    case 'C':
        out.push_back(in.make(RasterCommand::clearBufferKind));
        return true;
    case 't':
        if (!in.digits(value)) return false;
        out.push_back(in.make(RasterCommand::backFeedKind, value));
        return true;
    case 'Y':
        if (!in.digits(value)) return false;
        out.push_back(in.make(RasterCommand::moveDownKind, value));
        return true;
    case 'e':
        if (!in.digits(value)) return false;
        out.push_back(in.make(RasterCommand::cutModeKind, value));
        return true;
    case 'K': {
        uint8_t plane = 0;
        if (!in.take(plane)) return false;
        // The plane is an ASCII digit, not a binary number; '1' is stored as value 1 below.
        if (plane != '0' && plane != '1') return in.failAt(in.position() - 1);
        if (!in.expect(0x00)) return false;
        out.push_back(in.make(RasterCommand::selectPlaneKind, plane - '0'));
        return true;
    }
    default:
        return in.failAt(in.position() - 1);
    }
}

// Reads what follows ESC. Parameters of compression and peripheral commands are skipped but not
// kept, so their value stays 0, though the command's length still covers them.
bool readEscape(Cursor& in, std::vector<RasterCommand>& out) {
    uint8_t byte = 0;
    if (!in.take(byte)) return false;
    switch (byte) {
    case '*':
        return readRasterCommand(in, out);
    case 0x1E: {
        uint8_t what = 0;
        if (!in.take(what)) return false;
        switch (what) {
        case 'A': return oneByte(in, RasterCommand::paperWidthKind, out);
        case 'C': return oneByte(in, RasterCommand::colorModeKind, out);
        case 'd': return oneByte(in, RasterCommand::densityKind, out);
        case 'r': return oneByte(in, RasterCommand::speedKind, out);
        default: return in.failAt(in.position() - 1);
        }
    }
    case 0x1D: {
        uint8_t what = 0;
        if (!in.take(what)) return false;
        if (what == 'c') {
            if (!in.skip(2)) return false;
            out.push_back(in.make(RasterCommand::compressionKind));
            return true;
        }
        if (what == 0x07) {
            if (!in.skip(3)) return false;
            out.push_back(in.make(RasterCommand::peripheralKind));
            return true;
        }
        if (what == 0x19) {
            uint8_t sub = 0;
            if (!in.take(sub)) return false;
            if (sub != 0x11 && sub != 0x12) return in.failAt(in.position() - 1);
            if (!in.skip(3)) return false;
            out.push_back(in.make(RasterCommand::peripheralKind));
            return true;
        }
        return in.failAt(in.position() - 1);
    }
    case 0x0C: {
        uint8_t what = 0;
        if (!in.take(what)) return false;
        if (what == 0x0A) out.push_back(in.make(RasterCommand::flushKind));
        else if (what == 0x19) out.push_back(in.make(RasterCommand::endDocumentKind));
        else return in.failAt(in.position() - 1);
        return true;
    }
    case '?': {
        uint8_t what = 0;
        if (!in.take(what)) return false;
        // Two forms share this path: '@' must be followed by LF, while LF may also stand alone.
        // Both then need the closing NUL.
        if (what == '@' && !in.expect(0x0A)) return false;
        if (what != '@' && what != 0x0A) return in.failAt(in.position() - 1);
        if (!in.expect(0x00)) return false;
        out.push_back(in.make(RasterCommand::resetKind));
        return true;
    }
    case 0x07:
        if (!in.skip(2)) return false;
        out.push_back(in.make(RasterCommand::peripheralKind));
        return true;
    case 'e':
        return oneByte(in, RasterCommand::panelSwitchKind, out);
    default:
        return in.failAt(in.position() - 1);
    }
}

// b or k, nL nH, the dots, and the six NUL bytes that may follow.
bool readLine(Cursor& in, bool advance, std::vector<RasterCommand>& out) {
    uint8_t low = 0;
    uint8_t high = 0;
    if (!in.take(low) || !in.take(high)) return false;
    // Low byte first: 0x48 0x00 is 72 bytes, or 576 dots. The largest count is 65535.
    const size_t count = low | (size_t(high) << 8);
    const uint8_t* data = in.skip(count);
    // Null means that the stream ended within the dots. A count of 0 is accepted as a line without
    // dots.
    if (count > 0 && !data) return false;
    // Made before the trailer is looked at, so the length is the three leading bytes plus the
    // dots: 75 for 72 data bytes.
    RasterCommand line = in.make(advance ? RasterCommand::lineAdvanceKind
                                         : RasterCommand::lineHoldKind);
    line.data = data;
    line.dataLength = count;
    out.push_back(line);
    // No command starts with NUL, so one found here can only open the trailer, and all six bytes
    // are then required.
    if (in.peekIs(0x00)) {
        // Restarts the measurement, so the trailer is a command of its own with its own offset.
        in.begin();
        for (size_t i = 0; i < kTrailerLength; ++i) {
            if (!in.expect(0x00)) return false;
        }
        out.push_back(in.make(RasterCommand::lineTrailerKind));
    }
    return true;
}

}  // namespace

std::string StreamError::describe() const {
    char text[160];
    // A negative byte marks a stream that ended early; only the start of the unfinished command is
    // named then.
    if (byte < 0) {
        std::snprintf(text, sizeof text,
                      "stream ends inside the command that begins at offset %zu", commandOffset);
    } else {
        std::snprintf(text, sizeof text,
                      "unknown byte 0x%02x at offset %zu (in the command that begins at offset %zu)",
                      byte, offset, commandOffset);
    }
    return text;
}

// Appends to commands without clearing it. On failure the commands completed before the error stay
// in the list, and error is written only then. An empty stream succeeds and adds nothing.
bool RasterStreamReader::read(const uint8_t* bytes, size_t length,
                              std::vector<RasterCommand>& commands, StreamError& error) {
    Cursor in(bytes, length, error);
    while (!in.atEnd()) {
        in.begin();
        uint8_t byte = 0;
        // The result can be ignored, as atEnd() has just shown that a byte is left.
        in.take(byte);
        bool ok = true;
        switch (byte) {
        case ESC: ok = readEscape(in, commands); break;
        case 'b': ok = readLine(in, true, commands); break;
        case 'k': ok = readLine(in, false, commands); break;
        case 0x07:
        case 0x1A: commands.push_back(in.make(RasterCommand::peripheralKind)); break;
        case 0x17: commands.push_back(in.make(RasterCommand::etbKind)); break;
        default: ok = in.failAt(in.position() - 1); break;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace preview
}  // namespace veskora
}  // namespace com
