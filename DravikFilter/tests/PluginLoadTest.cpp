// Each filter plug-in as the core opens it: by path, with its two exported
// getters answering one factory of kind "DravikFilterFactory", which makes a
// new filter on each call.
#include <veskora/IFactory.h>
#include <veskora/configuration/IConfigurationSetFactory.h>
#include <veskora/tolvane/IDravikFilterFactory.h>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

using namespace com::veskora;

namespace {

TEST(FilterPluginLoadTest, ExportedGettersAnswerOneFactory) {
    // The add-image filter binds the configuration store's getter through
    // the global scope, as the core provides it.
    ASSERT_TRUE(getConfigurationSetFactory() != nullptr);
    for (const char* name : {"Borvik", "Zanlow", "Dulvor", "Rettisk"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(VESKORA_PLUGIN_DIR) + "/lib" + name + ".so";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        ASSERT_TRUE(handle != nullptr) << dlerror();
        typedef const IFactory* (*GetFactory)();
        typedef const tolvane::IDravikFilterFactory* (*GetTyped)();
        GetFactory getFactory = reinterpret_cast<GetFactory>(dlsym(handle, "getFactory"));
        GetTyped getTyped = reinterpret_cast<GetTyped>(dlsym(handle, "getDravikFilterFactory"));
        ASSERT_TRUE(getFactory && getTyped);
        const IFactory* factory = getFactory();
        ASSERT_TRUE(factory != nullptr);
        EXPECT_EQ("DravikFilterFactory", factory->getFactoryType());
        EXPECT_EQ(factory, static_cast<const IFactory*>(getTyped()));
        AutoRefCounted<tolvane::IDravikFilter> first = getTyped()->createDravikFilter(
            AutoRefCounted<configuration::IConfigurationSet>());
        AutoRefCounted<tolvane::IDravikFilter> second = getTyped()->createDravikFilter(
            AutoRefCounted<configuration::IConfigurationSet>());
        ASSERT_TRUE(first != nullptr);
        EXPECT_TRUE(first != second.operator->());
    }
}

}  // namespace
