// The command-substitution preprocessor: replaces configured byte sequences
// (keys) that consist of whole commands of the line-mode language before the
// source emulator sees them, and records per-job instructions for the merge
// and coupon filters in the temporary set.
//
// Keys are read from "Wendrix/Key<i>/..." of the system set at every
// setConfiguration; key texts use backslash escapes (\1B is the byte 0x1B,
// \\ a backslash). preprocess walks each block command by command with the
// parser handed over by setCommandParser (while no key is part-matched, a
// run of characters none of which begins a key in one step); the bytes of an
// unfinished command or of a partial match are held back and go in front of
// the next block, so a job's last such bytes wait for the next call. No setting error is
// reported: each setting falls back to its default. Exceptions of the parser,
// the block and the store pass out of preprocess.
#ifndef VESKORA_WENDRIX_CMDSUBPREPROCESSOR_H
#define VESKORA_WENDRIX_CMDSUBPREPROCESSOR_H

#include <veskora/CountedObject.h>
#include <veskora/IRefCounted.h>
#include <veskora/configuration/IConfigurationSet.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/configuration/ISetting.h>
#include <veskora/tolvane/IBinaryDataBlock.h>
#include <veskora/tolvane/ICommandParser.h>
#include <veskora/tolvane/IPreprocessor.h>
#include <veskora/tolvane/ITolvaneFactory.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace com {
namespace veskora {
namespace wendrix {

class CmdSubPreprocessor : public CountedObject<tolvane::IPreprocessor> {
public:
    // What a key tells the merge or the coupon filter.
    enum Action { NoAction = 0, DisableAction = 1, ChangeAction = 2, ChangeActionSingle = 3 };

    // One substitution rule.
    struct Key {
        std::string d_type;
        std::string d_search;
        bool d_matchHeaderOnly = false;
        std::string d_substitute;
        bool d_substituteHeaderOnly = false;
        uint32_t d_trimFinalBytes = 0;
        std::string d_substituteSuffix;
        Action d_mergeAction = NoAction;
        std::string d_mergeImage;
        Action d_couponAction = NoAction;
        std::string d_couponImage;
        std::string d_couponAlignment;
        std::string d_disableCoupons;
        uint32_t d_bytesMatched = 0;  // bytes of d_search the latest commands matched
    };

    CmdSubPreprocessor();

    // Keeps both sets, reads the options and rebuilds the key list; the
    // held-back bytes stay.
    void setConfiguration(AutoRefCounted<configuration::IConfigurationSet> systemConfig,
                          AutoRefCounted<configuration::IConfigurationSet> tempConfig) override;
    // Forgets every held-back byte and partial match and clears the page flags.
    void initialize() override;
    void setCommandParser(AutoRefCounted<tolvane::ICommandParser> parser) override;
    // Rewrites data in place and answers it.
    AutoRefCounted<tolvane::IBinaryDataBlock> preprocess(
        AutoRefCounted<tolvane::IBinaryDataBlock> data) override;

    // The per-job settings after a full match of key sKey.
    void adjustTemporaryMergeSettings(size_t sKey);
    void adjustTemporaryCouponSettings(size_t sKey);

    // Turns a key text into bytes in place; false for an empty text or a
    // broken escape (a backslash with fewer than two characters after it, or
    // two that do not begin a hexadecimal number).
    static bool unEscapeString(std::string& text);
    // Whether the bytesToCompare characters of sourceStr from strIndex equal
    // the bytes of data from dataIndex; false when either side is too short.
    static bool compareStringToDataBlock(const std::string& sourceStr, uint32_t strIndex,
                                         const AutoRefCounted<tolvane::IBinaryDataBlock>& data,
                                         uint32_t dataIndex, uint32_t bytesToCompare);

    const std::vector<Key>& keys() const { return d_keys; }
    bool disableSafetyChecks() const { return d_disableSafetyChecks; }
    bool reverseProcessKeys() const { return d_reverseProcessKeys; }

protected:
    virtual ~CmdSubPreprocessor();

private:
    // Reads key i into key; false when the key list ends there.
    bool readKey(uint32_t i, Key* key) const;
    void indexFirstBytes();
    bool isPageDelimiter(const Key& key) const;

    // Index of the key that the command at [p, p + length), length > 0 and
    // beginning with byte first, completes (its matched count before the
    // command in *prev), or d_keys.size(). Compares the command with the
    // part-matched keys and those whose search begins with first.
    size_t matchKeys(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t p,
                     uint32_t length, unsigned char first, uint32_t* prev);
    // Replaces the match of key k that ends at end; the new end.
    uint32_t substitute(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, size_t k,
                        uint32_t start, uint32_t end);
    // Puts the held-back bytes in front of data; their number.
    uint32_t takeCarry(const AutoRefCounted<tolvane::IBinaryDataBlock>& data);
    // Moves the last held bytes of data into the carry block.
    void holdBack(const AutoRefCounted<tolvane::IBinaryDataBlock>& data, uint32_t held);
    void resetMatches();

    // The setting at path in the temporary set, made with its first value
    // (false, 0 or an empty text) when absent.
    AutoRefCounted<configuration::ISetting> tempSetting(const std::string& path,
                                                        configuration::ISetting::Type type) const;
    // The setting at path in the temporary set, or an empty handle.
    AutoRefCounted<configuration::ISetting> existingTempSetting(const std::string& path) const;
    void replaceTempText(const std::string& path, const std::string& value) const;

    AutoRefCounted<configuration::IConfigurationSet> d_config;
    AutoRefCounted<configuration::IConfigurationSet> d_tempConfig;
    AutoRefCounted<tolvane::ICommandParser> d_parser;
    bool d_rootPrinterDriver;
    bool d_disableCouponPage;
    bool d_disableMergePage;
    bool d_checkSameCoupon;
    bool d_disableSafetyChecks;
    bool d_reverseProcessKeys;
    std::vector<Key> d_keys;
    uint32_t d_unprocessedCommandLength;
    AutoRefCounted<tolvane::IBinaryDataBlock> d_carryBuffer;
    // The key numbers by the first byte of their search (those of byte b at
    // d_firstKeys[d_firstKeyStart[b] .. d_firstKeyStart[b + 1])), and the
    // part-matched keys in ascending order: a command is compared only with
    // the keys of these two lists.
    uint32_t d_firstKeyStart[257];
    std::vector<uint32_t> d_firstKeys;
    std::vector<uint32_t> d_partialKeys;
    std::vector<uint32_t> d_candidates;
    // The first bytes of the keys' searches as a bit set (bit b % 8 of byte
    // b / 8): the bytes at which a run of characters handed to the parser
    // stops.
    uint8_t d_keyStartBytes[32];

    static const tolvane::ITolvaneFactory* sd_tolvaneFactory;
    static const configuration::IConfigurationSetFactory* sd_configFactory;
};

}  // namespace wendrix
}  // namespace veskora
}  // namespace com

#endif
