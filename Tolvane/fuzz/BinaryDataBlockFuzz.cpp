// Drives a byte block with a random sequence of insertions, removals and
// reads and compares it after every step with a plain string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BinaryDataBlock.h"

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::IRefCounted;
using com::veskora::tolvane::BinaryDataBlock;
using com::veskora::tolvane::IBinaryDataBlock;

// Reads the fuzz data one byte at a time without owning it. Past the end next returns 0, so a step
// begun on the last byte is completed with zeros.
class Input {
public:
    Input(const uint8_t* data, size_t size) : d_data(data), d_size(size), d_pos(0) {}
    bool done() const { return d_pos >= d_size; }
    uint32_t next() { return d_pos < d_size ? d_data[d_pos++] : 0; }

private:
    const uint8_t* d_data;
    size_t d_size;
    size_t d_pos;
};

// Traps instead of asserting, so the check also works in builds with NDEBUG.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Joins the segments in chain order, so a wrong link, length or split shows up as a difference.
// Empty segments add nothing.
void compare(const IBinaryDataBlock& block, const std::string& model) {
    check(block.getTotalLength() == model.size());
    std::string joined;
    for (uint32_t i = 0; i < block.getNumDataBuffers(); ++i) {
        uint32_t length = 0;
        const unsigned char* data = block.getDataBuffer(i, &length);
        joined.append(reinterpret_cast<const char*>(data), length);
    }
    check(joined == model);
}

}  // namespace

// Each step takes three bytes: operation, index and length. The model is changed only after the
// block's call returned, so after an exception compare also proves that the failed call left the
// bytes as they were.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lengths stay below 40 and the source starts at pattern + length, so the furthest byte read
    // is 77.
    static const unsigned char pattern[256] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Input in(data, size);
    AutoRefCounted<IBinaryDataBlock> block(new BinaryDataBlock);
    std::string model;
    while (!in.done()) {
        const uint32_t op = in.next() % 5;
        // With 3 bytes in the model the index runs from 0 to 4: 3 appends and 4 must be refused.
        const uint32_t idx = in.next() % uint32_t(model.size() + 2);  // may be one beyond
        const uint32_t length = in.next() % 40;
        const bool valid = idx <= model.size();
        try {
            switch (op) {
                case 0:
                    block->addDataCopy(idx, pattern + length, length);
                    break;
                case 1:
                    // No owner is needed because the static pattern outlives the block.
                    block->addData(idx, AutoRefCounted<IRefCounted>(), pattern + length, length);
                    break;
                case 2: {
                    unsigned char* target = block->addData(idx, length);
                    for (uint32_t i = 0; i < length; ++i) target[i] = pattern[length + i];
                    break;
                }
                case 3:
                    block->removeData(idx, length);
                    break;
                default: {
                    const unsigned char byte = block->getByte(idx);
                    check(idx < model.size() && byte == static_cast<unsigned char>(model[idx]));
                    // Goes on with the while loop: a successful read changes nothing, so compare
                    // is skipped.
                    continue;
                }
            }
            if (op == 3) {
                check(size_t(idx) + length <= model.size());
                model.erase(idx, length);
            } else {
                check(valid);
                model.insert(idx, reinterpret_cast<const char*>(pattern + length), length);
            }
        } catch (IBinaryDataBlock::ITargetOutputDataException e) {
            check(e == IBinaryDataBlock::outOfBoundsException);
            // Each refusal must be justified: a removal past the end, a read at or past the end,
            // or an insertion beyond it.
            if (op == 3) {
                check(size_t(idx) + length > model.size());
            } else if (op == 4) {
                check(idx >= model.size());
            } else {
                check(!valid);
            }
        }
        compare(*block, model);
    }
    return 0;
}
