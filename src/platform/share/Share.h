#pragma once
// The platform's share sheet. A desktop has none: a shared text goes to the clipboard and a
// shared picture is written as PNG into the data folder, with its path in the log.
#include <filesystem>
#include <string>

namespace Platform {

class Engine;

// What a picture to share is made of: the frame the engine draws next (the board as the player
// sees it).
struct Picture {
    enum class Source { NextFrame } source = Source::NextFrame;
};

class ShareService {
public:
    virtual ~ShareService() = default;
    // Answers whether the text was handed on.
    virtual bool ShareText(const std::string& text) = 0;
    // Answers the file the picture is written to (empty when none will be).
    virtual std::filesystem::path SharePicture(const Picture& picture) = 0;

    // The service the game uses; asking before the session set one stops with a log line.
    static ShareService& Current();
    static void SetCurrent(ShareService* service);
};

class DesktopShare final : public ShareService {
public:
    DesktopShare(Engine& engine, std::filesystem::path folder) : engine_(engine), folder_(std::move(folder)) {}
    bool ShareText(const std::string& text) override;
    std::filesystem::path SharePicture(const Picture& picture) override;

private:
    Engine& engine_;
    std::filesystem::path folder_;
};

}  // namespace Platform
