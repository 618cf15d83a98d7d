#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/host/TestDriver.h"

using namespace gw;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/gw-device-id-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string file = path + "/" + name;
        std::ofstream(file) << text;
        return file;
    }
};

// The id a fresh engine with this data folder and these machine-id files reports.
std::string IdOf(const std::string& dataDir, std::vector<std::string> machineIdPaths) {
    TestDriver driver(EngineOptions{.dataDir = dataDir, .envFile = {}, .headless = true});
    AppServicesOptions options;
    options.machineIdPaths = std::move(machineIdPaths);
    return InstallAppServices(driver.engine(), std::move(options)).deviceUniqueIdentifier();
}

bool IsId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{32}")); }

const std::string kMachineId = "4c4c4544004e3510804bc4c04f4a3232";

TEST(DeviceId, DerivedFromTheMachineIdWithoutRevealingIt) {
    TempDir dir;
    const auto machine = dir.Write("machine-id", kMachineId + "\n");
    const auto other = dir.Write("other-machine-id", "00000000000000000000000000000001\n");
    const auto id = IdOf(dir.path + "/a", {dir.path + "/missing", machine});
    EXPECT_TRUE(IsId(id)) << id;
    EXPECT_EQ(id.find(kMachineId.substr(0, 8)), std::string::npos);
    EXPECT_EQ(IdOf(dir.path + "/b", {machine}), id) << "the same machine gives the same id, whatever the data folder";
    EXPECT_NE(IdOf(dir.path + "/a", {other}), id);
    EXPECT_FALSE(fs::exists(dir.path + "/a/device-id")) << "nothing needs keeping when the machine id is there";
}

TEST(DeviceId, WithoutAUsableMachineIdARandomIdIsKeptInTheDataFolder) {
    for (const char* content : std::vector<const char*>{nullptr, "", "uninitialized\n", "not-hex-not-hex-not-hex-not-hex!\n", "abc123\n"}) {
        SCOPED_TRACE(content ? content : "(no file)");
        TempDir dir;
        std::vector<std::string> paths = {dir.path + "/machine-id"};
        if (content) dir.Write("machine-id", content);
        const auto id = IdOf(dir.path + "/data", paths);
        EXPECT_TRUE(IsId(id)) << id;
        EXPECT_EQ(IdOf(dir.path + "/data", paths), id) << "stable for the installation";
        EXPECT_NE(IdOf(dir.path + "/elsewhere", paths), id);
        struct stat st {};
        ASSERT_EQ(stat((dir.path + "/data/device-id").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST(DeviceId, ADamagedKeptIdIsReplacedAndNoDataFolderStillGivesAnId) {
    TempDir dir;
    fs::create_directories(dir.path + "/data");
    dir.Write("data/device-id", "garbage\n");
    const auto id = IdOf(dir.path + "/data", {});
    EXPECT_TRUE(IsId(id)) << id;
    EXPECT_EQ(IdOf(dir.path + "/data", {}), id);

    TestDriver driver;  // no data folder: an id for this run
    AppServicesOptions options;
    options.machineIdPaths = {};
    auto& app = InstallAppServices(driver.engine(), std::move(options));
    EXPECT_TRUE(IsId(app.deviceUniqueIdentifier()));
    EXPECT_EQ(app.deviceUniqueIdentifier(), app.deviceUniqueIdentifier());
}

}  // namespace

namespace {

TEST(DeviceId, AKeptIdIsNeverReadOrWrittenThroughALinkAndAFailedWriteIsSaid) {
    TempDir dir;
    fs::create_directories(dir.path + "/data");
    const std::string planted = dir.Write("planted-id", "0123456789abcdef0123456789abcdef\n");
    fs::create_symlink(planted, dir.path + "/data/device-id");
    {
        CapturingLogSink sink;
        const auto id = IdOf(dir.path + "/data", {});
        EXPECT_TRUE(IsId(id));
        EXPECT_NE(id, "0123456789abcdef0123456789abcdef") << "the link was not followed";
        EXPECT_TRUE(sink.Contains("cannot be read (it is a symbolic link)")) << sink.AllText();
        EXPECT_TRUE(fs::is_symlink(dir.path + "/data/device-id")) << "left as it was";
    }

    fs::remove(dir.path + "/data/device-id");
    fs::create_directory(dir.path + "/data/device-id.tmp/");
    fs::create_directory(dir.path + "/data/device-id.tmp/blocker");  // the temporary cannot be made
    CapturingLogSink sink;
    EXPECT_TRUE(IsId(IdOf(dir.path + "/data", {})));
    EXPECT_TRUE(sink.Contains("the device id could not be kept in")) << sink.AllText();
    EXPECT_EQ(sink.Count(LogLevel::Error), 1u);
}

}  // namespace
