/*
 * Make queues a packaged task under the mutex and wakes the thread; Run takes tasks from the front
 * and runs each with the lock released, so a long maker does not hold up Make.
 */
#include "engine/audio/ClipWorker.h"

namespace hs {

ClipWorker::ClipWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

ClipWorker::~ClipWorker() {
  thread_.request_stop();
  thread_.join();
}

std::shared_future<SharedClip> ClipWorker::Make(std::function<SharedClip()> maker) {
  std::packaged_task<SharedClip()> task(std::move(maker));
  std::shared_future<SharedClip> made = task.get_future().share();
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(task));
  }
  wake_.notify_one();
  return made;
}

void ClipWorker::Run(std::stop_token stop) {
  for (;;) {
    std::packaged_task<SharedClip()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, stop, [this] { return !pending_.empty(); });
      // A stop wins over tasks still queued, which are then destroyed unrun.
      if (stop.stop_requested()) return;
      task = std::move(pending_.front());
      pending_.pop_front();
    }
    task();
  }
}

}  // namespace hs
