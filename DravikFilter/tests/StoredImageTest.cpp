// Images of the store: found by name and number, read in place, and refused
// whole when a key is missing or the data is shorter than the image.
#include "FilterTestSupport.h"
#include "StoredImage.h"

#include <gtest/gtest.h>

using namespace com::veskora;
using namespace com::veskora::dravikfilter::test;
using com::veskora::dravikfilter::StoredImage;

namespace {

TEST(StoredImageTest, ReadsTheNamedImageInPlace) {
    // Stored under the number 12, so the "logo" entry must lead the reader to Images/Image12.
    Set system = makeSet();
    // Rows are padded to whole bytes: 10 dots take 2 bytes, so 2 rows use the 4 bytes and row 1
    // starts at the third, 0x01.
    storeImage(system, "logo", 12, 10, 2, {0xC0, 0x40, 0x01, 0x80});
    StoredImage image;
    ASSERT_TRUE(image.read(system, "logo"));
    EXPECT_EQ(10u, image.width());
    EXPECT_EQ(2u, image.height());
    EXPECT_EQ(2u, image.byteWidth());
    EXPECT_EQ(0x01, image.row(1)[0]);
    const unsigned char* stored = 0;
    size_t length = 0;
    system->retrieveLockedSetting("Images/Image12/Black Data")->getLockedBinaryBuffer(&stored, &length);
    // Equal pointers show that the image points into the setting's own buffer and not at a copy.
    EXPECT_EQ(stored, image.data());
    // Names compare exactly.
    EXPECT_FALSE(image.read(system, "Logo"));
    // The failed read also drops the image that the earlier read had left in the object.
    EXPECT_TRUE(image.empty());
}

// A width of 9 needs 2 bytes a row, so 3 rows need exactly 6 bytes: 5 are refused, while a seventh
// does no harm. The huge height asks for 4294967295 bytes against the 6 stored.
TEST(StoredImageTest, RefusesIncompleteImages) {
    const struct {
        const char* name;
        uint32_t width, height;
        size_t bytes;
        const char* missing;
        bool expected;
    } cases[] = {
        {"exact length", 9, 3, 6, "", true},
        {"longer data", 9, 3, 7, "", true},
        {"one byte short", 9, 3, 5, "", false},
        {"no data", 9, 3, 0, "", false},
        {"width 0", 0, 3, 6, "", false},
        {"height 0", 8, 0, 6, "", false},
        {"no Height key", 9, 3, 6, "Height", false},
        {"no Black Data key", 9, 3, 6, "Black Data", false},
        {"huge height", 8, 0xFFFFFFFFu, 6, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set system = makeSet();
        storeImage(system, "a", 1, c.width, c.height, std::vector<unsigned char>(c.bytes, 0xFF));
        // An empty name leaves all keys of the image in place.
        if (*c.missing) system->removeSetting(std::string("Images/Image1/") + c.missing);
        StoredImage image;
        EXPECT_EQ(c.expected, image.read(system, "a"));
        EXPECT_EQ(!c.expected, image.empty());
    }
}

TEST(StoredImageTest, MistypedNumberOrNoSetIsNoImage) {
    Set system = makeSet();
    storeImage(system, "a", 1, 8, 1, {0xFF});
    // The image data stays complete; just its number is now text, which must not be converted.
    putText(system, "Images/ImageNames/a", "1");
    StoredImage image;
    EXPECT_FALSE(image.read(system, "a"));
    EXPECT_FALSE(image.read(Set(), "a"));
}

}  // namespace
