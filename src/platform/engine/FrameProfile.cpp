/*
 * Turns the seconds gathered per phase into a fixed-width text table in milliseconds.
 */
#include "platform/engine/FrameProfile.h"

#include <fmt/format.h>

namespace Platform {

std::string FrameProfile::Table() const {
    std::string text = fmt::format("{:<24}{:>10}{:>10}   ({} frames)\n", "frame phase", "mean ms", "worst ms", frames_);
    // With no frame counted the divisor is 1, so the mean is never 0/0.
    const double frames = frames_ ? static_cast<double>(frames_) : 1.0;
    for (std::size_t i = 0; i < kFramePhaseNames.size(); ++i)
        text += fmt::format("{:<24}{:>10.4f}{:>10.4f}\n", kFramePhaseNames[i], 1000 * figures_[i].total / frames,
                            1000 * figures_[i].worst);
    return text;
}

}  // namespace Platform
