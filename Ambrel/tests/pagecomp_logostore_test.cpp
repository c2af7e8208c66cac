#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogoStore.h"
#include "pagecomp_support.h"

using namespace pagecomp;
using com::veskora::ambrel::LogoStore;

namespace {

class LogoStoreTest : public ::testing::Test {
protected:
    LogoStoreTest() : sys(emptySet()), store(new LogoStore()) {}

    static std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
        std::vector<uint8_t> out(n);
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i);
        return out;
    }

    void putLogo(const std::string& nn, uint32_t width, uint32_t height,
                 const std::vector<uint8_t>& data) {
        putUInt32(sys, "Ambrel/LogoStore/Logo" + nn + "Width", width);
        putUInt32(sys, "Ambrel/LogoStore/Logo" + nn + "Height", height);
        putBinary(sys, "Ambrel/LogoStore/Logo" + nn + "Data", data);
    }

    std::vector<uint8_t> logo(uint32_t index, uint32_t* width, uint32_t* height) {
        const uint8_t* data = store->getLogoData(index, width, height);
        if (!data) return std::vector<uint8_t>();
        return std::vector<uint8_t>(data, data + *width * (*height / 8));
    }

    AutoRefCounted<IConfigurationSet> sys;
    AutoRefCounted<LogoStore> store;
};

TEST_F(LogoStoreTest, LoadsMatchingSlotsOnly) {
    putLogo("01", 16, 8, bytes(16, 1));
    putLogo("05", 8, 8, bytes(7, 2));   // 7 bytes for an 8 x 8 logo
    putLogo("0A", 8, 16, bytes(16, 3));
    putUInt32(sys, "Ambrel/LogoStore/Logo0BWidth", 8);  // incomplete
    putLogo("FF", 8, 24, bytes(24, 4));
    store->setConfiguration(sys);

    uint32_t w = 1, h = 1;
    EXPECT_EQ(bytes(16, 1), logo(0, &w, &h));
    EXPECT_EQ(16u, w);
    EXPECT_EQ(8u, h);
    EXPECT_TRUE(logo(4, &w, &h).empty());
    EXPECT_EQ(0u, w);
    EXPECT_EQ(0u, h);
    EXPECT_EQ(bytes(16, 3), logo(9, &w, &h));
    EXPECT_TRUE(logo(10, &w, &h).empty());
    EXPECT_EQ(bytes(24, 4), logo(254, &w, &h));

    w = h = 77;
    EXPECT_TRUE(!store->getLogoData(255, &w, &h));
    EXPECT_EQ(77u, w);
    EXPECT_EQ(77u, h);
}

TEST_F(LogoStoreTest, AValueOfAnotherTypeFailsTheLoad) {
    putLogo("01", 8, 8, bytes(8, 1));
    putText(sys, "Ambrel/LogoStore/Logo02Width", "8");
    putUInt32(sys, "Ambrel/LogoStore/Logo02Height", 8);
    putBinary(sys, "Ambrel/LogoStore/Logo02Data", bytes(8, 1));
    EXPECT_THROW(store->setConfiguration(sys), ISetting::SettingException);
    store->setConfiguration(AutoRefCounted<IConfigurationSet>());  // ignored
}

TEST_F(LogoStoreTest, RegistrationSavesAndDeletes) {
    putLogo("03", 8, 8, bytes(8, 9));
    store->setConfiguration(sys);
    store->beginLogoRegistration();
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(!store->getLogoData(2, &w, &h));
    store->setLogoData(0, 24, 16, bytes(48, 5).data());
    store->setLogoData(1, 8, 8, bytes(8, 6).data());
    store->setLogoData(255, 8, 8, bytes(8, 6).data());  // ignored
    sys->checkModified();
    store->endLogoRegistration();
    EXPECT_TRUE(sys->checkModified());

    EXPECT_EQ(24u, uint32Value(sys, "Ambrel/LogoStore/Logo01Width"));
    EXPECT_EQ(16u, uint32Value(sys, "Ambrel/LogoStore/Logo01Height"));
    EXPECT_EQ(bytes(48, 5), binaryValue(sys, "Ambrel/LogoStore/Logo01Data"));
    EXPECT_EQ(bytes(8, 6), binaryValue(sys, "Ambrel/LogoStore/Logo02Data"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Width"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Height"));
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo03Data"));

    // A new store reads the saved logos back.
    AutoRefCounted<LogoStore> other(new LogoStore());
    other->setConfiguration(sys);
    const uint8_t* data = other->getLogoData(0, &w, &h);
    ASSERT_TRUE(data);
    EXPECT_EQ(bytes(48, 5), std::vector<uint8_t>(data, data + 48));

    store->deleteLogo(0);
    EXPECT_FALSE(hasKey(sys, "Ambrel/LogoStore/Logo01Data"));
    EXPECT_TRUE(!store->getLogoData(0, &w, &h));
    EXPECT_TRUE(hasKey(sys, "Ambrel/LogoStore/Logo02Data"));
    store->deleteLogo(300);
}

TEST_F(LogoStoreTest, ReplacingALogoResizesItsData) {
    store->setConfiguration(sys);
    store->setLogoData(6, 16, 16, bytes(32, 1).data());
    store->endLogoRegistration();
    store->setLogoData(6, 8, 8, bytes(8, 2).data());
    store->endLogoRegistration();
    EXPECT_EQ(bytes(8, 2), binaryValue(sys, "Ambrel/LogoStore/Logo07Data"));
    EXPECT_EQ(8u, uint32Value(sys, "Ambrel/LogoStore/Logo07Width"));
}

TEST_F(LogoStoreTest, WithoutASetNothingIsWritten) {
    store->setLogoData(0, 8, 8, bytes(8, 1).data());
    store->endLogoRegistration();
    uint32_t w = 0, h = 0;
    EXPECT_TRUE(store->getLogoData(0, &w, &h));
    store->deleteLogo(0);
    EXPECT_TRUE(!store->getLogoData(0, &w, &h));
}

}  // namespace
