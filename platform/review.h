#pragma once
// The app store's in-app review flow, in two asynchronous steps: request the review
// information, then launch the flow with it. Either may fail.
//
// This build carries a simulated store. Its behaviour comes from the "review" section of
// services.json (read at each call): "request" and "launch", each "ok" (default) or "fail",
// and "seconds", the game seconds each step takes (0.5). Results reach the caller on the main
// loop, never inside the call. Every call and result is a line of logs/review.jsonl.
#include <functional>
#include <string>

namespace spider {

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewFlow {
public:
    // `done` gets the information, or an error text (non-empty) and no information.
    using RequestCallback = std::function<void(const ReviewInfo& info, const std::string& error)>;
    // `done` gets an empty text when the flow ran to its end, else the error.
    using LaunchCallback = std::function<void(const std::string& error)>;

    static void RequestReviewFlow(RequestCallback done);
    static void LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done);

    static std::string LogPath();
};

}  // namespace spider
