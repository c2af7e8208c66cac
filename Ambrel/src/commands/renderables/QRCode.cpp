/*
 * Gathers QR Code settings and data over several commands and turns them into a symbol when P is
 * executed. D fills d_data, and in manual mode also qrBlocks, whose entries point into d_data;
 * parametersComplete then sets d_qrDataComplete, the flag perform requires before encoding.
 * Settings go straight into qrCode and d_cellSize, so a later P uses the newest values with the
 * data already held. d_dataMode also outlives its command, since P needs it to choose the encoder
 * call.
 */
#include "QRCode.h"

#include <cstring>

namespace com {
namespace veskora {
namespace ambrel {

using dravik::IRasterWindow;
using qrcode::QrBlockStruct;

namespace {
const uint32_t kAutomaticParameters = 3;  // m nL nH
const uint32_t kBlockParameters = 3;      // b nL nH
const uint8_t kModelCount = 2;
const uint8_t kLevelCount = 4;
const uint8_t kCellSizeCount = 9;  // 1-8; 0 is refused below
}  // namespace

QRCode::QRCode()
    : d_cellSize(sd_defaultCellSize),
      d_dataLength(0),
      d_dataRead(0),
      d_totalBlocks(0),
      d_blockRead(0),
      d_blockParametersRead(0),
      d_blockDataStart(0),
      d_blockLength(0),
      d_dataMode(automatic),
      d_qrDataComplete(false),
      d_dataOverflow(false),
      d_d1(0),
      d_kanjiByte1Consumed(false) {
    treatAbortedAsUnstarted();
    std::memset(d_command, 0, sizeof(d_command));
    std::memset(&qrCode, 0, sizeof(qrCode));
    std::memset(qrBlocks, 0, sizeof(qrBlocks));
    std::memset(d_data, 0, sizeof(d_data));
    // Sets the default level, model and cell size over the zeroed structures and points qrCode at
    // this object's own blocks.
    initialize();
}

QRCode::~QRCode() {}

IRenderable::VerticalAlignment QRCode::getVerticalAlignment() const { return topAlignment; }

bool QRCode::isHorizontalPositionFixed() const { return false; }

// bySize is 0 until an encode succeeds in setting it, so this is valid only after encode. A symbol
// of 21 modules at 3 dots is 63 dots wide.
uint32_t QRCode::getWidth() const { return static_cast<uint32_t>(d_cellSize) * qrCode.bySize; }

uint32_t QRCode::getHeight() const { return getWidth(); }

uint32_t QRCode::getDepth() const { return 0; }

uint32_t QRCode::getHeightMag() const { return 1; }

bool QRCode::canCauseLineWrap() const { return false; }

bool QRCode::protectFromMerge() const { return true; }

bool QRCode::protectFromCompress() const { return true; }

IRasterWindow::ColorPlaneKey QRCode::getRequiredColorPlanes() const {
    return IRasterWindow::blackColorPlaneKey;
}

void QRCode::render(AutoRefCounted<IRasterWindow> windows[], uint32_t numWindows) {
    IRasterWindow* window = windowOfPlane(windows, numWindows);
    if (window && window->getWidth() >= getWidth()) {
        for (uint32_t r = 0; r < qrCode.bySize; ++r) {
            // Each module row is magnified d_cellSize times both ways: at cell size 3, row 5
            // starts at y = 15.
            window->setPixelBlock(0, d_cellSize * r, qrCode.sbyCell[r], qrCode.bySize, 1,
                                  IRasterWindow::horizLong, d_cellSize, d_cellSize,
                                  IRasterWindow::equalsPixelOp);
        }
    }
    reset();
}

void QRCode::initialize() {
    qrCode.byModel = qrcode::model1Model;
    qrCode.byLevel = qrcode::lowLevel;
    qrCode.lpBlock = qrBlocks;
    qrCode.wBlock = 0;
    qrCode.bySize = 0;
    d_cellSize = sd_defaultCellSize;
    d_dataLength = 0;
    d_qrDataComplete = false;
}

void QRCode::setCommandData(const void* data, uint32_t length) {
    beginOccurrence(data, length, sizeof(InitializeData));
    const InitializeData* record = static_cast<const InitializeData*>(data);
    d_command[0] = record->d_command;
    d_command[1] = record->d_subCommand;
    switch (d_command[0]) {
        case 'P':
            setHeader(0x1B, 0x1D, 'y', 'P');
            setCommandType(fixedLengthType);
            expectParameters(0);
            return;
        case 'S':
            if (d_command[1] < '0' || d_command[1] > '2') break;
            setHeader(0x1B, 0x1D, 'y', 'S', d_command[1]);
            setCommandType(parameterType);
            expectParameters(1);
            return;
        case 'D':
            if (d_command[1] != '1' && d_command[1] != '2') break;
            setHeader(0x1B, 0x1D, 'y', 'D', d_command[1]);
            setCommandType(variableLengthType);
            // Cleared as soon as a new D begins, so a D that aborts part-way leaves nothing
            // printable, not even the earlier data whose buffer it may have overwritten.
            d_qrDataComplete = false;
            d_dataRead = 0;
            if (d_command[1] == '1') {
                d_dataMode = automatic;
                d_dataLength = 0;
                expectParameters(kAutomaticParameters);
            } else {
                d_dataMode = manual;
                d_totalBlocks = 0;
                d_blockRead = 0;
                d_blockParametersRead = 0;
                d_dataOverflow = false;
                d_kanjiByte1Consumed = false;
                qrCode.wBlock = 0;
                // Only the block count is expected at first; the total grows as each block's
                // parameters and length become known.
                expectParameters(1);
            }
            return;
        default:
            break;
    }
    refuse();
}

// The sizes of later manual blocks are unknown until they are read, so the current count would be
// too small an answer. The command byte is tested as well because d_dataMode keeps its value after
// D has ended.
uint32_t QRCode::requiredRemainingDataLength() const {
    const uint32_t remaining = Command::requiredRemainingDataLength();
    if (remaining != 0 && d_command[0] == 'D' && d_dataMode == manual) return sd_openLength;
    return remaining;
}

void QRCode::takeParameter(uint32_t position, uint8_t byte) {
    if (d_command[0] == 'S') {
        takeSetting(byte);
    } else if (d_dataMode == automatic) {
        takeAutomaticByte(position, byte);
    } else {
        takeManualByte(byte);
    }
}

void QRCode::takeSetting(uint8_t byte) {
    int32_t value = -1;
    switch (d_command[1]) {
        case '0':
            // Asking for one choice more than there are models lets 0 to 2 through, and the next
            // test drops 0. Choice 2 is stored as 1.
            value = choiceParameter(byte, kModelCount + 1);
            if (value >= 1) qrCode.byModel = static_cast<uint8_t>(value - 1);
            break;
        case '1':
            value = choiceParameter(byte, kLevelCount);
            if (value >= 0) qrCode.byLevel = static_cast<uint8_t>(value);
            break;
        default:
            // As with the model, 0 passes the helper and is then ignored, leaving the earlier cell
            // size in force.
            value = choiceParameter(byte, kCellSizeCount);
            if (value >= 1) d_cellSize = static_cast<uint8_t>(value);
            break;
    }
}

// Position counts from 0; the byte at position 0 is m, which is not used.
void QRCode::takeAutomaticByte(uint32_t position, uint8_t byte) {
    if (position == 1) {
        d_dataLength = byte;
    } else if (position == 2) {
        // 0x10 then 0x02 gives 16 + 512 = 528, and the command then wants 531 bytes in all.
        d_dataLength += 256u * byte;
        // The limit has to be applied before d_paramsWanted is computed, since that total is what
        // keeps the index into d_data in range.
        if (d_dataLength > sd_maxDataLength) d_dataLength = sd_maxDataLength;
        d_paramsWanted = kAutomaticParameters + d_dataLength;
    } else if (position >= kAutomaticParameters) {
        d_data[position - kAutomaticParameters] = byte;
    }
}

// Steps through count, block parameters and block data. For two blocks, the first of 5 bytes and
// the second empty, d_paramsWanted goes 1, 4, 9, 12 and stays there.
void QRCode::takeManualByte(uint8_t byte) {
    // A total of 0 doubles as "count not read yet", which works because a count of 0 is refused.
    if (d_totalBlocks == 0) {
        if (byte == 0) {
            refuseData();
            return;
        }
        d_totalBlocks = byte;
        d_paramsWanted += kBlockParameters;
    } else if (d_blockParametersRead < kBlockParameters) {
        takeBlockParameter(byte);
    } else {
        takeBlockData(byte);
    }
}

void QRCode::takeBlockParameter(uint8_t byte) {
    // wBlock advances at most once per block and the count is a single byte, so the index stays
    // below sd_maxBlocks.
    QrBlockStruct& block = qrBlocks[qrCode.wBlock];
    switch (d_blockParametersRead++) {
        case 0:
            // Once the data have overflowed, the mode no longer matters: the bytes are only
            // counted and the command is going to abort.
            if (!d_dataOverflow && (byte < 1 || byte > 4)) {
                refuseData();
                return;
            }
            block.byMode = static_cast<uint8_t>(byte - 1);
            return;
        case 1:
            d_blockLength = byte;
            return;
        default:
            break;
    }
    d_blockLength += 256u * byte;
    if (d_dataOverflow) {
        // Past the store: the blocks are only counted through.
    } else if (block.byMode == qrcode::kanjiMode && d_blockLength % 2 != 0) {
        refuseData();
        return;
    } else if (d_blockLength > sd_maxDataLength - d_dataRead) {
        d_dataOverflow = true;
        refuseLater();
    }
    d_blockDataStart = d_dataRead;
    d_kanjiByte1Consumed = false;
    block.wLength = static_cast<uint16_t>(d_dataOverflow ? 0 : d_blockLength);
    // The block refers to its place in d_data rather than holding a copy, so its characters must
    // stay there until P has encoded them.
    block.lpbyCharacter = d_data + d_dataRead;
    // An empty block has no data byte that could trigger endBlock in takeBlockData, so it is ended
    // here.
    if (d_blockLength == 0) {
        endBlock();
        return;
    }
    d_paramsWanted += d_blockLength;
}

void QRCode::takeBlockData(uint8_t byte) {
    if (!d_dataOverflow) {
        if (!acceptsBlockByte(byte)) {
            refuseData();
            return;
        }
        d_data[d_dataRead++] = byte;
    }
    // Relies on d_paramsTaken already counting the byte in hand. The totals meet at the block's
    // last byte because d_paramsWanted reaches only to the end of the current block.
    if (d_paramsTaken == d_paramsWanted) endBlock();
}

bool QRCode::acceptsBlockByte(uint8_t byte) {
    switch (qrBlocks[qrCode.wBlock].byMode) {
        case qrcode::numericMode:
            return byte >= '0' && byte <= '9';
        case qrcode::alphanumericMode:
            return qrcode::IsAlphanumericCharacter(byte) || (byte >= 'a' && byte <= 'z');
        case qrcode::kanjiMode:
            // Bytes come in pairs: the first waits for the second, the pair
            // is tested as one character and stored together.
            if (!d_kanjiByte1Consumed) {
                d_d1 = byte;
                d_kanjiByte1Consumed = true;
                // True lets takeBlockData store this first byte at once; if the pair then fails,
                // the whole data are refused. Odd lengths were refused earlier, so a second byte
                // is always due.
                return true;
            }
            d_kanjiByte1Consumed = false;
            return qrcode::IsKanjiPair(d_d1, byte);
        default:
            return true;
    }
}

void QRCode::endBlock() {
    // An empty block does not advance the index, so the next block reuses its slot and the encoder
    // sees only blocks with data.
    if (!d_dataOverflow && qrBlocks[qrCode.wBlock].wLength > 0) ++qrCode.wBlock;
    d_blockParametersRead = 0;
    if (++d_blockRead < d_totalBlocks) d_paramsWanted += kBlockParameters;
}

void QRCode::refuseData() {
    d_qrDataComplete = false;
    refuse();
}

// Decides whether P will have anything to encode. It returns true even when there are no data, so
// a D made up of empty blocks still completes.
bool QRCode::parametersComplete() {
    if (d_command[0] != 'D') return true;
    if (d_dataMode == automatic) {
        qrCode.wBlock = 1;
        d_qrDataComplete = d_dataLength > 0;
    } else {
        d_qrDataComplete = !d_dataOverflow && qrCode.wBlock > 0;
    }
    return true;
}

// Runs afresh for every P, so a level, model or cell size changed since the last symbol takes
// effect without sending the data again.
bool QRCode::encode() {
    qrCode.lpBlock = qrBlocks;
    if (d_dataMode == automatic) {
        qrCode.wBlock = 1;  // the analysis keeps the data as one block
        // The narrowing cast loses nothing, as d_dataLength was limited to 7089.
        return qrcode::MakeQrCodeEx(&qrCode, d_data, static_cast<uint16_t>(d_dataLength));
    }
    return qrcode::MakeQrCode(&qrCode);
}

void QRCode::perform(AutoRefCounted<IPageController> pageController,
                     AutoRefCounted<dravik::IDravikVector> resultStore) {
    if (d_command[0] != 'P' || !pageController) return;
    // Placed before the data test, so the pending line is printed even when no symbol follows.
    pageController->printLineBuffer(true, resultStore);
    if (!d_qrDataComplete || !encode()) return;
    // encode has to come first, because the size of the renderable handed over here depends on
    // bySize.
    RenderableCommand::perform(pageController, resultStore);
    pageController->printLineBuffer(false, resultStore);
}

bool QRCode::heldAfterPerform() const { return false; }

}  // namespace ambrel
}  // namespace veskora
}  // namespace com
