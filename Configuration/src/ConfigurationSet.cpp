/*
 * Keeps settings in a map ordered by path and tells callers through one shared flag whether
 * anything changed. Inserting, removing and clearing raise that flag, and settings join it when
 * they enter the set, so a later change to a value can raise it too. Loading reads a whole file
 * into memory and passes the bytes to the virtual unserialize(); saving asks the virtual
 * serialize() for a length, then for the bytes, and writes them out. The base versions of both
 * refuse. A format's reader goes through readAndMerge(), which keeps half-read data out of the
 * map.
 */
#include "ConfigurationSet.h"

#include <cerrno>
#include <fstream>
#include <ios>
#include <vector>

#include <unistd.h>

#include <veskora/RegularFile.h>

#include "Setting.h"

namespace com {
namespace veskora {
namespace configuration {

namespace {

// The factory matches this same text, so the type name of a plain set can be passed back to it to
// create another one.
const char sd_plainType[] = "ConfigurationSet";

// The whole content of a regular file (a FIFO, a device or a directory fails
// at once). Failures are the stream library's failure exception.
std::vector<unsigned char> readRegularFile(const std::string& filePath) {
    struct stat status;
    const int fd = openRegularFile(filePath, &status);
    if (fd < 0) throw std::ios_base::failure("cannot open a regular file");
    std::vector<unsigned char> bytes;
    bool good = true;
    // The reported size only saves reallocations. The loop below reads until end of file, so a
    // file that grows or shrinks meanwhile still yields what was actually read.
    if (status.st_size > 0) bytes.reserve(static_cast<size_t>(status.st_size));
    unsigned char chunk[65536];
    while (good) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal may interrupt read() before any data arrives; that is not an error, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            // Zero means end of file and a complete result, a negative count a real error. The
            // throw waits until the descriptor is closed.
            good = got == 0;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    if (!good) throw std::ios_base::failure("not a readable regular file");
    return bytes;
}

bool beginsWith(const std::string& key, const std::string& prefix) {
    // A key shorter than the prefix compares unequal, and an empty prefix matches every key.
    return key.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

ConfigurationSet::ConfigurationSet()
    : d_type(sd_plainType),
      d_capLoadSave(false),
      d_capSerialize(false),
      d_modifiedFlag(new SharedFlag(false)) {}

ConfigurationSet::ConfigurationSet(const std::string& type)
    : d_type(type),
      d_capLoadSave(true),
      d_capSerialize(true),
      d_modifiedFlag(new SharedFlag(false)) {}

ConfigurationSet::~ConfigurationSet() {
    d_settings.clear();
    d_modifiedFlag = AutoRefCounted<SharedFlag>();
}

const std::string* ConfigurationSet::getType() const { return &d_type; }

bool ConfigurationSet::capLoadAndSave() const { return d_capLoadSave; }

bool ConfigurationSet::capSerialize() const { return d_capSerialize; }

void ConfigurationSet::load(const std::string& filePath) {
    // The capability is checked before the file is touched, so a plain set refuses even when the
    // path does not exist.
    if (!d_capLoadSave) throw unsupportedException;
    const std::vector<unsigned char> bytes = readRegularFile(filePath);
    unserialize(bytes.data(), bytes.size());
}

void ConfigurationSet::save(const std::string& filePath) {
    if (!d_capLoadSave) throw unsupportedException;
    size_t length = 0;
    try {
        // This call only measures: with no buffer, serialize() is expected to store the needed
        // length and throw outBufferTooSmallException. Any other exception is passed on.
        serialize(0, 0, &length);
    } catch (ConfigurationSetException e) {
        if (e != outBufferTooSmallException) throw;
    }
    // The extra byte keeps the buffer non-empty even for length 0. With a reported length of 120,
    // 121 bytes are offered and 120 are written.
    std::vector<unsigned char> bytes(length + 1);
    serialize(bytes.data(), bytes.size(), &length);
    std::ofstream file;
    file.exceptions(std::ios::failbit | std::ios::badbit);
    // Opening truncates the file, so it comes after serialising: if serialize() throws, the old
    // content is still there.
    file.open(filePath.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
    // Closing explicitly lets a failed final flush throw; the stream's destructor would hide it.
    file.close();
}

void ConfigurationSet::unserialize(const unsigned char*, size_t) {
    throw unsupportedException;
}

void ConfigurationSet::serialize(unsigned char*, size_t, size_t* reqLength) {
    // The length is set before throwing, so a caller that catches the exception reads a defined
    // value.
    if (reqLength) *reqLength = 0;
    throw unsupportedException;
}

// Asking also resets the flag: a second call with no change in between returns false.
bool ConfigurationSet::checkModified() { return d_modifiedFlag->checkFlagged(); }

ConfigurationSet::SettingMap::const_iterator ConfigurationSet::findPath(
    const std::string& path) const {
    SettingMap::const_iterator it = d_settings.find(path);
    if (it == d_settings.end()) throw noSettingAtPathException;
    return it;
}

AutoRefCounted<ISetting> ConfigurationSet::retrieveSetting(const std::string& path) {
    return findPath(path)->second;
}

AutoRefCounted<const ISetting> ConfigurationSet::retrieveLockedSetting(
    const std::string& path) const {
    return const_pointer_cast<const ISetting>(findPath(path)->second);
}

AutoRefCounted<const ISetting> ConfigurationSet::findLockedSetting(
    const std::string& path) const {
    SettingMap::const_iterator it = d_settings.find(path);
    if (it == d_settings.end()) return AutoRefCounted<const ISetting>();
    return const_pointer_cast<const ISetting>(it->second);
}

void ConfigurationSet::forEachPath(const std::string& branch,
                                   const std::function<void(const std::string&)>& take) const {
    for (SettingMap::const_iterator it = d_settings.lower_bound(branch);
         it != d_settings.end() && beginsWith(it->first, branch); ++it) {
        take(it->first);
    }
}

// Paths that share a prefix are neighbours in the ordered map, so checking the entry reached is
// enough. With "a", "b/1", "b/2" and "c", branch "b/" and index 1 give "b/2"; index 2 lands on "c"
// and throws. The walk is linear in index.
ConfigurationSet::SettingMap::const_iterator ConfigurationSet::findByIndex(
    const std::string& branch, uint32_t index) const {
    SettingMap::const_iterator it = d_settings.lower_bound(branch);
    for (uint32_t step = 0; step < index && it != d_settings.end(); ++step) ++it;
    if (it == d_settings.end() || !beginsWith(it->first, branch)) {
        throw noSettingAtPathException;
    }
    return it;
}

ConfigurationSet::SettingMap::const_iterator ConfigurationSet::findByIndex(
    const char* branch, uint32_t index) const {
    if (!branch) throw noSettingAtPathException;
    return findByIndex(std::string(branch), index);
}

AutoRefCounted<ISetting> ConfigurationSet::retrieveSettingByIndex(const std::string& branch,
                                                                  uint32_t index,
                                                                  std::string& settingPath) {
    SettingMap::const_iterator it = findByIndex(branch, index);
    settingPath = it->first;
    return it->second;
}

AutoRefCounted<const ISetting> ConfigurationSet::retrieveLockedSettingByIndex(
    const std::string& branch, uint32_t index, std::string& settingPath) const {
    SettingMap::const_iterator it = findByIndex(branch, index);
    settingPath = it->first;
    return const_pointer_cast<const ISetting>(it->second);
}

AutoRefCounted<ISetting> ConfigurationSet::retrieveSettingByIndex(
    const char* branch, uint32_t index, const std::string** settingPath) {
    SettingMap::const_iterator it = findByIndex(branch, index);
    // This points at the key inside the map, so it is valid only while that entry stays in the
    // set. The std::string overloads copy the path instead.
    if (settingPath) *settingPath = &it->first;
    return it->second;
}

AutoRefCounted<const ISetting> ConfigurationSet::retrieveLockedSettingByIndex(
    const char* branch, uint32_t index, const std::string** settingPath) const {
    SettingMap::const_iterator it = findByIndex(branch, index);
    if (settingPath) *settingPath = &it->first;
    return const_pointer_cast<const ISetting>(it->second);
}

void ConfigurationSet::insertSetting(const std::string& path, AutoRefCounted<ISetting> setting) {
    // Only settings of this library reach here; a null handle cannot be stored.
    if (!setting) throw unsupportedException;
    // The map's insert() would silently ignore a duplicate path, hence the explicit check.
    // Replacing a setting means removing it first.
    if (d_settings.find(path) != d_settings.end()) throw settingExistsAtPathException;
    d_settings.insert(SettingMap::value_type(path, setting));
    static_cast<Setting*>(setting.operator->())->setModifiedFlag(d_modifiedFlag);
    d_modifiedFlag->flag();
}

size_t ConfigurationSet::getSettingCount() const { return d_settings.size(); }

void ConfigurationSet::removeSetting(const std::string& path) {
    SettingMap::iterator it = d_settings.find(path);
    if (it == d_settings.end()) throw noSettingAtPathException;
    d_settings.erase(it);
    d_modifiedFlag->flag();
}

void ConfigurationSet::removeAllSettings() {
    d_settings.clear();
    // The flag is raised even if the set was already empty.
    d_modifiedFlag->flag();
}

bool ConfigurationSet::equals(AutoRefCounted<const IConfigurationSet> r_hand) const {
    if (!r_hand) return false;
    // Paths are unique on both sides, so equal counts plus finding each of our paths over there
    // prove that the path sets match. Type names and modified flags play no part.
    if (r_hand->getSettingCount() != d_settings.size()) return false;
    for (SettingMap::const_iterator it = d_settings.begin(); it != d_settings.end(); ++it) {
        AutoRefCounted<const ISetting> theirs;
        try {
            theirs = r_hand->retrieveLockedSetting(it->first);
        } catch (ConfigurationSetException) {
            return false;
        }
        if (!it->second->equals(theirs)) return false;
    }
    return true;
}

const ConfigurationSet::SettingMap& ConfigurationSet::settings() const { return d_settings; }

AutoRefCounted<ISetting> ConfigurationSet::createReadSetting(ISetting::Type type) {
    Setting* created = new Setting();
    // The handle takes ownership before initialize() runs, so the setting is released if that
    // throws.
    AutoRefCounted<ISetting> held(created);
    created->initialize(type);
    created->setModifiedFlag(d_modifiedFlag);
    return held;
}

void ConfigurationSet::readAndMerge(const std::function<void(SettingMap&)>& read) {
    // Values stored into the new settings raise the shared flag on the way;
    // a failed read must not leave the set reported as modified.
    const bool wasModified = d_modifiedFlag->isFlagged();
    SettingMap settingsRead;
    try {
        read(settingsRead);
    } catch (...) {
        // Only a flag that was down before is lowered again; changes pending from earlier stay
        // reported.
        if (!wasModified) d_modifiedFlag->checkFlagged();
        throw;
    }
    for (SettingMap::const_iterator it = settingsRead.begin(); it != settingsRead.end(); ++it) {
        // Assignment replaces the handle at an existing path, where insert() would keep the old
        // one.
        d_settings[it->first] = it->second;
    }
    d_modifiedFlag->checkFlagged();
}

void ConfigurationSet::clearModified() { d_modifiedFlag->checkFlagged(); }

}  // namespace configuration
}  // namespace veskora
}  // namespace com
