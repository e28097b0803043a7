#pragma once
// The platform's share sheet. A desktop has none: a shared text goes to the clipboard and a
// shared picture is kept as PNG in the backend's storage (the data folder), with its place in
// the log.
#include <string>

namespace Platform {

class Engine;
class Storage;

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
    // Answers where the picture is kept (empty when it will not be).
    virtual std::string SharePicture(const Picture& picture) = 0;

    // The service the game uses; asking before the session set one stops with a log line.
    static ShareService& Current();
    static void SetCurrent(ShareService* service);
};

class DesktopShare final : public ShareService {
public:
    // storage is where the engine keeps its screenshots.
    DesktopShare(Engine& engine, const Storage& storage) : engine_(engine), storage_(storage) {}
    bool ShareText(const std::string& text) override;
    std::string SharePicture(const Picture& picture) override;

private:
    Engine& engine_;
    const Storage& storage_;
};

}  // namespace Platform
