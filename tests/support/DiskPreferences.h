#pragma once
// The preferences of a data folder as the desktop keeps them, with a writer that writes when
// waited for (Flush) or at the end of a frame: for tests that set up or read back what a run keeps.
#include <filesystem>

#include "flow/StoredKeys.h"
#include "platform/desktop/FileStorage.h"
#include "platform/engine/FrameWriter.h"
#include "platform/engine/Preferences.h"

namespace TestSupport {

struct DiskBackends {
    explicit DiskBackends(const std::filesystem::path& folder) : files(folder) {}
    Platform::Desktop::FileStorage files;
    Platform::FrameWriter writer;
};

// The backends come first, so they are built before the store and outlive it. The keys checked
// are the game's unless a test gives its own.
class DiskPreferences : public DiskBackends, public Platform::Preferences {
public:
    explicit DiskPreferences(const std::filesystem::path& folder,
                             Platform::StoredKeys keys = Trelvik::Pindrift::StoredKeys())
        : DiskBackends(folder), Preferences(files, writer, keys) {}
    std::filesystem::path FilePath() const { return files.PathOf(kKey); }
    std::filesystem::path BackupPath() const { return files.PathOf(kBackupKey); }
    std::filesystem::path TempPath() const { return files.TempPathOf(kKey); }
};

}  // namespace TestSupport
