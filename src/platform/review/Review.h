#pragma once
// The in-app review service: a request for a review flow, then its launch with the request's
// answer. Both are operations that finish on the frame thread a frame or more later; the game
// waits for them frame by frame.
#include <functional>
#include <memory>
#include <string>

namespace Platform {

class Engine;

enum class ReviewErrorCode { NoError, ServiceUnavailable, SheetUnavailable };
const char* ToString(ReviewErrorCode code);

// What a successful request hands to the launch.
struct ReviewInfo {
    std::string flow;
};

class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }
    const ReviewInfo& Result() const { return result_; }
    void Finish(ReviewErrorCode error, ReviewInfo result = {}) {
        error_ = error;
        result_ = std::move(result);
        done_ = true;
    }

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    ReviewInfo result_;
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // The service the game uses; asking before the session set one stops with a log line.
    static ReviewService& Current();
    static void SetCurrent(ReviewService* service);
};

struct ReviewSettings {
    bool requestSucceeds = true;  // false: every request ends with ServiceUnavailable
    bool operator==(const ReviewSettings&) const = default;
};

// Our own review service. A request is answered at the next frame, as the setting says; a
// launch shows the review sheet the scene supplies and finishes when the player closes it.
class LocalReview final : public ReviewService {
public:
    // Shows the sheet over the game and calls `closed` once the player is done with it; false
    // when there is no sheet to show.
    using SheetPresenter = std::function<bool(std::function<void()> closed)>;

    LocalReview(Engine& engine, ReviewSettings settings) : engine_(engine), settings_(settings) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    void SetSheet(SheetPresenter presenter) { sheet_ = std::move(presenter); }
    const ReviewSettings& Settings() const { return settings_; }

private:
    Engine& engine_;
    ReviewSettings settings_;
    SheetPresenter sheet_;
};

}  // namespace Platform
