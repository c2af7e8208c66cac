// The plug-in loader: path rule, the cache, open failures and kind checks.
#include "IPluginManager.h"
#include "LinuxPlugin.h"
#include "PluginPath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using com::veskora::AutoRefCounted;
using com::veskora::tolvane::IPlugin;
using com::veskora::tolvane::getPluginManager;
using com::veskora::tolvane::makePluginPath;

const std::string sd_pluginDir(VESKORA_PLUGIN_DIR);

TEST(PluginPath, BuildsFileNames) {
    struct Case {
        const char* dir;
        const char* name;
        const char* path;
    };
    // A name ending in .so is kept; otherwise lib goes in front and .so behind. So abc.o becomes
    // libabc.o.so, and abcso, which lacks the dot, becomes libabcso.so. One slash joins the parts,
    // none is added after an empty directory, and an empty name gives lib.so.
    const std::vector<Case> cases = {
        {"/opt/plugins", "Ambrel", "/opt/plugins/libAmbrel.so"},
        {"/opt/plugins", "libAmbrel.so", "/opt/plugins/libAmbrel.so"},
        {"/opt/plugins/", "Ambrel", "/opt/plugins/libAmbrel.so"},
        {"/opt/plugins", "abc.so", "/opt/plugins/abc.so"},
        {"/opt/plugins", "abcso", "/opt/plugins/libabcso.so"},
        {"/opt/plugins", "abc.o", "/opt/plugins/libabc.o.so"},
        {"", "Ambrel", "libAmbrel.so"},
        {"rel", "", "rel/lib.so"},
        {"/", ".so", "/.so"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.path, makePluginPath(c.dir, c.name)) << c.name;
    // A name with a slash, or one that is just two dots, must be refused before a path is built,
    // whether or not such a file exists.
    for (const char* name : {"../outside/libevil.so", "../../x", "sub/libA.so", "/abs/libA.so",
                             "..", "a/", "/"}) {
        try {
            makePluginPath("/opt/plugins", name);
            ADD_FAILURE() << name;
        } catch (IPlugin::PluginException e) {
            EXPECT_EQ(IPlugin::canNotLoadPlugin, e) << name;
        }
    }
}

// Returns -1 when the factory was handed out. Opening and the kind check both report through
// PluginException, so the code tells which of the two failed.
int pluginError(const std::string& path, const std::string& kind) {
    try {
        getPluginManager()->loadPlugin(path)->getFactory(kind);
    } catch (IPlugin::PluginException e) {
        return e;
    }
    return -1;
}

TEST(PluginManager, ChecksTheFactoryKind) {
    struct Case {
        const char* name;
        const char* kind;
        int error;  // -1: the factory is handed out
    };
    // Kinds are compared exactly, so a small first letter is refused. The wrong-kind and
    // no-factory libraries do open and fail at getFactory, while the missing one fails earlier
    // with canNotLoadPlugin.
    const std::vector<Case> cases = {
        {"TolvaneTestPreA", "PreprocessorFactory", -1},
        {"TolvaneTestPreA", "DravikFilterFactory", IPlugin::factoryNotAvailable},
        {"TolvaneTestPreA", "preprocessorFactory", IPlugin::factoryNotAvailable},
        {"TolvaneTestFilterA", "DravikFilterFactory", -1},
        {"TolvaneTestSource", "SourceEmulatorFactory", -1},
        {"TolvaneTestConverter", "TargetConverterFactory", -1},
        {"TolvaneTestWrongKind", "PreprocessorFactory", IPlugin::factoryNotAvailable},
        {"TolvaneTestNoFactory", "PreprocessorFactory", IPlugin::factoryNotAvailable},
        {"TolvaneTestMissing", "PreprocessorFactory", IPlugin::canNotLoadPlugin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.error, pluginError(makePluginPath(sd_pluginDir, c.name), c.kind)) << c.name;
    }
}

TEST(PluginManager, CachesByPath) {
    const std::string path = makePluginPath(sd_pluginDir, "TolvaneTestFilterB");
    AutoRefCounted<IPlugin> first = getPluginManager()->loadPlugin(path);
    AutoRefCounted<IPlugin> second = getPluginManager()->loadPlugin(path);
    // operator-> yields the bare pointer for comparing; get would add a reference that somebody
    // must release.
    EXPECT_EQ(first.operator->(), second.operator->());
    EXPECT_EQ(path, second->getPluginPath());
    EXPECT_EQ(first->getFactory("DravikFilterFactory"), second->getFactory("DravikFilterFactory"));

    // Another spelling of the same file is another entry.
    AutoRefCounted<IPlugin> third =
        getPluginManager()->loadPlugin(sd_pluginDir + "/./libTolvaneTestFilterB.so");
    // The cache goes by the text of the path, so this spelling gets its own plug-in object. The
    // system loader still maps the file once, which is why the factories below are the same.
    EXPECT_NE(first.operator->(), third.operator->());
    EXPECT_EQ(first->getFactory("DravikFilterFactory"), third->getFactory("DravikFilterFactory"));
}

TEST(PluginManager, RetriesAFailedOpen) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that share the temporary directory apart.
    const fs::path dir = fs::temp_directory_path() / ("tolvane_plugin_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string path = (dir / "libLate.so").string();
    // The file does not exist yet. This failure must not be remembered, because the same path has
    // to load once the copy is in place.
    EXPECT_EQ(IPlugin::canNotLoadPlugin, pluginError(path, "PreprocessorFactory"));
    fs::copy_file(makePluginPath(sd_pluginDir, "TolvaneTestPreB"), path);
    EXPECT_EQ(-1, pluginError(path, "PreprocessorFactory"));
    // On Linux a mapped library stays usable after its file is removed.
    fs::remove_all(dir);
}

TEST(LinuxPlugin, RejectsNonLibraries) {
    // A FIFO without a writer is refused without waiting for one.
    const std::string fifo =
        (std::filesystem::temp_directory_path() / ("tolvane_fifo_" + std::to_string(getpid())))
            .string();
    ::unlink(fifo.c_str());
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // A text file, a directory, a FIFO and a device that can be read without end: each opens or
    // exists as a path but is no library.
    const std::string paths[] = {std::string(VESKORA_SOURCE_DIR) + "/Tolvane/CMakeLists.txt",
                                 sd_pluginDir, fifo, "/dev/zero"};
    for (const std::string& path : paths) {
        try {
            // Built directly, so neither the manager nor its cache takes part.
            com::veskora::tolvane::LinuxPlugin plugin(path);
            ADD_FAILURE() << "opened " << path;
        } catch (IPlugin::PluginException e) {
            EXPECT_EQ(IPlugin::canNotLoadPlugin, e) << path;
        }
    }
    ::unlink(fifo.c_str());
}

}  // namespace
