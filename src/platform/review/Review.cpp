/*
 * Answers review requests and launches with shared operations that the caller polls. A request
 * finishes from a queued main-thread call; a launch finishes when the sheet's closed callback
 * runs, or from a queued call when no sheet can be shown.
 */
#include "platform/review/Review.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SessionValue.h"

namespace Platform {

namespace {
SessionValue<ReviewService*> g_current;
}  // namespace

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ServiceUnavailable: return "ServiceUnavailable";
        case ReviewErrorCode::SheetUnavailable: return "SheetUnavailable";
    }
    // Reached only by a value outside the enumerators.
    return "ServiceUnavailable";
}

ReviewService& ReviewService::Current() {
    if (!g_current) Log::Fatal("ReviewService::Current() with no service set: the session sets it");
    return *g_current;
}

void ReviewService::SetCurrent(ReviewService* service) { g_current = service; }

std::shared_ptr<ReviewOperation> LocalReview::RequestReviewFlow() {
    auto operation = std::make_shared<ReviewOperation>();
    const bool succeeds = settings_.requestSucceeds;
    engine_.RunOnMainThread([operation, succeeds] {
        if (succeeds)
            operation->Finish(ReviewErrorCode::NoError, {"in-app review"});
        else
            operation->Finish(ReviewErrorCode::ServiceUnavailable);
    });
    return operation;
}

std::shared_ptr<ReviewOperation> LocalReview::LaunchReviewFlow(const ReviewInfo& /*info*/) {
    auto operation = std::make_shared<ReviewOperation>();
    // The callback shares ownership, so the operation outlives a caller that drops its pointer
    // while the sheet is open.
    if (!sheet_ || !sheet_([operation] { operation->Finish(ReviewErrorCode::NoError); })) {
        Log::Line("Review: this scene has no review sheet to show");
        // Queued rather than finished here, so the caller gets the operation back before it is
        // done.
        engine_.RunOnMainThread([operation] { operation->Finish(ReviewErrorCode::SheetUnavailable); });
    }
    return operation;
}

}  // namespace Platform
