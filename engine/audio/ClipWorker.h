#pragma once
// One background thread that makes clips in the order they are handed to it, so that a long clip
// (a tune takes tens of milliseconds to synthesise) is ready before its first play instead of being
// made inside that frame.
//
//   ClipWorker worker;
//   std::shared_future<SharedClip> tune = worker.Make([] { return MakeTune(); });
//   ...
//   SharedClip clip = tune.get();   // waits only if the worker has not reached it yet
//
// Destroying the worker skips what it has not started and waits for the clip in hand; a skipped
// clip's future reports a broken promise.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "engine/audio/Mixer.h"

namespace hs {

class ClipWorker {
 public:
  ClipWorker();
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  // The maker runs on the worker's thread.
  std::shared_future<SharedClip> Make(std::function<SharedClip()> maker);

 private:
  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::packaged_task<SharedClip()>> pending_;
  std::jthread thread_;  // last: it starts once the queue exists, and stops before it goes
};

}  // namespace hs
