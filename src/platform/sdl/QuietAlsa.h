#pragma once
// alsa-lib writes its own complaints to standard error (eight lines on a machine without a sound
// card) before SDL reports the same failure in one. While a QuietAlsa lives they are dropped;
// the caller says what failed. Elsewhere than Linux, or without alsa-lib, it does nothing.
namespace Platform::Sdl {

class QuietAlsa {
public:
    QuietAlsa();
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
    void* setHandler_ = nullptr;  // alsa-lib's snd_lib_error_set_handler
};

}  // namespace Platform::Sdl
