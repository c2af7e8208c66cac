// Byte blocks: segment layout after insertions and removals, index checks,
// the index mark, the lookup cache and zero-copy owners.
#include <veskora/CountedObject.h>
#include "BinaryDataBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::IRefCounted;
using com::veskora::tolvane::BinaryDataBlock;
using com::veskora::tolvane::IBinaryDataBlock;

typedef std::vector<uint32_t> Lengths;

// The pointer is into s and lives no longer than it does. For a literal such as bytes("x") that is
// the end of the full expression, so only calls that keep no pointer may be given one.
const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

AutoRefCounted<IBinaryDataBlock> makeBlock(const std::vector<std::string>& segments) {
    AutoRefCounted<IBinaryDataBlock> block(new BinaryDataBlock);
    for (const std::string& s : segments) {
        // addDataCopy with no bytes adds no segment, so an empty string has to go through addData
        // to get one.
        if (s.empty()) {
            block->addData(uint32_t(0));  // a zero-length segment
        } else {
            block->addDataCopy(bytes(s), uint32_t(s.size()));
        }
    }
    return block;
}

Lengths segmentLengths(const IBinaryDataBlock& block) {
    Lengths lengths;
    for (uint32_t i = 0; i < block.getNumDataBuffers(); ++i) {
        uint32_t length = 0;
        // Even a zero-length segment must give a non-null pointer.
        EXPECT_NE(nullptr, block.getDataBuffer(i, &length));
        lengths.push_back(length);
    }
    return lengths;
}

// The block's bytes through the segments, checked against getByte.
std::string contents(const IBinaryDataBlock& block) {
    std::string out;
    for (uint32_t i = 0; i < block.getNumDataBuffers(); ++i) {
        uint32_t length = 0;
        const unsigned char* data = block.getDataBuffer(i, &length);
        out.append(reinterpret_cast<const char*>(data), length);
    }
    EXPECT_EQ(out.size(), block.getTotalLength());
    // getDataBuffer walks the segments while getByte has to find the segment for an index, so a
    // lookup that lands in the wrong segment shows up here as a mismatch at byte i.
    for (uint32_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], char(block.getByte(i))) << i;
    return out;
}

// Runs an operation that must fail and checks that it left both the segment layout and the bytes
// as they were. The operation is a plain function pointer, so the lambdas passed in cannot capture
// and get the block as an argument.
void expectOutOfBounds(void (*operation)(IBinaryDataBlock&), IBinaryDataBlock& block) {
    const Lengths before = segmentLengths(block);
    const std::string text = contents(block);
    try {
        operation(block);
        ADD_FAILURE() << "no exception";
    } catch (IBinaryDataBlock::ITargetOutputDataException e) {
        EXPECT_EQ(IBinaryDataBlock::outOfBoundsException, e);
    }
    EXPECT_EQ(before, segmentLengths(block));
    EXPECT_EQ(text, contents(block));
}

TEST(BinaryDataBlock, EmptyBlock) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({});
    EXPECT_EQ(0u, block->getTotalLength());
    EXPECT_EQ(0u, block->getNumDataBuffers());
    // 7 is a marker: a failed getDataBuffer must not write to the length.
    uint32_t length = 7;
    EXPECT_THROW(block->getDataBuffer(0, &length), IBinaryDataBlock::ITargetOutputDataException);
    EXPECT_THROW(block->getByte(0), IBinaryDataBlock::ITargetOutputDataException);
    EXPECT_EQ(7u, length);
}

// The expected lengths include zero-length segments, because the text alone would not show where a
// split fell.
struct Insertion {
    const char* name;
    std::vector<std::string> initial;
    uint32_t idx;
    std::string inserted;
    Lengths lengths;
    std::string text;
};

// An index inside a segment splits it into head, new bytes and tail: 3 in "abcdefgh" gives 3, 2,
// 5. An index at the start of a segment leaves a zero-length head, so 8 in two segments of 8 gives
// 8, 0, 3, 8. Only an index equal to the total length appends without a split.
TEST(BinaryDataBlock, InsertionSplitsSegments) {
    const std::vector<Insertion> cases = {
        {"into empty", {}, 0, "abcde", {5}, "abcde"},
        {"append", {"abc", "de"}, 5, "fg", {3, 2, 2}, "abcdefg"},
        {"middle", {"abcdefgh"}, 3, "XY", {3, 2, 5}, "abcXYdefgh"},
        {"boundary", {"abcdefgh", "ijklmnop"}, 8, "XYZ", {8, 0, 3, 8}, "abcdefghXYZijklmnop"},
        {"front", {"abcdefgh"}, 0, "XYZ", {0, 3, 8}, "XYZabcdefgh"},
        {"last byte", {"abcdefgh"}, 7, "X", {7, 1, 1}, "abcdefgXh"},
        {"after zero-length", {"ab", "", "cd"}, 2, "X", {2, 0, 0, 1, 2}, "abXcd"},
    };
    for (const Insertion& c : cases) {
        SCOPED_TRACE(c.name);
        // All three inserting forms place their bytes the same way.
        for (int form = 0; form < 3; ++form) {
            AutoRefCounted<IBinaryDataBlock> block = makeBlock(c.initial);
            const uint32_t n = uint32_t(c.inserted.size());
            if (form == 0) {
                block->addDataCopy(c.idx, bytes(c.inserted), n);
            } else if (form == 1) {
                // addData returns the new segment's memory, and the caller writes the bytes
                // afterwards.
                unsigned char* target = block->addData(c.idx, n);
                std::copy(c.inserted.begin(), c.inserted.end(), target);
            } else {
                // With a null owner nothing keeps the bytes alive for the block; here the case
                // table outlives it.
                block->addData(c.idx, AutoRefCounted<IRefCounted>(), bytes(c.inserted), n);
            }
            EXPECT_EQ(c.lengths, segmentLengths(*block));
            EXPECT_EQ(c.text, contents(*block));
        }
    }
}

TEST(BinaryDataBlock, ZeroLengthInsertions) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({"abcdefgh"});
    // The copying and owner forms do nothing for a length of 0 and do not even split the segment.
    // addData with the same arguments splits at 4 and inserts an empty segment.
    block->addDataCopy(4, bytes("x"), 0);
    block->addData(4, AutoRefCounted<IRefCounted>(), bytes("x"), 0);
    EXPECT_EQ(Lengths({8}), segmentLengths(*block));
    EXPECT_NE(nullptr, block->addData(4, 0));
    EXPECT_EQ(Lengths({4, 0, 4}), segmentLengths(*block));
    block->addData(0u);
    EXPECT_EQ(Lengths({4, 0, 4, 0}), segmentLengths(*block));
    EXPECT_EQ("abcdefgh", contents(*block));

    AutoRefCounted<IBinaryDataBlock> empty = makeBlock({});
    empty->addData(0, 0);
    EXPECT_EQ(Lengths({0}), segmentLengths(*empty));
    empty->addDataCopy(bytes("abc"), 3);
    EXPECT_EQ("abc", contents(*empty));
}

// Index 4 would append to this four-byte block, so 5 is the first bad one. It is refused even for
// a length of 0, which means the index check comes before the shortcut for empty insertions.
TEST(BinaryDataBlock, InsertionBeyondEndThrows) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({"abcd"});
    expectOutOfBounds([](IBinaryDataBlock& b) { b.addData(5, 1); }, *block);
    expectOutOfBounds([](IBinaryDataBlock& b) { b.addData(5, 0); }, *block);
    expectOutOfBounds([](IBinaryDataBlock& b) { b.addDataCopy(5, bytes("x"), 0); }, *block);
    expectOutOfBounds(
        [](IBinaryDataBlock& b) { b.addData(5, AutoRefCounted<IRefCounted>(), bytes("x"), 1); },
        *block);
}

TEST(BinaryDataBlock, TotalLengthCannotWrap) {
    // The owner form reads nothing at insertion, so a huge length is cheap;
    // the bytes are never read here.
    static const unsigned char data[1] = {0};
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({});
    block->addData(AutoRefCounted<IRefCounted>(), data, UINT32_MAX - 4);
    // UINT32_MAX - 4 plus 5 is 2^32, which would wrap to 0. Adding 4 gives exactly UINT32_MAX and
    // is accepted below, so the limit is tested from both sides.
    EXPECT_THROW(block->addData(AutoRefCounted<IRefCounted>(), data, 5),
                 IBinaryDataBlock::ITargetOutputDataException);
    // The inserting form must refuse before it splits anything: the block still has one segment
    // afterwards.
    EXPECT_THROW(block->addData(0, 5), IBinaryDataBlock::ITargetOutputDataException);
    EXPECT_EQ(UINT32_MAX - 4, block->getTotalLength());
    EXPECT_EQ(1u, block->getNumDataBuffers());
    block->addData(AutoRefCounted<IRefCounted>(), data, 4);
    EXPECT_EQ(UINT32_MAX, block->getTotalLength());
    EXPECT_EQ(2u, block->getNumDataBuffers());
}

struct Removal {
    const char* name;
    std::vector<std::string> initial;
    uint32_t idx;
    uint32_t length;
    Lengths lengths;
    std::string text;
};

// Segments are shortened but never dropped, so a fully removed one stays with length 0. A range
// that ends inside a segment splits it: removing 7 bytes from index 2 of 4, 4, 4 leaves 2, then 0
// for the emptied second, then 0 and 3 for the third. A range that reaches a segment's end only
// shortens it.
TEST(BinaryDataBlock, RemovalShortensAndSplits) {
    const std::vector<Removal> cases = {
        {"inside", {"0123456789"}, 2, 4, {2, 4}, "016789"},
        {"prefix", {"0123456789"}, 0, 3, {0, 7}, "3456789"},
        {"suffix", {"0123456789"}, 7, 3, {7}, "0123456"},
        {"whole segment", {"abcde", "fghij"}, 0, 5, {0, 5}, "fghij"},
        {"across", {"abcd", "efgh", "ijkl"}, 2, 6, {2, 0, 4}, "abijkl"},
        {"across into", {"abcd", "efgh", "ijkl"}, 2, 7, {2, 0, 0, 3}, "abjkl"},
        {"everything", {"abcd", "efgh"}, 0, 8, {0, 0}, ""},
        {"nothing at end", {"abcd"}, 4, 0, {4}, "abcd"},
        {"over zero-length", {"ab", "", "cd"}, 1, 2, {1, 0, 0, 1}, "ad"},
    };
    for (const Removal& c : cases) {
        SCOPED_TRACE(c.name);
        AutoRefCounted<IBinaryDataBlock> block = makeBlock(c.initial);
        block->removeData(c.idx, c.length);
        EXPECT_EQ(c.lengths, segmentLengths(*block));
        EXPECT_EQ(c.text, contents(*block));
        // The block stays usable after the removal.
        block->addDataCopy(bytes("Z"), 1);
        EXPECT_EQ(c.text + "Z", contents(*block));
    }
}

// In a ten-byte block 8 + 3 ends at 11, one past the end, and index 11 is outside even when
// nothing is to be removed.
TEST(BinaryDataBlock, RemovalOutsideThrows) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({"abcdefghij"});
    expectOutOfBounds([](IBinaryDataBlock& b) { b.removeData(8, 3); }, *block);
    expectOutOfBounds([](IBinaryDataBlock& b) { b.removeData(11, 0); }, *block);
    // idx + length beyond 32 bits must not wrap into a valid range.
    expectOutOfBounds([](IBinaryDataBlock& b) { b.removeData(1, UINT32_MAX); }, *block);
    // UINT32_MAX + 2 would wrap to 1, which looks like a valid end.
    expectOutOfBounds([](IBinaryDataBlock& b) { b.removeData(UINT32_MAX, 2); }, *block);
}

// One change to the block and the index mark expected right after it; insert false means a
// removal.
struct MarkStep {
    bool insert;
    uint32_t idx;
    uint32_t length;
    uint32_t mark;
};

// The mark starts at 10 in a block of 20 bytes. An insertion before it moves it on by the inserted
// length (3 bytes at 4 give 13), while one at or after it leaves it alone. A removal that ends at
// or before the mark moves it back (4 bytes at 2 give 6), and one that starts at the mark leaves
// it. A removal that starts before the mark and runs past it, such as 12 bytes at 2, sets it to 0.
TEST(BinaryDataBlock, IndexMarkFollowsChanges) {
    const std::vector<std::vector<MarkStep>> cases = {
        {{true, 4, 3, 13}, {true, 13, 2, 13}, {true, 14, 2, 13}},
        {{true, 10, 3, 10}},
        {{false, 2, 4, 6}},
        {{false, 2, 12, 0}},
        {{false, 10, 5, 10}},
        {{false, 9, 1, 9}},
    };
    for (const std::vector<MarkStep>& steps : cases) {
        AutoRefCounted<IBinaryDataBlock> block = makeBlock({std::string(20, 'a')});
        block->setIndexMark(10);
        EXPECT_EQ(10u, block->getCurrentIndexMark());
        for (const MarkStep& step : steps) {
            if (step.insert) {
                block->addData(step.idx, step.length);
            } else {
                block->removeData(step.idx, step.length);
            }
            EXPECT_EQ(step.mark, block->getCurrentIndexMark());
        }
    }
}

TEST(BinaryDataBlock, LookupCacheNeverStale) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({"abcd", "efgh", "ijkl"});
    EXPECT_EQ('k', block->getByte(10));  // caches the third segment
    block->addDataCopy(1, bytes("XY"), 2);
    // The insertion moves the third segment's start from 8 to 10, so byte 10 is now 'i'. A cache
    // still holding the old start would answer 'k'.
    EXPECT_EQ('i', block->getByte(10));
    EXPECT_EQ("aXYbcdefghijkl", contents(*block));

    EXPECT_EQ('l', block->getByte(13));
    // The reverse case: a removal in front of the segment just looked up moves its start back from
    // 10 to 7.
    block->removeData(0, 3);
    EXPECT_EQ('k', block->getByte(9));
    EXPECT_EQ("bcdefghijkl", contents(*block));

    // Changes inside or after the cached segment keep it valid.
    EXPECT_EQ('f', block->getByte(4));
    block->addDataCopy(5, bytes("Q"), 1);
    block->removeData(8, 2);
    EXPECT_EQ("bcdefQghkl", contents(*block));
    // Reading backwards makes lookups move to segments before the one used last. The loop tests i
    // before decrementing it, so the body sees 9 down to 0 although i is unsigned.
    for (uint32_t i = block->getTotalLength(); i-- > 0;) {
        EXPECT_EQ("bcdefQghkl"[i], char(block->getByte(i)));
    }
}

TEST(BinaryDataBlock, ManySegmentsReadInOrder) {
    AutoRefCounted<IBinaryDataBlock> block = makeBlock({});
    std::string expected;
    for (int i = 0; i < 260; ++i) {
        // The lengths cycle through 0, 1 and 2, and pieces of length 0 add no segment, so 260
        // rounds give 173 segments with 259 bytes.
        const std::string piece(size_t(i % 3), char('a' + i % 26));
        block->addDataCopy(bytes(piece), uint32_t(piece.size()));
        expected += piece;
    }
    // Index 100 is the start of a two-byte segment: each three rounds add 3 bytes, and the
    // one-byte piece at 99 comes just before it.
    block->addDataCopy(100, bytes("MID"), 3);
    expected.insert(100, "MID");
    EXPECT_EQ(expected, contents(*block));
}

// Holds the bytes "wxyz" and reports its own lifetime through a flag of the test, which must
// outlive it.
class Owner : public com::veskora::CountedObject<IRefCounted> {
public:
    explicit Owner(bool* alive) : d_alive(alive) {
        *d_alive = true;
        for (int i = 0; i < 4; ++i) d_bytes[i] = static_cast<unsigned char>('w' + i);
    }
    const unsigned char* data() const { return d_bytes; }
    virtual ~Owner() { *d_alive = false; }

private:
    bool* d_alive;
    unsigned char d_bytes[4];
};

TEST(BinaryDataBlock, ZeroCopyOwnerLivesWithBlock) {
    bool alive = false;
    IBinaryDataBlock* raw = nullptr;
    {
        AutoRefCounted<IBinaryDataBlock> block = makeBlock({"ab"});
        {
            AutoRefCounted<Owner> owner(new Owner(&alive));
            block->addData(1, com::veskora::static_pointer_cast<IRefCounted>(owner),
                           owner->data(), 4);
            uint32_t length = 0;
            // The same address comes back, so the block refers to the owner's bytes and has not
            // copied them.
            EXPECT_EQ(owner->data(), block->getDataBuffer(1, &length));
        }
        // The test's own handle is gone by now, so only the block keeps the owner alive.
        EXPECT_TRUE(alive);
        EXPECT_EQ("awxyzb", contents(*block));
        // A split of the zero-copy segment leaves the bytes in place.
        block->removeData(2, 2);
        EXPECT_EQ("awzb", contents(*block));
        // get() adds a reference, so the block outlives its handle at the end of this scope. The
        // release below is then the last one and must free the block and, with it, the owner.
        raw = block.get();
    }
    EXPECT_TRUE(alive);
    raw->release();
    EXPECT_FALSE(alive);
}

}  // namespace
