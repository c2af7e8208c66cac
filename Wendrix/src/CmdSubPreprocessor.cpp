/*
 * Rewrites commands in a stream of binary blocks by numbered search keys from the configuration.
 * setConfiguration loads the keys and groups them by first byte; preprocess then walks a block
 * command by command, using the lengths the parser reports, counts how many search bytes of the
 * keys have matched so far, and edits the block in place once a key is complete. Bytes of an
 * unfinished command or part-matched key move to d_carryBuffer and go in front of the next block,
 * so a match may span calls. A substitution can also update merge and coupon settings in the
 * temporary configuration.
 */
#include "CmdSubPreprocessor.h"

#include <veskora/configuration/SettingReader.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>

namespace com {
namespace veskora {
namespace wendrix {

using configuration::IConfigurationSet;
using configuration::IConfigurationSetFactory;
using configuration::ISetting;
using configuration::SettingReader;
using tolvane::IBinaryDataBlock;
using tolvane::ICommandParser;

const tolvane::ITolvaneFactory* CmdSubPreprocessor::sd_tolvaneFactory = getTolvaneFactory();
const IConfigurationSetFactory* CmdSubPreprocessor::sd_configFactory =
    getConfigurationSetFactory();

namespace {

const char kSafetyKey[] = "Wendrix/Disable Safety Checking";
const char kReverseKey[] = "Wendrix/Reverse Process Keys";
const char kPrintSpoolerKey[] = "Zanlow/printSpooler";
const char kMergeEnableKey[] = "Zanlow/Enable Filter";
const char kMergeSequenceKey[] = "Zanlow/Sequence";
const char kCouponSequenceKey[] = "Borvik/Coupons/Sequence";
const char kCouponEnableKey[] = "Borvik/Coupons/Enable Filter";
const char kCouponCountKey[] = "Borvik/Coupons/Count";
const char kCouponImageKey[] = "Borvik/Coupons/Image ";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two characters of an escape read as a hexadecimal number (leading
// white space and a sign allowed, reading stops at the first non-digit);
// false when they hold no digit.
bool readEscape(char first, char second, unsigned char* byte) {
    const char text[2] = {first, second};
    size_t i = 0;
    while (i < 2 && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < 2 && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int value = 0;
    size_t digits = 0;
    for (; i < 2 && hexDigit(text[i]) >= 0; ++i, ++digits) value = value * 16 + hexDigit(text[i]);
    if (digits == 0) return false;
    *byte = static_cast<unsigned char>(negative ? -value : value);
    return true;
}

// The text up to and including its last c; empty when it has none.
std::string throughLast(const std::string& text, char c) {
    const size_t at = text.rfind(c);
    return at == std::string::npos ? std::string() : text.substr(0, at + 1);
}

// Letters after the last 'D' of a coupon sequence (all when there is none).
size_t currentPageLetters(const std::string& sequence) {
    const size_t at = sequence.rfind('D');
    return at == std::string::npos ? sequence.size() : sequence.size() - at - 1;
}

const std::string& textOf(const AutoRefCounted<ISetting>& setting) {
    const std::string* text = 0;
    setting->getValue(&text);
    static const std::string empty;
    return text ? *text : empty;
}

// Whether the block holds ESC US p n with n = 0, 1 or 2.
bool holdsPageEndMarker(const AutoRefCounted<IBinaryDataBlock>& data) {
    int state = 0;  // bytes of the marker seen before the current one
    const uint32_t segments = data->getNumDataBuffers();
    for (uint32_t s = 0; s < segments; ++s) {
        uint32_t length = 0;
        const unsigned char* bytes = data->getDataBuffer(s, &length);
        for (uint32_t i = 0; i < length; ++i) {
            if (state == 0) {
                // Outside a marker only an ESC matters: the next one is found
                // at memchr's speed.
                const void* esc = std::memchr(bytes + i, 0x1B, length - i);
                if (!esc) break;
                i = static_cast<uint32_t>(static_cast<const unsigned char*>(esc) - bytes);
            }
            const unsigned char b = bytes[i];
            // A byte that breaks the marker may itself be the ESC of the next one: ESC ESC US p 0
            // passes through states 1, 1, 2, 3 and is found.
            if (state == 3 && b <= 2) return true;
            if (state == 1 && b == 0x1F) state = 2;
            else if (state == 2 && b == 0x70) state = 3;
            else state = b == 0x1B ? 1 : 0;
        }
    }
    return false;
}

// Copies length bytes of the block from index from into out.
void copyBytes(const AutoRefCounted<IBinaryDataBlock>& data, uint32_t from, uint32_t length,
               unsigned char* out) {
    uint32_t start = 0;
    const uint32_t segments = data->getNumDataBuffers();
    for (uint32_t s = 0; s < segments && length > 0; ++s) {
        uint32_t size = 0;
        const unsigned char* bytes = data->getDataBuffer(s, &size);
        // After a copy, from equals the start of the next segment, so later offsets are 0. With
        // segments of 4 and 6 bytes, from 3 and length 5, the first gives 1 byte at offset 3 and
        // the second 4 bytes at offset 0.
        if (from < start + size) {
            const uint32_t offset = from - start;
            const uint32_t count = std::min(size - offset, length);
            std::memcpy(out, bytes + offset, count);
            out += count;
            from += count;
            length -= count;
        }
        start += size;
    }
}

void insertBytes(const AutoRefCounted<IBinaryDataBlock>& data, uint32_t at,
                 const std::string& bytes) {
    if (bytes.empty()) return;
    data->addDataCopy(at, reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<uint32_t>(bytes.size()));
}

}  // namespace

CmdSubPreprocessor::CmdSubPreprocessor()
    : d_rootPrinterDriver(false),
      d_disableCouponPage(false),
      d_disableMergePage(false),
      d_checkSameCoupon(false),
      d_disableSafetyChecks(false),
      d_reverseProcessKeys(false),
      d_unprocessedCommandLength(0) {
    std::memset(d_firstKeyStart, 0, sizeof d_firstKeyStart);
    std::memset(d_keyStartBytes, 0, sizeof d_keyStartBytes);
}

CmdSubPreprocessor::~CmdSubPreprocessor() {}

void CmdSubPreprocessor::setConfiguration(AutoRefCounted<IConfigurationSet> systemConfig,
                                          AutoRefCounted<IConfigurationSet> tempConfig) {
    d_config = systemConfig;
    d_tempConfig = tempConfig;
    d_disableCouponPage = false;
    d_disableMergePage = false;
    d_checkSameCoupon = false;
    d_disableSafetyChecks = false;
    SettingReader::readBool(d_config, kSafetyKey, &d_disableSafetyChecks);
    d_reverseProcessKeys = false;
    SettingReader::readBool(d_config, kReverseKey, &d_reverseProcessKeys);
    d_keys.clear();
    // Keys are numbered from 0 without gaps: the first number that readKey refuses ends the list,
    // so Key3 is not loaded when Key2 is absent or its Search does not unescape.
    for (uint32_t i = 0;; ++i) {
        Key key;
        if (!readKey(i, &key)) break;
        d_keys.push_back(key);
    }
    indexFirstBytes();
}

void CmdSubPreprocessor::indexFirstBytes() {
    // Key numbers grouped by the first byte of their search, in list order.
    std::memset(d_firstKeyStart, 0, sizeof d_firstKeyStart);
    // A counting sort: the keys of first byte b stand in d_firstKeys from d_firstKeyStart[b] up to
    // d_firstKeyStart[b + 1]. Keys 0, 1 and 2 beginning with 1B, 1D and 1B give starts 0 at 1B, 2
    // at 1C and 1D, 3 at 1E, and the list 0, 2, 1.
    for (const Key& key : d_keys) {
        ++d_firstKeyStart[static_cast<unsigned char>(key.d_search[0]) + 1];
    }
    for (size_t b = 1; b <= 256; ++b) d_firstKeyStart[b] += d_firstKeyStart[b - 1];
    d_firstKeys.assign(d_keys.size(), 0);
    uint32_t next[256];
    std::memcpy(next, d_firstKeyStart, sizeof next);
    for (size_t k = 0; k < d_keys.size(); ++k) {
        d_firstKeys[next[static_cast<unsigned char>(d_keys[k].d_search[0])]++] =
            static_cast<uint32_t>(k);
    }
    d_partialKeys.clear();
    std::memset(d_keyStartBytes, 0, sizeof d_keyStartBytes);
    for (uint32_t b = 0; b < 256; ++b) {
        if (d_firstKeyStart[b] != d_firstKeyStart[b + 1]) d_keyStartBytes[b >> 3] |= 1u << (b & 7);
    }
}

// Key Type and Search are required and everything else is optional. A Search that unescapes holds
// at least one byte, which indexFirstBytes relies on when it reads d_search[0].
bool CmdSubPreprocessor::readKey(uint32_t i, Key* key) const {
    const std::string prefix = "Wendrix/Key" + std::to_string(i) + "/";
    if (!SettingReader::readText(d_config, prefix + "Key Type", &key->d_type)) return false;
    if (!SettingReader::readText(d_config, prefix + "Search", &key->d_search) ||
        !unEscapeString(key->d_search)) {
        return false;
    }
    SettingReader::readBool(d_config, prefix + "Match Header Only", &key->d_matchHeaderOnly);
    SettingReader::readBool(d_config, prefix + "Substitute Header Only",
                            &key->d_substituteHeaderOnly);
    SettingReader::readUInt32(d_config, prefix + "Trim Final Bytes", &key->d_trimFinalBytes);

    std::string text;
    // Without a usable Substitute the search bytes are put back, and the key still drives its
    // merge and coupon actions. An empty text does not unescape, so it counts as absent here.
    if (SettingReader::readText(d_config, prefix + "Substitute", &text) && unEscapeString(text)) {
        key->d_substitute = text;
    } else {
        key->d_substitute = key->d_search;
    }
    // A suffix that does not unescape is left out whole, like an absent one.
    text.clear();
    if (SettingReader::readText(d_config, prefix + "Substitute Suffix", &text) &&
        unEscapeString(text)) {
        key->d_substituteSuffix = text;
    }

    text.clear();
    SettingReader::readText(d_config, prefix + "Merge Action", &text);
    if (text == "Disable") key->d_mergeAction = DisableAction;
    else if (text == "Modify") key->d_mergeAction = ChangeAction;
    if (!SettingReader::readText(d_config, prefix + "Merge Image", &key->d_mergeImage) &&
        key->d_mergeAction == ChangeAction) {
        key->d_mergeAction = NoAction;
    }

    text.clear();
    SettingReader::readText(d_config, prefix + "Coupon Action", &text);
    if (text == "Disable") key->d_couponAction = DisableAction;
    else if (text == "Modify") key->d_couponAction = ChangeAction;
    else if (text == "ModifySingle") key->d_couponAction = ChangeActionSingle;
    const bool imageRead =
        SettingReader::readText(d_config, prefix + "Coupon Image", &key->d_couponImage);
    const bool alignmentRead =
        imageRead &&
        SettingReader::readText(d_config, prefix + "Coupon Alignment", &key->d_couponAlignment);
    // An absent image cancels Modify and ModifySingle, but a missing alignment does so only when
    // the image text is empty too.
    if ((!imageRead || !alignmentRead) && key->d_couponImage.empty() &&
        (key->d_couponAction == ChangeAction || key->d_couponAction == ChangeActionSingle)) {
        key->d_couponAction = NoAction;
    }
    key->d_bytesMatched = 0;
    return true;
}

// Works on a copy and swaps it in at the end, so a text that fails is left unchanged. The four
// characters A\0A become the two bytes 41 0A, and two backslashes become one; an empty text, a
// cut-off escape or an escape without a digit fails.
bool CmdSubPreprocessor::unEscapeString(std::string& text) {
    if (text.empty()) return false;
    std::string bytes;
    bytes.reserve(text.size());
    for (size_t p = 0; p < text.size(); ++p) {
        if (text[p] != '\\') {
            bytes += text[p];
        } else if (p + 1 < text.size() && text[p + 1] == '\\') {
            bytes += '\\';
            ++p;
        } else {
            unsigned char byte = 0;
            if (p + 2 >= text.size() || !readEscape(text[p + 1], text[p + 2], &byte)) return false;
            bytes += static_cast<char>(byte);
            p += 2;
        }
    }
    text.swap(bytes);
    return true;
}

// Starts a new stream with the keys already loaded: bytes still held are dropped instead of being
// sent on.
void CmdSubPreprocessor::initialize() {
    d_unprocessedCommandLength = 0;
    d_disableCouponPage = false;
    d_disableMergePage = false;
    d_checkSameCoupon = false;
    d_carryBuffer = sd_tolvaneFactory->createBinaryDataBlock();
    // The matched bytes went with the carry.
    resetMatches();
}

void CmdSubPreprocessor::setCommandParser(AutoRefCounted<ICommandParser> parser) {
    d_parser = parser;
}

// The limits are tested by subtraction, which cannot wrap after the first test. A count beyond the
// rest of either side is a mismatch, and matchKeys uses that to refuse a command longer than what
// is left of a search.
bool CmdSubPreprocessor::compareStringToDataBlock(const std::string& sourceStr, uint32_t strIndex,
                                                  const AutoRefCounted<IBinaryDataBlock>& data,
                                                  uint32_t dataIndex, uint32_t bytesToCompare) {
    if (sourceStr.size() < strIndex || sourceStr.size() - strIndex < bytesToCompare) return false;
    const uint32_t total = data->getTotalLength();
    if (dataIndex > total || total - dataIndex < bytesToCompare) return false;
    for (uint32_t i = 0; i < bytesToCompare; ++i) {
        if (data->getByte(dataIndex + i) != static_cast<unsigned char>(sourceStr[strIndex + i])) {
            return false;
        }
    }
    return true;
}

// Changes the block in place and returns it. With safety checks disabled each step is one byte:
// for the search 1B 69, a block ending in 1B leaves a count of 1 and moves that byte to the carry.
// If the next block begins with 69, p starts at 1, behind the returned 1B; the match completes
// with prev = 1, and substitute gets the stretch from 0 to 2.
AutoRefCounted<IBinaryDataBlock> CmdSubPreprocessor::preprocess(
    AutoRefCounted<IBinaryDataBlock> data) {
    if (!data) return data;
    // Without keys (or without a parser to find commands) the block passes
    // as it is, behind any bytes still held from earlier calls.
    if (d_keys.empty() || (!d_parser && !d_disableSafetyChecks)) {
        takeCarry(data);
        d_unprocessedCommandLength = 0;
        resetMatches();
        return data;
    }
    uint32_t p = takeCarry(data);

    d_rootPrinterDriver = holdsPageEndMarker(data);
    if (!!d_tempConfig) {
        tempSetting(kPrintSpoolerKey, ISetting::boolType)->setValue(d_rootPrinterDriver);
    }

    bool complete = true;
    uint32_t length = 0;
    uint32_t total = data->getTotalLength();
    uint32_t emptyAnswers = 0;
    while (p < total) {
        // With no key part-matched, a run of characters none of which
        // begins a key changes nothing: the parser takes it in one step.
        if (!d_disableSafetyChecks && d_partialKeys.empty() && d_unprocessedCommandLength == 0) {
            const uint32_t run = d_parser->parseCharacterRun(data, p, d_keyStartBytes);
            if (run > 0) {
                p += std::min(run, total - p);
                emptyAnswers = 0;
                continue;
            }
        }
        length = 0;
        if (d_disableSafetyChecks) {
            length = 1;
        } else {
            complete = d_parser->parse(data, p, &length);
            if (!complete) break;
            // A parser answering empty commands over and over would stall
            // the walk: the next byte then counts as a command of its own.
            emptyAnswers = length == 0 ? emptyAnswers + 1 : 0;
            if (emptyAnswers > 1) length = 1;
        }
        // A command begun in an earlier call starts in the held-back bytes.
        const uint32_t carried = std::min(d_unprocessedCommandLength, p);
        // The parser was asked to go on behind the held bytes, so length covers only new ones. For
        // a 5-byte command cut after 2, carried is 2 and the parser answers 3; p goes back from 2
        // to 0 and length becomes 5, which lets the keys see the whole command.
        p -= carried;
        length = std::min(length + carried, total - p);
        uint32_t end = p + length;
        uint32_t prev = 0;
        size_t k = d_keys.size();
        // An empty command changes no count and completes no key. Only the
        // part-matched keys and those whose search begins with the command's
        // first byte can go on matching: every other key stays at 0.
        if (length > 0) {
            const unsigned char first = data->getByte(p);
            if (!d_partialKeys.empty() || d_firstKeyStart[first] != d_firstKeyStart[first + 1]) {
                k = matchKeys(data, p, length, first, &prev);
            }
        }
        if (k < d_keys.size()) {
            end = substitute(data, k, p - prev, end);
            total = data->getTotalLength();
        }
        // The walk goes on behind the inserted bytes, so a substitute that contains its own search
        // is not replaced again in this call.
        p = end;
        d_unprocessedCommandLength = 0;
    }
    // An unfinished command stays held; a call that brought no new byte
    // keeps what was held as it was.
    if (!complete) d_unprocessedCommandLength += length;

    uint32_t held = 0;
    // All part matches end at the same place, the end of the last complete command, so the longest
    // covers the shorter ones. Counts of 2 and 5 with 3 bytes of an unfinished command hold back
    // 8.
    for (uint32_t k : d_partialKeys) held = std::max(held, d_keys[k].d_bytesMatched);
    held = std::min(held + d_unprocessedCommandLength, total);
    holdBack(data, held);
    return data;
}

// Adds one command to the matches and returns the number of the first key it completes, or
// d_keys.size() when it completes none. A part-matched key must continue with this command;
// otherwise its count falls to 0. On a completed match, prev receives how many bytes of the search
// came from earlier commands.
size_t CmdSubPreprocessor::matchKeys(const AutoRefCounted<IBinaryDataBlock>& data, uint32_t p,
                                     uint32_t length, unsigned char first, uint32_t* prev) {
    const size_t count = d_keys.size();
    d_candidates.clear();
    // std::merge needs both lists in ascending order, and then a key in both comes out twice in a
    // row: 1, 4 merged with 1, 3 gives 1, 1, 3, 4. The check for repeats looks only at the
    // neighbour.
    std::merge(d_partialKeys.begin(), d_partialKeys.end(),
               d_firstKeys.begin() + d_firstKeyStart[first],
               d_firstKeys.begin() + d_firstKeyStart[first + 1], std::back_inserter(d_candidates));
    d_partialKeys.clear();
    if (d_candidates.empty()) return count;
    // The first bytes of the command, read once when a key needs them.
    unsigned char head[16];
    const uint32_t headLength = std::min<uint32_t>(length, sizeof head);
    bool headRead = false;
    const size_t candidates = d_candidates.size();
    for (size_t i = 0; i < candidates; ++i) {
        const size_t k = d_candidates[d_reverseProcessKeys ? candidates - 1 - i : i];
        // A key in both lists is tried once.
        if (i > 0 && d_candidates[d_reverseProcessKeys ? candidates - i : i - 1] == k) continue;
        Key& key = d_keys[k];
        const uint32_t searchLength = static_cast<uint32_t>(key.d_search.size());
        const uint32_t before = key.d_bytesMatched < searchLength ? key.d_bytesMatched : 0;
        uint32_t n = length;
        // A 10-byte command against an unmatched 3-byte search compares 3 bytes and can complete
        // the key. Without the flag all 10 are compared, more than the search holds, and the key
        // does not match.
        if (key.d_matchHeaderOnly) n = std::min(length, searchLength - before);
        bool same = static_cast<unsigned char>(key.d_search[before]) == first;
        if (same && n > 1 && n <= headLength && n <= searchLength - before) {
            if (!headRead) {
                for (uint32_t b = 0; b < headLength; ++b) head[b] = data->getByte(p + b);
                headRead = true;
            }
            same = std::memcmp(key.d_search.data() + before, head, n) == 0;
        } else if (same && n > 1) {
            same = compareStringToDataBlock(key.d_search, before, data, p, n);
        }
        key.d_bytesMatched = same ? before + n : 0;
        if (!same) continue;
        if (key.d_bytesMatched == searchLength) {
            // The earlier matched bytes lie just before p.
            if (before <= p) {
                // Every candidate may hold a count until the substitution
                // resets them.
                d_partialKeys.swap(d_candidates);
                *prev = before;
                return k;
            }
            key.d_bytesMatched = 0;
            continue;
        }
        d_partialKeys.push_back(static_cast<uint32_t>(k));
    }
    // The reversed walk collects the keys in descending order, but the next std::merge needs them
    // ascending.
    if (d_reverseProcessKeys) std::reverse(d_partialKeys.begin(), d_partialKeys.end());
    return count;
}

// Replaces the match and returns the index behind the inserted bytes. Without
// d_substituteHeaderOnly the whole command goes, even the part behind a matched header. With it,
// take start 20, end 30, a 3-byte search, a 5-byte substitute, a trim of 2 and a 1-byte suffix:
// end runs 27, 32, 30, 31, so the trim cuts the tail of the command and the suffix follows what is
// left.
uint32_t CmdSubPreprocessor::substitute(const AutoRefCounted<IBinaryDataBlock>& data, size_t k,
                                        uint32_t start, uint32_t end) {
    const Key& key = d_keys[k];
    if (key.d_substituteHeaderOnly) {
        const uint32_t searchLength = static_cast<uint32_t>(key.d_search.size());
        data->removeData(start, searchLength);
        end -= searchLength;
    } else {
        data->removeData(start, end - start);
        end = start;
    }
    insertBytes(data, start, key.d_substitute);
    end += static_cast<uint32_t>(key.d_substitute.size());
    // The trim never reaches before the replaced stretch.
    const uint32_t trim = std::min(key.d_trimFinalBytes, end - start);
    data->removeData(end - trim, trim);
    end -= trim;
    insertBytes(data, end, key.d_substituteSuffix);
    end += static_cast<uint32_t>(key.d_substituteSuffix.size());
    resetMatches();
    adjustTemporaryMergeSettings(k);
    adjustTemporaryCouponSettings(k);
    return end;
}

// Returns how many held bytes now stand in front of the block. It leaves an empty d_carryBuffer in
// every case, which holdBack needs.
uint32_t CmdSubPreprocessor::takeCarry(const AutoRefCounted<IBinaryDataBlock>& data) {
    if (!d_carryBuffer) {
        d_carryBuffer = sd_tolvaneFactory->createBinaryDataBlock();
        return 0;
    }
    const uint32_t carried = d_carryBuffer->getTotalLength();
    if (carried == 0) return 0;
    // The segments join the block without a copy; each keeps the old carry
    // block, and with it their bytes, alive.
    AutoRefCounted<IRefCounted> owner = static_pointer_cast<IRefCounted>(d_carryBuffer);
    // Last segment first, because each one is put at index 0: of A and B, B goes in and then A
    // before it, which restores A B.
    for (uint32_t s = d_carryBuffer->getNumDataBuffers(); s-- > 0;) {
        uint32_t size = 0;
        const unsigned char* bytes = d_carryBuffer->getDataBuffer(s, &size);
        if (size > 0) data->addData(0, owner, bytes, size);
    }
    d_carryBuffer = sd_tolvaneFactory->createBinaryDataBlock();
    return carried;
}

void CmdSubPreprocessor::holdBack(const AutoRefCounted<IBinaryDataBlock>& data, uint32_t held) {
    if (held == 0) return;
    const uint32_t from = data->getTotalLength() - held;
    copyBytes(data, from, held, d_carryBuffer->addData(held));
    data->removeData(from, held);
}

// Touching only the listed keys is enough, because a key with a count above 0 is in d_partialKeys
// whenever this runs.
void CmdSubPreprocessor::resetMatches() {
    for (uint32_t k : d_partialKeys) d_keys[k].d_bytesMatched = 0;
    d_partialKeys.clear();
}

bool CmdSubPreprocessor::isPageDelimiter(const Key& key) const {
    return key.d_type == "Delimiter" || key.d_type == "Form Feed" ||
           key.d_type == "Line Feeds" || (key.d_type == "Cut" && !d_rootPrinterDriver);
}

// The sequence holds image names with ';' after a finished page, so the text behind the last ';'
// belongs to the current page. From "a;b", Modify with image c gives "a;c"; Disable gives "a;" and
// holds off later Modify keys on that page. The action comes before the delimiter, so a key that
// does both changes the page it ends.
void CmdSubPreprocessor::adjustTemporaryMergeSettings(size_t sKey) {
    if (!d_tempConfig || sKey >= d_keys.size()) return;
    const Key& key = d_keys[sKey];
    AutoRefCounted<ISetting> sequenceSetting = tempSetting(kMergeSequenceKey, ISetting::stringType);
    std::string sequence = textOf(sequenceSetting);
    if (key.d_mergeAction != NoAction) {
        tempSetting(kMergeEnableKey, ISetting::boolType)->setValue(true);
        if (key.d_mergeAction == DisableAction) {
            d_disableMergePage = true;
            sequence = throughLast(sequence, ';');
        } else if (key.d_mergeAction == ChangeAction && !d_disableMergePage) {
            sequence = throughLast(sequence, ';') + key.d_mergeImage;
        }
    }
    if (isPageDelimiter(key)) {
        // A page end that the host's spooler marks in the block ends the page itself.
        if (!d_rootPrinterDriver || key.d_search.find('\x03') == std::string::npos) {
            sequence += ';';
        }
        d_disableMergePage = false;
    }
    if (sequence != textOf(sequenceSetting)) sequenceSetting->setValue(sequence);
}

// The sequence gets a 'C' for a coupon and a 'D' for a page end. Unlike the merge code this
// handles the delimiter first, so a key that does both puts its coupon on the page that follows:
// "C" becomes "CD" and then "CDC".
void CmdSubPreprocessor::adjustTemporaryCouponSettings(size_t sKey) {
    if (!d_tempConfig || sKey >= d_keys.size()) return;
    const Key& key = d_keys[sKey];
    AutoRefCounted<ISetting> sequenceSetting =
        tempSetting(kCouponSequenceKey, ISetting::stringType);
    std::string sequence = textOf(sequenceSetting);
    if (isPageDelimiter(key)) {
        sequence += 'D';
        d_disableCouponPage = false;
        d_checkSameCoupon = false;
    }
    if (key.d_couponAction != NoAction) {
        if (!existingTempSetting(kCouponEnableKey)) {
            tempSetting(kCouponEnableKey, ISetting::boolType)->setValue(true);
        }
        if (key.d_couponAction == DisableAction) {
            d_disableCouponPage = true;
            AutoRefCounted<ISetting> countSetting = existingTempSetting(kCouponCountKey);
            uint32_t count = 0;
            if (!!countSetting) countSetting->getValue(&count);
            // Takes the coupons of the current page back. With "CCDC" and a count of 3, one letter
            // follows the last 'D', so the count becomes 2 and the sequence "CCD". Without any 'D'
            // the count becomes 0 and the sequence empty. A count above 0 can only have come from
            // countSetting, so the later write has a setting to go to.
            if (count != 0 && !sequence.empty()) {
                const uint32_t letters = static_cast<uint32_t>(currentPageLetters(sequence));
                if (sequence.find('D') == std::string::npos) {
                    count = 0;
                } else {
                    count = count > letters ? count - letters : 0;
                }
                sequence = throughLast(sequence, 'D');
                countSetting->setValue(count);
            }
        } else if (!d_disableCouponPage) {
            AutoRefCounted<ISetting> countSetting =
                tempSetting(kCouponCountKey, ISetting::uint32Type);
            uint32_t n = 0;
            countSetting->getValue(&n);
            bool onPage = false;
            // Once a ModifySingle coupon is on the page, an image already there is not added again
            // by either Modify action. The page's coupons carry the highest numbers: with n = 5
            // and 2 letters on the page, only images 3 and 4 are compared.
            if (d_checkSameCoupon && n != 0) {
                const uint32_t letters = static_cast<uint32_t>(currentPageLetters(sequence));
                for (uint32_t m = letters < n ? n - letters : 0; m < n && !onPage; ++m) {
                    AutoRefCounted<ISetting> image =
                        existingTempSetting(kCouponImageKey + std::to_string(m));
                    onPage = !!image && image->getType() == ISetting::stringType &&
                             textOf(image) == key.d_couponImage;
                }
            }
            if (!onPage) {
                // Images are numbered from 0 and the count is the next free number, so the first
                // coupon writes "Image 0" and "Image 0 Alignment" and sets the count to 1. Numbers
                // freed by a Disable are written over.
                sequence += 'C';
                const std::string image = kCouponImageKey + std::to_string(n);
                replaceTempText(image, key.d_couponImage);
                replaceTempText(image + " Alignment", key.d_couponAlignment);
                countSetting->setValue(n + 1);
                if (key.d_couponAction == ChangeActionSingle) d_checkSameCoupon = true;
            }
        }
    }
    if (sequence != textOf(sequenceSetting)) sequenceSetting->setValue(sequence);
}

// Returns a null reference for an absent setting; other failures reach the caller. d_tempConfig
// must be set, which the callers check first.
AutoRefCounted<ISetting> CmdSubPreprocessor::existingTempSetting(const std::string& path) const {
    try {
        // A job's first block finds these settings absent: a set of the
        // store answers that without an exception.
        if (!SettingReader::lookUp(*d_tempConfig, path)) return AutoRefCounted<ISetting>();
        return d_tempConfig->retrieveSetting(path);
    } catch (IConfigurationSet::ConfigurationSetException e) {
        if (e != IConfigurationSet::noSettingAtPathException) throw;
    }
    return AutoRefCounted<ISetting>();
}

// The type counts only for a setting created here, which starts as empty text, 0 or false; one
// already at the path comes back with whatever type it has. Callers write the real value through
// the returned reference after the insert.
AutoRefCounted<ISetting> CmdSubPreprocessor::tempSetting(const std::string& path,
                                                         ISetting::Type type) const {
    AutoRefCounted<ISetting> setting = existingTempSetting(path);
    if (!!setting) return setting;
    setting = sd_configFactory->createSetting();
    setting->initialize(type);
    if (type == ISetting::stringType) setting->setValue(std::string());
    else if (type == ISetting::uint32Type) setting->setValue(uint32_t(0));
    else setting->setValue(false);
    d_tempConfig->insertSetting(path, setting);
    return setting;
}

void CmdSubPreprocessor::replaceTempText(const std::string& path, const std::string& value) const {
    // A new setting each time, so that one of another type left at the path
    // cannot fail the write.
    if (!!existingTempSetting(path)) d_tempConfig->removeSetting(path);
    tempSetting(path, ISetting::stringType)->setValue(value);
}

}  // namespace wendrix
}  // namespace veskora
}  // namespace com
